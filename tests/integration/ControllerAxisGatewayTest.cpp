// tests/integration/ControllerAxisGatewayTest.cpp
//
// The virtual devices "CONTROLLER" and "AXIS" of every family that has them, each on a simulated
// controller over serial V2, through the exports and the key handle's command execution: object
// access through the family's Drive3 gateway, the refusal of a command that is no longer Idle,
// and on a two-axis PELIRA the device errors, safe state and store of the controller and of one
// axis. No default path names these virtual devices, so each test registers its path.

#include "api/ARVO_WinDLLApp.h"
#include "api/LayerWiring.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Command_VCS_Parameter.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "platform/DebugOutput.h"
#include "platform/Registry.h"
#include "sim/Arvo3Device.h"
#include "sim/Arvo4Device.h"
#include "sim/PeliraDevice.h"
#include "sim/SimulatedDevice.h"
#include "sim/VoskDevice.h"
#include "support/CommandValues.h"
#include "support/ScopedTempRegistry.h"
#include "util/Log.h"
#include "vcs/GatewayFactory_VCS.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace arvo::test {
namespace {

using arvo::testing::ErrorCode;
using arvo::testing::Returned;
using arvo::testing::Set;

// The simulated controller is built with this node id and the exports address the same one, so the
// two must stay equal for a request to be answered.
constexpr uint16_t kControllerAxisGatewayNode = 1;
constexpr uint32_t kBaudrate = 115200;
constexpr uint32_t kTimeoutMs = 500;  // an answer takes well under a millisecond

// Makes a factory for one simulated model. The lambda captures nothing, so the table of families
// can hold factories of different models under one type; a model only has to be constructible from
// the clock and the node id.
template <class TModel>
arvosim::ControllerFactory Model()
{
    return [](const arvosim::CSimClock& clock, uint8_t node) { return std::make_unique<TModel>(clock, node); };
}

// Fetches the manager anew from the module factory at each call, so no pointer to it is kept
// between tests. The answer is null when there is no communication model.
CVirtualCommandSet_Manager* ControllerAxisGatewayManager()
{
    CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
    return model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
}

// A simulated controller on a pseudo-terminal and one key handle on it at a time.
class CSimulatedPath {
public:
    // The model decides which family answers on the pseudo-terminal. Nothing is started or opened
    // here: Start comes first, then Open, which needs the terminal's path.
    explicit CSimulatedPath(const arvosim::ControllerFactory& model)
        : m_sim(std::make_unique<arvosim::CScaledClock>(20.0), kControllerAxisGatewayNode, model)
    {}
    // The handle is closed while the simulator still runs, so a close that talks to the device
    // still finds it there; only then is the simulator stopped.
    ~CSimulatedPath()
    {
        Close();
        m_sim.Stop();
    }

