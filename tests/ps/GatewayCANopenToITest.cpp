// tests/ps/GatewayCANopenToITest.cpp
#include "ps/GatewayCANopenToI.h"

#include "catalogue/CANopenFrame.h"
#include "catalogue/Command_PS_CANopen.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/ParameterSet.h"
#include "core/ProtocolStackCommandIds.h"
#include "ps/GatewayCANopenToVendors.h"
#include "ps/ProtocolStackManager.h"
#include "support/CommandValues.h"
#include "support/ScriptedCanPort.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

namespace arvo {
namespace {

using testing::CScopedCANopenGateways;
using testing::CScopedCanPorts;
using testing::CScriptedCanPort;
using testing::SCanFrame;
using Bytes = std::vector<uint8_t>;
using Setter = std::function<void(CCommandRoot&)>;

// The stack name is used both to initialise and to open, and the two must agree.
constexpr const char* k_Stack = "CANopen";
// How long another thread's upload may take before it counts as held back. That upload is always
// answered, so in a free gateway it needs far less.
constexpr auto k_Blocked = std::chrono::milliseconds(100);

using testing::ErrorCode;
using testing::Producer;
using testing::Returned;
using testing::ReturnedBytes;
using testing::Set;
using testing::SetBytes;

// SDO commands of node 1 (0x601 out, 0x581 back) with the given arguments after the COB-IDs.
std::unique_ptr<CCommand_PS_CANopen> Command(uint32_t id, const Setter& arguments = {})
{
    auto command = std::make_unique<CCommand_PS_CANopen>();
    command->InitCommand(id);
    // Relies on the numeric order of the command ids: those up to the network indication take the
    // request's COB-ID as argument 0. The others have different arguments there.
    if (id <= k_Command_CANopenNetworkIndication) {
        Set(*command, 0, uint32_t{0x601});
        // An abort gets no answer, so it has no second COB-ID. Its argument 1 is the object index,
        // and its other arguments move up by one too.
        if (id != k_Command_CANopenAbortSdoTransfer) {
            Set(*command, 1, uint32_t{0x581});
        }
    }
    // Runs after the defaults, so a test can replace a COB-ID, as the aborts to 0x602 do.
    if (arguments) {
        arguments(*command);
    }
    // Keeps unanswered cases short. Tests that need another timeout set it on the command they get
    // back.
    command->SetTimeout(30);
    return command;
}

SCanFrame Answer(Bytes data)
{
    // An SDO frame has 8 bytes. Tests write only the leading ones and the rest become 0.
    data.resize(8, 0);
    return SCanFrame{0x581, data};
}

// Node 1 answers each request it gets with the expedited upload of 0x6064: 01 02 03 04.
void AnswerEveryRequestWithAnUpload(CScriptedCanPort& port)
{
    port.respond = [](const SCanFrame& sent) {
        return sent.cobId == 0x601 ? std::vector<SCanFrame>{Answer({0x43, 0x64, 0x60, 0x00, 1, 2, 3, 4})}
                                   : std::vector<SCanFrame>{};
    };
}

std::unique_ptr<CCommand_PS_CANopen> UploadOf6064()
{
    // Only the index is set; the subindex keeps its initial value, which goes out as 0.
    return Command(k_Command_CANopenInitiateSdoUpload, [](CCommandRoot& c) { Set(c, 2, uint16_t{0x6064}); });
}

// Opens a real protocol stack on a scripted port, so that commands take the same way and the same
// locks as in use. A segmented transfer keeps the gateway locked to the thread that opened it,
// which is why the fixture can also run uploads on other threads, keep those that wait and let
// them finish later.
class CANopenGateway : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stacks.InitProtocolStack(k_Stack, nullptr));
        key = stacks.OpenProtocolStack(k_Stack, "IXXAT", "CAN0", nullptr);
        ASSERT_NE(key, 0u);
        // The port is fetched after the open, and its responder is installed before any test sends
        // a frame.
        port = ports.Last();
        ASSERT_NE(port, nullptr);
        port->respond = [this](const SCanFrame& sent) { return Respond(sent); };
    }
    // The abort comes first and from the test's own thread, because a transfer left open would
    // keep the pending threads waiting and the second call would never return.
    void TearDown() override
    {
        Unblock();
        static_cast<void>(PendingGetThrough());
    }
    // The frames answer each request from now on, not just the next one, until another call
    // replaces them.
    void AnswerWith(std::vector<SCanFrame> frames)
    {
        std::lock_guard<std::mutex> guard(m_scriptMutex);
        m_script = std::move(frames);
    }
    // The test's script answers, except the other thread's upload of 0x1000, which is always served.
    std::vector<SCanFrame> Respond(const SCanFrame& sent)
    {
        // Command 0x40 with index bytes 00 10 is an upload of 0x1000. Serving it regardless of the
        // script makes OtherThreadGetsThrough depend on the lock alone.
        if (sent.data.size() == 8 && sent.data[0] == 0x40 && sent.data[1] == 0x00 && sent.data[2] == 0x10) {
            return {Answer({0x43, 0x00, 0x10, 0x00, 1, 2, 3, 4})};
        }
        // Requests can come from the other thread while the test's thread changes the script.
        std::lock_guard<std::mutex> guard(m_scriptMutex);
        return m_script;
    }
    bool Run(CCommandRoot& command) { return stacks.ExecuteCommand(&command, key, 0); }
    // Opens a segmented upload on this thread: the gateway stays locked by it.
    void OpenSegmentedUpload()
    {
        // 0x41 announces a size without the expedited bit, here 20 bytes, so the data has to
        // follow in segments and the transfer stays open.
        AnswerWith({Answer({0x41, 0x08, 0x10, 0x00, 20})});
        auto initiate = Command(k_Command_CANopenInitiateSdoUpload, [](CCommandRoot& c) {
            Set(c, 2, uint16_t{0x1008});
            Set(c, 3, uint8_t{0});
        });
        ASSERT_TRUE(Run(*initiate));
    }
    // Whether another thread's initiate gets through at once; one that waits stays pending.
    bool OtherThreadGetsThrough()
    {
        // std::launch::async forces a thread of its own. A deferred call would run on the calling
        // thread, which may already hold the gateway.
        auto other = std::async(std::launch::async, [this] {
            auto command =
                Command(k_Command_CANopenInitiateSdoUpload, [](CCommandRoot& c) { Set(c, 2, uint16_t{0x1000}); });
            return Run(*command);
        });
        if (other.wait_for(k_Blocked) == std::future_status::ready) {
            return other.get();
        }
        // The future is kept because the destructor of one from std::async waits for its thread.
        // Letting it go here would block forever while this thread holds the gateway.
        m_pending.push_back(std::move(other));
        return false;
    }
    // The waiting threads, once the gateway is free: all succeeded.
    bool PendingGetThrough()
    {
        bool all = true;
        for (auto& pending : m_pending) {
            // get() stands before the && so that every thread is waited for, even after one has
            // failed. With nothing pending the result is true.
            all = pending.get() && all;
        }
        m_pending.clear();
        return all;
    }
    // Ends whatever transfer this thread has open. It also puts an abort frame on the port, which
    // tests that look at the sent frames have to reckon with.
    void Unblock()
    {
        auto abort = Command(k_Command_CANopenAbortSdoTransfer);
        static_cast<void>(Run(*abort));
    }

    // Members are destroyed in reverse order: the futures go first, waiting for their threads,
    // then the stacks, and the scoped ports and gateways last.
    CScopedCanPorts ports;
    CScopedCANopenGateways gateways;
    CProtocolStackManager stacks{41};
    uint64_t key = 0;
    CScriptedCanPort* port = nullptr;
    // Guards m_script only.
    std::mutex m_scriptMutex;
    std::vector<SCanFrame> m_script;
    // Uploads that did not get through within k_Blocked, in the order they were started.
    std::vector<std::future<bool>> m_pending;
};

