// tests/ethercat/PeliraOverEtherCatExportTest.cpp
// A two-axis PELIRA reached by "DRIVE 3" over "EtherCAT-CoE" and "Socket": the library's own
// layers from the key handle down to a UDP port, against a simulated slave that serves the
// PELIRA's objects. No default path names the PELIRA on EtherCAT, so the test registers it on
// the application-layer manager, and the device layer gets the slave's station id as its setting.
#include "api/VirtualCommandSet_Manager.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Command_VCS_EtherCat.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "sim/EtherCatCoeServer.h"
#include "sim/EtherCatUdpServer.h"
#include "sim/PeliraDevice.h"
#include "support/CommandValues.h"
#include "support/EtherCatExportPath.h"
#include "support/EtherCatUdpPort.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

constexpr uint16_t k_PeliraOverEtherCatExportStation = 0x1001;
constexpr uint16_t k_PeliraOverEtherCatExportNode = 1;
constexpr uint16_t k_EsmPreOperational = 2;
constexpr uint32_t k_GotoSafeState = 0x50021;
constexpr uint32_t k_InitEsm = 0x60011;

class PeliraOverEtherCat : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
            auto& slave = segment.AddSlave(static_cast<arvosim::CPeliraDevice&>(objects.Device()).SlaveIdentity());
            slave.SetMemory(arvosim::CEtherCatSlave::kStationAddress, {0x01, 0x10});
            // SM0 at 0x1000 and SM1 at 0x1400, 1 KiB each, active: the PELIRA's standard mailbox.
            slave.SetMemory(arvosim::CEtherCatSlave::kSyncManager,
                            {0x00, 0x10, 0x00, 0x04, 0x26, 0x00, 0x01, 0x00, 0x00, 0x14, 0x00, 0x04, 0x22, 0x00, 0x01, 0x00});
            slave.SetMailboxHandler([this](const std::vector<uint8_t>& message) { return objects.Handle(message); });
            return 0;
        });
        ASSERT_TRUE(server.Start());
        ASSERT_NO_FATAL_FAILURE(testing::OpenEtherCatExportPath("DRIVE 3", "PELIRA", server.Port(), manager, key));
        CErrorInfo error;
        handle = reinterpret_cast<ArvoHandle>(key);
        ASSERT_TRUE(manager->SetParameterData(k_Layer_Device, key, "StationId", &k_PeliraOverEtherCatExportStation, sizeof(k_PeliraOverEtherCatExportStation), &error))
            << std::hex << error.GetErrorCode();
        ASSERT_TRUE(VCS_SetProtocolStackSettings(handle, 100000000, 500, &code)) << std::hex << code;
    }
    void TearDown() override
    {
        if (handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(handle, &code)) << std::hex << code;
        }
        server.Stop();
    }

    void SelectAxis(uint16_t axis)
    {
        CErrorInfo error;
        ASSERT_TRUE(manager->SetParameterData(k_Layer_Application, key, "AxisId", &axis, sizeof axis, &error))
            << std::hex << error.GetErrorCode();
    }

    // The host's ESM set-up: the slave's identity and its sync managers, 1 KiB mailboxes first.
    void InitEsm()
    {
        const arvosim::SEtherCatSlaveIdentity identity =
            static_cast<arvosim::CPeliraDevice&>(objects.Device()).SlaveIdentity();
        CCommand_VCS_EtherCat init(k_InitEsm);
        testing::Set(init, 0, identity.vendorId);
        testing::Set(init, 1, identity.productCode);
        testing::Set(init, 2, identity.revisionNo);
        testing::Set(init, 3, uint64_t{0x0001002604001000});  // SM0: 0x1000, 1024 bytes, active
        testing::Set(init, 4, uint64_t{0x0001002204001400});  // SM1: 0x1400, 1024 bytes, active
        testing::Set(init, 5, uint64_t{0x0001006400041800});
        testing::Set(init, 6, uint64_t{0x0001002000041880});
        testing::SetBytes(init, 7, std::vector<uint8_t>(16, 0));
        testing::SetBytes(init, 8, std::vector<uint8_t>(16, 0));
        ASSERT_TRUE(manager->ExecuteCommand(&init, key, 0)) << std::hex << testing::ErrorCode(init);
    }

    // Runs `action` on the simulated drive under the server's lock.
    template <class F>
    auto WithDrive(F&& action)
    {
        return server.WithSegment([this, &action](arvosim::CEtherCatSegment& segment) {
            return action(static_cast<arvosim::CPeliraDevice&>(objects.Device()), segment.Slave(0));
        });
    }

    test::CScopedTempRegistry registry;
    testing::CScopedEtherCatUdpPorts ports;  // "Socket" ports reach the server on loopback
    arvosim::CEtherCatCoeServer objects{1024, [](const arvosim::CSimClock& clock, uint8_t node) {
                                            return std::make_unique<arvosim::CPeliraDevice>(clock, node);
                                        }};
    arvosim::CEtherCatUdpServer server;
    CVirtualCommandSet_Manager* manager = nullptr;
    uint64_t key = 0;
    ArvoHandle handle = nullptr;
    unsigned int code = 0;
};

TEST_F(PeliraOverEtherCat, TheSecondAxisAnswersItsOwnObjects)
{
    WithDrive([](arvosim::CPeliraDevice& drive, arvosim::CEtherCatSlave&) {
        drive.AxisDictionary(2).Set(0x6081, 0, 2750);
        return 0;
    });
    SelectAxis(2);
    uint32_t velocity = 0, acceleration = 0, deceleration = 0;
    ASSERT_TRUE(VCS_GetPositionProfile(handle, k_PeliraOverEtherCatExportNode, &velocity, &acceleration, &deceleration, &code))
        << std::hex << code;
    EXPECT_EQ(velocity, 2750u);
    SelectAxis(1);
    ASSERT_TRUE(VCS_GetPositionProfile(handle, k_PeliraOverEtherCatExportNode, &velocity, &acceleration, &deceleration, &code))
        << std::hex << code;
    EXPECT_EQ(velocity, 1000u);  // the first axis keeps its default
}

TEST_F(PeliraOverEtherCat, GotoSafeStateGoesToPreOperationalAndDisablesOnlyTheSelectedAxis)
{
    InitEsm();
    SelectAxis(2);
    ASSERT_TRUE(VCS_SetEnableState(handle, k_PeliraOverEtherCatExportNode, &code)) << std::hex << code;
    ArvoBool enabled = 0;
    ASSERT_TRUE(VCS_GetEnableState(handle, k_PeliraOverEtherCatExportNode, &enabled, &code)) << std::hex << code;
    ASSERT_TRUE(enabled);

    CCommand_VCS_ErrorHandling safe(k_GotoSafeState);
    ASSERT_TRUE(manager->ExecuteCommand(&safe, key, 0)) << std::hex << testing::ErrorCode(safe);
    WithDrive([](arvosim::CPeliraDevice& drive, arvosim::CEtherCatSlave& slave) {
        EXPECT_EQ(slave.AlState() & 0x0F, k_EsmPreOperational);
        const std::vector<uint16_t>& secondAxis = drive.ControlwordLog(2);
        EXPECT_EQ(secondAxis.empty() ? -1 : secondAxis.back(), 0x0000);
        EXPECT_TRUE(drive.ControlwordLog(1).empty());
        return 0;
    });
    ArvoBool disabled = 0;
    ASSERT_TRUE(VCS_GetDisableState(handle, k_PeliraOverEtherCatExportNode, &disabled, &code)) << std::hex << code;
    EXPECT_TRUE(disabled);
}

}  // namespace
}  // namespace arvo
