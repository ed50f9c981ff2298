// tests/gateways/Arvo4RebootWaitNodeTest.cpp
//
// The ARVO4 drive's reset and reboot wait on CANopen, against the scripted device layer: while
// the device does not answer, the NMT frames that bring it back to pre-operational go to the
// command's node (its own device-layer "NodeId" first, the handle's else), and without a node to
// none (node 0 would be a broadcast that stops every node on the bus).
#include "Arvo4GatewayFixture.h"

#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "support/LayerSets.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace arvo::test {
namespace {

using RebootWaitNode = Arvo4GatewayTest<>;

constexpr uint32_t kNmtServiceCall = 0x70020;
constexpr uint32_t kEnterPreOperational = 0x80;

// Gives the command a device-layer set of its own with that "NodeId".
void SetCommandNode(CCommandRoot& command, uint8_t node)
{
    arvo::testing::GiveCommandLayerSet(command, arvo::testing::OneByteLayerSet(k_Layer_Device, "NodeId", node));
}

TEST_F(RebootWaitNode, PreOperationalFramesGoToTheCommandsNodeElseTheHandles)
{
    struct Case {
        const char* name;
        uint32_t id;
        bool resets;                       // ResetDevice with the wait asked for
        std::optional<uint8_t> handleNode;
        std::optional<uint8_t> commandNode;
        std::optional<uint8_t> addressed;  // none: no NMT frame at all
    };
    const Case cases[] = {
        {"WaitForReboot, the handle's node", 0x50002, false, 7, std::nullopt, 7},
        {"WaitForReboot, the command's own node", 0x50002, false, 7, 9, 9},
        {"WaitForReboot without a node", 0x50002, false, std::nullopt, std::nullopt, std::nullopt},
        {"ScanningWaitForReboot, the command's own node", 0xD0025, false, 7, 5, 5},
        {"ResetDevice and wait, the handle's node", 0x50001, true, 7, std::nullopt, 7},
        {"ResetDevice and wait, the command's own node", 0x50001, true, 7, 9, 9},
    };
    device.stack = "CANopen";
    device.answers = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.calls.clear();
        device.nodeId = c.handleNode;
        auto command = MakeVcsCommand(c.id);
        ASSERT_NE(command, nullptr);
        if (c.resets) {
            const uint32_t waitForReboot = 1;
            command->SetParameterData(0, &waitForReboot, sizeof waitForReboot);
        }
        if (c.commandNode) {
            SetCommandNode(*command, *c.commandNode);
        }
        // The wait runs out (the device never answers); a reset counts as taken all the same.
        EXPECT_EQ(Run(*command), c.resets);
        const std::vector<DeviceCall> nmt = device.CallsOf(kNmtServiceCall);
        if (!c.addressed) {
            EXPECT_TRUE(nmt.empty());
            continue;
        }
        ASSERT_FALSE(nmt.empty());
        EXPECT_TRUE(std::all_of(nmt.begin(), nmt.end(), [&c](const DeviceCall& call) {
            return call.index == *c.addressed && call.value == kEnterPreOperational;
        }));
    }
}

}  // namespace
}  // namespace arvo::test
