// tests/gateways/GatewayVCStoArvo4Test.cpp
#include "Arvo4GatewayFixture.h"

#include "core/LayerParameterSet.h"

#include <numeric>

namespace arvo::test {
namespace {

using ObjectAccess = Arvo4GatewayTest<>;

// The bytes count up from 1 and wrap to 0 after 255, so they repeat after 256 bytes. As a full
// segment has 255, the segments of a long transfer start with 1, 0 and 255, and a swapped or
// repeated segment shows up in a comparison. A shorter sequence is also the start of a longer one.
std::vector<uint8_t> Sequence(size_t length)
{
    std::vector<uint8_t> bytes(length);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

// An expedited SDO transfer carries at most four bytes, so 4 and 5 are the two sides of the limit.
// The requested length alone picks the way: 0x70010 reads expedited, 0x70011 starts a segmented
// read, and only one of them may be sent.
TEST_F(ObjectAccess, ReadsUpToFourBytesExpeditedAndMoreSegmented)
{
    struct Case {
        uint32_t length;
        size_t expeditedReads;
        size_t segmentedStarts;
    };
    for (const Case& c : {Case{1, 1, 0}, Case{2, 1, 0}, Case{4, 1, 0}, Case{5, 0, 1}}) {
        SCOPED_TRACE(c.length);
        device.calls.clear();
        device.SetObject(0x2100, 1, Sequence(c.length));
        std::vector<uint8_t> buffer(c.length);
        uint32_t bytesRead = 0;
        ASSERT_TRUE(gateway.ReadObject(Path(), 0x2100, 1, buffer.data(), c.length, &bytesRead, &error));
        EXPECT_EQ(buffer, Sequence(c.length));
        EXPECT_EQ(bytesRead, c.length);
        EXPECT_EQ(device.CallsOf(0x70010).size(), c.expeditedReads);
        EXPECT_EQ(device.CallsOf(0x70011).size(), c.segmentedStarts);
    }
}

TEST_F(ObjectAccess, AnExpeditedReadTheDeviceRefusesIsRepeatedSegmentedUnlessLocked)
{
    device.SetValue<uint32_t>(0x1008, 0, 0x34565241);
    // The device refuses the expedited read of this object although four bytes would fit, so the
    // gateway has to try again segmented.
    device.segmentedOnly.push_back({0x1008, 0});
    uint32_t value = 0;
    uint32_t bytesRead = 0;
    EXPECT_TRUE(gateway.ReadObject(Path(), 0x1008, 0, &value, 4, &bytesRead, &error));
    EXPECT_EQ(value, 0x34565241u);

    // The repeated read above left a 0x70011 in the list, which would spoil the last check.
    device.calls.clear();
    // With the lock set, the refused read must not be followed by a second attempt. The caller
    // sees the abort by the user, not the refusal of the device.
    ASSERT_TRUE(gateway.SetLockingMode(1));
    EXPECT_FALSE(gateway.ReadObject(Path(), 0x1008, 0, &value, 4, &bytesRead, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_CommandAbortedByUser);
    EXPECT_TRUE(device.CallsOf(0x70011).empty());
}

// The cases take three ways through a read: expedited, segmented, and segmented after a refused
// expedited one. In the last of these the refusal is only an intermediate step and must not stay
// in the error of a read that succeeded.
TEST_F(ObjectAccess, AReadLeavesTheCallersErrorInfoAsItEndedWhateverItHeldBefore)
{
    struct Case {
        uint8_t subIndex;  // 4 the device reads only segmented
        uint32_t length;
        bool locked;
        bool read;
        uint32_t code;
    };
    device.SetObject(0x2100, 4, Sequence(4));
    device.segmentedOnly.push_back({0x2100, 4});
    device.SetObject(0x2100, 5, Sequence(8));
    device.SetObject(0x2100, 6, Sequence(4));
    for (const Case& c : {Case{6, 4, false, true, 0}, Case{5, 8, false, true, 0}, Case{4, 4, false, true, 0},
                          Case{4, 4, true, false, k_Error_CommandAbortedByUser}}) {
        // Subindex 4 occurs twice, so the locked case is traced as 104.
        SCOPED_TRACE(c.subIndex + (c.locked ? 100 : 0));
        ASSERT_TRUE(gateway.SetLockingMode(c.locked ? 1 : 0));
        // An old error is put in on purpose. A successful read has to clear it, and a failed one
        // has to replace it with its own code.
        error.SetError(k_Error_BadParameter, nullptr);
        std::vector<uint8_t> buffer(c.length);
        uint32_t bytesRead = 0;
        EXPECT_EQ(gateway.ReadObject(Path(), 0x2100, c.subIndex, buffer.data(), c.length, &bytesRead, &error), c.read);
        EXPECT_EQ(error.GetErrorCode(), c.code);
        // A code of 0 is not enough after a successful read: the error object has to be empty as a
        // whole.
        EXPECT_EQ(error.IsEmpty(), c.code == 0);
    }
}

// The step from a refused expedited read to a segmented one must not depend on an error object
// from the caller. Subindex 4 would fail here if the refusal were looked up only there.
TEST_F(ObjectAccess, AReadWithoutAnErrorInfoReadsAndFailsAsOneWithIt)
{
    struct Case {
        uint8_t subIndex;  // 4 the device reads only segmented, 9 it does not have
        uint32_t length;
        bool read;
    };
    device.SetObject(0x2100, 4, Sequence(4));
    device.segmentedOnly.push_back({0x2100, 4});
    device.SetObject(0x2100, 5, Sequence(8));
    device.SetObject(0x2100, 6, Sequence(2));
    for (const Case& c : {Case{6, 2, true}, Case{5, 8, true}, Case{4, 4, true}, Case{9, 4, false}}) {
        SCOPED_TRACE(c.subIndex);
        std::vector<uint8_t> buffer(c.length);
        // The count starts at a value that no case expects, so a failed read has to set it to 0
        // itself.
        uint32_t bytesRead = 0xFFFF;
        EXPECT_EQ(gateway.ReadObject(Path(), 0x2100, c.subIndex, buffer.data(), c.length, &bytesRead, nullptr), c.read);
        EXPECT_EQ(bytesRead, c.read ? c.length : 0u);
        if (c.read) {
            EXPECT_EQ(buffer, Sequence(c.length));
        }
    }
    uint32_t value = 0;
    // Here the count is missing as well as the error object, so the return value is all that can
    // report the failure.
    EXPECT_FALSE(gateway.ReadObject(DeviceLayerPath{}, 0x2100, 6, &value, 2, nullptr, nullptr));
}

// Asking for more than the object holds is no error. The caller learns from the count that only 6
// of the 10 bytes are valid, and must not use the rest of the buffer.
TEST_F(ObjectAccess, ASegmentedReadOfASmallerObjectReportsWhatCame)
{
    device.SetObject(0x2100, 2, Sequence(6));
    std::vector<uint8_t> buffer(10, 0xEE);
    uint32_t bytesRead = 0;
    ASSERT_TRUE(gateway.ReadObject(Path(), 0x2100, 2, buffer.data(), 10, &bytesRead, &error));
    EXPECT_EQ(bytesRead, 6u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 6), Sequence(6));
}

TEST_F(ObjectAccess, ASegmentThatBringsNoDataEndsTheReadAndAbortsIt)
{
    device.SetObject(0x2100, 3, Sequence(20));
    // A segment now succeeds without moving a byte. A loop that waits for the full length would
    // never end, so the first empty segment has to fail the read, and the open transfer is closed
    // with one abort (0x70016).
    device.segmentReadLimit = 0;
    std::vector<uint8_t> buffer(20);
    uint32_t bytesRead = 0;
    EXPECT_FALSE(gateway.ReadObject(Path(), 0x2100, 3, buffer.data(), 20, &bytesRead, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_CommandFailed);
    EXPECT_EQ(device.CallsOf(0x70012).size(), 1u);
    EXPECT_EQ(device.CallsOf(0x70016).size(), 1u);
}

TEST_F(ObjectAccess, A600ByteWriteGoesIn255And255And90ByteSegments)
{
    const std::vector<uint8_t> data = Sequence(600);
    uint32_t bytesWritten = 0;
    ASSERT_TRUE(gateway.WriteObject(Path(), 0x2200, 1, data.data(), 600, &bytesWritten, &error));
    EXPECT_EQ(bytesWritten, 600u);
    const std::vector<DeviceCall> segments = device.CallsOf(0x70015);
    ASSERT_EQ(segments.size(), 3u);
    // The toggle is bit 0 and changes with each segment; the last segment adds bit 1. The three
    // control bytes are therefore 0, 1 and, with the toggle back at 0, 2.
    const std::pair<size_t, uint32_t> expected[] = {{255, 0}, {255, 1}, {90, 2}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(segments[i].data.size(), expected[i].first) << i;
        EXPECT_EQ(segments[i].value, expected[i].second) << i;  // control byte: last bit | toggle
    }
    EXPECT_EQ(device.Object(0x2200, 1), data);
}

// This is the write side of the same rule: a segment of which nothing is taken must not be sent
// again and again. It ends the transfer with one abort, and the count stays at 0.
TEST_F(ObjectAccess, AWriteSegmentThatTheDeviceDoesNotTakeFailsAndAbortsTheTransfer)
{
    device.segmentWriteLimit = 0;
    const std::vector<uint8_t> data = Sequence(300);
    uint32_t bytesWritten = 0;
    EXPECT_FALSE(gateway.WriteObject(Path(), 0x2200, 2, data.data(), 300, &bytesWritten, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_CommandFailed);
    EXPECT_EQ(bytesWritten, 0u);
    EXPECT_EQ(device.CallsOf(0x70015).size(), 1u);
    EXPECT_EQ(device.CallsOf(0x70016).size(), 1u);
}

TEST_F(ObjectAccess, AfterAPartialSegmentTheNextOneIsNoLargerThanWhatWasTaken)
{
    // The device takes 100 bytes per segment. The first one still offers 255, as the limit is not
    // yet known; of the 200 bytes left, the next two then offer 100 each. Only the third carries
    // the last bit, with the toggle back at 0, which gives 2.
    device.segmentWriteLimit = 100;
    const std::vector<uint8_t> data = Sequence(300);
    uint32_t bytesWritten = 0;
    ASSERT_TRUE(gateway.WriteObject(Path(), 0x2200, 3, data.data(), 300, &bytesWritten, &error));
    const std::vector<DeviceCall> segments = device.CallsOf(0x70015);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].data.size(), 255u);
    EXPECT_EQ(segments[1].data.size(), 100u);
    EXPECT_EQ(segments[2].data.size(), 100u);
    EXPECT_EQ(segments[2].value, 2u);
}

// The host's stop between two segments ends the transfer with one abort (0xFFFFFFFF) before the
// next segment; the bytes moved before are reported.
TEST_F(ObjectAccess, AStopBetweenSegmentsAbortsOnceAndReportsTheBytesMovedBefore)
{
    struct Case {
        bool write;
        uint32_t moved;  // the bytes the first segment moved
    };
    device.SetObject(0x2100, 7, Sequence(20));
    // At 8 bytes per segment the read of 20 needs three segments, so a stop after the first leaves
    // work undone. The write of 300 bytes needs two, the first with 255.
    device.segmentReadLimit = 8;
    for (const Case& c : {Case{false, 8}, Case{true, 255}}) {
        SCOPED_TRACE(c.write ? "write" : "read");
        device.calls.clear();
        // The callback of the case before left the lock on, which would stop this transfer too
        // early.
        ASSERT_TRUE(gateway.SetLockingMode(0));
        // The lock is set while the first segment is being handled. That segment still counts as
        // moved, and the gateway has to notice the lock before it sends the next one.
        device.onSegment = [this] { static_cast<void>(gateway.SetLockingMode(1)); };
        std::vector<uint8_t> buffer = Sequence(c.write ? 300 : 20);
        uint32_t count = 0;
        EXPECT_FALSE(c.write ? gateway.WriteObject(Path(), 0x2200, 7, buffer.data(), 300, &count, &error)
                             : gateway.ReadObject(Path(), 0x2100, 7, buffer.data(), 20, &count, &error));
        EXPECT_EQ(error.GetErrorCode(), k_Error_CommandAbortedByUser);
        EXPECT_EQ(count, c.moved);
        EXPECT_EQ(device.CallsOf(c.write ? 0x70015 : 0x70012).size(), 1u);
        const std::vector<DeviceCall> aborts = device.CallsOf(0x70016);
        ASSERT_EQ(aborts.size(), 1u);
        EXPECT_EQ(aborts[0].value, 0xFFFFFFFFu);
    }
    device.onSegment = nullptr;
}

// An empty path has to be caught before a command is run, both in the general read and in the
// helper for 16-bit writes.
TEST_F(ObjectAccess, WithoutDeviceLayerReadsAndWritesReportInternalError)
{
    uint32_t value = 0;
    EXPECT_FALSE(gateway.ReadObject(DeviceLayerPath{}, 0x6064, 0, &value, 4, nullptr, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_FALSE(gateway.WriteObjectUInt16(DeviceLayerPath{}, 0x6040, 0, 6, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
}

TEST_F(ObjectAccess, AMaskedWriteChangesOnlyTheMaskedBits)
{
    device.SetValue<uint16_t>(0x301A, 1, 0xABC0);
    // The result shows that the mask names the bits to keep and the last value the bits to set:
    // (0xABC0 & 0xFFFF) | 0x0001 is 0xABC1. If the mask named the bits to replace, 0x0001 would be
    // left.
    EXPECT_TRUE(gateway.ModifyObjectUInt16(Path(), 0x301A, 1, 0xFFFF, 0x0001, &error));
    EXPECT_EQ(device.Value<uint16_t>(0x301A, 1), 0xABC1);
}

// The second argument is the result of the access so far. For a missing object the false becomes
// true and the error is cleared; for a timeout both the false and the code stay as they were.
TEST_F(ObjectAccess, ObjectDoesNotExistCanBeIgnoredOtherErrorsStay)
{
    CErrorInfo missing;
    missing.SetErrorCode(k_Error_SdoObjectDoesNotExist);
    EXPECT_TRUE(IgnoreObjectNotExisting(&missing, false));
    EXPECT_FALSE(missing.HasError());
    CErrorInfo timeout;
    timeout.SetErrorCode(k_Error_SdoTimeout);
    EXPECT_FALSE(IgnoreObjectNotExisting(&timeout, false));
    EXPECT_EQ(timeout.GetErrorCode(), k_Error_SdoTimeout);
}

TEST_F(ObjectAccess, NodeIdComesFromTheCommandThenTheHandleAnd255IsNone)
{
    CCommand_VCS_Motion command(0x90004);
    uint8_t nodeId = 0;
    // The command carries no layer parameters yet, so the node id 1 comes from the handle of the
    // path.
    EXPECT_TRUE(gateway.GetNodeId(&command, Path(), nodeId));
    EXPECT_EQ(nodeId, 1);

    CLayerParameterSet set(k_Layer_Device);
    const uint8_t none = 255;
    set.AddParameter("NodeId", &none, 1, 0);
    command.AddLayerParameterSet(set);
    // The 255 in the command is final: the gateway must not fall back to the handle, which would
    // still give node 1.
    EXPECT_FALSE(gateway.GetNodeId(&command, Path(), nodeId));
}

TEST_F(ObjectAccess, TheDeviceCommandsGetTheLayerParametersWithoutTheApplicationSet)
{
    CCommand_VCS_Motion command(0x90004);
    CLayerParameterSet application(k_Layer_Application);
    const uint8_t other = 9;
    application.AddParameter("NodeId", &other, 1, 0);
    CLayerParameterSet deviceSet(k_Layer_Device);
    const uint8_t node = 5;
    deviceSet.AddParameter("NodeId", &node, 1, 0);
    command.AddLayerParameterSet(application);
    command.AddLayerParameterSet(deviceSet);
    // This call hands the parameters of the command down to the gateway's own device commands, so
    // it has to come before the access that should use them.
    ASSERT_TRUE(gateway.InitLayerParameterStack(&command));

    // The device layer reads the node from the command it runs.
    struct NodeProbe final : CLayerManagerBase {
        bool ExecuteCommand(CCommandRoot* c, uint64_t, uint64_t) override
        {
            sets = c->GetLayerParameterStack().GetCount();
            c->GetLayerParameter(k_Layer_Device, "NodeId", &node, 1, nullptr);
            // The probe reports success without filling in any data, as the test looks only at the
            // parameters that arrived.
            c->SetStatus(true, nullptr);
            return true;
        }
        size_t sets = 0;
        uint8_t node = 0;
    } probe;
    uint16_t value = 0;
    EXPECT_TRUE(gateway.ReadObjectExpedited(DeviceLayerPath{&probe, 1, 0}, 0x6041, 0, &value, 2, nullptr));
    // One set is left of the two, and its node is 5. The 9 of the application layer must not reach
    // the device.
    EXPECT_EQ(probe.sets, 1u);
    EXPECT_EQ(probe.node, 5);
}

// Records the device-layer value of one name that the command it runs carries.
struct DeviceSetProbe final : CLayerManagerBase {
    explicit DeviceSetProbe(const char* name) : name(name) {}
    bool ExecuteCommand(CCommandRoot* c, uint64_t, uint64_t) override
    {
        // One probe serves several commands, so a value from an earlier one must not remain when
        // the name is missing now.
        value = 0;
        found = c->GetLayerParameter(k_Layer_Device, name, &value, 1, nullptr);
        c->SetStatus(true, nullptr);
        return true;
    }
    // Only the pointer is kept, so the name has to live as long as the probe; the tests pass
    // string literals.
    const char* name;
    bool found = false;
    uint8_t value = 0;
};

// The stack also holds an empty application set ahead of the device set, so handing it down has to
// pick out the right layer and not just take the first.
CLayerParameterStack DeviceStack(const char* name, uint8_t value)
{
    CLayerParameterSet application(k_Layer_Application);
    CLayerParameterSet deviceSet(k_Layer_Device);
    deviceSet.AddParameter(name, &value, 1, 0);
    CLayerParameterStack stack;
    stack.PushParameterSet(application);
    stack.PushParameterSet(deviceSet);
    return stack;
}

TEST_F(ObjectAccess, TheDeviceCommandsFollowEveryChangeOfTheHandedDownParameters)
{
    CCommand_VCS_Motion first(0x90004);
    CCommand_VCS_Motion withoutParameters(0x90004);
    first.SetLayerParameterStack(DeviceStack("NodeId", 5));
    struct Step {
        CCommand_VCS_Motion* command;
        // A single digit as text, or null to hand the command down again as it is.
        const char* change;  // a new node id for the command before it is handed down
        uint8_t nodeId;
        bool found;
    };
    // The same command comes with the same parameters, with changed ones, and after a command that
    // has none. A gateway that recognised the command by its address alone would still send 5 in
    // the third step, and one that skipped an empty stack would still send 6 in the fifth.
    const Step steps[] = {
        {&first, nullptr, 5, true},   {&first, nullptr, 5, true},            {&first, "6", 6, true},
        {&first, nullptr, 6, true},   {&withoutParameters, nullptr, 0, false}, {&first, nullptr, 6, true},
        {&first, "5", 5, true},       {&withoutParameters, nullptr, 0, false},
    };
    DeviceSetProbe probe("NodeId");
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        if (step.change != nullptr) {
            // The digit becomes its number, so "6" gives node 6.
            step.command->SetLayerParameterStack(DeviceStack("NodeId", static_cast<uint8_t>(step.change[0] - '0')));
        }
        ASSERT_TRUE(gateway.InitLayerParameterStack(step.command));
        uint16_t value = 0;
        EXPECT_TRUE(gateway.ReadObjectExpedited(DeviceLayerPath{&probe, 1, 0}, 0x6041, 0, &value, 2, nullptr));
        EXPECT_EQ(probe.found, step.found) << "step " << i;
        EXPECT_EQ(probe.value, step.nodeId) << "step " << i;
    }
}

// The reboot preparation changes the parameters of the register command behind the back of the
// normal hand-down. Handing down the same unchanged command afterwards must therefore not be
// skipped as already done, or the station id would stay missing.
TEST_F(ObjectAccess, TheRegisterCommandChangedForARebootGetsTheHandedDownParametersAgain)
{
    CCommand_VCS_Motion command(0x90004);
    command.SetLayerParameterStack(DeviceStack("StationId", 3));
    DeviceSetProbe probe("StationId");
    const DeviceLayerPath path{&probe, 1, 0};
    uint8_t buffer[2] = {};
    uint16_t lengthRead = 0;
    ASSERT_TRUE(gateway.InitLayerParameterStack(&command));

    CLayerParameterStack saved;
    ASSERT_TRUE(gateway.PrepareRegisterStackForReboot(saved));
    EXPECT_TRUE(gateway.ReadRegister(path, 0x130, 2, buffer, lengthRead, nullptr));
    // After the preparation the register read no longer carries the station id, although the
    // command it came from still has it.
    EXPECT_FALSE(probe.found);

    ASSERT_TRUE(gateway.InitLayerParameterStack(&command));
    EXPECT_TRUE(gateway.ReadRegister(path, 0x130, 2, buffer, lengthRead, nullptr));
    EXPECT_TRUE(probe.found);
    EXPECT_EQ(probe.value, 3);
}

TEST_F(ObjectAccess, SiiStringsAreFoundInTheirCategory)
{
    // EEPROM of 256 bytes (size word 1), one strings category at word 0x40 with "AB" and "XYZ".
    device.siiEeprom[0x3E * 2] = 1;
    // Type 10 and length 4 are 16-bit words with the low byte first, and the length counts words:
    // the 8 bytes after it are the number of strings, 2, and then each string behind its own
    // length. Word 0x40 is byte 0x80.
    const uint8_t category[] = {10, 0, 4, 0, 2, 2, 'A', 'B', 3, 'X', 'Y', 'Z'};
    std::copy(std::begin(category), std::end(category), device.siiEeprom.begin() + 0x80);
    std::string text;
    ASSERT_TRUE(gateway.ReadSiiString(Path(), 2, text, &error));
    EXPECT_EQ(text, "XYZ");
    // Strings are numbered from 1, so 2 finds "XYZ" and 3 is past the end and has to fail.
    EXPECT_FALSE(gateway.ReadSiiString(Path(), 3, text, &error));
    uint8_t buffer[4] = {};
    uint16_t length = sizeof buffer;
    // The EEPROM has no category 30. The search has to end with its own error code instead of
    // returning data of the strings category.
    EXPECT_FALSE(gateway.ReadSiiCategory(Path(), 30, buffer, length, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadEtherCatSiiCategoryType);
}

}  // namespace
}  // namespace arvo::test
