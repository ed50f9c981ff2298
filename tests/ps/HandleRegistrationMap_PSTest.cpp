// tests/ps/HandleRegistrationMap_PSTest.cpp
#include "ps/HandleRegistrationMap_PS.h"

#include "platform/KeptLockHold.h"
#include "support/FakeInterfaceManager.h"
#include "ps/ProtocolStackFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace arvo {
namespace {

std::shared_ptr<CProtocolStackBase> Stack(const char* name)
{
    std::unique_ptr<CProtocolStackBase> stack;
    CreateProtocolStack(name, stack);
    return stack;
}

TEST(HandleRegistrationMap_PS, CountsFrom0x20001AndReusesAFreedEntryWithItsLock)
{
    CHandleRegistrationMap_PS registry;
    auto lower = std::make_shared<testing::CFakeInterfaceManager>();
    auto first = registry.Register();
    first->SetInterfacePath(Stack("CANopen"), lower, 0x10001);
    auto second = registry.Register();
    second->SetInterfacePath(Stack("CANopen"), lower, 0x10002);
    EXPECT_EQ(first->GetKeyHandle(), 0x20001u);
    EXPECT_EQ(second->GetKeyHandle(), 0x20002u);

    CQorCriticalSectionEx* lock = first->GetLock();
    ASSERT_TRUE(registry.Unregister(0x20001));
    EXPECT_FALSE(registry.Unregister(0x20001));
    auto reused = registry.Register();
    EXPECT_EQ(reused.get(), first.get());
    EXPECT_EQ(reused->GetKeyHandle(), 0x20001u);
    EXPECT_EQ(reused->GetLock(), lock);
}

TEST(HandleRegistrationMap_PS, KeepsKeyHandlesUniqueAfterEntriesLeftTheList)
{
    CHandleRegistrationMap_PS registry;
    auto lower = std::make_shared<testing::CFakeInterfaceManager>();
    auto first = registry.Register();
    first->SetInterfacePath(Stack("CANopen"), lower, 0x10001);
    auto second = registry.Register();
    second->SetInterfacePath(Stack("CANopen"), lower, 0x10002);
    registry.RemoveEntry(first.get());  // as a close-all loop that stopped after the first entry
    auto third = registry.Register();
    EXPECT_EQ(third->GetKeyHandle(), 0x20001u) << "0x20002 is still in use";
}

// A lookup finds the entry of the key handle and no other, whether the key handles stand at
// their places in the list or not (after a removal from the list, a reuse, a close).
TEST(HandleRegistrationMap_PS, FindsEachKeyHandleWhereverItStands)
{
    struct Case {
        const char* name;
        std::vector<int> removed;      // positions taken out of the list after three opens
        std::vector<uint64_t> closed;  // key handles closed after that
        int opensAfter;                // opens after that
    };
    const Case cases[] = {
        {"at their places", {}, {}, 0},
        {"closed one", {}, {0x20002}, 0},
        {"closed one reused", {}, {0x20002}, 1},
        {"first left the list", {0}, {}, 0},
        {"first left the list and a new one", {0}, {}, 1},
        {"middle left the list, the last closed", {1}, {0x20003}, 2},
    };
    auto lower = std::make_shared<testing::CFakeInterfaceManager>();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CHandleRegistrationMap_PS registry;
        uint64_t interfaceKey = 0x10001;
        const auto open = [&] {
            auto entry = registry.Register();
            entry->SetInterfacePath(Stack("CANopen"), lower, interfaceKey++);
        };
        for (int i = 0; i < 3; ++i) {
            open();
        }
        const std::vector<CHandleRegistrationMap_PS::Entry> first = registry.GetEntries();
        for (int position : each.removed) {
            registry.RemoveEntry(first[static_cast<size_t>(position)].get());
        }
        for (uint64_t key : each.closed) {
            ASSERT_TRUE(registry.Unregister(key));
        }
        for (int i = 0; i < each.opensAfter; ++i) {
            open();
        }
        // Every key handle some entry holds leads to that entry, every other one to none.
        std::vector<uint64_t> held;
        for (const auto& entry : registry.GetEntries()) {
            if (entry->GetKeyHandle() != 0) {
                held.push_back(entry->GetKeyHandle());
                EXPECT_EQ(registry.Find(entry->GetKeyHandle()).get(), entry.get()) << std::hex << entry->GetKeyHandle();
                EXPECT_EQ(registry.FindEntry(entry->GetKeyHandle()), entry.get()) << std::hex << entry->GetKeyHandle();
            }
        }
        for (uint64_t key = 0x1FFFF; key <= 0x20006; ++key) {
            if (std::find(held.begin(), held.end(), key) == held.end()) {
                EXPECT_EQ(registry.Find(key), nullptr) << std::hex << key;
                EXPECT_EQ(registry.FindEntry(key), nullptr) << std::hex << key;
            }
        }
    }
}

