// tests/integration/PeliraEndToEndTest.cpp
//
// A simulated two-axis PELIRA on serial V2 through the exports and the real layers: the axis
// that "AxisId" selects, the CiA 402 state machine, the profile move with its set-point
// handshake, homing, and the outcomes of store and restore. No default path names the PELIRA,
// so the fixture registers one and serves "DRIVE 3" with the drive gateway for its scope.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/CreatorRegistry.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/pelira/GatewayDriveToPelira.h"
#include "sim/PeliraDevice.h"
#include "sim/SimulatedDevice.h"
#include "support/FakeArvo4DeviceLayer.h"
#include "support/ScopedTempRegistry.h"
#include "vcs/GatewayFactory_VCS.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t k_Node = 1;
constexpr uint32_t k_Baudrate = 115200;
constexpr uint32_t k_TimeoutMs = 500;  // an answer takes well under a millisecond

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
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, k_Baudrate, k_TimeoutMs, &m_code)) << std::hex << m_code;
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
        ASSERT_TRUE(VCS_SetEnableState(m_handle, k_Node, &m_code)) << std::hex << m_code;
        ArvoBool enabled = 0;
        ASSERT_TRUE(VCS_GetEnableState(m_handle, k_Node, &enabled, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(enabled);
    }

    // Polls a state query until it answers 1 or a bound of seconds has passed.
    template <class Query>
    bool BecomesTrue(Query query)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline) {
            ArvoBool flag = 0;
            if (!query(m_handle, k_Node, &flag, &m_code)) {
                return false;
            }
            if (flag) {
                return true;
            }
        }
        return false;
    }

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
                                                              auto gateway = std::make_unique<CGatewayDriveToPelira>();
                                                              gateway->SetWaitClock(clock);
                                                              return gateway;
                                                          }};
    arvosim::CSimulatedDevice m_sim{std::make_unique<arvosim::CScaledClock>(20.0), k_Node,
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
    ASSERT_TRUE(VCS_SetPositionProfile(m_handle, k_Node, 1500, 2500, 3500, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_SetCurrentMust(m_handle, k_Node, -120, &m_code)) << std::hex << m_code;
    WithDevice([](arvosim::CPeliraDevice& device) {
        EXPECT_EQ(device.AxisDictionary(2).Get(0x6081, 0), 1500);
        EXPECT_EQ(device.AxisDictionary(2).Get(0x6084, 0), 3500);
        EXPECT_EQ(device.AxisDictionary(1).Get(0x6081, 0), 1000);  // axis 1 keeps its default
        EXPECT_EQ(device.Dictionary().Get(0x2030, 0), -120);
    });

    SelectAxis(1);
    uint32_t velocity = 0, acceleration = 0, deceleration = 0;
    ASSERT_TRUE(VCS_GetPositionProfile(m_handle, k_Node, &velocity, &acceleration, &deceleration, &m_code));
    EXPECT_EQ(velocity, 1000u);
    int16_t currentMust = 0;
    ASSERT_TRUE(VCS_GetCurrentMust(m_handle, k_Node, &currentMust, &m_code)) << std::hex << m_code;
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
        EXPECT_FALSE(VCS_SetDisableState(m_handle, k_Node, &m_code));
        EXPECT_EQ(m_code, c.code) << std::hex << m_code;
        EXPECT_FALSE(VCS_SetQuickStopState(m_handle, k_Node, &m_code));
        EXPECT_FALSE(VCS_MoveToPosition(m_handle, k_Node, 100, 1, 1, &m_code));
    }
    EXPECT_TRUE(Controlwords(1).empty());
    EXPECT_TRUE(Controlwords(2).empty());
}

