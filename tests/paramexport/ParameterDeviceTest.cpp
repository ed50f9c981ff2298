// tests/paramexport/ParameterDeviceTest.cpp
// The parameter device against a simulated ARVO4 on serial V2 over a pseudo-terminal, through the
// communication wrapper and every real layer: a dictionary read from a hand-made description
// file is read from the device and written back; the device's request journal shows the order.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/LayerParameterStack.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/rules/ConfigurationDateTimeException.h"
#include "paramexport/rules/SkippedParameterException.h"
#include "paramfiles/DcfParameterFile.h"
#include "platform/MemFile.h"
#include "sim/SimulatedDevice.h"
#include "support/ParameterDeviceFakes.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint8_t kParameterDeviceNode = 1;
constexpr uint32_t kParameterDeviceRefusal = 0x06090030;

// LF to CR LF, so that the description below stays readable.
std::string Crlf(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// A hand-made description of some ARVO4 objects: identity (read only), date and time, one
// mapping of each direction and a few ordinary settings, in this order.
const std::string k_Description = Crlf(R"([MandatoryObjects]
SupportedObjects=1
1=0x1018

[OptionalObjects]
SupportedObjects=4
1=0x1008
2=0x1020
3=0x1600
4=0x1A00

[ManufacturerObjects]
SupportedObjects=3
1=0x3001
2=0x30B2
3=0x607F

[1008]
ParameterName=Manufacturer device name
DataType=0x0009
AccessType=const

[1018]
SubNumber=3
ParameterName=Identity
ObjectType=9

[1018sub0]
ParameterName=Number of entries
DataType=0x0005
AccessType=const

[1018sub1]
ParameterName=Vendor ID
DataType=0x0007
AccessType=ro

[1018sub4]
ParameterName=Serial number
DataType=0x0007
AccessType=ro

[1020]
SubNumber=3
ParameterName=Verify configuration
ObjectType=9

[1020sub0]
ParameterName=Number of entries
DataType=0x0005
AccessType=const

[1020sub1]
ParameterName=Configuration date
DataType=0x0007
AccessType=rw

[1020sub2]
ParameterName=Configuration time
DataType=0x0007
AccessType=rw

[1600]
SubNumber=3
ParameterName=Receive PDO 1 mapping
ObjectType=9

[1600sub0]
ParameterName=Number of mapped objects
DataType=0x0005
AccessType=rw

[1600sub1]
ParameterName=Mapped object 1
DataType=0x0007
AccessType=rw

[1600sub2]
ParameterName=Mapped object 2
DataType=0x0007
AccessType=rw

[1A00]
SubNumber=3
ParameterName=Transmit PDO 1 mapping
ObjectType=9

[1A00sub0]
ParameterName=Number of mapped objects
DataType=0x0005
AccessType=rw

[1A00sub1]
ParameterName=Mapped object 1
DataType=0x0007
AccessType=rw

[1A00sub2]
ParameterName=Mapped object 2
DataType=0x0007
AccessType=rw

[3001]
SubNumber=2
ParameterName=Motor data
ObjectType=9

[3001sub1]
ParameterName=Nominal current
DataType=0x0007
AccessType=rw

[3001sub3]
ParameterName=Number of pole pairs
DataType=0x0005
AccessType=rw

[30B2]
ParameterName=Home current threshold
DataType=0x0006
AccessType=rw

[607F]
ParameterName=Max profile velocity
DataType=0x0007
AccessType=rw
)");

bool LoadDescription(CObjectDictionary& dictionary)
{
    CDcfParameterFile dcf;
    CMemFile file(reinterpret_cast<const uint8_t*>(k_Description.data()), k_Description.size());
    return dcf.Load(nullptr, file, nullptr) && dcf.ReadObjectDictionary(nullptr, dictionary, nullptr);
}

bool SetValue(CObjectDictionary& dictionary, uint16_t index, uint8_t subIndex, const std::string& text)
{
    CObjectEntry* entry = dictionary.FindEntry(index, subIndex);
    return entry != nullptr && entry->SetValueText(text);
}

class ParameterDeviceOnSimulatedArvo4 : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallLayerWiring();
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(kParameterDeviceNode, 1.0);
        ASSERT_TRUE(m_sim->StartOnPty());
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(m_model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", m_sim->PtyPath(), &m_keyHandle,
                                       nullptr));
        m_wrapper.SetCommunicationModel(&m_model);
        m_wrapper.SetKeyHandle(m_keyHandle, CLayerParameterStack());  // the key handle's own node
        m_device.SetCommunication(&m_wrapper);
        m_device.SetReportHandling(&m_report);
        ASSERT_TRUE(LoadDescription(m_dictionary));
    }
    void TearDown() override
    {
        m_model.CloseAllDevices(nullptr);
        m_sim->Stop();
    }
    // The object writes the device received since the journal was last cleared, with their values.
    std::vector<std::string> Writes()
    {
        std::vector<std::string> writes;
        for (const auto& entry : m_sim->Journal().Entries()) {
            uint16_t index = 0;
            uint8_t subIndex = 0;
            if (entry.opCode != arvosim::opcode::kWriteObject ||
                !arvosim::CRequestJournal::ObjectOf(entry.opCode, entry.data, index, subIndex))
                continue;
            const std::vector<uint8_t> value(entry.data.begin() + 4, entry.data.end());
            writes.push_back(WriteText(index, subIndex, LittleEndian(value)));
        }
        return writes;
    }
    int64_t DeviceValue(uint16_t index, uint8_t subIndex)
    {
        return m_sim->WithDevice([&](arvosim::CArvo4Device& d) { return d.Dictionary().Get(index, subIndex); });
    }
    // The changed file: new settings, both mappings with two entries, a date and a time.
    void ChangeForWriting()
    {
        const std::pair<uint16_t, uint8_t> objects[] = {{0x3001, 1}, {0x3001, 3}, {0x30B2, 0}, {0x607F, 0},
                                                        {0x1600, 0}, {0x1600, 1}, {0x1600, 2}, {0x1A00, 0},
                                                        {0x1A00, 1}, {0x1A00, 2}, {0x1020, 1}, {0x1020, 2}};
        const char* values[] = {"3000",       "7",          "250", "30000", "2",          "0x60400010",
                                "0x607A0020", "2",          "0x60410010", "0x60640020", "0x20261215", "0x00223000"};
        for (size_t i = 0; i < std::size(objects); ++i)
            ASSERT_TRUE(SetValue(m_dictionary, objects[i].first, objects[i].second, values[i])) << i;
    }

    CScopedTempRegistry m_registry;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CExportImportCommunicationWrapper m_wrapper;
    CParameterExportImportReportHandling m_report;
    CTestParameterDevice m_device{{MakeRule<CSkippedParameterException>(),
                                   MakeRule<CConfigurationDateTimeException>(uint16_t{0x1020})}};
    CObjectDictionary m_dictionary;
    SDeviceProcess m_run;
};

