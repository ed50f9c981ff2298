// tests/gateways/GatewayVCStoVoskTest.cpp
//
// The VOSK family base against a scripted device layer, for what a healthy simulated drive never
// shows: segment sizes and control bytes, drives that move no bytes or claim more than asked, a
// buffer that fills before the last segment, the locking mode, the state wait's order of tests,
// which failures a reset accepts, and the timeout bracket when its settings cannot be read.

#include "catalogue/Command_DCS_Vosk.h"
#include "core/CommandRoot.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/Command_VCS_InputsOutputs.h"
#include "core/Command_VCS_Motion.h"
#include "core/Command_VCS_OperationMode.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/vosk/GatewayDriveToVosk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint32_t kGatewayVCStoVoskReadObject = 0x80010;
constexpr uint32_t kGatewayVCStoVoskInitiateSegmentedRead = 0x80011;
constexpr uint32_t kSegmentedRead = 0x80012;
constexpr uint32_t kGatewayVCStoVoskWriteObject = 0x80013;
constexpr uint32_t kSegmentedWrite = 0x80015;
constexpr uint32_t kAbortTransfer = 0x80016;

// One device-layer command as the script saw it: its id, index (or control byte) and data.
struct SGatewayVCStoVoskCall {
    uint32_t id;
    uint32_t first;  // "index", or the "controlByte" of a segment
    // Filled only for an object write and a segment write; for other commands it stays empty, so
    // tests that look at values filter the calls by id first.
    std::vector<uint8_t> data;
    // Taken from object writes alone: a 0 in a recorded read says nothing about the subindex that
    // was read.
    uint8_t subIndex = 0;
};

// A device layer whose answers a test scripts: `respond` sets the return values and gives the
// command's error code (0 for success).
class CScriptedDeviceLayer final : public CDeviceCommandSetManagerBase {
public:
    CScriptedDeviceLayer() : CDeviceCommandSetManagerBase(0) { SetLayer(k_Layer_Device); }

    // The default lets each command succeed without setting return values. A test that replaces it
    // must answer whatever the gateway reads back, because ExecuteCommand adds no values of its
    // own.
    std::function<uint32_t(CCommandRoot&)> respond = [](CCommandRoot&) { return 0u; };
    std::string stack = "DRAVO SERIAL V2";
    std::string interfaceName = "RS232";
    // False makes GetProtocolStackSettings fail although it still fills in both values, so a
    // gateway that ignored the result would give itself away by entries in timeoutChanges.
    bool settingsReadable = true;
    // The live stack timeout: SetProtocolStackSettings overwrites it, so a test can see here
    // whether the gateway put the old value back.
    uint32_t timeoutMs = 500;
    std::vector<SGatewayVCStoVoskCall> calls;
    std::vector<uint32_t> timeoutChanges;

    std::vector<SGatewayVCStoVoskCall> CallsOf(uint32_t id) const
    {
        std::vector<SGatewayVCStoVoskCall> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [id](const SGatewayVCStoVoskCall& call) { return call.id == id; });
        return found;
    }

    // Records the command, asks the script, and turns the script's code into both the command's
    // status and the return value, so the two cannot disagree.
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        SGatewayVCStoVoskCall call{command->GetCommandId(), 0, {}};
        // A segment write leads with a one-byte control byte; from the other commands two bytes
        // are taken. The field starts at 0, so the bytes not copied stay clear, and on a
        // little-endian host the filled low bytes give the number itself.
        command->GetParameterData(0, &call.first, command->GetCommandId() == kSegmentedWrite ? 1 : 2);
        if (call.id == kGatewayVCStoVoskWriteObject) {
            command->GetParameterData(1, &call.subIndex, 1);
        }
        // The data sits at parameter 1 of a segment write and at parameter 2 of an object write;
        // -1 marks a command without data to record.
        const int32_t dataIndex = call.id == kSegmentedWrite ? 1 : call.id == kGatewayVCStoVoskWriteObject ? 2 : -1;
        if (dataIndex >= 0) {
            call.data.resize(command->GetParameterLength(dataIndex));
            command->GetParameterData(dataIndex, call.data.data(), static_cast<uint32_t>(call.data.size()));
        }
        // The call has to be in the list before respond runs: some scripts read calls.back() to
        // learn the index and data of the very command they are answering.
        calls.push_back(call);
        const uint32_t code = respond(*command);
        CErrorInfo error;
        error.SetErrorCode(code);
        command->SetStatus(code == 0, &error);
        return code == 0;
    }
    bool GetProtocolStackSettings(uint64_t, uint32_t& baudrate, uint32_t& timeout, CErrorInfo*) override
    {
        baudrate = 115200;
        timeout = timeoutMs;
        return settingsReadable;
    }
    bool SetProtocolStackSettings(uint64_t, uint32_t, uint32_t timeout, int32_t, CErrorInfo*) override
    {
        // Each change is logged in order as well as applied, so a test can tell a timeout that was
        // lowered and restored, {100, 500}, from one that was not touched, {}.
        timeoutChanges.push_back(timeout);
        timeoutMs = timeout;
        return true;
    }
    bool GetProtocolStackName(uint64_t, std::string& name, CErrorInfo*) override
    {
        name = stack;
        return true;
    }
    bool GetInterfaceName(uint64_t, std::string& name, CErrorInfo*) override
    {
        name = interfaceName;
        return true;
    }
};

