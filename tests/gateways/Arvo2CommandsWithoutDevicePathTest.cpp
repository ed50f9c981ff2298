// tests/gateways/Arvo2CommandsWithoutDevicePathTest.cpp
//
// The ARVO2 drive gateways' store and fault reset run without a device layer: the node id is
// taken first, so a command without one fails with the node lookup's code; with a node id of
// its own, the store fails "Command failed" and the fault reset "Internal error" at the
// statusword.
#include "Arvo4GatewayFixture.h"

#include "core/ApplicationCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.h"
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"
#include "support/CommandValues.h"
#include "support/LayerSets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace arvo::test {
namespace {

constexpr uint8_t kArvo2PathlessNode = 3;

struct SPathlessCase {
    uint32_t id;
    bool withNode;
    uint32_t code;
};

// What the node lookup reports for a command without a node id and without a device layer.
uint32_t NodeLookupCode()
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    auto command = MakeVcsCommand(k_Vcs_ClearFault);
    EXPECT_FALSE(CGatewayVCStoDCS::GetNodeId(command.get(), nullptr, 0, &node, &errorInfo));
    return errorInfo.GetErrorCode();
}

template <class Gateway>
void ExpectPathlessOutcomes()
{
    // clang-format off
    const SPathlessCase cases[] = {
        {k_Vcs_ClearFault, true, k_Error_Internal},
        {k_Vcs_ClearFault, false, NodeLookupCode()},
        {k_Vcs_Store, true, k_Error_CommandFailed},
        {k_Vcs_Store, false, NodeLookupCode()},
        {k_Vcs_ParameterStore, true, k_Error_CommandFailed},
        {k_Vcs_ParameterStore, false, NodeLookupCode()},
    };
    // clang-format on
    for (const SPathlessCase& entry : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << entry.id << (entry.withNode ? " with node" : " no node"));
        Gateway gateway;
        auto command = MakeVcsCommand(entry.id);
        if (entry.withNode) {
            arvo::testing::GiveCommandLayerSet(
                *command, arvo::testing::OneByteLayerSet(k_Layer_Device, "NodeId", kArvo2PathlessNode));
        }
        EXPECT_FALSE(command->ExecuteThrough(&gateway, nullptr, nullptr, 0, 0));
        EXPECT_EQ(command->GetStatusText(), "Failed");
        EXPECT_EQ(arvo::testing::ErrorCode(*command), entry.code);
    }
}

TEST(Arvo2CommandsWithoutDevicePath, TakeTheNodeIdFirstThenFailAtTheDevice)
{
    EXPECT_NE(NodeLookupCode(), 0U);
    ExpectPathlessOutcomes<CGatewayDriveToArvo2>();
    ExpectPathlessOutcomes<CGatewayDrive2ToArvo2>();
}

}  // namespace
}  // namespace arvo::test
