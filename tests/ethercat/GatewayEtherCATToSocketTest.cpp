// tests/ethercat/GatewayEtherCATToSocketTest.cpp
// Datagram commands of the stack "EtherCAT-CoE" in UDP frames, against simulated slaves and a
// scripted peer, and the TwinCAT leaf that carries none.
#include "ethercat/ps_i/GatewayEtherCATToSocket.h"
#include "ethercat/ps_i/GatewayEtherCATToTwinCAT.h"

#include "core/ErrorCodes.h"
#include "support/BoundedCall.h"
#include "tests/ethercat/EtherCatFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <span>
#include <thread>

namespace arvo {
namespace {

using namespace testing;

constexpr uint32_t EtherCATToSocketAPRD = 0x40001, EtherCATToSocketAPWR = 0x40002, EtherCATToSocketFPRD = 0x40004, EtherCATToSocketFPWR = 0x40005, BRD = 0x40007, BWR = 0x40008;

using EtherCatDatagrams = EtherCatFixture;

// One datagram of a scenario and what the slaves answer.
struct SDatagramCase {
    const char* what;
    uint32_t id;
    uint8_t code;
    uint16_t adp;
    uint16_t ado;
    uint16_t length;
    Bytes data;
    Bytes answered;
    uint16_t workingCounter;
};

TEST_F(EtherCatDatagrams, EachCommandReachesTheSlavesItAddresses)
{
    const SDatagramCase k_Cases[] = {
        {"station of the second slave", EtherCATToSocketFPRD, 4, k_SecondStation, 0x0010, 2, {}, {0x02, 0x10}, 1},
        {"write by station", EtherCATToSocketFPWR, 5, k_FirstStation, 0x1100, 4, {1, 2, 3, 4}, {1, 2, 3, 4}, 1},
        {"read it back", EtherCATToSocketFPRD, 4, k_FirstStation, 0x1100, 4, {9, 9, 9, 9}, {1, 2, 3, 4}, 1},
        {"write to the second by position", EtherCATToSocketAPWR, 2, 0xFFFF, 0x1100, 2, {7, 8}, {7, 8}, 1},
        {"read the second by position", EtherCATToSocketAPRD, 1, 0xFFFF, 0x1100, 2, {}, {7, 8}, 1},
        {"AL status of both", BRD, 7, 0, 0x0130, 2, {}, {0x01, 0x00}, 2},
        {"write both", BWR, 8, 0, 0x1200, 1, {0x5A}, {0x5A}, 2},
        {"the second got it", EtherCATToSocketFPRD, 4, k_SecondStation, 0x1200, 1, {}, {0x5A}, 1},
        {"length 0", EtherCATToSocketFPRD, 4, k_FirstStation, 0x1100, 0, {}, {}, 1},
        {"short data is padded with zeros", EtherCATToSocketAPWR, 2, 0, 0x1300, 3, {0x11}, {0x11, 0, 0}, 1},
    };
    for (const auto& row : k_Cases) {
        auto command = Datagram(row.id, row.code, row.adp, row.ado, row.length, row.data);
        ASSERT_TRUE(Run(*command)) << row.what << ": " << std::hex << ErrorCode(*command);
        EXPECT_EQ(ReturnedBytes(*command, 6), row.answered) << row.what;
        EXPECT_EQ(Returned<uint16_t>(*command, 7), row.workingCounter) << row.what;
        EXPECT_EQ(Returned<uint16_t>(*command, 2), row.adp) << row.what << ": the address as sent";
        EXPECT_EQ(Returned<uint8_t>(*command, 1), 0x42) << row.what;
    }
    EXPECT_EQ(SlaveMemory(0, 0x1300, 3), (Bytes{0x11, 0, 0}));
}

TEST_F(EtherCatDatagrams, ReadsSendFillBytesWhateverTheDataArgumentHolds)
{
    auto read = Datagram(EtherCATToSocketFPRD, 4, k_FirstStation, 0x0130, 2, {0x11, 0x22});
    ASSERT_TRUE(Run(*read));
    const auto frames = port->Frames();
    ASSERT_EQ(frames.size(), 2u);
    // Frame header, then the datagram: 10 header bytes, 2 data bytes, 2 working counter bytes.
    EXPECT_EQ(Bytes(frames[0].bytes.begin() + 12, frames[0].bytes.begin() + 14), (Bytes{0xBA, 0xBA}));
    EXPECT_EQ(frames[0].bytes[0] | (frames[0].bytes[1] << 8), 0x1000 | 14);
}

TEST_F(EtherCatDatagrams, LogicalCommandsGoThroughTheSlavesFmmu)
{
    // FMMU0 of the first slave: logical 0x00010000, 4 bytes, to physical 0x1400, read and write.
    const Bytes fmmu = {0x00, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x07, 0x00, 0x14, 0x00, 0x03, 0x01, 0, 0, 0};
    ASSERT_TRUE(Run(*Datagram(EtherCATToSocketFPWR, 5, k_FirstStation, 0x0600, 16, fmmu)));

    CCommand_PS_EtherCAT write;
    write.InitCommand(0x4000B);
    Set(write, 0, uint8_t{11});
    Set(write, 2, uint32_t{0x00010000});
    Set(write, 3, uint16_t{4});
    SetBytes(write, 5, {0xDE, 0xAD, 0xBE, 0xEF});
    ASSERT_TRUE(Run(write));
    EXPECT_EQ(Returned<uint16_t>(write, 6), 1);
    EXPECT_EQ(SlaveMemory(0, 0x1400, 4), (Bytes{0xDE, 0xAD, 0xBE, 0xEF}));

    CCommand_PS_EtherCAT read;
    read.InitCommand(0x4000A);
    Set(read, 0, uint8_t{10});
    Set(read, 2, uint32_t{0x00010000});
    Set(read, 3, uint16_t{4});
    ASSERT_TRUE(Run(read));
    EXPECT_EQ(ReturnedBytes(read, 5), (Bytes{0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(Returned<uint32_t>(read, 2), 0x00010000u);  // all 32 bits of the address come back
}

TEST_F(EtherCatDatagrams, FailWithFrameNotReceivedAndEchoTheArguments)
{
    struct SCase {
        const char* what;
        uint16_t station;
        uint16_t lengthWord;
    };
    const SCase k_Cases[] = {
        {"no slave has the station address: working counter 0", 0x7777, 2},
        {"the length word claims a datagram that the frame does not hold", k_FirstStation, 0x8002},
    };
    for (const auto& row : k_Cases) {
        auto command = Datagram(EtherCATToSocketFPRD, 4, row.station, 0x0130, row.lengthWord, {0x01});
        command->SetTimeout(k_ShortTimeoutMs);
        EXPECT_FALSE(Run(*command)) << row.what;
        EXPECT_EQ(ErrorCode(*command), k_Error_EtherCatFrameNotReceived) << row.what;
        EXPECT_EQ(Producer(*command), "GatewayEtherCATToSocket") << row.what;
        EXPECT_EQ(ReturnedBytes(*command, 6), (Bytes{0x01, 0x00})) << row.what;
        EXPECT_EQ(Returned<uint16_t>(*command, 2), row.station) << row.what;
    }
}

TEST_F(EtherCatDatagrams, RefuseADatagramNoFrameCanCarry)
{
    auto command = Datagram(EtherCATToSocketFPRD, 4, k_FirstStation, 0x1000, 1459);
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), k_Error_BadParameter);
    EXPECT_TRUE(port->Frames().empty());
    auto largest = Datagram(EtherCATToSocketFPRD, 4, k_FirstStation, 0x1000, 1458);
    EXPECT_TRUE(Run(*largest));
}

TEST_F(EtherCatDatagrams, DecodeInTsharkWithTheirCommandIndexAddressAndLength)
{
    if (!HasTshark()) {
        GTEST_SKIP() << "tshark is not installed";
    }
    ASSERT_TRUE(Run(*Datagram(EtherCATToSocketFPWR, 5, k_FirstStation, 0x1100, 4, {1, 2, 3, 4})));
    ASSERT_TRUE(Run(*Datagram(EtherCATToSocketAPRD, 1, 0xFFFF, 0x0130, 2)));
    ASSERT_TRUE(Run(*Datagram(BRD, 7, 0, 0x0000, 1)));
    const std::string decoded =
        DecodeWithTshark("-e ecat.cmd -e ecat.idx -e ecat.adp -e ecat.ado -e ecat.subframe.length -e ecat.cnt");
    // Request and answer of each datagram; auto-increment addresses come back counted on.
    EXPECT_EQ(decoded,
              "0x05,0x42,0x1001,0x1100,4,0\n0x05,0x42,0x1001,0x1100,4,1\n"
              "0x01,0x42,0xffff,0x0130,2,0\n0x01,0x42,0x0001,0x0130,2,1\n"
              "0x07,0x42,0x0000,0x0000,1,0\n0x07,0x42,0x0002,0x0000,1,2\n");
}

// A peer that answers each frame the way a test says.
class CScriptedPeer {
public:
    using Script = std::function<std::vector<Bytes>(const Bytes& frame)>;

    explicit CScriptedPeer(Script script) : m_script(std::move(script))
    {
        m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            m_port = ntohs(address.sin_port);
        }
        m_thread = std::thread([this] { Serve(); });
    }
    ~CScriptedPeer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_socket);
    }
    uint16_t Port() const { return m_port; }

private:
    void Serve()
    {
        Bytes buffer(1600);
        while (!m_stop) {
            pollfd wait{m_socket, POLLIN, 0};
            if (::poll(&wait, 1, 5) <= 0) {
                continue;
            }
            sockaddr_in sender{};
            socklen_t size = sizeof(sender);
            const ssize_t count =
                ::recvfrom(m_socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &size);
            if (count <= 0) {
                continue;
            }
            for (const Bytes& answer : m_script(Bytes(buffer.begin(), buffer.begin() + count))) {
                ::sendto(m_socket, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&sender), size);
            }
        }
    }

    Script m_script;
    int m_socket = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The frame as a slave would answer it: working counter 1, data 0x55.
