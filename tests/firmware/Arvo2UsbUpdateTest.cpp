// tests/firmware/Arvo2UsbUpdateTest.cpp
// ARVO2 firmware updates over USB end to end: the simulated ARVO2 behind the stand-in D2XX
// bridge, opened through the library's exports on "DRAVO SERIAL V2" / "USB", updated through the
// export's firmware update and through the family's manager (the ROM boot loader at its rates).

#include "api/ARVO_WinDLLApp.h"
#include "api/ExportFirmwareDeviceAccess.h"
#include "api/ModuleFactory.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorCodes.h"
#include "firmware/FirmwareDownload.h"
#include "firmware/download/Arvo2FirmwareDownloadManager.h"
#include "firmware/download/Arvo2FirmwareDownloadMethods.h"
#include "firmware/download/FirmwareDownloader.h"
#include "firmware/Arvo2FirmwareFixture.h"
#include "support/UsbSimLink.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

class Arvo2OverUsb : public ::testing::Test {
protected:
    static constexpr uint32_t k_TimeoutMs = 300;
    static constexpr uint32_t k_Baudrate = 1000000;

    void SetUp() override
    {
        m_sim.ServeArvo2();
        ASSERT_TRUE(m_link.Serve(m_sim));
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO2", "DRAVO SERIAL V2", "USB", CUsbSimLink::k_PortName, &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, k_Baudrate, k_TimeoutMs, &code)) << std::hex << code;
        m_package = MakeArvo2Package(m_folder, "firmware.bin", DefaultFirmware());
    }
    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
        m_sim.Stop();
    }

    CVirtualDeviceCommunicationModelBase* Model() { return GetDllApp().GetModuleFactory()->GetCommunicationModel(); }
    uint64_t KeyHandle() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(m_handle)); }
    // The update as the export runs it, with the ARVO2 manager; the method it ran.
    bool UpdateFirmware(uint32_t& code, int32_t& methodId)
    {
        CFirmwareDownloadManagerTable table(Model());
        table.SetCreator("ARVO2", [] { return std::make_unique<CArvo2FirmwareDownloadManager>(); });
        CFirmwareDownload download(CExportFirmwareDeviceAccess::Instance());
        download.SetDlgModuleFactory(&table);
        download.SetCommunicationModel(Model());
        code = 0xDEAD;
        const bool result = download.UpdateFirmware(KeyHandle(), 1, m_package, 0, 0, 0, &code);
        methodId = download.GetDownloadMethodId();
        return result;
    }
    void ExpectPathSettingsBack()
    {
        uint32_t baudrate = 0;
        uint32_t timeout = 0;
        unsigned int code = 0;
        ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &baudrate, &timeout, &code)) << std::hex << code;
        EXPECT_EQ(baudrate, k_Baudrate);
        EXPECT_EQ(timeout, k_TimeoutMs);
    }
    template <typename F>
    auto Firmware(F&& action)
    {
        return m_sim.WithArvo2Device([&](arvosim::CArvo2Device& device) { return action(device.Firmware()); });
    }
    std::vector<uint32_t> BlockAddresses()
    {
        return Firmware([](arvosim::CArvo2FirmwareDownload& f) { return test::BlockAddresses(f); });
    }

    CScopedTempRegistry m_registry;
    CTempPackageFolder m_folder;
    arvosim::CSimulatedDevice m_sim{1, 1.0};
    CUsbSimLink m_link;
    ArvoHandle m_handle = nullptr;
    std::string m_package;
};

TEST_F(Arvo2OverUsb, TheStandardUpdateWritesEveryBlockAndAFailedOneGivesThePathItsSettingsBack)
{
    const struct {
        const char* name;
        bool refuseBlocks;
        bool updated;
        uint32_t code;
        std::vector<uint32_t> blocks;
    } cases[] = {
        {"taken", false, true, 0,
         {0x8000, 0x8100, 0x8104, 0x9000, 0xF000, 0xF001, 0x10000, 0x30000, 0x40000}},
        {"blocks refused", true, false, k_Error_CommandFailed, {}},
    };
    for (const auto& c : cases) {
        Firmware([&](arvosim::CArvo2FirmwareDownload& f) {
            f.Forget();
            f.RefuseBlocks(c.refuseBlocks);
            return 0;
        });
        uint32_t code = 0;
        int32_t methodId = 0;
        EXPECT_EQ(UpdateFirmware(code, methodId), c.updated) << c.name << std::hex << " " << code;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(methodId, 1) << c.name << ": a running firmware takes the standard method";
        EXPECT_EQ(BlockAddresses(), c.blocks) << c.name;
        ExpectPathSettingsBack();
    }
}

TEST_F(Arvo2OverUsb, TheRomBootLoaderListensAtItsUsbRateAndTheBlocksGoAtTheTransferRate)
{
    m_sim.ServeTiRomBootLoader();
    CArvo2FirmwareDownloadManager manager;
    CLayerParameterStack stack;
    CArvo2FirmwareDownloadCommunication::PushNodeId(stack, 1);
    ASSERT_TRUE(manager.SetCommunicationModel(Model()));
    ASSERT_TRUE(manager.SetKeyHandle(KeyHandle(), stack));
    auto clock = std::make_shared<CInstantClock>();
    for (CFirmwareDownloadMethod* method : manager.GetMethodFactory()->GetMethods())
        dynamic_cast<CArvo2FirmwareDownloadMethod&>(*method).GetSteps()->SetClock(clock);
    uint32_t methodId = 0;
    ASSERT_TRUE(manager.DetectMethod(methodId));
    EXPECT_EQ(methodId, 3u) << "the boot loader answered its baud detection";
    uint32_t code = 0xDEAD;
    ASSERT_TRUE(manager.Download(m_package, false, &code)) << std::hex << code;
    EXPECT_EQ(code, 0u);
    const std::vector<uint8_t> trace = m_sim.WithTiRomBootLoader([](arvosim::CTiRomBootLoader& loader) {
        EXPECT_TRUE(loader.AlgorithmRunning());
        EXPECT_EQ(loader.EntryPoint(), 0x3F8010u);
        EXPECT_EQ(loader.RatesSeen(), (std::vector<uint32_t>{38400, 1000000}));
        return loader.Trace();
    });
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(trace.begin(), trace.begin() + 3), (std::vector<uint8_t>{'A', 0xAA, 0x08}))
        << "baud detection and key";
    EXPECT_EQ(BlockAddresses().size(), 9u) << "the boot block always goes after the boot loader";
    ExpectPathSettingsBack();
}

}  // namespace
}  // namespace arvo::test
