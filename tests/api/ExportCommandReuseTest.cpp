// tests/api/ExportCommandReuseTest.cpp
//
// An export builds its command once and reuses it: every call still runs on a command that holds
// exactly what a fresh one holds (nothing of an earlier call, a failed one least of all), two
// threads on one export each run their own command, and the same holds end to end against a
// simulated ARVO4.

#include "api/FakeCommunicationModel.h"
#include "support/SimulatedArvo4.h"

#include "api/ExportFrame.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/ErrorInfo.h"
#include "core/LayerParameterStack.h"
#include "sim/Arvo4Objects.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace arvo::test {
namespace {

using ReuseBytes = std::vector<uint8_t>;

// Everything of a command that a handler below the export can see.
struct SReuseSnapshot {
    std::string name;
    int32_t layer = 0;
    uint32_t commandId = 0;
    uint32_t timeout = 0;
    int32_t status = 0;
    bool hasErrorInfo = false;
    bool recordFlag = false;
    bool traceFlag = false;
    bool gatewayStillLocked = false;
    uint32_t commandDuration = 0;
    uint32_t journalRunTime = 0;
    std::vector<ReuseBytes> arguments;
    std::vector<ReuseBytes> returnValues;
    // One version for each set, in stack order, so a missing set, an extra one or the set of
    // another node makes two snapshots unequal.
    std::vector<uint64_t> layerSetVersions;

    // Compares member by member, so a field added above takes part at once; it must then be filled
    // in SnapshotOf too, or both sides just hold its default.
    bool operator==(const SReuseSnapshot&) const = default;
};

// Copies the bytes out, because a span does not own them: the handler overwrites the command's
// values right after the snapshot, and the comparison happens when the call is over.
template <typename Entries>
std::vector<ReuseBytes> ReuseValuesOf(const Entries& entries)
{
    std::vector<ReuseBytes> values;
    for (const auto& entry : entries) {
        const std::span<const uint8_t> bytes = entry.GetValueBytes();
        values.emplace_back(bytes.begin(), bytes.end());
    }
    return values;
}

// Used for the command that reaches the model and for the freshly built one alike, so both sides
// of the comparison are read in the same way.
SReuseSnapshot SnapshotOf(const CCommandRoot& command)
{
    SReuseSnapshot snapshot;
    snapshot.name = command.GetName();
    snapshot.layer = command.GetLayer();
    snapshot.commandId = command.GetCommandId();
    snapshot.timeout = command.GetTimeout();
    snapshot.status = command.GetStatus();
    // Records just the presence of an error info, not its code; a command that has not run yet is
    // expected to have none.
    snapshot.hasErrorInfo = command.GetStoredErrorInfo() != nullptr;
    snapshot.recordFlag = command.GetRecordFlag();
    snapshot.traceFlag = command.GetTraceFlag();
    snapshot.gatewayStillLocked = command.IsGatewayStillLocked();
    snapshot.commandDuration = command.GetJournalTime().GetCommandDuration();
    snapshot.journalRunTime = command.GetJournalTime().GetJournalRunTime();
    snapshot.arguments = ReuseValuesOf(command.GetParameterInfo().GetParameters());
    snapshot.returnValues = ReuseValuesOf(command.GetParameterInfo().GetReturnParameters());
    const CLayerParameterStack& stack = command.GetLayerParameterStack();
    for (size_t i = 0; i < stack.GetCount(); ++i) {
        snapshot.layerSetVersions.push_back(stack.GetSet(i)->GetVersion());
    }
    return snapshot;
}

// Leaves a mark on everything a run may change, then fails with a code.
bool ReuseMarkEverythingAndFail(CCommandRoot& command)
{
    // The export must hand this value out as the written count although the run fails, and a later
    // call must not show it again.
    const uint32_t count = 0xA5A5A5A5;
    command.SetReturnParameterData(0, &count, sizeof count);
    // Six bytes is a length that no entry of the calls table uses (8, 2, 0, 40, 1), so data left
    // over from a run differs in size as well as in content.
    const uint8_t other[6] = {9, 9, 9, 9, 9, 9};
    command.SetParameterData(2, other, sizeof other);
    command.SetTimeout(17);
    command.SetRecordFlag(false);
    command.SetTraceFlag(false);
    command.SetGatewayStillLocked(true);
    command.GetJournalTime().SetCommandDuration(1234);
    command.GetJournalTime().SetJournalRunTime(5678);
    CErrorInfo failure;
    failure.SetErrorCode(0x05040000);
    command.SetStatus(false, &failure);
    return false;
}

// The fake scope is a member and so exists before SetUp runs; VCS_OpenDevice therefore already
// reaches the fake model, which accepts no device name but "ARVO4".
class ExportCommandReuse : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_handle = VCS_OpenDevice("ARVO4", "CANopen", "USB", "USB0", nullptr);
        ASSERT_NE(m_handle, nullptr);
    }

    // The object is fixed at 0x2005, subindex 1. FreshSetObjectSnapshot repeats the same pair, and
    // the two must change together or every comparison fails.
    ArvoBool SetObject(uint16_t node, const ReuseBytes& data, uint32_t* written, unsigned int* code)
    {
        // For an empty vector data() may be null; it then goes in together with length 0.
        return VCS_SetObject(m_handle, node, 0x2005, 1, data.data(), static_cast<uint32_t>(data.size()), written,
                             code);
    }

    CFakeModelScope m_fake;
    ArvoHandle m_handle = nullptr;
};

