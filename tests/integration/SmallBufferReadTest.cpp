// tests/integration/SmallBufferReadTest.cpp
// VCS_GetObject with a buffer smaller than the object, through the exports and the real layers on
// the serial protocols (V2, V1 and the INFOTEAM one) and on CANopen (straight on the virtual CAN
// bus, and through a gateway controller to the node behind it), for every family that reads
// objects in segments. Every such read gets one answer at every size, and
// at once: "Buffer too small", never the time-out's code nor a value cut to the buffer; after
// it the whole object reads right, so that the line is in step. A buffer of up to four bytes is
// read with the device's four-byte service, whose answer is the device's own (see the table).

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "api/ExportFrame.h"
#include "core/Command_VCS_Parameter.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "sim/Arvo2Device.h"
#include "sim/Arvo2PDevice.h"
#include "sim/Arvo3Device.h"
#include "sim/Arvo4Device.h"
#include "sim/Arvo4Objects.h"
#include "sim/ArvoDevice.h"
#include "sim/ArvoPDevice.h"
#include "sim/CanSideNode.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/SimulatedDevice.h"
#include "sim/VoskDevice.h"
#include "sim/VoskObjects.h"
#include "sim/ZeltaDevice.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t k_SmallBufferNode = 1;
constexpr uint8_t k_SmallBufferNodeBehind = 2;
constexpr uint32_t k_SmallBufferTimeoutMs = 500;
constexpr double k_SmallBufferTimeScale = 20.0;

enum class ESmallBufferPath {
    Arvo4SerialV2,
    Arvo3SerialV2,
    Arvo2SerialV1,
    ArvoSerialV1,
    ArvoCanOpen,
    Arvo4BehindArvo2,
    VoskSerialV2,
    YelvoSerialV2,
    VoskCanOpen,
    ZeltaSerialV2,
    ArvoPCanOpen,
    ArvoPInfoteamSerial,
    Arvo2PSerialV2
};

struct SSmallBufferCase {
    const char* name;
    ESmallBufferPath path;
    uint8_t node;    // the node the reads address
    uint16_t index;  // an object of more than four bytes
    uint8_t subIndex;
    size_t writtenSize;  // the object written first; 0: read only, read as it stands
    // What a buffer of one to four bytes gets, read with the device's four-byte service: the
    // code the device (or the stack) refuses that read with; 0: the device answers the object's
    // first bytes, and nothing in its answer tells that the object is larger.
    uint32_t fourByteReadCode;
    // The most data bytes one answer of the ARVO4 simulator's segmented read carries; 0: its own.
    size_t segmentBytes = 0;
};

