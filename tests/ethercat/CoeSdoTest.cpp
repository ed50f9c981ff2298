// tests/ethercat/CoeSdoTest.cpp
// Expedited CoE SDO reads and writes, aborts both ways and the mailbox lock, through the three
// EtherCAT gateways against a simulated slave with an ARVO4 object dictionary.
#include "ethercat/dcs_ps/GatewayArvo3ToEtherCAT.h"
#include "core/ProtocolStackCommandIds.h"
#include "ethercat/dcs_ps/GatewayArvo4ToEtherCAT.h"
#include "ethercat/dcs_ps/GatewayPeliraToEtherCAT.h"

#include "catalogue/Command_DCS_Arvo3.h"
#include "catalogue/Command_DCS_Arvo4.h"
#include "catalogue/Command_DCS_Pelira.h"
#include "core/CommandJournal.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/LayerParameterStack.h"
#include "core/ParameterSet.h"
#include "ethercat/ps_i/EtherCatMailboxTransfer.h"
#include "support/EtherCatMailboxSlave.h"
#include "support/JournalStub.h"
#include "support/ScopedLogCapture.h"
#include "sim/EtherCatCoeServer.h"
#include "tests/ethercat/EtherCatFixture.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace arvo {
namespace {

using namespace testing;

// A layer stack of one set of one layer that holds one 16-bit value.
CLayerParameterStack OneValueStack(int32_t layer, const char* name, uint16_t value)
{
    CLayerParameterSet set(layer);
    set.AddParameter(name, &value, sizeof value, 0);
    CLayerParameterStack stack;
    stack.PushParameterSet(set);
    return stack;
}

struct SFamilyCase {
    const char* name;
    std::function<std::unique_ptr<CGateway>()> make;
    std::function<std::unique_ptr<CCommandRoot>(uint32_t)> command;
    uint32_t readObject, writeObject, abortTransfer;
    uint32_t initiateRead, segmentRead, initiateWrite, segmentWrite;
    bool controlBytes;  // ARVO4: segments carry a control byte (bit 0 toggle, bit 1 last)
};

const SFamilyCase k_Families[] = {
    {"ARVO3", [] { return std::make_unique<CGatewayArvo3ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo3>(id); }, 0x50010, 0x50011, 0x50016, 0x50012, 0x50014, 0x50013, 0x50015, false},
    {"PELIRA", [] { return std::make_unique<CGatewayPeliraToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Pelira>(id); }, 0x60010, 0x60011, 0x60016, 0x60012, 0x60014, 0x60013, 0x60015, false},
    {"ARVO4", [] { return std::make_unique<CGatewayArvo4ToEtherCAT>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo4>(id); }, 0x70010, 0x70013, 0x70016, 0x70011, 0x70012, 0x70014, 0x70015, true},
};

class CoeSdo : public EtherCatFixture {
protected:
    void SetUp() override
    {
        EtherCatFixture::SetUp();
        server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
            auto& slave = segment.Slave(0);
            arvo::testing::SetStandardMailbox(slave);
            slave.SetMailboxHandler([this](const Bytes& message) { return objects.Handle(message); });
            return 0;
        });
    }
    void Use(const SFamilyCase& family)
    {
        current = &family;
        gateway = family.make();
        const uint16_t station = k_FirstStation;
        gateway->GetSettings()->AddParameter("StationId", &station, 2, 0);
        // The ARVO3 and PELIRA defaults are 1 KiB mailboxes; the simulated slave has 16 bytes.
        if (auto* etherCat = dynamic_cast<CGatewayDCStoEtherCAT*>(gateway.get())) {
            etherCat->SetMailboxAreas({0x1080, 16}, {0x1000, 16});
        }
    }
    std::unique_ptr<CCommandRoot> ReadCommand(uint16_t index, uint8_t subIndex, uint32_t dataSize)
    {
        auto command = current->command(current->readObject);
        Set(*command, 0, index);
        Set(*command, 1, subIndex);
        Set(*command, 2, dataSize);
        return command;
    }
    std::unique_ptr<CCommandRoot> WriteCommand(uint16_t index, uint8_t subIndex, const Bytes& data)
    {
        auto command = current->command(current->writeObject);
        Set(*command, 0, index);
        Set(*command, 1, subIndex);
        SetBytes(*command, 2, data);
        Set(*command, 3, static_cast<uint32_t>(data.size()));
        return command;
    }
    bool Execute(CCommandRoot& command) { return command.ExecuteThrough(gateway.get(), nullptr, &stacks, key, 0); }
    /// Both mailboxes of the slave and the gateway set to `length` bytes.
    void UseMailboxes(uint16_t length)
    {
        const auto low = static_cast<uint8_t>(length);
        const auto high = static_cast<uint8_t>(length >> 8);
        server.WithSegment([&](arvosim::CEtherCatSegment& segment) {
            segment.Slave(0).SetMemory(arvosim::CEtherCatSlave::kSyncManager,
                                       {0x00, 0x10, low, high, 0x26, 0x00, 0x01, 0x00, 0x00, 0x18, low, high, 0x22, 0x00, 0x01, 0x00});
            return 0;
        });
        objects.SetMailboxInLength(length);
        static_cast<CGatewayDCStoEtherCAT*>(gateway.get())->SetMailboxAreas({0x1800, length}, {0x1000, length});
    }
    std::unique_ptr<CCommandRoot> InitiateRead(uint16_t index, uint8_t subIndex, uint32_t dataSize)
    {
        auto command = current->command(current->initiateRead);
        Set(*command, 0, index);
        Set(*command, 1, subIndex);
        Set(*command, 2, dataSize);
        return command;
    }
    std::unique_ptr<CCommandRoot> SegmentReadCommand(uint8_t toggle, uint32_t dataSize)
    {
        auto command = current->command(current->segmentRead);
        Set(*command, 0, toggle);
        Set(*command, 1, dataSize);
        return command;
    }
    /// A whole segmented upload as a caller drives it; the first failing command's error in `error`.
    Bytes ReadSegmented(uint16_t index, uint8_t subIndex, uint32_t& error)
    {
        auto initiate = InitiateRead(index, subIndex, 1442);
        error = Execute(*initiate) ? 0 : ErrorCode(*initiate);
        Bytes data = ReturnedBytes(*initiate, 3);
        const uint32_t completeSize = Returned<uint32_t>(*initiate, 1);
        uint8_t toggle = 0;
        for (int round = 0; error == 0 && data.size() < completeSize && round < 400; ++round, toggle ^= 1) {
            auto segment = SegmentReadCommand(toggle, 1449);
            error = Execute(*segment) ? 0 : ErrorCode(*segment);
            const Bytes part = ReturnedBytes(*segment, 3);
            data.insert(data.end(), part.begin(), part.end());
            const auto state = Returned<uint8_t>(*segment, 1);
            if (current->controlBytes ? (state & 2) != 0 : state == 0) {
                break;
            }
        }
        return data;
    }
    std::unique_ptr<CCommandRoot> SegmentWriteCommand(uint8_t toggle, bool more, const Bytes& data)
    {
        auto command = current->command(current->segmentWrite);
        if (current->controlBytes) {
            Set(*command, 0, static_cast<uint8_t>(toggle | (more ? 0 : 2)));
            SetBytes(*command, 1, data);
        } else {
            Set(*command, 0, toggle);
            Set(*command, 1, static_cast<uint8_t>(more));
            Set(*command, 2, static_cast<uint32_t>(data.size()));
            SetBytes(*command, 3, data);
        }
        return command;
    }
    /// A whole segmented download in segments of at most `segmentSize` bytes; 0 or the first error.
    uint32_t WriteSegmented(uint16_t index, uint8_t subIndex, const Bytes& data, size_t segmentSize)
    {
        auto initiate = current->command(current->initiateWrite);
        Set(*initiate, 0, index);
        Set(*initiate, 1, subIndex);
        Set(*initiate, 2, static_cast<uint32_t>(data.size()));
        if (!current->controlBytes) {
            Set(*initiate, 3, static_cast<uint32_t>(data.size()));
            SetBytes(*initiate, 4, data);
        }
        if (!Execute(*initiate)) {
            return ErrorCode(*initiate);
        }
        size_t offset = current->controlBytes ? 0 : Returned<uint32_t>(*initiate, 2);
        for (uint8_t toggle = 0; offset < data.size(); toggle ^= 1) {
            const size_t count = std::min(segmentSize, data.size() - offset);
            const Bytes part(data.begin() + static_cast<std::ptrdiff_t>(offset),
                             data.begin() + static_cast<std::ptrdiff_t>(offset + count));
            auto segment = SegmentWriteCommand(toggle, offset + count < data.size(), part);
            if (!Execute(*segment)) {
                return ErrorCode(*segment);
            }
            offset += Returned<uint32_t>(*segment, current->controlBytes ? 2 : 1);
        }
        return 0;
    }
    bool StackGatewayLocked()
    {
        // The unlock service answers on any thread; a continuation command only under a held lock.
        CCommand_PS_EtherCAT response;
        response.InitCommand(0x40011);
        Set(response, 4, uint16_t{16});
        response.SetTimeout(k_ShortTimeoutMs);
        return Run(response) || ErrorCode(response) != k_Error_FunctionNotSupported;
    }

    arvosim::CEtherCatCoeServer objects{16};
    const SFamilyCase* current = nullptr;
    std::unique_ptr<CGateway> gateway;
};

