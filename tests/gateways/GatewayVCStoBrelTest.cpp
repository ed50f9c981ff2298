// tests/gateways/GatewayVCStoBrelTest.cpp
//
// How the ARVO P drive and PLC gateways find the CAN port and node their device commands carry,
// over a scripted device layer that records the port of every command it runs. (The whole path
// through the layers, where the handle's settings supply the port, runs in tests/integration.)

#include "Arvo4GatewayFixture.h"

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/brel/GatewayDriveToBrel.h"
#include "gateways/vcs_dcs/brel/GatewayPlcToBrel.h"
#include "support/CommandValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace arvo::test {
namespace {

using arvo::testing::ErrorCode;

constexpr uint64_t k_BrelAddressHandle = 0x40001;
constexpr uint32_t k_BrelAddressBadParameter = 0x1000000C;

// An ARVO P whose handle holds no settings: every command succeeds, a read answers four zero
// bytes, and the port of every command but the abort is recorded.
class CPortRecordingBrel final : public CDeviceCommandSetManagerBase {
public:
    CPortRecordingBrel() { SetLayer(k_Layer_Device); }

    std::vector<uint32_t> ids;
    std::vector<uint8_t> ports;

    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        ids.push_back(command->GetCommandId());
        if (command->GetCommandId() != 0x10016) {
            uint8_t port = 0xEE;
            command->GetParameterData(0, &port, sizeof port);
            ports.push_back(port);
        }
        if (command->GetCommandId() == 0x10010) {
            const uint32_t zero = 0;
            command->SetReturnParameterData(1, &zero, sizeof zero);
        }
        command->SetStatus(true, nullptr);
        return true;
    }
};

struct SBrelAddress {
    std::optional<uint8_t> node;
    std::optional<uint8_t> port;
};

template <class Gateway>
class BrelAddressTest : public ::testing::Test {
protected:
    BrelAddressTest() { gateway.SetWaitClock(clock); }

    // The command as an export builds it: the address as layer parameters of the device layer.
    std::unique_ptr<CCommandRoot> Command(uint32_t id, SBrelAddress address)
    {
        auto command = MakeVcsCommand(id);
        CLayerParameterSet set(k_Layer_Device);
        if (address.node) {
            set.AddParameter("NodeId", &*address.node, 1, 0);
        }
        if (address.port) {
            set.AddParameter("PortNumber", &*address.port, 1, 0);
        }
        command->AddLayerParameterSet(set);
        return command;
    }
    bool Run(CCommandRoot& command)
    {
        device.ids.clear();
        device.ports.clear();
        return command.ExecuteThrough(&gateway, nullptr, &device, k_BrelAddressHandle, 0);
    }

    std::shared_ptr<CTestWaitClock> clock = std::make_shared<CTestWaitClock>();
    CPortRecordingBrel device;
    Gateway gateway;
};

using DriveToBrelAddress = BrelAddressTest<CGatewayDriveToBrel>;
using PlcToBrelAddress = BrelAddressTest<CGatewayPlcToBrel>;

// Handlers of every kind: object access, table reads and writes, motion, state machine, store,
// reset and reboot, CAN frames, NMT and LSS.
const uint32_t k_DriveToBrelAddressIds[] = {0x10001, 0x10002, 0x10004, 0x10011, 0x10012, 0x10013, 0x10014,
                                            0x10022, 0x20001, 0x20002, 0x40001, 0x50001, 0x50002, 0x50011,
                                            0x50013, 0x50021, 0x80001, 0x90001, 0xA0081, 0xA0082, 0xA0094,
                                            0xE0002, 0xE0004, 0xE0006, 0xE0008};

TEST_F(DriveToBrelAddress, WithoutAPortEveryHandlerFailsWithTheLookupsErrorAndSendsNothing)
{
    for (const uint32_t id : k_DriveToBrelAddressIds) {
        SCOPED_TRACE(::testing::Message() << std::hex << id);
        auto command = Command(id, {5, std::nullopt});
        EXPECT_FALSE(Run(*command));
        EXPECT_EQ(ErrorCode(*command), k_BrelAddressBadParameter);
        EXPECT_TRUE(device.ids.empty());
    }
}

TEST_F(DriveToBrelAddress, WithoutANodeAnAddressedHandlerFailsAndSendsNothing)
{
    auto command = Command(0x20002, {std::nullopt, 2});
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), k_BrelAddressBadParameter);
    EXPECT_TRUE(device.ids.empty());
}

TEST_F(DriveToBrelAddress, TheCommandsPortReachesTheDevice)
{
    auto command = Command(0x20002, {5, 2});
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_EQ(device.ports, (std::vector<uint8_t>{2, 2, 2}));
}

TEST_F(PlcToBrelAddress, AnObjectAccessWithoutAnyPortTakesPort0ForNode0AndPort1ForOthers)
{
    const struct {
        SBrelAddress address;
        uint8_t port;
    } cases[] = {{{5, std::nullopt}, 1}, {{0, std::nullopt}, 0}, {{5, 2}, 2}, {{0, 2}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(*c.address.node) << " " << int(c.port));
        auto command = Command(0x40002, c.address);
        ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
        EXPECT_EQ(device.ports, (std::vector<uint8_t>{c.port}));
    }
}

TEST_F(PlcToBrelAddress, FramesNmtAndLssWithoutAPortFailWithTheLookupsErrorAndSendNothing)
{
    for (const uint32_t id : {0x10011u, 0x10012u, 0x10013u, 0x10014u, 0x10021u, 0x10022u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << id);
        auto command = Command(id, {5, std::nullopt});
        EXPECT_FALSE(Run(*command));
        EXPECT_EQ(ErrorCode(*command), k_BrelAddressBadParameter);
        EXPECT_TRUE(device.ids.empty());
    }
}

}  // namespace
}  // namespace arvo::test
