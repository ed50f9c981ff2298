// tests/gateways/GatewayVCStoArvo2Test.cpp
//
// The ARVO2 family base on the real serial V2 path: its device-layer commands run through the
// ARVO2 serial V2 gateway and the serial V2 stack to the simulated controller (node 5), or to
// a script that stands in for a misbehaving one.
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"

#include "core/CommandRoot.h"
#include "core/Command_VCS_OperationMode.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "ps/ProtocolStackManager.h"
#include "sim/Arvo2Device.h"
#include "support/SerialV2Port.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <optional>

namespace arvo {
namespace {

using testing::Bytes;

// The simulated controller, the serial gateway's NodeId setting and the calls of the tests have to
// agree on this number.
constexpr uint8_t k_VCStoArvo2Node = 5;

// Ticks that the test sets: each reading takes the next one (the last one repeats).
class CScriptedClock final : public CGatewayWaitClock {
public:
    // The list must hold at least one tick, because GetTickCount reads its front unconditionally.
    explicit CScriptedClock(std::deque<uint32_t> ticks) : m_ticks(std::move(ticks)) {}
    uint32_t GetTickCount() override
    {
        ++m_readings;
        const uint32_t tick = m_ticks.front();
        // The last tick stays in the list: {0, 6000} reads as 0, 6000, 6000 and so on.
        if (m_ticks.size() > 1) {
            m_ticks.pop_front();
        }
        return tick;
    }
    // A pause moves nothing, so time depends only on how often the clock is read, and Readings
    // tells how many looks a wait took.
    void Sleep(uint32_t /*milliseconds*/) override {}
    size_t Readings() const { return m_readings; }

private:
    std::deque<uint32_t> m_ticks;
    size_t m_readings = 0;
};

// The device layer of one path: runs the family base's commands through the ARVO2 serial V2
// gateway on the stack, and keeps the handle's settings.
class CSerialV2DeviceLayer final : public CDeviceCommandSetManagerBase {
public:
    // Keeps a reference to the stacks, so the manager must outlive this layer. The key must come
    // from a stack that is already open.
    CSerialV2DeviceLayer(CProtocolStackManager& stacks, uint64_t key) : m_stacks(stacks), m_key(key)
    {
        SetLayer(k_Layer_Device);
        const uint8_t nodeId = k_VCStoArvo2Node;
        // The serial gateway takes its node from its own settings, which are separate from the
        // settings map below; changing NodeId in the map does not change this one.
        m_gateway.GetSettings()->AddParameter("NodeId", &nodeId, 1, 0);
    }
    // The handle of the caller is ignored, and the key of the open stack is used instead. That is
    // why the tests can pass 7 as the handle.
    bool ExecuteCommand(CCommandRoot* command, uint64_t /*keyHandle*/, uint64_t transactionHandle) override
    {
        return command->ExecuteThrough(&m_gateway, nullptr, &m_stacks, m_key, transactionHandle);
    }
    // The values are filled in even when the call reports failure, so a caller that skipped the
    // result would be caught putting them back.
    bool GetProtocolStackSettings(uint64_t, uint32_t& baudrate, uint32_t& timeoutMs, CErrorInfo*) override
    {
        baudrate = 1000000;
        timeoutMs = stackTimeoutMs;
        return settingsReadable;
    }
    // Only notes the timeout. stackTimeoutMs keeps its value, so later reads still report the
    // original setting.
    bool SetProtocolStackSettings(uint64_t, uint32_t, uint32_t timeoutMs, int32_t, CErrorInfo*) override
    {
        timeoutsSet.push_back(timeoutMs);
        return true;
    }
    bool GetProtocolStackName(uint64_t, std::string& name, CErrorInfo*) override
    {
        name = stackName;
        return true;
    }
    bool GetInterfaceName(uint64_t, std::string& name, CErrorInfo*) override
    {
        name = interfaceName;
        return true;
    }
    // Serves one-byte settings from the map for any layer and handle; an unknown name or another
    // size fails without an error code.
    bool GetParameterData(int32_t, uint64_t, std::string name, void* buffer, uint32_t size, CErrorInfo*) override
    {
        const auto found = settings.find(name);
        if (found == settings.end() || size != 1) {
            return false;
        }
        *static_cast<uint8_t*>(buffer) = found->second;
        return true;
    }
    // Records the name and drops the value, so that a test can show that the gateway left the
    // handle's settings alone.
    bool SetParameterData(int32_t, uint64_t, std::string name, const void*, uint32_t, CErrorInfo*) override
    {
        settingsChanged.push_back(name);
        return true;
    }

