// tests/gateways/GatewayServoToZeltaTest.cpp
//
// The ZELTA servo gateway over a scripted device layer, for what the simulator does not do: a
// node lookup that fails, a state reached only after the wait's limit, stack settings that cannot
// be read, segments that claim more than the object or nothing at all, an abort the device keeps
// refusing, and the segment layout of the transfers.

#include "Arvo4GatewayFixture.h"

#include "core/ErrorCodes.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/zelta/GatewayServoToZelta.h"
#include "support/CommandValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

namespace arvo::test {
namespace {

using testing::ErrorCode;
using testing::Returned;
using testing::ReturnedBytes;
using testing::Set;
using testing::SetBytes;

// Run switches on these ids, and the tests compare the recorded ids against them. An id outside
// this list fails there without being recorded.
constexpr uint32_t kRead = 0x40010, kWrite = 0x40011, kInitiateRead = 0x40012, kInitiateWrite = 0x40013,
                   kSegmentRead = 0x40014, kSegmentWrite = 0x40015, kAbort = 0x40016;

// A clock the test moves on; a poll pause moves it by the pause.
class CStepClock final : public CGatewayWaitClock {
public:
    // Reading the time does not advance it. Time passes only through Sleep or a test adding to
    // now, so a wait's length is exact and no test really sleeps.
    uint32_t GetTickCount() override { return now; }
    void Sleep(uint32_t milliseconds) override { now += milliseconds; }
    uint32_t now = 1000;
};

// One recorded command. What value means depends on id, so compare it only among calls of one id,
// as Values does. A plain read leaves it at 0, and an initiate write puts its argument 3 there.
// The index says nothing for segment commands, which address no object.
struct SCall {
    uint32_t id = 0;
    uint16_t index = 0;
    uint32_t value = 0;   // control byte of a segment, abort code, first data bytes of a write
    uint32_t length = 0;  // bytes of a segment write
};

// A ZELTA below the application layer: object reads and writes from a map, segmented transfers
// with scriptable faults, and every command it ran.
class CFakeZeltaDeviceLayer final : public CDeviceCommandSetManagerBase {
public:
    static constexpr uint64_t kHandle = 0x30042;

    CFakeZeltaDeviceLayer() : CDeviceCommandSetManagerBase(0) { SetLayer(k_Layer_Device); }

    // ---- the script ----
    std::optional<uint8_t> nodeId = 1;
    // Even when this is false, GetProtocolStackSettings fills in a rate and a timeout. A gateway
    // that ignored the result would therefore put values back, and the storing test would see it.
    bool settingsReadable = true;
    uint32_t stackTimeoutMs = 500;
    // Keyed by index alone; the subindex is ignored. Values lie low byte first, so {0x00, 0x01}
    // under 0x2001 is the status 0x0100.
    std::map<uint16_t, std::vector<uint8_t>> objects{{0x2001, {0x00, 0x01}}, {0x2000, {0x00, 0x00}}};
    // Each status read takes one entry and leaves it in the object, so the last scripted status
    // keeps being answered once the queue is empty.
    std::deque<uint16_t> nextStatuses;   // what the next status reads answer, before the object
    std::function<void()> onStatusRead;  // runs on every status read
    // Runs before the command is recorded or carried out, so a hook can still change the object
    // that this same command is about to read.
    std::function<void(uint32_t id)> onCommand;
    // Changes only the reported length. The data handed back stays the real bytes, so claim and
    // content can disagree.
    std::optional<uint8_t> claimedSegmentLength;  // every upload segment claims this length
    bool uploadNeverEnds = false;                 // no segment carries the last mark
    std::optional<uint8_t> takenPerSegment;       // bytes a download segment is answered with
    // A refused abort is still recorded, and it fails without setting an error code.
    bool abortFails = false;
    uint32_t writeError = 0;

    // ---- what happened ----
    std::vector<SCall> calls;
    // Pairs of rate and timeout in the order they were set, so raising a timeout and restoring it
    // shows up as two entries.
    std::vector<std::pair<uint32_t, uint32_t>> settingsChanges;

    std::vector<uint32_t> Ids() const
    {
        std::vector<uint32_t> ids;
        for (const SCall& call : calls) {
            ids.push_back(call.id);
        }
        return ids;
    }
    std::vector<uint32_t> Values(uint32_t id) const
    {
        std::vector<uint32_t> values;
        for (const SCall& call : calls) {
            if (call.id == id) {
                values.push_back(call.value);
            }
        }
        return values;
    }