struct SRequestCase {
    const char* name;
    uint32_t commandId;
    Setter arguments;
    // Compared with the last frame sent, including the remote flag and length where a case gives
    // them.
    SCanFrame expected;
};

// Checks the bytes of each request as they reach the port. Whether the command succeeds plays no
// part, since most cases get no fitting answer.
TEST_F(CANopenGateway, LaysOutEveryRequestFrame)
{
    const SRequestCase cases[] = {
        {"expedited download of 2 bytes with size",
         k_Command_CANopenInitiateSdoDownload,
         [](CCommandRoot& c) {
             // Arguments 2 to 4 are the expedited flag, the size flag and the number of unused
             // bytes; 5 to 7 are index, subindex and data. 0x2B is 0x20 for the download, 2 << 2
             // for the unused bytes, 2 for expedited and 1 for the size.
             Set(c, 2, uint32_t{1});
             Set(c, 3, uint32_t{1});
             Set(c, 4, uint8_t{2});
             Set(c, 5, uint16_t{0x6040});
             Set(c, 6, uint8_t{0});
             SetBytes(c, 7, {0x0F, 0x00});
         },
         {0x601, {0x2B, 0x40, 0x60, 0x00, 0x0F, 0x00, 0x00, 0x00}}},
        {"expedited without size sends n = 0",
         k_Command_CANopenInitiateSdoDownload,
         [](CCommandRoot& c) {
             // Without the size flag the unused count has no meaning, so the 3 is dropped and 0x20
             // + 2 remains.
             Set(c, 2, uint32_t{1});
             Set(c, 3, uint32_t{0});
             Set(c, 4, uint8_t{3});
             Set(c, 5, uint16_t{0x2000});
             Set(c, 6, uint8_t{7});
             SetBytes(c, 7, {1, 2, 3, 4});
         },
         {0x601, {0x22, 0x00, 0x20, 0x07, 1, 2, 3, 4}}},
        {"four or more unused bytes send n = 0",
         k_Command_CANopenInitiateSdoDownload,
         [](CCommandRoot& c) {
             // The count has two bits, so 5 does not fit and 0 is sent: 0x20 + 2 + 1 is 0x23. The
             // single data byte is filled up with zeros.
             Set(c, 2, uint32_t{1});
             Set(c, 3, uint32_t{1});
             Set(c, 4, uint8_t{5});
             Set(c, 5, uint16_t{0x2000});
             SetBytes(c, 7, {9});
         },
         {0x601, {0x23, 0x00, 0x20, 0x00, 9, 0, 0, 0}}},
        {"segmented download initiate carries the size",
         k_Command_CANopenInitiateSdoDownload,
         [](CCommandRoot& c) {
             // Not expedited, so the four data bytes carry the total size, low byte first: E8 03
             // is 1000.
             Set(c, 2, uint32_t{0});
             Set(c, 3, uint32_t{1});
             Set(c, 5, uint16_t{0x1F51});
             Set(c, 6, uint8_t{1});
             SetBytes(c, 7, {0xE8, 0x03, 0, 0});
         },
         {0x601, {0x21, 0x51, 0x1F, 0x01, 0xE8, 0x03, 0, 0}}},
        {"download segment: toggle, unused count, last",
         k_Command_CANopenDownloadSdoSegment,
         [](CCommandRoot& c) {
             // 0x19 is 0x10 for the toggle, 4 << 1 for the unused bytes and 1 for the last
             // segment.
             Set(c, 2, uint32_t{1});
             Set(c, 3, uint8_t{4});
             Set(c, 4, uint32_t{1});
             SetBytes(c, 5, {0xA, 0xB, 0xC});
         },
         {0x601, {0x19, 0xA, 0xB, 0xC, 0, 0, 0, 0}}},
        {"a segment's unused count above 7 sends 7",
         k_Command_CANopenDownloadSdoSegment,
         [](CCommandRoot& c) { Set(c, 3, uint8_t{9}); },
         {0x601, {0x1E, 0, 0, 0, 0, 0, 0, 0}}},  // the toggle argument starts at 1
        {"upload initiate",
         k_Command_CANopenInitiateSdoUpload,
         [](CCommandRoot& c) {
             // The index goes out low byte first: 0x6064 becomes 64 60.
             Set(c, 2, uint16_t{0x6064});
             Set(c, 3, uint8_t{0});
         },
         {0x601, {0x40, 0x64, 0x60, 0x00, 0, 0, 0, 0}}},
        {"upload segment with toggle",
         k_Command_CANopenUploadSdoSegment,
         [](CCommandRoot& c) { Set(c, 2, uint32_t{1}); },
         {0x601, {0x70, 0, 0, 0, 0, 0, 0, 0}}},
        {"abort",
         k_Command_CANopenAbortSdoTransfer,
         [](CCommandRoot& c) {
             // The abort code is little-endian as well, so 0x08000000 puts its 08 in the last
             // byte.
             Set(c, 1, uint16_t{0x1008});
             Set(c, 2, uint8_t{2});
             Set(c, 3, uint32_t{0x08000000});
         },
         {0x601, {0x80, 0x08, 0x10, 0x02, 0, 0, 0, 0x08}}},
        {"network indication",
         k_Command_CANopenNetworkIndication,
         [](CCommandRoot& c) {
             // The network number takes the place of the index, low byte first, and the node id
             // that of the subindex.
             Set(c, 2, uint16_t{0x0102});
             Set(c, 3, uint8_t{5});
         },
         {0x601, {0xE0, 0x02, 0x01, 0x05, 0, 0, 0, 0}}},
        {"NMT to node 0 as given",
         k_Command_CANopenSendNmtService,
         [](CCommandRoot& c) {
             // An NMT command always goes out on COB-ID 0 and has just two bytes. Node 0 addresses
             // all nodes and must not be replaced by the node in use.
             Set(c, 0, uint8_t{0x81});
             Set(c, 1, uint8_t{0});
         },
         {0x000, {0x81, 0x00}}},
        {"CAN frame of 9 bytes sends 8",
         k_Command_CANopenSendCanFrame,
         [](CCommandRoot& c) {
             // A classic CAN frame holds 8 bytes at most, so the ninth is cut off.
             Set(c, 0, uint32_t{0x181});
             SetBytes(c, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9});
         },
         {0x181, {1, 2, 3, 4, 5, 6, 7, 8}}},
        {"CAN frame length follows its data, not the length argument",
         k_Command_CANopenSendCanFrame,
         [](CCommandRoot& c) {
             Set(c, 0, uint32_t{0x200});
             Set(c, 1, uint8_t{8});
             SetBytes(c, 2, {1, 2, 3});
         },
         {0x200, {1, 2, 3}}},
        {"LSS request",
         k_Command_CANopenSendLssFrame,
         [](CCommandRoot& c) {
             // The command has no identifier argument: LSS requests go out on the fixed 0x7E5.
             SetBytes(c, 0, {0x04, 0x01});
         },
         {0x7E5, {0x04, 0x01}}},
        {"remote request of more than 8 asks for 8",
         k_Command_CANopenRequestCanFrame,
         [](CCommandRoot& c) {
             // A remote frame carries no data, only the length it asks for, so 12 has to be
             // limited to 8 in the length field.
             Set(c, 0, uint32_t{0x281});
             Set(c, 1, uint8_t{12});
         },
         {0x281, {}, true, 8}},
    };
    for (const SRequestCase& entry : cases) {
        if (entry.commandId == k_Command_CANopenDownloadSdoSegment ||
            entry.commandId == k_Command_CANopenUploadSdoSegment) {
            OpenSegmentedUpload();  // segments go out only inside a transfer
        }
        auto command = Command(entry.commandId, entry.arguments);
        static_cast<void>(Run(*command));
        ASSERT_FALSE(port->Sent().empty()) << entry.name;
        // Only the last frame counts, because the initiates and aborts around each case are on the
        // port too.
        EXPECT_EQ(port->Sent().back(), entry.expected) << entry.name;
        // Frees the gateway for the next case, since a segment or a network indication may have
        // left it locked.
        Unblock();
    }
}

