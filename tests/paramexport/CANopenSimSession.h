// tests/paramexport/CANopenSimSession.h
#pragma once

// The session the CANopen export and import tests run in: a simulated controller on a
// pseudo-terminal behind every real layer, the export/import wrapper on its key handle, a
// CANopen parameter device on the wrapper, the run's report and a temporary folder.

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
#include "sim/SimClock.h"
#include "sim/SimulatedDevice.h"
#include "paramexport/ExportImportRunSupport.h"
#include "support/ScopedTempRegistry.h"

#include "paramexport/CANopenParameterExport.h"
#include "paramexport/CANopenParameterImport.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        UseFixedTimeZone();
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
        ASSERT_TRUE(m_model.BuildLayerStack());
        CErrorInfo error;
        ASSERT_TRUE(m_model.GetVirtualCommandSetManager()->InitVirtualDeviceInterface(virtualDevice, deviceName,
                                                                                      stack, interfaceKind, &error));
        ASSERT_TRUE(m_model.OpenDevice(virtualDevice, deviceName, stack, interfaceName, port, &m_keyHandle, &error))
            << std::hex << error.GetErrorCode();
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

    fs::path m_folder = fs::path(testing::TempDir()) / ("canopen-export-" + std::to_string(::getpid()));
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

}  // namespace arvo::test