    // The result goes both into the return value and into the command's status with its error,
    // because the gateway may look at either. Both handles are ignored.
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        if (onCommand) {
            onCommand(command->GetCommandId());
        }
        CErrorInfo errorInfo;
        const bool result = Run(*command, errorInfo);
        command->SetStatus(result, &errorInfo);
        return result;
    }
    // Answers just one question: the one-byte NodeId of the device layer. Everything else, and
    // NodeId itself once nodeId is reset, fails with k_Error_BadParameter, the code the lookup
    // test expects to find on the outer command.
    bool GetParameterData(int32_t layer, uint64_t, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo) override
    {
        if (layer != k_Layer_Device || name != "NodeId" || size != 1 || !nodeId) {
            if (errorInfo != nullptr) {
                errorInfo->SetErrorCode(k_Error_BadParameter);
            }
            return false;
        }
        *static_cast<uint8_t*>(buffer) = *nodeId;
        return true;
    }
    bool GetProtocolStackSettings(uint64_t, uint32_t& rate, uint32_t& timeoutMs, CErrorInfo*) override
    {
        rate = 115200;
        timeoutMs = stackTimeoutMs;
        return settingsReadable;
    }
    // The new timeout is kept, so a later read of the settings returns it. That is how a test can
    // tell from stackTimeoutMs whether the old value came back.
    bool SetProtocolStackSettings(uint64_t, uint32_t rate, uint32_t timeoutMs, int32_t, CErrorInfo*) override
    {
        settingsChanges.emplace_back(rate, timeoutMs);
        stackTimeoutMs = timeoutMs;
        return true;
    }

private:
    template <class T>
    static T Argument(const CCommandRoot& command, int32_t index)
    {
        T value{};
        command.GetParameterData(index, &value, sizeof value);
        return value;
    }
    // A length of 0 skips the call, since an empty vector may have no buffer to pass.
    static std::vector<uint8_t> Bytes(const CCommandRoot& command, int32_t index, uint32_t length)
    {
        std::vector<uint8_t> bytes(length);
        if (length > 0) {
            command.GetParameterData(index, bytes.data(), length);
        }
        return bytes;
    }
    // Shorter data leaves the upper bytes at 0: a two-byte write of 01 00 is recorded as 1 on a
    // little-endian host. Longer data is cut after four bytes.
    static uint32_t First4(const std::vector<uint8_t>& bytes)
    {
        uint32_t value = 0;
        std::memcpy(&value, bytes.data(), std::min<size_t>(bytes.size(), sizeof value));
        return value;
    }
    static bool Fail(CErrorInfo& errorInfo, uint32_t code)
    {
        errorInfo.SetErrorCode(code);
        return false;
    }

    // Serves plain and segmented reads alike, so either kind of read of 0x2001 uses up a scripted
    // status. The order matters: the hook runs first, then the next status replaces the object,
    // then the lookup answers with it. A status of 0x0200 is stored as 00 02.
    bool Find(uint16_t index, std::vector<uint8_t>& bytes)
    {
        if (index == 0x2001) {
            if (onStatusRead) {
                onStatusRead();
            }
            if (!nextStatuses.empty()) {
                const uint16_t status = nextStatuses.front();
                nextStatuses.pop_front();
                objects[0x2001] = {static_cast<uint8_t>(status), static_cast<uint8_t>(status >> 8)};
            }
        }
        const auto found = objects.find(index);
        if (found == objects.end()) {
            return false;
        }
        bytes = found->second;
        return true;
    }

