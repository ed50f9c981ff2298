// tests/integration/ArvoSerialV1Test.cpp
//
// ARVO and ARVO2 devices on the serial V1 stack with the real layers, against the in-process
// simulator speaking V1 on a pseudo-terminal: object reads and writes through the device manager.

#include "api/LayerWiring.h"
#include "catalogue/Command_DCS_Arvo.h"
#include "catalogue/Command_DCS_Arvo2.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManager.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace arvo::test {
namespace {

// Runs the same object transfers for each entry of a family table, so one set of tests covers both
// command catalogues. SetUp starts the simulator and opens a device on its pseudo-terminal, which
// yields the handle that the later calls need. Read and Write build a command through the family's
// factory, fill in its parameters, execute it on that handle and take the error code from the
// command object. The simulator and the address parameters share one node number, so the two must
// change together.
constexpr uint8_t kArvoSerialV1Node = 1;
constexpr uint16_t kTargetPosition = 0x607A;
constexpr uint16_t kDeviceType = 0x1000;

struct SFamily {
    const char* name;
    uint32_t group;  // the family's command ids: group + 0x10 reads, group + 0x11 writes
    std::unique_ptr<CCommandRoot> (*make)(uint32_t id);
};

// The address of an instantiation is a plain function pointer that fits SFamily::make, and the
// base-class return type lets the fixture treat both families alike.
template <class Command>
std::unique_ptr<CCommandRoot> Make(uint32_t id)
{
    return std::make_unique<Command>(id);
}

// Group is added to the command id: a read is 0x10 for the first entry and 0x20010 for the second.
// The value 0 also identifies the ARVO in the LSS test.
const SFamily kFamilies[] = {
    {"ARVO", 0, &Make<CCommand_DCS_Arvo>},
    {"ARVO2", 0x20000, &Make<CCommand_DCS_Arvo2>},
};

class ArvoOverSerialV1 : public ::testing::TestWithParam<SFamily> {
protected:
    void SetUp() override
    {
        InstallLayerWiring();
        m_sim.SetProtocol(arvosim::ESerialProtocol::V1);
        // Starting comes before any use of PtyPath(), which serves as the port name in both
        // manager calls below.
        ASSERT_TRUE(m_sim.StartOnPty());
        CErrorInfo error;
        ASSERT_TRUE(m_manager.InitDevicePort(GetParam().name, "DRAVO_RS232", "RS232", m_sim.PtyPath(), &error))
            << std::hex << error.GetErrorCode();
        m_handle = m_manager.OpenDevice(GetParam().name, "DRAVO_RS232", "RS232", m_sim.PtyPath(), &error);
        ASSERT_NE(m_handle, 0u) << std::hex << error.GetErrorCode();
    }
    void TearDown() override
    {
        CErrorInfo error;
        // A fatal assertion in SetUp skips the test body but not TearDown, so the handle may still
        // be 0 here.
        if (m_handle != 0) {
            EXPECT_TRUE(m_manager.CloseDevice(m_handle, &error));
        }
        // Stopped last, so the simulator is still there while the device is closed.
        m_sim.Stop();
    }

    // Parameters 0 to 2 are the same for reads and writes; Write adds its data as 3 and 4.
    static void Address(CCommandRoot& command, uint16_t index, uint8_t subIndex)
    {
        command.SetParameterData(0, &index, sizeof(index));
        command.SetParameterData(1, &subIndex, sizeof(subIndex));
        command.SetParameterData(2, &kArvoSerialV1Node, sizeof(kArvoSerialV1Node));
    }
    // Reads an object's four bytes; false with the error code on failure.
    bool Read(uint16_t index, uint8_t subIndex, uint32_t& value, uint32_t& code)
    {
        auto command = GetParam().make(GetParam().group + 0x10);
        Address(*command, index, subIndex);
        const bool result = m_manager.ExecuteCommand(command.get(), m_handle, 0);
        command->GetErrorCode(&code);
        // Cleared first, so a value from an earlier read cannot pass for this one's result.
        value = 0;
        command->GetReturnParameterData(1, &value, sizeof(value));
        return result;
    }
    bool Write(uint16_t index, uint8_t subIndex, uint32_t value, uint32_t length, uint32_t& code)
    {
        auto command = GetParam().make(GetParam().group + 0x11);
        Address(*command, index, subIndex);
        command->SetParameterData(3, &value, sizeof(value));
        command->SetParameterData(4, &length, sizeof(length));
        const bool result = m_manager.ExecuteCommand(command.get(), m_handle, 0);
        command->GetErrorCode(&code);
        return result;
    }

    // Members are destroyed in reverse order: the manager goes before the simulator, and the
    // registry outlives both.
    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_sim{kArvoSerialV1Node};
    CDeviceCommandSetManager m_manager{41};
    uint64_t m_handle = 0;
};

TEST_P(ArvoOverSerialV1, ReadsAndWritesObjectsOfTheDevice)
{
    uint32_t value = 0;
    uint32_t code = 0;
    ASSERT_TRUE(Read(kDeviceType, 0, value, code)) << std::hex << code;
    EXPECT_EQ(value, 0x00020192u);

    ASSERT_TRUE(Write(kTargetPosition, 0, 0x12345678, 4, code)) << std::hex << code;
    ASSERT_TRUE(Read(kTargetPosition, 0, value, code)) << std::hex << code;
    EXPECT_EQ(value, 0x12345678u);
    // Looking straight into the simulator's dictionary catches a byte-order mistake that a write
    // and a read-back would cancel out between them.
    EXPECT_EQ(
        m_sim.WithDevice([](arvosim::CArvo4Device& device) { return device.Dictionary().Get(kTargetPosition, 0); }),
        0x12345678);
}

TEST_P(ArvoOverSerialV1, DeviceErrorsBecomeTheCommandsError)
{
    uint32_t value = 0;
    uint32_t code = 0;
    EXPECT_FALSE(Read(0x5FFF, 0, value, code));
    EXPECT_EQ(code, k_Error_SdoObjectDoesNotExist);
    // The object exists but refuses the write, so the expected code differs from that of the
    // missing object above.
    EXPECT_FALSE(Write(kDeviceType, 0, 1, 4, code));
    EXPECT_EQ(code, 0x06010002u) << "read only";
}

TEST_P(ArvoOverSerialV1, ArvoHasNoLssFramesOnThisStack)
{
    if (GetParam().group != 0) {
        GTEST_SKIP() << "every ARVO2 command of the catalogue has a handler here";
    }
    auto command = GetParam().make(48);  // "SendLSSFrame"
    EXPECT_FALSE(m_manager.ExecuteCommand(command.get(), m_handle, 0));
    uint32_t code = 0;
    command->GetErrorCode(&code);
    EXPECT_EQ(code, k_Error_FunctionNotSupported);
}

// The family name becomes part of the test name, where GoogleTest accepts no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Families, ArvoOverSerialV1, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