// What a command built for the call holds when it reaches the model, the export's arguments in.
SReuseSnapshot FreshSetObjectSnapshot(uint16_t node, const ReuseBytes& data)
{
    // The id is part of the snapshot, so the comparison also checks that the export runs command
    // 0x10002.
    CCommand_VCS_CanOpen fresh(0x10002);
    const uint16_t index = 0x2005;
    const uint8_t subIndex = 1;
    const auto length = static_cast<uint32_t>(data.size());
    // Index, subindex, data and length go in at positions 0 to 3. The checks report an argument
    // that is refused here, which would otherwise show up just as an unexplained difference later.
    EXPECT_TRUE(fresh.SetParameterData(0, &index, sizeof index));
    EXPECT_TRUE(fresh.SetParameterData(1, &subIndex, sizeof subIndex));
    EXPECT_TRUE(fresh.SetParameterData(2, data.data(), length));
    EXPECT_TRUE(fresh.SetParameterData(3, &length, sizeof length));
    // Comparing versions works because building the set for the same node twice gives the same
    // version; with a new version on each build no snapshot could match.
    CLayerParameterStack nodeStack;
    EXPECT_TRUE(BuildNodeParameterStack(node, nodeStack));
    fresh.SetLayerParameterStack(nodeStack);
    return SnapshotOf(fresh);
}