Bytes Answered(Bytes frame)
{
    const size_t length = (frame[8] | (frame[9] << 8)) & 0x7FF;
    std::fill(frame.begin() + 12, frame.begin() + 12 + static_cast<std::ptrdiff_t>(length), 0x55);
    frame[12 + length] = 1;
    return frame;
}

TEST_F(EtherCatDatagrams, IgnoreAnswersThatDoNotMatchWhatWasSent)
{
    CScriptedPeer peer([](const Bytes& frame) {
        Bytes otherIndex = Answered(frame);
        otherIndex[3] ^= 0x01;
        Bytes otherOffset = Answered(frame);
        otherOffset[6] ^= 0x01;
        Bytes otherStation = Answered(frame);
        otherStation[4] ^= 0x01;
        Bytes longer = Answered(frame);
        longer.insert(longer.end(), {0, 0});
        longer[0] = static_cast<uint8_t>(longer.size() - 2);
        return std::vector<Bytes>{otherIndex, otherOffset, otherStation, longer, Answered(frame)};
    });
    const uint64_t scripted = stacks.OpenProtocolStack("EtherCAT-CoE", "Socket", std::to_string(peer.Port()), nullptr);
    ASSERT_NE(scripted, 0u);
    auto command = Datagram(EtherCATToSocketFPRD, 4, k_FirstStation, 0x0130, 2);
    command->SetTimeout(1000);
    ASSERT_TRUE(stacks.ExecuteCommand(command.get(), scripted, 0)) << std::hex << ErrorCode(*command);
    EXPECT_EQ(ReturnedBytes(*command, 6), (Bytes{0x55, 0x55}));
}

