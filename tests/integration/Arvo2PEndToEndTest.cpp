// tests/integration/Arvo2PEndToEndTest.cpp
//
// An ARVO2 P through the exports and the real layers on "DRAVO SERIAL V2" over a pseudo-terminal,
// answered by the simulator's ARVO2 P model with a node on a remote network behind it. No default
// path names the ARVO2 P, so the test registers the "PLC 2" path on the application-layer manager.

#include "api/ARVO_WinDLLApp.h"
#include "api/ExportFrame.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Command_VCS_Scada.h"
#include "core/Command_VCS_Scanning.h"
#include "core/ErrorCodes.h"
#include "core/CreatorRegistry.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "sim/Arvo2PDevice.h"
#include "sim/CanSimulatedDevice.h"
#include "gateways/vcs_dcs/brel2/GatewayPlcToBrel2.h"
#include "sim/SimulatedDevice.h"
#include "support/FakeArvo4DeviceLayer.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"
#include "vcs/GatewayFactory_VCS.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {
namespace {

namespace fs = std::filesystem;

constexpr uint16_t k_Arvo2PEndToEndNode = 1;
constexpr uint64_t k_CounterAddress = 0x10000;
constexpr uint64_t k_RecipeAddress = 31;

const char k_VariableInfo[] = R"(<?xml version="1.0"?>
<Project>
  <Variable Name="Counter" Type="INT" SelectionAddress="0x10000"/>
  <Variable Name="Recipe" Type="ARRAY" SelectionAddress="#x1F"/>
  <Group><Variable Name="Hidden" SelectionAddress="7"/></Group>
</Project>
)";

CVirtualCommandSet_Manager* Manager()
{
    CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
    return model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
}

// A project tree in a temporary folder, removed with the fixture.
class CProjectTree {
public:
    CProjectTree()
    {
        char pattern[] = "/tmp/arvo2p-project-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_root = made != nullptr ? made : "";
    }
    ~CProjectTree()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    const fs::path& Root() const { return m_root; }
    void Write(const fs::path& relative, const std::string& text) const
    {
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative) << text;
    }
    void Link(const fs::path& relative, const fs::path& target) const
    {
        fs::create_directories((m_root / relative).parent_path());
        fs::create_directory_symlink(target, m_root / relative);
    }

private:
    fs::path m_root;
};

