// tests/interface/HandleRegistrationMapTest.cpp
#include "support/FakeDriverGateway.h"
#include "interface/HandleRegistrationMap_I.h"
#include "interface/InterfaceClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace arvo {
namespace {

// Exercises how the registry numbers, finds, reuses and frees port registrations, and how
// registries are shared per id. gtest builds a fresh fixture for every TEST_F, so key handles
// start again at 0x10001 in each. Tests open through Register, which leaves the registration
// unlocked, and close through Free, which holds its lock around Unregister; the threaded test
// depends on both. The last test uses no fixture and works on the class's static instances.
class HandleRegistrationMapTest : public ::testing::Test {
protected:
    HandleRegistrationMapTest() { m_interface.SetInterfaceName("RS232"); }

    RegistrationPtr Register(const std::string& portName)
    {
        CHandleRegistrationMap_I::SRegisterResult result = m_registry.Register(m_interface, m_port, portName);
        // Only a newly created registration comes back with its lock held, so only that one is
        // unlocked. Left locked, it would block the looking-up thread of the threaded test.
        if (result.created) {
            result.registration->Unlock();
        }
        return result.registration;
    }

    void Free(const RegistrationPtr& registration)
    {
        // Held across Unregister, so that a thread taking the lock sees the key handle either
        // still set or already 0, never a step between.
        registration->Lock();
        m_registry.Unregister(registration);
        registration->Unlock();
    }

    CHandleRegistrationMap_I m_registry;
    CInterface_RS232 m_interface;
    CPort_RS232 m_port;
};

TEST_F(HandleRegistrationMapTest, NumbersRegistrationsFrom0x10001AndReusesFreedPlaces)
{
    RegistrationPtr a = Register("A");
    RegistrationPtr b = Register("B");
    EXPECT_EQ(a->GetKeyHandle(), 0x10001u);
    EXPECT_EQ(b->GetKeyHandle(), 0x10002u);
    EXPECT_EQ(Register("C")->GetKeyHandle(), 0x10003u);

    Free(b);
    EXPECT_EQ(b->GetKeyHandle(), 0u);
    EXPECT_EQ(m_registry.FindRegistration(0x10002), nullptr);
    // The freed second place is filled before the list grows, so D gets 0x10002 and not 0x10004.
    EXPECT_EQ(Register("D")->GetKeyHandle(), 0x10002u);
    EXPECT_FALSE(m_registry.Unregister(b));  // already free
}

TEST_F(HandleRegistrationMapTest, RegisteringARegisteredPortGivesTheExistingRegistration)
{
    RegistrationPtr a = Register("A");
    CHandleRegistrationMap_I::SRegisterResult again = m_registry.Register(m_interface, m_port, "A");
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.registration, a);
    EXPECT_EQ(m_registry.GetRegistrations().size(), 1u);
    EXPECT_EQ(m_registry.FindKeyHandle(&m_interface, "A"), 0x10001u);
    // Port names count case, and 0 is the answer for "not registered".
    EXPECT_EQ(m_registry.FindKeyHandle(&m_interface, "a"), 0u);
}

TEST_F(HandleRegistrationMapTest, AFreedRegistrationStaysUsableForWhoeverStillHoldsIt)
{
    RegistrationPtr a = Register("A");
    Free(a);
    // Takes the freed entry out of the list; the object lives on through the pointer `a`.
    EXPECT_TRUE(m_registry.RemoveFreeRegistrations());
    EXPECT_TRUE(a->IsFree());
    EXPECT_TRUE(a->Lock());
    EXPECT_TRUE(a->Unlock());
    // With the list emptied, numbering starts over at 0x10001.
    EXPECT_EQ(Register("B")->GetKeyHandle(), 0x10001u);
}