TEST_F(CoeSdo, ObjectsOfOneToFourBytesGoThereAndBack)
{
    for (const auto& family : k_Families) {
        Use(family);
        struct SCase {
            uint16_t index;
            uint8_t subIndex;
            Bytes value;
        };
        for (const auto& row : {SCase{0x607A, 0, {0x78, 0x56, 0x34, 0x12}}, SCase{0x6060, 0, {0x03}}}) {
            auto write = WriteCommand(row.index, row.subIndex, row.value);
            ASSERT_TRUE(Execute(*write)) << family.name << ": " << std::hex << ErrorCode(*write);
            EXPECT_EQ(Returned<uint32_t>(*write, 0), 0u);
            auto read = ReadCommand(row.index, row.subIndex, static_cast<uint32_t>(row.value.size()));
            ASSERT_TRUE(Execute(*read)) << family.name << ": " << std::hex << ErrorCode(*read);
            EXPECT_EQ(ReturnedBytes(*read, 1), row.value) << family.name;
        }
        auto deviceType = ReadCommand(0x1000, 0, 4);
        ASSERT_TRUE(Execute(*deviceType));
        EXPECT_EQ(Returned<uint32_t>(*deviceType, 1), 0x00020192u);
        EXPECT_FALSE(StackGatewayLocked()) << family.name << ": the transfer released the stack's lock";
        EXPECT_FALSE(gateway->IsLocked());
    }
}

// A complete access asks for the whole object (0x50 at sub-index 0) and takes only an answer that
// says it is one (0x53 for four bytes); an answer of one sub-index (0x43) is not the one asked for.
TEST_F(CoeSdo, ACompleteAccessReadAsksForTheWholeObjectAndTakesOnlyItsOwnAnswer)
{
    Use(k_Families[1]);  // PELIRA: the one family whose read has a complete access
    ASSERT_STREQ(current->name, "PELIRA");
    for (const uint8_t answerByte : {uint8_t{0x53}, uint8_t{0x43}}) {
        SCOPED_TRACE(answerByte == 0x53 ? "complete answer" : "plain answer");
        Bytes request;
        server.WithSegment([&](arvosim::CEtherCatSegment& segment) {
            segment.Slave(0).SetMailboxHandler([&request, answerByte](const Bytes& message) {
                request = message;
                // The request's mailbox header with a ten-byte length, the SDO response service,
                // the command byte under test and the request's index and sub-index, then the data.
                Bytes answer(message.begin(), message.begin() + 6);
                answer[0] = 10;
                answer[1] = 0;
                answer.insert(answer.end(),
                              {0x00, 0x30, answerByte, message[9], message[10], message[11], 0x11, 0x22, 0x33, 0x44});
                return answer;
            });
            return 0;
        });
        auto read = ReadCommand(0x1018, 2, 4);
        Set(*read, 3, uint32_t{1});
        read->SetTimeout(k_ShortTimeoutMs);
        const bool done = Execute(*read);
        ASSERT_GE(request.size(), 16u);
        EXPECT_EQ(request[8], 0x50);
        EXPECT_EQ(request[9] | request[10] << 8, 0x1018);
        EXPECT_EQ(request[11], 0x00) << "a complete access starts at sub-index 0";
        if (answerByte == 0x53) {
            ASSERT_TRUE(done) << std::hex << ErrorCode(*read);
            EXPECT_EQ(ReturnedBytes(*read, 1), (Bytes{0x11, 0x22, 0x33, 0x44}));
        } else {
            EXPECT_FALSE(done);
        }
    }
}

