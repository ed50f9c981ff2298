// tests/firmware/SimulatedArvo4Download.h
#pragma once

// An ARVO4 firmware download as a host runs it: a simulated ARVO4 served in-process on a
// pseudo-terminal, opened through the library's exports on "DRAVO SERIAL V2" / "RS232", ARVO4
// firmware packages around the flash fixtures, and a download clock that runs as fast as the
// simulator's time.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo4FirmwareDownloadManager.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/flash/FlashFile.h"
#include "FirmwareFixtures.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"
#include "sim/Arvo4Device.h"
#include "sim/SimulatedDevice.h"
#include "support/FirmwarePackage.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace arvo::test {

// The download's time running as many times as fast as real time as the simulator's, so that
// the download's waits and the device's program starts keep step.
class CScaledDownloadClock : public CDownloadClock {
public:
    explicit CScaledDownloadClock(double scale) : m_scale(scale) {}
    uint32_t GetTickCount() override
    {
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - m_start;
        return static_cast<uint32_t>(static_cast<uint64_t>(elapsed.count() * m_scale));
    }
    void Sleep(uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(milliseconds / m_scale));
    }

private:
    const double m_scale;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// The message boxes shown while it lives, each with its kind, first and third text.
class CMessageBoxes {
public:
    struct SBox {
        int kind = 0;
        std::string main;
        std::string third;
    };
    CMessageBoxes()
        : m_previous(SetMessageDialogHandler([this](int kind, const MessageDialogText& text) {
              std::lock_guard<std::mutex> guard(m_lock);
              m_boxes.push_back({kind, text.main, text.lines[1]});
              return static_cast<int>(kButtonOk);
          }))
    {}
    ~CMessageBoxes() { SetMessageDialogHandler(m_previous); }
    std::vector<SBox> Boxes()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_boxes;
    }

private:
    std::mutex m_lock;
    std::vector<SBox> m_boxes;
    MessageDialogHandler m_previous;
};

// An ARVO4 package whose code file is a flash fixture, for the given hardware version.
inline std::string Arvo4Package(const CTempPackageFolder& folder, const std::string& name,
                                const std::string& codeFixture, const std::string& hardwareVersion = "0x6600",
                                std::vector<PackageTreeFile> extra = {})
{
    const std::vector<uint8_t> code = ReadFixtureBytes(codeFixture);
    const std::string summary = ValidSummary("0x0150", hardwareVersion,
                                             {{"BinaryFiles", {"BinaryFile0=Arvo4Code.qsd"}},
                                              {"ParameterFiles", {"ParameterFile0=DeviceDescription.xdd"}},
                                              {"DocFiles", {"DocFile0=ReadMe.txt"}}});
    const std::string description =
        "<?xml version=\"1.0\"?><ProfileContainer><Profile><ProfileHeader/><ProfileBody><DeviceIdentity>"
        "<productFamily>ARVO4</productFamily><productName>ARVO4 50/5</productName>"
        "</DeviceIdentity></ProfileBody></Profile></ProfileContainer>";
    std::vector<PackageTreeFile> files = {
        {"Arvo4Firmware1/Summary.txt", summary},
        {"Arvo4Firmware1/Parameter/DeviceDescription.xdd", description},
        {"Arvo4Firmware1/BinaryFiles/Arvo4Code.qsd", std::string(code.begin(), code.end())}};
    files.insert(files.end(), extra.begin(), extra.end());
    return folder.MakePackage(name, files);
}

// Byte counts of a container fixture: whole, and its program code sub-file as the download
// extracts it.
struct SImageSizes {
    size_t whole = 0;
    size_t programCode = 0;
};
inline SImageSizes ContainerSizes(const std::string& fixture)
{
    const std::vector<uint8_t> bytes = ReadFixtureBytes(fixture);
    SImageSizes sizes{bytes.size(), 0};
    CMemFile source(bytes.data(), bytes.size());
    CFlashFile container;
    CFlashFile* code = nullptr;
    CMemFile stored;
    if (container.Load(&source, false) && container.FindQsdImage(0x10101, code) && code != nullptr &&
        code->Store(&stored))
        sizes.programCode = static_cast<size_t>(stored.GetLength());
    return sizes;
}

// A simulated ARVO4 on node 1, opened through the exports for each test.
class CSimulatedArvo4DownloadTest : public ::testing::Test {
protected:
    // A program start of 1.5 s takes 150 ms; the download's step budgets shrink alike and stay
    // ample on a loaded machine.
    static constexpr double k_TimeScale = 10.0;
    // An answer takes well under a millisecond; the margin is for a loaded machine.
    static constexpr uint32_t k_TimeoutMs = 2000;

    CSimulatedArvo4DownloadTest() : m_device(std::make_unique<arvosim::CSimulatedDevice>(1, k_TimeScale)) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_device->StartOnPty());
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_device->PtyPath().c_str(), &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, 115200, k_TimeoutMs, &code)) << std::hex << code;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
        m_device->Stop();
    }

    CVirtualDeviceCommunicationModelBase* Model() { return GetDllApp().GetModuleFactory()->GetCommunicationModel(); }
    uint64_t KeyHandle() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(m_handle)); }
    // An ARVO4 manager on the test's clock.
    std::unique_ptr<CArvo4FirmwareDownloadManager> Manager()
    {
        auto manager = std::make_unique<CArvo4FirmwareDownloadManager>();
        manager->SetClock(m_clock);
        return manager;
    }
    template <typename F>
    auto WithDevice(F&& action)
    {
        return m_device->WithDevice(std::forward<F>(action));
    }
    void SetObject(uint16_t index, uint8_t subIndex, int64_t value)
    {
        WithDevice([&](arvosim::CArvo4Device& device) { device.Dictionary().Set(index, subIndex, value); });
    }
    int64_t GetObject(uint16_t index, uint8_t subIndex)
    {
        return WithDevice([&](arvosim::CArvo4Device& device) { return device.Dictionary().Get(index, subIndex); });
    }
    std::vector<size_t> ImageSizes()
    {
        return WithDevice([](arvosim::CArvo4Device& device) { return device.Program().ImageSizes(); });
    }
    // The program control values written, in order; a value repeated at once (a start sent again
    // while the program was still starting) counts once.
    std::vector<uint8_t> ControlWrites()
    {
        std::vector<uint8_t> writes =
            WithDevice([](arvosim::CArvo4Device& device) { return device.Program().ControlWrites(); });
        writes.erase(std::unique(writes.begin(), writes.end()), writes.end());
        return writes;
    }

    CScopedTempRegistry m_registry;
    CTempPackageFolder m_folder;
    std::shared_ptr<CScaledDownloadClock> m_clock = std::make_shared<CScaledDownloadClock>(k_TimeScale);
    std::unique_ptr<arvosim::CSimulatedDevice> m_device;
    ArvoHandle m_handle = nullptr;
};

}  // namespace arvo::test
