// tests/integration/VoskEndToEndTest.cpp
//
// Simulated VOSK and YELVO drives through the exports and the real layers, over "DRAVO SERIAL V2"
// (a pseudo-terminal) and "CANopen" (a stand-in Kvaser library on the virtual CAN bus): long
// object transfers, the segmented read of a short object the drive serves segmented, the CiA 402
// state machine and mode selection, reset with the reboot wait and the timeout bracket around it.
// No default path names these drives yet: the fixture registers "VAVAD 2" for the family and puts
// the family's drive gateway behind the class name that virtual device asks for.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/vosk/GatewayDriveToVosk.h"
#include "gateways/vcs_dcs/vosk/GatewayDriveToYelvo.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/SimulatedDevice.h"
#include "sim/VoskDevice.h"
#include "sim/VoskObjects.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"
#include "vcs/GatewayFactory_VCS.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t kNode = 1;
constexpr uint32_t kSerialBaudrate = 115200;
constexpr uint32_t kCanBitRate = 1000000;
constexpr uint32_t kTimeoutMs = 500;
constexpr double kTimeScale = 20.0;

struct SPath {
    const char* name;
    bool yelvo;
    bool can;
};
const SPath k_Paths[] = {
    {"VoskSerialV2", false, false},
    {"YelvoSerialV2", true, false},
    {"VoskCANopen", false, true},
    {"YelvoCANopen", true, true},
};

arvosim::ControllerFactory Model(bool yelvo)
{
    if (yelvo) {
        return [](const arvosim::CSimClock& clock, uint8_t node) {
            return std::make_unique<arvosim::CYelvoDevice>(clock, node);
        };
    }
    return [](const arvosim::CSimClock& clock, uint8_t node) {
        return std::make_unique<arvosim::CVoskDevice>(clock, node);
    };
}

CScopedCreator<CGatewayFactory_VCS::Creator> DriveGateway(bool yelvo)
{
    if (yelvo) {
        return {CGatewayFactory_VCS::Creators(), "CGatewayDrive2ToYelvo",
                [] { return std::make_unique<CGatewayDriveToYelvo>(); }};
    }
    return {CGatewayFactory_VCS::Creators(), "CGatewayDrive2ToVosk",
            [] { return std::make_unique<CGatewayDriveToVosk>(); }};
}

class VoskEndToEnd : public ::testing::TestWithParam<SPath> {
protected:
    void SetUp() override
    {
        const SPath& path = GetParam();
        const char* device = path.yelvo ? "YELVO" : "VOSK";
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        CVirtualCommandSet_Manager* manager = model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        uint64_t key = 0;
        if (path.can) {
            m_library = std::make_unique<CFakeCanLibrary>("libcanlib32.so");
            m_library->SetChannels({{m_bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
            m_can = std::make_unique<arvosim::CCanSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(kTimeScale),
                                                                   kNode, Model(path.yelvo));
            ASSERT_TRUE(m_can->Start(m_bus));
            ASSERT_TRUE(manager->InitVirtualDeviceInterface("VAVAD 2", device, "CANopen", "Kvaser", &error))
                << std::hex << error.GetErrorCode();
            key = manager->OpenDevice("VAVAD 2", device, "CANopen", "Kvaser_Bench Board v2 0", "CAN0", &error);
        } else {
            m_serial = std::make_unique<arvosim::CSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(kTimeScale),
                                                                   kNode, Model(path.yelvo));
            ASSERT_TRUE(m_serial->StartOnPty());
            ASSERT_TRUE(manager->InitVirtualDeviceInterface("VAVAD 2", device, "DRAVO SERIAL V2", "RS232", &error))
                << std::hex << error.GetErrorCode();
            key = manager->OpenDevice("VAVAD 2", device, "DRAVO SERIAL V2", "RS232", m_serial->PtyPath(), &error);
        }
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        m_handle = reinterpret_cast<ArvoHandle>(key);
        ASSERT_TRUE(
            VCS_SetProtocolStackSettings(m_handle, path.can ? kCanBitRate : kSerialBaudrate, kTimeoutMs, &m_code))
            << std::hex << m_code;
        ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &m_baudrate, &m_timeout, &m_code)) << std::hex << m_code;
    }
    void TearDown() override
    {
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &m_code)) << std::hex << m_code;
        }
        if (m_can) {
            m_can->Stop();
        }
        if (m_serial) {
            m_serial->Stop();
        }
    }

    // Runs `action` on the simulated drive under its lock.
    template <class F>
    auto WithDrive(F&& action)
    {
        return m_can ? m_can->WithDevice<arvosim::CVoskDevice>(std::forward<F>(action))
                     : m_serial->WithDevice<arvosim::CVoskDevice>(std::forward<F>(action));
    }
    bool State(ArvoBool (*query)(ArvoHandle, uint16_t, ArvoBool*, unsigned int*))
    {
        ArvoBool flag = 0;
        EXPECT_TRUE(query(m_handle, kNode, &flag, &m_code)) << std::hex << m_code;
        return flag != 0;
    }
    // The stack settings are back as the test set them.
    void ExpectStackSettingsKept()
    {
        uint32_t baudrate = 0;
        uint32_t timeout = 0;
        ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &baudrate, &timeout, &m_code)) << std::hex << m_code;
        EXPECT_EQ(baudrate, m_baudrate);
        EXPECT_EQ(timeout, m_timeout);
    }

    CScopedTempRegistry m_registry;
    CScopedCreator<CGatewayFactory_VCS::Creator> m_driveGateway = DriveGateway(GetParam().yelvo);
    const std::string m_bus = UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;
    std::unique_ptr<arvosim::CCanSimulatedDevice> m_can;
    std::unique_ptr<arvosim::CSimulatedDevice> m_serial;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
    uint32_t m_baudrate = 0;
    uint32_t m_timeout = 0;
};