// The width of Value is the width of the answer, so callers must pick the type with care:
// uint32_t{10} answers four bytes, uint16_t{0x0237} two, and a uint8_t control byte one.
template <class Value>
void Answer(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof value);
}

// Time that moves on only when asked: each tick count reading adds `step` ms, pauses add theirs.
class CSteppedClock final : public CGatewayWaitClock {
public:
    explicit CSteppedClock(uint32_t step = 0) : m_step(step) {}
    // The step is added before the value is returned, so with a step of 7 the first reading is 7
    // and not 0. With a step of 0, time moves through Sleep alone.
    uint32_t GetTickCount() override { return m_now += m_step; }
    void Sleep(uint32_t milliseconds) override { m_now += milliseconds; }
    uint32_t Now() const { return m_now; }

private:
    uint32_t m_step;
    uint32_t m_now = 0;
};

class GatewayVCStoVosk : public ::testing::Test {
protected:
    // With the default step of 0, waits take no real time and advance only by their pauses. Tests
    // about timing install a clock with a step of its own.
    GatewayVCStoVosk() { m_gateway.SetWaitClock(std::make_shared<CSteppedClock>()); }

    DeviceLayerPath Path() { return {&m_layer, 1, 0}; }
    // Segment writes take up to `limit` bytes of what they carry.
    void TakeUpTo(uint32_t limit)
    {
        // The limit is captured by value because the script runs after this method has returned.
        // Return value 2 is the count the drive took: 200 bytes offered under a limit of 100
        // answer 100.
        m_layer.respond = [limit](CCommandRoot& command) {
            if (command.GetCommandId() == kSegmentedWrite) {
                Answer(command, 2, std::min(command.GetParameterLength(1), limit));
            }
            return 0u;
        };
    }
    // The initiate brings `first` bytes of an object of `complete` bytes; each segment answers
    // the claimed count and control byte in turn.
    void ServeSegments(uint32_t complete, uint32_t first, std::vector<std::pair<uint32_t, uint8_t>> segments)
    {
        // The position in the list lives in the mutable lambda, so each call of ServeSegments
        // starts again at the first segment. Once the list is used up, a further segment read
        // succeeds without any return values.
        m_layer.respond = [=, next = size_t{0}](CCommandRoot& command) mutable {
            if (command.GetCommandId() == kGatewayVCStoVoskInitiateSegmentedRead) {
                Answer(command, 1, complete);
                Answer(command, 2, first);
                const std::vector<uint8_t> data(first, 0x11);
                command.SetReturnParameterData(3, data.data(), first);
            } else if (command.GetCommandId() == kSegmentedRead && next < segments.size()) {
                const auto [count, control] = segments[next++];
                Answer(command, 1, control);
                Answer(command, 2, count);
                // The data is as long as the claim, even where that is more than the caller has
                // room for: a count of 50 really brings 50 bytes, which the gateway has to keep
                // out of a 20-byte buffer.
                const std::vector<uint8_t> data(count, 0x22);
                command.SetReturnParameterData(3, data.data(), count);
            }
            return 0u;
        };
    }
    // Gives the bytes offered per segment, not the bytes the drive took. With a drive that takes
    // less, the sizes therefore add up to more than the object's length.
    std::vector<std::pair<uint32_t, size_t>> WrittenSegments() const
    {
        std::vector<std::pair<uint32_t, size_t>> segments;
        for (const SGatewayVCStoVoskCall& call : m_layer.CallsOf(kSegmentedWrite)) {
            segments.emplace_back(call.first, call.data.size());
        }
        return segments;
    }

