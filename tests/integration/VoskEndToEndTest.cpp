// tests/integration/VoskEndToEndTest.cpp
//
// Simulated VOSK and YELVO drives through the exports and the real layers, over "DRAVO SERIAL V2"
// (a pseudo-terminal) and "CANopen" (a stand-in Kvaser library on the virtual CAN bus): long
// object transfers, the segmented read of a short object the drive serves segmented, the CiA 402
// state machine and mode selection, reset with the reboot wait and the timeout bracket around it,
// configuration, persistence, the error history, identity, moves, homing, analog set points,
// inputs and outputs, position marker and compare and the interpolation buffer, through "VAVAD 2"
// and "DRIVE 3".

#include "api/ARVO_WinDLLApp.h"
#include "api/ExportFrame.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Command_VCS_Firmware.h"
#include "core/Command_VCS_Scanning.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/SimulatedDevice.h"
#include "sim/VoskDevice.h"
#include "sim/VoskObjects.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace arvo::test {
namespace {


constexpr uint16_t kVoskEndToEndNode = 1;
constexpr uint32_t kSerialBaudrate = 115200;
constexpr uint32_t kCanBitRate = 1000000;
constexpr uint32_t kVoskEndToEndTimeoutMs = 500;
constexpr double kVoskEndToEndTimeScale = 20.0;
constexpr uint32_t kVoskUserDataLength = 1024;  // the drives' user data block

struct SPath {
    const char* name;
    bool yelvo;
    bool can;
    const char* virtualDevice = "VAVAD 2";
};
const SPath k_Paths[] = {
    {"VoskSerialV2", false, false},
    {"YelvoSerialV2", true, false},
    {"VoskCANopen", false, true},
    {"YelvoCANopen", true, true},
    {"VoskDrive3SerialV2", false, false, "DRIVE 3"},
    {"YelvoDrive3CANopen", true, true, "DRIVE 3"},
};

arvosim::ControllerFactory VoskEndToEndModel(bool yelvo)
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
            m_can = std::make_unique<arvosim::CCanSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(kVoskEndToEndTimeScale),
                                                                   kVoskEndToEndNode, VoskEndToEndModel(path.yelvo));
            ASSERT_TRUE(m_can->Start(m_bus));
            ASSERT_TRUE(manager->InitVirtualDeviceInterface(path.virtualDevice, device, "CANopen", "Kvaser", &error))
                << std::hex << error.GetErrorCode();
            key = manager->OpenDevice(path.virtualDevice, device, "CANopen", "Kvaser_Bench Board v2 0", "CAN0", &error);
        } else {
            m_serial = std::make_unique<arvosim::CSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(kVoskEndToEndTimeScale),
                                                                   kVoskEndToEndNode, VoskEndToEndModel(path.yelvo));
            ASSERT_TRUE(m_serial->StartOnPty());
            ASSERT_TRUE(manager->InitVirtualDeviceInterface(path.virtualDevice, device, "DRAVO SERIAL V2", "RS232", &error))
                << std::hex << error.GetErrorCode();
            key = manager->OpenDevice(path.virtualDevice, device, "DRAVO SERIAL V2", "RS232", m_serial->PtyPath(), &error);
        }
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        m_handle = reinterpret_cast<ArvoHandle>(key);
        ASSERT_TRUE(
            VCS_SetProtocolStackSettings(m_handle, path.can ? kCanBitRate : kSerialBaudrate, kVoskEndToEndTimeoutMs, &m_code))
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
        EXPECT_TRUE(query(m_handle, kVoskEndToEndNode, &flag, &m_code)) << std::hex << m_code;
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

    // A value of the simulated drive's dictionary.
    int64_t DriveValue(uint16_t index, uint8_t subIndex)
    {
        return WithDrive([&](arvosim::CVoskDevice& drive) { return drive.Dictionary().Get(index, subIndex); });
    }
    void SetDriveValue(uint16_t index, uint8_t subIndex, int64_t value)
    {
        WithDrive([&](arvosim::CVoskDevice& drive) { drive.Dictionary().Set(index, subIndex, value); });
    }
    // Polls until the condition holds, for at most three seconds.
    template <class F>
    bool Eventually(F&& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
        }
        return true;
    }
    void Enable(int8_t mode)
    {
        ASSERT_TRUE(VCS_SetOperationMode(m_handle, kVoskEndToEndNode, mode, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(VCS_SetEnableState(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    }

    CScopedTempRegistry m_registry;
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
        ASSERT_TRUE(VCS_SetObject(m_handle, kVoskEndToEndNode, arvosim::vosk::kUserData, 0, written.data(), size, &count, &m_code))
            << std::hex << m_code;
        EXPECT_EQ(count, size);
        // The drive's block keeps its full length, zero-filled beyond what was written.
        std::vector<uint8_t> read(kVoskUserDataLength, 0xEE);
        ASSERT_TRUE(VCS_GetObject(m_handle, kVoskEndToEndNode, arvosim::vosk::kUserData, 0, read.data(), kVoskUserDataLength, &count,
                                  &m_code))
            << std::hex << m_code;
        EXPECT_EQ(count, kVoskUserDataLength);
        written.resize(kVoskUserDataLength, 0);
        EXPECT_EQ(read, written);
        std::vector<uint8_t> part(size, 0xEE);
        EXPECT_FALSE(VCS_GetObject(m_handle, kVoskEndToEndNode, arvosim::vosk::kUserData, 0, part.data(), size, &count, &m_code));
        EXPECT_EQ(m_code, k_Error_BufferTooSmall) << std::hex << m_code;
    }
}

TEST_P(VoskEndToEnd, ReadsAShortPieceOfAnObjectTheDriveServesSegmented)
{
    const std::vector<uint8_t> written{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    uint32_t count = 0;
    ASSERT_TRUE(VCS_SetObject(m_handle, kVoskEndToEndNode, arvosim::vosk::kUserData, 0, written.data(), 10, &count, &m_code))
        << std::hex << m_code;
    std::vector<uint8_t> firstBytes(4);
    const ArvoBool read = VCS_GetObject(m_handle, kVoskEndToEndNode, arvosim::vosk::kUserData, 0, firstBytes.data(), 4, &count, &m_code);
    if (GetParam().can) {
        // The expedited upload meets a segmented answer (0x10000023) and is read again segmented;
        // the drive's block is longer than the buffer, so the read is refused and the drive's
        // upload aborted.
        EXPECT_FALSE(read);
        EXPECT_EQ(m_code, k_Error_BufferTooSmall) << std::hex << m_code;
        std::vector<uint8_t> whole(kVoskUserDataLength);
        ASSERT_TRUE(VCS_GetObject(m_handle, kVoskEndToEndNode, arvosim::vosk::kUserData, 0, whole.data(), kVoskUserDataLength, &count,
                                  &m_code))
            << std::hex << m_code;
        // The drive's block is longer than what was written: zeros follow.
        EXPECT_EQ(count, kVoskUserDataLength);
        std::vector<uint8_t> expected = written;
        expected.resize(kVoskUserDataLength, 0);
        EXPECT_EQ(whole, expected);
    } else {
        // Over serial V2 the drive itself refuses the expedited read of a long object.
        EXPECT_FALSE(read);
        EXPECT_EQ(m_code, 0x0F00FFC2u);
    }
}

TEST_P(VoskEndToEnd, EnablesQuickStopsDisablesAndSelectsTheMode)
{
    ASSERT_TRUE(VCS_SetOperationMode(m_handle, kVoskEndToEndNode, 3, &m_code)) << std::hex << m_code;
    int8_t mode = 0;
    ASSERT_TRUE(VCS_GetOperationMode(m_handle, kVoskEndToEndNode, &mode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(mode, 3);

    EXPECT_TRUE(State(VCS_GetDisableState));
    ASSERT_TRUE(VCS_SetEnableState(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(State(VCS_GetEnableState));
    ASSERT_TRUE(VCS_SetQuickStopState(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_FALSE(State(VCS_GetEnableState));
    ASSERT_TRUE(VCS_SetEnableState(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(State(VCS_GetEnableState));
    ASSERT_TRUE(VCS_SetDisableState(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(State(VCS_GetDisableState));
    int32_t position = -1;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, kVoskEndToEndNode, &position, &m_code)) << std::hex << m_code;
    EXPECT_EQ(position, 0);
}

TEST_P(VoskEndToEnd, AFaultBlocksTheEnableUntilCleared)
{
    WithDrive([](arvosim::CVoskDevice& drive) { drive.RaiseDeviceError(0x8611); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!State(VCS_GetFaultState) && std::chrono::steady_clock::now() < deadline) {
    }
    ASSERT_TRUE(State(VCS_GetFaultState));
    EXPECT_FALSE(VCS_SetEnableState(m_handle, kVoskEndToEndNode, &m_code));
    EXPECT_EQ(m_code, k_Error_CommandFailed);
    ASSERT_TRUE(VCS_ClearFault(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_FALSE(State(VCS_GetFaultState));
}

TEST_P(VoskEndToEnd, ResetsWaitsForTheRebootAndPutsTheTimeoutsBack)
{
    ASSERT_TRUE(VCS_ResetDevice(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(WithDrive([](arvosim::CVoskDevice& drive) { return drive.Resets(); }), 1u);
    ExpectStackSettingsKept();
    // Over RS232 the drive's frame timeout follows the stack's for the reset and is put back.
    const std::vector<int64_t> expected = GetParam().can ? std::vector<int64_t>{} : std::vector<int64_t>{100, 500};
    EXPECT_EQ(
        WithDrive([](arvosim::CVoskDevice& drive) { return drive.WritesOf(arvosim::vosk::kRs232FrameTimeout, 0); }),
        expected);
    int32_t position = -1;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, kVoskEndToEndNode, &position, &m_code)) << std::hex << m_code;
}

TEST_P(VoskEndToEnd, AResetTheDriveRefusesFailsWithItsAnswer)
{
    WithDrive([](arvosim::CVoskDevice& drive) { drive.RefuseObject(arvosim::vosk::kProgramControl); });
    EXPECT_FALSE(VCS_ResetDevice(m_handle, kVoskEndToEndNode, &m_code));
    EXPECT_EQ(m_code, 0x06020000u);
    EXPECT_EQ(WithDrive([](arvosim::CVoskDevice& drive) { return drive.Resets(); }), 0u);
    ExpectStackSettingsKept();
}

TEST_P(VoskEndToEnd, AFrameTimeoutThatCannotBeReadIsLeftAlone)
{
    WithDrive([](arvosim::CVoskDevice& drive) { drive.RefuseObject(arvosim::vosk::kRs232FrameTimeout); });
    ASSERT_TRUE(VCS_ResetDevice(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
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

TEST_P(VoskEndToEnd, ConfigurationValuesRoundTrip)
{
    ASSERT_TRUE(VCS_SetPositionRegulatorGain(m_handle, kVoskEndToEndNode, 11, 22, 33, &m_code)) << std::hex << m_code;
    uint16_t p = 0, i = 0, d = 0;
    ASSERT_TRUE(VCS_GetPositionRegulatorGain(m_handle, kVoskEndToEndNode, &p, &i, &d, &m_code)) << std::hex << m_code;
    EXPECT_EQ(std::vector<uint16_t>({p, i, d}), std::vector<uint16_t>({11, 22, 33}));

    ASSERT_TRUE(VCS_SetMotorParameter(m_handle, kVoskEndToEndNode, 11, 1500, 3000, 4, 70, &m_code)) << std::hex << m_code;
    uint16_t type = 0, nominal = 0, peak = 0, thermal = 0;
    uint8_t polePairs = 0;
    ASSERT_TRUE(VCS_GetMotorParameter(m_handle, kVoskEndToEndNode, &type, &nominal, &peak, &polePairs, &thermal, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(std::vector<uint16_t>({type, nominal, peak, polePairs, thermal}),
              std::vector<uint16_t>({11, 1500, 3000, 4, 70}));

    // The encoder counts go as 2 bytes here, as 4 bytes through the incremental encoder command.
    ASSERT_TRUE(VCS_SetEncoderParameter(m_handle, kVoskEndToEndNode, 1024, 2, &m_code)) << std::hex << m_code;
    uint16_t counts = 0, sensorType = 0;
    ASSERT_TRUE(VCS_GetEncoderParameter(m_handle, kVoskEndToEndNode, &counts, &sensorType, &m_code)) << std::hex << m_code;
    EXPECT_EQ(counts, 1024);
    EXPECT_EQ(sensorType, 2);

    ASSERT_TRUE(VCS_SetMaxFollowingError(m_handle, kVoskEndToEndNode, 7777, &m_code)) << std::hex << m_code;
    uint32_t followingError = 0;
    ASSERT_TRUE(VCS_GetMaxFollowingError(m_handle, kVoskEndToEndNode, &followingError, &m_code)) << std::hex << m_code;
    EXPECT_EQ(followingError, 7777u);
}

TEST_P(VoskEndToEnd, SensorPolarityAndSsiBitsArePackedIntoTheirWords)
{
    SetDriveValue(arvosim::vosk::kSensorConfiguration, 4, 0x0005);
    ASSERT_TRUE(VCS_SetHallSensorParameter(m_handle, kVoskEndToEndNode, 1, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kSensorConfiguration, 4), 0x0007);
    ASSERT_TRUE(VCS_SetHallSensorParameter(m_handle, kVoskEndToEndNode, 0, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kSensorConfiguration, 4), 0x0005);

    // 300 multi-turn bits do not fit their byte: refused, nothing written.
    EXPECT_FALSE(VCS_SetSsiAbsEncoderParameter(m_handle, kVoskEndToEndNode, 1500, 300, 13, 0, &m_code));
    EXPECT_EQ(m_code, k_Error_BadParameter);
    EXPECT_EQ(DriveValue(arvosim::vosk::kSensorConfiguration, 4), 0x0005);
    ASSERT_TRUE(VCS_SetSsiAbsEncoderParameter(m_handle, kVoskEndToEndNode, 1500, 0x2C, 13, 0, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(0x2211, 2), 0x2C0D);
    EXPECT_EQ(DriveValue(arvosim::vosk::kSensorConfiguration, 4), 0x0001);
    uint16_t rate = 0, multiTurn = 0, singleTurn = 0;
    ArvoBool inverted = 1;
    ASSERT_TRUE(VCS_GetSsiAbsEncoderParameter(m_handle, kVoskEndToEndNode, &rate, &multiTurn, &singleTurn, &inverted, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(std::vector<uint16_t>({rate, multiTurn, singleTurn}), std::vector<uint16_t>({1500, 0x2C, 13}));
    EXPECT_EQ(inverted, 0);
}

TEST_P(VoskEndToEnd, StoredParametersSurviveAResetAndRestoreBringsTheDefaultsBack)
{
    ASSERT_TRUE(VCS_SetMaxFollowingError(m_handle, kVoskEndToEndNode, 4321, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_Store(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    ExpectStackSettingsKept();
    ASSERT_TRUE(VCS_ResetDevice(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    uint32_t followingError = 0;
    ASSERT_TRUE(VCS_GetMaxFollowingError(m_handle, kVoskEndToEndNode, &followingError, &m_code)) << std::hex << m_code;
    EXPECT_EQ(followingError, 4321u);

    ASSERT_TRUE(VCS_Restore(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(WithDrive([](arvosim::CVoskDevice& drive) { return drive.Resets(); }), 2u);
    ASSERT_TRUE(VCS_GetMaxFollowingError(m_handle, kVoskEndToEndNode, &followingError, &m_code)) << std::hex << m_code;
    EXPECT_EQ(followingError, 2000u);
    ExpectStackSettingsKept();
}

TEST_P(VoskEndToEnd, AStoreTheDriveRefusesFailsAndKeepsTheStackSettings)
{
    WithDrive([](arvosim::CVoskDevice& drive) { drive.RefuseObject(arvosim::vosk::kStoreParameters); });
    EXPECT_FALSE(VCS_Store(m_handle, kVoskEndToEndNode, &m_code));
    EXPECT_EQ(m_code, 0x06020000u);
    ExpectStackSettingsKept();
}

TEST_P(VoskEndToEnd, TheErrorHistoryListsTheNewestFirst)
{
    WithDrive([](arvosim::CVoskDevice& drive) {
        drive.RaiseDeviceError(0x8611);
        drive.RaiseDeviceError(0x3210);
    });
    uint8_t count = 0;
    ASSERT_TRUE(VCS_GetNbOfDeviceError(m_handle, kVoskEndToEndNode, &count, &m_code)) << std::hex << m_code;
    EXPECT_EQ(count, 2);
    for (const auto& [number, expected] : {std::pair<uint8_t, uint32_t>{1, 0x3210}, {2, 0x8611}, {0, 2}}) {
        uint32_t code = 0;
        ASSERT_TRUE(VCS_GetDeviceErrorCode(m_handle, kVoskEndToEndNode, number, &code, &m_code)) << std::hex << m_code;
        EXPECT_EQ(code, expected) << int(number);
    }
}

TEST_P(VoskEndToEnd, IdentityVersionAndTheFamilysSerialNumber)
{
    uint16_t hardware = 0, software = 0, application = 0, applicationVersion = 0;
    ASSERT_TRUE(VCS_GetVersion(m_handle, kVoskEndToEndNode, &hardware, &software, &application, &applicationVersion, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(std::vector<uint16_t>({hardware, software, application, applicationVersion}),
              std::vector<uint16_t>({0x5600, 0x0100, 0x0001, 0x0002}));
    uint32_t vendorId = 0;
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_Scanning>(0xD0001, m_handle, kVoskEndToEndNode, {}, {Out(&vendorId)}, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(vendorId, 0x00005A17u);
    char name[64] = {};
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_Scanning>(0xD0003, m_handle, kVoskEndToEndNode, {}, {OutBytes(name, sizeof name - 1)},
                                                        &m_code))
        << std::hex << m_code;
    EXPECT_STREQ(name, GetParam().yelvo ? "YELVO" : "VOSK");
    uint64_t serialNumber = 0;
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_Firmware>(0x70002, m_handle, kVoskEndToEndNode, {}, {Out(&serialNumber)}, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(serialNumber, 0xFEDCBA0987654321u);
    uint16_t baseSector = 0;
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_Firmware>(0x70001, m_handle, kVoskEndToEndNode, {}, {Out(&baseSector)}, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(baseSector, 0x0100);
}

TEST_P(VoskEndToEnd, MovesToAPositionAndWithAVelocity)
{
    Enable(1);
    ASSERT_TRUE(VCS_MoveToPosition(m_handle, kVoskEndToEndNode, 2000, 1, 1, &m_code)) << std::hex << m_code;
    int32_t position = 0;
    EXPECT_TRUE(Eventually([&] { return VCS_GetPositionIs(m_handle, kVoskEndToEndNode, &position, &m_code) && position == 2000; }))
        << position;
    ArvoBool reached = 0;
    ASSERT_TRUE(VCS_GetMovementState(m_handle, kVoskEndToEndNode, &reached, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(reached);
    EXPECT_EQ(WithDrive([](arvosim::CVoskDevice& drive) { return drive.WritesOf(arvosim::vosk::kControlword, 0); })
                  .back(),
              0x003F);

    Enable(3);
    ASSERT_TRUE(VCS_MoveWithVelocity(m_handle, kVoskEndToEndNode, 500, &m_code)) << std::hex << m_code;
    int32_t velocity = 0;
    EXPECT_TRUE(Eventually([&] { return VCS_GetVelocityIs(m_handle, kVoskEndToEndNode, &velocity, &m_code) && velocity > 0; }));
    ASSERT_TRUE(VCS_HaltVelocityMovement(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(Eventually([&] { return VCS_GetVelocityIs(m_handle, kVoskEndToEndNode, &velocity, &m_code) && velocity == 0; }));
}

TEST_P(VoskEndToEnd, HomesOnTheDefinedPosition)
{
    ASSERT_TRUE(VCS_SetHomingParameter(m_handle, kVoskEndToEndNode, 900, 110, 12, 5, 400, 0, &m_code)) << std::hex << m_code;
    uint32_t acceleration = 0, speedSwitch = 0, speedIndex = 0;
    int32_t offset = 0, homePosition = -1;
    uint16_t threshold = 0;
    ASSERT_TRUE(VCS_GetHomingParameter(m_handle, kVoskEndToEndNode, &acceleration, &speedSwitch, &speedIndex, &offset, &threshold,
                                       &homePosition, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(std::vector<int64_t>({acceleration, speedSwitch, speedIndex, offset, threshold, homePosition}),
              std::vector<int64_t>({900, 110, 12, 5, 400, 0}));
    // The export homes on the actual position itself: the drive must be enabled.
    Enable(6);
    ASSERT_TRUE(VCS_DefinePosition(m_handle, kVoskEndToEndNode, 1234, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kHomePosition, 0), 1234);
    ASSERT_TRUE(VCS_FindHome(m_handle, kVoskEndToEndNode, 35, &m_code)) << std::hex << m_code;
    ArvoBool attained = 0;
    ArvoBool homingError = 1;
    EXPECT_TRUE(Eventually([&] {
        return VCS_GetHomingState(m_handle, kVoskEndToEndNode, &attained, &homingError, &m_code) && attained != 0;
    }));
    EXPECT_EQ(homingError, 0);
    int32_t position = 0;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, kVoskEndToEndNode, &position, &m_code)) << std::hex << m_code;
    EXPECT_EQ(position, 1234);
    ASSERT_TRUE(VCS_StopHoming(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
}

TEST_P(VoskEndToEnd, AnalogSetPointsAreScaledEnabledAndDeactivated)
{
    using arvosim::vosk::kAnalogInputConfiguration;
    using arvosim::vosk::kAnalogSetpointVelocity;
    ASSERT_TRUE(VCS_ActivateAnalogVelocitySetpoint(m_handle, kVoskEndToEndNode, 2, 12.5f, -100, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(kAnalogInputConfiguration, 2), 1);
    EXPECT_EQ(std::vector<int64_t>({DriveValue(kAnalogSetpointVelocity, 1), DriveValue(kAnalogSetpointVelocity, 2),
                                    DriveValue(kAnalogSetpointVelocity, 3)}),
              std::vector<int64_t>({125, -100, -1}));
    ASSERT_TRUE(VCS_EnableAnalogVelocitySetpoint(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_EnableAnalogPositionSetpoint(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kAnalogSetpointEnable, 0), 0x0006);
    ASSERT_TRUE(VCS_DisableAnalogVelocitySetpoint(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kAnalogSetpointEnable, 0), 0x0004);

    // A drive that knows configuration values up to 12 takes the fourth of 15, 14, 13, 12.
    WithDrive([](arvosim::CVoskDevice& drive) { drive.LimitConfigurationValues(kAnalogInputConfiguration, 12); });
    ASSERT_TRUE(VCS_DeactivateAnalogCurrentSetpoint(m_handle, kVoskEndToEndNode, 2, &m_code)) << std::hex << m_code;
    EXPECT_EQ(WithDrive([](arvosim::CVoskDevice& drive) { return drive.WritesOf(kAnalogInputConfiguration, 2); }),
              std::vector<int64_t>({1, 12}));  // refused writes are not logged
    EXPECT_EQ(DriveValue(kAnalogInputConfiguration, 2), 12);

    // A negative scaling is refused after the input was configured.
    EXPECT_FALSE(VCS_ActivateAnalogPositionSetpoint(m_handle, kVoskEndToEndNode, 1, -1.0f, 0, &m_code));
    EXPECT_EQ(DriveValue(kAnalogInputConfiguration, 1), 2);
}

TEST_P(VoskEndToEnd, DigitalAndAnalogInputsAndOutputs)
{
    using arvosim::vosk::kDigitalInputs;
    SetDriveValue(kDigitalInputs, 2, 0x0101);
    ASSERT_TRUE(VCS_DigitalInputConfiguration(m_handle, kVoskEndToEndNode, 2, 3, 1, 1, 1, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kDigitalInputConfiguration, 2), 3);
    EXPECT_EQ(std::vector<int64_t>({DriveValue(kDigitalInputs, 2), DriveValue(kDigitalInputs, 3),
                                    DriveValue(kDigitalInputs, 4)}),
              std::vector<int64_t>({0x0109, 0x0008, 0x0008}));

    SetDriveValue(kDigitalInputs, 1, 0x00A5);
    SetDriveValue(arvosim::vosk::kAnalogInputValues, 2, 2048);
    uint16_t inputs = 0;
    ASSERT_TRUE(VCS_GetAllDigitalInputs(m_handle, kVoskEndToEndNode, &inputs, &m_code)) << std::hex << m_code;
    EXPECT_EQ(inputs, 0x00A5);
    uint16_t analog = 0;
    ASSERT_TRUE(VCS_GetAnalogInput(m_handle, kVoskEndToEndNode, 2, &analog, &m_code)) << std::hex << m_code;
    EXPECT_EQ(analog, 2048);
    ASSERT_TRUE(VCS_SetAllDigitalOutputs(m_handle, kVoskEndToEndNode, 0x3000, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kDigitalOutputs, 1), 0x3000);
    ASSERT_TRUE(VCS_SetAnalogOutput(m_handle, kVoskEndToEndNode, 7, 999, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kAnalogOutput, 0), 999);

    int32_t voltage = 0;
    EXPECT_FALSE(VCS_GetAnalogInputVoltage(m_handle, kVoskEndToEndNode, 1, &voltage, &m_code));
    EXPECT_EQ(m_code, k_Error_FunctionNotSupported);
}

TEST_P(VoskEndToEnd, PositionMarkerCapturesOnADigitalInput)
{
    using arvosim::vosk::kDigitalInputs;
    using arvosim::vosk::kPositionMarker;
    ASSERT_TRUE(VCS_SetPositionMarkerParameter(m_handle, kVoskEndToEndNode, 2, 1, &m_code)) << std::hex << m_code;
    uint8_t edge = 0, mode = 0;
    ASSERT_TRUE(VCS_GetPositionMarkerParameter(m_handle, kVoskEndToEndNode, &edge, &mode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(std::vector<int>({edge, mode}), std::vector<int>({2, 1}));

    SetDriveValue(kDigitalInputs, 3, 0x0008);
    ASSERT_TRUE(VCS_ActivatePositionMarker(m_handle, kVoskEndToEndNode, 1, 0, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kDigitalInputConfiguration, 1), 3);
    EXPECT_EQ(std::vector<int64_t>({DriveValue(kDigitalInputs, 2), DriveValue(kDigitalInputs, 3),
                                    DriveValue(kDigitalInputs, 4)}),
              std::vector<int64_t>({0x0008, 0x0000, 0x0008}));

    WithDrive([](arvosim::CVoskDevice& drive) {
        drive.Dictionary().Set(kPositionMarker, 1, -500);
        drive.Dictionary().Set(kPositionMarker, 4, 2);
        drive.Dictionary().Set(kPositionMarker, 5, -300);
    });
    uint16_t counter = 0;
    ASSERT_TRUE(VCS_ReadPositionMarkerCounter(m_handle, kVoskEndToEndNode, &counter, &m_code)) << std::hex << m_code;
    EXPECT_EQ(counter, 2);
    for (const auto& [index, expected] : {std::pair<uint16_t, int32_t>{0, -500}, {1, -300}}) {
        int32_t captured = 0;
        ASSERT_TRUE(VCS_ReadPositionMarkerCapturedPosition(m_handle, kVoskEndToEndNode, index, &captured, &m_code))
            << std::hex << m_code;
        EXPECT_EQ(captured, expected) << index;
    }
    ASSERT_TRUE(VCS_ResetPositionMarkerCounter(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(kPositionMarker, 4), 0);

    ASSERT_TRUE(VCS_DeactivatePositionMarker(m_handle, kVoskEndToEndNode, 1, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kDigitalInputConfiguration, 1), 15);
    EXPECT_EQ(DriveValue(kDigitalInputs, 2), 0x0000);
    EXPECT_EQ(DriveValue(kDigitalInputs, 4), 0x0008);  // the execution mask is left as it is
}

TEST_P(VoskEndToEnd, PositionCompareDrivesADigitalOutput)
{
    using arvosim::vosk::kPositionCompare;
    ASSERT_TRUE(VCS_SetPositionCompareParameter(m_handle, kVoskEndToEndNode, 1, 2, 7, 100, 5, 20, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(kPositionCompare, 1), 0x0072);  // 7 keeps its low two bits
    uint8_t operational = 0, interval = 0, direction = 0;
    uint16_t width = 0, repetitions = 0, pulse = 0;
    ASSERT_TRUE(VCS_GetPositionCompareParameter(m_handle, kVoskEndToEndNode, &operational, &interval, &direction, &width,
                                                &repetitions, &pulse, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(std::vector<int>({operational, interval, direction, width, repetitions, pulse}),
              std::vector<int>({1, 2, 3, 100, 5, 20}));
    ASSERT_TRUE(VCS_SetPositionCompareReferencePosition(m_handle, kVoskEndToEndNode, -4000, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(kPositionCompare, 2), -4000);
    ASSERT_TRUE(VCS_EnablePositionCompare(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(kPositionCompare, 1), 0x0073);
    ASSERT_TRUE(VCS_DisablePositionCompare(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(kPositionCompare, 1), 0x0072);

    SetDriveValue(arvosim::vosk::kDigitalOutputs, 3, 0x0003);
    ASSERT_TRUE(VCS_ActivatePositionCompare(m_handle, kVoskEndToEndNode, 2, 0, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DriveValue(arvosim::vosk::kDigitalOutputConfiguration, 2), 1);
    EXPECT_EQ(DriveValue(arvosim::vosk::kDigitalOutputs, 3), 0x0001);
    EXPECT_EQ(DriveValue(arvosim::vosk::kDigitalOutputs, 2), 0x0002);

    // A drive that refuses every configuration value: fifteen tries (never its own), the mask word untouched.
    WithDrive([](arvosim::CVoskDevice& drive) { drive.RefuseObject(arvosim::vosk::kDigitalOutputConfiguration); });
    EXPECT_FALSE(VCS_DeactivatePositionCompare(m_handle, kVoskEndToEndNode, 2, &m_code));
    EXPECT_EQ(m_code, 0x06020000u);
    EXPECT_EQ(DriveValue(arvosim::vosk::kDigitalOutputs, 2), 0x0002);
}

TEST_P(VoskEndToEnd, InterpolationBufferTakesPvtPointsAndRunsTheTrajectory)
{
    ASSERT_TRUE(VCS_SetIpmBufferParameter(m_handle, kVoskEndToEndNode, 4, 60, &m_code)) << std::hex << m_code;
    uint16_t underflow = 0, overflow = 0;
    uint32_t maxSize = 0;
    ASSERT_TRUE(VCS_GetIpmBufferParameter(m_handle, kVoskEndToEndNode, &underflow, &overflow, &maxSize, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(std::vector<uint32_t>({underflow, overflow, maxSize}), std::vector<uint32_t>({4, 60, 64}));

    Enable(arvosim::vosk::kModeInterpolatedPosition);
    ASSERT_TRUE(VCS_ClearIpmBuffer(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_AddPvtValueToIpmBuffer(m_handle, kVoskEndToEndNode, 0xFFFFFFFF, 0xFFFFFFFE, 10, &m_code)) << std::hex << m_code;
    EXPECT_FALSE(VCS_AddPvtValueToIpmBuffer(m_handle, kVoskEndToEndNode, 100, 0x01000005, 20, &m_code));
    EXPECT_EQ(m_code, k_Error_BadParameter) << "a velocity beyond its 24 bits";
    ASSERT_TRUE(VCS_AddPvtValueToIpmBuffer(m_handle, kVoskEndToEndNode, 100, 0x00000005, 20, &m_code)) << std::hex << m_code;
    const auto buffer = WithDrive([](arvosim::CVoskDevice& drive) { return drive.IpmBuffer(); });
    ASSERT_EQ(buffer.size(), 2u);
    EXPECT_EQ(buffer[0], std::vector<uint8_t>({0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x0A}));
    EXPECT_EQ(buffer[1], std::vector<uint8_t>({100, 0, 0, 0, 0x05, 0x00, 0x00, 20}));
    uint32_t free = 0;
    ASSERT_TRUE(VCS_GetFreeIpmBufferSize(m_handle, kVoskEndToEndNode, &free, &m_code)) << std::hex << m_code;
    EXPECT_EQ(free, 62u);

    const auto running = [&] {
        ArvoBool flags[9] = {};
        EXPECT_TRUE(VCS_GetIpmStatus(m_handle, kVoskEndToEndNode, &flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5],
                                     &flags[6], &flags[7], &flags[8], &m_code))
            << std::hex << m_code;
        return flags[0] != 0;
    };
    ASSERT_TRUE(VCS_StartIpmTrajectory(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(running());
    ASSERT_TRUE(VCS_StopIpmTrajectory(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_FALSE(running());
    ASSERT_TRUE(VCS_ClearIpmBuffer(m_handle, kVoskEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(WithDrive([](arvosim::CVoskDevice& drive) { return drive.IpmBuffer(); }).empty());
}

TEST_P(VoskEndToEnd, MasterEncoderAndStepDirectionShareTheirParameters)
{
    ASSERT_TRUE(VCS_SetStepDirectionParameter(m_handle, kVoskEndToEndNode, 3, 7, 1, 5000, 9000, &m_code)) << std::hex << m_code;
    uint16_t numerator = 0, denominator = 0;
    uint8_t polarity = 0;
    uint32_t maxVelocity = 0, maxAcceleration = 0;
    ASSERT_TRUE(VCS_GetMasterEncoderParameter(m_handle, kVoskEndToEndNode, &numerator, &denominator, &polarity, &maxVelocity,
                                              &maxAcceleration, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(std::vector<uint32_t>({numerator, denominator, polarity, maxVelocity, maxAcceleration}),
              std::vector<uint32_t>({3, 7, 1, 5000, 9000}));
}

INSTANTIATE_TEST_SUITE_P(Paths, VoskEndToEnd, ::testing::ValuesIn(k_Paths),
                         [](const ::testing::TestParamInfo<SPath>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
