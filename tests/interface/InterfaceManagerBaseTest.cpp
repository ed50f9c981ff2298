// tests/interface/InterfaceManagerBaseTest.cpp
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "interface/InterfaceManager.h"
#include "interface/InterfaceManagerBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

// A stand-in that overrides nothing must report every operation as not done and leave what the
// caller handed in as it was.
TEST(InterfaceManagerBase, AnswersNothingDoneAndLeavesTheOutValuesAlone)
{
    CInterfaceManagerBase base(3);
    EXPECT_EQ(base.GetLayer(), k_Layer_Interface);

    std::vector<std::string> names{"kept"};
    std::vector<uint32_t> rates{42};
    uint32_t baudrate = 7;
    uint32_t timeoutMs = 8;
    std::string text = "kept";
    EXPECT_FALSE(base.ContainsInterface("RS232"));
    EXPECT_FALSE(base.InitInterface("RS232", nullptr));
    EXPECT_FALSE(base.InitInterfacePort("RS232", "/dev/ttyS0", nullptr));
    EXPECT_FALSE(base.UpdateInterfacePorts("RS232", nullptr));
    EXPECT_FALSE(base.AddPortName("RS232", "/dev/ttyS0"));
    EXPECT_FALSE(base.GetInterfaceNameSelection(&names, nullptr));
    EXPECT_FALSE(base.GetPortNameSelection("RS232", &names, nullptr));
    EXPECT_FALSE(base.GetBaudrateSelection("RS232", "/dev/ttyS0", &rates, nullptr));
    EXPECT_FALSE(base.GetDefaultPortSettings("RS232", &baudrate, &timeoutMs, nullptr));
    EXPECT_EQ(base.OpenInterfacePort("RS232", "/dev/ttyS0", nullptr), 0u);
    EXPECT_FALSE(base.CloseInterfacePort(0x10001, nullptr));
    EXPECT_FALSE(base.GetPortSettings(0x10001, &baudrate, &timeoutMs, nullptr));
    EXPECT_FALSE(base.GetInterfaceName(0x10001, &text, nullptr));
    EXPECT_FALSE(base.EnableTracing(0x10001, "trace.txt", nullptr));
    EXPECT_FALSE(base.GetParameterText(k_Layer_Interface, 0x10001, "Name", text, nullptr));

    EXPECT_EQ(names, std::vector<std::string>{"kept"});
    EXPECT_EQ(rates, std::vector<uint32_t>{42});
    EXPECT_EQ(baudrate, 7u);
    EXPECT_EQ(timeoutMs, 8u);
    EXPECT_EQ(text, "kept");
}

// A manager of the interface layer that is no interface manager.
class CInterfaceLayerStranger : public CLayerManagerBase {
public:
    CInterfaceLayerStranger() { SetLayer(k_Layer_Interface); }
};

class CDerivedInterfaceManager : public CInterfaceManager {
public:
    CDerivedInterfaceManager() : CInterfaceManager(0x7A01) {}
};

// The protocol gateways take their lower manager as an interface manager this way: every kind
// must come out as the full cast gives it, the layers' own manager by its quick way included.
TEST(InterfaceManagerBase, AsInterfaceManagerAgreesWithTheFullCastForEveryKind)
{
    CInterfaceManager manager(0x7A02);
    CDerivedInterfaceManager derived;
    CInterfaceManagerBase base(3);
    CInterfaceLayerStranger stranger;
    CLayerManagerBase plain;
    CLayerManagerBase* const managers[] = {&manager, &derived, &base, &stranger, &plain, nullptr};
    for (CLayerManagerBase* entry : managers) {
        EXPECT_EQ(AsInterfaceManager(entry), dynamic_cast<CInterfaceManagerBase*>(entry));
    }
    EXPECT_EQ(AsInterfaceManager(&manager), static_cast<CInterfaceManagerBase*>(&manager));
    EXPECT_EQ(AsInterfaceManager(&derived), static_cast<CInterfaceManagerBase*>(&derived));
    EXPECT_EQ(AsInterfaceManager(&stranger), nullptr);
}

// An interface manager that is another layer manager too: two layer-manager parts in one object.
class CTwoPartManager : public CInterfaceLayerStranger, public CInterfaceManagerBase {
public:
    CTwoPartManager() : CInterfaceManagerBase(5) {}
};

// The cast's outcome is remembered per dynamic type: met again, in runs and in turns, every kind
// and either part of a two-part manager must still come out as the full cast gives it.
TEST(InterfaceManagerBase, AsInterfaceManagerStaysTheFullCastWhenMetAgain)
{
    CInterfaceManager manager(0x7A03);
    CDerivedInterfaceManager derived;
    CInterfaceManagerBase base(4);
    CInterfaceLayerStranger stranger;
    CTwoPartManager twoParts;
    CLayerManagerBase* const strangerPart = static_cast<CInterfaceLayerStranger*>(&twoParts);
    CLayerManagerBase* const managerPart = static_cast<CInterfaceManagerBase*>(&twoParts);
    CLayerManagerBase* const managers[] = {&manager, &derived, &base, &stranger, strangerPart, managerPart, nullptr};
    for (int round = 0; round < 2; ++round) {
        for (CLayerManagerBase* entry : managers) {
            for (int again = 0; again < 3; ++again) {
                EXPECT_EQ(AsInterfaceManager(entry), dynamic_cast<CInterfaceManagerBase*>(entry));
            }
        }
    }
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_EQ(AsInterfaceManager(strangerPart), static_cast<CInterfaceManagerBase*>(&twoParts));
        EXPECT_EQ(AsInterfaceManager(managerPart), static_cast<CInterfaceManagerBase*>(&twoParts));
        EXPECT_EQ(AsInterfaceManager(&stranger), nullptr);
    }
}

}  // namespace
}  // namespace arvo