    CScriptedDeviceLayer m_layer;
    CGatewayDriveToVosk m_gateway;
    CErrorInfo m_error;
};

TEST_F(GatewayVCStoVosk, WritesSegmentsOfAtMost255BytesWithToggleAndLastMark)
{
    struct SCase {
        uint32_t length;
        std::vector<std::pair<uint32_t, size_t>> segments;  // control byte, bytes
    };
    // Bit 0 of the control byte toggles with each segment, starting at 0, and bit 1 marks the last
    // one. 600 bytes go out as 255 with 0x00, 255 with 0x01 and the remaining 90 with 0x02; for
    // 256 bytes the second segment is toggled and last at once, hence 0x03.
    const SCase cases[] = {
        {255, {{0x02, 255}}},
        {256, {{0x00, 255}, {0x03, 1}}},
        {600, {{0x00, 255}, {0x01, 255}, {0x02, 90}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.length);
        m_layer.calls.clear();
        TakeUpTo(255);
        const std::vector<uint8_t> data(c.length, 0x5A);
        uint32_t written = 0;
        ASSERT_TRUE(
            m_gateway.WriteObjectBytes(Path(), k_DeviceObjects, 0x2200, 0, data.data(), c.length, written, m_error));
        EXPECT_EQ(written, c.length);
        EXPECT_EQ(WrittenSegments(), c.segments);
    }
}

TEST_F(GatewayVCStoVosk, ADriveThatTakesLessSetsThePaceOfTheSegments)
{
    TakeUpTo(100);
    const std::vector<uint8_t> data(300, 1);
    uint32_t written = 0;
    ASSERT_TRUE(m_gateway.WriteObjectBytes(Path(), k_DeviceObjects, 0x2200, 0, data.data(), 300, written, m_error));
    EXPECT_EQ(written, 300u);
    // The first segment offers 255 bytes and 100 are taken, so 200 remain. The next one offers
    // just 100, the amount the drive took before, and leaves 100 for the last. The 155 bytes not
    // taken at first have to go out again, and the toggle still advances with each segment.
    EXPECT_EQ(WrittenSegments(), (std::vector<std::pair<uint32_t, size_t>>{{0x00, 255}, {0x01, 100}, {0x02, 100}}));
}

TEST_F(GatewayVCStoVosk, AWriteSegmentThatMovesNothingEndsTheTransfer)
{
    TakeUpTo(0);
    const std::vector<uint8_t> data(300, 1);
    // The start value of 7 shows that the gateway sets the count itself, here to 0, instead of
    // leaving what the caller had in it.
    uint32_t written = 7;
    EXPECT_FALSE(m_gateway.WriteObjectBytes(Path(), k_DeviceObjects, 0x2200, 0, data.data(), 300, written, m_error));
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_BadDataSizeReceived);
    EXPECT_EQ(written, 0u);
    // A segment answered with 0 bytes is not tried again, since a drive that keeps answering so
    // would hold the transfer for ever; one abort closes it.
    EXPECT_EQ(m_layer.CallsOf(kSegmentedWrite).size(), 1u);
    EXPECT_EQ(m_layer.CallsOf(kAbortTransfer).size(), 1u);
}