    bool settingsReadable = true;
    uint32_t stackTimeoutMs = 500;
    std::string stackName = "DRAVO SERIAL V2";
    std::string interfaceName = "USB";
    // A GatewayNodeId of 0 stands for a device addressed directly, without a node in between.
    std::map<std::string, uint8_t> settings{{"NodeId", k_VCStoArvo2Node}, {"GatewayNodeId", 0}};
    std::vector<uint32_t> timeoutsSet;
    std::vector<std::string> settingsChanged;

private:
    CProtocolStackManager& m_stacks;
    uint64_t m_key;
    CGatewayArvo2ToDravoSerialV2 m_gateway;
};

// Answers a request, or leaves it to the simulated controller (nullopt).
using Script = std::function<std::optional<Bytes>(uint8_t opCode, const Bytes& data)>;

class Arvo2FamilyBase : public ::testing::Test {
protected:
    // The order is fixed: the port exists only once the stack is open, and the layer copies the
    // key when it is built, so it comes last.
    void SetUp() override
    {
        ASSERT_TRUE(stacks.InitProtocolStack("DRAVO SERIAL V2", nullptr));
        key = stacks.OpenProtocolStack("DRAVO SERIAL V2", "USB", "USB0", nullptr);
        testing::CSerialV2Port* port = ports.Last();
        ASSERT_NE(port, nullptr);
        port->respond = [this](const Bytes& wire) {
            const std::optional<testing::SSerialV2Request> request = testing::ParseSerialV2Request(wire);
            // Bytes that do not parse as a request get no answer at all and are not counted.
            if (!request) {
                return std::vector<Bytes>{};
            }
            // Recorded before the script runs, so requests the script refuses are counted as well.
            requests.push_back(*request);
            // The script has the first say. Where it returns nullopt, the request reaches the
            // model and changes its objects, so a test can distort one operation and leave the
            // rest real.
            std::optional<Bytes> answer = script ? script(request->opCode, request->data) : std::nullopt;
            if (!answer) {
                Bytes modelAnswer;
                model.HandleRequest(request->opCode, request->data, modelAnswer);
                answer = modelAnswer;
            }
            return std::vector<Bytes>{testing::SerialV2Frame(0x00, *answer)};
        };
        layer = std::make_unique<CSerialV2DeviceLayer>(stacks, key);
        path = DeviceLayerPath{layer.get(), 7, 0};
    }
    // Counts since the last clearing of requests, over scripted and simulated answers alike.
    size_t CountOf(uint8_t opCode) const
    {
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(),
                                                 [opCode](const auto& r) { return r.opCode == opCode; }));
    }

    // Members are built from top to bottom and destroyed in reverse, so the layer goes before the
    // stacks it refers to, and the model finds its clock already built. Keep this order.
    testing::CScopedSerialV2Ports ports;
    testing::CScopedSerialV2Gateways gateways;
    CProtocolStackManager stacks{23};
    uint64_t key = 0;
    arvosim::CManualClock clock;
    arvosim::CArvo2Device model{clock, k_VCStoArvo2Node};
    Script script;
    std::vector<testing::SSerialV2Request> requests;
    std::unique_ptr<CSerialV2DeviceLayer> layer;
    DeviceLayerPath path;
    CGatewayDriveToArvo2 gateway;
};

// One transfer size with the number of write segments expected for it; 0 means the data fits the
// expedited form.
struct STransferCase {
    uint32_t size;
    size_t segments;  // segments of the write: at most 59 bytes each
};

