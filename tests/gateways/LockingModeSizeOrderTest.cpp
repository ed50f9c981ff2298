// tests/gateways/LockingModeSizeOrderTest.cpp
//
// The locking mode forbids segmented transfers only: in the families whose object access picks
// the transfer by its size, a read or write of up to four bytes goes out expedited while the mode
// is set, and one of five bytes fails with "Command aborted by user" before anything reaches the
// wire.

#include "GatewayWireTable.h"

#include "gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.h"
#include "gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.h"
#include "gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.h"
#include "gateways/vcs_dcs/brel/GatewayPlcToBrel.h"
#include "gateways/vcs_dcs/zelta/GatewayServoToZelta.h"
#include "support/CommandValues.h"
#include "support/ObjectWireDeviceLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using arvo::testing::ErrorCode;

struct SLockingFamily {
    const char* name;
    std::function<std::unique_ptr<CGateway>(std::shared_ptr<CTestWaitClock>)> make;
    uint32_t readId = 0x10001;  // GetObject; the write, SetObject, is the id after it
};

const SLockingFamily kLockingFamilies[] = {
    {"Arvo", Make<CGatewayDrive2ToArvo>},
    {"Arvo2", Make<CGatewayDrive2ToArvo2>},
    {"Arvo3", Make<CGatewayDrive3ToArvo3>},
    {"ArvoPPlc", Make<CGatewayPlcToBrel>},
    {"Zelta", Make<CGatewayServoToZelta>, 0xB0001},
};

struct SLockingAccess {
    bool write;
    uint32_t size;
    std::vector<std::string> wire;
    uint32_t code;
};

// clang-format off
const SLockingAccess kLockingAccesses[] = {
    {false, 4, {"read 0x2222/0x01 4"}, k_Error_NoError},
    {false, 5, {}, k_Error_CommandAbortedByUser},
    {true, 4, {"write 0x2222/0x01 4 := 0x04030201"}, k_Error_NoError},
    {true, 5, {}, k_Error_CommandAbortedByUser},
};
// clang-format on

std::unique_ptr<CCommandRoot> LockingAccessCommand(const SLockingFamily& family, const SLockingAccess& access)
{
    auto command = MakeVcsCommand(family.readId + (access.write ? 1 : 0));
    const uint16_t index = 0x2222;
    const uint8_t subIndex = 1;
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    if (access.write) {
        const std::vector<uint8_t> data{1, 2, 3, 4, 5};
        command->SetParameterData(2, data.data(), access.size);
        command->SetParameterData(3, &access.size, sizeof access.size);
    } else {
        command->SetParameterData(2, &access.size, sizeof access.size);
    }
    return command;
}

TEST(LockingModeSizeOrder, ShortAccessesGoOutExpeditedAndLongerOnesAreRefusedBeforeTheWire)
{
    for (const SLockingFamily& family : kLockingFamilies) {
        for (const SLockingAccess& access : kLockingAccesses) {
            SCOPED_TRACE(::testing::Message() << family.name << (access.write ? " write " : " read ") << access.size);
            const std::unique_ptr<CGateway> gateway = family.make(std::make_shared<CTestWaitClock>());
            ASSERT_TRUE(gateway->SetLockingMode(1));
            CObjectWireDeviceLayer device;
            device.objects[{0x2222, 1}] = {1, 2, 3, 4};
            auto command = LockingAccessCommand(family, access);
            AddAxis(*command);
            const bool result =
                command->ExecuteThrough(gateway.get(), nullptr, &device, CObjectWireDeviceLayer::kHandle, 0);
            EXPECT_EQ(result, access.code == k_Error_NoError) << std::hex << ErrorCode(*command);
            EXPECT_EQ(ErrorCode(*command), access.code);
            EXPECT_EQ(device.wire, access.wire);
        }
    }
}

}  // namespace
}  // namespace arvo::test
