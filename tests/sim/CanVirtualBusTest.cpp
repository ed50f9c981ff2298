// The virtual CAN bus: a member's frames reach exactly the members on the bus at the time of
// the send, also when members join, leave or end without leaving between two frames.
#include "sim/CanVirtualBus.h"
#include "support/BuildPaths.h"
#include "support/FakeCanLibrary.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// The buses' folder as the test sets it up (mode, or a plain file), for the scope; ARVO_CAN_BUS_DIR
// names it and is restored afterwards.
class CScopedBusesFolder {
public:
    CScopedBusesFolder(const std::string& name, int mode, bool plainFile = false)
        : m_path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_path);
        if (plainFile)
            std::fclose(std::fopen(m_path.c_str(), "w"));
        else
            std::filesystem::create_directory(m_path);
        ::chmod(m_path.c_str(), static_cast<mode_t>(mode));
        if (const char* before = std::getenv("ARVO_CAN_BUS_DIR"))
            m_before = before;
        ::setenv("ARVO_CAN_BUS_DIR", m_path.c_str(), 1);
    }
    ~CScopedBusesFolder()
    {
        if (m_before.empty())
            ::unsetenv("ARVO_CAN_BUS_DIR");
        else
            ::setenv("ARVO_CAN_BUS_DIR", m_before.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
    std::string m_before;
};

// Other users may not join, plant or read a bus: the folders must be this user's, mode 0700, and
// a refused folder is named with what is wrong with it.
TEST(CanVirtualBus, RefusesBusFoldersOthersMayEnterAndSaysWhy)
{
    struct SCase {
        const char* what;
        int mode;
        bool plainFile;
        const char* failure;  // "" when the join succeeds
    } cases[] = {
        {"private folder", 0700, false, ""},
        {"group may enter", 0750, false, " has mode 0750; the bus folders must be this user's, mode 0700"},
        {"everybody may enter", 0755, false, " has mode 0755; the bus folders must be this user's, mode 0700"},
        {"a file", 0600, true, " is not a folder"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CScopedBusesFolder folder("arvo-can-mode", c.mode, c.plainFile);
        CCanBusMember member;
        EXPECT_EQ(member.Join("mode-check"), c.failure[0] == 0);
        // A folder of a wrong mode is named with the command that mends it.
        const std::string mend = c.plainFile ? "" : " (chmod 700 " + folder.Path() + ")";
        EXPECT_EQ(member.FolderFailure(), c.failure[0] == 0 ? std::string() : folder.Path() + c.failure + mend);
    }
}

// The simulator says what is wrong instead of the "File exists" of the folder's creation.
TEST(CanVirtualBus, TheSimulatorNamesTheBusFolderItRefuses)
{
    CScopedBusesFolder folder("arvo-can-sim", 0755);
    const std::string command = std::string("'") + arvo::test::SimProgramPath() + "' --can mode-check 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr)
        output += chunk;
    const int status = ::pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_EQ(output, "arvo-sim: cannot join the CAN bus mode-check: " + folder.Path() +
                          " has mode 0755; the bus folders must be this user's, mode 0700 (chmod 700 " + folder.Path() +
                          ")\n");
}

}  // namespace
}  // namespace arvosim