TEST_F(ParameterDeviceOnSimulatedArvo4, ReadsEveryReadableEntryAsTheDeviceHoldsIt)
{
    ASSERT_TRUE(m_device.ReadObjectDictionary(&m_run.process, m_dictionary, nullptr));
    std::string name;
    ASSERT_TRUE(m_dictionary.FindEntry(0x1008, 0)->GetValueText(name));
    EXPECT_EQ(name, "ARVO4");
    const std::pair<uint16_t, uint8_t> numbers[] = {{0x1018, 0}, {0x1018, 1}, {0x1018, 4}, {0x1020, 0},
                                                    {0x1600, 0}, {0x1600, 1}, {0x1A00, 1}, {0x3001, 1},
                                                    {0x3001, 3}, {0x30B2, 0}, {0x607F, 0}};
    for (const auto& [index, subIndex] : numbers) {
        SCOPED_TRACE(WriteText(index, subIndex, 0));
        const CObjectEntry* entry = m_dictionary.FindEntry(index, subIndex);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(int64_t(LittleEndian(entry->GetValueBytes())), DeviceValue(index, subIndex));
        EXPECT_EQ(entry->GetValueBytes().size(), entry->GetDataTypeSize());
    }
    EXPECT_EQ(m_run.progress.Last(), 1000u);
    EXPECT_FALSE(m_report.HoldsRecords());
}

