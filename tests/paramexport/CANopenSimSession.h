// tests/paramexport/CANopenSimSession.h
#pragma once

// The sessions the CANopen export and import tests run in: a simulated controller on a
// pseudo-terminal (or the virtual CAN bus) behind every real layer, the export/import wrapper on
// its key handle, a parameter device on the wrapper, the run's report and a temporary folder.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "api/VirtualCommandSet_Manager.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/ParamFileTestSupport.h"
#include "paramfiles/XdcParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "paramfiles/XmlParamFileTestSupport.h"
#include "sim/Arvo2Device.h"
#include "sim/Arvo2PDevice.h"
#include "sim/Arvo4Device.h"
#include "sim/ArvoDevice.h"
#include "sim/ArvoPDevice.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/InfoteamFrame.h"
#include "sim/RequestJournal.h"
#include "sim/SimClock.h"
#include "sim/SimulatedDevice.h"
#include "paramexport/ExportImportRunSupport.h"
#include "paramexport/ParameterExportImportManager.h"
#include "paramexport/FamilyParameterDevices.h"
#include "support/FakeCanLibrary.h"
#include "support/ParameterDeviceFakes.h"
#include "support/ScopedTempRegistry.h"
#include "support/TimeZoneScope.h"
#include "support/UsbSimLink.h"

#include "paramexport/CANopenParameterExport.h"
#include "paramexport/CANopenParameterImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {

inline constexpr uint8_t k_Node = 1;
inline constexpr uint8_t k_CanSideNode = 3;

inline CLayerParameterStack StackWithNode(uint8_t nodeId)
{
    CLayerParameterSet set(k_Layer_Device);
    set.AddParameter("NodeId", &nodeId, sizeof nodeId, 0);
    CLayerParameterStack stack;
    stack.PushParameterSet(set);
    return stack;
}

// A CANopen device that names a fieldbus and a controller type, as the ARVO4 device does.
class CChoosingDevice : public CCANopenParameterDevice {
public:
    bool GetFieldbus(std::string& text) const override
    {
        text = m_fieldbus;
        return !m_fieldbus.empty();
    }
    bool GetControllerType(std::string& text) const override
    {
        text = m_controllerType;
        return !m_controllerType.empty();
    }
    std::string m_fieldbus;
    std::string m_controllerType;
};

// Opens the device through every real layer; the key handle on success.
inline void ConnectThroughLayers(CCommunicationModel& model, const std::string& virtualDevice,
                                 const std::string& deviceName, const std::string& stack,
                                 const std::string& interfaceKind, const std::string& interfaceName,
                                 const std::string& port, uint64_t& keyHandle)
{
    ASSERT_TRUE(model.BuildLayerStack());
    CErrorInfo error;
    ASSERT_TRUE(model.GetVirtualCommandSetManager()->InitVirtualDeviceInterface(virtualDevice, deviceName, stack,
                                                                                interfaceKind, &error));
    ASSERT_TRUE(model.OpenDevice(virtualDevice, deviceName, stack, interfaceName, port, &keyHandle, &error))
        << std::hex << error.GetErrorCode();
}

template <class File>
bool GiveFile(CCANopenParameterExport& process)
{
    auto file = std::make_unique<File>();
    if (!process.SetParameterFile(file.get()))
        return false;
    file.release();  // the export owns it now
    return true;
}