    bool Run(CCommandRoot& command, CErrorInfo& errorInfo)
    {
        const uint32_t id = command.GetCommandId();
        // Argument 1 is the object index for the commands that address an object. A segment write
        // has a different argument layout and replaces the whole record below.
        SCall call{id, Argument<uint16_t>(command, 1), 0, 0};
        std::vector<uint8_t> bytes;
        switch (id) {
        case kRead:
            calls.push_back(call);
            if (!Find(call.index, bytes)) {
                return Fail(errorInfo, 0x06020000);
            }
            // A plain read answers exactly four bytes: a two-byte status is padded with zeros, and
            // a longer object is cut.
            bytes.resize(4, 0);
            command.SetReturnParameterData(1, bytes.data(), 4);
            return true;
        case kWrite: {
            bytes = Bytes(command, 3, Argument<uint32_t>(command, 4));
            call.value = First4(bytes);
            calls.push_back(call);
            // The write has been recorded by now, so a test sees the attempt even though the
            // object keeps its old bytes.
            if (writeError != 0) {
                return Fail(errorInfo, writeError);
            }
            objects[call.index] = bytes;
            return true;
        }
        case kInitiateRead: {
            calls.push_back(call);
            // The upload works on a copy, so changing or erasing the object afterwards does not
            // disturb a transfer already begun.
            if (!Find(call.index, m_upload)) {
                return Fail(errorInfo, 0x06020000);
            }
            m_uploaded = 0;
            const auto length = static_cast<uint32_t>(m_upload.size());
            command.SetReturnParameterData(1, &length, sizeof length);
            return true;
        }
        case kSegmentRead: {
            call.value = Argument<uint8_t>(command, 1);
            calls.push_back(call);
            // At most 32 bytes per segment: an object of 40 bytes goes out as 32 and then 8. Once
            // everything is out the count is 0, because m_uploaded cannot pass the size.
            const size_t count = std::min<size_t>(m_upload.size() - m_uploaded, 32);
            const bool last = !uploadNeverEnds && m_uploaded + count >= m_upload.size();
            const uint8_t length = claimedSegmentLength.value_or(static_cast<uint8_t>(count));
            // Bit 0 echoes the toggle of the request and bit 1 is the last mark. The second
            // segment of 40 bytes, asked for with 1, is answered with 3, or with 1 if
            // uploadNeverEnds is set.
            const auto control = static_cast<uint8_t>((call.value & 1) | (last ? 2 : 0));
            command.SetReturnParameterData(1, &length, 1);
            command.SetReturnParameterData(2, &control, 1);
            command.SetReturnParameterData(3, m_upload.data() + m_uploaded, static_cast<uint32_t>(count));
            m_uploaded += count;
            return true;
        }
        case kInitiateWrite:
            m_downloadIndex = call.index;
            // Drops what an earlier, unfinished download gathered; otherwise those bytes would
            // come first in the next object.
            m_download.clear();
            call.value = Argument<uint32_t>(command, 3);
            calls.push_back(call);
            return true;
        case kSegmentWrite: {
            const auto length = Argument<uint8_t>(command, 0);
            const auto control = Argument<uint8_t>(command, 1);
            call = SCall{id, 0, control, length};
            calls.push_back(call);
            bytes = Bytes(command, 2, length);
            // The device cannot take more than it was sent: with 40 scripted, a segment of 59
            // yields 40, and a final one of 20 yields 20.
            const uint8_t taken = std::min(takenPerSegment.value_or(length), length);
            m_download.insert(m_download.end(), bytes.begin(), bytes.begin() + taken);
            // Only the segment with the last mark changes the object, and it stores whatever was
            // taken until then, however much that is.
            if ((control & 2) != 0) {
                objects[m_downloadIndex] = m_download;
            }
            command.SetReturnParameterData(1, &taken, 1);
            return true;
        }
        case kAbort:
            call.value = Argument<uint32_t>(command, 3);
            calls.push_back(call);
            return !abortFails;
        default:
            return false;
        }
    }

    std::vector<uint8_t> m_upload;
    size_t m_uploaded = 0;
    std::vector<uint8_t> m_download;
    uint16_t m_downloadIndex = 0;
};

// Counts up from 1, so for the sizes used here (at most 130) no byte repeats and none is 0. A
// lost, doubled or shifted byte shows, as does data mistaken for zero padding.
std::vector<uint8_t> ServoToZeltaPattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

class ZeltaGateway : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so the clock exists. The gateway
    // and the test then share it, and a test can move the time in the middle of a wait.
    ZeltaGateway() { gateway.SetWaitClock(clock); }