TEST_F(HandleRegistrationMapTest, ReopenNamesAreFoundByTheExactInterfaceName)
{
    RegistrationPtr a = Register("A");
    a->GetPort()->SetReopenFlag();
    std::vector<std::string> names;
    // A name that matches no interface is still a success, just with an empty list.
    EXPECT_TRUE(m_registry.GetReopenPortNames("rs232", names));
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(m_registry.GetReopenPortNames("RS232", names));
    EXPECT_EQ(names, std::vector<std::string>{"A"});
    m_registry.ResetReopenFlag("RS232", "A");
    EXPECT_FALSE(a->GetPort()->GetReopenFlag());
}

TEST_F(HandleRegistrationMapTest, AKeyHandleOutsideTheListFindsNothing)
{
    RegistrationPtr a = Register("A");
    EXPECT_EQ(m_registry.FindRegistration(0x10001), a);
    // With one registration only 0x10001 is valid: 0x10000 is one below the first place, 0x10002
    // one past the last, and the largest value would show an index calculation that wraps.
    for (uint64_t key : {uint64_t{0}, uint64_t{1}, uint64_t{0x10000}, uint64_t{0x10002}, ~uint64_t{0}}) {
        EXPECT_EQ(m_registry.FindRegistration(key), nullptr) << std::hex << key;
    }
}

// Opens and closes of another thread, down to an emptied list, while this one looks key handles
// up: a lookup finds the registration of that key handle or none, and what it found stays usable
// after the close took it (the sanitizers watch the memory).
TEST_F(HandleRegistrationMapTest, LookupsWhileAnotherThreadOpensAndClosesFindWholeRegistrations)
{
    std::atomic<bool> done{false};
    std::thread opener([&] {
        for (int round = 0; round < 300; ++round) {
            RegistrationPtr a = Register("A");
            RegistrationPtr b = Register("B");
            Free(a);
            Free(b);
            m_registry.RemoveFreeRegistrations();
        }
        done = true;
    });
    int wrong = 0;
    while (!done) {
        // At most two ports are registered at a time and each round empties the list, so 0x10003
        // is never given out and must never be found.
        for (uint64_t key : {uint64_t{0x10001}, uint64_t{0x10002}, uint64_t{0x10003}}) {
            RegistrationPtr registration = m_registry.FindRegistration(key);
            if (!registration) {
                continue;
            }
            // Under its lock the registration is whole: still that key handle, or freed since.
            registration->Lock();
            const uint64_t now = registration->GetKeyHandle();
            // Found under 0x10001 but freed before the lock was taken gives 0, which is fine;
            // 0x10002 would be another port's number.
            if (now != key && now != 0) {
                ++wrong;
            }
            registration->Unlock();
        }
    }
    opener.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(m_registry.FindRegistration(0x10003), nullptr);
}

TEST(HandleRegistrationDirectory, SharesOneRegistryPerIdWhileAnOwnerHoldsIt)
{
    // Owners are told apart by address; the values of these integers play no part.
    int ownerA = 0;
    int ownerB = 0;
    CHandleRegistrationMap_I* first = CHandleRegistrationMap_I::GetInstance(9901, &ownerA);
    EXPECT_EQ(CHandleRegistrationMap_I::GetInstance(9901, &ownerA), first);
    EXPECT_EQ(CHandleRegistrationMap_I::GetInstance(9901, &ownerB), first);
    EXPECT_NE(CHandleRegistrationMap_I::GetInstance(9902, &ownerA), first);
    EXPECT_TRUE(CHandleRegistrationMap_I::ReleaseInstance(9901, &ownerA));
    // Asking twice with the same owner counted once, so one release used it up.
    EXPECT_FALSE(CHandleRegistrationMap_I::ReleaseInstance(9901, &ownerA));
    EXPECT_TRUE(CHandleRegistrationMap_I::ReleaseInstance(9901, &ownerB));
    EXPECT_FALSE(CHandleRegistrationMap_I::ReleaseInstance(9901, &ownerB));
    // The instances are static, so id 9902 is released too, or it would outlast this test.
    EXPECT_TRUE(CHandleRegistrationMap_I::ReleaseInstance(9902, &ownerA));
}

}  // namespace
}  // namespace arvo