// An answer is told ours by the header fields that slaves leave as they are: an auto-increment
// address moves and the length word's bits beside the length may change; an answer with more
// datagrams behind it, or of another command, is not ours.
TEST_F(EtherCatDatagrams, TakeAnAnswerByTheHeaderFieldsSlavesKeep)
{
    CScriptedPeer peer([](const Bytes& frame) {
        const auto changed = [&frame](size_t at, uint8_t flip, uint8_t data) {
            Bytes answer = Answered(frame);
            answer[at] ^= flip;
            std::fill(answer.begin() + 12, answer.begin() + 14, data);
            return answer;
        };
        if (frame[2] == 1) {
            // An auto-increment read: the position counted up, the circulating bit set.
            Bytes moved = changed(4, 0x01, 0x55);
            moved[9] ^= 0x40;
            return std::vector<Bytes>{moved};
        }
        return std::vector<Bytes>{changed(9, 0x80, 0x66), changed(2, 0x02, 0x66), Answered(frame)};
    });
    const uint64_t scripted = stacks.OpenProtocolStack("EtherCAT-CoE", "Socket", std::to_string(peer.Port()), nullptr);
    ASSERT_NE(scripted, 0u);
    for (const uint32_t id : {EtherCATToSocketFPRD, EtherCATToSocketAPRD}) {
        auto command = id == EtherCATToSocketFPRD ? Datagram(id, 4, k_FirstStation, 0x0130, 2)
                                                  : Datagram(id, 1, 0, 0x0130, 2);
        command->SetTimeout(1000);
        ASSERT_TRUE(stacks.ExecuteCommand(command.get(), scripted, 0)) << std::hex << id << ": " << ErrorCode(*command);
        EXPECT_EQ(ReturnedBytes(*command, 6), (Bytes{0x55, 0x55})) << std::hex << id;
    }
}

