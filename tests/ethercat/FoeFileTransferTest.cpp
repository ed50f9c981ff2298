// tests/ethercat/FoeFileTransferTest.cpp
// FoE file transfers through the PELIRA and ARVO4 EtherCAT gateways against a simulated slave's
// FoE server: whole files and segments both ways, BUSY and error answers, the mailbox of the
// Boot state, the masked password, and segments of another thread.
#include "ethercat/dcs_ps/GatewayArvo4ToEtherCAT.h"
#include "ethercat/dcs_ps/GatewayPeliraToEtherCAT.h"

#include "catalogue/Command_DCS_Arvo4.h"
#include "catalogue/Command_DCS_Pelira.h"
#include "core/ErrorCodes.h"
#include "core/ParameterSet.h"
#include "platform/DebugOutput.h"
#include "platform/Registry.h"
#include "sim/EtherCatCoeServer.h"
#include "sim/EtherCatFoeServer.h"
#include "support/BoundedCall.h"
#include "support/ScopedTempRegistry.h"
#include "tests/ethercat/EtherCatFixture.h"
#include "util/Log.h"

#include <algorithm>
#include <functional>
#include <thread>

namespace arvo {
namespace {

using namespace testing;
using arvosim::CEtherCatFoeServer;

struct SFoeFileTransferFamilyCase {
    const char* name;
    std::function<std::unique_ptr<CGatewayDCStoEtherCAT>()> make;
    std::function<std::unique_ptr<CCommandRoot>(uint32_t)> command;
    uint32_t firstFileId;  // "ReadFile"; the other five follow
};

const SFoeFileTransferFamilyCase k_FoeFileTransferFamilies[] = {
    {"PELIRA", [] { return std::make_unique<CGatewayPeliraToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Pelira>(id); }, 0x60040},
    {"ARVO4", [] { return std::make_unique<CGatewayArvo4ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo4>(id); }, 0x70070},
};
const SFoeFileTransferFamilyCase& k_Arvo4 = k_FoeFileTransferFamilies[1];

enum EFileCommand : uint32_t { ReadFile, WriteFile, InitiateWrite, InitiateRead, SegmentWrite, SegmentRead };

constexpr uint16_t k_MailboxLength = 1024;
constexpr uint32_t k_Packet = k_MailboxLength - 12;

Bytes FoeFileTransferPattern(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    }
    return bytes;
}

Bytes NameBytes(const std::string& name)
{
    return Bytes(name.begin(), name.end());
}

class FoeFile : public EtherCatFixture {
protected:
    void SetUp() override
    {
        EtherCatFixture::SetUp();
        server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
            auto& slave = segment.Slave(0);
            // SM0 at 0x1000 and SM1 at 0x1400, 1 KiB each, active.
            slave.SetMemory(arvosim::CEtherCatSlave::kSyncManager,
                            {0x00, 0x10, 0x00, 0x04, 0x26, 0x00, 0x01, 0x00, 0x00, 0x14, 0x00, 0x04, 0x22, 0x00, 0x01, 0x00});
            files = std::make_unique<CEtherCatFoeServer>(slave);
            slave.SetMailboxHandler([this](const Bytes& message) {
                Bytes answer = files->Handle(message);
                return answer.empty() ? objects.Handle(message) : answer;
            });
            return 0;
        });
    }
    void Use(const SFoeFileTransferFamilyCase& family)
    {
        current = &family;
        gateway = family.make();
        const uint16_t station = k_FirstStation;
        const uint16_t position = 0;
        gateway->GetSettings()->AddParameter("StationId", &station, 2, 0);
        gateway->GetSettings()->AddParameter("PositionAddr", &position, 2, 0);
        gateway->SetMailboxAreas({0x1400, k_MailboxLength}, {0x1000, k_MailboxLength});
    }
    template <class Action>
    auto Files(Action action)
    {
        return server.WithSegment([&](arvosim::CEtherCatSegment&) { return action(*files); });
    }
    std::unique_ptr<CCommandRoot> Command(EFileCommand which) { return current->command(current->firstFileId + which); }
    std::unique_ptr<CCommandRoot> Opening(EFileCommand which, const Bytes& name, uint32_t password = 0)
    {
        auto command = Command(which);
        Set(*command, 0, password);
        SetBytes(*command, 1, name);
        return command;
    }
    std::unique_ptr<CCommandRoot> WriteWhole(const std::string& name, const Bytes& data, uint32_t password = 0)
    {
        auto command = Opening(WriteFile, NameBytes(name), password);
        SetBytes(*command, 2, data);
        return command;
    }
    std::unique_ptr<CCommandRoot> SegmentWriteCommand(uint32_t packet, bool more, const Bytes& data)
    {
        auto command = Command(SegmentWrite);
        Set(*command, 0, packet);
        Set(*command, 1, static_cast<uint8_t>(more));
        SetBytes(*command, 2, data);
        return command;
    }
    std::unique_ptr<CCommandRoot> SegmentReadCommand(uint32_t packet)
    {
        auto command = Command(SegmentRead);
        Set(*command, 0, packet);
        return command;
    }
    bool Execute(CCommandRoot& command) { return command.ExecuteThrough(gateway.get(), nullptr, &stacks, key, 0); }
    /// A file read packet by packet as a caller drives it; false at the first failing command.
    bool ReadSegmented(const std::string& name, Bytes& data)
    {
        auto initiate = Opening(InitiateRead, NameBytes(name));
        if (!Execute(*initiate)) {
            return false;
        }
        for (uint32_t packet = 1; packet < 100; ++packet) {
            auto segment = SegmentReadCommand(packet);
            if (!Execute(*segment)) {
                return false;
            }
            const Bytes part = ReturnedBytes(*segment, 2);
            data.insert(data.end(), part.begin(), part.end());
            if (Returned<uint8_t>(*segment, 1) == 0) {
                return true;
            }
        }
        return false;
    }
    /// A file written packet by packet, each call given the whole rest; the last one says so.
    bool WriteSegmented(const std::string& name, const Bytes& data)
    {
        auto initiate = Opening(InitiateWrite, NameBytes(name));
        if (!Execute(*initiate)) {
            return false;
        }
        size_t offset = 0;
        for (uint32_t packet = 1; packet < 100; ++packet) {
            const Bytes rest(data.begin() + static_cast<std::ptrdiff_t>(offset), data.end());
            const bool last = rest.size() < k_Packet;
            auto segment = SegmentWriteCommand(packet, !last, rest);
            if (!Execute(*segment)) {
                return false;
            }
            offset += Returned<uint32_t>(*segment, 1);
            if (last) {
                return !gateway->IsLocked();
            }
        }
        return false;
    }

    arvosim::CEtherCatCoeServer objects{k_MailboxLength};
    std::unique_ptr<CEtherCatFoeServer> files;  // serves slave 0 under the server's lock
    const SFoeFileTransferFamilyCase* current = nullptr;
    std::unique_ptr<CGatewayDCStoEtherCAT> gateway;
};