TEST_F(GatewayVCStoVosk, ReadSegmentsThatStallOrOverflowAreBounded)
{
    struct SCase {
        const char* what;
        // 0 stands for a drive that does not tell the size, which leaves the last mark as the only
        // regular end of the upload.
        uint32_t complete;
        uint32_t first;  // the bytes the initiate's answer brings
        std::vector<std::pair<uint32_t, uint8_t>> segments;
        bool result;
        uint32_t error;
        // A segment refused for its size adds nothing: 10 bytes from the initiate and a claim of
        // 11 for the 10 left report 10. Where the initiate's own figures do not fit the buffer,
        // not even its first bytes count, hence 0.
        uint32_t bytesRead;
        size_t segmentsRead;
        // The abort follows the drive's view of the transfer. One is expected wherever the last
        // answer lacked the 0x02 mark, even if the read succeeds because the announced 20 bytes
        // are in. After a marked segment the drive has finished, so there is nothing to abort even
        // if the read fails.
        size_t aborts;
    };
    // The buffer holds 20 bytes.
    const SCase cases[] = {
        {"a segment without bytes and without the last mark", 0, 10, {{0, 0x00}}, false, k_Error_BadDataSizeReceived,
         10, 1, 1},
        {"a drive that claims more than the buffer holds", 0, 10, {{50, 0x00}}, false, k_Error_BufferTooSmall, 10, 1, 1},
        {"a last segment larger than the room left", 0, 10, {{11, 0x02}}, false, k_Error_BufferTooSmall, 10, 1, 0},
        {"a segment beyond the room of an announced size", 20, 10, {{11, 0x00}}, false, k_Error_BufferTooSmall, 10, 1,
         1},
        {"an announced size larger than the buffer", 100, 10, {{10, 0x00}}, false, k_Error_BufferTooSmall, 0, 0, 1},
        {"first bytes beyond the buffer", 0, 30, {}, false, k_Error_BufferTooSmall, 0, 0, 1},
        {"a buffer full while a drive that tells no size has more", 0, 10, {{10, 0x00}}, false,
         k_Error_BufferTooSmall, 20, 1, 1},
        {"an announced size reached without the last mark", 20, 10, {{10, 0x00}}, true, 0, 20, 1, 1},
        {"the last segment within the buffer", 15, 10, {{5, 0x02}}, true, 0, 15, 1, 0},
        {"the last segment filling the buffer", 0, 10, {{10, 0x02}}, true, 0, 20, 1, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_layer.calls.clear();
        // The error object is shared by the cases, and a code left from a failed case could
        // otherwise be taken for the result of one that expects 0.
        m_error.Reset();
        ServeSegments(c.complete, c.first, c.segments);
        std::vector<uint8_t> buffer(20, 0);
        uint32_t bytesRead = 0;
        EXPECT_EQ(m_gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x2200, 0, buffer.data(), 20, bytesRead, m_error),
                  c.result);
        EXPECT_EQ(m_error.GetErrorCode(), c.error) << std::hex << m_error.GetErrorCode();
        EXPECT_EQ(bytesRead, c.bytesRead);
        EXPECT_EQ(m_layer.CallsOf(kSegmentedRead).size(), c.segmentsRead);
        EXPECT_EQ(m_layer.CallsOf(kAbortTransfer).size(), c.aborts);
    }
}

// The host's stop between two write segments ends the transfer with the abort; the bytes the drive
// took before it are reported.
TEST_F(GatewayVCStoVosk, AStopBetweenSegmentsReportsTheBytesTakenBefore)
{
    // The stop is set from inside the answer to the first segment, which the drive has taken
    // whole. The gateway can act on it only before the second segment, so 255 of the 600 bytes are
    // reported.
    m_layer.respond = [this](CCommandRoot& command) {
        if (command.GetCommandId() == kSegmentedWrite) {
            Answer(command, 2, command.GetParameterLength(1));
            static_cast<void>(m_gateway.SetLockingMode(1));
        }
        return 0u;
    };
    const std::vector<uint8_t> data(600, 0x5A);
    uint32_t written = 0;
    EXPECT_FALSE(m_gateway.WriteObjectBytes(Path(), k_DeviceObjects, 0x2200, 0, data.data(), 600, written, m_error));
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_CommandAbortedByUser);
    EXPECT_EQ(written, 255u);
    EXPECT_EQ(m_layer.CallsOf(kSegmentedWrite).size(), 1u);
    EXPECT_EQ(m_layer.CallsOf(kAbortTransfer).size(), 1u);
}