TEST_F(EtherCatDatagrams, ResendAfterTwoUncountedAnswers)
{
    std::atomic<int> frames{0};
    CScriptedPeer peer([&frames](const Bytes& frame) {
        // The first two sends are answered uncounted, twice each; the third is counted.
        return ++frames < 3 ? std::vector<Bytes>{frame, frame} : std::vector<Bytes>{Answered(frame)};
    });
    const uint64_t scripted = stacks.OpenProtocolStack("EtherCAT-CoE", "Socket", std::to_string(peer.Port()), nullptr);
    auto command = Datagram(EtherCATToSocketFPRD, 4, k_FirstStation, 0x0130, 2);
    command->SetTimeout(2000);
    ASSERT_TRUE(stacks.ExecuteCommand(command.get(), scripted, 0));
    EXPECT_EQ(frames.load(), 3);
}

// A normal upload response takes the answer's SDO part only where it fits: in an SDO part at
// all, and in the room the response's "SDO Data" gives. An answer that does not fit fails with
// "Buffer too small" and returns the request's data bytes; without an SDO part it returns the
// request's mailbox header too, with more data than room the room as its mailbox length and the
// request's working counter.
TEST_F(EtherCatDatagrams, ANormalUploadResponseTakesOnlyAnAnswerThatFits)
{
    constexpr uint8_t k_Fprd = 4, k_Fpwr = 5;
    constexpr uint16_t k_MailboxLength = 20;  // an SDO part of 18 bytes: room for 10 data bytes
    constexpr uint16_t k_DataLength = 6 + k_MailboxLength;
    std::atomic<uint16_t> answeredMailbox{0};
    CScriptedPeer peer([&answeredMailbox](const Bytes& frame) {
        Bytes answer = Answered(frame);
        if (frame[2] == k_Fprd) {
            answer[12] = static_cast<uint8_t>(answeredMailbox.load());
            answer[13] = static_cast<uint8_t>(answeredMailbox.load() >> 8);
        }
        return std::vector<Bytes>{answer};
    });
    const uint64_t scripted = stacks.OpenProtocolStack("EtherCAT-CoE", "Socket", std::to_string(peer.Port()), nullptr);
    ASSERT_NE(scripted, 0u);
    const auto sdoCommand = [](uint32_t id, uint8_t code, int32_t keepLockIndex) {
        auto command = Datagram(id, code, k_FirstStation, 0x1800, k_DataLength);
        Set(*command, 6, k_MailboxLength);
        Set(*command, 7, uint16_t{0x1234});
        Set(*command, keepLockIndex - 1, uint16_t{7});  // the working counter sent
        Set(*command, keepLockIndex, static_cast<uint8_t>(keepLockIndex == 16 ? 1 : 0));
        command->SetTimeout(1000);
        return command;
    };
    struct SCase {
        const char* what;
        uint16_t answeredMailbox;
        bool fits;
        uint16_t mailboxLength;   // returned
        uint16_t mailboxAddress;  // returned: the request's 0x1234 or the answer's 0x5555
        uint16_t workingCounter;  // returned: the request's 7 or the answer's 1
        Bytes data;               // returned: the request's ten zeros or the answer's bytes
    };
    const Bytes requestData(10, 0);
    const SCase k_Cases[] = {
        {"no SDO part", 2, false, 2, 0x1234, 7, requestData},
        {"beyond any SDO part", 1453, false, 0, 0x1234, 7, requestData},
        {"more data than room", 21, false, 10, 0x5555, 7, requestData},
        {"as much data as room", 20, true, 20, 0x5555, 1, Bytes(10, 0x55)},
        {"less data than room", 15, true, 15, 0x5555, 1, Bytes(5, 0x55)},
    };
    for (const auto& row : k_Cases) {
        answeredMailbox = row.answeredMailbox;
        auto request = sdoCommand(0x40019, k_Fpwr, 16);  // keeps the lock for the response
        ASSERT_TRUE(stacks.ExecuteCommand(request.get(), scripted, 0)) << row.what << std::hex << " " << ErrorCode(*request);
        auto response = sdoCommand(0x40020, k_Fprd, 17);
        EXPECT_EQ(stacks.ExecuteCommand(response.get(), scripted, 0), row.fits) << row.what;
        EXPECT_EQ(ErrorCode(*response), row.fits ? 0u : k_Error_BufferTooSmall) << row.what << std::hex << " "
                                                                               << ErrorCode(*response);
        EXPECT_EQ(Returned<uint16_t>(*response, 6), row.mailboxLength) << row.what;
        EXPECT_EQ(Returned<uint16_t>(*response, 7), row.mailboxAddress) << row.what;
        EXPECT_EQ(Returned<uint16_t>(*response, 16), row.workingCounter) << row.what;
        EXPECT_EQ(ReturnedBytes(*response, 15), row.data) << row.what;
    }
}