class Arvo2PEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_serial = std::make_unique<arvosim::CSimulatedDevice>(
            std::make_unique<arvosim::CScaledClock>(20.0), k_Arvo2PEndToEndNode,
            [](const arvosim::CSimClock& clock, uint8_t node) {
                return std::make_unique<arvosim::CArvo2PDevice>(clock, node);
            });
        ASSERT_TRUE(m_serial->StartOnPty());
        CVirtualCommandSet_Manager* manager = Manager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface("PLC 2", "ARVO2 P", "DRAVO SERIAL V2", "RS232", &error))
            << std::hex << error.GetErrorCode();
        const uint64_t key = manager->OpenDevice("PLC 2", "ARVO2 P", "DRAVO SERIAL V2", "RS232", m_serial->PtyPath(),
                                                 &error);
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        m_handle = reinterpret_cast<ArvoHandle>(key);
    }
    void TearDown() override
    {
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &m_code)) << std::hex << m_code;
        }
        m_serial->Stop();
    }

    template <class F>
    auto WithDevice(F&& action)
    {
        return m_serial->WithDevice<arvosim::CArvo2PDevice>(std::forward<F>(action));
    }
    template <class Group>
    bool Run(uint32_t id, std::initializer_list<CommandInput> inputs, std::initializer_list<arvo::CommandOutput> outputs)
    {
        return RunCommandExport<Group>(id, m_handle, k_Arvo2PEndToEndNode, inputs, outputs, &m_code);
    }
    bool Scada(uint32_t id, std::initializer_list<CommandInput> inputs = {},
               std::initializer_list<arvo::CommandOutput> outputs = {})
    {
        return Run<CCommand_VCS_Scada>(id, inputs, outputs);
    }
    // A command to the node on the remote network, addressed by the layer-3 parameters.
    bool RunOnRemoteNode(CCommandRoot& command, std::initializer_list<CommandInput> inputs,
                         std::initializer_list<arvo::CommandOutput> outputs)
    {
        CLayerParameterSet set(k_Layer_Device);
        const uint8_t node = arvosim::CArvo2PDevice::kRemoteNode;
        const uint16_t network = arvosim::CArvo2PDevice::kRemoteNetwork;
        EXPECT_TRUE(set.AddParameter("RemoteNodeId", &node, 1, 0) &&
                    set.AddParameter("RemoteNetworkId", &network, 2, 0) && command.AddLayerParameterSet(set));
        return RunCommandFrame(command, m_handle, k_NoNode, inputs, outputs, &m_code) != 0;
    }
    bool InitVariableTable(const std::string& path)
    {
        const auto length = static_cast<uint16_t>(path.size() + 1);
        return Scada(0xC0030, {In(length), InBytes(path.c_str(), length)});
    }
    bool GetVariable(const std::string& name, std::vector<uint8_t>& data, uint32_t& read)
    {
        const auto length = static_cast<uint32_t>(name.size());
        const auto toRead = static_cast<uint32_t>(data.size());
        std::vector<uint8_t> buffer(toRead == 0 ? 64 : toRead);
        const bool result = Scada(0xC0032, {In(length), InBytes(name.data(), length), In(toRead)},
                                  {Out(&read), OutBytes(buffer.data(), static_cast<uint32_t>(buffer.size()))});
        data.assign(buffer.begin(), buffer.begin() + std::min<size_t>(read, buffer.size()));
        return result;
    }
    bool SetVariable(const std::string& name, const std::vector<uint8_t>& data)
    {
        const auto length = static_cast<uint32_t>(name.size());
        const auto toWrite = static_cast<uint32_t>(data.size());
        uint32_t written = 0;
        return Scada(0xC0031, {In(length), InBytes(name.data(), length), In(toWrite), InBytes(data.data(), toWrite)},
                     {Out(&written)}) &&
               written == toWrite;
    }
    struct SPlcStatus {
        int32_t running = -1;
        int32_t available = -1;
        bool operator==(const SPlcStatus&) const = default;
    };
    SPlcStatus PlcStatus()
    {
        SPlcStatus status;
        EXPECT_TRUE(Scada(0xC0025, {}, {Out(&status.running), Out(&status.available)})) << std::hex << m_code;
        return status;
    }

    CScopedTempRegistry m_registry;
    // The program commands poll the restarting controller with pauses: they pass at once here.
    CScopedCreator<CGatewayFactory_VCS::Creator> m_plc2{CGatewayFactory_VCS::Creators(), "CGatewayPlc2ToBrel2",
                                                        []() -> std::unique_ptr<CGateway> {
                                                            auto gateway = std::make_unique<CGatewayPlc2ToBrel2>();
                                                            gateway->SetWaitClock(std::make_shared<CTestWaitClock>());
                                                            return gateway;
                                                        }};
    std::unique_ptr<arvosim::CSimulatedDevice> m_serial;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_F(Arvo2PEndToEnd, TheProgramStartsStopsAndIsErased)
{
    EXPECT_EQ(PlcStatus(), (SPlcStatus{0, 0}));  // no program yet
    struct Case {
        uint32_t id;
        SPlcStatus after;
    };
    for (const Case c : {Case{0xC0021, {1, 1}}, Case{0xC0024, {0, 1}}, Case{0xC0026, {0, 0}}}) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Scada(c.id)) << std::hex << m_code;
        EXPECT_EQ(PlcStatus(), c.after);
    }
}