TEST_F(CANopenGateway, AnswersBecomeReturnValuesAndServerAbortsSucceedWithTheirCode)
{
    // 0x4B is an expedited upload with a size and two unused bytes. All four data bytes are
    // returned; the unused count tells the caller that AA BB does not belong to the value.
    AnswerWith({Answer({0x4B, 0x64, 0x60, 0x00, 0x10, 0x27, 0xAA, 0xBB})});
    auto upload = Command(k_Command_CANopenInitiateSdoUpload, [](CCommandRoot& c) { Set(c, 2, uint16_t{0x6064}); });
    ASSERT_TRUE(Run(*upload)) << std::hex << ErrorCode(*upload);
    EXPECT_EQ(Returned<uint32_t>(*upload, 0), 0x581u);
    EXPECT_EQ(Returned<uint32_t>(*upload, 1), 1u);
    EXPECT_EQ(Returned<uint32_t>(*upload, 2), 1u);
    EXPECT_EQ(Returned<uint8_t>(*upload, 3), 2u);
    EXPECT_EQ(Returned<uint16_t>(*upload, 4), 0x6064u);
    EXPECT_EQ(ReturnedBytes(*upload, 6), (Bytes{0x10, 0x27, 0xAA, 0xBB}));
    EXPECT_EQ(Returned<uint32_t>(*upload, 7), 0u);

    // The same command object runs again. A server's abort counts as a successful exchange, its
    // code 00 00 02 06 reads as 0x06020000, and the values of the first run must be gone.
    AnswerWith({Answer({0x80, 0x64, 0x60, 0x00, 0x00, 0x00, 0x02, 0x06})});
    ASSERT_TRUE(Run(*upload));
    EXPECT_EQ(Returned<uint32_t>(*upload, 7), 0x06020000u);
    EXPECT_EQ(ReturnedBytes(*upload, 6), Bytes(4, 0));
    EXPECT_EQ(Returned<uint16_t>(*upload, 4), 0u);

    OpenSegmentedUpload();
    // This abort names object 0, not 0x1008. It is still accepted, because a segment request
    // carries no object to compare with.
    AnswerWith({Answer({0x80, 0, 0, 0, 0x00, 0x00, 0x04, 0x05})});
    auto segment = Command(k_Command_CANopenUploadSdoSegment);
    ASSERT_TRUE(Run(*segment));
    EXPECT_EQ(Returned<uint32_t>(*segment, 3), 1u) << "an abort ends the segments";
    EXPECT_EQ(Returned<uint32_t>(*segment, 5), 0x05040000u);
    EXPECT_FALSE(port->Sent().empty());
    EXPECT_TRUE(OtherThreadGetsThrough()) << "the abort released the transfer";
}