    bool Start() { return m_sim.StartOnPty(); }
    // Registers the path of the virtual device and device and opens it, closing any handle before.
    ::testing::AssertionResult Open(const char* virtualDevice, const char* device)
    {
        // There is a single m_key, so the earlier handle has to be closed before the new one
        // overwrites it. This also leaves m_key at 0, so a failed registration below leaves
        // nothing to close.
        Close();
        CErrorInfo error;
        if (!ControllerAxisGatewayManager()->InitVirtualDeviceInterface(virtualDevice, device, "DRAVO SERIAL V2", "RS232", &error)) {
            return ::testing::AssertionFailure() << "path not registered: " << std::hex << error.GetErrorCode();
        }
        m_key = ControllerAxisGatewayManager()->OpenDevice(virtualDevice, device, "DRAVO SERIAL V2", "RS232", m_sim.PtyPath(), &error);
        if (m_key == 0) {
            return ::testing::AssertionFailure() << "not opened: " << std::hex << error.GetErrorCode();
        }
        unsigned int code = 0;
        // If the settings are refused, m_key already holds the opened device and keeps it, and the
        // next Open or the destructor closes it.
        if (!VCS_SetProtocolStackSettings(Handle(), kBaudrate, kTimeoutMs, &code)) {
            return ::testing::AssertionFailure() << "settings refused: " << std::hex << code;
        }
        return ::testing::AssertionSuccess();
    }
    // May be called at any time: with m_key at 0 it does nothing. The key is cleared even when the
    // close fails, so the same handle is not closed a second time; the failure is reported without
    // ending the test.
    void Close()
    {
        unsigned int code = 0;
        if (m_key != 0) {
            EXPECT_TRUE(VCS_CloseDevice(Handle(), &code)) << std::hex << code;
            m_key = 0;
        }
    }
    // The manager's key and the handle of the exports are the same number in two types, which lets
    // a test mix exports and directly executed commands on one open path.
    ArvoHandle Handle() const { return reinterpret_cast<ArvoHandle>(m_key); }
    // Runs a command object through the manager instead of an export. Returned values and the
    // error code stay in the command, where the tests read them afterwards.
    bool Execute(CCommandRoot& command) { return ControllerAxisGatewayManager()->ExecuteCommand(&command, m_key, 0); }
    // Call it after Open, since the axis is set for the current key. The assertion ends only this
    // function: a refused axis marks the test as failed, but the caller runs on.
    void SelectAxis(uint16_t axis)
    {
        CErrorInfo error;
        ASSERT_TRUE(ControllerAxisGatewayManager()->SetParameterData(k_Layer_Application, m_key, "AxisId", &axis, sizeof axis, &error))
            << std::hex << error.GetErrorCode();
    }
    // Runs the action on the simulated device itself, past the library, and hands back its result.
    // TModel may be a base class, as in the test that reads any family through
    // CSimulatedController.
    template <class TModel, class F>
    auto WithDevice(F&& action)
    {
        return m_sim.WithDevice<TModel>(std::forward<F>(action));
    }

private:
    // Declared first, so the temporary registry exists before the simulator and the key, and goes
    // away after them.
    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_sim;
    uint64_t m_key = 0;
};

// ---- every family ----

struct SControllerAxisGatewayFamily {
    const char* name;  // of the test case
    const char* virtualDevice;
    const char* device;
    const char* gatewayClass;
    const char* producer;
    arvosim::ControllerFactory model;
    bool refusesNonIdle;  // the PELIRA gateways dispatch first and test no status
};

// The first test uses the virtual device, device and model of a row, the second its gateway class,
// producer and status flag. The axis of YELVO is served by the gateway of VOSK, so that row names
// VOSK for both class and producer, while YELVO's controller has its own.
const SControllerAxisGatewayFamily kControllerAxisGatewayFamilies[] = {
    {"ControllerArvo3", "CONTROLLER", "ARVO3", "CGatewayControllerToArvo3", "GatewayControllerToArvo3",
     Model<arvosim::CArvo3Device>(), true},
    {"AxisArvo3", "AXIS", "ARVO3", "CGatewayAxisToArvo3", "GatewayAxisToArvo3", Model<arvosim::CArvo3Device>(), true},
    {"ControllerArvo4", "CONTROLLER", "ARVO4", "CGatewayControllerToArvo4", "GatewayControllerToArvo4",
     Model<arvosim::CArvo4Device>(), true},
    {"AxisArvo4", "AXIS", "ARVO4", "CGatewayAxisToArvo4", "GatewayAxisToArvo4", Model<arvosim::CArvo4Device>(), true},
    {"ControllerVosk", "CONTROLLER", "VOSK", "CGatewayControllerToVosk", "GatewayControllerToVosk",
     Model<arvosim::CVoskDevice>(), true},
    {"AxisVosk", "AXIS", "VOSK", "CGatewayAxisToVosk", "GatewayAxisToVosk", Model<arvosim::CVoskDevice>(), true},
    {"ControllerYelvo", "CONTROLLER", "YELVO", "CGatewayControllerToYelvo", "GatewayControllerToYelvo",
     Model<arvosim::CYelvoDevice>(), true},
    {"AxisYelvo", "AXIS", "YELVO", "CGatewayAxisToVosk", "GatewayAxisToVosk", Model<arvosim::CYelvoDevice>(), true},
    {"ControllerPelira", "CONTROLLER", "PELIRA", "CGatewayControllerToPelira", "GatewayControllerToPelira",
     Model<arvosim::CPeliraDevice>(), false},
    {"AxisPelira", "AXIS", "PELIRA", "CGatewayAxisToPelira", "GatewayAxisToPelira", Model<arvosim::CPeliraDevice>(),
     false},
};

class ControllerAndAxis : public ::testing::TestWithParam<SControllerAxisGatewayFamily> {};

TEST_P(ControllerAndAxis, ReachTheControllerObjectsThroughTheFamilysDrive3Gateway)
{
    const SControllerAxisGatewayFamily& family = GetParam();
    CSimulatedPath path(family.model);
    ASSERT_TRUE(path.Start());
    ASSERT_TRUE(path.Open(family.virtualDevice, family.device));
    unsigned int code = 0;
    uint32_t vendor = 0;
    uint32_t count = 0;
    ASSERT_TRUE(VCS_GetObject(path.Handle(), kControllerAxisGatewayNode, 0x1018, 1, &vendor, 4, &count, &code)) << std::hex << code;
    EXPECT_EQ(count, 4u);
    // The expected value comes from the simulator's own dictionary, not from a constant, so the
    // same check holds for each family's model.
    const int64_t simulated = path.WithDevice<arvosim::CSimulatedController>(
        [](arvosim::CSimulatedController& device) { return device.Dictionary().Get(0x1018, 1); });
    EXPECT_EQ(vendor, simulated);

    const uint32_t velocity = 1234;
    ASSERT_TRUE(VCS_SetObject(path.Handle(), kControllerAxisGatewayNode, 0x6081, 0, &velocity, 4, &count, &code)) << std::hex << code;
    // Starts at 0, so a read that succeeds without delivering the value cannot pass for the 1234
    // written before.
    uint32_t readBack = 0;
    ASSERT_TRUE(VCS_GetObject(path.Handle(), kControllerAxisGatewayNode, 0x6081, 0, &readBack, 4, &count, &code)) << std::hex << code;
    EXPECT_EQ(readBack, velocity);
}

TEST_P(ControllerAndAxis, CarryTheirOwnProducerAndRefuseACommandNoLongerIdle)
{
    const SControllerAxisGatewayFamily& family = GetParam();
    // No path is opened in this test; the gateway is made directly by its class name, so the
    // wiring is installed explicitly first.
    InstallLayerWiring();
    std::unique_ptr<CGateway> gateway = CGatewayFactory_VCS::CreateGateway(family.gatewayClass);
    ASSERT_NE(gateway, nullptr);
    std::unique_ptr<CGateway> clone = gateway->Clone();
    ASSERT_NE(clone, nullptr);
    // The clone is checked like the original: it needs error handling and a producer of its own
    // name, and the typeid comparison fails if Clone returned an object of another class, such as
    // a base.
    for (const CGateway* made : {gateway.get(), clone.get()}) {
        ASSERT_NE(made->GetErrorHandling(), nullptr);
        ASSERT_NE(made->GetErrorHandling()->GetErrorProducer(), nullptr);
        EXPECT_EQ(made->GetErrorHandling()->GetErrorProducer()->GetProducerName(), family.producer);
        EXPECT_EQ(typeid(*made), typeid(*gateway));
    }
    if (!family.refusesNonIdle) {
        return;
    }
    // A command already set to successful must be turned away with its status unchanged. The null
    // pointer and zero handles are enough here because the refusal is expected before any of them
    // is needed.
    CCommand_VCS_CanOpen done(0x10001);
    done.SetStatus(true, nullptr);
    EXPECT_FALSE(gateway->ProcessCommand(&done, nullptr, 0, 0));
    EXPECT_EQ(done.GetStatus(), k_CommandStatus_Successful);
}

// The name field becomes the suffix of the test name, so it must be unique in the table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Families, ControllerAndAxis, ::testing::ValuesIn(kControllerAxisGatewayFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the PELIRA's controller and axes ----

class PeliraControllerAndAxis : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_path.Start()); }

    template <class F>
    auto WithDrive(F&& action)
    {
        return m_path.WithDevice<arvosim::CPeliraDevice>(std::forward<F>(action));
    }
    // The device-error count of the unit the open handle addresses.
    uint8_t NbOfDeviceErrors()
    {
        CCommand_VCS_ErrorHandling command(0x50012);
        EXPECT_TRUE(m_path.Execute(command)) << std::hex << ErrorCode(command);
        return Returned<uint8_t>(command, 0);
    }
    // The code of device error n, or 0 when the command fails.
    uint32_t DeviceErrorCode(uint8_t errorNumber)
    {
        // Error numbers count from 1, the newest first. A failed command is folded into 0, which
        // lets the tests check numbers outside the list with a plain comparison.
        CCommand_VCS_ErrorHandling command(0x50013);
        Set<uint8_t>(command, 0, errorNumber);
        return m_path.Execute(command) ? Returned<uint32_t>(command, 0) : 0;
    }
    // Opens a fresh handle for each axis; the axis is chosen after the open because the setting
    // belongs to the new key.
    void OpenAxis(uint16_t axis)
    {
        ASSERT_TRUE(m_path.Open("AXIS", "PELIRA"));
        m_path.SelectAxis(axis);
    }

    CSimulatedPath m_path{Model<arvosim::CPeliraDevice>()};
};

