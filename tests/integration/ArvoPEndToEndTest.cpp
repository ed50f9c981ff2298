// tests/integration/ArvoPEndToEndTest.cpp
//
// An ARVO P through the exports and the real layers on both of its stacks: "CANopen" (a stand-in
// Kvaser library on the virtual CAN bus) and "INFOTEAM SERIAL" (a pseudo-terminal), answered by
// the simulator's ARVO P model. No default path names the ARVO P, so each test registers the
// path of its virtual device ("DRIVE" or "PLC") on the application-layer manager.

#include "api/ARVO_WinDLLApp.h"
#include "api/ExportFrame.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "catalogue/Command_DCS_Brel.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Command_VCS_Scanning.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "sim/ArvoPDevice.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/SimulatedDevice.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t k_ArvoPEndToEndNode = 1;
constexpr uint16_t k_Program = 0x1F50;  // the PLC program's data, a domain of up to 1024 bytes

struct SArvoPEndToEndTransport {
    const char* name;
    bool can;
};

const SArvoPEndToEndTransport k_ArvoPEndToEndTransports[] = {{"CANopen", true}, {"InfoteamSerial", false}};

arvosim::ControllerFactory ArvoPModel()
{
    return [](const arvosim::CSimClock& clock, uint8_t node) {
        return std::make_unique<arvosim::CArvoPDevice>(clock, node);
    };
}

CVirtualCommandSet_Manager* ArvoPEndToEndManager()
{
    CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
    return model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
}