TEST_F(Arvo2FamilyBase, TransfersGoExpeditedUpToFourBytesAndInSegmentsOf59Above)
{
    // The sizes sit on both sides of each boundary: 4 and 5 for the expedited form, 59 and 60 for
    // a full segment. 300 bytes are five segments of 59 (295) and one of 5.
    const STransferCase cases[] = {{4, 0}, {5, 1}, {59, 1}, {60, 2}, {300, 6}};
    for (const STransferCase& entry : cases) {
        SCOPED_TRACE(entry.size);
        requests.clear();
        Bytes data(entry.size);
        // Each size starts its pattern at another value (300 wraps to 44), so data left in the
        // object by the previous case cannot pass for this one.
        std::iota(data.begin(), data.end(), static_cast<uint8_t>(entry.size));
        const uint16_t index = entry.size == 4 ? 0x607A : 0x2100;
        const uint8_t subIndex = entry.size == 4 ? 0 : 1;
        CErrorInfo error;
        uint32_t count = 0;
        ASSERT_TRUE(gateway.WriteObjectBytes(path, ObjectsOfNode(k_VCStoArvo2Node), index, subIndex, data.data(),
                                             entry.size, count, error))
            << std::hex << error.GetErrorCode();
        EXPECT_EQ(count, entry.size);
        EXPECT_EQ(CountOf(0x15), entry.segments);
        Bytes read(entry.size);
        // Reads into a fresh, zeroed buffer, so equality shows that the data went through the
        // controller and came back complete.
        ASSERT_TRUE(gateway.ReadObjectBytes(path, ObjectsOfNode(k_VCStoArvo2Node), index, subIndex, read.data(),
                                            entry.size, count, error))
            << std::hex << error.GetErrorCode();
        EXPECT_EQ(count, entry.size);
        EXPECT_EQ(read, data);
    }
}