// A read segment the drive refuses ends the upload with its code, after the bytes that came
// before; the upload is aborted unless the refused answer marked the last segment.
TEST_F(GatewayVCStoVosk, AFailedReadSegmentIsAbortedUnlessMarkedTheLast)
{
    constexpr uint32_t kRefusal = 0x08000020;
    for (const uint8_t control : {uint8_t{0x00}, uint8_t{0x02}}) {
        SCOPED_TRACE(control);
        m_layer.calls.clear();
        m_error.Reset();
        m_layer.respond = [control](CCommandRoot& command) {
            if (command.GetCommandId() == kGatewayVCStoVoskInitiateSegmentedRead) {
                Answer(command, 1, uint32_t{0});
                Answer(command, 2, uint32_t{10});
                const std::vector<uint8_t> data(10, 0x11);
                command.SetReturnParameterData(3, data.data(), 10);
            } else if (command.GetCommandId() == kSegmentedRead) {
                // The control byte is set although the command then fails, because the last mark
                // counts on a refused answer too: 0x02 means the upload is over at the drive, 0x00
                // that it is still open and needs the abort.
                Answer(command, 1, control);
                return kRefusal;
            }
            return 0u;
        };
        std::vector<uint8_t> buffer(20, 0);
        uint32_t bytesRead = 0;
        EXPECT_FALSE(
            m_gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x2200, 0, buffer.data(), 20, bytesRead, m_error));
        EXPECT_EQ(m_error.GetErrorCode(), kRefusal);
        EXPECT_EQ(bytesRead, 10u);
        EXPECT_EQ(m_layer.CallsOf(kAbortTransfer).size(), control == 0x02 ? 0u : 1u);
    }
}

TEST_F(GatewayVCStoVosk, AShortReadTheDriveServesSegmentedIsReadAgainUnlessLocked)
{
    m_layer.respond = [](CCommandRoot& command) {
        if (command.GetCommandId() == kGatewayVCStoVoskReadObject) {
            return k_Error_SegmentedTransferRequired;
        }
        if (command.GetCommandId() == kGatewayVCStoVoskInitiateSegmentedRead) {
            // The initiate announces 4 bytes and brings all 4 at once, so the second attempt needs
            // no segment read to fill the caller's value.
            Answer(command, 1, uint32_t{4});
            Answer(command, 2, uint32_t{4});
            Answer(command, 3, uint32_t{0x44434241});
        }
        return 0u;
    };
    uint32_t value = 0;
    uint32_t bytesRead = 0;
    ASSERT_TRUE(m_gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x1008, 0, &value, 4, bytesRead, m_error));
    EXPECT_EQ(value, 0x44434241u);

    // In locking mode 1 the same read still sends its expedited command, but the drive's demand
    // for a segmented transfer now ends in the user abort instead of an initiate. The 5-byte write
    // further down is refused before it sends any command.
    ASSERT_TRUE(m_gateway.SetLockingMode(1));
    m_layer.calls.clear();
    EXPECT_FALSE(m_gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x1008, 0, &value, 4, bytesRead, m_error));
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_CommandAbortedByUser);
    EXPECT_TRUE(m_layer.CallsOf(kGatewayVCStoVoskInitiateSegmentedRead).empty());
    const std::vector<uint8_t> data(5, 0);
    uint32_t written = 0;
    EXPECT_FALSE(m_gateway.WriteObjectBytes(Path(), k_DeviceObjects, 0x2200, 0, data.data(), 5, written, m_error));
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_CommandAbortedByUser);
    EXPECT_EQ(m_layer.calls.size(), 1u);  // only the expedited read before
}

TEST_F(GatewayVCStoVosk, AStateShownLateStillEndsTheWait)
{
    // At this pace the five-second limit has passed by the second reading. A wait that tested the
    // time before the state would report a timeout although the drive shows the wanted state.
    m_gateway.SetWaitClock(std::make_shared<CSteppedClock>(6000));  // every reading is 6 s on
    m_layer.respond = [](CCommandRoot& command) {
        // Under the CiA 402 state mask 0x6F, 0x0237 gives 0x27, the state waited for, while 0x0221
        // gives 0x21 and so cannot end the wait.
        Answer(command, 1, uint16_t{0x0237});  // operation enabled
        return 0u;
    };
    EXPECT_TRUE(m_gateway.WaitForDeviceState(Path(), 0x27, &m_error));
    m_layer.respond = [](CCommandRoot& command) {
        Answer(command, 1, uint16_t{0x0221});  // ready to switch on, for ever
        return 0u;
    };
    EXPECT_FALSE(m_gateway.WaitForDeviceState(Path(), 0x27, &m_error));
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_Timeout);
}