class ArvoPEndToEnd : public ::testing::TestWithParam<SArvoPEndToEndTransport> {
protected:
    void SetUp() override
    {
        if (GetParam().can) {
            m_library = std::make_unique<CFakeCanLibrary>("libcanlib32.so");
            m_library->SetChannels({{m_bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
            m_can = std::make_unique<arvosim::CCanSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(20.0),
                                                                   k_ArvoPEndToEndNode, ArvoPModel());
            ASSERT_TRUE(m_can->Start(m_bus));
        } else {
            m_serial = std::make_unique<arvosim::CSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(20.0),
                                                                   k_ArvoPEndToEndNode, ArvoPModel());
            m_serial->SetProtocol(arvosim::ESerialProtocol::Infoteam);
            ASSERT_TRUE(m_serial->StartOnPty());
        }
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

    const char* Stack() const { return GetParam().can ? "CANopen" : "INFOTEAM SERIAL"; }
    // A CAN path names the vendor; a handle opens one of its boards.
    const char* PathInterface() const { return GetParam().can ? "Kvaser" : "RS232"; }
    const char* Interface() const { return GetParam().can ? "Kvaser_Bench Board v2 0" : "RS232"; }
    std::string Port() const { return GetParam().can ? "CAN0" : m_serial->PtyPath(); }

    void Open(const std::string& virtualDevice)
    {
        CVirtualCommandSet_Manager* manager = ArvoPEndToEndManager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface(virtualDevice, "ARVO P", Stack(), PathInterface(), &error))
            << std::hex << error.GetErrorCode();
        m_key = manager->OpenDevice(virtualDevice, "ARVO P", Stack(), Interface(), Port(), &error);
        ASSERT_NE(m_key, 0u) << std::hex << error.GetErrorCode();
        m_handle = reinterpret_cast<ArvoHandle>(m_key);
    }

    template <class F>
    auto WithDevice(F&& action)
    {
        return m_can ? m_can->WithDevice<arvosim::CArvoPDevice>(std::forward<F>(action))
                     : m_serial->WithDevice<arvosim::CArvoPDevice>(std::forward<F>(action));
    }
    int64_t DeviceValue(uint16_t index, uint8_t subIndex)
    {
        return WithDevice([&](arvosim::CArvoPDevice& device) { return device.Dictionary().Get(index, subIndex); });
    }
    uint8_t DeviceState()
    {
        return static_cast<uint8_t>(DeviceValue(0x6041, 0) & 0x6F);
    }

    // Polls a state query until it answers 1 or a bound of seconds has passed.
    template <class Query>
    bool BecomesTrue(Query query)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline) {
            ArvoBool flag = 0;
            if (!query(m_handle, k_ArvoPEndToEndNode, &flag, &m_code)) {
                return false;
            }
            if (flag) {
                return true;
            }
        }
        return false;
    }

    CScopedTempRegistry m_registry;
    const std::string m_bus = UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;
    std::unique_ptr<arvosim::CCanSimulatedDevice> m_can;
    std::unique_ptr<arvosim::CSimulatedDevice> m_serial;
    uint64_t m_key = 0;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_P(ArvoPEndToEnd, TheDriveEnablesMovesToAPositionAndDisables)
{
    Open("DRIVE");
    ASSERT_TRUE(VCS_SetOperationMode(m_handle, k_ArvoPEndToEndNode, ARVO_OMD_PROFILE_POSITION_MODE, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_ClearFault(m_handle, k_ArvoPEndToEndNode, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_ArvoPEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DeviceState(), 0x27);
    ASSERT_TRUE(VCS_SetPositionProfile(m_handle, k_ArvoPEndToEndNode, 2000, 20000, 20000, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_MoveToPosition(m_handle, k_ArvoPEndToEndNode, 1500, 1, 1, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DeviceValue(0x607A, 0), 1500);
    ASSERT_TRUE(BecomesTrue(VCS_GetMovementState)) << std::hex << m_code;
    int32_t position = 0;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_ArvoPEndToEndNode, &position, &m_code)) << std::hex << m_code;
    EXPECT_EQ(position, 1500);

    ASSERT_TRUE(VCS_SetDisableState(m_handle, k_ArvoPEndToEndNode, &m_code)) << std::hex << m_code;
    ArvoBool disabled = 0;
    ASSERT_TRUE(VCS_GetDisableState(m_handle, k_ArvoPEndToEndNode, &disabled, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(disabled);
}

TEST_P(ArvoPEndToEnd, TheDriveConfiguresReadsItsVersionAndRefusesWhatItDoesNotServe)
{
    Open("DRIVE");
    ASSERT_TRUE(VCS_SetPositionRegulatorGain(m_handle, k_ArvoPEndToEndNode, 321, 12, 654, &m_code)) << std::hex << m_code;
    uint16_t p = 0, i = 0, d = 0;
    ASSERT_TRUE(VCS_GetPositionRegulatorGain(m_handle, k_ArvoPEndToEndNode, &p, &i, &d, &m_code)) << std::hex << m_code;
    EXPECT_EQ(p, 321);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(d, 654);
    uint16_t hardware = 0, software = 0, application = 0, applicationVersion = 0;
    ASSERT_TRUE(VCS_GetVersion(m_handle, k_ArvoPEndToEndNode, &hardware, &software, &application, &applicationVersion, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(hardware, 0x6010);
    EXPECT_EQ(software, 0x2021);

    EXPECT_FALSE(VCS_SetMaxFollowingError(m_handle, k_ArvoPEndToEndNode, 2000, &m_code));
    EXPECT_EQ(m_code, ARVO_E_FUNCTION_NOT_SUPPORTED);
}

TEST_P(ArvoPEndToEnd, ObjectsOfAnySizeGoInSegmentsOfAtMost127Bytes)
{
    Open("DRIVE");
    // A short text read with room to spare, segmented on either stack.
    char name[32] = {};
    uint32_t nameRead = 0;
    ASSERT_TRUE(VCS_GetObject(m_handle, k_ArvoPEndToEndNode, 0x1008, 0, name, sizeof name, &nameRead, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(std::string(name, nameRead), "ARVO P 24/5");
    if (m_can) {
        return;  // the simulator's CANopen server takes segmented downloads only into its dictionary
    }
    std::vector<uint8_t> program(300);
    std::iota(program.begin(), program.end(), uint8_t{1});
    uint32_t written = 0;
    ASSERT_TRUE(VCS_SetObject(m_handle, k_ArvoPEndToEndNode, k_Program, 1, program.data(), 300, &written, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(written, 300u);

    for (const uint32_t asked : {300u, 512u}) {
        SCOPED_TRACE(asked);
        std::vector<uint8_t> back(asked, 0xEE);
        uint32_t read = 0;
        ASSERT_TRUE(VCS_GetObject(m_handle, k_ArvoPEndToEndNode, k_Program, 1, back.data(), asked, &read, &m_code))
            << std::hex << m_code;
        EXPECT_EQ(read, 300u);
        EXPECT_TRUE(std::equal(back.begin(), back.begin() + 300, program.begin()));
    }
    // A buffer smaller than the object announced is too small before any segment.
    std::vector<uint8_t> small(200, 0xEE);
    uint32_t read = 0;
    EXPECT_FALSE(VCS_GetObject(m_handle, k_ArvoPEndToEndNode, k_Program, 1, small.data(), 200, &read, &m_code));
    EXPECT_EQ(m_code, k_Error_BufferTooSmall) << std::hex << m_code;
    // The name in one; down 127 + 127 + 46; up the same for 300 and 512, and none for 200.
    const std::vector<uint8_t> segments{11, 127, 127, 46, 127, 127, 46, 127, 127, 46};
    EXPECT_EQ(WithDevice([](arvosim::CArvoPDevice& device) { return device.SegmentCounts(); }), segments);
}

TEST_P(ArvoPEndToEnd, ThePlcSafeStateDisablesAnEnabledDrive)
{
    Open("PLC");
    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_ArvoPEndToEndNode, &m_code)) << std::hex << m_code;
    ASSERT_EQ(DeviceState(), 0x27);
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_ErrorHandling>(0x50021, m_handle, k_ArvoPEndToEndNode, {}, {}, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(DeviceState(), 0x40);

    // A drive command is none of the PLC's.
    EXPECT_FALSE(VCS_MoveToPosition(m_handle, k_ArvoPEndToEndNode, 100, 1, 1, &m_code));
    EXPECT_EQ(m_code, ARVO_E_FUNCTION_NOT_SUPPORTED);
}

TEST_P(ArvoPEndToEnd, ThePlcReadsIdentityAndTheNewestDeviceError)
{
    Open("PLC");
    uint32_t vendor = 0;
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_Scanning>(0xD0001, m_handle, k_ArvoPEndToEndNode, {}, {Out(&vendor)}, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(vendor, 0x00005A17u);
    uint32_t nodeId = 0;
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_Scanning>(0xD0011, m_handle, k_ArvoPEndToEndNode, {}, {Out(&nodeId)}, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(nodeId, k_ArvoPEndToEndNode);

    WithDevice([](arvosim::CArvoPDevice& device) {
        device.RaiseDeviceError(0x3210);
        device.RaiseDeviceError(0x8611);
    });
    unsigned int deviceError = 0;
    ASSERT_TRUE(VCS_GetDeviceErrorCode(m_handle, k_ArvoPEndToEndNode, 0, &deviceError, &m_code)) << std::hex << m_code;
    EXPECT_EQ(deviceError, 0x8611u);  // number 0 is the newest entry
    ASSERT_TRUE(VCS_GetDeviceErrorCode(m_handle, k_ArvoPEndToEndNode, 1, &deviceError, &m_code)) << std::hex << m_code;
    EXPECT_EQ(deviceError, 0x3210u);
}

INSTANTIATE_TEST_SUITE_P(Transports, ArvoPEndToEnd, ::testing::ValuesIn(k_ArvoPEndToEndTransports),
                         [](const ::testing::TestParamInfo<SArvoPEndToEndTransport>& info) { return info.param.name; });

// Login, logout and the run state exist on the serial line only: device-layer commands that the
// key handle hands past the virtual device to the device and its Infoteam gateway.
using ArvoPInfoteamSession = ArvoPEndToEnd;

TEST_P(ArvoPInfoteamSession, LoginSetStateAndLogoutGoAsRawPackagesAndNeedASession)
{
    Open("PLC");
    enum class EStep { Login, SetState, Logout };
    struct Step {
        EStep step;
        uint16_t argument;
        std::vector<uint8_t> package;
        uint8_t deviceCode;  // 0x10: no session
    };
    const Step steps[] = {
        {EStep::Logout, 0, {0x01, 0x01, 0x00}, 0x10},
        {EStep::SetState, 3, {0x01, 0x07, 0x01, 0x03}, 0x10},
        {EStep::Login, 257, {0x01, 0x01, 0x02, 0x01, 0x01}, 0},
        {EStep::SetState, 2, {0x01, 0x07, 0x01, 0x02}, 0},
        {EStep::Logout, 0, {0x01, 0x01, 0x00}, 0},
        {EStep::SetState, 1, {0x01, 0x07, 0x01, 0x01}, 0x10},
    };
    std::vector<std::vector<uint8_t>> sent;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << sent.size());
        uint8_t deviceCode = 0xEE;
        ArvoBool done = 0;
        switch (s.step) {
        case EStep::Login:
            done = RunCommandExport<CCommand_DCS_Brel>(0x10040, m_handle, k_NoNode, {In(s.argument)},
                                                       {Out(&deviceCode)}, &m_code);
            break;
        case EStep::SetState:
            done = RunCommandExport<CCommand_DCS_Brel>(0x10042, m_handle, k_NoNode,
                                                       {In(static_cast<uint8_t>(s.argument))}, {Out(&deviceCode)},
                                                       &m_code);
            break;
        case EStep::Logout:
            done = RunCommandExport<CCommand_DCS_Brel>(0x10041, m_handle, k_NoNode, {}, {Out(&deviceCode)}, &m_code);
            break;
        }
        EXPECT_EQ(done != 0, s.deviceCode == 0) << std::hex << m_code;
        EXPECT_EQ(deviceCode, s.deviceCode);
        EXPECT_EQ(m_code, s.deviceCode) << std::hex << m_code;  // the controller's refusal is the command's error
        sent.push_back(s.package);
    }
    EXPECT_EQ(WithDevice([](arvosim::CArvoPDevice& device) { return device.RawPackages(); }), sent);
    EXPECT_EQ(WithDevice([](arvosim::CArvoPDevice& device) { return device.MaxReceiveSize(); }), 257);
    EXPECT_EQ(WithDevice([](arvosim::CArvoPDevice& device) { return device.RunState(); }), 2);
    EXPECT_FALSE(WithDevice([](arvosim::CArvoPDevice& device) { return device.LoggedIn(); }));
}

// A read answered with the code 0 alone (a write's answer, late or repeated, or a short device)
// is refused as bad data, expedited or segmented, never taken for a value of 0; the next read
// answered whole is right.
TEST_P(ArvoPInfoteamSession, AReadAnsweredWithTheCodeAloneIsBadData)
{
    Open("DRIVE");
    WithDevice([](arvosim::CArvoPDevice& device) {
        device.AnswerWithCodeAlone(true);
        return 0;
    });
    for (const uint16_t index : {uint16_t{0x1000}, uint16_t{0x1008}}) {
        SCOPED_TRACE(index);
        std::vector<uint8_t> buffer(index == 0x1000 ? 4 : 64, 0x55);
        uint32_t read = 0;
        EXPECT_FALSE(VCS_GetObject(m_handle, k_ArvoPEndToEndNode, index, 0, buffer.data(),
                                   static_cast<uint32_t>(buffer.size()), &read, &m_code));
        EXPECT_EQ(m_code, k_Error_InfoteamBadData) << std::hex << m_code;
    }
    WithDevice([](arvosim::CArvoPDevice& device) {
        device.AnswerWithCodeAlone(false);
        return 0;
    });
    uint32_t value = 0;
    uint32_t read = 0;
    ASSERT_TRUE(VCS_GetObject(m_handle, k_ArvoPEndToEndNode, 0x1000, 0, &value, sizeof value, &read, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(value, static_cast<uint32_t>(DeviceValue(0x1000, 0)));
}

INSTANTIATE_TEST_SUITE_P(Transports, ArvoPInfoteamSession, ::testing::Values(k_ArvoPEndToEndTransports[1]),
                         [](const ::testing::TestParamInfo<SArvoPEndToEndTransport>& info) { return info.param.name; });

}  // namespace
}  // namespace arvo::test