TEST_F(Arvo2FamilyBase, ALockingModeStopsOnlyTheSegmentedTransfers)
{
    ASSERT_TRUE(gateway.SetLockingMode(1));
    uint8_t buffer[5] = {};
    CErrorInfo error;
    uint32_t count = 0;
    EXPECT_TRUE(gateway.ReadObjectBytes(path, ObjectsOfNode(k_VCStoArvo2Node), 0x607A, 0, buffer, 4, count, error));
    // Drops the request of the permitted read, so the empty list at the end speaks for the two
    // refused transfers alone.
    requests.clear();
    EXPECT_FALSE(gateway.ReadObjectBytes(path, ObjectsOfNode(k_VCStoArvo2Node), 0x2100, 1, buffer, 5, count, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_CommandAbortedByUser);
    EXPECT_FALSE(gateway.WriteObjectBytes(path, ObjectsOfNode(k_VCStoArvo2Node), 0x2100, 1, buffer, 5, count, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_CommandAbortedByUser);
    EXPECT_TRUE(requests.empty());
}

TEST_F(Arvo2FamilyBase, SegmentsThatMoveNothingEndTheTransferInsteadOfLooping)
{
    // A write segment answered with a count of 0, a read segment without data but "more".
    script = [](uint8_t opCode, const Bytes& data) -> std::optional<Bytes> {
        // The first four bytes are the error code, here 0. The next one is the control byte: its
        // upper two bits echo the request, and its lower six are the number of bytes taken, here
        // 0.
        if (opCode == 0x15) {
            return Bytes{0, 0, 0, 0, static_cast<uint8_t>(data.at(0) & 0xC0), 0};
        }
        // 0x80 says that more follows, 0x40 is echoed from the request, and the lower six bits
        // give a length of 0.
        if (opCode == 0x14) {
            return Bytes{0, 0, 0, 0, static_cast<uint8_t>(0x80 | (data.at(0) & 0x40)), 0};
        }
        return std::nullopt;
    };
    // The object must hold 100 bytes, so that the read starts normally and only its segments go
    // wrong.
    model.Dictionary().SetBytes(0x2100, 1, Bytes(100, 1));
    Bytes buffer(100, 7);
    CErrorInfo error;
    uint32_t count = 0;
    EXPECT_FALSE(
        gateway.WriteObjectBytes(path, ObjectsOfNode(k_VCStoArvo2Node), 0x2100, 1, buffer.data(), 100, count, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_EQ(CountOf(0x15), 1u);
    EXPECT_FALSE(
        gateway.ReadObjectBytes(path, ObjectsOfNode(k_VCStoArvo2Node), 0x2100, 1, buffer.data(), 100, count, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_EQ(CountOf(0x14), 1u);
    // The transfers were ended: the next one goes through.
    script = nullptr;
    EXPECT_TRUE(
        gateway.WriteObjectBytes(path, ObjectsOfNode(k_VCStoArvo2Node), 0x2100, 1, buffer.data(), 100, count, error));
}

TEST_F(Arvo2FamilyBase, ASegmentCountAboveWhatWasSentFailsTheTransfer)
{
    // The device takes 10 bytes of the first segment, then claims 30 of the 10 the next one
    // carries: going on from there would leave 20 bytes unsent.
    size_t segment = 0;
    // Changes the answers to write segments and nothing else; the start and the end of the
    // transfer go to the model, so the follow-up write meets a real controller state.
    script = [&](uint8_t opCode, const Bytes& data) -> std::optional<Bytes> {
        if (opCode != 0x15) {
            return std::nullopt;
        }
        // The gateway sends no more than the device took last time, so after 10 the next segment
        // carries 10, and a claim of 30 exceeds it.
        const uint8_t claimed = segment++ == 0 ? 10 : 30;
        return Bytes{0, 0, 0, 0, static_cast<uint8_t>((data.at(0) & 0xC0) | claimed), 0};
    };
    Bytes data(100);
    std::iota(data.begin(), data.end(), uint8_t{0});
    CErrorInfo error;
    uint32_t count = 0;
    EXPECT_FALSE(
        gateway.WriteObjectBytes(path, ObjectsOfNode(k_VCStoArvo2Node), 0x2100, 1, data.data(), 100, count, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    // The count covers the first segment only; the impossible claim adds nothing to it.
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(CountOf(0x15), 2u);
    // The transfer was ended: the next one goes through.
    script = nullptr;
    EXPECT_TRUE(
        gateway.WriteObjectBytes(path, ObjectsOfNode(k_VCStoArvo2Node), 0x2100, 1, data.data(), 100, count, error));
}

TEST_F(Arvo2FamilyBase, AValueWiderThanFourBytesIsRefusedUnreadAndUnwritten)
{
    // The family base's value reads and writes carry 32 bits: a wider size would run past the value.
    model.Dictionary().SetBytes(0x2100, 1, Bytes(8, 0x5A));
    CErrorInfo error;
    // Starts at 7 so that the check for 0 proves that a refused read clears the value instead of
    // leaving the old one.
    uint32_t value = 7;
    EXPECT_FALSE(gateway.ReadObjectValue(path, ObjectsOfNode(k_VCStoArvo2Node), 0x2100, 1, 8, value, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_EQ(value, 0u);
    // Clears the read's error; otherwise the check after the write would pass on the old code.
    error.Reset();
    EXPECT_FALSE(gateway.WriteObjectValue(path, ObjectsOfNode(k_VCStoArvo2Node), 0x2100, 1, 8, 0x12345678, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_TRUE(requests.empty());
}

// The clock jumps from 0 to 6000, past the limit of 5000 ms, by its second reading. A state that
// is met still counts as success there, while one that is not met ends as a timeout.
TEST_F(Arvo2FamilyBase, AStateWaitReachedAtTheTimeLimitSucceeds)
{
    gateway.SetWaitClock(std::make_shared<CScriptedClock>(std::deque<uint32_t>{0, 6000}));
    CErrorInfo error;
    EXPECT_TRUE(gateway.WaitForDeviceState(path, k_VCStoArvo2Node, 0x40, &error)) << std::hex << error.GetErrorCode();

    gateway.SetWaitClock(std::make_shared<CScriptedClock>(std::deque<uint32_t>{0, 6000}));
    EXPECT_FALSE(gateway.WaitForDeviceState(path, k_VCStoArvo2Node, 0x27, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Timeout);
    EXPECT_TRUE(gateway.WaitForDeviceState(path, k_VCStoArvo2Node, 0x00, &error)) << "met at once";
}

TEST_F(Arvo2FamilyBase, AStateWaitGivesUpAtItsFirstLookPastFiveSeconds)
{
    // The start, a look at 5000 ms (the wait goes on), one at 5001 ms (it gives up): a limit of
    // other than 5000 ms ends the wait at another look.
    auto clock = std::make_shared<CScriptedClock>(std::deque<uint32_t>{0, 5000, 5001, 100000});
    gateway.SetWaitClock(clock);
    CErrorInfo error;
    EXPECT_FALSE(gateway.WaitForDeviceState(path, k_VCStoArvo2Node, 0x27, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Timeout);
    EXPECT_EQ(clock->Readings(), 3u);
}

TEST_F(Arvo2FamilyBase, StoreAndResetPutBackOnlyStackSettingsThatWereRead)
{
    // The single tick repeats, so time stands still and no wait in this test can run out.
    gateway.SetWaitClock(std::make_shared<CScriptedClock>(std::deque<uint32_t>{0}));
    CErrorInfo error;
    ASSERT_TRUE(gateway.StoreParameters(path, k_VCStoArvo2Node, &error)) << std::hex << error.GetErrorCode();
    // The timeout is raised to 5000 for the store and then returned to the 500 read before.
    EXPECT_EQ(layer->timeoutsSet, (std::vector<uint32_t>{5000, 500}));
    layer->timeoutsSet.clear();
    layer->settingsReadable = false;
    ASSERT_TRUE(gateway.StoreParameters(path, k_VCStoArvo2Node, &error));
    ASSERT_TRUE(gateway.ResetNode(path, k_VCStoArvo2Node, false, &error));
    EXPECT_TRUE(layer->timeoutsSet.empty());
}

// The probe reads the rate by writing another index to 0x2001 and then writing the old one back.
// If the write-back fails, the controller is left on the wrong index, so the call must report that
// error rather than a rate.
TEST_F(Arvo2FamilyBase, TheBitRateProbeFailsWhenTheOldRateCannotBePutBack)
{
    layer->stackName = "CANopen";
    model.Dictionary().Set(0x2001, 0, 6);
    int writes = 0;
    script = [&writes](uint8_t opCode, const Bytes& data) -> std::optional<Bytes> {
        // The index comes low byte first, so 01 20 is 0x2001. The counter stands last in the
        // condition and therefore counts only writes to that object: the first reaches the model,
        // the second is refused.
        if (opCode == 0x11 && data.at(0) == 0x01 && data.at(1) == 0x20 && ++writes == 2) {
            return Bytes{0x20, 0x00, 0x00, 0x08};  // the write-back: "transfer or store" refused
        }
        return std::nullopt;
    };
    uint32_t rate = 0;
    CErrorInfo error;
    EXPECT_FALSE(gateway.ReadTransferRate(path, k_VCStoArvo2Node, rate, &error));
    EXPECT_EQ(error.GetErrorCode(), 0x08000020u);

    EXPECT_EQ(model.Dictionary().Get(0x2001, 0), 7) << "left on the probe's index";
    // The failed write-back left 7 in the object, so the old index is set again before the
    // undisturbed run.
    model.Dictionary().Set(0x2001, 0, 6);
    script = nullptr;
    ASSERT_TRUE(gateway.ReadTransferRate(path, k_VCStoArvo2Node, rate, &error)) << std::hex << error.GetErrorCode();
    EXPECT_EQ(rate, 50000u);
    EXPECT_EQ(model.Dictionary().Get(0x2001, 0), 6) << "the probe put the old index back";
}

// The stack name and the interface name decide which object carries the rate: 0x2001 for CANopen,
// 0x2002 for serial over RS232. A listed rate is stored as its index, for example 57600 as 4.
TEST_F(Arvo2FamilyBase, AnUnlistedBitRateIsRefusedBeforeAnythingIsWritten)
{
    const struct {
        const char* stack;
        const char* interfaceName;
        uint16_t object;
        uint32_t rate;
        bool listed;
        int64_t index;
    } cases[] = {
        {"CANopen", "USB", 0x2001, 100000, false, 0},   {"CANopen", "USB", 0x2001, 10000, false, 0},
        {"CANopen", "USB", 0x2001, 500000, true, 2},    {"DRAVO SERIAL V2", "RS232", 0x2002, 12345, false, 0},
        {"DRAVO SERIAL V2", "RS232", 0x2002, 57600, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        layer->stackName = c.stack;
        layer->interfaceName = c.interfaceName;
        // 5 is the index of none of the listed cases, so an unchanged 5 proves that nothing was
        // written and any other value that something was.
        model.Dictionary().Set(c.object, 0, 5);
        CErrorInfo error;
        EXPECT_EQ(gateway.WriteTransferRate(path, k_VCStoArvo2Node, c.rate, &error), c.listed);
        EXPECT_EQ(error.GetErrorCode(), c.listed ? 0u : 0x1000000Cu) << std::hex << error.GetErrorCode();
        EXPECT_EQ(model.Dictionary().Get(c.object, 0), c.listed ? c.index : 5);
    }
}

TEST_F(Arvo2FamilyBase, FrameTimeoutFromTheStackIsClampedToSixteenBits)
{
    // A timeout of 1000 becomes 950. One of 40 would go below zero by the same subtraction and
    // gives 50 instead, and 70000 is still above 16 bits after it, so it is held at 0xFFFF.
    const std::pair<uint32_t, int64_t> cases[] = {{40, 50}, {1000, 950}, {70000, 0xFFFF}};
    for (const auto& [stackTimeout, frameTimeout] : cases) {
        layer->stackTimeoutMs = stackTimeout;
        CErrorInfo error;
        ASSERT_TRUE(gateway.WriteFrameTimeoutFromStack(path, &error)) << stackTimeout;
        EXPECT_EQ(model.Dictionary().Get(0x2006, 0), frameTimeout) << stackTimeout;
    }
}

TEST_F(Arvo2FamilyBase, UpdateFrameTimeoutAddressesTheGatewayNodeWithoutTouchingTheHandle)
{
    // With GatewayNodeId at 0 there is no node in between to update: the call succeeds and sends
    // nothing.
    EXPECT_TRUE(gateway.UpdateFrameTimeout(layer.get(), 7, 0, 800));
    EXPECT_TRUE(requests.empty()) << "a device addressed directly";

    layer->settings["GatewayNodeId"] = k_VCStoArvo2Node;
    layer->settings["NodeId"] = 9;  // a node behind the gateway node
    EXPECT_TRUE(gateway.UpdateFrameTimeout(layer.get(), 7, 0, 800));
    EXPECT_EQ(model.Dictionary().Get(0x2006, 0), 800);
    ASSERT_FALSE(requests.empty());
    // Byte 3 of the request is the node it addresses. It must be the gateway node 5, not node 9
    // behind it.
    EXPECT_EQ(requests.back().data.at(3), k_VCStoArvo2Node);
    // The handle's NodeId must not be switched over even for a moment, since other users of the
    // handle would then address the wrong node.
    EXPECT_TRUE(layer->settingsChanged.empty());
}

TEST_F(Arvo2FamilyBase, ADeactivationNeverSettlesOnTheActivatingCode)
{
    // A controller that takes only code 0, the current set point's own: no deactivation is possible.
    script = [](uint8_t opCode, const Bytes& data) -> std::optional<Bytes> {
        // Byte 4 is the low byte of the value, after the index, subindex and node. Any code but 0
        // written to 0x207B is refused.
        if (opCode == 0x11 && data.at(0) == 0x7B && data.at(1) == 0x20 && data.at(4) != 0) {
            return Bytes{0x30, 0x00, 0x09, 0x06};  // value range
        }
        return std::nullopt;
    };
    CCommand_VCS_OperationMode deactivate(0xA0014);
    const uint16_t input = 1;
    deactivate.SetParameterData(0, &input, sizeof input);
    EXPECT_FALSE(deactivate.ExecuteThrough(&gateway, nullptr, layer.get(), 7, 0));
    uint32_t code = 0;
    deactivate.GetErrorCode(&code);
    // The answer bytes 30 00 09 06 read low byte first give this code: the error of the refused
    // writes reaches the caller.
    EXPECT_EQ(code, 0x06090030u);
    EXPECT_EQ(CountOf(0x11), 15u) << "15 down to 1; 0 is skipped";
    EXPECT_EQ(model.Dictionary().Get(0x207B, 1), 15) << "left as it was";

    // The velocity set point's deactivation may settle on 0.
    requests.clear();
    // The same script still applies, so codes above 0 are refused here too. The search goes on to
    // 0, which does not activate this set point, and succeeds.
    CCommand_VCS_OperationMode velocity(0xA0042);
    velocity.SetParameterData(0, &input, sizeof input);
    EXPECT_TRUE(velocity.ExecuteThrough(&gateway, nullptr, layer.get(), 7, 0));
    EXPECT_EQ(model.Dictionary().Get(0x207B, 1), 0);
}

}  // namespace
}  // namespace arvo