// Frames that do not fit the request neither answer it nor end it. The error code then tells
// silence on the line from a line that brought only foreign frames.
TEST_F(CANopenGateway, ForeignFramesAreDroppedUntilTheTimeRunsOut)
{
    struct SCase {
        const char* name;
        // All of them arrive in this order after the one request.
        std::vector<SCanFrame> answers;
        bool succeeds;
        uint32_t expectedCode;
    };
    const SCase cases[] = {
        {"no answer at all", {}, false, k_Error_CanReceiveFrame},
        {"abort naming another object",
         {Answer({0x80, 0x00, 0x10, 0x00, 0, 0, 2, 6})},
         false,
         k_Error_CanOpenSdoResponseNotReceived},
        {"answer of another service", {Answer({0x60, 0x64, 0x60, 0x00})}, false, k_Error_CanOpenSdoResponseNotReceived},
        {"a foreign frame before the answer",
         {Answer({0x43, 0x00, 0x10, 0x00}), Answer({0x43, 0x64, 0x60, 0x00, 1, 0, 0, 0})},
         true,
         0},
    };
    for (const SCase& entry : cases) {
        AnswerWith(entry.answers);
        auto upload = Command(k_Command_CANopenInitiateSdoUpload, [](CCommandRoot& c) { Set(c, 2, uint16_t{0x6064}); });
        EXPECT_EQ(Run(*upload), entry.succeeds) << entry.name;
        EXPECT_EQ(ErrorCode(*upload), entry.expectedCode) << entry.name << std::hex << " " << ErrorCode(*upload);
        // Run after successes and failures alike: an expedited or failed initiate must leave no
        // lock behind.
        EXPECT_TRUE(OtherThreadGetsThrough()) << entry.name << ": nothing stays locked";
    }
}

// Every service holds the port from its reset to its last read: no other thread's port operation
// comes between them.
TEST_F(CANopenGateway, EachServiceHoldsThePortFromItsResetToItsLastRead)
{
    using Operations = std::vector<std::string>;
    // The receive stands here once because the test sets the timeout to 0. A longer one could
    // repeat it when nothing fits.
    const Operations exchange{"begin", "reset", "transmit", "receive", "end"};
    const Operations send{"begin", "reset", "transmit", "end"};
    const struct {
        const char* name;
        uint32_t commandId;
        Setter arguments;
        std::vector<SCanFrame> answers;
        // A plain read neither resets nor transmits. A frame that arrived before it therefore
        // still reaches it.
        Operations expected;
    } cases[] = {
        {"upload",
         k_Command_CANopenInitiateSdoUpload,
         [](CCommandRoot& c) { Set(c, 2, uint16_t{0x6064}); },
         {Answer({0x43, 0x64, 0x60, 0x00, 1, 0, 0, 0})},
         exchange},
        {"upload without answer",
         k_Command_CANopenInitiateSdoUpload,
         [](CCommandRoot& c) { Set(c, 2, uint16_t{0x6064}); },
         {},
         exchange},
        {"download",
         k_Command_CANopenInitiateSdoDownload,
         [](CCommandRoot& c) {
             Set(c, 2, uint32_t{1});
             Set(c, 5, uint16_t{0x6040});
             SetBytes(c, 7, {0x0F, 0x00});
         },
         {Answer({0x60, 0x40, 0x60, 0x00})},
         exchange},
        {"abort", k_Command_CANopenAbortSdoTransfer, {}, {}, send},
        {"NMT", k_Command_CANopenSendNmtService, [](CCommandRoot& c) { Set(c, 0, uint8_t{0x81}); }, {}, send},
        {"CAN frame",
         k_Command_CANopenSendCanFrame,
         [](CCommandRoot& c) {
             Set(c, 0, uint32_t{0x181});
             SetBytes(c, 2, {1, 2});
         },
         {},
         send},
        {"remote request",
         k_Command_CANopenRequestCanFrame,
         [](CCommandRoot& c) {
             Set(c, 0, uint32_t{0x281});
             Set(c, 1, uint8_t{2});
         },
         {SCanFrame{0x281, {5, 6}}},
         exchange},
        {"read of a CAN frame",
         k_Command_CANopenReadCanFrame,
         [](CCommandRoot& c) { Set(c, 0, uint32_t{0x181}); },
         {},
         Operations{"begin", "receive", "end"}},
    };
    for (const auto& entry : cases) {
        AnswerWith(entry.answers);
        auto command = Command(entry.commandId, entry.arguments);
        command->SetTimeout(0);  // one receive, answered or not
        // Throws away what was logged before, so the next call returns this command's operations
        // only.
        static_cast<void>(port->TakeOperations());
        static_cast<void>(Run(*command));
        EXPECT_EQ(port->TakeOperations(), entry.expected) << entry.name;
    }
}