// Opens, closes and removals of another thread while this one looks the key handle up: a lookup
// finds an entry of that key handle (or, freed since, of none) and never another one's, reads its
// path whole, and an entry it found stays usable after it left the list. The path that the holder
// of the registration lock reads in place (while the other thread fills the free entry without
// that lock) is no path or the whole one, of its key handle.
TEST(HandleRegistrationMap_PS, LookupsWhileAnotherThreadOpensAndClosesFindOnlyTheirKeyHandle)
{
    CHandleRegistrationMap_PS registry;
    auto lower = std::make_shared<testing::CFakeInterfaceManager>();
    std::shared_ptr<CProtocolStackBase> stack = Stack("CANopen");
    std::atomic<bool> done{false};
    std::thread opener([&] {
        for (int round = 0; round < 300; ++round) {
            auto entry = registry.Register();
            entry->SetInterfacePath(stack, lower, 0x10001);
            registry.Unregister(entry->GetKeyHandle());
            if (round % 3 == 0) {
                registry.RemoveEntry(entry.get());
            }
        }
        done = true;
    });
    int wrong = 0;
    while (!done) {
        if (auto entry = registry.Find(0x20001)) {
            const uint64_t now = entry->GetKeyHandle();
            wrong += now != 0x20001 && now != 0 ? 1 : 0;
            CKeptLockHold hold(*entry->GetLock());
            wrong += hold.IsHeld() ? 0 : 1;
            // A path is read whole: set with all its parts, or cleared.
            const SRegistrationPath path = entry->GetPath();
            if (path.stack || path.interfaceManager || path.interfaceKeyHandle != 0) {
                wrong +=
                    path.stack == stack && path.interfaceManager == lower && path.interfaceKeyHandle == 0x10001 ? 0 : 1;
            }
            bool otherKeyHandle = false;
            if (const SRegistrationPath* held = entry->GetHeldPath(0x20001, otherKeyHandle)) {
                wrong += held->keyHandle == 0x20001 && held->stack == stack && held->interfaceManager == lower &&
                                 held->interfaceKeyHandle == 0x10001
                             ? 0
                             : 1;
            }
        }
        wrong += registry.Find(0x20002) != nullptr ? 1 : 0;
    }
    opener.join();
    EXPECT_EQ(wrong, 0);
}

// A command holds its entry by pointer: an entry that a close-all took out of the list lives on
// with the registry, and the next open takes it back (free) before a new one is made; one taken
// out while still in use is not handed out again.
TEST(HandleRegistrationMap_PS, AnEntryTakenOutOfTheListLivesOnAndComesBackOnceFree)
{
    CHandleRegistrationMap_PS registry;
    auto lower = std::make_shared<testing::CFakeInterfaceManager>();
    CHandleRegistration_PS* const closed = registry.Register().get();
    closed->SetInterfacePath(Stack("CANopen"), lower, 0x10001);
    CHandleRegistration_PS* const stillOpen = registry.Register().get();
    stillOpen->SetInterfacePath(Stack("CANopen"), lower, 0x10002);
    CQorCriticalSectionEx* const lock = closed->GetLock();
    ASSERT_TRUE(registry.Unregister(0x20001));
    ASSERT_TRUE(registry.RemoveEntry(closed));
    ASSERT_TRUE(registry.RemoveEntry(stillOpen));
    EXPECT_EQ(registry.GetEntryCount(), 0u);
    EXPECT_EQ(closed->GetKeyHandle(), 0u) << "read after it left the list";
    EXPECT_EQ(registry.FindEntry(0x20002), nullptr);

    const auto reopened = registry.Register();
    EXPECT_EQ(reopened.get(), closed);
    EXPECT_EQ(reopened->GetLock(), lock);
    EXPECT_NE(registry.Register().get(), stillOpen);
}

TEST(HandleRegistrationMap_PS, AnEntryOverADeviceWithoutDeviceKeyHandleIsFree)
{
    CHandleRegistrationMap_PS registry;
    auto entry = registry.Register();
    entry->SetDevicePath(Stack("CANopen"), std::make_shared<testing::CFakeDeviceManager>(), 0);
    EXPECT_FALSE(entry->IsInUse());
    EXPECT_EQ(registry.Register().get(), entry.get());
}

TEST(HandleRegistrationMap_PS, SamePathComparesStackNamesByteForByte)
{
    auto lower = std::make_shared<testing::CFakeInterfaceManager>();
    const uint64_t port = lower->OpenInterfacePort("USB", "/dev/ttyUSB0", nullptr);
    SRegistrationPath entry;
    entry.stack = Stack("CANopen");
    entry.interfaceManager = lower;
    entry.interfaceKeyHandle = port;
    auto sameName = Stack("CANopen");
    auto otherCase = Stack("CANopen");
    otherCase->SetName("canopen");
    EXPECT_TRUE(CHandleRegistrationMap_PS::IsSameInterfacePath(entry, sameName.get(), lower.get(), port));
    EXPECT_FALSE(CHandleRegistrationMap_PS::IsSameInterfacePath(entry, otherCase.get(), lower.get(), port));
    EXPECT_FALSE(CHandleRegistrationMap_PS::IsSameInterfacePath(entry, Stack("EtherCAT-CoE").get(), lower.get(), port));
    EXPECT_FALSE(CHandleRegistrationMap_PS::IsSameInterfacePath(entry, sameName.get(), nullptr, port));
}

TEST(HandleRegistrationMap_PS, ALayerTwoSettingOfACloneWithoutGatewayIsABadParameter)
{
    CHandleRegistrationMap_PS registry;
    registry.InitErrorHandling();
    auto entry = registry.Register();
    entry->SetInterfacePath(Stack("CANopen"), std::make_shared<testing::CFakeInterfaceManager>(), 0x10001);
    CErrorInfo error;
    uint8_t value = 0;
    EXPECT_FALSE(registry.GetParameterData(k_Layer_Protocol, entry->GetKeyHandle(), "x", &value, 1, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadParameter);
    CErrorInfo untouched;
    EXPECT_FALSE(registry.GetParameterData(k_Layer_Protocol, 0x20077, "x", &value, 1, &untouched));
    EXPECT_FALSE(untouched.HasError());
}

}  // namespace
}  // namespace arvo