TEST_F(FoeFile, WholeFilesGoBothWaysWhateverTheirSizeAgainstThePacket)
{
    // 2500: two full packets and a short one; 2024: two full ones and an empty end.
    const size_t k_Sizes[] = {2500, 2 * k_Packet, 1, 0};
    for (const auto& family : k_FoeFileTransferFamilies) {
        Use(family);
        for (const size_t size : k_Sizes) {
            const Bytes data = FoeFileTransferPattern(size);
            const std::string name = "file" + std::to_string(size) + ".bin";
            auto write = WriteWhole(name, data);
            ASSERT_TRUE(Execute(*write)) << family.name << " " << size << std::hex << ": " << ErrorCode(*write);
            EXPECT_EQ(Files([&](CEtherCatFoeServer& f) { return f.File(name); }), std::optional<Bytes>(data))
                << family.name << " " << size;
            auto read = Opening(ReadFile, NameBytes(name));
            ASSERT_TRUE(Execute(*read)) << family.name << " " << size << std::hex << ": " << ErrorCode(*read);
            EXPECT_EQ(ReturnedBytes(*read, 1), data) << family.name << " " << size;
            EXPECT_EQ(Returned<uint32_t>(*read, 0), 0u);
            EXPECT_FALSE(gateway->IsLocked()) << family.name;
        }
    }
}