// Zero still means one look at the port, not none, and not an endless wait.
TEST_F(CANopenGateway, ATimeoutOfZeroMakesExactlyOneReceive)
{
    auto upload = Command(k_Command_CANopenInitiateSdoUpload);
    upload->SetTimeout(0);
    EXPECT_FALSE(Run(*upload));
    EXPECT_EQ(port->Receives(), 1);
    // The read keeps the 30 from Command and leaves its own argument 2 unset. It still adds just
    // one receive to the count.
    auto read = Command(k_Command_CANopenReadCanFrame, [](CCommandRoot& c) { Set(c, 0, uint32_t{0x181}); });
    EXPECT_FALSE(Run(*read));
    EXPECT_EQ(port->Receives(), 2);
    EXPECT_EQ(ErrorCode(*read), k_Error_CanOpenFrameNotReceived);
}

// Both segment commands need a transfer opened by an initiate. Without one they are refused before
// anything reaches the port.
TEST_F(CANopenGateway, ASegmentWithoutItsInitiateIsNotServed)
{
    for (const uint32_t id : {k_Command_CANopenDownloadSdoSegment, k_Command_CANopenUploadSdoSegment}) {
        auto segment = Command(id);
        EXPECT_FALSE(Run(*segment));
        EXPECT_EQ(ErrorCode(*segment), k_Error_FunctionNotSupported);
        EXPECT_TRUE(port->Sent().empty());
    }
}

TEST_F(CANopenGateway, ASegmentedTransferOwnsTheGatewayUntilItsLastSegment)
{
    OpenSegmentedUpload();
    // The upload that fails to get through here stays pending and is collected at the end of the
    // test.
    EXPECT_FALSE(OtherThreadGetsThrough());
    // 0x01 marks the last segment and no unused bytes, so all seven bytes are data.
    AnswerWith({Answer({0x01, 'a', 'b', 'c', 'd', 'e', 'f', 'g'})});
    auto segment = Command(k_Command_CANopenUploadSdoSegment);
    ASSERT_TRUE(Run(*segment));
    EXPECT_EQ(ReturnedBytes(*segment, 4), (Bytes{'a', 'b', 'c', 'd', 'e', 'f', 'g'}));
    EXPECT_EQ(Returned<uint32_t>(*segment, 3), 1u);
    // The thread started before the last segment now gets its turn without any abort being sent.
    EXPECT_TRUE(PendingGetThrough());
}

// A caller whose segment failed may never send another, so the failure itself has to end the
// transfer.
TEST_F(CANopenGateway, ALostSegmentAnswerReleasesTheTransfer)
{
    OpenSegmentedUpload();
    AnswerWith({});
    auto segment = Command(k_Command_CANopenUploadSdoSegment);
    EXPECT_FALSE(Run(*segment));
    EXPECT_EQ(ErrorCode(*segment), k_Error_CanReceiveFrame);
    EXPECT_TRUE(OtherThreadGetsThrough());
}

TEST_F(CANopenGateway, ANetworkIndicationKeepsTheLockForTheTransferBehindIt)
{
    AnswerWith({Answer({0xE0, 0x02, 0x00, 0x05})});
    auto indication = Command(k_Command_CANopenNetworkIndication, [](CCommandRoot& c) {
        Set(c, 2, uint16_t{2});
        Set(c, 3, uint8_t{5});
    });
    ASSERT_TRUE(Run(*indication)) << std::hex << ErrorCode(*indication);
    EXPECT_EQ(Returned<uint8_t>(*indication, 2), 5u);
    // The indication was answered and is complete, yet the gateway stays locked: the transfer to
    // the other network must follow without another thread coming between.
    EXPECT_FALSE(OtherThreadGetsThrough());
    AnswerWith({Answer({0x60, 0x00, 0x20, 0x00})});
    auto download = Command(k_Command_CANopenInitiateSdoDownload, [](CCommandRoot& c) {
        Set(c, 5, uint16_t{0x2000});
        SetBytes(c, 7, {1});
    });
    ASSERT_TRUE(Run(*download)) << "the routed initiate does not wait";
    // The indication and the initiate behind it both ran under the lock. If each had taken it
    // separately, the single release after the download would leave it held.
    EXPECT_TRUE(PendingGetThrough()) << "one release at the end frees the gateway";
}

// Straight on the gateway: the stack would hold the other thread back at the key handle.
TEST(CANopenGatewayKinds, AnAbortFromAThreadHoldingNothingSendsAndChangesNoLock)
{
    CScriptedCanPort port;
    // Answers whatever is sent, the aborts included, so only the gateway's own handling decides
    // about the lock.
    port.respond = [](const SCanFrame&) { return std::vector<SCanFrame>{Answer({0x41, 0x08, 0x10, 0x00, 20})}; };
    CGatewayCANopenToIXXAT gateway;
    auto initiate = Command(k_Command_CANopenInitiateSdoUpload, [](CCommandRoot& c) { Set(c, 2, uint16_t{0x1008}); });
    ASSERT_TRUE(initiate->ExecuteThrough(&gateway, nullptr, &port, 1, 0));
    ASSERT_TRUE(gateway.IsLocked());
    auto fromElsewhere = std::async(std::launch::async, [&gateway, &port] {
        auto abort = Command(k_Command_CANopenAbortSdoTransfer);
        return abort->ExecuteThrough(&gateway, nullptr, &port, 1, 0);
    });
    // get() also proves that the abort did not wait for the lock, which this thread still holds.
    EXPECT_TRUE(fromElsewhere.get());
    EXPECT_EQ(port.Sent().back().data[0], 0x80);
    EXPECT_TRUE(gateway.IsLocked()) << "the transfer stays this thread's";
    auto abort = Command(k_Command_CANopenAbortSdoTransfer);
    // The same command from the thread that holds the transfer does release it.
    EXPECT_TRUE(abort->ExecuteThrough(&gateway, nullptr, &port, 1, 0));
    EXPECT_FALSE(gateway.IsLocked());
}

