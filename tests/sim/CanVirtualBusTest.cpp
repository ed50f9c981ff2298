// The virtual CAN bus: a member's frames reach exactly the members on the bus at the time of
// the send, also when members join, leave or end without leaving between two frames.
#include "sim/CanVirtualBus.h"
#include "support/FakeCanLibrary.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace arvosim {
namespace {

using namespace std::chrono_literals;

SCanBusFrame Numbered(uint8_t number)
{
    SCanBusFrame frame;
    frame.identifier = 0x181;
    frame.dataLengthCode = 1;
    frame.data[0] = number;
    return frame;
}

// The numbers of the frames a member holds, in order, without waiting for more.
std::vector<uint8_t> Taken(CCanBusMember& member)
{
    std::vector<uint8_t> numbers;
    SCanBusFrame frame;
    while (member.Receive(frame, 200ms)) {
        numbers.push_back(frame.data[0]);
    }
    return numbers;
}

// A socket bound in the bus's folder and closed again: the trace of a member that ended without
// leaving.
void LeaveADeadSocket(const std::string& bus)
{
    const std::string path = CCanBusMember::BusesFolder() + "/" + bus + "/dead-member";
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

enum class EChange { Join, Leave, EndWithoutLeaving };

struct SChangeCase {
    const char* name;
    EChange change;
};

class CanVirtualBusChange : public ::testing::TestWithParam<SChangeCase> {};

// Frame 1 goes out before the change, frame 2 after it: each reaches who was on the bus then,
// and the sender learns of no failure.
TEST_P(CanVirtualBusChange, EveryFrameReachesTheMembersOnTheBusAtItsSend)
{
    const std::string bus = arvo::test::UniqueBusName();
    CCanBusMember sender;
    CCanBusMember stayer;
    auto changer = std::make_unique<CCanBusMember>();
    ASSERT_TRUE(sender.Join(bus));
    ASSERT_TRUE(stayer.Join(bus));
    const bool changerJoinsLate = GetParam().change == EChange::Join;
    if (!changerJoinsLate) {
        ASSERT_TRUE(changer->Join(bus));
    }
    ASSERT_TRUE(sender.Send(Numbered(1)));
    std::vector<uint8_t> changerTook;
    switch (GetParam().change) {
    case EChange::Join:
        ASSERT_TRUE(changer->Join(bus));
        break;
    case EChange::Leave:
        changerTook = Taken(*changer);
        changer->Leave();
        break;
    case EChange::EndWithoutLeaving:
        changerTook = Taken(*changer);
        changer.reset();
        LeaveADeadSocket(bus);
        break;
    }
    EXPECT_TRUE(sender.Send(Numbered(2)));
    EXPECT_TRUE(sender.Send(Numbered(3)));
    EXPECT_EQ(Taken(stayer), (std::vector<uint8_t>{1, 2, 3}));
    if (changerJoinsLate) {
        EXPECT_EQ(Taken(*changer), (std::vector<uint8_t>{2, 3}));
    } else {
        EXPECT_EQ(changerTook, (std::vector<uint8_t>{1}));
    }
    EXPECT_EQ(Taken(sender), std::vector<uint8_t>{});  // a member never hears itself
}

INSTANTIATE_TEST_SUITE_P(Changes, CanVirtualBusChange,
                         ::testing::Values(SChangeCase{"AMemberJoins", EChange::Join},
                                           SChangeCase{"AMemberLeaves", EChange::Leave},
                                           SChangeCase{"AMemberEndsWithoutLeaving", EChange::EndWithoutLeaving}),
                         [](const auto& info) { return std::string(info.param.name); });

// A member that leaves and joins another bus sends there only.
TEST(CanVirtualBus, AMemberThatJoinsAnotherBusSendsThereOnly)
{
    const std::string first = arvo::test::UniqueBusName();
    const std::string second = arvo::test::UniqueBusName();
    CCanBusMember sender;
    CCanBusMember onFirst;
    CCanBusMember onSecond;
    ASSERT_TRUE(sender.Join(first));
    ASSERT_TRUE(onFirst.Join(first));
    ASSERT_TRUE(onSecond.Join(second));
    ASSERT_TRUE(sender.Send(Numbered(1)));
    ASSERT_TRUE(sender.Join(second));
    ASSERT_TRUE(sender.Send(Numbered(2)));
    EXPECT_EQ(Taken(onFirst), (std::vector<uint8_t>{1}));
    EXPECT_EQ(Taken(onSecond), (std::vector<uint8_t>{2}));
}

}  // namespace
}  // namespace arvosim
