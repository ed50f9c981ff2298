// tests/integration/PeliraEndToEndTest.cpp
//
// A simulated two-axis PELIRA on serial V2 through the exports and the real layers, and through
// the key handle's command execution where no export exists: the axis that "AxisId" selects, the
// CiA 402 state machine, the profile move with its set-point handshake, homing, store and
// restore, object access, identity, the diagnosis history, the torque and tuning commands, and
// the trace of the "DRIVE 3" gateway. No default path names the PELIRA, so the fixture registers
// one; its "DRIVE 3" gateway waits on a clock whose pauses pass at once.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/CreatorRegistry.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "api/LayerWiring.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/Command_VCS_Device.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Command_VCS_EtherCat.h"
#include "core/Command_VCS_Firmware.h"
#include "core/Command_VCS_OperationMode.h"
#include "core/Command_VCS_Scanning.h"
#include "core/ErrorHandling.h"
#include "gateways/vcs_dcs/pelira/GatewayDrive3ToPelira.h"
#include "platform/DebugOutput.h"
#include "platform/Registry.h"
#include "util/Log.h"
#include "sim/PeliraDevice.h"
#include "sim/PeliraObjects.h"
#include "sim/SimulatedDevice.h"
#include "support/CommandValues.h"
#include "support/FakeArvo4DeviceLayer.h"
#include "support/ScopedTempRegistry.h"
#include "vcs/GatewayFactory_VCS.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t k_PeliraEndToEndNode = 1;
constexpr uint32_t k_PeliraEndToEndBaudrate = 115200;
constexpr uint32_t k_PeliraEndToEndTimeoutMs = 500;  // an answer takes well under a millisecond

class PeliraEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.StartOnPty());
        CVirtualCommandSet_Manager* manager = Manager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface("DRIVE 3", "PELIRA", "DRAVO SERIAL V2", "RS232", &error))
            << std::hex << error.GetErrorCode();
        m_key = manager->OpenDevice("DRIVE 3", "PELIRA", "DRAVO SERIAL V2", "RS232", m_sim.PtyPath(), &error);
        ASSERT_NE(m_key, 0u) << std::hex << error.GetErrorCode();
        m_handle = reinterpret_cast<ArvoHandle>(m_key);
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, k_PeliraEndToEndBaudrate, k_PeliraEndToEndTimeoutMs, &m_code)) << std::hex << m_code;
    }
    void TearDown() override
    {
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &m_code)) << std::hex << m_code;
        }
        m_sim.Stop();
    }

    static CVirtualCommandSet_Manager* Manager()
    {
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        return model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
    }

    void SelectAxis(uint16_t axis)
    {
        CErrorInfo error;
        ASSERT_TRUE(Manager()->SetParameterData(k_Layer_Application, m_key, "AxisId", &axis, sizeof axis, &error))
            << std::hex << error.GetErrorCode();
    }

    void Enable()
    {
        ASSERT_TRUE(VCS_SetEnableState(m_handle, k_PeliraEndToEndNode, &m_code)) << std::hex << m_code;
        ArvoBool enabled = 0;
        ASSERT_TRUE(VCS_GetEnableState(m_handle, k_PeliraEndToEndNode, &enabled, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(enabled);
    }

    // Polls a state query until it answers 1 or a bound of seconds has passed.
    template <class Query>
    bool BecomesTrue(Query query)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline) {
            ArvoBool flag = 0;
            if (!query(m_handle, k_PeliraEndToEndNode, &flag, &m_code)) {
                return false;
            }
            if (flag) {
                return true;
            }
        }
        return false;
    }

    // Runs an application-layer command on the fixture's key handle.
    bool Execute(CCommandRoot& command) { return Manager()->ExecuteCommand(&command, m_key, 0); }

    template <class F>
    auto WithDevice(F&& action)
    {
        return m_sim.WithDevice<arvosim::CPeliraDevice>(std::forward<F>(action));
    }
    std::vector<uint16_t> Controlwords(uint8_t axis)
    {
        return WithDevice([axis](arvosim::CPeliraDevice& device) { return device.ControlwordLog(axis); });
    }

    CScopedTempRegistry m_registry;
    // Waits run on a clock whose pauses pass at once, so that a 5 s limit costs no real time.
    std::shared_ptr<CTestWaitClock> m_clock = std::make_shared<CTestWaitClock>();
    CScopedCreator<CGatewayFactory_VCS::Creator> m_drive3{CGatewayFactory_VCS::Creators(), "CGatewayDrive3ToPelira",
                                                          [clock = m_clock]() -> std::unique_ptr<CGateway> {
                                                              auto gateway = std::make_unique<CGatewayDrive3ToPelira>();
                                                              gateway->SetWaitClock(clock);
                                                              return gateway;
                                                          }};
    arvosim::CSimulatedDevice m_sim{std::make_unique<arvosim::CScaledClock>(20.0), k_PeliraEndToEndNode,
                                    [](const arvosim::CSimClock& clock, uint8_t node) {
                                        return std::make_unique<arvosim::CPeliraDevice>(clock, node);
                                    }};
    uint64_t m_key = 0;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_F(PeliraEndToEnd, TheSecondAxisReachesItsOwnObjectsAndTheDriveObjectsStayShared)
{
    SelectAxis(2);
    ASSERT_TRUE(VCS_SetPositionProfile(m_handle, k_PeliraEndToEndNode, 1500, 2500, 3500, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_SetCurrentMust(m_handle, k_PeliraEndToEndNode, -120, &m_code)) << std::hex << m_code;
    WithDevice([](arvosim::CPeliraDevice& device) {
        EXPECT_EQ(device.AxisDictionary(2).Get(0x6081, 0), 1500);
        EXPECT_EQ(device.AxisDictionary(2).Get(0x6084, 0), 3500);
        EXPECT_EQ(device.AxisDictionary(1).Get(0x6081, 0), 1000);  // axis 1 keeps its default
        EXPECT_EQ(device.Dictionary().Get(0x2030, 0), -120);
    });

    SelectAxis(1);
    uint32_t velocity = 0, acceleration = 0, deceleration = 0;
    ASSERT_TRUE(VCS_GetPositionProfile(m_handle, k_PeliraEndToEndNode, &velocity, &acceleration, &deceleration, &m_code));
    EXPECT_EQ(velocity, 1000u);
    int16_t currentMust = 0;
    ASSERT_TRUE(VCS_GetCurrentMust(m_handle, k_PeliraEndToEndNode, &currentMust, &m_code)) << std::hex << m_code;
    EXPECT_EQ(currentMust, -120);
}

TEST_F(PeliraEndToEnd, AnAxisOutsideTheDriveIsRefusedWithoutTouchingAnotherAxis)
{
    struct Case {
        uint16_t axis;
        unsigned int code;
    };
    const Case cases[] = {
        {0, ARVO_E_COMMAND_FAILED},        // no axis: failed without a code of its own
        {3, 0x06020000u},                  // a third axis the two-axis drive lacks: object missing
        {21, ARVO_E_BAD_PARAMETER},        // would wrap 0x6040 onto 0x0040
        {0xFFFF, ARVO_E_BAD_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        SelectAxis(c.axis);
        EXPECT_FALSE(VCS_SetDisableState(m_handle, k_PeliraEndToEndNode, &m_code));
        EXPECT_EQ(m_code, c.code) << std::hex << m_code;
        EXPECT_FALSE(VCS_SetQuickStopState(m_handle, k_PeliraEndToEndNode, &m_code));
        EXPECT_FALSE(VCS_MoveToPosition(m_handle, k_PeliraEndToEndNode, 100, 1, 1, &m_code));
    }
    EXPECT_TRUE(Controlwords(1).empty());
    EXPECT_TRUE(Controlwords(2).empty());
}

TEST_F(PeliraEndToEnd, EnablesMovesWithTheSetPointHandshakeAndHomesTheSecondAxis)
{
    SelectAxis(2);
    ASSERT_TRUE(VCS_SetOperationMode(m_handle, k_PeliraEndToEndNode, ARVO_OMD_PROFILE_POSITION_MODE, &m_code)) << std::hex << m_code;
    int8_t mode = 0;
    ASSERT_TRUE(VCS_GetOperationMode(m_handle, k_PeliraEndToEndNode, &mode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(mode, ARVO_OMD_PROFILE_POSITION_MODE);
    Enable();
    EXPECT_EQ(Controlwords(2), (std::vector<uint16_t>{0x0006, 0x000F}));

    struct Move {
        int32_t target;
        ArvoBool absolute;
        ArvoBool immediately;
        uint16_t start;  // the controlword that starts the set-point
        int32_t reached;
    };
    const Move moves[] = {{1000, 1, 1, 0x003F, 1000}, {-400, 0, 0, 0x005F, 600}};
    for (const Move& move : moves) {
        SCOPED_TRACE(move.start);
        ASSERT_TRUE(VCS_MoveToPosition(m_handle, k_PeliraEndToEndNode, move.target, move.absolute, move.immediately, &m_code))
            << std::hex << m_code;
        const std::vector<uint16_t> written = Controlwords(2);
        ASSERT_GE(written.size(), 2u);
        // The new set-point bit goes low before the start, so that the drive sees a rising edge.
        EXPECT_EQ(written[written.size() - 2], 0x000F);
        EXPECT_EQ(written.back(), move.start);
        EXPECT_TRUE(BecomesTrue(VCS_GetMovementState));
        int32_t position = 0;
        ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_PeliraEndToEndNode, &position, &m_code)) << std::hex << m_code;
        EXPECT_EQ(position, move.reached);
    }
    // After a halt the set-point bit goes low with the halt kept; the start itself releases it.
    ASSERT_TRUE(VCS_HaltPositionMovement(m_handle, k_PeliraEndToEndNode, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_MoveToPosition(m_handle, k_PeliraEndToEndNode, 0, 1, 0, &m_code)) << std::hex << m_code;
    const std::vector<uint16_t> afterHalt = Controlwords(2);
    EXPECT_EQ(std::vector<uint16_t>(afterHalt.end() - 3, afterHalt.end()),
              (std::vector<uint16_t>{0x010F, 0x010F, 0x001F}));
    EXPECT_TRUE(BecomesTrue(VCS_GetMovementState));

    SelectAxis(1);
    int32_t firstAxisPosition = -1;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_PeliraEndToEndNode, &firstAxisPosition, &m_code)) << std::hex << m_code;
    EXPECT_EQ(firstAxisPosition, 0);
    EXPECT_TRUE(Controlwords(1).empty());

    SelectAxis(2);
    ASSERT_TRUE(VCS_SetOperationMode(m_handle, k_PeliraEndToEndNode, ARVO_OMD_HOMING_MODE, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_FindHome(m_handle, k_PeliraEndToEndNode, ARVO_HM_ACTUAL_POSITION, &m_code)) << std::hex << m_code;
    EXPECT_EQ(Controlwords(2).back(), 0x001F);
    ArvoBool attained = 0;
    ArvoBool homingError = 1;
    ASSERT_TRUE(VCS_GetHomingState(m_handle, k_PeliraEndToEndNode, &attained, &homingError, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(attained);
    EXPECT_FALSE(homingError);

    ASSERT_TRUE(VCS_SetDisableState(m_handle, k_PeliraEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(Controlwords(2).back(), 0x0000);
    EXPECT_TRUE(BecomesTrue(VCS_GetDisableState));
}

TEST_F(PeliraEndToEnd, ClearsAFaultOnlyInFault)
{
    EXPECT_FALSE(VCS_ClearFault(m_handle, k_PeliraEndToEndNode, &m_code));  // switch on disabled: nothing to reset
    EXPECT_TRUE(Controlwords(1).empty());
    WithDevice([](arvosim::CPeliraDevice& device) { device.RaiseDeviceError(0x8611); });
    EXPECT_TRUE(BecomesTrue(VCS_GetFaultState));
    EXPECT_FALSE(VCS_SetEnableState(m_handle, k_PeliraEndToEndNode, &m_code));
    ASSERT_TRUE(VCS_ClearFault(m_handle, k_PeliraEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(Controlwords(1), (std::vector<uint16_t>{0x0000, 0x0080}));
    ArvoBool fault = 1;
    ASSERT_TRUE(VCS_GetFaultState(m_handle, k_PeliraEndToEndNode, &fault, &m_code)) << std::hex << m_code;
    EXPECT_FALSE(fault);
}

TEST_F(PeliraEndToEnd, AFailedCurrentThresholdReadStillReadsTheHomePosition)
{
    SelectAxis(2);
    ASSERT_TRUE(VCS_SetHomingParameter(m_handle, k_PeliraEndToEndNode, 900, 80, 8, 25, 300, 1234, &m_code)) << std::hex << m_code;
    WithDevice([](arvosim::CPeliraDevice& device) {
        EXPECT_EQ(device.AxisDictionary(2).Get(0x30B2, 0), 300);
        device.RefuseReads(0x33B2);  // the second axis's current threshold
    });
    uint32_t acceleration = 0, speedSwitch = 0, speedIndex = 0;
    int32_t homeOffset = 0, homePosition = -1;
    uint16_t threshold = 1;
    EXPECT_TRUE(VCS_GetHomingParameter(m_handle, k_PeliraEndToEndNode, &acceleration, &speedSwitch, &speedIndex,
                                       &homeOffset, &threshold, &homePosition, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(acceleration, 900u);
    EXPECT_EQ(homeOffset, 25);
    EXPECT_EQ(threshold, 0);
    EXPECT_EQ(homePosition, 1234);

    // The home position's read decides the result.
    WithDevice([](arvosim::CPeliraDevice& device) { device.RefuseReads(0x33B0); });
    EXPECT_FALSE(VCS_GetHomingParameter(m_handle, k_PeliraEndToEndNode, &acceleration, &speedSwitch, &speedIndex, &homeOffset,
                                        &threshold, &homePosition, &m_code));
    EXPECT_EQ(m_code, 0x06010000u) << std::hex << m_code;
    EXPECT_EQ(homeOffset, 25);
    EXPECT_EQ(homePosition, 0);
}

TEST_F(PeliraEndToEnd, AResetWhoseAnswerIsLostSucceedsAndPutsTheStackTimeoutBack)
{
    SelectAxis(2);
    Enable();
    ASSERT_TRUE(VCS_ResetDevice(m_handle, k_PeliraEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(WithDevice([](arvosim::CPeliraDevice& device) { return device.Resets(); }), 1u);
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &baudrate, &timeout, &m_code));
    EXPECT_EQ(timeout, k_PeliraEndToEndTimeoutMs);
    ArvoBool disabled = 0;
    ASSERT_TRUE(VCS_GetDisableState(m_handle, k_PeliraEndToEndNode, &disabled, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(disabled);  // the restarted drive
}

TEST_F(PeliraEndToEnd, ACommandTheDriveKindLacksIsNotSupported)
{
    int16_t averaged = 0;
    EXPECT_FALSE(VCS_GetCurrentIsAveraged(m_handle, k_PeliraEndToEndNode, &averaged, &m_code));
    EXPECT_EQ(m_code, ARVO_E_FUNCTION_NOT_SUPPORTED) << std::hex << m_code;
}

TEST_F(PeliraEndToEnd, StoreAndRestoreReportTheDrivesAnswerAndPutTheStackTimeoutBack)
{
    constexpr uint32_t kForEver = std::numeric_limits<uint32_t>::max();
    struct Case {
        const char* what;
        bool store;
        arvosim::SPersistenceAnswer answer;
        unsigned int code;  // 0: success
    };
    const Case cases[] = {
        {"store done", true, {0, 1}, 0},
        {"store busy, then done", true, {3, 1}, 0},
        {"store error bit", true, {0, 2}, ARVO_E_PARAMETER_STORE},
        {"store error bit after busy", true, {2, 2}, ARVO_E_PARAMETER_STORE},
        {"store neither done nor busy", true, {0, 0}, ARVO_E_PARAMETER_STORE},
        {"store busy beyond 5 s", true, {kForEver, 4}, ARVO_E_TIMEOUT},
        // 40 busy answers, 10 ms apart: the last one comes more than 200 ms after the start.
        {"store error bit after a long busy", true, {40, 2}, ARVO_E_TIMEOUT},
        {"store neither done nor busy after a long busy", true, {40, 0}, ARVO_E_TIMEOUT},
        {"restore error bit after a long busy", false, {40, 2}, ARVO_E_PARAMETER_RESTORE},
        {"restore done", false, {1, 1}, 0},
        {"restore error bit", false, {0, 2}, ARVO_E_PARAMETER_RESTORE},
        {"restore busy beyond 5 s", false, {kForEver, 4}, ARVO_E_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WithDevice([&c](arvosim::CPeliraDevice& device) {
            c.store ? device.SetStoreAnswer(c.answer) : device.SetRestoreAnswer(c.answer);
        });
        const ArvoBool done = c.store ? VCS_Store(m_handle, k_PeliraEndToEndNode, &m_code) : VCS_Restore(m_handle, k_PeliraEndToEndNode, &m_code);
        EXPECT_EQ(done != 0, c.code == 0);
        EXPECT_EQ(m_code, c.code) << std::hex << m_code;
        uint32_t baudrate = 0;
        uint32_t timeout = 0;
        ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &baudrate, &timeout, &m_code));
        EXPECT_EQ(timeout, k_PeliraEndToEndTimeoutMs);
    }
}

using arvo::testing::ErrorCode;
using arvo::testing::Returned;
using arvo::testing::ReturnedBytes;
using arvo::testing::Set;

TEST(PeliraGatewayWiring, DriveThreeGetsThePeliraGatewayWithItsName)
{
    InstallLayerWiring();
    std::unique_ptr<CGateway> gateway = CGatewayFactory_VCS::CreateGateway("CGatewayDrive3ToPelira");
    ASSERT_NE(gateway, nullptr);
    EXPECT_EQ(typeid(*gateway), typeid(CGatewayDrive3ToPelira));
    EXPECT_EQ(gateway->GetErrorHandling()->GetErrorProducer()->GetProducerName(), "GatewayDrive3ToPelira");
    EXPECT_EQ(typeid(*gateway->Clone()), typeid(CGatewayDrive3ToPelira));
}

TEST_F(PeliraEndToEnd, ObjectAccessNamesTheObjectAsTheHostGivesIt)
{
    SelectAxis(2);
    Enable();
    uint16_t statusword = 0;
    uint32_t count = 0;
    // 0x6041 is the first axis's statusword whatever "AxisId" says: that axis is still disabled.
    ASSERT_TRUE(VCS_GetObject(m_handle, k_PeliraEndToEndNode, 0x6041, 0, &statusword, 2, &count, &m_code)) << std::hex << m_code;
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(statusword & 0x6F, 0x40);

    // Ten bytes asked of the eight-byte serial number: ten come back, the last two zero.
    CCommand_VCS_CanOpen read(0x10001);
    Set<uint16_t>(read, 0, 0x2100);
    Set<uint8_t>(read, 1, 0);
    Set<uint32_t>(read, 2, 10);
    ASSERT_TRUE(Execute(read)) << std::hex << ErrorCode(read);
    EXPECT_EQ(ReturnedBytes(read, 0),
              (std::vector<uint8_t>{0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01, 0x00, 0x00}));
    EXPECT_EQ(Returned<uint32_t>(read, 1), 8u);

    const uint32_t controlWord = 0xA5A55A5A;
    ASSERT_TRUE(VCS_SetObject(m_handle, k_PeliraEndToEndNode, 0x2EF0, 1, &controlWord, 4, &count, &m_code)) << std::hex << m_code;
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(WithDevice([](arvosim::CPeliraDevice& device) { return device.Dictionary().Get(0x2EF0, 1); }),
              0xA5A55A5A);

    // Complete access is asked for, and serial V2 has no transfer for it.
    CCommand_VCS_CanOpen complete(0x10031);
    Set<uint16_t>(complete, 0, 0x1018);
    Set<uint32_t>(complete, 1, 16);
    EXPECT_FALSE(Execute(complete));
    EXPECT_EQ(ErrorCode(complete), ARVO_E_FUNCTION_NOT_SUPPORTED) << std::hex << ErrorCode(complete);
}

TEST_F(PeliraEndToEnd, VersionsIdentityAndSerialNumberComeFromTheObjectsOverSerial)
{
    uint16_t hardware = 0, software = 0, application = 0, applicationVersion = 0;
    ASSERT_TRUE(VCS_GetVersion(m_handle, k_PeliraEndToEndNode, &hardware, &software, &application, &applicationVersion, &m_code))
        << std::hex << m_code;
    // Product code 0x52000002, revision number 0x01300004.
    EXPECT_EQ(std::vector<uint16_t>({hardware, software, application, applicationVersion}),
              std::vector<uint16_t>({0x5200, 0x0130, 0x0002, 0x0004}));

    struct Value {
        uint32_t id;
        uint32_t expected;
    };
    const Value drive3Versions[] = {{0x60021, 0x0130}, {0x60022, 0x5200}, {0x60023, 0x0002}, {0x60024, 0x0004}};
    for (const Value& v : drive3Versions) {
        SCOPED_TRACE(v.id);
        CCommand_VCS_EtherCat command(v.id);
        ASSERT_TRUE(Execute(command)) << std::hex << ErrorCode(command);
        EXPECT_EQ(Returned<uint16_t>(command, 0), v.expected);
    }
    const Value identity[] = {
        {0xD0001, 0x00005A17}, {0xD0002, 0x00020192}, {0xD0004, 0x52000002},
        {0xD0005, 0x01300004}, {0xD0006, 0x00BEEF01},
    };
    for (const Value& v : identity) {
        SCOPED_TRACE(v.id);
        CCommand_VCS_Scanning command(v.id);
        ASSERT_TRUE(Execute(command)) << std::hex << ErrorCode(command);
        EXPECT_EQ(Returned<uint32_t>(command, 0), v.expected);
    }
    CCommand_VCS_Device deviceType(0x40002);
    ASSERT_TRUE(Execute(deviceType)) << std::hex << ErrorCode(deviceType);
    EXPECT_EQ(Returned<uint32_t>(deviceType, 0), 0x00020192u);
    CCommand_VCS_Scanning name(0xD0003);
    ASSERT_TRUE(Execute(name)) << std::hex << ErrorCode(name);
    const std::vector<uint8_t> text = ReturnedBytes(name, 0);
    EXPECT_EQ(std::string(text.begin(), text.end()), "PELIRA");
    CCommand_VCS_Firmware serial(0x70002);
    ASSERT_TRUE(Execute(serial)) << std::hex << ErrorCode(serial);
    EXPECT_EQ(Returned<uint64_t>(serial, 0), 0x0123456789ABCDEFu);
}

TEST_F(PeliraEndToEnd, ProgramHardwareInfosWritesVersionSerialNumberAndControlWord)
{
    CCommand_VCS_Firmware program(0x70003);
    Set<uint16_t>(program, 0, 0x0203);
    Set<uint64_t>(program, 1, 0x1122334455667788u);
    Set<uint32_t>(program, 2, 0x00C0FFEE);
    ASSERT_TRUE(Execute(program)) << std::hex << ErrorCode(program);
    WithDevice([](arvosim::CPeliraDevice& device) {
        EXPECT_EQ(device.Dictionary().Get(0x2EF0, 5), 0x0203);
        EXPECT_EQ(device.Dictionary().Get(0x2EF0, 1), 0x00C0FFEE);
        std::vector<uint8_t> serial;
        ASSERT_EQ(device.Dictionary().Read(0x2EF0, 6, serial), arvosim::EAbortCode::None);
        EXPECT_EQ(serial, (std::vector<uint8_t>{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
    });
}

class PeliraDiagnosisHistory : public PeliraEndToEnd {
protected:
    // Writes n device-error messages with the codes first, first + 1, ... into the drive's ring.
    void AddDeviceErrors(uint16_t first, uint16_t n)
    {
        WithDevice([first, n](arvosim::CPeliraDevice& device) {
            for (uint16_t i = 0; i < n; ++i) {
                device.AddDiagnosisMessage(static_cast<uint32_t>(first + i) << 16);
            }
        });
    }
    uint8_t NbOfDeviceErrors()
    {
        uint8_t count = 0;
        EXPECT_TRUE(VCS_GetNbOfDeviceError(m_handle, k_PeliraEndToEndNode, &count, &m_code)) << std::hex << m_code;
        return count;
    }
};

TEST_F(PeliraDiagnosisHistory, CountsOnlyDeviceErrorsAndWalksTheRingFromTheNewest)
{
    EXPECT_EQ(NbOfDeviceErrors(), 0);
    // Ten errors in a ring of eight: 0x8009 and 0x800A overwrite subindexes 6 and 7; newest is 7.
    AddDeviceErrors(0x8001, 10);
    EXPECT_EQ(NbOfDeviceErrors(), 8);
    struct Case {
        uint8_t errorNumber;
        uint32_t code;  // 0: no such message
    };
    const Case cases[] = {
        {1, 0x800A}, {2, 0x8009}, {3, 0x8008},  // 3: wraps from subindex 6 to 13
        {8, 0x8003}, {17, 0}, {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.errorNumber));
        uint32_t code = 1;
        EXPECT_EQ(VCS_GetDeviceErrorCode(m_handle, k_PeliraEndToEndNode, c.errorNumber, &code, &m_code) != 0, c.code != 0);
        EXPECT_EQ(code, c.code);
    }
    // A message whose code has a zero upper half is no device error.
    WithDevice([](arvosim::CPeliraDevice& device) { device.AddDiagnosisMessage(0x0000E801); });
    EXPECT_EQ(NbOfDeviceErrors(), 7);
}

TEST_F(PeliraDiagnosisHistory, AMaximumBeyondTheLastSubindexReadsTheMessagesUpToIt)
{
    WithDevice([](arvosim::CPeliraDevice& device) { device.Dictionary().Set(arvosim::pelira::kDiagnosisHistory, 1, 255); });
    AddDeviceErrors(0x7000, 3);
    EXPECT_EQ(NbOfDeviceErrors(), 3);
    uint32_t code = 0;
    ASSERT_TRUE(VCS_GetDeviceErrorCode(m_handle, k_PeliraEndToEndNode, 1, &code, &m_code)) << std::hex << m_code;
    EXPECT_EQ(code, 0x7002u);
}

TEST_F(PeliraDiagnosisHistory, ClearDeviceErrorsAcknowledgesAndResetsOnlyAnAxisInFault)
{
    SelectAxis(2);
    auto clear = [this] {
        WithDevice([](arvosim::CPeliraDevice& device) { device.Dictionary().Set(0x10F3, 3, 9); });
        CCommand_VCS_ErrorHandling command(0x50011);
        EXPECT_TRUE(Execute(command)) << std::hex << ErrorCode(command);
        EXPECT_EQ(WithDevice([](arvosim::CPeliraDevice& device) { return device.Dictionary().Get(0x10F3, 3); }), 0);
    };
    clear();
    EXPECT_TRUE(Controlwords(2).empty());
    WithDevice([](arvosim::CPeliraDevice& device) { device.RaiseDeviceError(0x3210); });
    EXPECT_EQ(NbOfDeviceErrors(), 1);
    clear();
    EXPECT_EQ(Controlwords(2), (std::vector<uint16_t>{0x0000, 0x0080}));
    EXPECT_TRUE(Controlwords(1).empty());
    ArvoBool fault = 1;
    ASSERT_TRUE(VCS_GetFaultState(m_handle, k_PeliraEndToEndNode, &fault, &m_code)) << std::hex << m_code;
    EXPECT_FALSE(fault);
}

TEST_F(PeliraEndToEnd, GotoSafeStateDisablesTheSelectedAxisOverSerial)
{
    SelectAxis(2);
    Enable();
    CCommand_VCS_ErrorHandling safe(0x50021);
    ASSERT_TRUE(Execute(safe)) << std::hex << ErrorCode(safe);
    EXPECT_EQ(Controlwords(2).back(), 0x0000);
    ArvoBool disabled = 0;
    ASSERT_TRUE(VCS_GetDisableState(m_handle, k_PeliraEndToEndNode, &disabled, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(Controlwords(1).empty());
}

TEST_F(PeliraEndToEnd, CurrentPulseAndTuningRaiseBitFourAfterEnablingTheAxis)
{
    SelectAxis(2);
    for (const uint32_t id : {0xA0021u, 0xA00E1u}) {
        SCOPED_TRACE(id);
        const size_t before = Controlwords(2).size();
        CCommand_VCS_OperationMode command(id);
        ASSERT_TRUE(Execute(command)) << std::hex << ErrorCode(command);
        const std::vector<uint16_t> written = Controlwords(2);
        EXPECT_EQ(std::vector<uint16_t>(written.begin() + static_cast<std::ptrdiff_t>(before), written.end()),
                  (std::vector<uint16_t>{0x000F, 0x001F}));
    }
    EXPECT_TRUE(Controlwords(1).empty());
}

TEST_F(PeliraEndToEnd, TorqueModeTakesTheMotorDataAndScalesTorqueToTheNominalCurrent)
{
    SelectAxis(2);
    CCommand_VCS_OperationMode init(0xA0071);
    Set<uint16_t>(init, 0, 2500);
    Set<uint32_t>(init, 1, 47000);
    ASSERT_TRUE(Execute(init)) << std::hex << ErrorCode(init);
    WithDevice([](arvosim::CPeliraDevice& device) {
        EXPECT_EQ(device.AxisDictionary(2).Get(0x3001, 1), 2500);  // 0x3301 as the host names it
        EXPECT_EQ(device.AxisDictionary(2).Get(0x3001, 5), 47000);
        EXPECT_EQ(device.AxisDictionary(1).Get(0x3001, 1), 3000);
    });

    struct SetCase {
        int16_t current;
        int16_t nominal;
        unsigned int code;  // 0: written
        int16_t torque;     // in thousandths of the nominal current
    };
    const SetCase sets[] = {
        {1500, 3000, 0, 500}, {-14, 10000, 0, -1}, {-15, 10000, 0, -2}, {15, 10000, 0, 2},
        {100, 0, 0, 0},       {3000, 10, ARVO_E_BAD_PARAMETER, 0},  // 300000 thousandths: beyond 16 bits
    };
    for (const SetCase& c : sets) {
        SCOPED_TRACE(c.current);
        WithDevice([&c](arvosim::CPeliraDevice& device) {
            device.AxisDictionary(2).Set(0x3001, 1, c.nominal);
            device.AxisDictionary(2).Set(0x6071, 0, 0);
        });
        CCommand_VCS_OperationMode command(0xA0072);
        Set<int16_t>(command, 0, c.current);
        EXPECT_EQ(Execute(command), c.code == 0);
        EXPECT_EQ(ErrorCode(command), c.code) << std::hex << ErrorCode(command);
        EXPECT_EQ(WithDevice([](arvosim::CPeliraDevice& device) { return device.AxisDictionary(2).Get(0x6071, 0); }),
                  c.torque);
    }

    struct GetCase {
        uint32_t id;
        int16_t target;
        int16_t actual;
        int16_t nominal;
        int16_t current;
    };
    const GetCase gets[] = {
        {0xA0073, 500, 0, 3000, 1500},
        {0xA0074, 500, -250, 3000, -750},          // the actual value, never the target
        {0xA0073, 32767, 0, 32767, 32767},         // 1073676 held within 16 bits
        {0xA0074, 0, -32768, 32767, -32768},
    };
    for (const GetCase& c : gets) {
        SCOPED_TRACE(c.current);
        WithDevice([&c](arvosim::CPeliraDevice& device) {
            device.AxisDictionary(2).Set(0x3001, 1, c.nominal);
            device.AxisDictionary(2).Set(0x6071, 0, c.target);
            device.AxisDictionary(2).Set(0x6077, 0, c.actual);
        });
        CCommand_VCS_OperationMode command(c.id);
        ASSERT_TRUE(Execute(command)) << std::hex << ErrorCode(command);
        EXPECT_EQ(Returned<int16_t>(command, 0), c.current);
    }
}

class PeliraTrace : public PeliraEndToEnd {
protected:
    void SetUp() override
    {
        ResetGlobalLogForTesting();
        CRegistryKey key;
        ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
        ASSERT_EQ(key.SetString("Level", "+VCS"), RegistryStatus::Ok);
        ASSERT_EQ(key.SetString("Type", "*"), RegistryStatus::Ok);
        PeliraEndToEnd::SetUp();
    }
    void TearDown() override
    {
        PeliraEndToEnd::TearDown();
        ResetGlobalLogForTesting();
    }

    size_t CountLines(const std::string& mark) const
    {
        size_t count = 0;
        for (const std::string& line : m_capture.GetTexts()) {
            count += line.find(mark) != std::string::npos;
        }
        return count;
    }

    CScopedDebugOutputCapture m_capture;
};

TEST_F(PeliraTrace, EachCommandIsTracedUnderTheDrive3NameOnly)
{
    // Served by the drive level, by the Drive3 level, and by none.
    CCommand_VCS_Device deviceType(0x40002);
    CCommand_VCS_EtherCat hardwareVersion(0x60022);
    CCommand_VCS_EtherCat esmState(0x60015);
    for (CCommandRoot* command : {static_cast<CCommandRoot*>(&deviceType), static_cast<CCommandRoot*>(&hardwareVersion),
                                  static_cast<CCommandRoot*>(&esmState)}) {
        SCOPED_TRACE(command->GetCommandId());
        m_capture.Sink().Clear();
        (void)Execute(*command);
        // The trace pair, and the dispatcher's pair that every command reaching it leaves.
        EXPECT_EQ(CountLines("Cmd;IN;"), 2u);
        EXPECT_EQ(CountLines("Cmd;OUT;"), 2u);
        EXPECT_EQ(CountLines("CGatewayDrive3ToPelira"), 4u);
        EXPECT_EQ(CountLines("CGatewayDrive2ToPelira"), 0u);
        EXPECT_EQ(CountLines("CGatewayDriveToPelira"), 0u);
    }
}

}  // namespace
}  // namespace arvo::test