const SSmallBufferCase k_SmallBufferCases[] = {
    {"Arvo4SerialV2", ESmallBufferPath::Arvo4SerialV2, k_SmallBufferNode, arvosim::arvo4::kUserData, 0, 300,
     k_Error_DeviceSegmentedTransferRequired},
    // Objects the initiate's answer carries whole: a diagnosis message of 16 bytes, the serial
    // number of 8, the device name of 5.
    {"Arvo4SerialV2InFirstAnswer", ESmallBufferPath::Arvo4SerialV2, k_SmallBufferNode,
     arvosim::arvo4::kDiagnosisHistory, 6, 0, k_Error_DeviceSegmentedTransferRequired},
    {"Arvo4SerialV2EightBytes", ESmallBufferPath::Arvo4SerialV2, k_SmallBufferNode, arvosim::arvo4::kUserData, 1, 0,
     k_Error_DeviceSegmentedTransferRequired},
    {"Arvo4SerialV2FiveBytes", ESmallBufferPath::Arvo4SerialV2, k_SmallBufferNode, 0x1008, 0, 0,
     k_Error_DeviceSegmentedTransferRequired},
    // The first answer ends where the 16-byte object does; the 300-byte one in three whole answers.
    {"Arvo4SerialV2FirstAnswerEdge", ESmallBufferPath::Arvo4SerialV2, k_SmallBufferNode,
     arvosim::arvo4::kDiagnosisHistory, 6, 0, k_Error_DeviceSegmentedTransferRequired, 16},
    {"Arvo4SerialV2SegmentEdge", ESmallBufferPath::Arvo4SerialV2, k_SmallBufferNode, arvosim::arvo4::kUserData, 0,
     300, k_Error_DeviceSegmentedTransferRequired, 100},
    {"Arvo3SerialV2", ESmallBufferPath::Arvo3SerialV2, k_SmallBufferNode, 0x2100, 0, 300, 0x06070010},
    {"Arvo3SerialV2EightBytes", ESmallBufferPath::Arvo3SerialV2, k_SmallBufferNode, 0x2004, 0, 0, 0x06070010},
    {"Arvo2SerialV1", ESmallBufferPath::Arvo2SerialV1, k_SmallBufferNode, 0x2100, 1, 300, 0},
    {"Arvo2SerialV1EightBytes", ESmallBufferPath::Arvo2SerialV1, k_SmallBufferNode, 0x2004, 0, 0, 0},
    {"ArvoSerialV1", ESmallBufferPath::ArvoSerialV1, k_SmallBufferNode, 0x2004, 0, 0, k_Error_SerialV1BadData},
    {"ArvoCanOpen", ESmallBufferPath::ArvoCanOpen, k_SmallBufferNode, 0x2004, 0, 0, k_Error_Internal},
    {"Arvo4BehindArvo2", ESmallBufferPath::Arvo4BehindArvo2, k_SmallBufferNodeBehind, arvosim::arvo4::kUserData, 0, 300,
     k_Error_BufferTooSmall},
    {"Arvo4BehindArvo2EightBytes", ESmallBufferPath::Arvo4BehindArvo2, k_SmallBufferNodeBehind,
     arvosim::arvo4::kUserData, 1, 0, k_Error_BufferTooSmall},
    // The drives' user data is a domain of 1024 bytes, whatever was written into it.
    {"VoskSerialV2", ESmallBufferPath::VoskSerialV2, k_SmallBufferNode, arvosim::vosk::kUserData, 0, 300, 0x0F00FFC2},
    {"YelvoSerialV2", ESmallBufferPath::YelvoSerialV2, k_SmallBufferNode, arvosim::vosk::kUserData, 0, 300,
     0x0F00FFC2},
    {"VoskCanOpen", ESmallBufferPath::VoskCanOpen, k_SmallBufferNode, arvosim::vosk::kUserData, 0, 300,
     k_Error_BufferTooSmall},
    {"ZeltaSerialV2", ESmallBufferPath::ZeltaSerialV2, k_SmallBufferNode, 0x5010, 0, 0, 0x06070010},
    {"ArvoPCanOpen", ESmallBufferPath::ArvoPCanOpen, k_SmallBufferNode, 0x1008, 0, 0, k_Error_Internal},
    {"ArvoPInfoteamSerial", ESmallBufferPath::ArvoPInfoteamSerial, k_SmallBufferNode, 0x1F50, 1, 300, 0x0F00FFC2},
    {"Arvo2PSerialV2", ESmallBufferPath::Arvo2PSerialV2, k_SmallBufferNode, 0x1008, 0, 0,
     k_Error_BadDataSizeReceived},
};

CVirtualCommandSet_Manager* SmallBufferManager()
{
    CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
    return model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
}

template <class TModel>
arvosim::ControllerFactory SmallBufferModel()
{
    return [](const arvosim::CSimClock& clock, uint8_t node) { return std::make_unique<TModel>(clock, node); };
}

