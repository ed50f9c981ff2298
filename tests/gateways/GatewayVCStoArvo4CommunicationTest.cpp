// tests/gateways/GatewayVCStoArvo4CommunicationTest.cpp
#include "Arvo4GatewayFixture.h"

namespace arvo::test {
namespace {

using CommunicationSettings = Arvo4GatewayTest<>;

// 95 percent of 500 ms gives 475 and of 1000 ms gives 950, which need no limit. 40 ms would give
// 38 and is raised to 50, while 100000 ms would give 95000, more than the 16-bit object can hold.
// The interface picks the object: USB writes 0x2006, RS232 writes 0x2005.
TEST_F(CommunicationSettings, FrameTimeoutIs95PercentOfTheStackTimeoutWithinBounds)
{
    struct Case {
        const char* interfaceName;
        uint32_t stackTimeoutMs;
        uint16_t object;
        uint16_t frameTimeoutMs;
    };
    const Case cases[] = {
        {"USB", 40, 0x2006, 50},
        {"USB", 500, 0x2006, 475},
        {"RS232", 1000, 0x2005, 950},
        {"RS232", 100000, 0x2005, 0xFFFF},  // saturated, not wrapped to 29464
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stackTimeoutMs);
        device.interfaceName = c.interfaceName;
        device.stackTimeoutMs = c.stackTimeoutMs;
        ASSERT_TRUE(gateway.UpdateFrameTimeoutFromStack(Path(), &error));
        EXPECT_EQ(device.Value<uint16_t>(c.object, 0), c.frameTimeoutMs);
    }
}

// Neither the IPC interface on the serial stack nor USB under CANopen gets a frame timeout. The
// update still has to return true, so a caller can run it without first asking which connection is
// in use.
TEST_F(CommunicationSettings, FrameTimeoutUpdateElsewhereSucceedsWithoutWriting)
{
    for (const auto& [stack, interfaceName] : {std::pair{"DRAVO SERIAL V2", "IPC"}, std::pair{"CANopen", "USB"}}) {
        device.stack = stack;
        device.interfaceName = interfaceName;
        EXPECT_TRUE(gateway.UpdateFrameTimeoutFromStack(Path(), &error));
    }
    EXPECT_TRUE(device.CallsOf(0x70013).empty());
}

TEST_F(CommunicationSettings, StoreRaisesTheStackTimeoutForTheWriteOnly)
{
    ASSERT_TRUE(gateway.StoreParameters(Path(), &error));
    EXPECT_EQ(device.Value<uint32_t>(0x1010, 1), 0x65766173u);
    // The whole list is compared, so exactly two changes may happen, in this order: up to 5000 ms
    // before the write and back to 500 ms after it. The first number of each pair stays the same,
    // because only the timeout may differ.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {{1000000, 5000}, {1000000, 500}};
    EXPECT_EQ(device.settingsChanges, expected);
}

TEST_F(CommunicationSettings, RestoreAndResetWriteBackOnlyAFrameTimeoutThatWasRead)
{
    // With this read failing there is no old frame timeout to put back. Writing one anyway would
    // send the 0 of a variable that was never filled, which the loop below rules out.
    device.readErrors[{0x2006, 0}] = k_Error_SdoTimeout;
    ASSERT_TRUE(gateway.RestoreDefaultParameters(Path(), true, &error));
    EXPECT_EQ(device.Value<uint32_t>(0x1011, 4), 0x64616F6Cu);
    ASSERT_TRUE(gateway.ResetDevice(nullptr, Path(), false, false, &error));
    for (const DeviceCall& write : device.WritesTo(0x2006, 0)) {
        EXPECT_NE(write.value, 0u);  // only the raised timeouts 5000 and 2000
    }

    // Now the read works. The value 321 has to be there again after the restore, and the stack
    // timeout has to be back at 500 ms.
    device.readErrors.clear();
    device.SetValue<uint16_t>(0x2006, 0, 321);
    ASSERT_TRUE(gateway.RestoreDefaultParameters(Path(), false, &error));
    EXPECT_EQ(device.Value<uint16_t>(0x2006, 0), 321);
    EXPECT_EQ(device.stackTimeoutMs, 500u);
}

// A device that restarts may not be able to answer the write that resets it, so a missing answer
// counts as success and its code is cleared from the error. A frame that never left the host, or
// an abort code sent by the device, proves that no reset took place and is passed on unchanged.
TEST_F(CommunicationSettings, ResetHidesOnlyAnswersThatDidNotCome)
{
    struct Case {
        uint32_t writeError;
        bool succeeds;
    };
    const Case cases[] = {
        {k_Error_NoError, true},
        {k_Error_SdoTimeout, true},
        {k_Error_SerialV2FrameNotReceived, true},
        {k_Error_SerialV2FrameNotWritten, false},  // never reached the port
        {k_Error_UsbWriteData, false},
        {0x06090011, false},  // the device refused the object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writeError);
        // The injected error stays in the map until it is removed, so the case before would
        // otherwise decide this one.
        device.writeErrors.clear();
        if (c.writeError != 0)
            device.writeErrors[{0x1F51, 1}] = c.writeError;
        EXPECT_EQ(gateway.ResetDevice(nullptr, Path(), false, false, &error), c.succeeds);
        EXPECT_EQ(error.GetErrorCode(), c.succeeds ? 0u : c.writeError);
    }
}

TEST_F(CommunicationSettings, RebootWaitOnCanOpenSendsPreOperationalOnlyToTheNode)
{
    device.stack = "CANopen";
    device.answers = false;
    device.nodeId = 7;
    // The wait runs on the test clock. A device that stays silent has to be given at least 8000
    // ms, and the error then names the missing answer.
    const uint32_t start = clock->Now();
    EXPECT_FALSE(gateway.WaitForReboot(nullptr, Path(), &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_SerialV2FrameNotReceived);
    EXPECT_GE(clock->Now() - start, 8000u);
    const std::vector<DeviceCall> nmt = device.CallsOf(0x70020);
    // all_of is true for an empty list, so the check below means something only if a command was
    // sent.
    ASSERT_FALSE(nmt.empty());
    EXPECT_TRUE(
        std::all_of(nmt.begin(), nmt.end(), [](const DeviceCall& c) { return c.index == 7 && c.value == 0x80; }));

    // The commands of the first wait would otherwise still be in the list and fail the last check.
    device.calls.clear();
    device.nodeId.reset();  // no node id: no broadcast that would stop every node
    EXPECT_FALSE(gateway.WaitForReboot(nullptr, Path(), &error));
    EXPECT_TRUE(device.CallsOf(0x70020).empty());
}

// Once object 0x1001 can be read, the wait ends without sleeping. A path without a device layer
// can never bring an answer, so it has to fail at once with an internal error instead of using up
// the whole waiting time.
TEST_F(CommunicationSettings, RebootWaitEndsWhenTheDeviceAnswersAndFailsAtOnceWithoutDeviceLayer)
{
    device.SetValue<uint8_t>(0x1001, 0, 0);
    EXPECT_TRUE(gateway.WaitForReboot(nullptr, Path(), &error));
    EXPECT_EQ(clock->Slept(), 0u);

    EXPECT_FALSE(gateway.WaitForReboot(nullptr, DeviceLayerPath{}, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_EQ(clock->Slept(), 0u);
}

TEST_F(CommunicationSettings, CanBitRateIndicesFollowTheTableOfTheFirmware)
{
    device.stack = "CANopen";
    // What index 5 means depends on the firmware's table, so reading the rate also writes index 7
    // as a probe. If the device takes it, the current table applies and 5 has no rate; if it
    // refuses, the older table applies and 5 is 50 kbit/s.
    device.SetValue<uint16_t>(0x2001, 0, 5);
    uint32_t rate = 0;
    ASSERT_TRUE(gateway.ReadTransferRate(Path(), rate, &error));
    EXPECT_EQ(rate, 0u);                              // index 5 is unused in the current table
    EXPECT_EQ(device.Value<uint16_t>(0x2001, 0), 5);  // the probe put the old index back

    device.writeErrors[{0x2001, 0}] = 0x06090030;  // older firmware: refuses index 7
    ASSERT_TRUE(gateway.ReadTransferRate(Path(), rate, &error));
    EXPECT_EQ(rate, 50000u);
    device.calls.clear();
    EXPECT_FALSE(gateway.WriteTransferRate(Path(), 50000, &error));  // the write of index 5 is refused too
    // The last write carries 5, so the rate was looked up in the older table, chosen because the
    // probe was refused.
    EXPECT_EQ(device.WritesTo(0x2001, 0).back().value, 5u);

    // An index past the end gives 0xFFFFFFFF, which differs from the 0 that a read reports for an
    // unused index inside the table.
    EXPECT_EQ(CanBitRateIndexToBaudrate(9), 0xFFFFFFFFu);
    EXPECT_EQ(CanBitRateIndexToBaudrate(8), 1000000u);
}

TEST_F(CommunicationSettings, ABitRateProbeThatCannotPutTheOldIndexBackFails)
{
    device.stack = "CANopen";
    device.SetValue<uint16_t>(0x2001, 0, 2);
    // Index 7 is taken; writing 2 back then fails: the device keeps 20 kbit/s.
    struct Refuser final : CLayerManagerBase {
        explicit Refuser(CFakeArvo4DeviceLayer& inner) : device(inner) {}
        bool ExecuteCommand(CCommandRoot* c, uint64_t h, uint64_t t) override
        {
            uint16_t value = 0;
            // Only a write of the value 2 is refused. The probe's write of 7 passes through to the
            // device, so the failure hits exactly the step that restores the old index.
            if (c->GetCommandId() == 0x70013 && c->GetParameterData(2, &value, 2) && value == 2) {
                CErrorInfo e;
                e.SetErrorCode(k_Error_SerialV2FrameNotWritten);
                c->SetStatus(false, &e);
                return false;
            }
            return device.ExecuteCommand(c, h, t);
        }
        CFakeArvo4DeviceLayer& device;
    } refuser(device);
    bool extended = false;
    EXPECT_FALSE(gateway.IsExtendedCanBitRateTable(DeviceLayerPath{&refuser, 1, 0}, extended, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_SerialV2FrameNotWritten);
}

TEST_F(CommunicationSettings, Rs232BaudRatesMapToTheirIndices)
{
    device.interfaceName = "RS232";
    for (const auto& [rate, index] : {std::pair{9600u, 0}, std::pair{57600u, 4}, std::pair{115200u, 5}}) {
        ASSERT_TRUE(gateway.WriteTransferRate(Path(), rate, &error));
        EXPECT_EQ(device.Value<uint16_t>(0x2002, 0), index) << rate;
    }
    // Over USB there is no such index to write, so even 9600, accepted a moment ago over RS232,
    // has to be refused.
    device.interfaceName = "USB";
    EXPECT_FALSE(gateway.WriteTransferRate(Path(), 9600, &error));
}

TEST_F(CommunicationSettings, RatesWithoutIndexAreRefusedBeforeAnythingIsWritten)
{
    // Taken as index 0 they would become 1 Mbit/s or 9600 bit/s on the device.
    const struct {
        const char* stack;
        const char* interfaceName;
        uint32_t rate;
    } cases[] = {{"CANopen", "USB", 100000}, {"CANopen", "USB", 12345}, {"DRAVO SERIAL V2", "RS232", 12345},
                 {"DRAVO SERIAL V2", "RS232", 100000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        device.stack = c.stack;
        device.interfaceName = c.interfaceName;
        device.calls.clear();
        // A new error object per case makes sure that the code comes from this call and not from
        // the one before.
        CErrorInfo refusal;
        EXPECT_FALSE(gateway.WriteTransferRate(Path(), c.rate, &refusal));
        EXPECT_EQ(refusal.GetErrorCode(), k_Error_BadParameter);
        // The list covers reads as well as writes, so a refused rate must not even start the probe
        // of the bit rate table.
        EXPECT_TRUE(device.calls.empty());
    }
}

}  // namespace
}  // namespace arvo::test