TEST_F(Arvo2PEndToEnd, VariablesAreFoundByNameInTheProjectTree)
{
    std::vector<uint8_t> data(2);
    uint32_t read = 0;
    EXPECT_FALSE(GetVariable("Counter", data, read));
    EXPECT_EQ(m_code, k_Error_VariableInfoFileNotInitialized);

    // The file lies two folders deep, behind a link that leads back to the root.
    CProjectTree project;
    project.Write("plc/app/MyVariableInfo.xml", k_VariableInfo);
    project.Link("plc/loop", project.Root());
    ASSERT_TRUE(InitVariableTable(project.Root().string())) << std::hex << m_code;

    WithDevice([](arvosim::CArvo2PDevice& device) {
        device.Self().Variables()[k_CounterAddress] = {0, 0};
        device.Self().Variables()[k_RecipeAddress] = std::vector<uint8_t>(300, 0x5A);
    });
    ASSERT_TRUE(SetVariable("Counter", {0x34, 0x12})) << std::hex << m_code;
    EXPECT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Self().Variables()[k_CounterAddress]; }),
              (std::vector<uint8_t>{0x34, 0x12}));
    data.assign(2, 0);
    ASSERT_TRUE(GetVariable("Counter", data, read)) << std::hex << m_code;
    EXPECT_EQ(data, (std::vector<uint8_t>{0x34, 0x12}));

    // Size 0 reads the whole variable; here one that goes in segments.
    std::vector<uint8_t> whole;
    ASSERT_TRUE(GetVariable("Recipe", whole, read)) << std::hex << m_code;
    EXPECT_EQ(read, 300u);

    struct Case {
        const char* name;
        uint32_t code;
    };
    for (const Case c : {Case{"counter", k_Error_VariableNameNotFound}, Case{"Hidden", k_Error_VariableNameNotFound},
                         Case{"", k_Error_VariableNameNotFound}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(GetVariable(c.name, data, read));
        EXPECT_EQ(m_code, c.code);
    }
}

TEST_F(Arvo2PEndToEnd, AFileReachedOnlyThroughALinkIsNotLoaded)
{
    CProjectTree elsewhere;
    elsewhere.Write("VariableInfo.xml", k_VariableInfo);
    CProjectTree project;
    project.Link("outside", elsewhere.Root());
    EXPECT_FALSE(InitVariableTable(project.Root().string()));
    // The table exists now and is empty: a name is not found rather than uninitialised.
    std::vector<uint8_t> data(2);
    uint32_t read = 0;
    EXPECT_FALSE(GetVariable("Counter", data, read));
    EXPECT_EQ(m_code, k_Error_VariableNameNotFound);
}

TEST_F(Arvo2PEndToEnd, ProcessElementsAreWrittenAndReadByType)
{
    const std::vector<uint8_t> value{0x11, 0x22};
    uint32_t written = 0;
    ASSERT_TRUE(Scada(0xC0040, {In(uint16_t{2}), In(uint8_t{3}), In(uint32_t{2}), InBytes(value.data(), 2)},
                      {Out(&written)}))
        << std::hex << m_code;
    EXPECT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Dictionary().Get(0xA0C0, 3); }), 0x2211);

    // The element is read from the type's output object, the bit set in it and the whole of it
    // written to the input element; type 0 reads its input object.
    WithDevice([](arvosim::CArvo2PDevice& d) {
        d.Dictionary().Set(0xA540, 3, 0x0033);
        d.Dictionary().Set(0xA000, 1, 0x01);
        d.Dictionary().Set(0xA480, 1, 0x10);
    });
    ASSERT_TRUE(Scada(0xC0042, {In(uint16_t{2}), In(uint8_t{3}), In(uint8_t{15}), In(uint8_t{1})}))
        << std::hex << m_code;
    EXPECT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Dictionary().Get(0xA0C0, 3) & 0xFFFF; }), 0x8033);
    ASSERT_TRUE(Scada(0xC0042, {In(uint16_t{0}), In(uint8_t{1}), In(uint8_t{1}), In(uint8_t{1})}))
        << std::hex << m_code;
    EXPECT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Dictionary().Get(0xA000, 1) & 0xFF; }), 0x03);

    // An 8-byte output element comes segmented.
    const std::vector<uint8_t> output{1, 2, 3, 4, 5, 6, 7, 0x80};
    WithDevice([&](arvosim::CArvo2PDevice& d) { d.Dictionary().SetBytes(0xA880, 1, output); });
    std::vector<uint8_t> back(8);
    uint32_t read = 0;
    ASSERT_TRUE(Scada(0xC0041, {In(uint16_t{6}), In(uint8_t{1}), In(uint32_t{8})}, {Out(&read), OutBytes(back.data(), 8)}))
        << std::hex << m_code;
    EXPECT_EQ(back, output);
    uint8_t bit = 0;
    ASSERT_TRUE(Scada(0xC0043, {In(uint16_t{6}), In(uint8_t{1}), In(uint8_t{63})}, {Out(&bit)})) << std::hex << m_code;
    EXPECT_EQ(bit, 1);

    struct Refused {
        const char* what;
        uint16_t type;
        uint8_t element;
        uint8_t bitNumber;
    };
    for (const Refused r : {Refused{"bit beyond the element", 2, 3, 16}, Refused{"element 0", 2, 0, 1},
                            Refused{"unknown type", 9, 1, 1}}) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(Scada(0xC0042, {In(r.type), In(r.element), In(r.bitNumber), In(uint8_t{1})}));
        EXPECT_EQ(m_code, k_Error_BadParameter);
    }
}