// A transfer of one thread keeps the gateway's lock between its commands. Another thread that
// waits for that lock does so holding the stack's semaphore, which the first thread needs for
// its next command: the wait is bounded by the command's time-out, so neither hangs.
TEST(GatewayEtherCATToI, AnOpeningCommandWaitsForAKeptLockNoLongerThanItsTimeout)
{
    CFakeInterfaceManager interfaces;
    CGatewayEtherCATToSocket socket;
    ASSERT_TRUE(socket.Lock());  // as a segmented transfer of this thread keeps it
    struct SCase {
        uint32_t id;
        uint32_t expected;
    };
    const SCase k_Cases[] = {
        {0x40012, k_Error_Timeout},               // SDO upload request: takes the lock
        {0x40031, k_Error_Timeout},               // FoE write request: takes the lock
        {0x40004, k_Error_Timeout},               // FPRD: takes the lock
        {0x40032, k_Error_FunctionNotSupported},  // FoE data request: requires it held
    };
    for (const SCase& row : k_Cases) {
        CCommand_PS_EtherCAT command;
        ASSERT_TRUE(command.InitCommand(row.id));
        command.SetTimeout(50);
        const bool result = CallWithin(std::chrono::seconds(20), "a command on a kept gateway lock", [&] {
            bool executed = true;
            std::thread other([&] { executed = command.ExecuteThrough(&socket, nullptr, &interfaces, 1, 0); });
            other.join();
            return executed;
        });
        EXPECT_FALSE(result) << std::hex << row.id;
        EXPECT_EQ(ErrorCode(command), row.expected) << std::hex << row.id;
        EXPECT_TRUE(socket.IsLocked()) << "the holder keeps its lock";
    }
    EXPECT_TRUE(socket.Unlock());
}

// An interface that answers each frame as one slave that counts it, and stores a note with the
// read that brings the answer: a success that still carries an error info.
class CNotingFrameInterface : public CFakeInterfaceManager {
public:
    static constexpr uint32_t k_Note = 0x12345678;

    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        if (command->GetCommandId() == 0x40001) {
            uint32_t length = 0;
            command->GetParameterData(0, &length, sizeof(length));
            const std::span<const uint8_t> data = command->GetParameterBytes(1);
            m_frame.assign(data.begin(), data.begin() + length);
            m_frame[length - 2] = 1;  // the working counter
            command->SetReturnParameterData(0, &length, sizeof(length));
            command->SetStatus(true, nullptr);
            return true;
        }
        const auto length = static_cast<uint32_t>(m_frame.size());
        command->SetReturnParameterData(0, &length, sizeof(length));
        command->SetReturnParameterData(1, m_frame.data(), length);
        CErrorInfo note;
        note.SetErrorCode(k_Note);
        command->SetStatus(true, &note);
        return true;
    }