TEST_F(FoeFile, SegmentedTransfersGoBothWaysAndCloseWithTheLastPacket)
{
    for (const auto& family : k_FoeFileTransferFamilies) {
        Use(family);
        for (const size_t size : {size_t{2500}, size_t{2 * k_Packet}}) {
            const Bytes data = FoeFileTransferPattern(size);
            const std::string name = "segments" + std::to_string(size);
            ASSERT_TRUE(WriteSegmented(name, data)) << family.name << " " << size;
            EXPECT_EQ(Files([&](CEtherCatFoeServer& f) { return f.File(name); }), std::optional<Bytes>(data));
            Bytes back;
            ASSERT_TRUE(ReadSegmented(name, back)) << family.name << " " << size;
            EXPECT_EQ(back, data) << family.name << " " << size;
            EXPECT_FALSE(gateway->IsLocked()) << family.name;
        }
    }
}

TEST_F(FoeFile, BusyAnswersReportProgressAndTheSamePacketGoesAgain)
{
    Use(k_Arvo4);
    Files([](CEtherCatFoeServer& f) {
        f.AnswerBusy(1, 300, 600);
        return 0;
    });
    auto initiate = Opening(InitiateWrite, NameBytes("busy"));
    ASSERT_TRUE(Execute(*initiate));
    const Bytes data = FoeFileTransferPattern(100);
    auto busy = SegmentWriteCommand(1, false, data);
    ASSERT_TRUE(Execute(*busy)) << std::hex << ErrorCode(*busy);
    EXPECT_EQ(Returned<uint8_t>(*busy, 2), 1u);
    EXPECT_EQ(Returned<uint32_t>(*busy, 3), 500u);
    EXPECT_TRUE(gateway->IsLocked()) << "after BUSY the transfer stays open";
    auto again = SegmentWriteCommand(1, false, data);
    ASSERT_TRUE(Execute(*again));
    EXPECT_EQ(Returned<uint8_t>(*again, 2), 0u);
    EXPECT_EQ(Returned<uint32_t>(*again, 1), 100u);
    EXPECT_FALSE(gateway->IsLocked());
    EXPECT_EQ(Files([](CEtherCatFoeServer& f) { return f.File("busy"); }), std::optional<Bytes>(data));

    // A whole-file write sends a packet answered BUSY again until the slave takes it.
    Files([](CEtherCatFoeServer& f) {
        f.AnswerBusy(3, 5, 0);
        return 0;
    });
    const Bytes file = FoeFileTransferPattern(2500);
    auto write = WriteWhole("busy.bin", file);
    ASSERT_TRUE(Execute(*write)) << std::hex << ErrorCode(*write);
    EXPECT_EQ(Files([](CEtherCatFoeServer& f) { return f.File("busy.bin"); }), std::optional<Bytes>(file));
    EXPECT_EQ(Files([](CEtherCatFoeServer& f) { return f.BusyAnswers(); }), 4u);
}

TEST_F(FoeFile, EndlessBusyEndsWithTheCommandsTimeoutAndFreesBothLocks)
{
    Use(k_Arvo4);
    Files([](CEtherCatFoeServer& f) {
        f.AnswerBusy(CEtherCatFoeServer::kBusyWithoutEnd, 1, 2);
        f.SetFile("next", FoeFileTransferPattern(10));
        return 0;
    });
    auto write = WriteWhole("never", FoeFileTransferPattern(50));
    write->SetTimeout(100);
    EXPECT_FALSE(CallWithin(std::chrono::seconds(20), "WriteFile against endless BUSY", [&] { return Execute(*write); }));
    EXPECT_EQ(ErrorCode(*write), k_Error_Timeout);
    EXPECT_EQ(Returned<uint32_t>(*write, 0), k_Error_Timeout);
    EXPECT_FALSE(gateway->IsLocked());
    auto read = Opening(ReadFile, NameBytes("next"));
    EXPECT_TRUE(Execute(*read)) << std::hex << ErrorCode(*read);
}

