// Recorder configurations: their XML form, read back, and resolution.

#include "DescriptionFixtures.h"
#include "EntryTestSupport.h"
#include "description/DescriptionArchive.h"
#include "platform/Archive.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterValue.h"
#include "description/RecorderConfiguration.h"
#include "dictionary/ParameterDictionary.h"
#include "support/BuildPaths.h"
#include "support/XmlLint.h"
#include "util/XmlReader.h"
#include "util/XmlWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace arvo {
namespace {

std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\"?><list><recorderConfiguration uniqueID=\"rc\">" + body +
           "</recorderConfiguration></list>";
}

// Reads the first "recorderConfiguration" of the text into the record.
bool ReadFrom(const std::string& text, CRecorderConfiguration& record)
{
    CXmlReader reader;
    if (!reader.Parse(text) || !reader.GotoRoot()) {
        return false;
    }
    (void)reader.GotoChild("list");
    return reader.GotoChild("recorderConfiguration") && record.ReadXml(reader);
}

std::string WriteOut(const CRecorderConfiguration& record, bool& written)
{
    CXmlWriter writer;
    std::string text;
    written = writer.NewDocument() && writer.AddElement("list") && record.WriteXml(writer);
    (void)writer.GetParser()->SaveToString(&text);
    return text;
}

constexpr const char* kValue =
    "<configurationValue><paramIDRef uniqueIDRef=\"Period\"/><valueEntry><value>10</value>"
    "<multiplier>2</multiplier></valueEntry></configurationValue>";

TEST(RecorderConfiguration, AcquisitionModeReadsSingleTriggerOnlyForTheExactText)
{
    struct Case {
        const char* body;
        int32_t mode;
    } const cases[] = {
        {"<acquisitionMode>singleTrigger</acquisitionMode>", 0},
        {"<acquisitionMode>SingleTrigger</acquisitionMode>", 1},
        {"<acquisitionMode>continuous</acquisitionMode>", 1},
        {"", 1},
    };
    for (const Case& c : cases) {
        CRecorderConfiguration record;
        (void)record.CreateConfiguration();
        EXPECT_TRUE(ReadFrom(Document(std::string(kValue) + c.body), record)) << c.body;
        EXPECT_EQ(record.m_acquisitionMode, c.mode) << c.body;
        EXPECT_EQ(record.GetUniqueID(), "rc");
    }
}

TEST(RecorderConfiguration, WritesWellFormedXmlThatReadsBackEqual)
{
    CRecorderConfiguration record;
    (void)record.CreateConfiguration();
    ASSERT_TRUE(ReadFrom(Document(std::string(kValue) +
                                  "<configurationValue><paramIDRef uniqueIDRef=\"Mode\"/>"
                                  "<enumEntryIDRef uniqueIDRef=\"fast\"/></configurationValue>"),
                         record));
    record.m_acquisitionMode = -1;
    CConfigurationValue empty;
    (void)empty.SetEnumEntryIDRef("x & <y>");
    ASSERT_TRUE(record.m_configuration->AddConfigurationValue(empty));
    bool written = false;
    const std::string text = WriteOut(record, written);
    ASSERT_TRUE(written) << text;
    if (testing::IsXmllintAvailable()) {
        EXPECT_TRUE(testing::IsWellFormedXml(text)) << text;
    }
    EXPECT_NE(text.find("<paramIDRef uniqueIDRef=\"\""), std::string::npos) << text;
    EXPECT_NE(text.find("<acquisitionMode>continuous</acquisitionMode>"), std::string::npos) << text;
    EXPECT_EQ(text.find("multiplier"), std::string::npos) << text;

    CRecorderConfiguration back;
    (void)back.CreateConfiguration();
    // Every value reads back, also the one whose reference is empty.
    EXPECT_TRUE(ReadFrom(text, back)) << text;
    ASSERT_EQ(back.m_configuration->m_values.size(), 3u);
    const CConfigurationValue& first = *back.m_configuration->m_values.front();
    EXPECT_EQ(first.m_reference.m_paramIDRef, "Period");
    ASSERT_NE(first.m_value, nullptr);
    EXPECT_EQ(first.m_value->GetValueTextField(), "10");
    EXPECT_DOUBLE_EQ(first.m_value->GetMultiplier(), 1.0);
    EXPECT_EQ((*std::next(back.m_configuration->m_values.begin()))->m_enumEntryRef, "fast");
    const CConfigurationValue& unnamed = *back.m_configuration->m_values.back();
    EXPECT_TRUE(unnamed.m_reference.m_paramIDRef.empty());
    EXPECT_EQ(unnamed.m_value, nullptr);
    EXPECT_EQ(unnamed.m_enumEntryRef, "x & <y>");
    EXPECT_EQ(back.GetUniqueID(), record.GetUniqueID());
}