// A stack manager that notes the id of each command it is given and may refuse the mailbox
// transfer, as a stack that does not know it would.
class CNotingStacks : public CProtocolStackManager {
public:
    using CProtocolStackManager::CProtocolStackManager;
    bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle) override
    {
        ids.push_back(command->GetCommandId());
        uint16_t probe = 0;
        probes.push_back(command->GetLayerParameterStack().GetParameterData(k_Layer_Protocol, "Probe", &probe, 2)
                             ? std::optional<uint16_t>(probe)
                             : std::nullopt);
        if (refuseTransfer && command->GetCommandId() == k_Command_EtherCatMailboxTransfer) {
            return false;
        }
        return CProtocolStackManager::ExecuteCommand(command, keyHandle, transactionHandle);
    }
    /// The stack "EtherCAT-CoE" over the socket port to the server's UDP port: its key handle, 0
    /// when it does not open.
    uint64_t OpenCoeStack(uint16_t serverPort)
    {
        return InitProtocolStack("EtherCAT-CoE", nullptr)
                   ? OpenProtocolStack("EtherCAT-CoE", "Socket", std::to_string(serverPort), nullptr)
                   : 0;
    }

    std::vector<uint32_t> ids;
    std::vector<std::optional<uint16_t>> probes;  // each command's protocol-layer "Probe", where it has one
    bool refuseTransfer = false;
};

// An expedited write or read passes the stack's manager once: its request, answer polls and
// unlock run inside that one command, with the same frames. A stack that refuses it gets them
// one by one, and the transfer ends the same.
TEST_F(CoeSdo, AnExpeditedTransferPassesTheStacksManagerOnce)
{
    constexpr uint32_t k_Transfer = k_Command_EtherCatMailboxTransfer;
    for (const auto& family : k_Families) {
        for (const bool refused : {false, true}) {
            Use(family);
            CNotingStacks noting{36};
            const uint64_t notedKey = noting.OpenCoeStack(server.Port());
            ASSERT_NE(notedKey, 0u);
            CEtherCatUdpPort* notedPort = ports.Last();
            noting.refuseTransfer = refused;
            const Bytes value = {0x11, 0x22, 0x33, 0x44};
            auto write = WriteCommand(0x607A, 0, value);
            ASSERT_TRUE(write->ExecuteThrough(gateway.get(), nullptr, &noting, notedKey, 0))
                << family.name << ": " << std::hex << ErrorCode(*write);
            auto read = ReadCommand(0x607A, 0, 4);
            ASSERT_TRUE(read->ExecuteThrough(gateway.get(), nullptr, &noting, notedKey, 0))
                << family.name << ": " << std::hex << ErrorCode(*read);
            EXPECT_EQ(ReturnedBytes(*read, 1), value) << family.name;
            const std::vector<uint32_t> expected =
                refused ? std::vector<uint32_t>{k_Transfer, 0x40010, 0x40011, 0x40100, k_Transfer, 0x40012, 0x40013, 0x40100}
                        : std::vector<uint32_t>{k_Transfer, k_Transfer};
            EXPECT_EQ(noting.ids, expected) << family.name << (refused ? ", refused" : "");
            std::vector<uint8_t> commands;  // the datagram command of each frame sent
            for (const auto& frame : notedPort->Frames()) {
                if (frame.sent && frame.bytes.size() > 2) {
                    commands.push_back(frame.bytes[2]);
                }
            }
            EXPECT_EQ(commands, (std::vector<uint8_t>{5, 4, 5, 4})) << family.name;  // FPWR, FPRD each
            EXPECT_FALSE(gateway->IsLocked());
            (void)noting.CloseProtocolStack(notedKey, nullptr);
        }
    }
}

// The protocol-layer parameters of each call reach the SDO commands of its transfer: a call whose
// parameters are the last call's finds them handed down already, one with changed, other or no
// parameters has its own handed down. Seen where a stack that refuses the transfer gets the
// steps one by one.
TEST_F(CoeSdo, EveryTransferCarriesTheLayerParametersOfItsCall)
{
    struct SStep {
        const char* what;
        bool keep;                     // the command's stack left as the last call's
        std::optional<uint16_t> probe;  // else its new "Probe", or no parameters
    };
    const SStep k_Steps[] = {
        {"first", false, 1},       {"the same again", true, 1}, {"changed", false, 2}, {"the same again", true, 2},
        {"none", false, std::nullopt}, {"a new stack as the first", false, 1},
    };
    for (const auto& family : k_Families) {
        Use(family);
        CNotingStacks noting{36};
        const uint64_t notedKey = noting.OpenCoeStack(server.Port());
        ASSERT_NE(notedKey, 0u);
        noting.refuseTransfer = true;
        auto read = ReadCommand(0x1000, 0, 4);
        for (const SStep& step : k_Steps) {
            if (!step.keep) {
                read->SetLayerParameterStack(step.probe ? OneValueStack(k_Layer_Protocol, "Probe", *step.probe) : CLayerParameterStack());
            }
            noting.ids.clear();
            noting.probes.clear();
            ASSERT_TRUE(read->ExecuteThrough(gateway.get(), nullptr, &noting, notedKey, 0))
                << family.name << ", " << step.what << ": " << std::hex << ErrorCode(*read);
            EXPECT_EQ(Returned<uint32_t>(*read, 1), 0x00020192u) << family.name << ", " << step.what;
            ASSERT_EQ(noting.ids.size(), noting.probes.size());
            size_t sdoCommands = 0;
            for (size_t i = 0; i < noting.ids.size(); ++i) {
                if (noting.ids[i] == 0x40012 || noting.ids[i] == 0x40013) {
                    ++sdoCommands;
                    EXPECT_EQ(noting.probes[i], step.probe) << family.name << ", " << step.what << ", " << std::hex
                                                            << noting.ids[i];
                }
            }
            EXPECT_EQ(sdoCommands, 2u) << family.name << ", " << step.what;
        }
        (void)noting.CloseProtocolStack(notedKey, nullptr);
    }
}