TEST_F(FoeFile, TheSlavesErrorAnswerFailsWithItsCode)
{
    struct SCase {
        const char* what;
        EFileCommand command;
        uint32_t password;
        uint32_t failNext;
        uint32_t expected;
    };
    const SCase k_Cases[] = {
        {"read of a missing file", ReadFile, 0, 0, CEtherCatFoeServer::kNotFound},
        {"read with a wrong password", ReadFile, 1, 0, CEtherCatFoeServer::kAccessDenied},
        {"segmented read of a missing file", InitiateRead, 0, 0, 0},  // the request itself passes
        {"write the slave refuses", WriteFile, 0x5EC2E7, 0x8003, 0x8003},
        {"segmented write the slave refuses", InitiateWrite, 0x5EC2E7, 0x8003, 0x8003},
    };
    for (const auto& family : k_FoeFileTransferFamilies) {
        Use(family);
        for (const SCase& row : k_Cases) {
            Files([&](CEtherCatFoeServer& f) {
                f.SetFile("locked", FoeFileTransferPattern(10), 0x5EC2E7);
                if (row.failNext != 0) {
                    f.FailNextRequest(row.failNext, "disk full");
                }
                return 0;
            });
            const std::string name = row.password == 1 ? "locked" : "missing";
            auto command = Opening(row.command, NameBytes(name), row.password);
            SetBytes(*command, 2, FoeFileTransferPattern(20));
            const bool result = Execute(*command);
            if (row.expected == 0) {
                // The ERR waits in the mailbox: the first segment meets it.
                ASSERT_TRUE(result) << family.name << ": " << row.what;
                auto segment = SegmentReadCommand(1);
                EXPECT_FALSE(Execute(*segment));
                EXPECT_EQ(ErrorCode(*segment), CEtherCatFoeServer::kNotFound) << family.name << ": " << row.what;
                EXPECT_EQ(Returned<uint32_t>(*segment, 0), CEtherCatFoeServer::kNotFound);
            } else {
                EXPECT_FALSE(result) << family.name << ": " << row.what;
                EXPECT_EQ(ErrorCode(*command), row.expected) << family.name << ": " << row.what;
                EXPECT_EQ(Returned<uint32_t>(*command, 0), row.expected) << family.name << ": " << row.what;
            }
            EXPECT_FALSE(gateway->IsLocked()) << family.name << ": " << row.what;
        }
    }
}

TEST_F(FoeFile, FileNamesAreTakenToTheirBufferAndMustFitTheMailbox)
{
    Use(k_Arvo4);
    const std::string full(260, 'N');  // fills the name buffer: no terminating zero
    Files([&](CEtherCatFoeServer& f) {
        f.SetFile(full, FoeFileTransferPattern(30));
        return 0;
    });
    for (const std::string& given : {full, full + "tail beyond the buffer", std::string("name\0ignored", 12)}) {
        auto read = Opening(ReadFile, NameBytes(given));
        const bool result = Execute(*read);
        const std::string sent = Files([](CEtherCatFoeServer& f) { return f.RequestedNames().back(); });
        EXPECT_EQ(sent, given.substr(0, std::min(given.find('\0'), size_t{260})));
        EXPECT_EQ(result, sent == full);
    }
    // With 16-byte mailboxes a 5-byte name does not fit the request: refused, nothing sent.
    gateway->SetMailboxAreas({0x1400, 16}, {0x1000, 16});
    port->ClearFrames();
    auto tooLong = Opening(ReadFile, NameBytes("five5"));
    EXPECT_FALSE(Execute(*tooLong));
    EXPECT_EQ(ErrorCode(*tooLong), k_Error_BadParameter);
    EXPECT_TRUE(port->Frames().empty());
    EXPECT_FALSE(gateway->IsLocked());
    // An in area of 12 bytes holds no data packet at all.
    gateway->SetMailboxAreas({0x1400, 12}, {0x1000, k_MailboxLength});
    auto noRoom = Opening(ReadFile, NameBytes("n"));
    EXPECT_FALSE(Execute(*noRoom));
    EXPECT_EQ(ErrorCode(*noRoom), k_Error_BadParameter);
    EXPECT_TRUE(port->Frames().empty());
}

