// tests/ethercat/LayerManagerCastTest.cpp
// The lower manager cast once per class: every cast answers what a dynamic_cast answers, for
// managers of the class, of other classes and of classes whose parts lie elsewhere, in any order.
#include "ethercat/ps_i/LayerManagerCast.h"

#include "interface/InterfaceManagerBase.h"
#include "support/FakeInterfaceManager.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace arvo {
namespace {

using namespace ethercat;

// A layer manager that is no interface manager.
class CLayerManagerCastOther : public CLayerManagerBase {};

// Another polymorphic part first: the interface manager part does not start the object.
struct SLayerManagerCastTag {
    virtual ~SLayerManagerCastTag() = default;
    int tag = 0;
};
class CLayerManagerCastShifted : public SLayerManagerCastTag, public testing::CFakeInterfaceManager {};

// Two layer manager parts: the second is no interface manager's and does not start the object.
class CLayerManagerCastTwin : public testing::CFakeInterfaceManager, public CLayerManagerCastOther {};

TEST(LayerManagerCast, AnswersWhatADynamicCastAnswersForEveryManagerInAnyOrder)
{
    testing::CFakeInterfaceManager first;
    testing::CFakeInterfaceManager second;
    CLayerManagerCastOther other;
    CLayerManagerCastShifted shifted;
    CLayerManagerCastTwin twin;
    std::vector<CLayerManagerBase*> managers = {
        &first, &other, &second, &shifted, &first, static_cast<CLayerManagerCastOther*>(&twin),
        static_cast<testing::CFakeInterfaceManager*>(&twin), &other, &second, &shifted,
        static_cast<CLayerManagerCastOther*>(&twin), nullptr, &first};
    // Each order of first sight: a cast remembered from one class must not answer for another.
    for (size_t start = 0; start < managers.size(); ++start) {
        CLayerManagerCast<CInterfaceManagerBase> cast;
        for (size_t i = 0; i < managers.size() * 2; ++i) {
            CLayerManagerBase* manager = managers[(start + i) % managers.size()];
            EXPECT_EQ(cast(manager), dynamic_cast<CInterfaceManagerBase*>(manager)) << start << " " << i;
        }
    }
}

TEST(LayerManagerCast, ThreadsSharingOneCastGetEachTheirManager)
{
    testing::CFakeInterfaceManager manager;
    CLayerManagerCastOther other;
    CLayerManagerCastShifted shifted;
    CLayerManagerCast<CInterfaceManagerBase> cast;
    std::vector<std::thread> threads;
    std::vector<int> wrong(3, 0);
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                CLayerManagerBase* mine = t == 0 ? static_cast<CLayerManagerBase*>(&manager)
                                          : t == 1 ? static_cast<CLayerManagerBase*>(&other)
                                                   : static_cast<CLayerManagerBase*>(&shifted);
                if (cast(mine) != dynamic_cast<CInterfaceManagerBase*>(mine)) {
                    ++wrong[t];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(3, 0));
}

}  // namespace
}  // namespace arvo