// The transmit command keeps the identifier, remote flag and length of the send before: each
// send whose values differ from the last one's still goes out with its own.
TEST(CANopenGatewayKinds, EverySendGoesOutWithItsOwnIdentifierFlagAndLength)
{
    CScriptedCanPort port;
    AnswerEveryRequestWithAnUpload(port);
    // One gateway for all steps, because the values kept between sends live in it.
    CGatewayCANopenToKvaser gateway;
    const auto upload = UploadOf6064();
    const auto nmt = Command(k_Command_CANopenSendNmtService, [](CCommandRoot& c) {
        Set(c, 0, uint8_t{1});
        Set(c, 1, uint8_t{2});
    });
    const auto request = Command(k_Command_CANopenRequestCanFrame, [](CCommandRoot& c) {
        Set(c, 0, uint32_t{0x281});
        Set(c, 1, uint8_t{3});
    });
    // Shares identifier and length with the remote request before it, so a remote flag left over
    // would be the difference that shows.
    const auto frame = Command(k_Command_CANopenSendCanFrame, [](CCommandRoot& c) {
        Set(c, 0, uint32_t{0x281});
        SetBytes(c, 2, {7, 8, 9});
    });
    const auto abort = Command(k_Command_CANopenAbortSdoTransfer, [](CCommandRoot& c) { Set(c, 0, uint32_t{0x602}); });
    const SCanFrame uploaded{0x601, {0x40, 0x64, 0x60, 0x00, 0, 0, 0, 0}};
    const struct {
        CCommandRoot* command;
        SCanFrame sent;
    } steps[] = {
        {upload.get(), uploaded},
        {upload.get(), uploaded},
        {nmt.get(), {0x000, {1, 2}}},
        {request.get(), {0x281, {}, true, 3}},
        {frame.get(), {0x281, {7, 8, 9}}},
        {abort.get(), {0x602, {0x80, 0, 0, 0, 0, 0, 0, 0}}},
        {upload.get(), uploaded},
        {request.get(), {0x281, {}, true, 3}},
        {upload.get(), uploaded},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // The result is ignored: the remote request gets no answer here, and only what was sent
        // matters.
        static_cast<void>(gateway.ProcessCommand(steps[i].command, &port, 1, 0));
        ASSERT_EQ(port.Sent().size(), i + 1) << i;
        EXPECT_EQ(port.Sent().back(), steps[i].sent) << i;
    }
}

