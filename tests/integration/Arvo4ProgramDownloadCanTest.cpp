// tests/integration/Arvo4ProgramDownloadCanTest.cpp
// The ARVO4 program steps over "CANopen" on the virtual CAN bus (a stand-in Kvaser library)
// through the real layers to a simulated ARVO4 node. A listener on the same bus reads the SDO
// requests as they go over the wire. The download's waits run on a clock that moves the
// device's simulated time with it.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorInfo.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo4ProgramDownload.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "platform/MemFile.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/CanVirtualBus.h"
#include "sim/SimClock.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint8_t k_Arvo4ProgramDownloadCanNode = 1;
constexpr uint32_t k_SdoRequest = 0x600 + k_Arvo4ProgramDownloadCanNode;
constexpr uint32_t k_Marker = 0x7F0;  // no COB-ID of the node's
constexpr uint16_t k_ProgramData = 0x1F50;
constexpr uint16_t k_ProgramControl = 0x1F51;

// The download's clock: a sleep moves its own time and the device's simulated time on.
class CSharedClock : public CDownloadClock {
public:
    explicit CSharedClock(arvosim::CManualClock& device) : m_device(device) {}
    uint32_t GetTickCount() override { return m_now.load(); }
    void Sleep(uint32_t milliseconds) override
    {
        m_now += milliseconds;
        m_device.Advance(std::chrono::milliseconds(milliseconds));
    }

private:
    arvosim::CManualClock& m_device;
    std::atomic<uint32_t> m_now{1000};
};

uint16_t SdoIndex(const arvosim::SCanBusFrame& frame)
{
    return static_cast<uint16_t>(frame.data[1] | (frame.data[2] << 8));
}

bool IsInitiateDownload(const arvosim::SCanBusFrame& frame)
{
    return (frame.data[0] & 0xE0) == 0x20;
}

class Arvo4ProgramDownloadOnCan : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_library = std::make_unique<CFakeCanLibrary>("libcanlib32.so");
        m_library->SetChannels({{m_bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
        auto clock = std::make_unique<arvosim::CManualClock>();
        m_clock = std::make_shared<CSharedClock>(*clock);
        m_can = std::make_unique<arvosim::CCanSimulatedDevice>(std::move(clock), k_Arvo4ProgramDownloadCanNode);
        ASSERT_TRUE(m_listener.Join(m_bus));
        ASSERT_TRUE(m_marker.Join(m_bus));
        ASSERT_TRUE(m_can->Start(m_bus));
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        ASSERT_NE(model, nullptr);
        CVirtualCommandSet_Manager* manager = model->GetVirtualCommandSetManager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface("VAVAD 2", "ARVO4", "CANopen", "Kvaser", &error))
            << std::hex << error.GetErrorCode();
        m_key = manager->OpenDevice("VAVAD 2", "ARVO4", "CANopen", "Kvaser_Bench Board v2 0", "CAN0", &error);
        ASSERT_NE(m_key, 0u) << std::hex << error.GetErrorCode();
        unsigned int code = 0;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(reinterpret_cast<ArvoHandle>(m_key), 1000000, 500, &code))
            << std::hex << code;
        CLayerParameterStack stack;
        CArvo4FirmwareDownloadCommunication::PushNodeIdParameter(stack, k_Arvo4ProgramDownloadCanNode);
        m_communication.SetCommunicationModel(model);
        m_communication.SetKeyHandle(m_key, stack);
        m_communication.SetClock(m_clock);
        m_download.SetCommunication(&m_communication);
        m_download.SetMethod(&m_method);
        m_download.SetClock(m_clock);
        m_method.AddProgressTotal(100000);
        (void)Requests();
    }
    void TearDown() override
    {
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        if (m_key != 0 && model != nullptr)
            model->CloseAllDevices(nullptr);
        m_can->Stop();
    }

    // The SDO requests sent since the last call, as the listener saw them. The library has
    // sent every request of a step before the step returns, so a marker frame sent now reaches
    // the listener after all of them.
    std::vector<arvosim::SCanBusFrame> Requests()
    {
        arvosim::SCanBusFrame marker;
        marker.identifier = k_Marker;
        marker.dataLengthCode = 1;
        marker.data[0] = ++m_markers;
        EXPECT_TRUE(m_marker.Send(marker));
        std::vector<arvosim::SCanBusFrame> requests;
        for (arvosim::SCanBusFrame frame;;) {
            if (!m_listener.Receive(frame, std::chrono::seconds(2))) {
                ADD_FAILURE() << "the marker did not reach the listener";
                break;
            }
            if (frame.identifier == k_Marker && frame.data[0] == m_markers)
                break;
            if (frame.identifier == k_SdoRequest)
                requests.push_back(frame);
        }
        return requests;
    }
    // The values written to program control, in order, among `requests`.
    static std::vector<uint8_t> ControlWrites(const std::vector<arvosim::SCanBusFrame>& requests)
    {
        std::vector<uint8_t> values;
        for (const auto& frame : requests) {
            if (IsInitiateDownload(frame) && SdoIndex(frame) == k_ProgramControl && frame.data[3] == 1)
                values.push_back(frame.data[4]);
        }
        return values;
    }
    std::string LastResult()
    {
        std::string text;
        std::string found;
        bool success = false;
        for (uint32_t key = 1; m_method.GetStepResult(key, text, success); ++key)
            found = text;
        return found;
    }
    template <typename F>
    auto Program(F&& action)
    {
        return m_can->WithDevice([&](arvosim::CArvo4Device& device) { return action(device.Program()); });
    }

    CScopedTempRegistry m_registry;
    const std::string m_bus = UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;
    std::shared_ptr<CSharedClock> m_clock;
    std::unique_ptr<arvosim::CCanSimulatedDevice> m_can;
    arvosim::CCanBusMember m_listener;
    arvosim::CCanBusMember m_marker;  // sends the frames that end a listener's read
    uint8_t m_markers = 0;
    uint64_t m_key = 0;
    CArvo4FirmwareDownloadCommunication m_communication;
    CFirmwareDownloadMethod m_method;
    CArvo4ProgramDownload m_download;
};