TEST_F(PeliraControllerAndAxis, TheControllerAndEachAxisCountOnlyTheirOwnDeviceErrors)
{
    // Three messages, from the newest back: the controller's, axis 2's, the controller's.
    WithDrive([](arvosim::CPeliraDevice& drive) {
        // Raised oldest first, so the newest message is 0x1111. Unit 0 is the controller, units 1
        // and 2 are the axes.
        drive.RaiseUnitError(0, 0x3333);
        drive.RaiseUnitError(2, 0x2222);
        drive.RaiseUnitError(0, 0x1111);
    });
    ASSERT_TRUE(m_path.Open("CONTROLLER", "PELIRA"));
    EXPECT_EQ(NbOfDeviceErrors(), 2);
    EXPECT_EQ(DeviceErrorCode(1), 0x1111u);
    // The controller's second error is the third message overall: axis 2's 0x2222 lies between and
    // is skipped. Numbers 3 and 0 fall outside its two errors, so both commands fail and give 0.
    EXPECT_EQ(DeviceErrorCode(2), 0x3333u);
    EXPECT_EQ(DeviceErrorCode(3), 0u);
    EXPECT_EQ(DeviceErrorCode(0), 0u);

    struct Case {
        uint16_t axis;
        uint8_t count;
        uint32_t firstCode;
    };
    // Axis 2 sees its one message as number 1. Axis 1 has none, so its count is 0 and asking for
    // number 1 fails.
    for (const Case& c : {Case{2, 1, 0x2222}, Case{1, 0, 0}}) {
        SCOPED_TRACE(c.axis);
        OpenAxis(c.axis);
        EXPECT_EQ(NbOfDeviceErrors(), c.count);
        EXPECT_EQ(DeviceErrorCode(1), c.firstCode);
    }
}