// One simulated controller on a pseudo-terminal, a device on the wrapper and a temporary folder.
class CANopenOnSim : public ::testing::Test {
protected:
    // An ARVO4 model unless a factory is given; the ARVO2 model when asked for.
    void Open(const std::string& virtualDevice, const std::string& deviceName,
              const arvosim::ControllerFactory& factory = {}, bool arvo2 = false)
    {
        InstallLayerWiring();
        auto clock = std::make_unique<arvosim::CScaledClock>(20.0);
        m_sim = factory ? std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_Node, factory)
                        : std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_Node);
        // The ARVO2 speaks serial V1 on RS232.
        const std::string stack = arvo2 ? "DRAVO_RS232" : "DRAVO SERIAL V2";
        if (arvo2) {
            m_sim->ServeArvo2();
            m_sim->SetProtocol(arvosim::ESerialProtocol::V1);
        }
        ASSERT_TRUE(m_sim->StartOnPty());
        Connect(virtualDevice, deviceName, stack, "RS232", "RS232", m_sim->PtyPath());
    }
    // Opens the device through every real layer and puts the wrapper and the device on its handle.
    void Connect(const std::string& virtualDevice, const std::string& deviceName, const std::string& stack,
                 const std::string& interfaceKind, const std::string& interfaceName, const std::string& port)
    {
        ConnectThroughLayers(m_model, virtualDevice, deviceName, stack, interfaceKind, interfaceName, port,
                             m_keyHandle);
        if (::testing::Test::HasFatalFailure())
            return;
        m_wrapper.SetCommunicationModel(&m_model);
        m_wrapper.SetKeyHandle(m_keyHandle, StackWithNode(k_Node));
        m_device.SetCommunication(&m_wrapper);
        m_device.SetReportHandling(&m_report);
    }
    void TearDown() override
    {
        m_model.CloseAllDevices(nullptr);
        if (m_sim)
            m_sim->Stop();
        std::error_code ignored;
        if (!std::getenv("KEEP_EXPORT_FOLDER"))
            fs::remove_all(m_folder, ignored);
    }
    // Sets up the export for a run into the file of that name.
    void Prepare(CCANopenParameterExport& process, const std::string& description, const std::string& fileName)
    {
        m_descriptions.m_text = description;
        process.SetDescriptionProvider(&m_descriptions);
        process.SetReportHandling(&m_report);
        ASSERT_TRUE(process.SetParameterDevice(&m_device));
        process.SetTargetFileName((m_folder / fileName).string());
        ASSERT_TRUE(process.LoadDeviceDescription());
    }
    // A manager for the device and fieldbus as the module factory prepares it, on the node, with
    // the adjustment.
    std::unique_ptr<CParameterExportImportManager> PrepareManager(const char* deviceName, const char* fieldbus,
                                                                  CApplicationAdjustment* adjustment)
    {
        auto manager = std::make_unique<CParameterExportImportManager>();
        manager->SetCommunicationModel(&m_model);
        EXPECT_TRUE(manager->SetKeyHandle(m_keyHandle, StackWithNode(k_Node)));
        EXPECT_TRUE(manager->InitFactory(deviceName, fieldbus));
        manager->SetApplicationAdjustment(adjustment);
        return manager;
    }
    // Sets up the import for a run from the file at the path.
    void PrepareImport(CCANopenParameterImport& process, const fs::path& source, const std::string& description = {})
    {
        m_descriptions.m_text = description;
        process.SetDescriptionProvider(&m_descriptions);
        process.SetReportHandling(&m_report);
        ASSERT_TRUE(process.SetParameterDevice(&m_device));
        process.SetSourceFileName(source.string());
    }
    void SetArvo4Value(uint16_t index, uint8_t subIndex, int64_t value)
    {
        m_sim->WithDevice([&](arvosim::CArvo4Device& model) { model.Dictionary().Set(index, subIndex, value); });
    }
    void SetArvo2Value(uint16_t index, uint8_t subIndex, int64_t value)
    {
        m_sim->WithArvo2Device([&](arvosim::CArvo2Device& model) { model.Dictionary().Set(index, subIndex, value); });
    }
    void OpenArvo2() { Open("VAVAD 2", "ARVO2", {}, true); }

    fs::path m_folder = fs::path(::testing::TempDir()) / ("canopen-export-" + std::to_string(::getpid()));
    TimeZoneScope m_zone{kCentralEuropeanTz};
    CScopedTempRegistry m_registry;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CExportImportCommunicationWrapper m_wrapper;
    CParameterExportImportReportHandling m_report;
    CChoosingDevice m_device;
    CFixtureDescriptions m_descriptions;

    void SetUp() override { fs::create_directories(m_folder); }
};

inline arvosim::ControllerFactory Arvo2PModel(uint8_t canSideNode)
{
    return [canSideNode](const arvosim::CSimClock& clock, uint8_t node) {
        auto model = std::make_unique<arvosim::CArvo2PDevice>(clock, node);
        if (canSideNode != 0)
            model->AttachNodeBehind(canSideNode);
        return model;
    };
}

