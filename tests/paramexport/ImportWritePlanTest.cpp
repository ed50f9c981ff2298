// tests/paramexport/ImportWritePlanTest.cpp
// The write plan of an ARVO4 import, made whole before the first write: what the file
// configures in the order the rules give (each PDO made invalid, its communication parameters,
// its mapping by count, its COB-ID last; the motor rule's preparation with what a refusal calls
// for), the reads it needed, and what stands in the way of writing at all.

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/FamilyParameterDevices.h"
#include "paramexport/ImportWritePlan.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "support/FakeExportImportWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {
namespace {

using Key = std::pair<uint16_t, uint8_t>;

// A read-write entry of the file; without a value text, one the file leaves at its default.
void AddPlanEntry(CObjectDictionary& dictionary, uint16_t index, uint8_t subIndex, uint32_t type, const char* value,
                  const char* defaultValue = "")
{
    CObjectEntry entry;
    entry.m_index = index;
    entry.m_subIndex = subIndex;
    entry.m_dataType = type;
    entry.m_accessType = kObjAccessRW;
    entry.m_defaultValue = defaultValue;
    entry.m_parameterName = "Object " + WriteText(index, subIndex, 0);
    if (value != nullptr) {
        EXPECT_TRUE(entry.SetValueText(value)) << value;
    }
    dictionary.AddEntry(&entry);
}

std::vector<std::string> StepTexts(const CImportWritePlan& plan)
{
    std::vector<std::string> texts;
    for (const CImportWritePlan::SStep& step : plan.Steps())
        texts.push_back(CImportWritePlan::StepText(step));
    return texts;
}

class ImportWritePlan : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_device.SetPause({});
        m_device.SetCommunication(&m_wrapper);
        m_device.SetReportHandling(&m_report);
        m_wrapper.checksPdoRemapping = true;  // the device changes its PDOs as a CiA 301 device does
        m_wrapper.objects[{0x1400, 1}] = {0x01, 0x02, 0x00, 0x00};  // RPDO 1 valid on 0x201
        m_wrapper.objects[{0x1800, 1}] = {0x81, 0x01, 0x00, 0x00};
        m_wrapper.objects[{0x2011, 0}] = {0x01};  // a positioning controller
        m_wrapper.objects[{0x2EC9, 0x0A}] = {0x00};
    }
    // Two PDOs the file configures, two it leaves at their defaults, an ordinary object and
    // the motor type with the sensor configuration.
    void FillFile()
    {
        AddPlanEntry(m_file, 0x1400, 1, kObjUInt32, nullptr);
        AddPlanEntry(m_file, 0x1401, 1, kObjUInt32, nullptr);
        AddPlanEntry(m_file, 0x1600, 0, kObjUInt8, "1");
        AddPlanEntry(m_file, 0x1600, 1, kObjUInt32, "0x607A0020");
        AddPlanEntry(m_file, 0x1601, 0, kObjUInt8, nullptr);
        AddPlanEntry(m_file, 0x1601, 1, kObjUInt32, nullptr);
        AddPlanEntry(m_file, 0x1800, 1, kObjUInt32, "0x40000181");
        AddPlanEntry(m_file, 0x1800, 3, kObjUInt16, "100");
        AddPlanEntry(m_file, 0x1A00, 0, kObjUInt8, "1");
        AddPlanEntry(m_file, 0x1A00, 1, kObjUInt32, "0x60410010");
        AddPlanEntry(m_file, 0x1A01, 0, kObjUInt8, nullptr);
        AddPlanEntry(m_file, 0x3000, 2, kObjUInt32, "2", "0x3");
        AddPlanEntry(m_file, 0x6065, 0, kObjUInt32, "1000");
        AddPlanEntry(m_file, 0x6402, 0, kObjUInt16, "1");
    }

    CFakeExportImportWrapper m_wrapper;
    CParameterExportImportReportHandling m_report;
    CArvo4ParameterDevice m_device;
    CObjectDictionary m_file;
    SDeviceProcess m_run;
};