    // Leaves the parameters as MakeVcsCommand made them. The return value is dropped on purpose:
    // the tests judge by the status and error code kept in the command.
    std::unique_ptr<CCommandRoot> Execute(uint32_t id)
    {
        auto command = MakeVcsCommand(id);
        (void)command->ExecuteThrough(&gateway, nullptr, &device, CFakeZeltaDeviceLayer::kHandle, 0);
        return command;
    }
    // On return, parameter 0 holds the data, as long as the requested count, and parameter 1 the
    // number of bytes really read.
    std::unique_ptr<CCommandRoot> GetObject(uint16_t index, uint32_t count)
    {
        auto command = MakeVcsCommand(0xB0001);
        Set<uint16_t>(*command, 0, index);
        Set<uint8_t>(*command, 1, 0);
        Set<uint32_t>(*command, 2, count);
        (void)command->ExecuteThrough(&gateway, nullptr, &device, CFakeZeltaDeviceLayer::kHandle, 0);
        return command;
    }
    // On return, parameter 0 holds the number of bytes the device took.
    std::unique_ptr<CCommandRoot> SetObject(uint16_t index, const std::vector<uint8_t>& data)
    {
        auto command = MakeVcsCommand(0xB0002);
        Set<uint16_t>(*command, 0, index);
        Set<uint8_t>(*command, 1, 0);
        SetBytes(*command, 2, data);
        Set<uint32_t>(*command, 3, static_cast<uint32_t>(data.size()));
        (void)command->ExecuteThrough(&gateway, nullptr, &device, CFakeZeltaDeviceLayer::kHandle, 0);
        return command;
    }
    static bool Succeeded(const CCommandRoot& command) { return command.GetStatus() == k_CommandStatus_Successful; }

    std::shared_ptr<CStepClock> clock = std::make_shared<CStepClock>();
    CFakeZeltaDeviceLayer device;
    CGatewayServoToZelta gateway;
};

TEST_F(ZeltaGateway, AFailedNodeLookupFailsEveryNodeCommandWithItsErrorAndSendsNothing)
{
    device.nodeId.reset();
    for (uint32_t id : {0xE0011u, 0xE0006u, 0xE0001u, 0x40001u, 0xB0011u, 0xB0012u, 0xD0003u, 0x50002u}) {
        const auto command = Execute(id);
        EXPECT_FALSE(Succeeded(*command)) << std::hex << id;
        EXPECT_EQ(ErrorCode(*command), k_Error_BadParameter) << std::hex << id;
    }
    EXPECT_TRUE(device.calls.empty());
}

// The outcome hangs on the state in the last read, not on the clock: both cases run past the limit
// at the same moment, and only the one whose fourth status is 0x0200 succeeds.
TEST_F(ZeltaGateway, EnablingSucceedsWhenTheStateCameWithTheReadAfterTheLimit)
{
    struct SCase {
        std::deque<uint16_t> statuses;  // the first is read before the enable order
        bool enabled;
    };
    // Every status read moves the clock 700 ms: the fourth read comes 2100 ms into the wait.
    for (const SCase& c :
         {SCase{{0x0100, 0x0100, 0x0100, 0x0200}, true}, SCase{{0x0100, 0x0100, 0x0100, 0x0100}, false}}) {
        device.nextStatuses = c.statuses;
        device.onStatusRead = [this] { clock->now += 700; };
        const auto command = Execute(0xE0006);
        EXPECT_EQ(Succeeded(*command), c.enabled);
        EXPECT_EQ(ErrorCode(*command), c.enabled ? 0u : k_Error_Timeout);
        // One enable order per case: the wait only reads and does not repeat the order.
        EXPECT_EQ(device.Values(kWrite), std::vector<uint32_t>{0x0001});
        device.calls.clear();
        device.objects[0x2001] = {0x00, 0x01};
    }
}

// An already enabled device (0x0200) is a success with nothing to do; the other three states are
// refused. The calls are not cleared between cases, so the check after the loop covers all four.
TEST_F(ZeltaGateway, EnablesOnlyFromDisabledAndNeverReportsAFailureWithoutCode)
{
    struct SCase {
        uint16_t status;
        bool result;
    };
    for (const SCase& c : {SCase{0x0200, true}, SCase{0x1000, false}, SCase{0x0300, false}, SCase{0x0000, false}}) {
        device.nextStatuses = {c.status};
        const auto command = Execute(0xE0006);
        EXPECT_EQ(Succeeded(*command), c.result) << std::hex << c.status;
        EXPECT_EQ(ErrorCode(*command), c.result ? 0u : k_Error_CommandFailed) << std::hex << c.status;
    }
    EXPECT_TRUE(device.Values(kWrite).empty());
}