TEST_F(PeliraControllerAndAxis, ClearDeviceErrorsResetsTheAxisInFaultAndOnlyTheControllerAcknowledges)
{
    WithDrive([](arvosim::CPeliraDevice& drive) {
        drive.RaiseUnitError(2, 0x2222);
        // The 9 is a marker: it must survive the clear through the axis and become 0 only after
        // the clear through the controller.
        drive.Dictionary().Set(0x10F3, 3, 9);
    });
    OpenAxis(2);
    CCommand_VCS_ErrorHandling clear(0x50011);
    ASSERT_TRUE(m_path.Execute(clear)) << std::hex << ErrorCode(clear);
    WithDrive([](arvosim::CPeliraDevice& drive) {
        // In CiA 402 the fault reset acts on the rising edge of controlword bit 7, so 0x0000 goes
        // out before 0x0080. Axis 1 must receive no controlword at all.
        EXPECT_EQ(drive.ControlwordLog(2), (std::vector<uint16_t>{0x0000, 0x0080}));
        EXPECT_TRUE(drive.ControlwordLog(1).empty());
        EXPECT_EQ(drive.Dictionary().Get(0x10F3, 3), 9);
    });

    // The controller's own statusword is the first axis's, which is not in fault.
    ASSERT_TRUE(m_path.Open("CONTROLLER", "PELIRA"));
    // The same command object runs a second time, now on the controller's handle. The PELIRA
    // gateways test no status, so having run before does not stop it.
    ASSERT_TRUE(m_path.Execute(clear)) << std::hex << ErrorCode(clear);
    WithDrive([](arvosim::CPeliraDevice& drive) {
        EXPECT_TRUE(drive.ControlwordLog(1).empty());
        EXPECT_EQ(drive.Dictionary().Get(0x10F3, 3), 0);
    });
}