TEST_F(ImportWritePlan, HoldsWhatTheFileConfiguresInTheRulesOrderAndReadsBeforeAnyWrite)
{
    FillFile();
    CImportWritePlan plan;
    ASSERT_TRUE(plan.Make(m_device, m_file, nullptr));
    EXPECT_TRUE(plan.IsChecked());
    EXPECT_EQ(StepTexts(plan), (std::vector<std::string>{
                                   "0x6065/0 := 0x000003E8 (4 bytes): the file's value",
                                   "0x1400/1 := 0x80000201 (4 bytes): RPDO 1 made invalid",
                                   "0x1600/0 := 0x00 (1 byte): RPDO 1 mapping cleared",
                                   "0x1600/1 := 0x607A0020 (4 bytes): RPDO 1 mapping entry",
                                   "0x1600/0 := 0x01 (1 byte): RPDO 1 mapping count",
                                   "0x1400/1 := 0x00000201 (4 bytes): RPDO 1 COB-ID as the device held it",
                                   "0x1800/1 := 0xC0000181 (4 bytes): TPDO 1 made invalid",
                                   "0x1800/3 := 0x0064 (2 bytes): TPDO 1 communication parameter",
                                   "0x1A00/0 := 0x00 (1 byte): TPDO 1 mapping cleared",
                                   "0x1A00/1 := 0x60410010 (4 bytes): TPDO 1 mapping entry",
                                   "0x1A00/0 := 0x01 (1 byte): TPDO 1 mapping count",
                                   "0x1800/1 := 0x40000181 (4 bytes): TPDO 1 COB-ID as the file gives it",
                                   "0x3000/2 := 0x00000001 (4 bytes): the sensor configuration's preparation, the "
                                   "description's default where it is refused",
                                   "0x6402/0 := 0x0001 (2 bytes): the file's value",
                                   "0x3000/2 := 0x00000002 (4 bytes): the file's value",
                               }));
    // Each PDO is one group; the preparation's refusal calls for the description's default.
    std::vector<uint32_t> groups;
    for (const CImportWritePlan::SStep& step : plan.Steps())
        groups.push_back(step.note.group);
    EXPECT_EQ(groups, (std::vector<uint32_t>{0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 0, 0, 0}));
    const CImportWritePlan::SNote& preparation = plan.Steps()[12].note;
    EXPECT_EQ(preparation.refusal, CImportWritePlan::ERefusal::Accepted);
    EXPECT_EQ(preparation.fallback, (std::vector<uint8_t>{0x03, 0x00, 0x00, 0x00}));
    // The device was only read while the plan was made: the RPDO's COB-ID, the controller type
    // and the sensor type's preparation flag.
    EXPECT_TRUE(m_wrapper.writes.empty());
    EXPECT_EQ(m_wrapper.readAddresses, (std::vector<Key>{{0x1400, 1}, {0x2011, 0}, {0x2EC9, 0x0A}}));
    std::vector<std::pair<Key, std::vector<uint8_t>>> reads;
    for (const CImportWritePlan::SRead& read : plan.Reads()) {
        EXPECT_TRUE(read.answered);
        reads.emplace_back(Key{read.index, read.subIndex}, read.value);
    }
    EXPECT_EQ(reads, (std::vector<std::pair<Key, std::vector<uint8_t>>>{
                         {{0x1400, 1}, {0x01, 0x02, 0x00, 0x00}}, {{0x2011, 0}, {0x01}}, {{0x2EC9, 0x0A}, {0x00}}}));
}

TEST_F(ImportWritePlan, ARefusalEndsItsPdoAndARefusedPreparationTakesTheDefault)
{
    FillFile();
    m_wrapper.refusals[{0x1A00, 1}] = 0x06010000;
    m_wrapper.refusals[{0x3000, 2}] = 0x06090030;
    CImportWritePlan plan;
    ASSERT_TRUE(plan.Make(m_device, m_file, nullptr));
    EXPECT_FALSE(plan.Write(m_device, &m_run.process, m_file, nullptr));
    // TPDO 1 stays invalid with its mapping cleared; the rest of the plan is written. The
    // refused preparation is followed by the description's default 3.
    EXPECT_EQ(m_wrapper.writes, (std::vector<std::string>{
                                    "6065.0=3E8", "1400.1=80000201", "1600.0=0", "1600.1=607A0020", "1600.0=1",
                                    "1400.1=201", "1800.1=C0000181", "1800.3=64", "1A00.0=0", "1A00.1=60410010",
                                    "3000.2=1", "3000.2=3", "6402.0=1", "3000.2=2"}));
    EXPECT_EQ(plan.WrittenCount(), 10u);
    EXPECT_EQ(m_run.progress.Last(), 1000u);
    std::vector<std::pair<uint16_t, uint32_t>> errors;
    for (const auto& network : m_report.GetNetworks()) {
        for (const auto& error : network->GetObjectErrors())
            errors.emplace_back(error->m_index, error->m_errorCode);
    }
    EXPECT_EQ(errors, (std::vector<std::pair<uint16_t, uint32_t>>{{0x1A00, 0x06010000}, {0x3000, 0x06090030},
                                                                  {0x3000, 0x06090030}}));
}