TEST_F(GatewayVCStoVosk, AStateWaitGivesUpAtFiveSecondsOfTheClock)
{
    // The first reading is 7, which the checks below subtract as the start of the wait. With
    // readings alone, the elapsed time first exceeds 5000 after 715 steps, at 5005 ms. Pauses run
    // on the same clock, so the upper bound also catches a pause that overshoots the limit by more
    // than a step.
    auto clock = std::make_shared<CSteppedClock>(7);
    m_gateway.SetWaitClock(clock);
    m_layer.respond = [](CCommandRoot& command) {
        Answer(command, 1, uint16_t{0x0221});  // ready to switch on, for ever
        return 0u;
    };
    EXPECT_FALSE(m_gateway.WaitForDeviceState(Path(), 0x27, &m_error));
    EXPECT_EQ(m_error.GetErrorCode(), k_Error_Timeout);
    // The first look starts the wait, the first look past 5000 ms after it ends it.
    EXPECT_GE(clock->Now() - 7, 5000u);
    EXPECT_LE(clock->Now() - 7, 5000u + 7);
}

TEST_F(GatewayVCStoVosk, AResetCountsOnlyALostAnswerAsDone)
{
    struct SCase {
        uint32_t writeCode;
        bool result;
    };
    // A drive that restarts may not answer the write that told it to, so the two codes for a
    // missing answer count as success. With an invalid handle or a closed port the write did not
    // get to the drive, and 0x06020000 is a refusal, so these fail and hand on their code.
    const SCase cases[] = {
        {0, true},
        {k_Error_SerialV2FrameNotReceived, true},
        {k_Error_CanOpenSdoResponseNotReceived, true},
        {k_Error_HandleNotValid, false},
        {k_Error_PortNotOpen, false},
        {0x06020000, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.writeCode);
        m_error.Reset();
        m_layer.respond = [&c](CCommandRoot& command) {
            // Only an object write of four bytes gets the case's code. That singles out the reset
            // itself; reads and writes of other lengths around it succeed in each case.
            return command.GetCommandId() == kGatewayVCStoVoskWriteObject && command.GetParameterLength(2) == 4 ? c.writeCode : 0u;
        };
        EXPECT_EQ(m_gateway.ResetDevice(Path(), false, &m_error), c.result);
        // An accepted lost answer must also leave no error code behind, or the caller would see
        // success and an error together.
        EXPECT_EQ(m_error.GetErrorCode(), c.result ? 0u : c.writeCode);
        // The stack timeout has to be back at its old value after a failed reset too, not just
        // after a good one.
        EXPECT_EQ(m_layer.timeoutMs, 500u);
    }
}