TEST(RecorderConfiguration, ValuesWithoutValueOrEntryAreNotAdded)
{
    CRecorderConfiguration record;
    (void)record.CreateConfiguration();
    EXPECT_FALSE(ReadFrom(Document(std::string(kValue) +
                                   "<configurationValue><paramIDRef uniqueIDRef=\"Lonely\"/></configurationValue>"
                                   "<configurationValue><paramIDRef uniqueIDRef=\"P\"/><valueEntry/>"
                                   "</configurationValue>"),
                          record));
    EXPECT_EQ(record.m_configuration->m_values.size(), 1u);
}

TEST(RecorderConfiguration, WriteWithoutDocumentOrConfigurationWritesNothing)
{
    CRecorderConfiguration record;
    CXmlWriter writer;
    ASSERT_TRUE(writer.NewDocument());
    EXPECT_FALSE(record.WriteXml(writer));
    (void)record.CreateConfiguration();
    writer.Release();
    EXPECT_FALSE(record.WriteXml(writer));
}

TEST(RecorderConfiguration, ResolutionTypesValuesAndNeedsAtLeastOneValue)
{
    CParameterSimpleDataType type = test::SimpleType("UINT");
    CParameterDictionary dictionary;
    auto period = test::MakeEntry("Period", type, 0);
    ASSERT_TRUE(dictionary.AddEntry(period.get()));

    CRecorderConfiguration enumsOnly;
    (void)enumsOnly.CreateConfiguration();
    ASSERT_TRUE(ReadFrom(Document("<configurationValue><paramIDRef uniqueIDRef=\"Period\"/>"
                                  "<enumEntryIDRef uniqueIDRef=\"fast\"/></configurationValue>"),
                         enumsOnly));
    EXPECT_FALSE(enumsOnly.ResolveReferences(dictionary));
    EXPECT_EQ(enumsOnly.m_configuration->m_values.front()->m_enumEntry, nullptr);

    CRecorderConfiguration record;
    (void)record.CreateConfiguration();
    ASSERT_TRUE(ReadFrom(Document(kValue), record));
    EXPECT_TRUE(record.ResolveReferences(dictionary));
    const CConfigurationValue& value = *record.m_configuration->m_values.front();
    ASSERT_NE(value.m_value->GetDataType(), nullptr);
    uint64_t number = 0;
    ASSERT_TRUE(value.m_value->GetScaledValueWithUInt64(1.0, 0.0, number));
    EXPECT_EQ(number, 10u);
}

TEST(RecorderConfiguration, DictToolRoundTripsTheXmlAgainstArchivedEntries)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("arvo-recorder-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    CParameterSimpleDataType type = test::SimpleType("UINT");
    auto period = test::MakeEntry("Period", type, 0);
    CArchive entries;
    WriteListCount(entries, 1);
    entries.WriteString("CParameterEntry");
    period->Serialize(entries);
    ASSERT_TRUE(entries.SaveToFile((folder / "entries.bin").string()));
    std::ofstream((folder / "in.xml").string()) << Document(std::string(kValue) +
                                                          "<acquisitionMode>singleTrigger</acquisitionMode>");
    const std::string run = std::string("'") + arvo::test::DictProgramPath() + "' recorder-config '" + (folder / "in.xml").string() +
                            "' --entries '" + (folder / "entries.bin").string() + "' '" +
                            (folder / "out.xml").string() + "' && /usr/bin/python3 -c '"
                            "import sys,xml.etree.ElementTree as T\n"
                            "r=T.parse(sys.argv[1]).getroot().find(\"recorderConfiguration\")\n"
                            "v=r.find(\"configurationValue\")\n"
                            "print(r.get(\"uniqueID\"),v.find(\"paramIDRef\").get(\"uniqueIDRef\"),"
                            "v.find(\"valueEntry/value\").text,r.find(\"acquisitionMode\").text)' '" +
                            (folder / "out.xml").string() + "' 2>&1";
    const std::string output = test::CommandOutput(run);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(output, "rc Period 10 singleTrigger");
}

}  // namespace
}  // namespace arvo
