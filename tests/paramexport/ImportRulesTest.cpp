// tests/paramexport/ImportRulesTest.cpp
// The import rules as a device uses them while it writes a file's dictionary: what reaches the
// device, in which order, what the report holds and how far the progress runs.

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/rules/AxisDataException.h"
#include "paramexport/rules/ConfigurationDateTimeException.h"
#include "paramexport/rules/PdoParameterException.h"
#include "paramexport/rules/SkippedParameterException.h"
#include "support/FakeExportImportWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using SEntry = SFileEntry;

// The rules of a CANopen device of the ARVO kind, date and time at the given object.
CTestParameterDevice RuleDevice(uint16_t dateTimeIndex)
{
    return CTestParameterDevice({MakeRule<CSkippedParameterException>(), MakeRule<CAxisDataException>(),
                                 MakeRule<CConfigurationDateTimeException>(dateTimeIndex)});
}

constexpr uint32_t ImportRulesU8 = kObjUInt8;
constexpr uint32_t ImportRulesU16 = kObjUInt16;
constexpr uint32_t kImportRulesU32 = kObjUInt32;
constexpr uint32_t kImportRulesRefused = 0x06090030;

// A PDO the device holds valid before the import: its mapping object, COB-ID and count.
struct SHeldPdo {
    uint16_t mapping;
    uint32_t cobId;
    uint8_t count;
};

struct SRuleCase {
    const char* name;
    uint16_t dateTimeIndex;
    std::vector<SEntry> file;
    std::vector<std::pair<uint16_t, uint8_t>> refused;
    std::vector<std::string> writes;
    bool result;
    size_t reportLines;
    std::vector<SHeldPdo> held = {};
};

class ImportRules : public ::testing::TestWithParam<SRuleCase> {};