TEST_F(PeliraControllerAndAxis, StoreAndRestoreReachOnlyTheUnitTheyAddress)
{
    // Both axes get a value of their own, the command runs, and (for a store) the drive restarts.
    struct Case {
        const char* virtualDevice;
        uint16_t axis;  // 0: no "AxisId" set
        uint32_t commandId;
        // 500 is the default, 1001 and 1002 are the values set before the command. After a store
        // and restart, 500 means the value was not stored; after a restore, 500 means the axis was
        // reached. Storing on axis 2 therefore gives 500 and 1002, restoring on axis 2 gives 1001
        // and 500.
        int64_t axis1;  // the values after it
        int64_t axis2;
    };
    const Case cases[] = {
        {"AXIS", 2, 0xB0011, 500, 1002},         // "Store": subindex 7
        {"AXIS", 1, 0xB0011, 1001, 500},         // subindex 6
        {"CONTROLLER", 0, 0xB0011, 500, 500},    // subindex 2, the drive's own objects
        {"CONTROLLER", 0, 0xB0021, 1001, 1002},  // "Store All"
        {"AXIS", 2, 0xB0021, 1001, 1002},        // not the axis's: the Drive3 gateway stores all
        {"AXIS", 2, 0xB0012, 1001, 500},         // "Restore": subindex 7 of 0x2111
        {"CONTROLLER", 0, 0xB0022, 500, 500},    // "Restore All"
    };
    constexpr uint16_t kEncoderLines = 0x3000;  // a persistent axis object, 500 by default
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.virtualDevice) + " " + std::to_string(c.axis) + " " + std::to_string(c.commandId));
        // Both axes start from their defaults in each case, so nothing stored by an earlier one
        // counts: the second case expects 500 on axis 2 although the first stored 1002 there.
        WithDrive([kEncoderLines](arvosim::CPeliraDevice& drive) {
            drive.AxisDictionary(1).RestoreDefaults();
            drive.AxisDictionary(2).RestoreDefaults();
            drive.AxisDictionary(1).Set(kEncoderLines, 1, 1001);
            drive.AxisDictionary(2).Set(kEncoderLines, 1, 1002);
        });
        ASSERT_TRUE(m_path.Open(c.virtualDevice, "PELIRA"));
        if (c.axis != 0) {
            m_path.SelectAxis(c.axis);
        }
        CCommand_VCS_Parameter command(c.commandId);
        ASSERT_TRUE(m_path.Execute(command)) << std::hex << ErrorCode(command);
        // Only the two store commands are followed by a restart, which drops values that were not
        // stored. A restore is judged by the values the drive holds right after it.
        const bool store = c.commandId == 0xB0011 || c.commandId == 0xB0021;
        WithDrive([&c, store, kEncoderLines](arvosim::CPeliraDevice& drive) {
            if (store) {
                drive.Reset();
            }
            EXPECT_EQ(drive.AxisDictionary(1).Get(kEncoderLines, 1), c.axis1);
            EXPECT_EQ(drive.AxisDictionary(2).Get(kEncoderLines, 1), c.axis2);
        });
    }
}

