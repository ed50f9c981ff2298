// tests/gateways/Arvo4GatewayFixture.h
#pragma once

// A drive gateway of the ARVO4 family over the scripted device layer, both on one test clock,
// and the application-layer commands the tests send to it.

#include "core/Command_VCS_CanOpen.h"
#include "core/Command_VCS_Configuration.h"
#include "core/Command_VCS_DataRecorder.h"
#include "core/Command_VCS_Device.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Command_VCS_EtherCat.h"
#include "core/Command_VCS_Firmware.h"
#include "core/Command_VCS_Gateway.h"
#include "core/Command_VCS_InputsOutputs.h"
#include "core/Command_VCS_Motion.h"
#include "core/Command_VCS_OperationMode.h"
#include "core/Command_VCS_Parameter.h"
#include "core/Command_VCS_Scanning.h"
#include "core/Command_VCS_StateMachine.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive3ToArvo4.h"
#include "support/FakeArvo4DeviceLayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace arvo::test {

/// The application-layer command of an id, of its group's class.
inline std::unique_ptr<CCommandRoot> MakeVcsCommand(uint32_t id)
{
    // The upper 16 bits of an id name its group and the whole id goes on to the class: 0xD0025
    // gives 0xD, a scanning command.
    switch (id >> 16) {
    case 0x1:
        return std::make_unique<CCommand_VCS_CanOpen>(id);
    case 0x2:
        return std::make_unique<CCommand_VCS_Configuration>(id);
    case 0x3:
        return std::make_unique<CCommand_VCS_DataRecorder>(id);
    case 0x4:
        return std::make_unique<CCommand_VCS_Device>(id);
    case 0x5:
        return std::make_unique<CCommand_VCS_ErrorHandling>(id);
    case 0x6:
        return std::make_unique<CCommand_VCS_EtherCat>(id);
    case 0x7:
        return std::make_unique<CCommand_VCS_Firmware>(id);
    case 0x8:
        return std::make_unique<CCommand_VCS_InputsOutputs>(id);
    case 0x9:
        return std::make_unique<CCommand_VCS_Motion>(id);
    case 0xA:
        return std::make_unique<CCommand_VCS_OperationMode>(id);
    case 0xB:
        return std::make_unique<CCommand_VCS_Parameter>(id);
    // There is no case for 0xC, so such an id ends in the default branch.
    case 0xD:
        return std::make_unique<CCommand_VCS_Scanning>(id);
    case 0xE:
        return std::make_unique<CCommand_VCS_StateMachine>(id);
    case 0xF:
        return std::make_unique<CCommand_VCS_Gateway>(id);
    default:
        // An id of an unknown group gives null, so a caller has to check the pointer before it
        // runs the command.
        return nullptr;
    }
}

// A test can put in another gateway of the family; it must be default-constructible and accept the
// test clock through SetWaitClock.
template <class Gateway = CGatewayDriveToArvo4>
class Arvo4GatewayTest : public ::testing::Test {
protected:
    // The device already got this clock when it was built. Sharing it lets the gateway's waits and
    // the scripted device see the same time.
    Arvo4GatewayTest() { gateway.SetWaitClock(clock); }

    // For tests that call the gateway directly and not through a command.
    DeviceLayerPath Path() { return DeviceLayerPath{&device, CFakeArvo4DeviceLayer::kHandle, 0}; }

    /// Runs the command as the application layer does: planted gateway, Execute.
    bool Run(CCommandRoot& command, bool withDevice = true)
    {
        // Without a device the command gets a null device layer but still the same handle, which
        // shows how the gateway behaves with nothing beneath it.
        return command.ExecuteThrough(&gateway, nullptr, withDevice ? &device : nullptr, CFakeArvo4DeviceLayer::kHandle,
                                      0);
    }
    uint32_t ErrorCode(const CCommandRoot& command)
    {
        uint32_t code = 0;
        command.GetErrorCode(&code);
        return code;
    }
    template <class T>
    T Return(const CCommandRoot& command, int32_t index)
    {
        // The value starts as zero and the size of T is what is asked for, so T should be as wide
        // as the return parameter.
        T value{};
        command.GetReturnParameterData(index, &value, sizeof value);
        return value;
    }

    // Must stay declared before the device, whose initializer uses it: members are built in the
    // order of their declaration.
    std::shared_ptr<CTestWaitClock> clock = std::make_shared<CTestWaitClock>();
    CFakeArvo4DeviceLayer device{clock};
    Gateway gateway;
    CErrorInfo error;
};

}  // namespace arvo::test