TEST_F(Arvo2PEndToEnd, ProcessImagesAreSelectedAndMoved)
{
    std::vector<uint8_t> input(8);
    std::iota(input.begin(), input.end(), uint8_t{1});
    ASSERT_TRUE(Scada(0xC0050, {In(uint32_t{0}), In(uint32_t{8}), InBytes(input.data(), 8)})) << std::hex << m_code;
    std::vector<uint8_t> output(8, 0x77);
    WithDevice([&](arvosim::CArvo2PDevice& d) { d.Self().OutputImage() = output; });
    std::vector<uint8_t> back(8);
    ASSERT_TRUE(Scada(0xC0051, {In(uint32_t{16}), In(uint32_t{8})}, {OutBytes(back.data(), 8)})) << std::hex << m_code;
    EXPECT_EQ(back, output);
    WithDevice([&](arvosim::CArvo2PDevice& d) {
        EXPECT_EQ(d.Self().InputImage(), input);
        EXPECT_EQ(d.Self().ImageSelections(), (std::vector<uint32_t>{8, 0xFFFFFFF8}));
    });
}

TEST_F(Arvo2PEndToEnd, TheNodeBehindIsReachedOverTheRemoteNetwork)
{
    WithDevice([](arvosim::CArvo2PDevice& d) { d.NodeBehind().Dictionary().Set(0x2F51, 0, 0x0102); });
    CCommand_VCS_Scada getBootup(0xC0002);
    uint16_t control = 0;
    ASSERT_TRUE(RunOnRemoteNode(getBootup, {}, {Out(&control)})) << std::hex << m_code;
    EXPECT_EQ(control, 0x0102);

    // The whole name of the node behind, segmented.
    CCommand_VCS_CanOpen getObject(0x10001);
    char name[32] = {};
    uint32_t read = 0;
    ASSERT_TRUE(RunOnRemoteNode(getObject, {In(uint16_t{0x1008}), In(uint8_t{0}), In(uint32_t{0})},
                                {OutBytes(name, sizeof name), Out(&read)}))
        << std::hex << m_code;
    EXPECT_EQ(std::string(name, read), "ARVO2 P 24/2");
    // The controller itself is node 1 on its own network; nothing was written there.
    EXPECT_TRUE(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Self().Writes().empty(); }));
}