TEST_F(PeliraControllerAndAxis, GotoSafeStateDisablesOnlyAValidAxis)
{
    // Over serial the controller has no EtherCAT state to leave: nothing is written.
    ASSERT_TRUE(m_path.Open("CONTROLLER", "PELIRA"));
    CCommand_VCS_ErrorHandling safe(0x50021);
    ASSERT_TRUE(m_path.Execute(safe)) << std::hex << ErrorCode(safe);
    WithDrive([](arvosim::CPeliraDevice& drive) {
        EXPECT_TRUE(drive.ControlwordLog(1).empty());
        EXPECT_TRUE(drive.ControlwordLog(2).empty());
    });

    // Axis 2 enabled, then brought back to switch on disabled.
    unsigned int code = 0;
    // The loop leaves the handle on axis 2, which the next safe state command then addresses. Axis
    // 1 stays enabled after its handle is closed, and the end of the test relies on that.
    for (uint16_t axis : {1, 2}) {
        OpenAxis(axis);
        ASSERT_TRUE(VCS_SetEnableState(m_path.Handle(), kControllerAxisGatewayNode, &code)) << std::hex << code;
    }
    ASSERT_TRUE(m_path.Execute(safe)) << std::hex << ErrorCode(safe);
    // Enabling wrote controlwords to this axis too, so only the last entry tells what the safe
    // state command sent.
    EXPECT_EQ(WithDrive([](arvosim::CPeliraDevice& drive) { return drive.ControlwordLog(2).back(); }), 0x0000);
    ArvoBool disabled = 0;
    ASSERT_TRUE(VCS_GetDisableState(m_path.Handle(), kControllerAxisGatewayNode, &disabled, &code)) << std::hex << code;
    EXPECT_TRUE(disabled);

    // Axis 0 names no axis: the command fails, and the first axis, whose objects axis 0 would
    // reach, stays enabled.
    OpenAxis(0);
    EXPECT_FALSE(m_path.Execute(safe));
    OpenAxis(1);
    ArvoBool enabled = 0;
    ASSERT_TRUE(VCS_GetEnableState(m_path.Handle(), kControllerAxisGatewayNode, &enabled, &code)) << std::hex << code;
    EXPECT_TRUE(enabled);
}

TEST_F(PeliraControllerAndAxis, TheDispatchersTraceOnlyWhenTheFilterPassesApplicationLayerInfo)
{
    struct Case {
        const char* virtualDevice;
        const char* level;
        const char* mark;
        size_t lines;
    };
    // The before and after lines of the controller are counted separately. The +DCS rows search
    // for the bare class name, so a line of either kind would break their expected 0.
    const Case cases[] = {
        {"CONTROLLER", "+VCS", "CGatewayControllerToPelira-Before", 1},
        {"CONTROLLER", "+VCS", "CGatewayControllerToPelira-After", 1},
        {"CONTROLLER", "+DCS", "CGatewayControllerToPelira", 0},
        {"AXIS", "+VCS", "CGatewayAxisToPelira", 2},  // the command's IN and OUT lines
        {"AXIS", "+DCS", "CGatewayAxisToPelira", 0},
    };
    CScopedDebugOutputCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.virtualDevice) + " " + c.level + " " + c.mark);
        CRegistryKey key;
        ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
        ASSERT_EQ(key.SetString("Level", c.level), RegistryStatus::Ok);
        ASSERT_EQ(key.SetString("Type", "*"), RegistryStatus::Ok);
        // The level and type are written to the registry before the log is reset, so that the
        // reset log works with this case's filter.
        ResetGlobalLogForTesting();
        ASSERT_TRUE(m_path.Open(c.virtualDevice, "PELIRA"));
        // Lines captured while opening the path are dropped, so the counts cover the one command
        // that follows.
        capture.Sink().Clear();
        (void)NbOfDeviceErrors();
        const std::vector<std::string> lines = capture.GetTexts();
        EXPECT_EQ(static_cast<size_t>(
                      std::count_if(lines.begin(), lines.end(),
                                    [&c](const std::string& line) { return line.find(c.mark) != std::string::npos; })),
                  c.lines);
    }
    // The log is shared by the whole process, so it is reset once more after the last case.
    ResetGlobalLogForTesting();
}

}  // namespace
}  // namespace arvo::test