TEST_F(FoeFile, Arvo4TakesThePacketSizeOfTheBootMailboxAfterTheSwitch)
{
    Use(k_Arvo4);
    auto init = k_Arvo4.command(0x70060);
    Set(*init, 0, uint32_t{0x000000FB});
    Set(*init, 1, uint32_t{0x61500000});
    Set(*init, 2, uint32_t{0x01400000});
    Set(*init, 3, uint64_t{0x0001002604001000});  // SM0: 0x1000, 1 KiB
    Set(*init, 4, uint64_t{0x0001002204001400});  // SM1: 0x1400, 1 KiB
    Set(*init, 5, uint64_t{0x0001006400041800});
    Set(*init, 6, uint64_t{0x0001002000041880});
    SetBytes(*init, 7, Bytes(16, 0));
    SetBytes(*init, 8, Bytes(16, 0));
    Set(*init, 9, uint64_t{0x0010F400F410F400});  // boot mailbox 0x1000 and 0x10F4, 244 bytes
    ASSERT_TRUE(Execute(*init));
    const Bytes data = FoeFileTransferPattern(2500);
    Files([&](CEtherCatFoeServer& f) {
        f.SetFile("firmware", data);
        return 0;
    });
    auto change = [&](uint16_t state) {
        auto command = k_Arvo4.command(0x70061);
        Set(*command, 0, state);
        return Execute(*command);
    };
    ASSERT_TRUE(change(k_AlState_PreOp));
    auto before = Opening(ReadFile, NameBytes("firmware"));
    ASSERT_TRUE(Execute(*before));  // in packets of 1012
    ASSERT_TRUE(change(k_AlState_Init));
    ASSERT_TRUE(change(k_AlState_Boot));
    EXPECT_EQ(Files([](CEtherCatFoeServer& f) { return f.PacketSize(); }), 232u);
    auto read = Opening(ReadFile, NameBytes("firmware"));
    ASSERT_TRUE(Execute(*read)) << std::hex << ErrorCode(*read);
    EXPECT_EQ(ReturnedBytes(*read, 1), data) << "every packet of 232 bytes, none taken for the last";
    const Bytes update = FoeFileTransferPattern(1000);
    auto write = WriteWhole("firmware", update);
    ASSERT_TRUE(Execute(*write)) << std::hex << ErrorCode(*write);
    EXPECT_EQ(Files([](CEtherCatFoeServer& f) { return f.File("firmware"); }), std::optional<Bytes>(update));
}

TEST_F(FoeFile, SegmentsRunOnlyOnTheThreadThatOpenedTheTransfer)
{
    for (const auto& family : k_FoeFileTransferFamilies) {
        Use(family);
        Files([](CEtherCatFoeServer& f) {
            f.SetFile("shared", FoeFileTransferPattern(2500));
            return 0;
        });
        port->ClearFrames();
        auto stray = SegmentReadCommand(1);
        EXPECT_FALSE(Execute(*stray));
        EXPECT_EQ(ErrorCode(*stray), k_Error_FunctionNotSupported) << family.name;
        EXPECT_TRUE(port->Frames().empty()) << family.name;

        auto initiate = Opening(InitiateRead, NameBytes("shared"));
        ASSERT_TRUE(Execute(*initiate));
        uint32_t otherError = 0;
        std::thread other([&] {
            auto segment = SegmentWriteCommand(1, false, FoeFileTransferPattern(4));
            segment->SetTimeout(100);  // with a time-out of its own it asks the stack for none
            (void)Execute(*segment);
            otherError = ErrorCode(*segment);
        });
        other.join();
        EXPECT_EQ(otherError, k_Error_FunctionNotSupported) << family.name;
        Bytes data;
        for (uint32_t packet = 1; packet <= 3; ++packet) {
            auto segment = SegmentReadCommand(packet);
            ASSERT_TRUE(Execute(*segment)) << family.name << " packet " << packet;
            const Bytes part = ReturnedBytes(*segment, 2);
            data.insert(data.end(), part.begin(), part.end());
        }
        EXPECT_EQ(data, FoeFileTransferPattern(2500)) << family.name;
        EXPECT_FALSE(gateway->IsLocked());
    }
}