// A number as the files write it: decimal or "0x" hexadecimal, 32 bits signed.
inline int64_t NumberOf(const std::string& text)
{
    return static_cast<int32_t>(std::stoll(text, nullptr, 0));
}

// The fixture with only the first `devices` further devices.
inline std::string Arvo2PDocument(size_t devices)
{
    std::string text = ReadFixture("Arvo2P.xdc");
    const std::string marker = "communicationEntityType=\"interconnection\"";
    size_t found = 0;
    for (size_t i = 0; i <= devices; ++i) {
        found = text.find(marker, found + 1);
        if (found == std::string::npos)
            return text;
    }
    const size_t start = text.rfind("<ISO15745Profile>", found);
    const size_t end = text.find("</ISO15745ProfileContainer>");
    return text.erase(start, end - start);
}

// An ARVO2 model as the CAN transport reaches a controller: object access on its dictionary, the
// transport's NMT and LSS requests in the ARVO2's own opcodes. Host writes go to its journal in
// the ARVO4's write form (node, index, sub-index, bytes).
class CArvo2OnCan : public arvosim::CSimulatedController {
public:
    CArvo2OnCan(const arvosim::CSimClock& clock, uint8_t nodeId) : m_device(clock, nodeId) {}

    bool HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer) override
    {
        return m_device.HandleRequest(Arvo2OpCode(opCode), data, answer);
    }
    arvosim::EAbortCode ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) override
    {
        m_device.Advance();
        return m_device.Dictionary().Read(index, subIndex, bytes);
    }
    arvosim::EAbortCode WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes) override
    {
        std::vector<uint8_t> request{NodeId(), uint8_t(index), uint8_t(index >> 8), subIndex};
        request.insert(request.end(), bytes.begin(), bytes.end());
        m_journal.Record(arvosim::opcode::kWriteObject, request);
        m_device.Advance();
        return m_device.WriteObject(index, subIndex, bytes);
    }
    void RaiseDeviceError(uint16_t errorCode) override { m_device.RaiseDeviceError(errorCode); }
    uint8_t NodeId() const override { return m_device.NodeId(); }
    arvosim::CObjectDictionary& Dictionary() override { return m_device.Dictionary(); }
    arvosim::CArvo2Device& Device() { return m_device; }
    arvosim::CRequestJournal& Journal() { return m_journal; }

private:
    static uint8_t Arvo2OpCode(uint8_t opCode)
    {
        switch (opCode) {
        case arvosim::opcode::kNmtService:
            return arvosim::arvo2opcode::kNmtService;
        case arvosim::opcode::kSendLssFrame:
            return arvosim::arvo2opcode::kSendLssFrame;
        case arvosim::opcode::kReadLssFrame:
            return arvosim::arvo2opcode::kReadLssFrame;
        default:
            return opCode;
        }
    }

    arvosim::CArvo2Device m_device;
    arvosim::CRequestJournal m_journal;
};

// The controller models a family session can serve.
enum class ESimModel : uint8_t { Arvo4, Arvo, Arvo2, ArvoP, Arvo2P };

// A link to a simulated controller: how the layers open it and which model answers. The
// transport follows from the stack and interface: "CANopen" on the virtual CAN bus, a serial
// stack on "USB" behind the stand-in USB bridge, the other serial links on a pseudo-terminal.
struct SSimLink {
    const char* virtualDevice;
    const char* deviceName;  // also the family parameter device's name
    const char* stack;
    const char* interface;   // "RS232" or "USB" on a serial line
    ESimModel model;
};

// Where an expedited object write of a model's serial requests keeps its fields.
struct SWriteLayout {
    uint8_t opCode;
    size_t prefixSize;      // bytes that must match `prefix` (an Infoteam package's kind and opcode)
    uint8_t prefix[2];
    size_t index;           // offset of the little-endian index
    size_t subIndex;
    size_t value;           // offset of the value bytes, up to the end (at most four)
};

