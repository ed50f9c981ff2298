// tests/integration/UnlistedBitRatesTest.cpp
//
// A bit rate that a controller has no index for is refused alike by every family, before
// anything is written: "WriteTransferRate" (the serial rate of the path in use) and, where the
// family serves it, "SetGatewaySetting" (the CAN rate of a controller that is a gateway). Each
// family runs through the exports and the real layers on a pseudo-terminal, answered by its
// simulator model.

#include "api/ARVO_WinDLLApp.h"
#include "api/ExportFrame.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/Command_VCS_Scanning.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "sim/Arvo2Device.h"
#include "sim/Arvo2PDevice.h"
#include "sim/Arvo4Device.h"
#include "sim/ArvoDevice.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace arvo::test {
namespace {

constexpr uint16_t k_UnlistedBitRatesNode = 1;
constexpr uint16_t k_CanBitRateObject = 0x2001;
constexpr uint16_t k_SerialBitRateObject = 0x2002;

enum class EBitRateFamily { Arvo, Arvo2, Arvo4, Arvo2P };

struct SBitRateFamily {
    const char* name;
    EBitRateFamily family;
    bool servesGatewaySetting;
};

const SBitRateFamily k_BitRateFamilies[] = {{"ARVO", EBitRateFamily::Arvo, true},
                                            {"ARVO2", EBitRateFamily::Arvo2, true},
                                            {"ARVO4", EBitRateFamily::Arvo4, true},
                                            {"ARVO2_P", EBitRateFamily::Arvo2P, false}};

class UnlistedBitRates : public ::testing::TestWithParam<SBitRateFamily> {
protected:
    void SetUp() override
    {
        unsigned int code = 0;
        switch (GetParam().family) {
        case EBitRateFamily::Arvo:
            m_sim = MakeSim([](const arvosim::CSimClock& clock, uint8_t node) {
                return std::make_unique<arvosim::CArvoDevice>(clock, node);
            });
            m_sim->SetProtocol(arvosim::ESerialProtocol::V1);
            ASSERT_TRUE(m_sim->StartOnPty());
            m_handle = VCS_OpenDevice("ARVO", "DRAVO_RS232", "RS232", m_sim->PtyPath().c_str(), &code);
            break;
        case EBitRateFamily::Arvo2:
            m_sim = std::make_unique<arvosim::CSimulatedDevice>(static_cast<uint8_t>(k_UnlistedBitRatesNode), 20.0);
            m_sim->ServeArvo2();
            m_sim->SetProtocol(arvosim::ESerialProtocol::V1);
            ASSERT_TRUE(m_sim->StartOnPty());
            m_handle = VCS_OpenDevice("ARVO2", "DRAVO_RS232", "RS232", m_sim->PtyPath().c_str(), &code);
            break;
        case EBitRateFamily::Arvo4:
            m_sim = std::make_unique<arvosim::CSimulatedDevice>(static_cast<uint8_t>(k_UnlistedBitRatesNode), 20.0);
            ASSERT_TRUE(m_sim->StartOnPty());
            m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_sim->PtyPath().c_str(), &code);
            break;
        case EBitRateFamily::Arvo2P:
            m_sim = MakeSim([](const arvosim::CSimClock& clock, uint8_t node) {
                return std::make_unique<arvosim::CArvo2PDevice>(clock, node);
            });
            ASSERT_TRUE(m_sim->StartOnPty());
            m_handle = OpenOnPlc2();
            break;
        }
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
    }
    void TearDown() override
    {
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &m_code)) << std::hex << m_code;
        }
        if (m_sim) {
            m_sim->Stop();
        }
    }

    static std::unique_ptr<arvosim::CSimulatedDevice> MakeSim(const arvosim::ControllerFactory& factory)
    {
        return std::make_unique<arvosim::CSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(20.0),
                                                           static_cast<uint8_t>(k_UnlistedBitRatesNode), factory);
    }
    // No default path names the ARVO2 P: its "PLC 2" path is registered on the manager.
    ArvoHandle OpenOnPlc2()
    {
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        CVirtualCommandSet_Manager* manager = model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
        if (manager == nullptr) {
            return nullptr;
        }
        CErrorInfo error;
        if (!manager->InitVirtualDeviceInterface("PLC 2", "ARVO2 P", "DRAVO SERIAL V2", "RS232", &error)) {
            return nullptr;
        }
        const uint64_t key =
            manager->OpenDevice("PLC 2", "ARVO2 P", "DRAVO SERIAL V2", "RS232", m_sim->PtyPath(), &error);
        return reinterpret_cast<ArvoHandle>(key);
    }

    int64_t DeviceValue(uint16_t index)
    {
        switch (GetParam().family) {
        case EBitRateFamily::Arvo:
            return m_sim->WithDevice<arvosim::CArvoDevice>(
                [&](arvosim::CArvoDevice& device) { return device.Dictionary().Get(index, 0); });
        case EBitRateFamily::Arvo2:
            return m_sim->WithArvo2Device(
                [&](arvosim::CArvo2Device& device) { return device.Dictionary().Get(index, 0); });
        case EBitRateFamily::Arvo4:
            return m_sim->WithDevice([&](arvosim::CArvo4Device& device) { return device.Dictionary().Get(index, 0); });
        case EBitRateFamily::Arvo2P:
            return m_sim->WithDevice<arvosim::CArvo2PDevice>(
                [&](arvosim::CArvo2PDevice& device) { return device.Dictionary().Get(index, 0); });
        }
        return -1;
    }
    bool WriteTransferRate(uint32_t rate)
    {
        return RunCommandExport<CCommand_VCS_Scanning>(0xD0022, m_handle, k_UnlistedBitRatesNode, {In(rate)}, {},
                                                       &m_code) != 0;
    }

    CScopedTempRegistry m_registry;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_P(UnlistedBitRates, ASerialRateWithoutIndexIsRefusedAndNothingIsWritten)
{
    const int64_t before = DeviceValue(k_SerialBitRateObject);
    for (const uint32_t rate : {100000u, 0u, 115201u}) {
        SCOPED_TRACE(rate);
        EXPECT_FALSE(WriteTransferRate(rate));
        EXPECT_EQ(m_code, k_Error_BadParameter) << std::hex << m_code;
        EXPECT_EQ(DeviceValue(k_SerialBitRateObject), before);
    }
    // A listed one is taken.
    ASSERT_TRUE(WriteTransferRate(57600)) << std::hex << m_code;
    EXPECT_EQ(DeviceValue(k_SerialBitRateObject), 4);
}

TEST_P(UnlistedBitRates, AGatewayCanRateWithoutIndexIsRefusedAndNothingIsWritten)
{
    if (!GetParam().servesGatewaySetting) {
        GTEST_SKIP() << "the family's PLC path serves no gateway setting";
    }
    const int64_t before = DeviceValue(k_CanBitRateObject);
    for (const uint32_t rate : {100000u, 0u, 1000001u}) {
        SCOPED_TRACE(rate);
        EXPECT_FALSE(VCS_SetGatewaySettings(m_handle, rate, &m_code));
        EXPECT_EQ(m_code, k_Error_BadParameter) << std::hex << m_code;
        EXPECT_EQ(DeviceValue(k_CanBitRateObject), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, UnlistedBitRates, ::testing::ValuesIn(k_BitRateFamilies),
                         [](const ::testing::TestParamInfo<SBitRateFamily>& info) { return info.param.name; });

}  // namespace
}  // namespace arvo::test