// A COB-ID the file gives as not writable, or a PDO whose communication object the device
// lacks: the mapping goes by the count alone, as the device takes it.
TEST_F(ImportWritePlan, APdoWithoutAWritableCobIdIsRemappedByTheCountAlone)
{
    CObjectEntry fixed;
    fixed.m_index = 0x1400;
    fixed.m_subIndex = 1;
    fixed.m_dataType = kObjUInt32;
    fixed.m_accessType = kObjAccessRO;
    ASSERT_TRUE(fixed.SetValueText("0x201"));
    m_file.AddEntry(&fixed);
    AddPlanEntry(m_file, 0x1600, 0, kObjUInt8, "1");
    AddPlanEntry(m_file, 0x1600, 1, kObjUInt32, "0x607A0020");
    AddPlanEntry(m_file, 0x1602, 0, kObjUInt8, "0");  // RPDO 3: the device has no 0x1402
    CImportWritePlan plan;
    ASSERT_TRUE(plan.Make(m_device, m_file, nullptr));
    EXPECT_TRUE(plan.IsChecked());
    EXPECT_EQ(StepTexts(plan), (std::vector<std::string>{
                                   "0x1600/0 := 0x00 (1 byte): RPDO 1 mapping cleared",
                                   "0x1600/1 := 0x607A0020 (4 bytes): RPDO 1 mapping entry",
                                   "0x1600/0 := 0x01 (1 byte): RPDO 1 mapping count",
                                   "0x1602/0 := 0x00 (1 byte): RPDO 3 mapping cleared",
                                   "0x1602/0 := 0x00 (1 byte): RPDO 3 mapping count",
                               }));
    EXPECT_EQ(m_wrapper.readAddresses, (std::vector<Key>{{0x1402, 1}}));
}

TEST_F(ImportWritePlan, WhatCannotBeWrittenIsFoundBeforeTheFirstWrite)
{
    struct SCase {
        const char* name;
        std::function<void(CObjectDictionary&, CFakeExportImportWrapper&)> make;
        std::vector<std::string> problems;
    };
    const SCase cases[] = {
        {"motor objects without the sensor configuration",
         [](CObjectDictionary& file, CFakeExportImportWrapper&) {
             AddPlanEntry(file, 0x6065, 0, kObjUInt32, "1000");
             AddPlanEntry(file, 0x6402, 0, kObjUInt16, "1");
         },
         {"object 0x3000/2: Motor and sensor objects need the sensor configuration"}},
        {"a mapping's entries without its count",
         [](CObjectDictionary& file, CFakeExportImportWrapper&) {
             AddPlanEntry(file, 0x1600, 0, kObjUInt8, nullptr);
             AddPlanEntry(file, 0x1600, 1, kObjUInt32, "0x607A0020");
         },
         {"object 0x1600/0: the file gives entries of the mapping and not its count"}},
        {"a COB-ID the device does not answer",
         [](CObjectDictionary& file, CFakeExportImportWrapper& device) {
             device.objects.erase({0x1400, 1});
             device.readRefusals[{0x1400, 1}] = 0x05040000;
             AddPlanEntry(file, 0x1600, 0, kObjUInt8, "0");
         },
         {"object 0x1400/1: the RPDO 1's COB-ID, read before the PDO is made invalid, is not answered "
          "(error 0x05040000)"}},
        {"a value of another size than its type's",
         [](CObjectDictionary& file, CFakeExportImportWrapper&) {
             AddPlanEntry(file, 0x6065, 0, kObjUInt32, "1000");
             CObjectEntry* entry = file.FindEntry(0x6065, 0);
             ASSERT_NE(entry, nullptr);
             const uint8_t two[2] = {1, 2};
             entry->SetValue(two, 2);
         },
         {"object 0x6065/0 \"Object 6065.0=0\": its value has 2 bytes, its type 4"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeExportImportWrapper device;
        device.objects = m_wrapper.objects;
        m_device.SetCommunication(&device);
        CObjectDictionary file;
        c.make(file, device);
        CImportWritePlan plan;
        ASSERT_TRUE(plan.Make(m_device, file, nullptr));
        std::vector<std::string> problems;
        for (const CImportWritePlan::SProblem& problem : plan.Problems())
            problems.push_back(CImportWritePlan::ProblemText(problem));
        EXPECT_EQ(problems, c.problems);
        EXPECT_FALSE(plan.Write(m_device, &m_run.process, file, nullptr));
        EXPECT_TRUE(device.writes.empty());
    }
}

}  // namespace
}  // namespace arvo::test