class SmallBufferRead : public ::testing::TestWithParam<SSmallBufferCase> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Open(GetParam().path));
        ASSERT_NE(m_handle, nullptr) << std::hex << m_code;
        const uint32_t bitRate = m_can ? 1000000 : 115200;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_gateway != nullptr ? m_gateway : m_handle, bitRate,
                                                 k_SmallBufferTimeoutMs, &m_code))
            << std::hex << m_code;
    }
    void TearDown() override
    {
        VCS_CloseAllDevices(&m_code);
        if (m_can) {
            m_can->Stop();
        }
        if (m_serial) {
            m_serial->Stop();
        }
    }

    std::unique_ptr<arvosim::CSimulatedDevice> Serial(arvosim::ControllerFactory model,
                                                      arvosim::ESerialProtocol protocol)
    {
        auto device = std::make_unique<arvosim::CSimulatedDevice>(
            std::make_unique<arvosim::CScaledClock>(k_SmallBufferTimeScale), k_SmallBufferNode, std::move(model));
        device->SetProtocol(protocol);
        return device;
    }

    // A path that no default names: registered on the manager, then opened there, on the
    // pseudo-terminal or (`m_can` started) on the first board of the stand-in CAN library.
    void OpenRegistered(const char* virtualDevice, const char* device, const char* stack)
    {
        CVirtualCommandSet_Manager* manager = SmallBufferManager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface(virtualDevice, device, stack, m_can ? "Kvaser" : "RS232", &error))
            << std::hex << error.GetErrorCode();
        const uint64_t key =
            m_can ? manager->OpenDevice(virtualDevice, device, stack, "Kvaser_Bench Board v2 0", "CAN0", &error)
                  : manager->OpenDevice(virtualDevice, device, stack, "RS232", m_serial->PtyPath(), &error);
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        m_handle = reinterpret_cast<ArvoHandle>(key);
    }

    void StartCan(arvosim::ControllerFactory model)
    {
        m_library = std::make_unique<CFakeCanLibrary>("libcanlib32.so");
        m_library->SetChannels({{m_bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
        m_can = std::make_unique<arvosim::CCanSimulatedDevice>(
            std::make_unique<arvosim::CScaledClock>(k_SmallBufferTimeScale), k_SmallBufferNode, std::move(model));
        ASSERT_TRUE(m_can->Start(m_bus));
    }

    void Open(ESmallBufferPath path)
    {
        switch (path) {
        case ESmallBufferPath::Arvo4SerialV2:
            m_serial = Serial(SmallBufferModel<arvosim::CArvo4Device>(), arvosim::ESerialProtocol::V2);
            if (GetParam().segmentBytes != 0) {
                m_serial->WithDevice<arvosim::CArvo4Device>(
                    [](arvosim::CArvo4Device& model) { model.SetReadSegmentBytes(GetParam().segmentBytes); });
            }
            ASSERT_TRUE(m_serial->StartOnPty());
            m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_serial->PtyPath().c_str(), &m_code);
            break;
        case ESmallBufferPath::Arvo3SerialV2:
            m_serial = Serial(SmallBufferModel<arvosim::CArvo3Device>(), arvosim::ESerialProtocol::V2);
            ASSERT_TRUE(m_serial->StartOnPty());
            OpenRegistered("DRIVE 3", "ARVO3", "DRAVO SERIAL V2");
            break;
        case ESmallBufferPath::Arvo2SerialV1:
            m_serial = std::make_unique<arvosim::CSimulatedDevice>(k_SmallBufferNode, k_SmallBufferTimeScale);
            m_serial->ServeArvo2();
            m_serial->SetProtocol(arvosim::ESerialProtocol::V1);
            ASSERT_TRUE(m_serial->StartOnPty());
            m_handle = VCS_OpenDevice("ARVO2", "DRAVO_RS232", "RS232", m_serial->PtyPath().c_str(), &m_code);
            break;
        case ESmallBufferPath::ArvoSerialV1:
            m_serial = Serial(SmallBufferModel<arvosim::CArvoDevice>(), arvosim::ESerialProtocol::V1);
            ASSERT_TRUE(m_serial->StartOnPty());
            m_handle = VCS_OpenDevice("ARVO", "DRAVO_RS232", "RS232", m_serial->PtyPath().c_str(), &m_code);
            break;
        case ESmallBufferPath::ArvoCanOpen:
            ASSERT_NO_FATAL_FAILURE(StartCan(SmallBufferModel<arvosim::CArvoDevice>()));
            m_handle = VCS_OpenDevice("ARVO", "CANopen", "Kvaser_Bench Board v2 0", "CAN0", &m_code);
            break;
        case ESmallBufferPath::VoskSerialV2:
        case ESmallBufferPath::YelvoSerialV2: {
            const bool yelvo = path == ESmallBufferPath::YelvoSerialV2;
            m_serial = Serial(yelvo ? SmallBufferModel<arvosim::CYelvoDevice>() : SmallBufferModel<arvosim::CVoskDevice>(),
                              arvosim::ESerialProtocol::V2);
            ASSERT_TRUE(m_serial->StartOnPty());
            OpenRegistered("VAVAD 2", yelvo ? "YELVO" : "VOSK", "DRAVO SERIAL V2");
            break;
        }
        case ESmallBufferPath::VoskCanOpen:
            ASSERT_NO_FATAL_FAILURE(StartCan(SmallBufferModel<arvosim::CVoskDevice>()));
            OpenRegistered("VAVAD 2", "VOSK", "CANopen");
            break;
        case ESmallBufferPath::ZeltaSerialV2:
            m_serial = Serial(SmallBufferModel<arvosim::CZeltaDevice>(), arvosim::ESerialProtocol::V2);
            ASSERT_TRUE(m_serial->StartOnPty());
            OpenRegistered("SERVO", "ZELTA", "DRAVO SERIAL V2");
            break;
        case ESmallBufferPath::ArvoPCanOpen:
            ASSERT_NO_FATAL_FAILURE(StartCan(SmallBufferModel<arvosim::CArvoPDevice>()));
            OpenRegistered("DRIVE", "ARVO P", "CANopen");
            break;
        case ESmallBufferPath::ArvoPInfoteamSerial:
            m_serial = Serial(SmallBufferModel<arvosim::CArvoPDevice>(), arvosim::ESerialProtocol::Infoteam);
            ASSERT_TRUE(m_serial->StartOnPty());
            OpenRegistered("DRIVE", "ARVO P", "INFOTEAM SERIAL");
            break;
        case ESmallBufferPath::Arvo2PSerialV2:
            m_serial = Serial(SmallBufferModel<arvosim::CArvo2PDevice>(), arvosim::ESerialProtocol::V2);
            ASSERT_TRUE(m_serial->StartOnPty());
            OpenRegistered("PLC 2", "ARVO2 P", "DRAVO SERIAL V2");
            break;
        case ESmallBufferPath::Arvo4BehindArvo2: {
            m_serial = std::make_unique<arvosim::CSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(1.0),
                                                                   k_SmallBufferNode);
            m_serial->ServeArvo2();
            m_serial->WithArvo2Device(
                [](arvosim::CArvo2Device& model) { model.AttachNodeBehind(k_SmallBufferNodeBehind); });
            m_serial->SetProtocol(arvosim::ESerialProtocol::V2);
            ASSERT_TRUE(m_serial->StartOnPty());
            CVirtualCommandSet_Manager* manager = SmallBufferManager();
            ASSERT_NE(manager, nullptr);
            CErrorInfo error;
            ASSERT_TRUE(manager->InitVirtualDeviceInterface("VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "RS232", &error))
                << std::hex << error.GetErrorCode();
            ASSERT_TRUE(manager->InitVirtualDeviceOverGateway("VAVAD 2", "ARVO4", "CANopen", "ARVO2", "DRAVO SERIAL V2",
                                                              &error))
                << std::hex << error.GetErrorCode();
            const uint64_t key =
                manager->OpenDevice("VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "RS232", m_serial->PtyPath(), &error);
            ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
            m_gateway = reinterpret_cast<ArvoHandle>(key);
            m_handle = VCS_OpenSubDevice(m_gateway, "ARVO4", "CANopen", &m_code);
            break;
        }
        }
    }

    bool Read(Bytes& buffer, uint32_t& count)
    {
        const SSmallBufferCase& c = GetParam();
        count = 0;
        if (c.path == ESmallBufferPath::ZeltaSerialV2) {
            // The SERVO device reads objects with its parameter command, which no export runs.
            const auto size = static_cast<uint32_t>(buffer.size());
            return RunCommandExport<CCommand_VCS_Parameter>(0xB0001, m_handle, c.node,
                                                            {In(c.index), In(c.subIndex), In(size)},
                                                            {OutBytes(buffer.data(), size), Out(&count)}, &m_code) != 0;
        }
        return VCS_GetObject(m_handle, c.node, c.index, c.subIndex, buffer.data(), static_cast<uint32_t>(buffer.size()),
                             &count, &m_code) != 0;
    }

    CScopedTempRegistry m_registry;
    const std::string m_bus = UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;
    std::unique_ptr<arvosim::CCanSimulatedDevice> m_can;
    std::unique_ptr<arvosim::CSimulatedDevice> m_serial;
    ArvoHandle m_gateway = nullptr;  // the controller a node behind is reached through
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_P(SmallBufferRead, ABufferSmallerThanTheObjectIsTooSmallAtOnce)
{
    const SSmallBufferCase& c = GetParam();
    Bytes written(c.writtenSize);
    if (c.writtenSize != 0) {
        for (size_t i = 0; i < written.size(); ++i) {
            written[i] = static_cast<uint8_t>('a' + (i * 11) % 26);
        }
        uint32_t count = 0;
        ASSERT_TRUE(VCS_SetObject(m_handle, c.node, c.index, c.subIndex, written.data(),
                                  static_cast<uint32_t>(written.size()), &count, &m_code))
            << std::hex << m_code;
    }
    // The object as the device holds it: a domain keeps its full length whatever was written.
    Bytes value(2048, 0);
    uint32_t count = 0;
    ASSERT_TRUE(Read(value, count)) << std::hex << m_code;
    value.resize(count);
    ASSERT_GE(value.size(), written.size());
    ASSERT_EQ(Bytes(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(written.size())), written);
    const size_t size = value.size();
    ASSERT_GT(size, 4u);
    // The sizes: the smallest, the most an expedited read takes, the least a segmented one
    // takes, half the object, one byte short; then whole, one byte more and twice the size.
    struct SRow {
        size_t buffer;
        bool reads;
    };
    std::vector<SRow> rows = {{size, true}, {size + 1, true}, {2 * size, true}};
    // Sizes that end where a 7-byte segment ends (or one of the device's own), the device then
    // having more to send.
    const size_t segment = c.segmentBytes;
    for (const size_t smaller : {size_t{1}, size_t{4}, size_t{5}, size / 2, size - 1, size_t{7}, size_t{14},
                                 7 * (size / 14), segment, 2 * segment}) {
        if (smaller > 0 && smaller < size) {
            rows.push_back({smaller, false});
        }
    }
    constexpr auto k_AtOnce = std::chrono::milliseconds(k_SmallBufferTimeoutMs / 2);
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.buffer);
        Bytes buffer(row.buffer, 0);
        uint32_t count = 0;
        m_code = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool read = Read(buffer, count);
        const auto took = std::chrono::steady_clock::now() - start;
        if (row.reads) {
            EXPECT_TRUE(read) << std::hex << m_code;
            EXPECT_EQ(count, size);
            EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size)), value);
        } else if (row.buffer <= 4 && c.fourByteReadCode == 0) {
            EXPECT_TRUE(read) << std::hex << m_code;
            EXPECT_EQ(count, row.buffer);
            EXPECT_EQ(buffer, Bytes(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(row.buffer)));
        } else if (row.buffer <= 4) {
            EXPECT_FALSE(read) << "read " << count << " bytes";
            EXPECT_EQ(m_code, c.fourByteReadCode) << std::hex << m_code;
        } else {
            EXPECT_FALSE(read) << "read " << count << " bytes";
            EXPECT_EQ(m_code, k_Error_BufferTooSmall) << std::hex << m_code;
        }
        EXPECT_LT(took, k_AtOnce) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        Bytes whole(size, 0);
        EXPECT_TRUE(Read(whole, count)) << std::hex << m_code;
        EXPECT_EQ(count, size);
        EXPECT_EQ(whole, value);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SmallBufferRead, ::testing::ValuesIn(k_SmallBufferCases),
                         [](const ::testing::TestParamInfo<SSmallBufferCase>& info) { return info.param.name; });

}  // namespace
}  // namespace arvo::test
