#include "api/HandleRegistrationMap_VCS.h"

#include "vcs/VirtualDeviceBase.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(HandleRegistrationMap_VCS, NumbersEntriesByPositionAndReusesAClearedOne)
{
    CHandleRegistrationMap_VCS registry;
    CHandleRegistration_VCS* first = registry.Register();
    CHandleRegistration_VCS* second = registry.Register();
    EXPECT_EQ(first->GetKeyHandle(), 0x40001u);
    EXPECT_EQ(second->GetKeyHandle(), 0x40002u);
    CQorCriticalSectionEx* lock = &first->GetLock();

    EXPECT_TRUE(registry.Unregister(0x40001));
    EXPECT_FALSE(registry.Unregister(0x40001));
    CHandleRegistration_VCS* reused = registry.Register();
    EXPECT_EQ(reused, first);
    EXPECT_EQ(reused->GetKeyHandle(), 0x40001u);
    EXPECT_EQ(&reused->GetLock(), lock);
    EXPECT_EQ(registry.Register()->GetKeyHandle(), 0x40003u);
    EXPECT_EQ(registry.Find(0), nullptr);
}

// A key handle names its entry's place: one no entry holds (cleared, past the end, below the
// first number) finds nothing, and the entries beside it are still found.
TEST(HandleRegistrationMap_VCS, FindsAKeyHandleOnlyWhileItsEntryHoldsIt)
{
    CHandleRegistrationMap_VCS registry;
    CHandleRegistration_VCS* first = registry.Register();
    CHandleRegistration_VCS* second = registry.Register();
    CHandleRegistration_VCS* third = registry.Register();
    ASSERT_TRUE(registry.Unregister(0x40002));
    const struct {
        uint64_t keyHandle;
        CHandleRegistration_VCS* found;
    } cases[] = {
        {0x40001, first}, {0x40002, nullptr}, {0x40003, third},         {0x40004, nullptr},
        {0x40000, nullptr}, {0x00001, nullptr}, {~uint64_t{0}, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(registry.Find(c.keyHandle), c.found) << std::hex << c.keyHandle;
    }
    EXPECT_EQ(registry.Register(), second);
    EXPECT_EQ(registry.Find(0x40002), second);
}

TEST(HandleRegistrationMap_VCS, ManagersOfOneIdShareARegistryUntilTheLastReleasesIt)
{
    int managerA = 0;
    int managerB = 0;
    CHandleRegistrationMap_VCS* registry = GetHandleRegistrationMap_VCS(9001, &managerA);
    EXPECT_EQ(GetHandleRegistrationMap_VCS(9001, &managerA), registry);
    EXPECT_EQ(GetHandleRegistrationMap_VCS(9001, &managerB), registry);
    CHandleRegistrationMap_VCS* other = GetHandleRegistrationMap_VCS(9002, &managerA);
    EXPECT_NE(other, registry);
    EXPECT_EQ(other->Register()->GetKeyHandle(), 0x40001u);
    EXPECT_EQ(registry->Register()->GetKeyHandle(), 0x40001u);

    int stranger = 0;
    EXPECT_FALSE(ReleaseHandleRegistrationMap_VCS(9001, &stranger));
    EXPECT_TRUE(ReleaseHandleRegistrationMap_VCS(9001, &managerA));
    EXPECT_EQ(registry->GetEntryCount(), 1u);  // still alive for managerB
    EXPECT_TRUE(ReleaseHandleRegistrationMap_VCS(9001, &managerB));
    EXPECT_FALSE(ReleaseHandleRegistrationMap_VCS(9001, &managerB));
    EXPECT_TRUE(ReleaseHandleRegistrationMap_VCS(9002, &managerA));
}

}  // namespace
}  // namespace arvo