TEST_P(VoskEndToEnd, LongObjectsRoundTrip)
{
    for (const uint32_t size : {255u, 256u, 600u}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> written(size);
        std::iota(written.begin(), written.end(), static_cast<uint8_t>(size));
        uint32_t count = 0;
        ASSERT_TRUE(VCS_SetObject(m_handle, kNode, arvosim::vosk::kUserData, 0, written.data(), size, &count, &m_code))
            << std::hex << m_code;
        EXPECT_EQ(count, size);
        std::vector<uint8_t> read(size, 0xEE);
        ASSERT_TRUE(VCS_GetObject(m_handle, kNode, arvosim::vosk::kUserData, 0, read.data(), size, &count, &m_code))
            << std::hex << m_code;
        EXPECT_EQ(count, size);
        EXPECT_EQ(read, written);
    }
}

TEST_P(VoskEndToEnd, ReadsAShortPieceOfAnObjectTheDriveServesSegmented)
{
    const std::vector<uint8_t> written{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    uint32_t count = 0;
    ASSERT_TRUE(VCS_SetObject(m_handle, kNode, arvosim::vosk::kUserData, 0, written.data(), 10, &count, &m_code))
        << std::hex << m_code;
    std::vector<uint8_t> piece(4);
    const ArvoBool read = VCS_GetObject(m_handle, kNode, arvosim::vosk::kUserData, 0, piece.data(), 4, &count, &m_code);
    if (GetParam().can) {
        // The expedited upload meets a segmented answer (0x10000023) and is read again segmented;
        // the buffer is full before the object ends, so the drive's upload is aborted.
        ASSERT_TRUE(read) << std::hex << m_code;
        EXPECT_EQ(count, 4u);
        EXPECT_EQ(piece, std::vector<uint8_t>(written.begin(), written.begin() + 4));
        std::vector<uint8_t> whole(16);
        ASSERT_TRUE(VCS_GetObject(m_handle, kNode, arvosim::vosk::kUserData, 0, whole.data(), 16, &count, &m_code))
            << std::hex << m_code;
        // The drive's block is longer than what was written: the read ends at the buffer's end.
        EXPECT_EQ(count, 16u);
        std::vector<uint8_t> expected = written;
        expected.resize(16, 0);
        EXPECT_EQ(whole, expected);
    } else {
        // Over serial V2 the drive itself refuses the expedited read of a long object.
        EXPECT_FALSE(read);
        EXPECT_EQ(m_code, 0x0F00FFC2u);
    }
}

TEST_P(VoskEndToEnd, EnablesQuickStopsDisablesAndSelectsTheMode)
{
    ASSERT_TRUE(VCS_SetOperationMode(m_handle, kNode, 3, &m_code)) << std::hex << m_code;
    int8_t mode = 0;
    ASSERT_TRUE(VCS_GetOperationMode(m_handle, kNode, &mode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(mode, 3);

    EXPECT_TRUE(State(VCS_GetDisableState));
    ASSERT_TRUE(VCS_SetEnableState(m_handle, kNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(State(VCS_GetEnableState));
    ASSERT_TRUE(VCS_SetQuickStopState(m_handle, kNode, &m_code)) << std::hex << m_code;
    EXPECT_FALSE(State(VCS_GetEnableState));
    ASSERT_TRUE(VCS_SetEnableState(m_handle, kNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(State(VCS_GetEnableState));
    ASSERT_TRUE(VCS_SetDisableState(m_handle, kNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(State(VCS_GetDisableState));
    int32_t position = -1;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, kNode, &position, &m_code)) << std::hex << m_code;
    EXPECT_EQ(position, 0);
}

TEST_P(VoskEndToEnd, AFaultBlocksTheEnableUntilCleared)
{
    WithDrive([](arvosim::CVoskDevice& drive) { drive.RaiseDeviceError(0x8611); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!State(VCS_GetFaultState) && std::chrono::steady_clock::now() < deadline) {
    }
    ASSERT_TRUE(State(VCS_GetFaultState));
    EXPECT_FALSE(VCS_SetEnableState(m_handle, kNode, &m_code));
    EXPECT_EQ(m_code, k_Error_CommandFailed);
    ASSERT_TRUE(VCS_ClearFault(m_handle, kNode, &m_code)) << std::hex << m_code;
    EXPECT_FALSE(State(VCS_GetFaultState));
}

TEST_P(VoskEndToEnd, ResetsWaitsForTheRebootAndPutsTheTimeoutsBack)
{
    ASSERT_TRUE(VCS_ResetDevice(m_handle, kNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(WithDrive([](arvosim::CVoskDevice& drive) { return drive.Resets(); }), 1u);
    ExpectStackSettingsKept();
    // Over RS232 the drive's frame timeout follows the stack's for the reset and is put back.
    const std::vector<int64_t> expected = GetParam().can ? std::vector<int64_t>{} : std::vector<int64_t>{100, 500};
    EXPECT_EQ(
        WithDrive([](arvosim::CVoskDevice& drive) { return drive.WritesOf(arvosim::vosk::kRs232FrameTimeout, 0); }),
        expected);
    int32_t position = -1;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, kNode, &position, &m_code)) << std::hex << m_code;
}

TEST_P(VoskEndToEnd, AResetTheDriveRefusesFailsWithItsAnswer)
{
    WithDrive([](arvosim::CVoskDevice& drive) { drive.RefuseObject(arvosim::vosk::kProgramControl); });
    EXPECT_FALSE(VCS_ResetDevice(m_handle, kNode, &m_code));
    EXPECT_EQ(m_code, 0x06020000u);
    EXPECT_EQ(WithDrive([](arvosim::CVoskDevice& drive) { return drive.Resets(); }), 0u);
    ExpectStackSettingsKept();
}

TEST_P(VoskEndToEnd, AFrameTimeoutThatCannotBeReadIsLeftAlone)
{
    WithDrive([](arvosim::CVoskDevice& drive) { drive.RefuseObject(arvosim::vosk::kRs232FrameTimeout); });
    ASSERT_TRUE(VCS_ResetDevice(m_handle, kNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(WithDrive([](arvosim::CVoskDevice& drive) {
                    return drive.WritesOf(arvosim::vosk::kRs232FrameTimeout, 0);
                }).empty());
    ExpectStackSettingsKept();
}

TEST_P(VoskEndToEnd, SerialRequestsOfYelvoAddressNodeZero)
{
    if (GetParam().can) {
        GTEST_SKIP() << "CANopen addresses the node by its identifiers";
    }
    int32_t position = -1;
    const ArvoBool read = VCS_GetPositionIs(m_handle, 5, &position, &m_code);
    if (GetParam().yelvo) {
        EXPECT_TRUE(read) << std::hex << m_code;
    } else {
        EXPECT_FALSE(read);
        EXPECT_EQ(m_code, 0x0A000002u);  // the drive knows no node 5
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, VoskEndToEnd, ::testing::ValuesIn(k_Paths),
                         [](const ::testing::TestParamInfo<SPath>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