// The longer timeout must be taken back after a failed write too, and the write's own error must
// survive that step. With unreadable settings there is nothing to restore, so nothing may be
// changed either.
TEST_F(ZeltaGateway, StoringPutsBackOnlyTheStackSettingsItRead)
{
    struct SCase {
        bool readable;
        uint32_t writeError;
        std::vector<std::pair<uint32_t, uint32_t>> changes;
    };
    for (const SCase& c : {SCase{true, 0, {{115200, 5000}, {115200, 500}}},
                           SCase{true, 0x08000020, {{115200, 5000}, {115200, 500}}}, SCase{false, 0, {}}}) {
        device.settingsReadable = c.readable;
        device.writeError = c.writeError;
        device.settingsChanges.clear();
        const auto command = Execute(0xB0011);
        EXPECT_EQ(ErrorCode(*command), c.writeError);
        EXPECT_EQ(device.settingsChanges, c.changes);
        EXPECT_EQ(device.stackTimeoutMs, 500u);
    }
    // One write for each of the three cases: unreadable settings do not keep the store order from
    // going out.
    EXPECT_EQ(device.Values(kWrite), (std::vector<uint32_t>(3, 0x65766173)));
}

// The segment claims 50 bytes but carries 10. The count must be 10, and the other 6 of the 16
// requested bytes must stay zero.
TEST_F(ZeltaGateway, ASegmentClaimingMoreThanTheObjectCountsOnlyTheBytesStored)
{
    device.objects[0x5010] = ServoToZeltaPattern(10);
    device.claimedSegmentLength = 50;
    const auto command = GetObject(0x5010, 16);
    ASSERT_TRUE(Succeeded(*command)) << std::hex << ErrorCode(*command);
    EXPECT_EQ(Returned<uint32_t>(*command, 1), 10u);
    std::vector<uint8_t> expected = ServoToZeltaPattern(10);
    expected.resize(16, 0);
    EXPECT_EQ(ReturnedBytes(*command, 0), expected);
}