// One family parameter device importing into a simulated controller over a real link: the
// journal of what reached the controller, the controller's dictionary and the wrapper.
class CFamilySimSession {
public:
    CFamilySimSession() = default;
    CFamilySimSession(const CFamilySimSession&) = delete;
    CFamilySimSession& operator=(const CFamilySimSession&) = delete;
    ~CFamilySimSession() { Close(); }

    void Open(const SSimLink& link)
    {
        InstallLayerWiring();
        m_link = link;
        auto clock = std::make_unique<arvosim::CScaledClock>(20.0);
        if (OnCan()) {
            m_library = std::make_unique<CFakeCanLibrary>("libcanlib32.so");
            m_library->SetChannels({{m_bus.c_str(), 7072, "Kvaser Bench Board v2", 2, 0, "", 0}});
            m_can = std::make_unique<arvosim::CCanSimulatedDevice>(
                std::move(clock), k_Node,
                [](const arvosim::CSimClock& c, uint8_t node) { return std::make_unique<CArvo2OnCan>(c, node); });
            ASSERT_TRUE(m_can->Start(m_bus));
            ConnectThroughLayers(m_model, link.virtualDevice, link.deviceName, link.stack, "Kvaser",
                                 "Kvaser_Bench Board v2 0", "CAN0", m_keyHandle);
        } else if (std::string(link.interface) == "USB") {
            m_serial = Serial(std::move(clock));
            m_usb = std::make_unique<CUsbSimLink>();
            ASSERT_TRUE(m_usb->Serve(*m_serial));
            ConnectThroughLayers(m_model, link.virtualDevice, link.deviceName, link.stack, "USB", "USB",
                                 CUsbSimLink::k_PortName, m_keyHandle);
        } else {
            m_serial = Serial(std::move(clock));
            ASSERT_TRUE(m_serial->StartOnPty());
            ConnectThroughLayers(m_model, link.virtualDevice, link.deviceName, link.stack, link.interface,
                                 link.interface, m_serial->PtyPath(), m_keyHandle);
        }
        if (::testing::Test::HasFatalFailure())
            return;
        m_wrapper.SetCommunicationModel(&m_model);
        m_wrapper.SetKeyHandle(m_keyHandle, StackWithNode(k_Node));
        m_device = CreateFamilyParameterDevice(link.deviceName);
        m_device->SetPause({});
        m_device->SetCommunication(&m_wrapper);
        m_device->SetReportHandling(&m_report);
    }
    void Close()
    {
        m_model.CloseAllDevices(nullptr);
        if (m_serial)
            m_serial->Stop();
        if (m_can)
            m_can->Stop();
        m_serial.reset();
        m_can.reset();
        m_usb.reset();
    }

    // Runs `action` on the controller's dictionary under the model's lock.
    template <class F>
    auto WithDictionary(F&& action)
    {
        if (m_can)
            return m_can->WithDevice<arvosim::CSimulatedController>(
                [&](arvosim::CSimulatedController& model) { return action(model.Dictionary()); });
        if (m_link.model == ESimModel::Arvo2)
            return m_serial->WithArvo2Device([&](arvosim::CArvo2Device& model) { return action(model.Dictionary()); });
        return m_serial->WithDevice<arvosim::CSimulatedController>(
            [&](arvosim::CSimulatedController& model) { return action(model.Dictionary()); });
    }
    void Set(uint16_t index, uint8_t subIndex, int64_t value)
    {
        WithDictionary([&](arvosim::CObjectDictionary& dictionary) { dictionary.Set(index, subIndex, value); });
    }
    int64_t Value(uint16_t index, uint8_t subIndex)
    {
        return WithDictionary([&](arvosim::CObjectDictionary& dictionary) { return dictionary.Get(index, subIndex); });
    }
    arvosim::CRequestJournal& Journal()
    {
        return m_can ? *m_can->WithDevice<CArvo2OnCan>([](CArvo2OnCan& model) { return &model.Journal(); })
                     : m_serial->Journal();
    }
    // The expedited object writes that reached the controller, "index.sub=value" in hexadecimal.
    std::vector<std::string> Writes()
    {
        const SWriteLayout layout = Layout();
        std::vector<std::string> writes;
        for (const arvosim::SJournalEntry& entry : Journal().Entries()) {
            const auto& data = entry.data;
            if (entry.opCode != layout.opCode || data.size() <= layout.value ||
                std::memcmp(data.data(), layout.prefix, layout.prefixSize) != 0)
                continue;
            const uint16_t index = uint16_t(data[layout.index] | (data[layout.index + 1] << 8));
            const auto value = data.begin() + std::ptrdiff_t(layout.value);
            const auto end = data.end() - value > 4 ? value + 4 : data.end();
            writes.push_back(WriteText(index, data[layout.subIndex], LittleEndian({value, end})));
        }
        return writes;
    }
    // The node id the controller answers over the link, 0 when it does not answer.
    uint8_t NodeIdOverTheLink()
    {
        uint8_t nodeId = 0;
        uint32_t code = 0;
        return m_wrapper.ReadObject(0x2000, 0, &nodeId, 1, &code) && code == 0 ? nodeId : 0;
    }