TEST_F(GatewayVCStoVosk, TheTimeoutBracketPutsBackOnlyWhatItRead)
{
    struct SCase {
        const char* what;
        bool settingsReadable;
        uint32_t frameTimeoutReadCode;
        std::vector<uint32_t> timeoutChanges;
        std::vector<uint32_t> frameTimeoutWrites;
    };
    // On a full run each timeout is set to 100 for the reset and then to the value read before it,
    // 500 for the stack and 321 for object 0x2005. A half that could not be read is neither
    // lowered nor restored, as there is no value to put back, while the other half and the reset
    // still run.
    const SCase cases[] = {
        {"both read", true, 0, {100, 500}, {100, 321}},
        {"stack settings unreadable", false, 0, {}, {100, 321}},
        {"frame timeout unreadable", true, 0x06020000, {100, 500}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_layer.calls.clear();
        m_layer.timeoutChanges.clear();
        m_layer.settingsReadable = c.settingsReadable;
        m_layer.respond = [&c](CCommandRoot& command) {
            uint16_t index = 0;
            command.GetParameterData(0, &index, sizeof index);
            if (command.GetCommandId() == kGatewayVCStoVoskReadObject && index == 0x2005) {
                // The value 321 is answered even when the read is refused, so a gateway that used
                // it without looking at the code would be caught by an unexpected write.
                Answer(command, 1, uint16_t{321});
                return c.frameTimeoutReadCode;
            }
            return 0u;
        };
        ASSERT_TRUE(m_gateway.ResetDevice(Path(), false, &m_error));
        EXPECT_EQ(m_layer.timeoutChanges, c.timeoutChanges);
        std::vector<uint32_t> frameTimeoutWrites;
        for (const SGatewayVCStoVoskCall& call : m_layer.CallsOf(kGatewayVCStoVoskWriteObject)) {
            if (call.first == 0x2005) {
                uint16_t value = 0;
                std::memcpy(&value, call.data.data(), std::min<size_t>(call.data.size(), 2));
                frameTimeoutWrites.push_back(value);
            }
        }
        EXPECT_EQ(frameTimeoutWrites, c.frameTimeoutWrites);
    }
}

// The object, subindex and value of every expedited write, in order.
std::vector<std::tuple<uint32_t, uint8_t, uint32_t>> ExpeditedWrites(const CScriptedDeviceLayer& layer)
{
    std::vector<std::tuple<uint32_t, uint8_t, uint32_t>> writes;
    for (const SGatewayVCStoVoskCall& call : layer.CallsOf(kGatewayVCStoVoskWriteObject)) {
        uint32_t value = 0;
        // Shorter writes are widened with zeros and longer ones cut at four bytes; taking the
        // smaller size keeps the copy inside the recorded data.
        std::memcpy(&value, call.data.data(), std::min<size_t>(call.data.size(), 4));
        writes.emplace_back(call.first, call.subIndex, value);
    }
    return writes;
}

TEST_F(GatewayVCStoVosk, TheDriveLevelRunsParameterSetsAndLeavesOtherKindsIdle)
{
    m_layer.interfaceName = "IPC";  // no frame timeout object: only the sequences' own writes
    CCommand_VCS_CanOpen restoreFactory(0x10005);
    ASSERT_TRUE(m_gateway.ProcessCommand(&restoreFactory, &m_layer, 1, 0));
    // The comparison covers order as well as content: the write to 0x1011 has to come before the
    // one to 0x1F51.
    EXPECT_EQ(ExpeditedWrites(m_layer),
              (std::vector<std::tuple<uint32_t, uint8_t, uint32_t>>{{0x1011, 4, 0x64616F6C}, {0x1F51, 1, 2}}));

    // A set number is needed: without it nothing is loaded.
    m_layer.calls.clear();
    CCommand_VCS_CanOpen load(0x10006);
    EXPECT_FALSE(m_gateway.ProcessCommand(&load, &m_layer, 1, 0));
    // ProcessCommand takes no error object, unlike the byte transfers above, so the code is read
    // from the command itself.
    uint32_t code = 0;
    load.GetErrorCode(&code);
    EXPECT_EQ(code, k_Error_BadParameter);
    EXPECT_TRUE(m_layer.CallsOf(kGatewayVCStoVoskWriteObject).empty());
    CLayerParameterSet deviceLayer(k_Layer_Device);
    const uint8_t setNumber = 3;
    ASSERT_TRUE(deviceLayer.AddParameter("ParameterSetId", &setNumber, 1, 0));
    CCommand_VCS_CanOpen storeAs(0x10007);
    ASSERT_TRUE(storeAs.AddLayerParameterSet(deviceLayer));
    m_layer.calls.clear();
    ASSERT_TRUE(m_gateway.ProcessCommand(&storeAs, &m_layer, 1, 0));
    // In {0x2110, 3, 3} the first 3 is the subindex and the second the set number from the layer
    // parameter. It is written before subindex 1, so the number is in place when the second write
    // arrives.
    EXPECT_EQ(ExpeditedWrites(m_layer),
              (std::vector<std::tuple<uint32_t, uint8_t, uint32_t>>{{0x2110, 3, 3}, {0x2110, 1, 0x65766173}}));

    CCommand_VCS_Motion averaged(0x90003);  // "GetCurrentIsAveraged" is not a drive-level command
    EXPECT_FALSE(m_gateway.ProcessCommand(&averaged, &m_layer, 1, 0));
    // The false result alone would not tell these commands from one that was tried and failed,
    // such as the load without a set number, so the status is checked as well.
    EXPECT_EQ(averaged.GetStatus(), 0);
    CCommand_DCS_Vosk lowerLayer(kGatewayVCStoVoskReadObject);
    EXPECT_FALSE(m_gateway.ProcessCommand(&lowerLayer, &m_layer, 1, 0));
    EXPECT_EQ(lowerLayer.GetStatus(), 0);
}

TEST_F(GatewayVCStoVosk, DeactivatingThePositionMarkerNeverSettlesOnItsOwnConfiguration)
{
    // The drive takes only configurations up to 3, the position marker's own.
    m_layer.respond = [this](CCommandRoot& command) {
        const SGatewayVCStoVoskCall& call = m_layer.calls.back();
        if (command.GetCommandId() == kGatewayVCStoVoskWriteObject && call.first == 0x3142 && !call.data.empty() &&
            call.data[0] > 3) {
            // This refusal drives the search on: the gateway answers it by trying the next lower
            // configuration instead of giving up.
            return 0x06090030u;
        }
        if (command.GetCommandId() == kGatewayVCStoVoskReadObject) {
            Answer(command, 1, uint16_t{0x0008});
        }
        return 0u;
    };
    CCommand_VCS_InputsOutputs deactivate(0x80014);
    const uint16_t input = 1;
    deactivate.SetParameterData(0, &input, sizeof input);
    (void)m_gateway.ProcessCommand(&deactivate, &m_layer, 1, 0);
    std::vector<uint8_t> tried;
    for (const SGatewayVCStoVoskCall& call : m_layer.CallsOf(kGatewayVCStoVoskWriteObject)) {
        if (call.first == 0x3142 && !call.data.empty()) {
            tried.push_back(call.data[0]);
        }
    }
    // The search runs down from 15 and leaves out 3, although the drive would take it, because
    // settling there would keep the input configured as position marker. 2 is the first value
    // accepted and ends the search.
    EXPECT_EQ(tried, (std::vector<uint8_t>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 2}));
}