TEST_F(ParameterDeviceOnSimulatedArvo4, WritesOrdinaryEntriesThenMappingsBySubIndexZeroThenDateAndTime)
{
    ASSERT_TRUE(m_device.ReadObjectDictionary(&m_run.process, m_dictionary, nullptr));
    ChangeForWriting();
    m_sim->Journal().Clear();
    ASSERT_TRUE(m_device.WriteObjectDictionary(&m_run.process, m_dictionary, nullptr));
    const std::vector<std::string> expected = {
        "3001.1=BB8",      "3001.3=7",   "30B2.0=FA",      "607F.0=7530",    // ordinary, in dictionary order
        "1600.0=0",        "1600.1=60400010", "1600.2=607A0020", "1600.0=2",  // receive mapping
        "1A00.0=0",        "1A00.1=60410010", "1A00.2=60640020", "1A00.0=2",  // transmit mapping
        "1020.1=20261215", "1020.2=223000",                                    // date and time last
    };
    EXPECT_EQ(Writes(), expected);
    EXPECT_EQ(DeviceValue(0x1600, 0), 2);
    EXPECT_EQ(DeviceValue(0x1A00, 2), 0x60640020);
    EXPECT_EQ(DeviceValue(0x1020, 2), 0x00223000);
    EXPECT_EQ(m_run.progress.Last(), 1000u);
    EXPECT_FALSE(m_report.HoldsRecords());
}

TEST_F(ParameterDeviceOnSimulatedArvo4, TheDeviceRefusesAMappingEntryWhileTheMappingIsActive)
{
    // The ordinary order would write sub-index 1 while sub-index 0 still says 1.
    uint32_t code = 0;
    const uint32_t value = 0x60400020;
    EXPECT_FALSE(m_wrapper.WriteObject(0x1600, 1, &value, sizeof value, &code));
    EXPECT_EQ(code, 0x08000022u);
    EXPECT_EQ(DeviceValue(0x1600, 1), 0x60400010);
}

TEST_F(ParameterDeviceOnSimulatedArvo4, ARefusedEntryIsReportedWithTheDeviceCodeAndThePassGoesOn)
{
    ASSERT_TRUE(m_device.ReadObjectDictionary(&m_run.process, m_dictionary, nullptr));
    ChangeForWriting();
    m_sim->Journal().RefuseObject(0x30B2, 0, 1, kParameterDeviceRefusal);
    EXPECT_FALSE(m_device.WriteObjectDictionary(&m_run.process, m_dictionary, nullptr));
    EXPECT_EQ(DeviceValue(0x607F, 0), 30000);
    EXPECT_EQ(DeviceValue(0x1020, 1), 0x20261215);
    ASSERT_EQ(m_report.GetNetworks().size(), 1u);
    std::string expectedText;
    m_wrapper.GetErrorText(kParameterDeviceRefusal, expectedText);
    std::string report;
    ASSERT_TRUE(m_report.BuildTextReport(report));
    EXPECT_NE(report.find(expectedText), std::string::npos) << report;
    uint32_t first = 0;
    ASSERT_TRUE(m_report.GetFirstObjectErrorCode(first));
    EXPECT_EQ(first, kParameterDeviceRefusal);
}

TEST_F(ParameterDeviceOnSimulatedArvo4, AStopWritesNoHeldEntryAndEmptiesTheRules)
{
    ChangeForWriting();
    RunningFlag running{1};
    m_run.progress.onProgress = [&](uint32_t) { running = 0; };  // stop after the first written entry
    m_sim->Journal().Clear();
    EXPECT_FALSE(m_device.WriteObjectDictionary(&m_run.process, m_dictionary, &running));
    EXPECT_EQ(Writes(), std::vector<std::string>{"3001.1=BB8"});
    for (const auto& rule : m_device.GetImportRules())
        EXPECT_EQ(rule->GetCount(), 0);
}

TEST(NetworkDeviceParameters, TheRoutingValueGivesTheRemoteNetworkAndNode)
{
    CLayerParameterStack stack;
    ASSERT_TRUE(BuildNetworkDeviceParameters(7, 0x00020300, stack));
    ASSERT_EQ(stack.GetCount(), 1u);
    const CParameterSet* set = stack.GetSet(0);
    ASSERT_NE(set, nullptr);
    const struct {
        const char* name;
        std::vector<uint8_t> value;
    } cases[] = {{"NodeId", {7}}, {"RemoteNetworkId", {2, 0}}, {"RemoteNodeId", {3}}};
    for (const auto& c : cases) {
        const CParameterSetEntry* entry = set->FindEntry(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(entry->GetValue().begin(), entry->GetValue().end()), c.value) << c.name;
    }
}

}  // namespace
}  // namespace arvo::test