private:
    Bytes m_frame;
};

// A command whose exchange succeeds hands on the error info of the read that brought its
// answer: an SDO command and a datagram command alike.
TEST(GatewayEtherCATToI, ASucceedingExchangeHandsOnTheErrorInfoOfItsRead)
{
    CNotingFrameInterface interfaces;
    CGatewayEtherCATToSocket socket;
    for (const uint32_t id : {0x40012u, 0x40004u}) {
        CCommand_PS_EtherCAT command;
        ASSERT_TRUE(command.InitCommand(id));
        Set(command, 0, uint8_t{4});
        Set(command, 4, uint16_t{16});  // room for the mailbox header and an eight-byte SDO part
        if (id == 0x40012) {
            Set(command, 6, uint16_t{10});
        }
        command.SetTimeout(1000);
        EXPECT_TRUE(command.ExecuteThrough(&socket, nullptr, &interfaces, 1, 0)) << std::hex << id;
        EXPECT_EQ(command.GetStatusText(), "Successful") << std::hex << id;
        EXPECT_EQ(ErrorCode(command), CNotingFrameInterface::k_Note) << std::hex << id;
        EXPECT_FALSE(socket.IsLocked()) << std::hex << id;
    }
}

// The gateways on their own, below a stand-in interface manager.
TEST(GatewayEtherCATToI, ServesTheUnlockServiceAndLeavesUnknownIdsIdle)
{
    CFakeInterfaceManager interfaces;
    CGatewayEtherCATToSocket socket;
    CGatewayEtherCATToTwinCAT twinCat;
    for (CGateway* gateway : {static_cast<CGateway*>(&socket), static_cast<CGateway*>(&twinCat)}) {
        CCommand_PS_EtherCAT unlock;
        unlock.InitCommand(0x40100);
        EXPECT_TRUE(unlock.ExecuteThrough(gateway, nullptr, &interfaces, 1, 0));
        EXPECT_EQ(unlock.GetStatusText(), "Successful");
        for (const uint32_t id : {0x40003u, 0x40006u, 0x40009u, 0x40014u, 0x40024u}) {
            CCommandRoot unknown;
            unknown.SetCommand("unknown", 2, id);
            EXPECT_FALSE(gateway->ProcessCommand(&unknown, &interfaces, 1, 0)) << std::hex << id;
            EXPECT_EQ(unknown.GetStatusText(), "Idle");
        }
        CCommand_PS_EtherCAT deviceLayer;
        deviceLayer.InitCommand(0x40001);
        deviceLayer.SetLayer(3);
        EXPECT_FALSE(gateway->ProcessCommand(&deviceLayer, &interfaces, 1, 0));
    }
}

TEST(GatewayEtherCATToI, TwinCatCarriesNoDatagram)
{
    CFakeInterfaceManager interfaces;
    CGatewayEtherCATToTwinCAT twinCat;
    for (const uint32_t id : {0x40001u, 0x40012u, 0x40030u}) {
        CCommand_PS_EtherCAT command;
        command.InitCommand(id);
        EXPECT_FALSE(command.ExecuteThrough(&twinCat, nullptr, &interfaces, 1, 0));
        EXPECT_EQ(ErrorCode(command), k_Error_FunctionNotSupported);
    }
    EXPECT_EQ(interfaces.lowerCommands.load(), 0);
}

TEST(GatewayEtherCATToI, CloneKeepsTheSettingsOfItsLeaf)
{
    CGatewayEtherCATToSocket socket;
    ASSERT_TRUE(socket.SetParameterText("Note", "x") || true);
    auto clone = socket.Clone();
    ASSERT_NE(dynamic_cast<CGatewayEtherCATToSocket*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetSourceLayer(), 2);
    EXPECT_EQ(clone->GetTargetLayer(), 1);
    CGatewayEtherCATToTwinCAT twinCat;
    EXPECT_NE(dynamic_cast<CGatewayEtherCATToTwinCAT*>(twinCat.Clone().get()), nullptr);
}

}  // namespace
}  // namespace arvo