TEST_F(Arvo2PEndToEnd, TransfersThatCannotEndFailInsteadOfHanging)
{
    std::vector<uint8_t> data(16);
    uint32_t read = 0;
    // Segments without bytes and without an end mark are given up.
    WithDevice([](arvosim::CArvo2PDevice& d) { d.SetStallingUploads(true); });
    EXPECT_FALSE(VCS_GetObject(m_handle, k_Arvo2PEndToEndNode, 0x1008, 0, data.data(), 16, &read, &m_code));
    EXPECT_NE(m_code, 0u);
    WithDevice([](arvosim::CArvo2PDevice& d) { d.SetStallingUploads(false); });
    ASSERT_TRUE(VCS_GetObject(m_handle, k_Arvo2PEndToEndNode, 0x1008, 0, data.data(), 16, &read, &m_code)) << std::hex << m_code;
    EXPECT_EQ(read, 12u);

    // A whole object larger than a read takes is refused before its segments.
    CProjectTree project;
    project.Write("VariableInfo.xml", k_VariableInfo);
    ASSERT_TRUE(InitVariableTable(project.Root().string()));
    WithDevice([](arvosim::CArvo2PDevice& d) {
        d.Self().Variables()[k_CounterAddress] = std::vector<uint8_t>((1U << 20) + 1, 0);
    });
    const uint32_t segmentsBefore = WithDevice([](arvosim::CArvo2PDevice& d) { return d.UploadSegments(); });
    std::vector<uint8_t> whole;
    EXPECT_FALSE(GetVariable("Counter", whole, read));
    EXPECT_EQ(m_code, k_Error_BadDataSizeReceived);
    EXPECT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.UploadSegments(); }), segmentsBefore);
}

TEST_F(Arvo2PEndToEnd, TheSafeStateDisablesAnEnabledDrive)
{
    uint32_t written = 0;
    const uint16_t enable = 0x000F;
    ASSERT_TRUE(VCS_SetObject(m_handle, k_Arvo2PEndToEndNode, 0x6040, 0, &enable, 2, &written, &m_code)) << std::hex << m_code;
    ASSERT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Dictionary().Get(0x6041, 0); }), 0x27);
    ASSERT_TRUE(Run<CCommand_VCS_ErrorHandling>(0x50021, {}, {})) << std::hex << m_code;
    EXPECT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Dictionary().Get(0x6041, 0); }), 0x40);
}

TEST_F(Arvo2PEndToEnd, TheSerialBitRateIsWrittenAndReadAsTheDevicesCode)
{
    const struct {
        uint32_t rate;
        int64_t code;  // of the RS232 bit-rate object
    } cases[] = {{57600, 4}, {9600, 0}, {115200, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        ASSERT_TRUE(Run<CCommand_VCS_Scanning>(0xD0022, {In(c.rate)}, {})) << std::hex << m_code;
        EXPECT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Dictionary().Get(0x2002, 0); }), c.code);
        uint32_t rate = 0;
        ASSERT_TRUE(Run<CCommand_VCS_Scanning>(0xD0021, {}, {Out(&rate)})) << std::hex << m_code;
        EXPECT_EQ(rate, c.rate);
    }
}