TEST_F(FoeFile, ThePasswordReadsStarsInTheTraceLinesOfEveryLayer)
{
    constexpr uint32_t k_Password = 0xA1B2C3D4;
    Use(k_Arvo4);
    Files([](CEtherCatFoeServer& f) {
        f.SetFile("secret", FoeFileTransferPattern(20), k_Password);
        return 0;
    });
    // Every type and level of trace line on.
    test::CScopedTempRegistry registry;
    ResetGlobalLogForTesting();
    CRegistryKey filter;
    ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), filter), RegistryStatus::Ok);
    ASSERT_EQ(filter.SetString("Level", "*"), RegistryStatus::Ok);
    ASSERT_EQ(filter.SetString("Type", "*"), RegistryStatus::Ok);
    CScopedDebugOutputCapture capture;
    port->ClearFrames();
    auto read = Opening(ReadFile, NameBytes("secret"), k_Password);
    ASSERT_TRUE(Execute(*read)) << std::hex << ErrorCode(*read);
    auto write = WriteWhole("secret", FoeFileTransferPattern(30), k_Password);
    ASSERT_TRUE(Execute(*write)) << std::hex << ErrorCode(*write);

    std::vector<std::string> lines = capture.GetTexts();
    ResetGlobalLogForTesting();
    const std::vector<std::string> interfaceLines = port->TraceLines();
    lines.insert(lines.end(), interfaceLines.begin(), interfaceLines.end());
    // The password as a number and as the bytes on the wire, in the spellings a trace uses.
    const std::string k_Spellings[] = {"2712847316", "A1B2C3D4", "a1b2c3d4", "D4C3B2A1", "d4c3b2a1",
                                       "D4 C3 B2 A1", "d4 c3 b2 a1", "212 195 178 161", "212;195;178;161"};
    for (const std::string& line : lines) {
        for (const std::string& spelling : k_Spellings) {
            EXPECT_EQ(line.find(spelling), std::string::npos) << line;
        }
    }
    auto starredIn = [&](const char* layer, const char* commandName) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(layer) != std::string::npos && line.find(commandName) != std::string::npos &&
                   line.find("***") != std::string::npos;
        });
    };
    EXPECT_TRUE(starredIn("CGatewayArvo4ToEtherCAT", "ReadFile"));
    EXPECT_TRUE(starredIn("CGatewayArvo4ToEtherCAT", "WriteFile"));
    EXPECT_TRUE(starredIn("CGatewayEtherCATToI", "FoE Read Request"));
    EXPECT_TRUE(starredIn("CGatewayEtherCATToI", "FoE Write Request"));
    EXPECT_TRUE(starredIn("CGatewaySocketToSocketLib", "writeSocketFrame"));
    EXPECT_TRUE(starredIn("CGatewaySocketToSocketLib", "readSocketFrame"));
}

TEST_F(FoeFile, TsharkDecodesTheFoeHeaders)
{
    if (!HasTshark()) {
        GTEST_SKIP() << "tshark is not installed";
    }
    Use(k_Arvo4);
    Files([](CEtherCatFoeServer& f) {
        f.SetFile("t", FoeFileTransferPattern(1500));
        return 0;
    });
    port->ClearFrames();
    auto read = Opening(ReadFile, NameBytes("t"));
    ASSERT_TRUE(Execute(*read));
    const std::string decoded = DecodeWithTshark(
        "-e ecat.cmd -e ecat_mailbox.type -e ecat_mailbox.foe_opmode -e ecat_mailbox.foe_filename "
        "-e ecat_mailbox.foe_packetno");
    // Datagram command, mailbox type FoE, then the FoE opcode, file name and packet number.
    EXPECT_EQ(decoded.substr(0, decoded.find('\n')), "0x05,4,0x01,t,") << decoded;  // RRQ "t"
    for (const char* line : {"0x04,4,0x03,,1", "0x05,4,0x04,,1", "0x04,4,0x03,,2", "0x05,4,0x04,,2"}) {
        EXPECT_NE(decoded.find(line), std::string::npos) << line << " in\n" << decoded;  // DATA, ACK
    }
}

}  // namespace
}  // namespace arvo
