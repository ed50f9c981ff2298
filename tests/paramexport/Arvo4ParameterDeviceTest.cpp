// tests/paramexport/Arvo4ParameterDeviceTest.cpp
// The ARVO4 parameter device importing into a simulated ARVO4 on serial V2 over a
// pseudo-terminal, through every real layer: the link in use keeps its settings, the node its
// id, and the input functions (which the device holds each once) never collide while they change.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/LayerParameterStack.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/FamilyParameterDevices.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "sim/SimulatedDevice.h"
#include "support/ParameterDeviceFakes.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint8_t kNode = 1;

using SEntry = SFileEntry;

// A file with a new node id and link settings, and input functions 1 to 4 on inputs 1 to 4.
const SEntry k_File[] = {
    {0x2000, 0, kObjUInt8, "5"},    {0x2001, 0, kObjUInt16, "3"}, {0x2002, 0, kObjUInt16, "2"},
    {0x2005, 0, kObjUInt16, "100"}, {0x3142, 1, kObjUInt8, "1"},  {0x3142, 2, kObjUInt8, "2"},
    {0x3142, 3, kObjUInt8, "3"},    {0x3142, 4, kObjUInt8, "4"},
};

// A simulated controller on a pseudo-terminal, opened through every real layer.
class CSimulatedImport {
protected:
    void Open(const char* deviceName, const char* stack, arvosim::ESerialProtocol protocol,
              const std::vector<SEntry>& file)
    {
        InstallLayerWiring();
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(kNode, 1.0);
        m_sim->SetProtocol(protocol);
        ASSERT_TRUE(m_sim->StartOnPty());
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(m_model.OpenDevice("VAVAD 2", deviceName, stack, "RS232", m_sim->PtyPath(), &m_keyHandle, nullptr));
        m_wrapper.SetCommunicationModel(&m_model);
        m_wrapper.SetKeyHandle(m_keyHandle, CLayerParameterStack());
        AddFileEntries(m_dictionary, file);
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
    void Close()
    {
        m_model.CloseAllDevices(nullptr);
        if (m_sim)
            m_sim->Stop();
    }
    void Connect(CParameterDevice& device)
    {
        device.SetPause({});
        device.SetCommunication(&m_wrapper);
        device.SetReportHandling(&m_report);
    }
    std::vector<std::string> Writes()
    {
        std::vector<std::string> writes;
        for (const auto& entry : m_sim->Journal().Entries()) {
            uint16_t index = 0;
            uint8_t subIndex = 0;
            if (entry.opCode != arvosim::opcode::kWriteObject ||
                !arvosim::CRequestJournal::ObjectOf(entry.opCode, entry.data, index, subIndex))
                continue;
            writes.push_back(WriteText(index, subIndex, LittleEndian({entry.data.begin() + 4, entry.data.end()})));
        }
        return writes;
    }
    int64_t DeviceValue(uint16_t index, uint8_t subIndex)
    {
        return m_sim->WithDevice([&](arvosim::CArvo4Device& d) { return d.Dictionary().Get(index, subIndex); });
    }

    CScopedTempRegistry m_registry;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CExportImportCommunicationWrapper m_wrapper;
    CParameterExportImportReportHandling m_report;
    CObjectDictionary m_dictionary;
    SDeviceProcess m_run;
};

class Arvo4ParameterDeviceOnSimulatedArvo4 : public ::testing::Test, protected CSimulatedImport {
protected:
    void SetUp() override
    {
        Open("ARVO4", "DRAVO SERIAL V2", arvosim::ESerialProtocol::V2, {std::begin(k_File), std::end(k_File)});
        // Inputs 5 to 8 hold the functions the file gives to inputs 1 to 4.
        m_sim->WithDevice([](arvosim::CArvo4Device& d) {
            for (uint8_t sub = 5; sub <= 8; ++sub)
                d.Dictionary().Set(0x3142, sub, sub - 4);
            return 0;
        });
        m_sim->Journal().Clear();
    }
    void TearDown() override { Close(); }
};

TEST_F(Arvo4ParameterDeviceOnSimulatedArvo4, KeepsTheLinkAndNodeAndFreesEachInputFunctionBeforeItMoves)
{
    CArvo4ParameterDevice device;
    Connect(device);
    ASSERT_TRUE(device.WriteObjectDictionary(&m_run.process, m_dictionary, nullptr));
    const std::vector<std::string> expected = {
        "2001.0=3",  "2005.0=64",                            // not the serial V2 settings
        "3142.5=FF", "3142.6=FF", "3142.7=FF", "3142.8=FF",  // unlisted inputs cleared
        "3142.1=FF", "3142.2=FF", "3142.3=FF", "3142.4=FF",  // changed inputs cleared
        "3142.1=1",  "3142.2=2",  "3142.3=3",  "3142.4=4",
    };
    EXPECT_EQ(Writes(), expected);
    EXPECT_FALSE(m_report.HoldsRecords());
    EXPECT_EQ(m_run.progress.Last(), 1000u);
    // The link still answers, with the node id and serial setting it had.
    uint8_t nodeId = 0;
    uint32_t code = 0;
    ASSERT_TRUE(m_wrapper.ReadObject(0x2000, 0, &nodeId, 1, &code));
    EXPECT_EQ(nodeId, kNode);
    EXPECT_EQ(DeviceValue(0x2002, 0), 5);
    EXPECT_EQ(DeviceValue(0x3142, 8), 255);
}

TEST_F(Arvo4ParameterDeviceOnSimulatedArvo4, WithoutTheRulesTheDeviceRefusesAFunctionAnotherInputHolds)
{
    CTestParameterDevice device;
    Connect(device);
    EXPECT_FALSE(device.WriteObjectDictionary(&m_run.process, m_dictionary, nullptr));
    EXPECT_TRUE(m_report.HoldsRecords());
    EXPECT_EQ(DeviceValue(0x3142, 1), 255);
}

}  // namespace
}  // namespace arvo::test