// The same controller as a CANopen node on the virtual CAN bus (a stand-in Kvaser library).
class Arvo2PCanOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_library = std::make_unique<CFakeCanLibrary>("libcanlib32.so");
        m_library->SetChannels({{m_bus.c_str(), 7002, "Kvaser Bench Board v2", 2, 0, "", 0}});
        m_can = std::make_unique<arvosim::CCanSimulatedDevice>(
            std::make_unique<arvosim::CScaledClock>(20.0), k_Arvo2PEndToEndNode,
            [](const arvosim::CSimClock& clock, uint8_t node) {
                return std::make_unique<arvosim::CArvo2PDevice>(clock, node);
            });
        ASSERT_TRUE(m_can->Start(m_bus));
        CVirtualCommandSet_Manager* manager = Manager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface("PLC 2", "ARVO2 P", "CANopen", "Kvaser", &error))
            << std::hex << error.GetErrorCode();
        const uint64_t key =
            manager->OpenDevice("PLC 2", "ARVO2 P", "CANopen", "Kvaser_Bench Board v2 0", "CAN0", &error);
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        m_handle = reinterpret_cast<ArvoHandle>(key);
    }
    void TearDown() override
    {
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &m_code)) << std::hex << m_code;
        }
        m_can->Stop();
    }
    template <class F>
    auto WithDevice(F&& action)
    {
        return m_can->WithDevice<arvosim::CArvo2PDevice>(std::forward<F>(action));
    }
    // A command to the node on the remote network, addressed by the layer-3 parameters alone: the
    // controller's own node id comes from its settings.
    bool RunOnRemoteNode(CCommandRoot& command, std::initializer_list<CommandInput> inputs,
                         std::initializer_list<arvo::CommandOutput> outputs)
    {
        CLayerParameterSet set(k_Layer_Device);
        const uint8_t node = arvosim::CArvo2PDevice::kRemoteNode;
        const uint16_t network = arvosim::CArvo2PDevice::kRemoteNetwork;
        EXPECT_TRUE(set.AddParameter("RemoteNodeId", &node, 1, 0) &&
                    set.AddParameter("RemoteNetworkId", &network, 2, 0) && command.AddLayerParameterSet(set));
        return RunCommandFrame(command, m_handle, k_NoNode, inputs, outputs, &m_code) != 0;
    }

    CScopedTempRegistry m_registry;
    const std::string m_bus = UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;
    std::unique_ptr<arvosim::CCanSimulatedDevice> m_can;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_F(Arvo2PCanOpen, TheControllerAndTheNodeBehindItAnswerOverSdo)
{
    const uint16_t bootup = 0x0201;
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_Scada>(0xC0001, m_handle, k_Arvo2PEndToEndNode, {In(bootup)}, {}, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Dictionary().Get(0x2F51, 0); }), bootup);

    // The name of the node behind: a network indication, then a segmented upload from it.
    WithDevice([](arvosim::CArvo2PDevice& d) {
        d.NodeBehind().Dictionary().SetBytes(0x1008, 0, std::vector<uint8_t>{'B', 'e', 'h', 'i', 'n', 'd', ' ', '5'});
    });
    char name[32] = {};
    uint32_t read = 0;
    CCommand_VCS_CanOpen getObject(0x10001);
    ASSERT_TRUE(RunOnRemoteNode(getObject, {In(uint16_t{0x1008}), In(uint8_t{0}), In(uint32_t{0})},
                                {OutBytes(name, sizeof name), Out(&read)}))
        << std::hex << m_code;
    EXPECT_EQ(std::string(name, read), "Behind 5");

    // A short object needs no indication and no segments.
    uint32_t vendor = 0;
    ASSERT_TRUE(VCS_GetObject(m_handle, k_Arvo2PEndToEndNode, 0x1018, 1, &vendor, 4, &read, &m_code)) << std::hex << m_code;
    EXPECT_EQ(vendor, 0x00005A17u);
}

TEST_F(Arvo2PCanOpen, ASegmentedDownloadAfterAnIndicationIsCheckedOnTheNodeBehind)
{
    // Only the node behind has the user-data domain: a start checked on the controller fails.
    std::vector<uint8_t> data(300);
    std::iota(data.begin(), data.end(), uint8_t{1});
    uint32_t written = 0;
    CCommand_VCS_CanOpen setObject(0x10002);
    const auto size = static_cast<uint32_t>(data.size());
    ASSERT_TRUE(RunOnRemoteNode(setObject,
                                {In(arvosim::CArvo2PDevice::kRemoteUserData), In(uint8_t{0}),
                                 InBytes(data.data(), size), In(size)},
                                {Out(&written)}))
        << std::hex << m_code;
    const std::vector<uint8_t> stored = WithDevice([](arvosim::CArvo2PDevice& d) {
        std::vector<uint8_t> bytes;
        static_cast<void>(d.NodeBehind().Dictionary().Read(arvosim::CArvo2PDevice::kRemoteUserData, 0, bytes));
        return bytes;
    });
    EXPECT_TRUE(stored == data);
    // A refused start ends the indication's transfer: the next access is the controller's own.
    CCommand_VCS_CanOpen refused(0x10002);
    EXPECT_FALSE(RunOnRemoteNode(refused, {In(uint16_t{0x1008}), In(uint8_t{0}), InBytes(data.data(), 20),
                                           In(uint32_t{20})},
                                 {Out(&written)}));
    uint32_t node = 0;
    uint32_t read = 0;
    ASSERT_TRUE(VCS_GetObject(m_handle, k_Arvo2PEndToEndNode, 0x2000, 0, &node, 1, &read, &m_code)) << std::hex << m_code;
    EXPECT_EQ(node, k_Arvo2PEndToEndNode);
}