// The protocol layer's trace lines show the fields of the message each run sends and receives,
// whether the reads before it ran with the trace closed or open: a traced read after closed
// ones names the datagram index of its own frames and the value it read.
TEST_F(CoeSdo, TracedSdoCommandsShowTheirOwnMessage)
{
    Use(k_Families[2]);
    const Bytes value = {0x21, 0x43, 0x65, 0x07};
    auto write = WriteCommand(0x607A, 0, value);
    ASSERT_TRUE(Execute(*write)) << std::hex << ErrorCode(*write);
    for (const int closedReadsBefore : {0, 1, 3}) {
        for (int i = 0; i < closedReadsBefore; ++i) {
            auto read = ReadCommand(0x6064, 0, 4);
            ASSERT_TRUE(Execute(*read)) << std::hex << ErrorCode(*read);
        }
        port->ClearFrames();
        CScopedLogCapture capture;
        auto read = ReadCommand(0x607A, 0, 4);
        ASSERT_TRUE(Execute(*read)) << std::hex << ErrorCode(*read);
        EXPECT_EQ(ReturnedBytes(*read, 1), value);
        std::vector<uint8_t> indices;
        for (const auto& frame : port->Frames()) {
            if (frame.sent && frame.bytes.size() > 3) {
                indices.push_back(frame.bytes[3]);
            }
        }
        ASSERT_EQ(indices.size(), 2u) << closedReadsBefore;
        char text[64];
        for (const auto& [name, at] : {std::pair{"Request", 0}, std::pair{"Response", 1}}) {
            std::snprintf(text, sizeof text, "EtherCAT PDU Header IDX;0x%02X;", indices[at]);
            const std::string head = std::string("Cmd;IN;Idle;CGatewayEtherCATToI;SDO Upload Expedited ") + name;
            EXPECT_TRUE(capture.Contains(head + ";EtherCAT PDU Header CMD;0x0" + (at == 0 ? "5;" : "4;") + text))
                << name << " after " << closedReadsBefore << " closed reads";
        }
        EXPECT_TRUE(capture.Contains("SDO Upload Request;0x40;SDO Index;0x607A;")) << closedReadsBefore;
        EXPECT_TRUE(capture.Contains("SDO Upload Response;0x43;SDO Index;0x607A;SDO SubIndex;0x00;SDO Data;0x21 0x43 0x65 0x07;"))
            << closedReadsBefore;
    }
}

// Reads one after another with the trace open show each its own object and value: a command's
// showing writes only what changed since its last one, and every field that did must show.
TEST_F(CoeSdo, TracedReadsInARowShowEachItsOwnObject)
{
    Use(k_Families[2]);
    struct SObject {
        uint16_t index;
        uint8_t subIndex;
        Bytes value;
        const char* request;
        const char* response;
    };
    const SObject k_Objects[] = {
        {0x607A, 0, {0x21, 0x43, 0x65, 0x07}, "SDO Upload Request;0x40;SDO Index;0x607A;SDO SubIndex;0x00;",
         "SDO Upload Response;0x43;SDO Index;0x607A;SDO SubIndex;0x00;SDO Data;0x21 0x43 0x65 0x07;"},
        {0x6081, 0, {0x10, 0x27, 0x00, 0x00}, "SDO Upload Request;0x40;SDO Index;0x6081;SDO SubIndex;0x00;",
         "SDO Upload Response;0x43;SDO Index;0x6081;SDO SubIndex;0x00;SDO Data;0x10 0x27 0x00 0x00;"},
        {0x6081, 0, {0x11, 0x27, 0x00, 0x00}, "SDO Upload Request;0x40;SDO Index;0x6081;SDO SubIndex;0x00;",
         "SDO Upload Response;0x43;SDO Index;0x6081;SDO SubIndex;0x00;SDO Data;0x11 0x27 0x00 0x00;"},
        {0x607A, 0, {0x21, 0x43, 0x65, 0x07}, "SDO Upload Request;0x40;SDO Index;0x607A;SDO SubIndex;0x00;",
         "SDO Upload Response;0x43;SDO Index;0x607A;SDO SubIndex;0x00;SDO Data;0x21 0x43 0x65 0x07;"},
    };
    CScopedLogCapture capture;
    for (const SObject& object : k_Objects) {
        auto write = WriteCommand(object.index, object.subIndex, object.value);
        ASSERT_TRUE(Execute(*write)) << std::hex << ErrorCode(*write);
        capture.Clear();
        auto read = ReadCommand(object.index, object.subIndex, 4);
        ASSERT_TRUE(Execute(*read)) << std::hex << ErrorCode(*read);
        EXPECT_EQ(ReturnedBytes(*read, 1), object.value);
        EXPECT_TRUE(capture.Contains(object.request)) << object.request;
        EXPECT_TRUE(capture.Contains(object.response)) << object.response;
    }
}

// A journal that keeps the output trace text of each protocol-layer command of a transaction.
class CProtocolJournal : public arvo::testing::CJournalStub {
public:
    void AddProtocolCommand(uint64_t, const CCommandRoot& command) override
    {
        texts.push_back(command.GetTraceText("journal", true));
    }

    std::vector<std::string> texts;
};

// The journal sees the same: the SDO commands of a read in a transaction hold the fields of
// that read's message, after reads outside any transaction with the trace closed.
TEST_F(CoeSdo, JournaledSdoCommandsHoldTheirOwnMessage)
{
    Use(k_Families[2]);
    CProtocolJournal journal;
    // The port below keeps no journal of its own: only the stack's is wanted.
    (void)stacks.InitHandleJournal(key, &journal);
    const Bytes value = {0x55, 0x66, 0x77, 0x08};
    auto write = WriteCommand(0x607A, 0, value);
    ASSERT_TRUE(Execute(*write)) << std::hex << ErrorCode(*write);
    auto before = ReadCommand(0x6064, 0, 4);
    ASSERT_TRUE(Execute(*before)) << std::hex << ErrorCode(*before);
    EXPECT_TRUE(journal.texts.empty()) << "no transaction, nothing journaled";
    auto read = ReadCommand(0x607A, 0, 4);
    ASSERT_TRUE(read->ExecuteThrough(gateway.get(), nullptr, &stacks, key, 7)) << std::hex << ErrorCode(*read);
    (void)stacks.ResetHandleJournal(key);
    ASSERT_EQ(journal.texts.size(), 3u);  // request, answer, unlock
    EXPECT_NE(journal.texts[0].find("SDO Upload Request;0x40;SDO Index;0x607A;"), std::string::npos) << journal.texts[0];
    EXPECT_NE(journal.texts[1].find("SDO Upload Response;0x43;SDO Index;0x607A;SDO SubIndex;0x00;SDO Data;0x55 0x66 0x77 0x08;"),
              std::string::npos)
        << journal.texts[1];
}