// Runs the calls on one export, each of them failing, so from the second entry on every call
// follows a failed one that altered its command.
TEST_F(ExportCommandReuse, EveryCallRunsOnWhatAFreshCommandHoldsAlsoAfterAFailedCall)
{
    // The order matters, as each entry is judged against what the one before may have left: the
    // data goes from 8 bytes to 2, to none, up to 40 and down to 1, while the node goes from 1 to
    // 7 and back.
    const struct {
        uint16_t node;
        ReuseBytes data;
    } calls[] = {
        {1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {1, {0x11, 0x22}},  // shorter data: nothing of the longer one stays
        {7, {}},            // no data, another node
        {1, ReuseBytes(40, 0x5A)},  // more than a value holds inline
        {1, {0x33}},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(::testing::Message() << "node " << call.node << ", " << call.data.size() << " bytes");
        SReuseSnapshot seen;
        // The snapshot has to come before the marks, or it would show the marks instead of the
        // state on arrival. The handler refers to this round's local variable, so it is set anew
        // in each round before the call.
        m_fake.script.commandHandler = [&seen](CCommandRoot& command) {
            seen = SnapshotOf(command);
            return ReuseMarkEverythingAndFail(command);
        };
        uint32_t written = 0;
        unsigned int code = 0;
        EXPECT_EQ(SetObject(call.node, call.data, &written, &code), 0);
        EXPECT_EQ(code, 0x05040000u);
        EXPECT_EQ(written, 0xA5A5A5A5u) << "a failed call still hands out its return values";
        EXPECT_TRUE(seen == FreshSetObjectSnapshot(call.node, call.data));
        // Checked apart from the comparison, which would also hold if the fresh command and the
        // reused one were wrong in the same way.
        EXPECT_EQ(seen.status, k_CommandStatus_Idle);
        EXPECT_FALSE(seen.hasErrorInfo);
    }
}

// The first call leaves 0xA5A5A5A5 in the return value; the second one sets nothing but its
// status, so whatever comes out is what the command held at its start.
TEST_F(ExportCommandReuse, ACallThatSetsNoReturnValueHandsBackTheFreshZerosNotTheLastCallsValues)
{
    m_fake.script.commandHandler = ReuseMarkEverythingAndFail;
    uint32_t written = 0;
    unsigned int code = 0;
    EXPECT_EQ(SetObject(1, {1, 2}, &written, &code), 0);
    // Stops the test if the mark did not arrive, since a zero after the second call would then
    // prove nothing.
    ASSERT_EQ(written, 0xA5A5A5A5u);

    m_fake.script.commandHandler = [](CCommandRoot& command) {
        command.SetStatus(true, nullptr);
        return true;
    };
    // A value that is neither the mark nor zero: the 0 expected below must have been written by
    // the export, and an untouched variable would still hold 77.
    written = 77;
    code = 77;
    EXPECT_EQ(SetObject(1, {1, 2}, &written, &code), 1);
    EXPECT_EQ(written, 0u);
}

// Both threads' calls are held inside the model until the other arrives, so that the export has
// two calls in flight; each must run on a command of its own and get its own values back.
TEST_F(ExportCommandReuse, TwoThreadsOnOneExportEachRunTheirOwnCommand)
{
    // Guards the three variables below while the threads run. The test reads them without it at
    // the end, which is fine because both threads are joined by then.
    std::mutex mutex;
    std::condition_variable bothIn;
    // Addresses of the commands now inside the handler. Inserting an address that is already there
    // means that two calls run on one command.
    std::set<const CCommandRoot*> inFlight;
    size_t overlapped = 0;
    bool shared = false;
    m_fake.script.commandHandler = [&](CCommandRoot& command) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The insert comes first in effect on every call that has not yet seen sharing; once
            // shared is true it stays true.
            shared = shared || !inFlight.insert(&command).second;
            bothIn.notify_all();
            // Held until both are in once; later calls overlap as they come.
            if (overlapped == 0 &&
                bothIn.wait_for(lock, std::chrono::milliseconds(500), [&] { return inFlight.size() >= 2; })) {
                // The second thread to arrive finds two entries, counts and goes on, and later
                // calls skip the wait. If calls never overlapped, each would wait out its 500 ms
                // and the count would stay 0, so the test would end in a failure and not hang.
                ++overlapped;
            }
        }
        uint16_t index = 0;
        command.GetParameterData(0, &index, sizeof index);
        // Repeats the index in both halves: 0x2002 gives 0x20022002 and 0x3003 gives 0x30033003,
        // so a value that went to the wrong thread is recognised.
        const uint32_t value = 0x10000u * index + index;
        const uint32_t count = sizeof value;
        command.SetReturnParameterData(0, &value, sizeof value);
        command.SetReturnParameterData(1, &count, sizeof count);
        // The even index 0x2002 succeeds and the odd 0x3003 fails, so results swapped between the
        // threads show as well. The failing thread still expects its value and count.
        command.SetStatus(index % 2 == 0, nullptr);
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Must happen before the handler returns: afterwards the export may use the same
            // command for its next call, and an address still listed would be taken for sharing.
            inFlight.erase(&command);
        }
        return index % 2 == 0;
    };
    constexpr int k_Calls = 50;
    // Counts mismatches in an int that belongs to one thread, so the loop needs no lock and the
    // main thread checks the totals once.
    auto run = [this](uint16_t index, int& wrong) {
        for (int i = 0; i < k_Calls; ++i) {
            uint32_t value = 0;
            uint32_t count = 0;
            const ArvoBool done = VCS_GetObject(m_handle, 1, index, 0, &value, sizeof value, &count, nullptr);
            if (value != 0x10000u * index + index || count != sizeof value || done != (index % 2 == 0 ? 1 : 0)) {
                ++wrong;
            }
        }
    };
    int wrongA = 0;
    int wrongB = 0;
    // std::thread copies its arguments, so the counter goes in through std::ref; the braces make
    // the index a uint16_t as the lambda expects.
    std::thread a(run, uint16_t{0x2002}, std::ref(wrongA));
    std::thread b(run, uint16_t{0x3003}, std::ref(wrongB));
    // Both joins come before the checks, and they also keep the captured locals alive for as long
    // as the threads use them.
    a.join();
    b.join();
    EXPECT_EQ(wrongA, 0);
    EXPECT_EQ(wrongB, 0);
    EXPECT_FALSE(shared) << "two calls in flight ran on one command";
    EXPECT_GT(overlapped, 0u) << "the calls never overlapped";
}

// ---- end to end ----

