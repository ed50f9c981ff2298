// tests/paramexport/ParameterDictionaryPassesTest.cpp
// Writing the parameter dictionaries of the XML parameter files: the rules on parameter entries
// (servo tuning outputs last, mappings by the sub-index 0 protocol), the description's access
// rights, and the report of a refused parameter with its value and unit.

#include "description/Labels.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterUnit.h"
#include "dictionary/ParameterDictionary.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/rules/PeliraPdoParameterException.h"
#include "paramexport/rules/ZeltaTuningOutputParameterException.h"
#include "support/FakeExportImportWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

struct SParameter {
    uint16_t index;
    uint8_t subIndex;
    const char* type;  // "USINT", "UINT", "UDINT"
    uint32_t value;
    int32_t access;    // 2 read, 3 write, 4 readWrite
    const char* unit;  // empty for none
};

std::unique_ptr<CParameterEntry> ParameterDictionaryPassesParameter(const SParameter& p)
{
    CParameterSimpleDataType type;
    type.SetTypeName(p.type);
    auto entry = std::make_unique<CParameterEntry>();
    CParameterAccess access;
    access.m_code = p.access;
    CLabels labels;
    labels.AddLabel("en", "Parameter " + WriteText(p.index, p.subIndex, 0), false);
    entry->Initialize("P" + WriteText(p.index, p.subIndex, 0), "true", "", p.index, p.subIndex, labels, &type, "",
                      access, "", nullptr, "", "");
    EXPECT_TRUE(entry->Value().SetScaledValueWith(1.0, 0.0, double(p.value))) << p.index;
    if (*p.unit != '\0') {
        auto unit = std::make_unique<CParameterUnit>();
        unit->m_labels.AddLabel("en", p.unit, false);
        entry->AddUnit(std::move(unit));
    }
    return entry;
}

std::unique_ptr<CParameterDictionary> ParameterDictionaryPassesDictionary(const std::vector<SParameter>& parameters)
{
    auto dictionary = std::make_unique<CParameterDictionary>();
    for (const SParameter& p : parameters)
        EXPECT_TRUE(dictionary->AddEntry(ParameterDictionaryPassesParameter(p).get()));
    return dictionary;
}

constexpr int32_t RW = 4;

TEST(ParameterDictionaryPasses, TuningOutputsGoLastAndARefusalIsReportedWithValueAndUnit)
{
    CFakeExportImportWrapper wrapper;
    wrapper.refusals[{0x3303, 1}] = 0x06090030;
    CParameterExportImportReportHandling report;
    CTestParameterDevice device({MakeRule<CZeltaTuningOutputParameterException>()});
    device.SetCommunication(&wrapper);
    device.SetReportHandling(&report);
    const auto dictionary = ParameterDictionaryPassesDictionary({{0x3303, 1, "UINT", 500, RW, "mA"},
                                        {0x3000, 0, "UINT", 7, RW, ""},
                                        {0x3302, 0, "UINT", 2, RW, ""},
                                        {0x3304, 2, "UDINT", 3, RW, ""}});
    SDeviceProcess run;
    EXPECT_FALSE(device.WriteParameterDictionary(&run.process, *dictionary, nullptr));
    EXPECT_EQ(wrapper.writes, (std::vector<std::string>{"3000.0=7", "3303.1=1F4", "3302.0=2", "3304.2=3"}));
    EXPECT_EQ(run.progress.Last(), 1000u);
    ASSERT_EQ(report.GetNetworks().size(), 1u);
    ASSERT_EQ(report.GetNetworks()[0]->GetObjectErrors().size(), 1u);
    std::string text;
    ASSERT_TRUE(report.BuildTextReport(text));
    EXPECT_NE(text.find("500 mA"), std::string::npos) << text;
}

TEST(ParameterDictionaryPasses, MappingParametersFollowTheSubIndexZeroProtocol)
{
    CFakeExportImportWrapper wrapper;
    CTestParameterDevice device({MakeRule<CPeliraPdoParameterException>(),
                                 MakeRule<CPeliraEtherCATSyncManagerException>()});
    device.SetCommunication(&wrapper);
    const auto dictionary = ParameterDictionaryPassesDictionary({{0x1C12, 1, "UINT", 0x1600, RW, ""},
                                        {0x1A00, 1, "UDINT", 0x60410010, RW, ""},
                                        {0x1A00, 0, "USINT", 1, RW, ""},
                                        {0x1C12, 0, "USINT", 1, RW, ""},
                                        {0x6040, 0, "UINT", 15, RW, ""}});
    SDeviceProcess run;
    EXPECT_TRUE(device.WriteParameterDictionary(&run.process, *dictionary, nullptr));
    EXPECT_EQ(wrapper.writes, (std::vector<std::string>{"6040.0=F", "1A00.0=0", "1A00.1=60410010", "1A00.0=1",
                                                        "1C12.0=0", "1C12.1=1600", "1C12.0=1"}));
    EXPECT_EQ(run.progress.Last(), 1000u);
}

TEST(ParameterDictionaryPasses, OnlyWhatTheDescriptionLetsWriteIsWrittenAndTheFirstRuleHoldsIt)
{
    const std::vector<SParameter> file = {{0x3000, 0, "UINT", 1, RW, ""},
                                          {0x3001, 0, "UINT", 2, RW, ""},
                                          {0x3002, 0, "UINT", 3, RW, ""},
                                          {0x3302, 0, "UINT", 4, RW, ""}};
    const auto description = ParameterDictionaryPassesDictionary({{0x3000, 0, "UINT", 0, 2, ""},
                                         {0x3001, 0, "UINT", 0, 3, ""},
                                         {0x3302, 0, "UINT", 0, RW, ""}});
    const struct {
        bool writable;  // WriteWritableParameters, else WriteParameterDictionary
        std::vector<std::string> writes;
    } cases[] = {
        {true, {"3001.0=2", "3302.0=4"}},
        {false, {"3000.0=1", "3001.0=2", "3002.0=3", "3302.0=4", "3302.0=4"}},
    };
    for (const auto& c : cases) {
        CFakeExportImportWrapper wrapper;
        // Two rules that both take the tuning output: all are asked, except by the writable pass.
        CTestParameterDevice device({MakeRule<CZeltaTuningOutputParameterException>(),
                                     MakeRule<CZeltaTuningOutputParameterException>()});
        device.SetCommunication(&wrapper);
        const auto dictionary = ParameterDictionaryPassesDictionary(file);
        SDeviceProcess run;
        EXPECT_TRUE(c.writable ? device.WriteWritableParameters(&run.process, *dictionary, *description, nullptr)
                               : device.WriteParameterDictionary(&run.process, *dictionary, nullptr));
        EXPECT_EQ(wrapper.writes, c.writes);
    }
}

}  // namespace
}  // namespace arvo::test