    CParameterDevice& Device() { return *m_device; }
    CParameterExportImportReportHandling& Report() { return m_report; }

private:
    bool OnCan() const { return std::string(m_link.stack) == "CANopen"; }
    std::unique_ptr<arvosim::CSimulatedDevice> Serial(std::unique_ptr<arvosim::CSimClock> clock)
    {
        std::unique_ptr<arvosim::CSimulatedDevice> serial;
        switch (m_link.model) {
        case ESimModel::ArvoP:
            serial = std::make_unique<arvosim::CSimulatedDevice>(
                std::move(clock), k_Node, [](const arvosim::CSimClock& c, uint8_t node) {
                    return std::make_unique<arvosim::CArvoPDevice>(c, node);
                });
            serial->SetProtocol(arvosim::ESerialProtocol::Infoteam);
            break;
        case ESimModel::Arvo2P:
            serial = std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_Node, Arvo2PModel(0));
            break;
        case ESimModel::Arvo:  // serial V1, whose peer passes the expedited accesses on in the V2 form
            serial = std::make_unique<arvosim::CSimulatedDevice>(
                std::move(clock), k_Node, [](const arvosim::CSimClock& c, uint8_t node) {
                    return std::make_unique<arvosim::CArvoDevice>(c, node);
                });
            serial->SetProtocol(arvosim::ESerialProtocol::V1);
            break;
        case ESimModel::Arvo2:
            serial = std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_Node);
            serial->ServeArvo2();
            serial->SetProtocol(arvosim::ESerialProtocol::V1);  // the ARVO2 speaks serial V1 on RS232
            break;
        case ESimModel::Arvo4:
            serial = std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), k_Node);
            break;
        }
        return serial;
    }
    SWriteLayout Layout() const
    {
        if (m_can)
            return {arvosim::opcode::kWriteObject, 0, {}, 1, 3, 4};
        switch (m_link.model) {
        case ESimModel::ArvoP:  // package kind, opcode, port, index, sub-index, node, value
            return {arvosim::kInfoteamWholePackage, 2, {arvosim::kInfoteamOpCodePackage, 0x11}, 3, 5, 7};
        case ESimModel::Arvo2P:  // network, node, index, sub-index, value
            return {arvosim::arvo2popcode::kWriteObject, 0, {}, 3, 5, 6};
        case ESimModel::Arvo2:  // index, sub-index, node, value
            return {arvosim::arvo2opcode::kWriteObject, 0, {}, 0, 2, 4};
        case ESimModel::Arvo4:
        case ESimModel::Arvo:
            break;
        }
        return {arvosim::opcode::kWriteObject, 0, {}, 1, 3, 4};
    }

    CScopedTempRegistry m_registry;
    SSimLink m_link{};
    const std::string m_bus = UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;
    std::unique_ptr<arvosim::CCanSimulatedDevice> m_can;
    std::unique_ptr<arvosim::CSimulatedDevice> m_serial;
    std::unique_ptr<CUsbSimLink> m_usb;  // after the simulator, so that it goes first
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CExportImportCommunicationWrapper m_wrapper;
    CParameterExportImportReportHandling m_report;
    std::unique_ptr<CParameterDevice> m_device;
};

}  // namespace arvo::test
