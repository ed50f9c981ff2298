// tests/api/CommunicationExportsTest.cpp
//
// The open, close, key-handle, settings and name exports and the factories behind them, called
// as a host calls them, with a fake communication model in place of the layer stack.

#include "api/FakeCommunicationModel.h"

#include "api/ARVO_WinDLLApp.h"
#include "api/ExportFrame.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <thread>

namespace arvo::test {
namespace {

ArvoHandle OpenArvo4(unsigned int* code = nullptr)
{
    return VCS_OpenDevice("ARVO4", "CANopen", "USB", "USB0", code);
}

class CommunicationExports : public ::testing::Test {
protected:
    CFakeModelScope m_fake;
};

TEST_F(CommunicationExports, BuildTheModelOnFirstUseAndOnlyOnce)
{
    EXPECT_FALSE(GetDllApp().HasModuleFactory());
    const ArvoHandle first = OpenArvo4();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(GetDllApp().HasModuleFactory());
    char name[16];
    EXPECT_EQ(VCS_GetDeviceName(first, name, sizeof name, nullptr), 1);
    EXPECT_NE(OpenArvo4(), nullptr);
    EXPECT_EQ(m_fake.script.created, 1);
}

TEST_F(CommunicationExports, ReleaseTheFactoriesAfterTheLastCloseAndBuildAnewOnTheNextOpen)
{
    const ArvoHandle first = OpenArvo4();
    const ArvoHandle second = OpenArvo4();
    unsigned int code = 7;
    EXPECT_EQ(VCS_CloseDevice(first, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(GetDllApp().HasModuleFactory());
    EXPECT_EQ(VCS_CloseDevice(second, &code), 1);
    EXPECT_FALSE(GetDllApp().HasModuleFactory());
    EXPECT_EQ(m_fake.script.destroyed, 1);
    EXPECT_EQ(m_fake.script.closeAllCalls, 1);  // the release closes whatever is left first

    EXPECT_NE(OpenArvo4(), nullptr);
    EXPECT_EQ(m_fake.script.created, 2);
}

TEST_F(CommunicationExports, CloseAllDevicesWithNothingOpenBuildsAndReleasesAgain)
{
    unsigned int code = 7;
    EXPECT_EQ(VCS_CloseAllDevices(&code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(m_fake.script.created, 1);
    EXPECT_EQ(m_fake.script.destroyed, 1);
    EXPECT_FALSE(GetDllApp().HasModuleFactory());
}

TEST_F(CommunicationExports, ClosingSubDevicesNeverReleasesTheFactories)
{
    const ArvoHandle gateway = OpenArvo4();
    unsigned int code = 0x5A5A;
    const ArvoHandle sub = VCS_OpenSubDevice(gateway, "ARVO4", "CANopen", &code);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(code, 0x5A5Au);  // success leaves the code as it was
    EXPECT_EQ(VCS_CloseDevice(gateway, &code), 1);
    EXPECT_TRUE(GetDllApp().HasModuleFactory());
    EXPECT_EQ(VCS_CloseSubDevice(sub, &code), 1);
    EXPECT_EQ(VCS_CloseAllSubDevices(gateway, &code), 1);
    EXPECT_TRUE(GetDllApp().HasModuleFactory());
}

TEST_F(CommunicationExports, AFailedSubDeviceOpenReportsTheModelsCode)
{
    unsigned int code = 0;
    EXPECT_EQ(VCS_OpenSubDevice(reinterpret_cast<ArvoHandle>(0x40099), "ARVO4", "CANopen", &code), nullptr);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
}

TEST_F(CommunicationExports, TwoFirstCallsOnDifferentThreadsBuildOneModel)
{
    constexpr int k_Threads = 8;
    std::latch start(k_Threads);
    std::vector<std::thread> callers;
    for (int i = 0; i < k_Threads; ++i) {
        callers.emplace_back([&start] {
            start.arrive_and_wait();
            char name[16];
            VCS_GetDeviceNameSelection(1, name, sizeof name, nullptr, nullptr);
        });
    }
    for (auto& caller : callers) {
        caller.join();
    }
    EXPECT_EQ(m_fake.script.created, 1);
}

TEST_F(CommunicationExports, AReleaseWhileAnotherCallHoldsTheModelWaitsForThatCall)
{
    const CModelAccess held = GetCommunicationModel();
    ASSERT_TRUE(held);
    EXPECT_TRUE(ReleaseModuleFactories());
    EXPECT_FALSE(GetDllApp().HasModuleFactory());
    EXPECT_EQ(m_fake.script.destroyed, 0);
    EXPECT_TRUE(held->AreAllDevicesClosed());
}

TEST_F(CommunicationExports, OpenDeviceTrimsTheNamesButGetKeyHandleDoesNot)
{
    unsigned int code = 7;
    ASSERT_NE(VCS_OpenDevice(" ARVO4\t", "CANopen ", "  USB ", "\nUSB0", &code), nullptr);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(m_fake.script.lastOpenNames, (std::vector<std::string>{"ARVO4", "CANopen", "USB", "USB0"}));
    ArvoHandle found = nullptr;
    EXPECT_EQ(VCS_GetKeyHandle(" ARVO4\t", "CANopen ", "  USB ", "\nUSB0", &found, &code), 1);
    EXPECT_EQ(m_fake.script.lastKeyHandleNames, (std::vector<std::string>{" ARVO4\t", "CANopen ", "  USB ", "\nUSB0"}));
    EXPECT_NE(found, nullptr);
}

TEST_F(CommunicationExports, OpenDeviceReportsTheFirstMissingName)
{
    unsigned int code = 0;
    EXPECT_EQ(VCS_OpenDevice("ARVO4", nullptr, "USB", nullptr, &code), nullptr);
    EXPECT_EQ(code, ARVO_E_BAD_PROTOCOL_STACK_NAME);
    EXPECT_TRUE(m_fake.script.lastOpenNames.empty());
}

TEST_F(CommunicationExports, AFailedOpenReturnsNoHandleAndTheModelsCode)
{
    unsigned int code = 0;
    EXPECT_EQ(VCS_OpenDevice("NOSUCH", "CANopen", "USB", "USB0", &code), nullptr);
    EXPECT_EQ(code, ARVO_E_BAD_DEVICE_NAME);
}

TEST_F(CommunicationExports, ProtocolStackSettingsOfAnUnknownHandleFail)
{
    uint32_t baudrate = 11;
    uint32_t timeout = 12;
    unsigned int code = 0;
    // The fake leaves the settings to the base model, which without a manager fails and writes nothing.
    EXPECT_EQ(VCS_GetProtocolStackSettings(reinterpret_cast<ArvoHandle>(0x40001), &baudrate, &timeout, &code), 0);
    EXPECT_EQ(baudrate, 11u);
    EXPECT_EQ(timeout, 12u);
    EXPECT_EQ(VCS_SetProtocolStackSettings(reinterpret_cast<ArvoHandle>(0x40001), 1000000, 500, &code), 0);
}

// The four name getters share one behaviour: a table of them.
struct NameGetterCase {
    const char* label;
    ArvoBool (*get)(ArvoHandle, char*, uint16_t, unsigned int*);
    const char* name;
};

const NameGetterCase k_NameGetters[] = {
    {"Device", VCS_GetDeviceName, "ARVO4"},
    {"ProtocolStack", VCS_GetProtocolStackName, "CANopen"},
    {"Interface", VCS_GetInterfaceName, "USB"},
    {"Port", VCS_GetPortName, "USB0"},
};

class NameGetter : public ::testing::TestWithParam<NameGetterCase> {
protected:
    CFakeModelScope m_fake;
};

TEST_P(NameGetter, CopiesTheNameIntoABufferOneLongerThanIt)
{
    const ArvoHandle handle = OpenArvo4();
    const uint16_t length = static_cast<uint16_t>(std::strlen(GetParam().name));
    char buffer[32];
    unsigned int code = 7;
    EXPECT_EQ(GetParam().get(handle, buffer, static_cast<uint16_t>(length + 1), &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_STREQ(buffer, GetParam().name);
}

TEST_P(NameGetter, ABufferOfExactlyTheNameLengthIsBadParameterAndUntouched)
{
    const ArvoHandle handle = OpenArvo4();
    const uint16_t length = static_cast<uint16_t>(std::strlen(GetParam().name));
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    unsigned int code = 0;
    EXPECT_EQ(GetParam().get(handle, buffer, length, &code), 0);
    EXPECT_EQ(code, ARVO_E_BAD_PARAMETER);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(GetParam().get(handle, buffer, 0, &code), 0);
    EXPECT_EQ(GetParam().get(handle, nullptr, 32, &code), 0);
    EXPECT_EQ(code, ARVO_E_BAD_PARAMETER);
    EXPECT_EQ(buffer[0], '#');
}

TEST_P(NameGetter, AnUnknownHandleGetsTheModelsCode)
{
    char buffer[32];
    unsigned int code = 0;
    EXPECT_EQ(GetParam().get(reinterpret_cast<ArvoHandle>(0x40077), buffer, sizeof buffer, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
}

TEST_P(NameGetter, AnExceptionBelowIsReportedAsInternalError)
{
    const ArvoHandle handle = OpenArvo4();
    m_fake.script.throwOnNames = true;
    char buffer[32];
    unsigned int code = 0;
    EXPECT_EQ(GetParam().get(handle, buffer, sizeof buffer, &code), 0);
    EXPECT_EQ(code, ARVO_E_INTERNAL);
    EXPECT_EQ(GetParam().get(handle, buffer, sizeof buffer, nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(Getters, NameGetter, ::testing::ValuesIn(k_NameGetters),
                         [](const auto& info) { return std::string(info.param.label); });

// Without a communication model every family reports its own code.
class WithoutModel : public ::testing::Test {
protected:
    CFakeModelScope m_fake{false};
};

TEST_F(WithoutModel, EachExportReportsItsFixedCode)
{
    unsigned int code = 0;
    EXPECT_EQ(OpenArvo4(&code), nullptr);
    EXPECT_EQ(code, ARVO_E_INTERNAL);
    EXPECT_EQ(VCS_CloseDevice(reinterpret_cast<ArvoHandle>(0x40001), &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
    code = 0x77;
    EXPECT_EQ(VCS_CloseAllDevices(&code), 1);
    EXPECT_EQ(code, 0x77u);
    uint16_t versions[4] = {1, 2, 3, 4};
    EXPECT_EQ(VCS_GetVersion(reinterpret_cast<ArvoHandle>(0x40001), 1, &versions[0], &versions[1], &versions[2],
                             &versions[3], &code),
              0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
    EXPECT_EQ(versions[0], 1);
    char name[16];
    EXPECT_EQ(VCS_GetDeviceNameSelection(1, name, sizeof name, nullptr, &code), 0);
    EXPECT_EQ(code, ARVO_E_INTERNAL);
    ArvoHandle found = nullptr;
    EXPECT_EQ(VCS_GetKeyHandle("ARVO4", "CANopen", "USB", "USB0", &found, &code), 0);
    EXPECT_EQ(code, ARVO_E_INTERNAL);
}

}  // namespace
}  // namespace arvo::test