TEST_F(GatewayVCStoVosk, DeactivatingAnAnalogSetPointNeverSettlesOnItsOwnConfiguration)
{
    // The drive takes only configurations up to the set point's own: 0 current, 1 velocity,
    // 2 position.
    const struct {
        uint32_t id;
        uint8_t own;
    } cases[] = {{0xA0014, 0}, {0xA0042, 1}, {0xA0062, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_layer.calls.clear();
        m_layer.respond = [this, own = c.own](CCommandRoot& command) {
            const SGatewayVCStoVoskCall& call = m_layer.calls.back();
            if (command.GetCommandId() == kGatewayVCStoVoskWriteObject && call.first == 0x3161 && !call.data.empty() &&
                call.data[0] > own) {
                return 0x06090030u;
            }
            return 0u;
        };
        CCommand_VCS_OperationMode deactivate(c.id);
        const uint16_t input = 1;
        deactivate.SetParameterData(0, &input, sizeof input);
        const bool result = m_gateway.ProcessCommand(&deactivate, &m_layer, 1, 0);
        std::vector<uint8_t> tried;
        for (const SGatewayVCStoVoskCall& call : m_layer.CallsOf(kGatewayVCStoVoskWriteObject)) {
            if (call.first == 0x3161 && !call.data.empty()) {
                tried.push_back(call.data[0]);
            }
        }
        std::vector<uint8_t> expected;
        // Own code 2 gives 15 down to 3 and then 1; own code 1 gives 15 down to 2 and then 0. For
        // own code 0 nothing lies below, so the list ends at 1 with each value refused.
        for (int value = 15; value >= 0; --value) {
            if (value != c.own) {
                expected.push_back(static_cast<uint8_t>(value));
            }
            if (value < c.own) {
                break;  // the first one below the own code is taken
            }
        }
        EXPECT_EQ(tried, expected);
        EXPECT_EQ(result, c.own != 0);  // the current set point's drive takes nothing else
    }
}

}  // namespace
}  // namespace arvo::test