TEST_F(PeliraEndToEnd, EnablesMovesWithTheSetPointHandshakeAndHomesTheSecondAxis)
{
    SelectAxis(2);
    ASSERT_TRUE(VCS_SetOperationMode(m_handle, k_Node, ARVO_OMD_PROFILE_POSITION_MODE, &m_code)) << std::hex << m_code;
    int8_t mode = 0;
    ASSERT_TRUE(VCS_GetOperationMode(m_handle, k_Node, &mode, &m_code)) << std::hex << m_code;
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
        ASSERT_TRUE(VCS_MoveToPosition(m_handle, k_Node, move.target, move.absolute, move.immediately, &m_code))
            << std::hex << m_code;
        const std::vector<uint16_t> written = Controlwords(2);
        ASSERT_GE(written.size(), 2u);
        // The new set-point bit goes low before the start, so that the drive sees a rising edge.
        EXPECT_EQ(written[written.size() - 2], 0x000F);
        EXPECT_EQ(written.back(), move.start);
        EXPECT_TRUE(BecomesTrue(VCS_GetMovementState));
        int32_t position = 0;
        ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_Node, &position, &m_code)) << std::hex << m_code;
        EXPECT_EQ(position, move.reached);
    }
    // After a halt the set-point bit goes low with the halt kept; the start itself releases it.
    ASSERT_TRUE(VCS_HaltPositionMovement(m_handle, k_Node, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_MoveToPosition(m_handle, k_Node, 0, 1, 0, &m_code)) << std::hex << m_code;
    const std::vector<uint16_t> afterHalt = Controlwords(2);
    EXPECT_EQ(std::vector<uint16_t>(afterHalt.end() - 3, afterHalt.end()),
              (std::vector<uint16_t>{0x010F, 0x010F, 0x001F}));
    EXPECT_TRUE(BecomesTrue(VCS_GetMovementState));

    SelectAxis(1);
    int32_t firstAxisPosition = -1;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_Node, &firstAxisPosition, &m_code)) << std::hex << m_code;
    EXPECT_EQ(firstAxisPosition, 0);
    EXPECT_TRUE(Controlwords(1).empty());

    SelectAxis(2);
    ASSERT_TRUE(VCS_SetOperationMode(m_handle, k_Node, ARVO_OMD_HOMING_MODE, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_FindHome(m_handle, k_Node, ARVO_HM_ACTUAL_POSITION, &m_code)) << std::hex << m_code;
    EXPECT_EQ(Controlwords(2).back(), 0x001F);
    ArvoBool attained = 0;
    ArvoBool homingError = 1;
    ASSERT_TRUE(VCS_GetHomingState(m_handle, k_Node, &attained, &homingError, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(attained);
    EXPECT_FALSE(homingError);

    ASSERT_TRUE(VCS_SetDisableState(m_handle, k_Node, &m_code)) << std::hex << m_code;
    EXPECT_EQ(Controlwords(2).back(), 0x0000);
    EXPECT_TRUE(BecomesTrue(VCS_GetDisableState));
}

TEST_F(PeliraEndToEnd, ClearsAFaultOnlyInFault)
{
    EXPECT_FALSE(VCS_ClearFault(m_handle, k_Node, &m_code));  // switch on disabled: nothing to reset
    EXPECT_TRUE(Controlwords(1).empty());
    WithDevice([](arvosim::CPeliraDevice& device) { device.RaiseDeviceError(0x8611); });
    EXPECT_TRUE(BecomesTrue(VCS_GetFaultState));
    EXPECT_FALSE(VCS_SetEnableState(m_handle, k_Node, &m_code));
    ASSERT_TRUE(VCS_ClearFault(m_handle, k_Node, &m_code)) << std::hex << m_code;
    EXPECT_EQ(Controlwords(1), (std::vector<uint16_t>{0x0000, 0x0080}));
    ArvoBool fault = 1;
    ASSERT_TRUE(VCS_GetFaultState(m_handle, k_Node, &fault, &m_code)) << std::hex << m_code;
    EXPECT_FALSE(fault);
}

TEST_F(PeliraEndToEnd, HomingParametersStopAtTheFirstFailedRead)
{
    SelectAxis(2);
    ASSERT_TRUE(VCS_SetHomingParameter(m_handle, k_Node, 900, 80, 8, 25, 300, 1234, &m_code)) << std::hex << m_code;
    WithDevice([](arvosim::CPeliraDevice& device) {
        EXPECT_EQ(device.AxisDictionary(2).Get(0x30B2, 0), 300);
        device.RefuseReads(0x33B2);  // the second axis's current threshold
    });
    uint32_t acceleration = 0, speedSwitch = 0, speedIndex = 0;
    int32_t homeOffset = 0, homePosition = -1;
    uint16_t threshold = 1;
    EXPECT_FALSE(VCS_GetHomingParameter(m_handle, k_Node, &acceleration, &speedSwitch, &speedIndex, &homeOffset,
                                        &threshold, &homePosition, &m_code));
    EXPECT_EQ(m_code, 0x06010000u) << std::hex << m_code;
    EXPECT_EQ(acceleration, 900u);
    EXPECT_EQ(homeOffset, 25);
    EXPECT_EQ(threshold, 0);
    EXPECT_EQ(homePosition, 0);  // not read after the failure
}

TEST_F(PeliraEndToEnd, AResetWhoseAnswerIsLostSucceedsAndPutsTheStackTimeoutBack)
{
    SelectAxis(2);
    Enable();
    ASSERT_TRUE(VCS_ResetDevice(m_handle, k_Node, &m_code)) << std::hex << m_code;
    EXPECT_EQ(WithDevice([](arvosim::CPeliraDevice& device) { return device.Resets(); }), 1u);
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &baudrate, &timeout, &m_code));
    EXPECT_EQ(timeout, k_TimeoutMs);
    ArvoBool disabled = 0;
    ASSERT_TRUE(VCS_GetDisableState(m_handle, k_Node, &disabled, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(disabled);  // the restarted drive
}

TEST_F(PeliraEndToEnd, ACommandTheDriveKindLacksIsNotSupported)
{
    int16_t averaged = 0;
    EXPECT_FALSE(VCS_GetCurrentIsAveraged(m_handle, k_Node, &averaged, &m_code));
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
        {"restore done", false, {1, 1}, 0},
        {"restore error bit", false, {0, 2}, ARVO_E_PARAMETER_RESTORE},
        {"restore busy beyond 5 s", false, {kForEver, 4}, ARVO_E_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WithDevice([&c](arvosim::CPeliraDevice& device) {
            c.store ? device.SetStoreAnswer(c.answer) : device.SetRestoreAnswer(c.answer);
        });
        const ArvoBool done = c.store ? VCS_Store(m_handle, k_Node, &m_code) : VCS_Restore(m_handle, k_Node, &m_code);
        EXPECT_EQ(done != 0, c.code == 0);
        EXPECT_EQ(m_code, c.code) << std::hex << m_code;
        uint32_t baudrate = 0;
        uint32_t timeout = 0;
        ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &baudrate, &timeout, &m_code));
        EXPECT_EQ(timeout, k_TimeoutMs);
    }
}

}  // namespace
}  // namespace arvo::test