TEST_F(ZeltaGateway, AnUploadThatNeverMarksItsEndIsClosedOnceTheObjectCame)
{
    device.objects[0x5010] = ServoToZeltaPattern(40);
    device.uploadNeverEnds = true;
    const auto command = GetObject(0x5010, 40);
    ASSERT_TRUE(Succeeded(*command)) << std::hex << ErrorCode(*command);
    // The 40 bytes come as 32 and 8 with toggles 0 and 1. No third segment is requested although
    // the last mark is missing, and the transfer is closed by an abort with code 0.
    EXPECT_EQ(device.Values(kSegmentRead), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(device.Ids().back(), kAbort);
    EXPECT_EQ(device.Values(kAbort), (std::vector<uint32_t>{0}));
}

// Without progress and without a last mark, a loop that waits for either would run forever. One
// empty segment has to be enough to give up, in both directions.
TEST_F(ZeltaGateway, SegmentsThatMoveNothingEndTheTransferWithAFailure)
{
    device.objects[0x5010] = ServoToZeltaPattern(10);
    device.claimedSegmentLength = 0;
    device.uploadNeverEnds = true;
    auto command = GetObject(0x5010, 10);
    EXPECT_EQ(ErrorCode(*command), k_Error_CommandFailed);
    EXPECT_EQ(device.Values(kSegmentRead).size(), 1u);
    EXPECT_EQ(device.Ids().back(), kAbort);
    // A transfer a segment ended is aborted with the host's code, not the size abort's 0.
    EXPECT_EQ(device.Values(kAbort), (std::vector<uint32_t>{0xFFFFFFFF}));

    device.calls.clear();
    device.takenPerSegment = 0;
    command = SetObject(0x5010, ServoToZeltaPattern(10));
    EXPECT_EQ(ErrorCode(*command), k_Error_CommandFailed);
    EXPECT_EQ(Returned<uint32_t>(*command, 0), 0u);
    EXPECT_EQ(device.Ids(), (std::vector<uint32_t>{kInitiateWrite, kSegmentWrite, kAbort}));
    EXPECT_EQ(device.Values(kAbort), (std::vector<uint32_t>{0xFFFFFFFF}));
}

TEST_F(ZeltaGateway, AnAbortTheDeviceKeepsRefusingEndsTheTransferAfterAFewAttempts)
{
    device.objects[0x5010] = ServoToZeltaPattern(100);
    device.abortFails = true;
    // The lock has to come on while the initiate step runs: set earlier, it would refuse the
    // transfer before any command. The gateway notices it before the first segment and turns to
    // aborting.
    device.onCommand = [this](uint32_t id) {
        if (id == kInitiateRead || id == kInitiateWrite) {
            (void)gateway.SetLockingMode(1);
        }
    };
    // The hook of the first round leaves the gateway locked, so each round unlocks it before
    // starting its transfer.
    for (bool reading : {true, false}) {
        (void)gateway.SetLockingMode(0);
        device.calls.clear();
        const auto command = reading ? GetObject(0x5010, 100) : SetObject(0x5010, ServoToZeltaPattern(100));
        EXPECT_EQ(ErrorCode(*command), k_Error_CommandAbortedByUser);
        EXPECT_EQ(device.Values(kAbort), (std::vector<uint32_t>(3, 0xFFFFFFFF)));
        EXPECT_EQ(device.Ids().size(), 4u) << "the initiate step, then only the aborts";
    }
}

// Bit 0 of the control byte alternates from 0, and bit 1 marks the last segment, so 60 bytes give
// 0x00 and then 0x01 | 0x02 = 0x03. When the device takes 40 of the first 59, the next segment
// starts at byte 41 and is itself 40 long, leaving 20: 40 + 40 + 20 = 100.
TEST_F(ZeltaGateway, LaysOutSegmentsByToggleLastMarkAndWhatTheDeviceTook)
{
    struct SCase {
        size_t length;
        std::optional<uint8_t> taken;
        std::vector<uint32_t> controls;
        std::vector<uint32_t> lengths;
    };
    for (const SCase& c :
         {SCase{60, {}, {0x00, 0x03}, {59, 1}}, SCase{59, {}, {0x02}, {59}},
          SCase{130, {}, {0x00, 0x01, 0x02}, {59, 59, 12}}, SCase{100, 40, {0x00, 0x01, 0x02}, {59, 40, 20}}}) {
        device.calls.clear();
        device.takenPerSegment = c.taken;
        const auto command = SetObject(0x5010, ServoToZeltaPattern(c.length));
        std::vector<uint32_t> lengths;
        for (const SCall& call : device.calls) {
            if (call.id == kSegmentWrite) {
                lengths.push_back(call.length);
            }
        }
        EXPECT_EQ(device.Values(kSegmentWrite), c.controls) << c.length;
        EXPECT_EQ(lengths, c.lengths) << c.length;
        EXPECT_TRUE(Succeeded(*command)) << c.length;
        // Equality with the pattern proves that bytes the device did not take were sent again,
        // once and in order.
        EXPECT_EQ(device.objects[0x5010], ServoToZeltaPattern(c.length));
    }
}

// Four bytes travel in one plain write, which the lock lets pass. Five need a segmented transfer,
// and that is refused before its initiate step, so the plain write stays the only command.
TEST_F(ZeltaGateway, TheLockingModeRefusesOnlyTransfersBeyondFourBytes)
{
    (void)gateway.SetLockingMode(1);
    EXPECT_TRUE(Succeeded(*SetObject(0x3000, ServoToZeltaPattern(4))));
    const auto refused = SetObject(0x5010, ServoToZeltaPattern(5));
    EXPECT_EQ(ErrorCode(*refused), k_Error_CommandAbortedByUser);
    EXPECT_EQ(device.Ids(), std::vector<uint32_t>{kWrite});
}

TEST_F(ZeltaGateway, ReadsTheDeviceNameShortWhenTheLongReadIsRefused)
{
    device.objects[0x5000] = {'A', 'B', 'C', 'D'};
    // Erasing the object just before the initiate read makes Find fail for it; restoring it just
    // before the plain read lets that one succeed. The gateway thus sees the long form refused and
    // the short form answered.
    device.onCommand = [this](uint32_t id) {
        if (id == kInitiateRead) {
            device.objects.erase(0x5000);  // refused; the expedited read after it finds the name again
        } else if (id == kRead) {
            device.objects[0x5000] = {'A', 'B', 'C', 'D'};
        }
    };
    const auto command = Execute(0xD0003);
    ASSERT_TRUE(Succeeded(*command)) << std::hex << ErrorCode(*command);
    const std::vector<uint8_t> name = ReturnedBytes(*command, 0);
    // The comparison includes the length, so trailing zeros in the returned name would fail it.
    EXPECT_EQ(std::string(name.begin(), name.end()), "ABCD");
}

}  // namespace
}  // namespace arvo::test