// An abort sent while another thread waits for its initiate's answer leaves that thread's
// request alone: the answer that comes after the abort still answers the initiate.
TEST(CANopenGatewayKinds, AnAbortWhileAnUploadWaitsLeavesTheWaitersRequestItsOwn)
{
    CScriptedCanPort port;  // answers nothing by itself: the test pushes the upload's answer
    CGatewayCANopenToKvaser gateway;
    auto upload = Command(k_Command_CANopenInitiateSdoUpload, [](CCommandRoot& c) { Set(c, 2, uint16_t{0x6064}); });
    // Long enough for the waiter to be still waiting when the abort has gone out and the answer is
    // pushed. The 30 from Command could run out before.
    upload->SetTimeout(2000);
    auto waiter = std::async(std::launch::async, [&] { return gateway.ProcessCommand(upload.get(), &port, 1, 0); });
    // Polls for up to 2000 sleeps of 1 ms, since the frames are sent by other threads at a time
    // the test cannot know.
    const auto sent = [&port](size_t count) {
        for (int i = 0; i < 2000 && port.Sent().size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return port.Sent().size() >= count;
    };
    // The abort may start only now. Otherwise it could go out before the upload, and there would
    // be no waiting request to disturb.
    ASSERT_TRUE(sent(1)) << "the upload went out";
    auto abort = Command(k_Command_CANopenAbortSdoTransfer, [](CCommandRoot& c) {
        Set(c, 0, uint32_t{0x602});
        Set(c, 1, uint16_t{0x2000});
        Set(c, 3, uint32_t{0x08000000});
    });
    // The abort has to finish while the waiter is inside its exchange, so it must not wait for the
    // waiter's lock.
    EXPECT_TRUE(std::async(std::launch::async, [&] { return gateway.ProcessCommand(abort.get(), &port, 1, 0); }).get());
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(port.Sent()[1], (SCanFrame{0x602, {0x80, 0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x08}}));
    port.Push(Answer({0x43, 0x64, 0x60, 0x00, 1, 2, 3, 4}));
    ASSERT_TRUE(waiter.get()) << std::hex << ErrorCode(*upload);
    EXPECT_EQ(ReturnedBytes(*upload, 6), (Bytes{1, 2, 3, 4}));
    // The abort was sent to 0x602 without the lock, and must not have overwritten the kept request
    // frame with its own.
    EXPECT_EQ(gateway.GetRequestFrame().GetCobId(), 0x601u) << "the last frame sent under the lock";
}

TEST_F(CANopenGateway, FramesAndReadsFailWithACodeAndSendNothingWhenEmpty)
{
    // No data is set, which is refused before the port is touched; the check on Sent() below
    // relies on that.
    auto empty = Command(k_Command_CANopenSendCanFrame, [](CCommandRoot& c) { Set(c, 0, uint32_t{0x181}); });
    EXPECT_FALSE(Run(*empty));
    EXPECT_EQ(ErrorCode(*empty), k_Error_CommandFailed);
    auto emptyLss = Command(k_Command_CANopenSendLssFrame);
    EXPECT_FALSE(Run(*emptyLss));
    EXPECT_EQ(ErrorCode(*emptyLss), k_Error_CommandFailed);
    EXPECT_TRUE(port->Sent().empty());

    auto request = Command(k_Command_CANopenRequestCanFrame, [](CCommandRoot& c) { Set(c, 0, uint32_t{0x281}); });
    EXPECT_FALSE(Run(*request));
    EXPECT_EQ(ErrorCode(*request), k_Error_CanOpenRequestedFrameNotReceived);
    // The producer name follows from the interface the fixture opened, "IXXAT".
    EXPECT_EQ(Producer(*request), "GatewayCANopenToIXXAT");
    EXPECT_TRUE(ReturnedBytes(*request, 0).empty());

    port->failTransmit = true;
    auto nmt = Command(k_Command_CANopenSendNmtService, [](CCommandRoot& c) { Set(c, 0, uint8_t{1}); });
    EXPECT_FALSE(Run(*nmt));
    EXPECT_EQ(ErrorCode(*nmt), k_Error_CanTransmitFrame);
}

// An exchange takes its error info from its receive, not from the send before it, when the send
// went out: a send that failed still fails the exchange with the port's error, and nothing is read.
TEST_F(CANopenGateway, AFailedSendFailsAnExchangeWithThePortsError)
{
    port->failTransmit = true;
    // The four commands that send and then wait for an answer. Each must stop after the failed
    // send.
    const uint32_t k_Ids[] = {k_Command_CANopenInitiateSdoUpload, k_Command_CANopenInitiateSdoDownload,
                              k_Command_CANopenNetworkIndication, k_Command_CANopenRequestCanFrame};
    for (const uint32_t id : k_Ids) {
        // Command sets the COB-ID only for the SDO commands and the network indication, so this
        // also gives the CAN frame request its identifier.
        auto command = Command(id, [](CCommandRoot& c) { Set(c, 0, uint32_t{0x601}); });
        EXPECT_FALSE(Run(*command)) << id;
        EXPECT_EQ(ErrorCode(*command), k_Error_CanTransmitFrame) << id;
    }
    EXPECT_TRUE(port->Sent().empty());
}

TEST_F(CANopenGateway, ReadsHandBackTheFramesBytes)
{
    port->Push({0x181, {}});
    auto read = Command(k_Command_CANopenReadCanFrame, [](CCommandRoot& c) {
        Set(c, 0, uint32_t{0x181});
        Set(c, 2, uint32_t{30});
    });
    ASSERT_TRUE(Run(*read));
    // Success with no bytes is a valid outcome. Callers have to tell it from a failed read by the
    // result, not by the size.
    EXPECT_TRUE(ReturnedBytes(*read, 0).empty()) << "a frame of length 0";

    // Replaces the fixture's responder, so the script no longer applies in this test. Only remote
    // requests are answered.
    port->respond = [](const SCanFrame& sent) {
        return sent.remote ? std::vector<SCanFrame>{{0x281, {5, 6, 7}}} : std::vector<SCanFrame>{};
    };
    auto request = Command(k_Command_CANopenRequestCanFrame, [](CCommandRoot& c) {
        Set(c, 0, uint32_t{0x281});
        Set(c, 1, uint8_t{3});
    });
    ASSERT_TRUE(Run(*request));
    EXPECT_EQ(ReturnedBytes(*request, 0), (Bytes{5, 6, 7}));

    auto lss = Command(k_Command_CANopenReadLssFrame);  // its timeout argument stays at 100 ms
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Run(*lss));
    // The 30 set by Command does not shorten the wait: this read goes by its own timeout argument.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(ErrorCode(*lss), k_Error_CanOpenFrameNotReceived);
    // 0x7E4 is the identifier on which LSS answers come. The command that just failed is run again
    // and must return the new frame.
    port->Push({0x7E4, {0x44, 1, 2, 3, 4, 5, 6, 7}});
    ASSERT_TRUE(Run(*lss));
    EXPECT_EQ(ReturnedBytes(*lss, 0), (Bytes{0x44, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(CANopenGatewayKinds, ErrorsNameTheInterfaceKindAndClonesKeepIt)
{
    CGatewayCANopenToKvaser kvaser;
    const uint8_t nodeId = 3;
    // Set before the clone is made, so that the clone can be seen to carry the value over.
    kvaser.GetSettings()->AddParameter("NodeId", &nodeId, 1, 0);
    const std::unique_ptr<CGateway> clone = kvaser.Clone();
    auto* cloned = dynamic_cast<CGatewayCANopenToKvaser*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetErrorHandling()->GetErrorProducer()->GetProducerName(), "GatewayCANopenToKvaser");
    uint8_t copied = 0;
    EXPECT_TRUE(cloned->GetParameterData("NodeId", &copied, 1, nullptr));
    EXPECT_EQ(copied, 3);
    // Each gateway needs frames of its own, or a send through the clone would change the
    // original's.
    EXPECT_NE(&cloned->GetRequestFrame(), &kvaser.GetRequestFrame());
    CGatewayCANopenToI plain;
    // The producer name comes from the classes for the interface kinds. The common base has none,
    // so code using it must expect a null producer.
    EXPECT_EQ(plain.GetErrorHandling()->GetErrorProducer(), nullptr);
}

TEST(CANopenGatewayKinds, MatchesAnAbortToAnInitiateOnlyForTheSameObject)
{
    // Reads 8 bytes from the list whatever its size, so every call has to give all eight.
    const auto frame = [](Bytes data) {
        CCANopenFrame f;
        f.SetFrame(0x581, data.data(), 8);
        return f;
    };
    const CCANopenFrame upload = frame({0x40, 0x64, 0x60, 0, 0, 0, 0, 0});
    const CCANopenFrame segment = frame({0x60, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(CGatewayCANopenToI::IsMatchingSdoResponse(upload, frame({0x80, 0x64, 0x60, 0, 0, 0, 0, 8})));
    // The index matches but the subindex is 1 instead of 0, which is enough to make it another
    // object's abort.
    EXPECT_FALSE(CGatewayCANopenToI::IsMatchingSdoResponse(upload, frame({0x80, 0x64, 0x60, 1, 0, 0, 0, 8})));
    // A segment request names no object, so an abort for any object ends it.
    EXPECT_TRUE(CGatewayCANopenToI::IsMatchingSdoResponse(segment, frame({0x80, 0x11, 0x22, 0x33, 0, 0, 0, 8})));
    // 0x0D is a segment answer with 6 unused bytes (6 << 1) and the last flag.
    EXPECT_TRUE(CGatewayCANopenToI::IsMatchingSdoResponse(segment, frame({0x0D, 1, 2, 3, 4, 5, 6, 7})));
    // An answer to an initiate does not answer a segment, even though both belong to uploads.
    EXPECT_FALSE(CGatewayCANopenToI::IsMatchingSdoResponse(segment, frame({0x43, 0x64, 0x60, 0, 0, 0, 0, 0})));
}

// The response frame is the last receive's: the frame that came, or none after a receive that
// failed, also when the one before it brought a frame; and each receive filters on its own
// identifier, whichever the receive before it asked for.
TEST(CANopenGatewayKinds, TheResponseFrameIsTheLastReceivesOrNoneAfterAFailedOne)
{
    CScriptedCanPort port;
    AnswerEveryRequestWithAnUpload(port);
    CGatewayCANopenToKvaser gateway;
    const auto upload = UploadOf6064();
    const auto read = Command(k_Command_CANopenReadCanFrame, [](CCommandRoot& c) {
        Set(c, 0, uint32_t{0x181});
        Set(c, 2, uint32_t{0});
    });
    const std::array<uint8_t, 8> answered{0x43, 0x64, 0x60, 0x00, 1, 2, 3, 4};
    // The second round has the upload follow a read on 0x181, so its receive must go back to
    // filtering on 0x581.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(gateway.ProcessCommand(upload.get(), &port, 1, 0)) << round;
        EXPECT_EQ(gateway.GetResponseFrame().GetCobId(), 0x581u);
        EXPECT_EQ(gateway.GetResponseFrame().GetData(), answered);

        EXPECT_FALSE(gateway.ProcessCommand(read.get(), &port, 1, 0)) << "nothing came on 0x181";
        // The upload's frame must not linger: identifier, length and data are all back to zero
        // after the failed read.
        EXPECT_EQ(gateway.GetResponseFrame().GetCobId(), 0u);
        EXPECT_EQ(gateway.GetResponseFrame().GetDlc(), 0u);
        EXPECT_EQ(gateway.GetResponseFrame().GetData(), (std::array<uint8_t, 8>{}));

        port.Push({0x181, {9, 8}});
        ASSERT_TRUE(gateway.ProcessCommand(read.get(), &port, 1, 0)) << round;
        EXPECT_EQ(ReturnedBytes(*read, 0), (Bytes{9, 8}));
        EXPECT_EQ(gateway.GetResponseFrame().GetCobId(), 0x181u);
    }
}

// The frames of a transfer, decoded by an independent dissector.
TEST_F(CANopenGateway, ADissectorReadsEverySdoOfATransferAsSent)
{
    // The shell returns a status other than 0 when the tool is missing, and the test is then
    // skipped instead of failed.
    if (std::system("tshark -v >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "tshark is not installed";
    }
    OpenSegmentedUpload();
    // 0x10 has the last flag clear, so the transfer is still open when the download follows on the
    // same thread.
    AnswerWith({Answer({0x10, 1, 2, 3, 4, 5, 6, 7})});
    auto segment = Command(k_Command_CANopenUploadSdoSegment);
    ASSERT_TRUE(Run(*segment));
    AnswerWith({Answer({0x60, 0x40, 0x60, 0x00})});
    // The expedited and size arguments keep their initial values, which go out as 0x22: expedited,
    // no size.
    auto download = Command(k_Command_CANopenInitiateSdoDownload, [](CCommandRoot& c) {
        Set(c, 5, uint16_t{0x6040});
        Set(c, 6, uint8_t{0});
        SetBytes(c, 7, {0x06, 0x00});
    });
    ASSERT_TRUE(Run(*download));
    auto abort = Command(k_Command_CANopenAbortSdoTransfer, [](CCommandRoot& c) {
        Set(c, 1, uint16_t{0x1008});
        Set(c, 3, uint32_t{0x08000000});
    });
    ASSERT_TRUE(Run(*abort));

    const std::vector<SCanFrame> traffic = port->Traffic();
    // Seed and object address go into the name to keep runs at the same time out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("arvo-canopen-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir);
    const std::string capture = (dir / "transfer.pcap").string();
    const std::string decoded = (dir / "decoded.txt").string();
    ASSERT_TRUE(testing::WriteSocketCanCapture(capture, traffic));
    // Prints one line per frame with the chosen fields separated by commas. A field the dissector
    // does not find in a frame stays empty.
    const std::string command = "tshark -r '" + capture +
                                "' -d can.subdissector,canopen -T fields -E separator=, -e can.id -e canopen.sdo.cmd "
                                "-e canopen.sdo.main_idx -e canopen.sdo.sub_idx > '" +
                                decoded + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(decoded);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Removed before the comparisons below, so a mismatch leaves no files behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(lines.size(), traffic.size());
    // The identifier is printed in decimal: 1537 is 0x601 and 1409 is 0x581. Segments carry no
    // object, hence their two empty fields.
    const char* expected[] = {
        "1537,0x40,0x1008,0x00", "1409,0x41,0x1008,0x00", "1537,0x70,,",  // segment: toggle argument 1
        "1409,0x10,,",           "1537,0x22,0x6040,0x00", "1409,0x60,0x6040,0x00", "1537,0x80,0x1008,0x00",
    };
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << "frame " << i;
    }
}

}  // namespace
}  // namespace arvo