// The station an object read addresses follows the gateway's setting and the command's own
// device-layer set as they are at each run, however often the same station was used before.
TEST_F(CoeSdo, EveryReadAddressesTheStationSetAtItsRun)
{
    server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
        auto& slave = segment.Slave(1);
        arvo::testing::SetStandardMailbox(slave);
        slave.SetMailboxHandler([this](const Bytes& message) { return objects.Handle(message); });
        return 0;
    });
    struct SStep {
        const char* what;
        std::optional<uint16_t> setting;  // the gateway's "StationId" set before the read
        std::optional<uint16_t> own;      // the reused command's own "StationId", else none
        uint16_t station;
    };
    const SStep k_Steps[] = {
        {"the setting", std::nullopt, std::nullopt, k_FirstStation},
        {"the setting again", std::nullopt, std::nullopt, k_FirstStation},
        {"the setting changed", k_SecondStation, std::nullopt, k_SecondStation},
        {"the command's own", std::nullopt, k_FirstStation, k_FirstStation},
        {"the command's own changed", std::nullopt, k_SecondStation, k_SecondStation},
        {"the command's own over a changed setting", k_FirstStation, k_SecondStation, k_SecondStation},
        {"the command's own taken away", std::nullopt, std::nullopt, k_FirstStation},
    };
    for (const auto& family : k_Families) {
        Use(family);
        auto read = ReadCommand(0x1000, 0, 4);
        for (const SStep& step : k_Steps) {
            if (step.setting) {
                ASSERT_TRUE(gateway->SetParameterData("StationId", &*step.setting, 2));
            }
            read->SetLayerParameterStack(step.own ? OneValueStack(k_Layer_Device, "StationId", *step.own) : CLayerParameterStack());
            port->ClearFrames();
            ASSERT_TRUE(Execute(*read)) << family.name << ", " << step.what << ": " << std::hex << ErrorCode(*read);
            EXPECT_EQ(Returned<uint32_t>(*read, 1), 0x00020192u) << family.name << ", " << step.what;
            const auto frames = port->Frames();
            ASSERT_FALSE(frames.empty());
            for (const auto& frame : frames) {
                if (frame.sent) {
                    EXPECT_EQ(frame.bytes[4] | (frame.bytes[5] << 8), step.station) << family.name << ", " << step.what;
                }
            }
        }
    }
}

TEST_F(CoeSdo, ASlavesAbortFailsTheTransferWithItsCode)
{
    for (const auto& family : k_Families) {
        Use(family);
        auto missing = ReadCommand(0x5FFF, 0, 4);
        EXPECT_FALSE(Execute(*missing)) << family.name;
        EXPECT_EQ(ErrorCode(*missing), 0x06020000u);
        EXPECT_EQ(Returned<uint32_t>(*missing, 0), 0x06020000u);
        auto readOnly = WriteCommand(0x1000, 0, {1, 2, 3, 4});
        EXPECT_FALSE(Execute(*readOnly)) << family.name;
        EXPECT_EQ(Returned<uint32_t>(*readOnly, 0), 0x06010002u);
        EXPECT_FALSE(StackGatewayLocked());
        auto after = ReadCommand(0x1000, 0, 4);
        EXPECT_TRUE(Execute(*after)) << family.name << ": the next transfer runs";
    }
}

TEST_F(CoeSdo, AnAbortWithoutCodeIsStillAFailure)
{
    Use(k_Families[2]);
    server.WithSegment([](arvosim::CEtherCatSegment& segment) {
        segment.Slave(0).SetMailboxHandler([](const Bytes& message) {
            Bytes answer = {0x0A, 0x00, 0x00, 0x00, 0x00, 0x13, 0x00, 0x30, 0x80, message[9], message[10], message[11],
                            0, 0, 0, 0};
            return answer;
        });
        return 0;
    });
    auto read = ReadCommand(0x1000, 0, 4);
    EXPECT_FALSE(Execute(*read));
    EXPECT_EQ(ErrorCode(*read), k_Error_SdoGeneral);
}

TEST_F(CoeSdo, AnAnswerCountsOnlyWhereItsMailboxAndCoeHeadersAgree)
{
    // One byte of the slave's answer changed: the mailbox header (bytes 0 to 5) and the CoE
    // header (6 and 7). An answer that does not agree is no answer, and the read times out.
    struct SCase {
        const char* what;
        size_t at;
        uint8_t flip;  // XORed into the answer's byte
        bool agrees;
    };
    const SCase cases[] = {
        {"address", 2, 0x01, false},
        {"address, high byte", 3, 0x10, false},
        {"priority bit 6", 4, 0x40, false},
        {"priority bit 7", 4, 0x80, false},
        {"channel bits", 4, 0x3F, true},
        {"type", 5, 0x01, false},
        {"counter", 5, 0x70, true},
        {"reserved bit of the counter byte", 5, 0x80, true},
        {"CoE number", 6, 0x01, false},
        {"CoE number bit 8", 7, 0x01, false},
        {"CoE reserved bits", 7, 0x0E, true},
        {"CoE service", 7, 0x10, false},
        {"nothing", 0, 0x00, true},
    };
    Use(k_Families[2]);
    for (const auto& row : cases) {
        server.WithSegment([this, &row](arvosim::CEtherCatSegment& segment) {
            segment.Slave(0).SetMailboxHandler([this, &row](const Bytes& message) {
                Bytes answer = objects.Handle(message);
                if (answer.size() > row.at) {
                    answer[row.at] ^= row.flip;
                }
                return answer;
            });
            return 0;
        });
        auto read = ReadCommand(0x1000, 0, 4);
        read->SetTimeout(k_ShortTimeoutMs);
        EXPECT_EQ(Execute(*read), row.agrees) << row.what;
        EXPECT_FALSE(StackGatewayLocked()) << row.what;
    }
}

TEST_F(CoeSdo, AnEmptyWriteIsRefusedBeforeTheWire)
{
    Use(k_Families[1]);
    auto write = WriteCommand(0x607A, 0, {});
    EXPECT_FALSE(Execute(*write));
    EXPECT_EQ(ErrorCode(*write), k_Error_BadParameter);
    EXPECT_TRUE(port->Frames().empty());
    EXPECT_FALSE(StackGatewayLocked());
}