// The device changes its PDOs as a CiA 301 device does: a row writes a valid PDO's mapping only
// when it makes the PDO invalid first.
TEST_P(ImportRules, WriteTheHeldEntriesInTheirOrderAfterTheOthers)
{
    const SRuleCase& c = GetParam();
    CFakeExportImportWrapper wrapper;
    wrapper.checksPdoRemapping = true;
    for (const SHeldPdo& pdo : c.held)
        wrapper.HoldValidPdo(pdo.mapping, pdo.cobId, pdo.count);
    CParameterExportImportReportHandling report;
    CTestParameterDevice device = RuleDevice(c.dateTimeIndex);
    device.SetCommunication(&wrapper);
    device.SetReportHandling(&report);
    for (const auto& object : c.refused)
        wrapper.refusals[object] = kImportRulesRefused;
    const auto dictionary = FileDictionary(c.file);
    SDeviceProcess run;

    EXPECT_EQ(device.WriteObjectDictionary(&run.process, *dictionary, nullptr), c.result);
    EXPECT_EQ(wrapper.writes, c.writes);
    EXPECT_EQ(run.progress.Last(), 1000u);
    size_t lines = 0;
    for (const auto& network : report.GetNetworks())
        lines += network->GetObjectErrors().size();
    EXPECT_EQ(lines, c.reportLines);
    for (const auto& rule : device.GetImportRules())
        EXPECT_EQ(rule->GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRules,
    ::testing::Values(
        SRuleCase{"MappingBySubIndexZero", 0x1020,
                  {{0x1A00, 0, ImportRulesU8, "2"}, {0x1A00, 1, kImportRulesU32, "0x60410010"}, {0x1A00, 2, kImportRulesU32, "0x60640020"}},
                  {},
                  {"1800.1=80000181", "1A00.0=0", "1A00.1=60410010", "1A00.2=60640020", "1A00.0=2", "1800.1=181"},
                  true, 0, {{0x1A00, 0x181, 1}}},
        SRuleCase{"CountTakenSecondIsStillWrittenFirstAndLast", 0x1020,
                  {{0x1600, 1, kImportRulesU32, "0x60400010"}, {0x1600, 0, ImportRulesU8, "2"}, {0x1600, 2, kImportRulesU32, "0x607A0020"}},
                  {},
                  {"1400.1=80000201", "1600.0=0", "1600.1=60400010", "1600.2=607A0020", "1600.0=2", "1400.1=201"},
                  true, 0, {{0x1600, 0x201, 1}}},
        SRuleCase{"EachMappingWholeInTheOrderFirstNamed", 0x1020,
                  {{0x1A00, 0, ImportRulesU8, "1"}, {0x1600, 0, ImportRulesU8, "1"}, {0x1600, 1, kImportRulesU32, "5"}, {0x1A00, 1, kImportRulesU32, "6"}},
                  {},
                  {"1800.1=80000181", "1A00.0=0", "1A00.1=6", "1A00.0=1", "1800.1=181",
                   "1400.1=80000201", "1600.0=0", "1600.1=5", "1600.0=1", "1400.1=201"},
                  true, 0, {{0x1600, 0x201, 2}, {0x1A00, 0x181, 2}}},
        SRuleCase{"ARefusedEntryEndsItsMappingOnly", 0x1020,
                  {{0x1600, 0, ImportRulesU8, "2"}, {0x1600, 1, kImportRulesU32, "5"}, {0x1600, 2, kImportRulesU32, "6"},
                   {0x1A00, 0, ImportRulesU8, "1"}, {0x1A00, 1, kImportRulesU32, "7"}},
                  {{0x1600, 1}},
                  {"1400.1=80000201", "1600.0=0", "1600.1=5",
                   "1800.1=80000181", "1A00.0=0", "1A00.1=7", "1A00.0=1", "1800.1=181"},
                  false, 1, {{0x1600, 0x201, 1}, {0x1A00, 0x181, 1}}},
        SRuleCase{"AMappingWithoutCountIsNotWrittenAndNotReported", 0x1020,
                  {{0x1600, 1, kImportRulesU32, "5"}, {0x1600, 2, kImportRulesU32, "6"}, {0x6081, 0, kImportRulesU32, "9"}},
                  {},
                  {"6081.0=9"},
                  false, 0},
        SRuleCase{"APdoGoesInvalidBeforeItsMappingAndGetsItsCobIdLast", 0x1020,
                  {{0x1800, 1, kImportRulesU32, "0x181"}, {0x1A00, 0, ImportRulesU8, "0"}},
                  {},
                  {"1800.1=80000181", "1A00.0=0", "1A00.0=0", "1800.1=181"},
                  true, 0, {{0x1A00, 0x181, 1}}},
        SRuleCase{"SkippedObjectsNeverReachTheDevice", 0x1020,
                  {{0x1010, 1, kImportRulesU32, "0x65766173"}, {0x6089, 0, ImportRulesU8, "0"}, {0x1011, 2, kImportRulesU32, "1"}, {0x1003, 0, ImportRulesU8, "0"}},
                  {},
                  {"1011.2=1"},
                  true, 0},
        SRuleCase{"OnlyTheTimeIsWrittenAfterEverything", 0x1020,
                  {{0x1020, 2, kImportRulesU32, "0x223000"}, {0x1600, 0, ImportRulesU8, "0"}, {0x607F, 0, kImportRulesU32, "100"}},
                  {},
                  {"607F.0=64", "1400.1=80000201", "1600.0=0", "1600.0=0", "1400.1=201", "1020.2=223000"},
                  true, 0, {{0x1600, 0x201, 1}}},
        SRuleCase{"DateAndTimeOfAnotherObject", 0x2F20,
                  {{0x2F20, 2, kImportRulesU32, "2"}, {0x2F20, 1, kImportRulesU32, "1"}, {0x1020, 1, kImportRulesU32, "3"}},
                  {},
                  {"1020.1=3", "2F20.1=1", "2F20.2=2"},
                  true, 0},
        SRuleCase{"AxisDataZeroedThenWritten", 0x1020,
                  {{0x5280, 1, ImportRulesU16, "11"}, {0x5281, 1, ImportRulesU16, "12"}, {0x5280, 2, ImportRulesU16, "13"}},
                  {},
                  {"5280.2=D", "5280.1=0", "5281.1=0", "5280.1=B", "5281.1=C"},
                  true, 0},
        SRuleCase{"ARefusedDateIsReportedAndTheTimeStillWritten", 0x1020,
                  {{0x1020, 1, kImportRulesU32, "1"}, {0x1020, 2, kImportRulesU32, "2"}},
                  {{0x1020, 1}},
                  {"1020.1=1", "1020.2=2"},
                  false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImportRules, EachRuleAdvancesTheProgressByWhatItHeld)
{
    CFakeExportImportWrapper wrapper;
    wrapper.checksPdoRemapping = true;
    wrapper.HoldValidPdo(0x1A00, 0x181, 1);
    const auto dictionary = FileDictionary({{0x1A00, 0, ImportRulesU8, "2"}, {0x1A00, 1, kImportRulesU32, "1"}, {0x1A00, 2, kImportRulesU32, "2"},
                                               {0x5280, 1, ImportRulesU16, "1"}, {0x5281, 1, ImportRulesU16, "2"}});
    const struct {
        std::unique_ptr<CParameterException> rule;
        int32_t growth;
    } cases[] = {{std::make_unique<CPdoParameterException>(), 3}, {std::make_unique<CAxisDataException>(), 4}};
    for (const auto& c : cases) {
        c.rule->SetCommunication(&wrapper);
        for (const auto& entry : dictionary->GetEntries())
            c.rule->TakeObject(static_cast<CObjectEntry*>(entry.get()));
        int32_t progress = 10;
        EXPECT_TRUE(c.rule->WriteHeld(nullptr, progress, nullptr));
        EXPECT_EQ(progress, 10 + c.growth);
        EXPECT_EQ(c.rule->GetCount(), 0);
    }
}

TEST(ImportRules, AStopInTheOrdinaryPassLeavesEveryRuleUnwrittenAndEmpty)
{
    CFakeExportImportWrapper wrapper;
    CTestParameterDevice device = RuleDevice(0x1020);
    device.SetCommunication(&wrapper);
    const auto dictionary = FileDictionary({{0x1A00, 0, ImportRulesU8, "1"}, {0x1A00, 1, kImportRulesU32, "1"}, {0x607F, 0, kImportRulesU32, "1"},
                                               {0x1020, 1, kImportRulesU32, "1"}, {0x6081, 0, kImportRulesU32, "2"}});
    RunningFlag running{1};
    SDeviceProcess run;
    run.progress.onProgress = [&](uint32_t) { running = 0; };
    EXPECT_FALSE(device.WriteObjectDictionary(&run.process, *dictionary, &running));
    EXPECT_EQ(wrapper.writes, std::vector<std::string>{"607F.0=1"});
    for (const auto& rule : device.GetImportRules())
        EXPECT_EQ(rule->GetCount(), 0);
}

TEST(ImportRules, WithoutWrapperAxisDataKeepsTheProgressAndDateTimeFails)
{
    const auto dictionary = FileDictionary({{0x5280, 1, ImportRulesU16, "1"}, {0x1020, 1, kImportRulesU32, "1"}});
    CAxisDataException axis;
    CConfigurationDateTimeException dateTime(0x1020);
    for (const auto& entry : dictionary->GetEntries()) {
        axis.TakeObject(static_cast<CObjectEntry*>(entry.get()));
        dateTime.TakeObject(static_cast<CObjectEntry*>(entry.get()));
    }
    int32_t progress = 0;
    EXPECT_FALSE(axis.WriteHeld(nullptr, progress, nullptr));
    EXPECT_EQ(progress, 0);
    EXPECT_FALSE(dateTime.WriteHeld(nullptr, progress, nullptr));
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(axis.GetCount() + dateTime.GetCount(), 0);
}

}  // namespace
}  // namespace arvo::test