class ExportCommandReuseOnArvo4 : public CSimulatedArvo4Test {
protected:
    // The caller sizes the vector first: its size is passed as the room for data and is not
    // changed afterwards, so count alone tells how many bytes are valid. The node is always 1.
    bool Read(ArvoHandle handle, uint16_t index, uint8_t subIndex, ReuseBytes& bytes, uint32_t& count,
              unsigned int& code)
    {
        return ARVO_EXPORT(VCS_GetObject)(handle, 1, index, subIndex, bytes.data(),
                                          static_cast<uint32_t>(bytes.size()), &count, &code) != 0;
    }
    // Takes the expected bytes straight from the simulated device's dictionary, without going
    // through an export. The outcome of the read is dropped, so callers check the size of the
    // result before they rely on it.
    ReuseBytes DeviceBytes(uint16_t index, uint8_t subIndex)
    {
        return Device().WithDevice([&](arvosim::CArvo4Device& device) {
            ReuseBytes bytes;
            static_cast<void>(device.Dictionary().Read(index, subIndex, bytes));
            return bytes;
        });
    }
};

// A call refused before any gateway writes its return values hands out those of its command:
// the zeros of a fresh one, not the values of the good call before it.
TEST_F(ExportCommandReuseOnArvo4, ACallRefusedAfterAGoodOneHandsBackNothingOfTheGoodOne)
{
    const ReuseBytes vendor = DeviceBytes(arvosim::arvo4::kIdentity, 1);
    ASSERT_EQ(vendor.size(), 4u);
    const auto unknownHandle = reinterpret_cast<ArvoHandle>(0x40055);
    // From the second round on, the good call also follows refused ones, so both orders are
    // covered.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ReuseBytes bytes(4, 0xEE);
        uint32_t count = 99;
        unsigned int code = 99;
        ASSERT_TRUE(Read(Handle(), arvosim::arvo4::kIdentity, 1, bytes, count, code)) << std::hex << code;
        EXPECT_EQ(bytes, vendor);
        EXPECT_EQ(count, 4u);
        int32_t position = 99;
        // Leaves a position behind in this export's command; the refused call at the end of the
        // round must hand out 0 instead.
        ASSERT_TRUE(ARVO_EXPORT(VCS_GetPositionIs)(Handle(), 1, &position, &code)) << std::hex << code;

        // Filled with 0xEE again, so the zeros expected below must come from the refused call and
        // cannot be an untouched buffer or the vendor bytes read before.
        bytes.assign(4, 0xEE);
        count = 99;
        EXPECT_FALSE(Read(unknownHandle, arvosim::arvo4::kIdentity, 1, bytes, count, code));
        EXPECT_EQ(code, static_cast<unsigned int>(ARVO_E_HANDLE_NOT_VALID)) << std::hex << code;
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(bytes, ReuseBytes(4, 0)) << "the empty data of a fresh command, not the vendor id";
        position = 99;
        EXPECT_FALSE(ARVO_EXPORT(VCS_GetPositionIs)(unknownHandle, 1, &position, &code));
        EXPECT_EQ(position, 0);
    }
}

// Unlike the test against the fake model, nothing here forces the calls to overlap; the threads
// just run 40 reads each at the same time.
TEST_F(ExportCommandReuseOnArvo4, TwoThreadsReadingThroughOneExportEachGetTheirOwnObject)
{
    const ReuseBytes vendor = DeviceBytes(arvosim::arvo4::kIdentity, 1);
    const ReuseBytes name = DeviceBytes(arvosim::arvo4::kDeviceName, 0);
    ASSERT_FALSE(vendor.empty());
    ASSERT_FALSE(name.empty());
    constexpr int k_Reads = 40;
    auto run = [this](uint16_t index, uint8_t subIndex, const ReuseBytes& expected, int& wrong) {
        for (int i = 0; i < k_Reads; ++i) {
            // Four bytes more than the object has, so count must report the object's length and
            // not the size of the buffer.
            ReuseBytes bytes(expected.size() + 4, 0xEE);
            uint32_t count = 0;
            unsigned int code = 0;
            // The order keeps the comparison meaningful: bytes are compared after the call
            // succeeded with the right count. Just the expected length is compared, which always
            // fits the larger buffer.
            if (!Read(Handle(), index, subIndex, bytes, count, code) || count != expected.size() ||
                !std::equal(expected.begin(), expected.end(), bytes.begin())) {
                ++wrong;
            }
        }
    };
    int wrongVendor = 0;
    int wrongName = 0;
    std::thread a(run, arvosim::arvo4::kIdentity, uint8_t{1}, std::cref(vendor), std::ref(wrongVendor));
    std::thread b(run, arvosim::arvo4::kDeviceName, uint8_t{0}, std::cref(name), std::ref(wrongName));
    a.join();
    b.join();
    EXPECT_EQ(wrongVendor, 0);
    EXPECT_EQ(wrongName, 0);
}

}  // namespace
}  // namespace arvo::test