TEST_F(Arvo2PCanOpen, TheCanBitRateIsWrittenAndReadAsTheDevicesCode)
{
    const struct {
        uint32_t rate;
        int64_t code;  // of the CAN bit-rate object
    } cases[] = {{250000, 3}, {20000, 7}, {1000000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        ASSERT_TRUE(RunCommandExport<CCommand_VCS_Scanning>(0xD0022, m_handle, k_Arvo2PEndToEndNode, {In(c.rate)}, {}, &m_code))
            << std::hex << m_code;
        EXPECT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Dictionary().Get(0x2001, 0); }), c.code);
        uint32_t rate = 0;
        ASSERT_TRUE(RunCommandExport<CCommand_VCS_Scanning>(0xD0021, m_handle, k_Arvo2PEndToEndNode, {}, {Out(&rate)}, &m_code))
            << std::hex << m_code;
        EXPECT_EQ(rate, c.rate);
    }
}

TEST_F(Arvo2PCanOpen, NmtReachesTheNodeOnTheRemoteNetworkAndTheControllersOwnNetwork)
{
    auto resets = [this] {
        return WithDevice([](arvosim::CArvo2PDevice& d) { return std::pair(d.Self().Resets(), d.NodeBehind().Resets()); });
    };
    // On the remote network: the NMT request object written into the node there.
    CCommand_VCS_CanOpen resetAll(0x10014);
    ASSERT_TRUE(RunOnRemoteNode(resetAll, {In(uint16_t{0}), In(uint16_t{129})}, {})) << std::hex << m_code;
    EXPECT_EQ(resets(), std::pair(0u, 1u));
    CCommand_VCS_CanOpen unsupported(0x10014);
    EXPECT_FALSE(RunOnRemoteNode(unsupported, {In(uint16_t{0}), In(uint16_t{3})}, {}));
    EXPECT_EQ(m_code, 0x10000010u) << std::hex << m_code;
    EXPECT_EQ(resets(), std::pair(0u, 1u));
    // On the controller's own network: an NMT frame, which the controller's boot-up answers.
    ASSERT_TRUE(VCS_SendNMTService(m_handle, k_Arvo2PEndToEndNode, 0x81, &m_code)) << std::hex << m_code;
    uint8_t bootUp[1] = {0xFF};
    ASSERT_TRUE(VCS_ReadCANFrame(m_handle, 0x700 + k_Arvo2PEndToEndNode, 1, bootUp, 1000, &m_code)) << std::hex << m_code;
    EXPECT_EQ(resets(), std::pair(1u, 1u));
}

TEST_F(Arvo2PCanOpen, CanFramesGoOutAndComeInOnTheControllersNetwork)
{
    const uint8_t resetNode[2] = {0x81, static_cast<uint8_t>(k_Arvo2PEndToEndNode)};
    ASSERT_TRUE(VCS_SendCANFrame(m_handle, 0x000, 2, resetNode, &m_code)) << std::hex << m_code;
    uint8_t bootUp[1] = {0xFF};
    ASSERT_TRUE(VCS_ReadCANFrame(m_handle, 0x700 + k_Arvo2PEndToEndNode, 1, bootUp, 1000, &m_code)) << std::hex << m_code;
    EXPECT_EQ(bootUp[0], 0);
    EXPECT_EQ(WithDevice([](arvosim::CArvo2PDevice& d) { return d.Self().Resets(); }), 1u);
}

}  // namespace
}  // namespace arvo::test
