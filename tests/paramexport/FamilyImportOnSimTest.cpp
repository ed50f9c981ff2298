// tests/paramexport/FamilyImportOnSimTest.cpp
// The family parameter devices importing a file into a simulated controller through every real
// layer, over the very link the file's link settings describe: the controller receives exactly
// the settings of the other links and keeps its node id; input and output assignments change in
// an order the controller accepts, which refuses a value another sub-entry still holds; and the
// link still answers afterwards.

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/CANopenSimSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using SEntry = SFileEntry;

struct SDeviceValue {
    uint16_t index;
    uint8_t subIndex;
    int64_t value;
};

struct SImportCase {
    const char* name;
    SSimLink link;
    std::vector<SDeviceValue> device;  // set on the controller before the import
    std::vector<SEntry> file;
    std::vector<std::string> writes;   // what the controller received, in order
    bool result = true;
    size_t reportLines = 0;
};

constexpr uint32_t FamilyImportOnSimU8 = kObjUInt8;
constexpr uint32_t FamilyImportOnSimU16 = kObjUInt16;

// Node id 5 and new settings of every link.
const std::vector<SEntry> k_LinkFile = {
    {0x2000, 0, FamilyImportOnSimU8, "5"}, {0x2001, 0, FamilyImportOnSimU16, "3"}, {0x2002, 0, FamilyImportOnSimU16, "2"}, {0x2005, 0, FamilyImportOnSimU16, "100"}};
const std::vector<SEntry> k_PlcLinkFile = {{0x2000, 0, FamilyImportOnSimU8, "5"},  {0x2001, 0, FamilyImportOnSimU16, "3"},   {0x2007, 0, FamilyImportOnSimU16, "70"},
                                           {0x2002, 0, FamilyImportOnSimU16, "2"}, {0x2005, 0, FamilyImportOnSimU16, "100"}, {0x2006, 0, FamilyImportOnSimU16, "60"}};

const SSimLink k_Arvo2OnCan{"VAVAD 2", "ARVO2", "CANopen", "", ESimModel::Arvo2};
const SSimLink k_Arvo2OnRs232{"VAVAD 2", "ARVO2", "DRAVO_RS232", "RS232", ESimModel::Arvo2};
const SSimLink k_Arvo4OnSerialV2{"VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", ESimModel::Arvo4};
const SSimLink k_ArvoPOnInfoteam{"DRIVE", "ARVO P", "INFOTEAM SERIAL", "RS232", ESimModel::ArvoP};
const SSimLink k_Arvo2POnRs232{"PLC 2", "ARVO2 P", "DRAVO SERIAL V2", "RS232", ESimModel::Arvo2P};
const SSimLink k_Arvo2POnUsb{"PLC 2", "ARVO2 P", "DRAVO SERIAL V2", "USB", ESimModel::Arvo2P};

const SImportCase k_LinkCases[] = {
    {"Arvo2OverCanOpen", k_Arvo2OnCan, {}, k_LinkFile, {"2002.0=2", "2005.0=64"}},
    {"Arvo2OverSerialV1", k_Arvo2OnRs232, {}, k_LinkFile, {"2001.0=3"}},
    {"Arvo4OverSerialV2OnRs232", k_Arvo4OnSerialV2, {}, k_LinkFile, {"2001.0=3", "2005.0=64"}},
    {"ArvoPOverInfoteam",
     k_ArvoPOnInfoteam,
     {},
     {{0x5000, 0, FamilyImportOnSimU8, "5"}, {0x5001, 0, FamilyImportOnSimU16, "3"}, {0x2002, 0, FamilyImportOnSimU16, "2"}, {0x5005, 0, FamilyImportOnSimU16, "100"}},
     {"5001.0=3"}},
    {"Arvo2POverSerialV2OnUsb", k_Arvo2POnUsb, {}, k_PlcLinkFile, {"2001.0=3", "2007.0=46", "2002.0=2", "2005.0=64"}},
    {"Arvo2POverSerialV2OnRs232", k_Arvo2POnRs232, {}, k_PlcLinkFile, {"2001.0=3", "2007.0=46", "2006.0=3C"}},
    {"Arvo2PWith2007Without2001", k_Arvo2POnRs232, {}, {{0x2007, 0, FamilyImportOnSimU16, "70"}}, {"2007.0=46"}},
};

const SSimLink k_ArvoOnRs232{"DRIVE", "ARVO", "DRAVO_RS232", "RS232", ESimModel::Arvo};

const SImportCase k_InputOutputCases[] = {
    // Writing sub 1 = 0 would collide with sub 2: sub 2 moves to the lowest free value first.
    {"Arvo2MovesAConflictingHolderAside",
     k_Arvo2OnRs232,
     {{0x2070, 1, 3}, {0x2070, 2, 0}},
     {{0x2070, 1, FamilyImportOnSimU16, "0"}, {0x2070, 2, FamilyImportOnSimU16, "3"}},
     {"2070.2=1", "2070.1=0", "2070.2=3"}},
    // The second functionality entry is read-only: the third is not written any more.
    {"ArvoWritesFunctionalitiesAfterTheRecordsUntilTheFirstRefusal",
     k_ArvoOnRs232,
     {},
     {{0x2071, 2, FamilyImportOnSimU16, "1"}, {0x2071, 1, FamilyImportOnSimU16, "2"}, {0x2070, 1, FamilyImportOnSimU16, "1"}, {0x2078, 2, FamilyImportOnSimU16, "3"}},
     {"2070.1=1", "2071.2=1", "2071.1=2"},
     false,
     1},
    // Sub 0 is taken and never written; it does not count as a listed output, so every other
    // output is cleared before output 1 takes the function output 4 held.
    {"Arvo4TakesSubIndexZeroAndClearsEveryOtherOutput",
     k_Arvo4OnSerialV2,
     {{0x3151, 4, 2}},
     {{0x3151, 0, FamilyImportOnSimU8, "4"}, {0x3151, 1, FamilyImportOnSimU8, "2"}},
     {"3151.2=FF", "3151.3=FF", "3151.4=FF", "3151.1=FF", "3151.1=2"}},
};

size_t ReportLines(const CParameterExportImportReportHandling& report)
{
    size_t lines = 0;
    for (const auto& network : report.GetNetworks())
        lines += network->GetObjectErrors().size();
    return lines;
}

class FamilyImportOnSim : public ::testing::TestWithParam<SImportCase> {
protected:
    void TearDown() override { m_session.Close(); }
    CFamilySimSession m_session;
};

TEST_P(FamilyImportOnSim, WritesWhatTheFamilysRulesLetThroughInTheirOrder)
{
    const SImportCase& c = GetParam();
    m_session.Open(c.link);
    ASSERT_FALSE(HasFatalFailure());
    for (const SDeviceValue& v : c.device)
        m_session.Set(v.index, v.subIndex, v.value);
    const auto file = FileDictionary(c.file);
    m_session.Journal().Clear();
    SDeviceProcess run;

    EXPECT_EQ(m_session.Device().WriteObjectDictionary(&run.process, *file, nullptr), c.result);
    EXPECT_EQ(m_session.Writes(), c.writes);
    EXPECT_EQ(ReportLines(m_session.Report()), c.reportLines);
    EXPECT_EQ(run.progress.Last(), 1000u);
    EXPECT_EQ(m_session.NodeIdOverTheLink(), k_Node) << "the link answers with the node id it had";
}

INSTANTIATE_TEST_SUITE_P(Links, FamilyImportOnSim, ::testing::ValuesIn(k_LinkCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(InputsOutputs, FamilyImportOnSim, ::testing::ValuesIn(k_InputOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