TEST_F(CoeSdo, AbortTransferSendsTheAbortAndReportsItsCode)
{
    for (const auto& family : k_Families) {
        Use(family);
        for (const uint32_t code : {0x08000000u, 0u}) {
            port->ClearFrames();
            auto abort = family.command(family.abortTransfer);
            Set(*abort, 0, uint16_t{0x607A});
            Set(*abort, 2, code);
            EXPECT_EQ(Execute(*abort), code == 0) << family.name;
            EXPECT_EQ(ErrorCode(*abort), code);
            const auto frames = port->Frames();
            ASSERT_FALSE(frames.empty());
            EXPECT_EQ(frames[0].bytes[2 + 18], 0x80) << "the SDO part of the request is an abort";
            EXPECT_FALSE(StackGatewayLocked());
        }
    }
}

TEST_F(CoeSdo, AContinuationWithoutTheLockSendsNothing)
{
    for (const uint32_t id : {0x40011u, 0x40013u, 0x40022u}) {
        CCommand_PS_EtherCAT response;
        response.InitCommand(id);
        Set(response, 4, uint16_t{16});
        EXPECT_FALSE(Run(response));
        EXPECT_EQ(ErrorCode(response), k_Error_FunctionNotSupported);
    }
    EXPECT_TRUE(port->Frames().empty());
}

TEST_F(CoeSdo, ARequestTooShortForItsMailboxIsRefused)
{
    CCommand_PS_EtherCAT request;
    request.InitCommand(0x40015);
    Set(request, 0, uint8_t{5});
    Set(request, 2, k_FirstStation);
    Set(request, 3, uint16_t{0x1000});
    Set(request, 4, uint16_t{16});
    Set(request, 6, uint16_t{20});  // 20 mailbox bytes do not fit a 16-byte datagram
    EXPECT_FALSE(Run(request));
    EXPECT_EQ(ErrorCode(request), k_Error_BadParameter);
    EXPECT_TRUE(port->Frames().empty());
    EXPECT_FALSE(StackGatewayLocked());
}