TEST_F(Arvo4ProgramDownloadOnCan, StopsClearsDownloadsAndStartsWithSdoWritesOfProgramControl)
{
    std::vector<uint8_t> image(300);
    std::iota(image.begin(), image.end(), uint8_t{3});
    CMemFile file(image.data(), image.size());
    ASSERT_TRUE(m_download.StopProgram("ARVO4", false));
    ASSERT_TRUE(m_download.ClearProgram("ARVO4", false));
    ASSERT_TRUE(m_download.DownloadProgram("ARVO4", &file, nullptr));
    ASSERT_TRUE(m_download.StartProgram("ARVO4", false));
    EXPECT_EQ(LastResult(), "ARVO4 program started");
    const std::vector<arvosim::SCanBusFrame> requests = Requests();
    EXPECT_EQ(ControlWrites(requests), (std::vector<uint8_t>{0, 3, 1}));
    for (const auto& frame : requests) {
        if (IsInitiateDownload(frame) && SdoIndex(frame) == k_ProgramControl) {
            EXPECT_EQ(frame.data[0], 0x2F) << "expedited, the one byte indicated";
        }
    }
    EXPECT_EQ(Program([](auto& program) { return program.Image(); }), image);
}

TEST_F(Arvo4ProgramDownloadOnCan, ShortImagesGoExpeditedLongerOnesAsSegmentedSdo)
{
    const size_t lengths[] = {1, 4, 5, 7, 8, 255, 600};
    ASSERT_TRUE(m_download.StopProgram("ARVO4", false));
    (void)Requests();
    for (const size_t length : lengths) {
        std::vector<uint8_t> image(length);
        std::iota(image.begin(), image.end(), static_cast<uint8_t>(length));
        CMemFile file(image.data(), image.size());
        ASSERT_TRUE(m_download.DownloadProgram("ARVO4", &file, nullptr)) << length;
        const std::vector<arvosim::SCanBusFrame> requests = Requests();
        ASSERT_FALSE(requests.empty()) << length;
        const arvosim::SCanBusFrame& initiate = requests.front();
        ASSERT_TRUE(IsInitiateDownload(initiate)) << length;
        EXPECT_EQ(SdoIndex(initiate), k_ProgramData) << length;
        EXPECT_EQ(initiate.data[3], 1) << length;
        if (length <= 4) {
            ASSERT_EQ(requests.size(), 1u) << length;
            EXPECT_EQ(initiate.data[0], 0x23 | ((4 - length) << 2)) << "expedited, the size indicated";
            std::vector<uint8_t> padded = image;
            padded.resize(4, 0);
            EXPECT_EQ(std::vector<uint8_t>(initiate.data + 4, initiate.data + 8), padded) << length;
        } else {
            EXPECT_EQ(initiate.data[0], 0x21) << length;
            const uint32_t size = initiate.data[4] | (initiate.data[5] << 8) | (initiate.data[6] << 16) |
                                  (static_cast<uint32_t>(initiate.data[7]) << 24);
            EXPECT_EQ(size, length);
            ASSERT_EQ(requests.size(), 1 + (length + 6) / 7) << length;
            for (size_t i = 1; i < requests.size(); ++i) {
                const bool last = i + 1 == requests.size();
                EXPECT_EQ((requests[i].data[0] & 0x01) != 0, last) << length << " segment " << i;
                EXPECT_EQ((requests[i].data[0] & 0x10) != 0, (i - 1) % 2 == 1) << "toggle, segment " << i;
            }
        }
        const std::vector<uint8_t> kept = Program([](auto& program) { return program.Image(); });
        EXPECT_TRUE(kept.size() >= length && std::equal(image.begin(), image.end(), kept.begin())) << length;
    }
}

}  // namespace
}  // namespace arvo::test