TEST_F(CoeSdo, SegmentedTransfersCarryObjectsOfAnySize)
{
    Bytes userData(300);
    for (size_t i = 0; i < userData.size(); ++i) {
        userData[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    struct SCase {
        uint16_t mailbox;
        size_t segment;  // what the caller offers per download segment
    };
    for (const auto& family : k_Families) {
        for (const SCase row : {SCase{16, 7}, SCase{128, 119}, SCase{128, 5}}) {
            Use(family);
            UseMailboxes(row.mailbox);
            const std::string where = std::string(family.name) + " mailbox " + std::to_string(row.mailbox);
            uint32_t error = 0;
            EXPECT_EQ(ReadSegmented(0x1008, 0, error), (Bytes{'A', 'R', 'V', 'O', '4'})) << where;
            EXPECT_EQ(error, 0u) << where << std::hex << " " << error;
            ASSERT_EQ(WriteSegmented(0x2100, 0, userData, row.segment), 0u) << where;
            EXPECT_EQ(ReadSegmented(0x2100, 0, error), userData) << where;
            EXPECT_EQ(error, 0u) << where << std::hex << " " << error;
            EXPECT_EQ(ReadSegmented(0x1000, 0, error), (Bytes{0x92, 0x01, 0x02, 0x00})) << where << ": expedited answer";
            EXPECT_FALSE(StackGatewayLocked()) << where;
            EXPECT_FALSE(gateway->IsLocked()) << where;
        }
    }
}

TEST_F(CoeSdo, AnInitiateForNoBytesAsksForNone)
{
    for (const auto& family : k_Families) {
        Use(family);
        UseMailboxes(128);  // room for the whole object in the first answer, had it been asked for
        auto initiate = InitiateRead(0x1008, 0, 0);
        ASSERT_TRUE(Execute(*initiate)) << family.name << std::hex << " " << ErrorCode(*initiate);
        EXPECT_EQ(Returned<uint32_t>(*initiate, 1), 5u) << family.name;
        EXPECT_EQ(Returned<uint32_t>(*initiate, 2), 0u) << family.name << ": no bytes taken";
        EXPECT_TRUE(ReturnedBytes(*initiate, 3).empty()) << family.name;
        // The transfer stays open for the segments; the next one ends it.
        auto segment = SegmentReadCommand(0, 5);
        EXPECT_TRUE(Execute(*segment)) << family.name << std::hex << " " << ErrorCode(*segment);
        EXPECT_FALSE(gateway->IsLocked()) << family.name;
    }
}

TEST_F(CoeSdo, ASegmentIsCheckedAgainstTheSegmentAskedFor)
{
    // Expected command bytes: toggle in bit 4, the last-segment bit when the asked-for bytes fit
    // the 16-byte mailbox in with a segment's nine header bytes (ARVO4 also with the unused count
    // of a short segment): 7 bytes do, 8 do not.
    struct SCase {
        size_t family;
        uint8_t toggle;
        uint32_t dataSize;
        uint8_t expected;
    };
    for (const SCase c : {SCase{0, 0, 4, 0x01}, SCase{0, 1, 7, 0x11}, SCase{0, 1, 8, 0x10}, SCase{0, 0, 13, 0x00},
                          SCase{1, 1, 4, 0x11}, SCase{1, 0, 7, 0x01}, SCase{1, 0, 8, 0x00},
                          SCase{2, 0, 4, 0x07}, SCase{2, 1, 4, 0x17}, SCase{2, 0, 7, 0x01}, SCase{2, 0, 8, 0x00}}) {
        Use(k_Families[c.family]);
        auto* etherCat = static_cast<CGatewayDCStoEtherCAT*>(gateway.get());
        EXPECT_EQ(etherCat->ExpectedUploadSegmentByte(c.toggle, c.dataSize), c.expected)
            << k_Families[c.family].name << " " << c.dataSize;
    }
    Use(k_Families[2]);
    const auto* arvo4 = static_cast<CGatewayDCStoEtherCAT*>(gateway.get());
    EXPECT_TRUE(arvo4->CheckSdoUploadSegmentResponse(0x07, 0x07));
    // A caller asks for what its buffer holds: the object may end sooner, its last segment
    // then leaving more bytes unused than the size asked for would.
    EXPECT_TRUE(arvo4->CheckSdoUploadSegmentResponse(0x00, 0x05)) << "the last segment where more were expected";
    EXPECT_FALSE(arvo4->CheckSdoUploadSegmentResponse(0x01, 0x00)) << "more to come where the last was expected";
    EXPECT_FALSE(arvo4->CheckSdoUploadSegmentResponse(0x00, 0x10)) << "the other toggle";
    EXPECT_FALSE(arvo4->CheckSdoUploadSegmentResponse(0x00, 0x06)) << "a short segment that is not the last";
}

// What the test of a segment answer finds wrong is logged as an error under the family's own
// gateway name: a mailbox or CoE header that does not agree, a segment that is not the one asked for.
TEST_F(CoeSdo, ASegmentAnswersFaultsAreLoggedUnderTheFamilysName)
{
    const char* const k_Names[] = {"GatewayArvo3ToEtherCAT", "GatewayPeliraToEtherCAT", "GatewayArvo4ToEtherCAT"};
    struct SCase {
        const char* what;
        uint16_t index;     // of the object read
        uint32_t dataSize;  // asked for in the segment
        size_t at;          // the byte of the segment answer changed
        uint8_t flip;       // XORed into it
        const char* log;
    };
    const SCase k_Cases[] = {
        {"mailbox address", 0x1008, 1449, 2, 0x01, "CheckMailboxHeader failed!"},
        {"mailbox type", 0x1008, 1449, 5, 0x01, "CheckMailboxHeader failed!"},
        {"CoE service", 0x1008, 1449, 7, 0x10, "CheckCoeHeader failed!"},
        {"more to come where the last segment was asked for", 0x2100, 3, 0, 0x00,
         "CheckSdoUploadSegmentResponse failed, send mf = "},
    };
    const SCase* changed = nullptr;  // the segment answers' change, none for the initiate's
    server.WithSegment([this, &changed](arvosim::CEtherCatSegment& segment) {
        segment.Slave(0).SetMailboxHandler([this, &changed](const Bytes& message) {
            Bytes answer = objects.Handle(message);
            if (changed != nullptr && answer.size() > changed->at) {
                answer[changed->at] ^= changed->flip;
            }
            return answer;
        });
        return 0;
    });
    for (size_t i = 0; i < std::size(k_Families); ++i) {
        for (const SCase& row : k_Cases) {
            const std::string where = std::string(k_Families[i].name) + ", " + row.what;
            Use(k_Families[i]);
            changed = nullptr;
            auto initiate = InitiateRead(row.index, 0, 1442);
            ASSERT_TRUE(Execute(*initiate)) << where;
            changed = &row;
            CScopedLogCapture capture;
            auto segment = SegmentReadCommand(0, row.dataSize);
            segment->SetTimeout(k_ShortTimeoutMs);
            EXPECT_FALSE(Execute(*segment)) << where;
            EXPECT_TRUE(capture.Contains(row.log)) << where;
            EXPECT_TRUE(capture.Contains(k_Names[i])) << where;
            for (const char* other : k_Names) {
                if (other != k_Names[i]) {
                    EXPECT_FALSE(capture.Contains(other)) << where << ": logged as " << other;
                }
            }
            EXPECT_FALSE(gateway->IsLocked()) << where;
        }
    }
    changed = nullptr;
}

// An initiate that fails without an abort of the slave tells the slave so with abort code 0:
// the master found the fault, not the slave.
TEST_F(CoeSdo, AFailedInitiateAbortsWithTheSlavesCodeOrNone)
{
    struct SCase {
        const char* what;
        uint16_t index;
        uint32_t sent;  // the abort code of the master's abort
    };
    const SCase k_Cases[] = {
        {"the slave aborts", 0x5FFF, 0x06020000},
        {"the answer carries more than asked for", 0x1008, 0},
    };
    for (const auto& family : k_Families) {
        for (const SCase& row : k_Cases) {
            Use(family);
            UseMailboxes(128);
            port->ClearFrames();
            auto initiate = InitiateRead(row.index, 0, 2);
            initiate->SetTimeout(k_ShortTimeoutMs);
            EXPECT_FALSE(Execute(*initiate)) << family.name << ", " << row.what;
            std::vector<Bytes> aborts;  // the SDO part of each abort written to the slave
            for (const auto& frame : port->Frames()) {
                if (frame.sent && frame.bytes.size() > 2 + 26 && frame.bytes[2] == 5 && frame.bytes[2 + 18] == 0x80) {
                    aborts.emplace_back(frame.bytes.begin() + 2 + 18, frame.bytes.begin() + 2 + 26);
                }
            }
            ASSERT_EQ(aborts.size(), 1u) << family.name << ", " << row.what;
            EXPECT_EQ(aborts[0][4] | aborts[0][5] << 8 | aborts[0][6] << 16 | static_cast<uint32_t>(aborts[0][7]) << 24,
                      row.sent)
                << family.name << ", " << row.what;
            EXPECT_FALSE(gateway->IsLocked()) << family.name << ", " << row.what;
        }
    }
}

TEST_F(CoeSdo, ALargeDomainComesInAFewLongSegments)
{
    Use(k_Families[2]);
    UseMailboxes(256);
    uint32_t error = 0;
    EXPECT_EQ(ReadSegmented(0x31E6, 1, error).size(), 2000u);
    EXPECT_EQ(error, 0u) << std::hex << error;
}

TEST_F(CoeSdo, SegmentedTransfersEndOnEveryFault)
{
    struct SCase {
        const char* what;
        std::function<std::unique_ptr<CCommandRoot>()> run;  // the failing command
        uint32_t error;
        bool sendsNothing;
    };
    const SCase cases[] = {
        {"segment without initiate", [this] { return SegmentReadCommand(0, 7); },
         k_Error_FunctionNotSupported, true},
        {"download segment without initiate",
         [this] { return SegmentWriteCommand(0, false, {1, 2, 3}); }, k_Error_FunctionNotSupported, true},
        {"missing object", [this] { return InitiateRead(0x5FFF, 0, 100); }, 0x06020000, false},
        {"toggle not alternated",
         [this] {
             auto initiate = InitiateRead(0x2100, 0, 100);
             EXPECT_TRUE(Execute(*initiate));
             return SegmentReadCommand(1, 100);
         },
         k_Error_SdoToggle, false},
        {"last segment larger than the caller's buffer",
         [this] {
             auto initiate = InitiateRead(0x1008, 0, 100);
             EXPECT_TRUE(Execute(*initiate));
             return SegmentReadCommand(0, 3);
         },
         k_Error_BufferTooSmall, false},
        // Three bytes fit the mailbox: the last segment was asked for, and the slave sends a full
        // one with more to come. It holds more than the caller takes.
        {"more to come where the last segment was asked for",
         [this] {
             auto initiate = InitiateRead(0x2100, 0, 100);
             EXPECT_TRUE(Execute(*initiate));
             return SegmentReadCommand(0, 3);
         },
         k_Error_BufferTooSmall, false},
        {"download toggle not alternated",
         [this] {
             auto initiate = current->command(current->initiateWrite);
             Set(*initiate, 0, uint16_t{0x2100});
             Set(*initiate, 2, uint32_t{20});
             EXPECT_TRUE(Execute(*initiate));
             return SegmentWriteCommand(1, true, {1, 2, 3, 4, 5, 6, 7});
         },
         k_Error_SdoToggle, false},
        {"empty download", [this] {
             auto initiate = current->command(current->initiateWrite);
             Set(*initiate, 0, uint16_t{0x2100});
             return initiate;
         },
         k_Error_BadParameter, true},
    };
    for (const auto& family : k_Families) {
        for (const auto& row : cases) {
            Use(family);
            port->ClearFrames();
            auto failing = row.run();
            EXPECT_FALSE(Execute(*failing)) << family.name << ": " << row.what;
            EXPECT_EQ(ErrorCode(*failing), row.error) << family.name << ": " << row.what << std::hex << " "
                                                      << ErrorCode(*failing);
            if (row.sendsNothing) {
                EXPECT_TRUE(port->Frames().empty()) << family.name << ": " << row.what;
            }
            EXPECT_FALSE(StackGatewayLocked()) << family.name << ": " << row.what;
            EXPECT_FALSE(gateway->IsLocked()) << family.name << ": " << row.what;
            auto next = SegmentReadCommand(0, 7);
            EXPECT_FALSE(Execute(*next)) << family.name << ": " << row.what << ": the transfer ended";
            uint32_t error = 0;
            EXPECT_EQ(ReadSegmented(0x1008, 0, error).size(), 5u) << family.name << ": " << row.what;
        }
    }
}

// An answer that holds more than the caller takes ends its command at once with "Buffer too
// small", never by waiting out the time-out for another answer that never comes; where the slave
// still holds the upload open, it is told with an abort for the object (code 0: the master's own
// reason), so that its next answer is to the next request.
TEST_F(CoeSdo, AnAnswerLargerThanAskedForIsTooSmallAtOnceAndEndsTheUpload)
{
    struct SCase {
        const char* what;
        uint16_t mailbox;
        uint16_t index;
        uint32_t initiateSize;  // asked for in the initiate
        uint32_t segmentSize;   // asked for in the one segment after it; 0: none
        bool aborts;            // the slave's upload is still open
    };
    const SCase k_Cases[] = {
        {"a segment with more to come, larger than asked for", 16, 0x2100, 100, 3, true},
        {"a full segment with more to come, one byte more than asked for", 16, 0x2100, 100, 6, true},
        {"the last segment, larger than asked for", 16, 0x1008, 100, 3, false},
        {"a long segment, one byte more than asked for", 128, 0x2100, 1442, 118, true},
        {"the first answer, larger than asked for", 128, 0x2100, 5, 0, true},
        {"an expedited read of a larger object", 16, 0x2100, 0, 0, true},
        {"an expedited read of two bytes for one", 16, 0x6040, 0, 0, false},
    };
    constexpr uint32_t k_LongTimeoutMs = 2000;
    const Bytes userData(300, 0x5A);  // the first answer and one segment leave more at 128 bytes
    for (const auto& family : k_Families) {
        for (const SCase& row : k_Cases) {
            const std::string where = std::string(family.name) + ": " + row.what;
            Use(family);
            UseMailboxes(row.mailbox);
            ASSERT_EQ(WriteSegmented(0x2100, 0, userData, row.mailbox - 9u), 0u) << where;
            port->ClearFrames();
            std::unique_ptr<CCommandRoot> failing;
            if (row.initiateSize == 0) {
                failing = ReadCommand(row.index, 0, row.index == 0x6040 ? 1 : 4);
            } else {
                auto initiate = InitiateRead(row.index, 0, row.initiateSize);
                if (row.segmentSize == 0) {
                    failing = std::move(initiate);
                } else {
                    ASSERT_TRUE(Execute(*initiate)) << where;
                    failing = SegmentReadCommand(0, row.segmentSize);
                }
            }
            failing->SetTimeout(k_LongTimeoutMs);
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(Execute(*failing)) << where;
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_EQ(ErrorCode(*failing), k_Error_BufferTooSmall) << where << std::hex << " " << ErrorCode(*failing);
            EXPECT_LT(took, std::chrono::milliseconds(k_LongTimeoutMs / 2)) << where;
            std::vector<Bytes> aborts;  // the SDO part of each abort written to the slave
            for (const auto& frame : port->Frames()) {
                if (frame.sent && frame.bytes.size() > 2 + 26 && frame.bytes[2] == 5 && frame.bytes[2 + 18] == 0x80) {
                    aborts.emplace_back(frame.bytes.begin() + 2 + 18, frame.bytes.begin() + 2 + 26);
                }
            }
            if (row.aborts) {
                ASSERT_EQ(aborts.size(), 1u) << where;
                EXPECT_EQ(aborts[0], (Bytes{0x80, static_cast<uint8_t>(row.index), static_cast<uint8_t>(row.index >> 8),
                                            0, 0, 0, 0, 0}))
                    << where;
            } else {
                EXPECT_TRUE(aborts.empty()) << where << ": the slave had ended the upload";
            }
            EXPECT_FALSE(StackGatewayLocked()) << where;
            EXPECT_FALSE(gateway->IsLocked()) << where;
            uint32_t error = 0;
            EXPECT_EQ(ReadSegmented(0x2100, 0, error), userData) << where;
            EXPECT_EQ(error, 0u) << where << std::hex << " " << error;
        }
    }
}

TEST_F(CoeSdo, TsharkDecodesTheCoeHeaders)
{
    if (!HasTshark()) {
        GTEST_SKIP() << "tshark is not installed";
    }
    Use(k_Families[2]);
    auto read = ReadCommand(0x1000, 0, 4);
    ASSERT_TRUE(Execute(*read));
    // Request written, its echo, then the poll and the slave's answer (mailbox type CoE).
    const std::string decoded = DecodeWithTshark(
        "-e ecat.cmd -e ecat_mailbox.length -e ecat_mailbox.coe.type -e ecat_mailbox.coe.sdoidx");
    EXPECT_EQ(decoded.substr(0, decoded.find('\n')), "0x05,10,2,0x1000") << decoded;
    EXPECT_NE(decoded.find("0x04,10,3,0x1000"), std::string::npos) << decoded;
}

}  // namespace
}  // namespace arvo
