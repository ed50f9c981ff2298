// tests/paramfiles/DcfObjectDictionaryTest.cpp
#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "paramfiles/DcfParameterFile.h"
#include "platform/DebugOutput.h"
#include "platform/MemFile.h"
#include "platform/Registry.h"
#include "support/ScopedLogCapture.h"
#include "support/ScopedTempRegistry.h"
#include "util/Log.h"

#include "ParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace arvo {
namespace {

// LF to CR LF, so that the fixtures below stay readable.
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

// A DCF whose optional list holds the given keys, with empty mandatory and manufacturer lists.
std::string WithLists(const std::string& optionalKeys, const std::string& sections)
{
    return Crlf("[MandatoryObjects]\nSupportedObjects=0\n\n[OptionalObjects]\n" + optionalKeys +
                "\n[ManufacturerObjects]\nSupportedObjects=0\n\n" + sections);
}

// One line per entry and sub-entry (hidden ones too): "index.sub name|object type|data type|
// access|low|high|default|pdo|flags|value format|value".
std::string DescribeEntry(const CObjectEntry& e)
{
    std::string value;
    if (!e.GetValueText(value))
        value = "-";
    return FormatEntryText("%.4X.%u %s|%u|%u|%u|%s|%s|%s|%u|%s|%i|%s", e.GetIndex(), e.m_subIndex,
                           e.m_parameterName.c_str(), e.m_objectType, e.m_dataType, e.m_accessType, e.m_lowLimit.c_str(),
                           e.m_highLimit.c_str(), e.m_defaultValue.c_str(), e.m_pdoMapping, e.m_objFlags.c_str(),
                           e.m_valueFormat, value.c_str());
}

// The entries, then one line per object the read left out: "left out 6005.0" (by the sub-index
// at fault), "left out 1600" (the whole object).
std::vector<std::string> Describe(const CObjectDictionary& dictionary)
{
    std::vector<std::string> lines;
    for (const auto& entry : dictionary.GetEntries()) {
        if (entry->IsClass(kObjectEntryClass)) {
            lines.push_back(DescribeEntry(static_cast<const CObjectEntry&>(*entry)));
            continue;
        }
        for (const auto& member : static_cast<const CStructuredObjectEntry&>(*entry).m_members)
            lines.push_back(DescribeEntry(static_cast<const CObjectEntry&>(*member)));
    }
    for (const auto& unread : dictionary.GetUnreadObjects()) {
        lines.push_back(unread.subIndex ? FormatEntryText("left out %.4X.%u", unread.index, *unread.subIndex)
                                        : FormatEntryText("left out %.4X", static_cast<unsigned>(unread.index)));
    }
    return lines;
}

// What the report says of an object the read leaves out.
std::string LeftOut(const std::string& reportLine)
{
    return reportLine + "; the object is left out, the rest of the file is read";
}

struct ReadCase {
    const char* name;
    std::string dcf;
    bool result;
    std::vector<std::string> entries;
    std::vector<std::string> reports;
};

class DcfObjectReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DcfObjectReading, ReadsTheObjectsOfTheLists)
{
    const ReadCase& c = GetParam();
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, c.dcf));
    CObjectDictionary dictionary;
    CObjectEntry stale;
    dictionary.AddEntry(&stale);
    EXPECT_EQ(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr), c.result);
    EXPECT_EQ(Describe(dictionary), c.entries);
    EXPECT_EQ(report.objectErrors, c.reports);
}

const std::string k_Simple = "ParameterName=Simple\nDataType=0x0007\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DcfObjectReading,
    ::testing::Values(
        ReadCase{"MissingKeysAreSkipped",
                 WithLists("SupportedObjects=3\n1=0x6000\n3=0x6001\n",
                           "[6000]\n" + k_Simple + "\n[6001]\n" + k_Simple),
                 true,
                 {"6000.0 Simple|7|7|4||||0|0|2|-", "6001.0 Simple|7|7|4||||0|0|2|-"},
                 {}},
        ReadCase{"SectionNameIgnoresCase", WithLists("SupportedObjects=1\n1=0x1A00\n", "[1a00]\n" + k_Simple), true,
                 {"1A00.0 Simple|7|7|4||||0|0|2|-"}, {}},
        ReadCase{"Defaults", WithLists("SupportedObjects=1\n1=0x6002\n",
                                       "[6002]\nParameterName=Bare\nDataType=0x0200\nObjFlags=0x10\n"),
                 true, {"6002.0 Bare|7|0|4||||0|16|2|-"}, {}},
        ReadCase{"FullSection",
                 WithLists("SupportedObjects=1\n1=0x6003\n",
                           "[6003]\nParameterName=Full\nObjectType=0x7\nDataType=0x0004\nAccessType=RW\n"
                           "LowLimit=-5\nHighLimit=100\nDefaultValue=12\nPDOMapping=1\nParameterValue=-3\n"),
                 true, {"6003.0 Full|7|4|0|-5|100|12|1|0|1|-3"}, {}},
        ReadCase{"NodeIdDefaultKeptAsText",
                 WithLists("SupportedObjects=1\n1=0x1400\n",
                           "[1400]\nParameterName=COB\nDataType=7\nDefaultValue=$NODEID+0x180\n"),
                 true, {"1400.0 COB|7|7|4|||$NODEID+0x180|0|0|2|-"}, {}},
        ReadCase{"DecimalFromDataTypeWithoutDefault",
                 WithLists("SupportedObjects=1\n1=0x6004\n", "[6004]\nParameterName=Dec\nDataType=7\n"), true,
                 {"6004.0 Dec|7|7|4||||0|0|1|-"}, {}},
        // One object's form never refuses the file (it was refused whole): the object is left out,
        // its reason reported, and the objects after it are read.
        ReadCase{"UnknownAccessLeavesTheObjectOut",
                 WithLists("SupportedObjects=2\n1=0x6005\n2=0x6000\n",
                           "[6005]\nParameterName=Bad\nAccessType=rx\n\n[6000]\n" + k_Simple),
                 true, {"6000.0 Simple|7|7|4||||0|0|2|-", "left out 6005.0"},
                 {LeftOut("4 24581.0 Failed Reading Parameter: AccessType \"rx\" is none of rw, rwr, rww, wo, ro and const")}},
        // A value that is no value of its type keeps its text, as a time of an unknown form does.
        ReadCase{"ValueThatDoesNotParseKeepsItsText",
                 WithLists("SupportedObjects=2\n1=0x6006\n2=0x6000\n",
                           "[6006]\nParameterName=Num\nDataType=7\nParameterValue=abc\n\n[6000]\n" + k_Simple),
                 true, {"6006.0 Num|7|7|4||||0|0|1|abc", "6000.0 Simple|7|7|4||||0|0|2|-"},
                 {"4 24582.0 ParameterValue \"abc\" is no number; its text is kept as it stands"}},
        ReadCase{"SimpleWithoutNameLeavesTheObjectOut",
                 WithLists("SupportedObjects=2\n1=0x6007\n2=0x6000\n", "[6007]\nDataType=7\n\n[6000]\n" + k_Simple),
                 true, {"6000.0 Simple|7|7|4||||0|0|2|-", "left out 6007.0"},
                 {LeftOut("4 24583.0 Failed Reading Parameter: the section [6007] has no ParameterName")}},
        ReadCase{"SubObjectSectionsWithGaps",
                 WithLists("SupportedObjects=1\n1=0x1018\n",
                           "[1018]\nSubNumber=2\nParameterName=Identity\nObjectType=9\n\n"
                           "[1018sub0]\nParameterName=Count\nDataType=5\nDefaultValue=4\n\n"
                           "[1018sub4]\nParameterName=Serial\nDataType=7\nParameterValue=0x12\n"),
                 true, {"1018.0 Count|7|5|4|||4|0|0|1|-", "1018.4 Serial|7|7|4||||0|0|1|18"}, {}},
        // The sections the file has are the object (the log says what the count promised).
        ReadCase{"SubNumberAboveTheSectionsReadsTheSectionsThere",
                 WithLists("SupportedObjects=2\n1=0x1018\n2=0x6000\n",
                           "[1018]\nSubNumber=5\nParameterName=Identity\n\n[1018sub0]\nParameterName=Count\nDataType=5\n"
                           "\n[6000]\n" + k_Simple),
                 true, {"1018.0 Count|7|5|4||||0|0|1|-", "6000.0 Simple|7|7|4||||0|0|2|-"}, {}},
        // Sections beyond what SubNumber counts are read too, as other readers read them (they
        // were left out without a word); the log names the object.
        ReadCase{"SubNumberBelowTheSectionsReadsEverySection",
                 WithLists("SupportedObjects=1\n1=0x1018\n",
                           "[1018]\nSubNumber=1\nParameterName=Identity\n\n[1018sub0]\nParameterName=Count\nDataType=5\n\n"
                           "[1018sub1]\nParameterName=Vendor\nDataType=7\nParameterValue=9\n"),
                 true, {"1018.0 Count|7|5|4||||0|0|1|-", "1018.1 Vendor|7|7|4||||0|0|1|9"}, {}},
        ReadCase{"BadSubObjectLeavesItsObjectOut",
                 WithLists("SupportedObjects=2\n1=0x1018\n2=0x6000\n",
                           "[1018]\nSubNumber=1\nParameterName=Identity\n\n[1018sub1]\nParameterName=One\nAccessType=?\n"
                           "\n[6000]\n" + k_Simple),
                 true, {"6000.0 Simple|7|7|4||||0|0|2|-", "left out 1018.1"},
                 {LeftOut("4 4120.1 Failed Reading Parameter: AccessType \"?\" is none of rw, rwr, rww, wo, ro and const")}},
        ReadCase{"StructuredWithoutNameLeavesTheObjectOut",
                 WithLists("SupportedObjects=1\n1=0x1018\n", "[1018]\nSubNumber=1\n\n[1018sub0]\nParameterName=C\n"), true,
                 {"left out 1018"}, {LeftOut("4 4120.255 Failed Reading Parameter: the object has no ParameterName")}},
        // CompactSubObj counts the sub-indices 1 to n; sub-index 0 holds n.
        ReadCase{"CompactObjectExpands",
                 WithLists("SupportedObjects=1\n1=0x1600\n",
                           "[1600]\nParameterName=Mapping\nObjectType=8\nCompactSubObj=3\nDataType=0x0007\n"
                           "AccessType=rw\nDefaultValue=0x0\nObjFlags=0x1\n"),
                 true,
                 {"1600.0 Internal Number of Entries|7|5|4|||3|0|0|1|-", "1600.1 Mapping 1|7|7|0|||0x0|0|0x1|2|-",
                  "1600.2 Mapping 2|7|7|0|||0x0|0|0x1|2|-", "1600.3 Mapping 3|7|7|0|||0x0|0|0x1|2|-"},
                 {}},
        ReadCase{"CompactWithoutAccessIsReadOnly",
                 WithLists("SupportedObjects=1\n1=0x1601\n", "[1601]\nParameterName=M\nCompactSubObj=2\nDataType=7\n"),
                 true,
                 {"1601.0 Internal Number of Entries|7|5|4|||2|0|0|1|-", "1601.1 M 1|7|7|4||||0||1|-",
                  "1601.2 M 2|7|7|4||||0||1|-"},
                 {}},
        ReadCase{"CompactWithoutSubObjectsLeavesTheObjectOut",
                 WithLists("SupportedObjects=1\n1=0x1602\n", "[1602]\nParameterName=M\nCompactSubObj=0\n"), true,
                 {"left out 1602"},
                 {LeftOut("4 5634.255 Failed Reading Parameter: CompactSubObj is no count of 1 to 255 sub-objects")}},
        ReadCase{"CompactWithoutNameLeavesTheObjectOut",
                 WithLists("SupportedObjects=1\n1=0x1603\n", "[1603]\nCompactSubObj=2\n"), true, {"left out 1603"},
                 {LeftOut("4 5635.255 Failed Reading Parameter: the compact object has no ParameterName")}},
        ReadCase{"MissingObjectSectionLeavesTheObjectOut", WithLists("SupportedObjects=1\n1=0x6008\n", ""), true,
                 {"left out 6008"},
                 {LeftOut("4 24584.255 Failed Reading Parameter: the object list names it, and the file has no section "
                          "[6008]")}},
        // The sections beside a compact one give single sub-objects their values and names.
        ReadCase{"CompactValueAndNameSections",
                 WithLists("SupportedObjects=1\n1=0x1600\n",
                           "[1600]\nParameterName=Mapping\nObjectType=0x8\nCompactSubObj=3\nDataType=0x0007\n"
                           "AccessType=rw\nDefaultValue=0x00000000\n\n[1600Value]\nNrOfEntries=2\n1=0x2000001c\n"
                           "2=0x20010020\n\n[1600Name]\nNrOfEntries=1\n2=Speed mapped\n"),
                 true,
                 {"1600.0 Internal Number of Entries|7|5|4|||3|0|0|1|-",
                  "1600.1 Mapping 1|7|7|0|||0x00000000|0||2|0x2000001C",
                  "1600.2 Speed mapped|7|7|0|||0x00000000|0||2|0x20010020",
                  "1600.3 Mapping 3|7|7|0|||0x00000000|0||2|-"},
                 {}},
        ReadCase{"CompactValueBeyondItsCountLeavesTheObjectOut",
                 WithLists("SupportedObjects=1\n1=0x1600\n",
                           "[1600]\nParameterName=Mapping\nObjectType=0x8\nCompactSubObj=2\nDataType=0x0007\n\n"
                           "[1600Value]\nNrOfEntries=1\n3=0x2000001c\n"),
                 true, {"left out 1600"},
                 {LeftOut("4 5632.255 Failed Reading Parameter: [1600Value] names sub-index 3, beyond CompactSubObj=2")}},
        ReadCase{"CompactValueOfTheNodeId",
                 WithLists("SupportedObjects=1\n1=0x1028\n",
                           "[DeviceComissioning]\nNodeID=1\n\n[1028]\nParameterName=Consumer\nObjectType=0x8\n"
                           "CompactSubObj=1\nDataType=0x0007\nAccessType=rw\nDefaultValue=0x80000000\n\n"
                           "[1028Value]\nNrOfEntries=1\n1=$NODEID+0x80\n"),
                 true,
                 {"1028.0 Internal Number of Entries|7|5|4|||1|0|0|1|-",
                  "1028.1 Consumer 1|7|7|0|||0x80000000|0||2|0x00000081"},
                 {}},
        // The number forms of the standard's readers: a sign before any base, octal, $NODEID.
        ReadCase{"NumberForms",
                 WithLists("SupportedObjects=6\n1=0x6010\n2=0x6011\n3=0x6012\n4=0x1400\n5=0x6013\n6=0x6014\n",
                           "[DeviceComissioning]\nNodeID=5\n\n"
                           "[6010]\nParameterName=Signed hex\nDataType=0x0002\nDefaultValue=0\nParameterValue=-0x7f\n\n"
                           "[6011]\nParameterName=Octal\nDataType=0x0005\nDefaultValue=1\nParameterValue=017\n\n"
                           "[6012]\nParameterName=Plus\nDataType=0x0003\nDefaultValue=1\nParameterValue=+12\n\n"
                           "[1400]\nParameterName=COB\nDataType=0x0007\nDefaultValue=$NODEID+0x180\n"
                           "ParameterValue=$NODEID+0x3E8\n\n"
                           "[6013]\nParameterName=Flag\nDataType=0x0001\nParameterValue=1\n\n"
                           "[6014]\nParameterName=Hex flag\nDataType=0x0001\nParameterValue=0x01\n"),
                 true,
                 {"6010.0 Signed hex|7|2|4|||0|0|0|1|-127", "6011.0 Octal|7|5|4|||1|0|0|1|15",
                  "6012.0 Plus|7|3|4|||1|0|0|1|12", "1400.0 COB|7|7|4|||$NODEID+0x180|0|0|2|0x000003ED",
                  "6013.0 Flag|7|1|4||||0|0|2|TRUE", "6014.0 Hex flag|7|1|4||||0|0|2|TRUE"},
                 {}},
        // Without a node id of the file the value is kept as its text, for the import to resolve
        // with its device's node id (the whole file was refused); a text that is no sum is not.
        ReadCase{"NodeIdWithoutItsNodeKept",
                 WithLists("SupportedObjects=2\n1=0x1400\n2=0x1028\n",
                           "[1400]\nParameterName=COB\nDataType=0x0007\nParameterValue=$NODEID+0x180\n\n"
                           "[1028]\nParameterName=Consumer\nObjectType=0x8\nCompactSubObj=1\nDataType=0x0007\n"
                           "AccessType=rw\n\n[1028Value]\nNrOfEntries=1\n1=$NODEID+0x80\n"),
                 true,
                 {"1400.0 COB|7|7|4||||0|0|2|$NODEID+0x180", "1028.0 Internal Number of Entries|7|5|4|||1|0|0|1|-",
                  "1028.1 Consumer 1|7|7|0||||0||1|$NODEID+0x80"},
                 {}},
        ReadCase{"NodeIdSumThatIsNoneKeepsItsText",
                 WithLists("SupportedObjects=1\n1=0x1400\n",
                           "[1400]\nParameterName=COB\nDataType=0x0007\nParameterValue=$NODEID+0x\n"),
                 true, {"1400.0 COB|7|7|4||||0|0|2|$NODEID+0x"},
                 {"4 5120.0 ParameterValue \"$NODEID+0x\" is no number; its text is kept as it stands"}},
        // The commissioning's node id is read in the number forms of the values ("0X05" was refused
        // and its $NODEID values with it).
        ReadCase{"NodeIdOfTheCommissioningInEveryNumberForm",
                 WithLists("SupportedObjects=1\n1=0x1400\n",
                           "[DeviceComissioning]\nNodeID=0X05\n\n"
                           "[1400]\nParameterName=COB\nDataType=0x0007\nParameterValue=$NODEID+0x180\n"),
                 true, {"1400.0 COB|7|7|4||||0|0|2|0x00000185"}, {}},
        ReadCase{"MissingListFailsSilently",
                 Crlf("[MandatoryObjects]\nSupportedObjects=0\n\n[OptionalObjects]\nSupportedObjects=0\n"), false, {}, {}},
        ReadCase{"ListWithoutCountFailsSilently",
                 WithLists("1=0x6000\n", "[6000]\n" + k_Simple), false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DcfObjectReading, StopBeforeAListGivesTrueAndAnEmptyDictionary)
{
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, WithLists("SupportedObjects=1\n1=0x6000\n", "[6000]\n" + k_Simple)));
    CObjectDictionary dictionary;
    RunningFlag running{0};
    EXPECT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, &running));
    EXPECT_TRUE(dictionary.GetEntries().empty());
}

// Counts the progress steps handed over by the reader.
class CountingProgress : public IParameterFileProgress {
public:
    bool PostProgressText(const std::string& text) override
    {
        texts.push_back(text);
        return true;
    }
    void ReportProgress(uint32_t steps) override { last = steps; }
    std::vector<std::string> texts;
    uint32_t last = 0;
};

TEST(DcfObjectReading, CountsListEntriesOverAllListsAsProgress)
{
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, Crlf("[MandatoryObjects]\nSupportedObjects=1\n1=0x1000\n\n[OptionalObjects]\n"
                                   "SupportedObjects=2\n1=0x6000\n\n[ManufacturerObjects]\nSupportedObjects=0\n\n"
                                   "[1000]\nParameterName=A\n\n[6000]\nParameterName=B\n")));
    CObjectDictionary dictionary;
    CountingProgress progress;
    EXPECT_TRUE(dcf.ReadObjectDictionary(&progress, dictionary, nullptr));
    EXPECT_EQ(progress.last, 3u);
    EXPECT_EQ(progress.texts, std::vector<std::string>{"Reading ObjectDictionary from File"});
    EXPECT_EQ(dictionary.GetEntries().size(), 2u);
}

// ---- value update ---------------------------------------------------------------------------

std::vector<std::string> SectionNames(CDcfParameterFile& dcf)
{
    std::vector<std::string> names;
    dcf.GetIniParser()->GetSectionNames(std::string(), &names);
    return names;
}

TEST(DcfValueUpdate, CompactObjectFirstInTheFileStaysInItsPlace)
{
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, Crlf("[1600]\nParameterName=Mapping\nObjectType=0x8\nCompactSubObj=3\nDataType=7\n"
                                   "AccessType=rw\n\n[FileInfo]\nFileName=x\n\n"
                                   "[OptionalObjects]\nSupportedObjects=1\n1=0x1600\n")));
    EXPECT_TRUE(dcf.WriteObjectDictionary(nullptr, CObjectDictionary(), nullptr));
    EXPECT_EQ(SectionNames(dcf), (std::vector<std::string>{"1600", "1600sub0", "1600sub1", "1600sub2", "1600sub3",
                                                           "FileInfo", "OptionalObjects"}));
    EXPECT_EQ(StoredDcfText(dcf),
              Crlf("[1600]\nSubNumber=4\nParameterName=Mapping\nObjectType=8\n\n"
                   "[1600sub0]\nParameterName=Internal Number of Entries\nObjectType=7\nDataType=0x0005\n"
                   "AccessType=ro\nDefaultValue=3\nPDOMapping=0\n\n"
                   "[1600sub1]\nParameterName=Mapping 1\nObjectType=7\nDataType=7\nAccessType=rw\nPDOMapping=0\n\n"
                   "[1600sub2]\nParameterName=Mapping 2\nObjectType=7\nDataType=7\nAccessType=rw\nPDOMapping=0\n\n"
                   "[1600sub3]\nParameterName=Mapping 3\nObjectType=7\nDataType=7\nAccessType=rw\nPDOMapping=0\n\n"
                   "[FileInfo]\nFileName=x\n\n[OptionalObjects]\nSupportedObjects=1\n1=0x1600\n"));
}

TEST(DcfValueUpdate, CompactObjectInTheMiddleKeepsItsNeighboursAndComments)
{
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, Crlf("[FileInfo]\nFileName=x\n\n[OptionalObjects]\nSupportedObjects=1\n1=0x1A00\n\n"
                                   "[1A00]\nParameterName=M\nObjectType=8\nCompactSubObj=2\n\n;kept\n[2000]\nParameterName=N\n")));
    EXPECT_TRUE(dcf.ExtractCompactObjects(nullptr));
    EXPECT_EQ(SectionNames(dcf), (std::vector<std::string>{"FileInfo", "OptionalObjects", "1A00", "1A00sub0", "1A00sub1",
                                                           "1A00sub2", "2000"}));
    EXPECT_NE(StoredDcfText(dcf).find("PDOMapping=0\r\n\r\n;kept\r\n[2000]"), std::string::npos) << StoredDcfText(dcf);
}

// The sub-object sections follow the object's section one after the other, right where the
// compact section stood, whatever the file holds before it.
TEST(DcfValueUpdate, CompactObjectsExpandInTheirPlaceWhateverTheFileHoldsBefore)
{
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, Crlf("[1A02sub1]\nParameterName=Old\n\n[FileInfo]\nFileName=x\n\n"
                                   "[OptionalObjects]\nSupportedObjects=2\n1=0x1A00\n2=0x1A01\n\n"
                                   "[1A00]\nParameterName=M\nObjectType=8\nCompactSubObj=3\n\n[2000]\nParameterName=N\n\n"
                                   "[1a01]\nParameterName=Again\nObjectType=8\nCompactSubObj=2\n")));
    EXPECT_TRUE(dcf.ExtractCompactObjects(nullptr)) << dcf.GetRefusalReason();
    EXPECT_EQ(SectionNames(dcf),
              (std::vector<std::string>{"1A02sub1", "FileInfo", "OptionalObjects", "1A00", "1A00sub0", "1A00sub1", "1A00sub2", "1A00sub3",
                                        "2000", "1a01", "1a01sub0", "1a01sub1", "1a01sub2"}));
}

// Each compact section's sub-object sections copy its texts: what a write into the file makes of
// them is paid for by the file's bytes (a multiple of them above a floor), and one that would make
// more is refused before it changes the file, with the error a compact section the write cannot
// turn into sections gives. The read of such a file makes no more of it either.
TEST(DcfValueUpdate, CompactObjectsMakeNoMoreThanTheFileCanAccountFor)
{
    const std::string longName(256 * 1024, 'n');
    std::string sections;
    for (int object = 0; object < 4; ++object) {
        sections += "[" + std::to_string(1600 + object) + "]\nParameterName=" + longName +
                    "\nObjectType=8\nCompactSubObj=255\n\n";
    }
    const std::string text = WithLists("SupportedObjects=4\n1=0x1600\n2=0x1601\n3=0x1602\n4=0x1603\n",
                                       "[FileInfo]\nFileName=x\n\n" + sections);
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, text));
    CObjectDictionary read;
    EXPECT_FALSE(dcf.ReadObjectDictionary(nullptr, read, nullptr)) << "the read refuses it too";
    report.objectErrors.clear();
    // 255 copies of 256 KiB are 64 MiB per object: more than 16 MiB and sixteen times the file.
    EXPECT_FALSE(dcf.WriteObjectDictionary(nullptr, CObjectDictionary(), nullptr));
    ASSERT_EQ(report.objectErrors.size(), 1u);
    EXPECT_EQ(report.objectErrors[0].rfind("3 65535.255 Failed Extracting Compact Objects!: [1600]: its 255 sub-objects make ", 0), 0u)
        << report.objectErrors[0];
    EXPECT_TRUE(StoredDcfText(dcf) == text) << "the file is as it was";

    CDcfParameterFile small;
    const std::string fewCopies =
        Crlf("[FileInfo]\nFileName=x\n\n[OptionalObjects]\nSupportedObjects=1\n1=0x1600\n\n[1600]\nParameterName=" +
             std::string(1024, 'n') +
             "\nObjectType=8\nCompactSubObj=255\n");
    ASSERT_TRUE(LoadDcfText(small, fewCopies));
    EXPECT_TRUE(small.WriteObjectDictionary(nullptr, CObjectDictionary(), nullptr)) << "a quarter of a megabyte";
    EXPECT_EQ(SectionNames(small).size(), 259u) << "FileInfo, the list, the object and its sub-indices 0 to 255";
}

struct UpdateCase {
    const char* name;
    std::string dcf;
    uint16_t index;
    uint8_t subIndex;
    bool result;
    std::string section;  // where "ParameterValue" is expected, empty for nowhere
    std::vector<std::string> reports;
};

class DcfValueUpdate : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(DcfValueUpdate, WritesTheValueIntoItsSection)
{
    const UpdateCase& c = GetParam();
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, Crlf(c.dcf)));
    CObjectEntry entry;
    entry.m_index = c.index;
    entry.m_subIndex = c.subIndex;
    entry.m_accessType = kObjAccessRW;
    entry.SetDataType(kObjUInt16);
    entry.SetValueText("0x0006");
    CObjectDictionary dictionary;
    dictionary.AddEntry(&entry);
    EXPECT_EQ(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr), c.result);
    EXPECT_EQ(report.objectErrors, c.reports);
    for (const std::string& name : SectionNames(dcf)) {
        std::string value;
        const bool has = dcf.GetIniParser()->GetValue(name, "ParameterValue", &value);
        EXPECT_EQ(has, name == c.section) << name;
        if (has) {
            EXPECT_EQ(value, "0x0006");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DcfValueUpdate,
    ::testing::Values(
        UpdateCase{"SubZeroSectionFirst",
                   "[6060]\nParameterName=Mode\n\n[6060sub0]\nParameterName=Mode\nParameterValue=1\n", 0x6060, 0, true,
                   "6060sub0", {}},
        UpdateCase{"ObjectSectionWithoutSubZero", "[6060]\nParameterName=Mode\n", 0x6060, 0, true, "6060", {}},
        UpdateCase{"MissingSubObjectSection", "[1018]\nSubNumber=1\nParameterName=I\n\n[1018sub0]\nParameterName=C\n",
                   0x1018, 2, false, "", {"3 4120.2 Internal Error"}},
        UpdateCase{"CompactObjectExpandedFirst",
                   "[OptionalObjects]\nSupportedObjects=1\n1=0x1600\n\n[1600]\nParameterName=M\nObjectType=8\nCompactSubObj=3\n",
                   0x1600, 2,
                   true, "1600sub2", {}},
        // An object the read leaves out keeps its sections, and the rest of the file is written
        // (the whole write-back was refused).
        UpdateCase{"CompactWithoutSubObjectsKeepsItsSections",
                   "[OptionalObjects]\nSupportedObjects=1\n1=0x1600\n\n[1600]\nParameterName=M\nObjectType=8\nCompactSubObj=0\n",
                   0x1600, 0, true, "",
                   {"3 5632.0 the file gives the object in a form its read leaves out; its sections stay as they are"}},
        // Without ObjectType the object is of type 7, in the read as in the sections written of it.
        UpdateCase{"CompactWithoutObjectType",
                   "[OptionalObjects]\nSupportedObjects=1\n1=0x1600\n\n[1600]\nParameterName=M\nCompactSubObj=2\n", 0x1600, 0,
                   true,
                   "1600sub0", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DcfValueUpdate, ReportsTheValueOfAnEntryWithoutSection)
{
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, Crlf("[1000]\nParameterName=A\n")));
    CObjectEntry entry;
    entry.m_index = 0x2000;
    entry.m_accessType = kObjAccessRW;
    entry.SetDataType(kObjUInt8);
    entry.SetValueText("7");
    CObjectDictionary dictionary;
    dictionary.AddEntry(&entry);
    EXPECT_FALSE(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_EQ(report.objectValues, std::vector<std::string>{"0x07"});
}

// A DCF as a tool writes it, with its compact object standing first.
constexpr char k_RoundTrip[] =
    "[1A00]\nParameterName=Transmit mapping\nObjectType=0x8\nCompactSubObj=4\nDataType=0x0007\nAccessType=rw\n"
    "DefaultValue=0x00000000\nPDOMapping=0\n\n"
    "; made by hand\n[FileInfo]\nFileName=round.dcf\nFileVersion=1\nDescription=Round trip\n\n"
    "[MandatoryObjects]\nSupportedObjects=2\n1=0x1000\n2=0x1018\n\n"
    "[OptionalObjects]\nSupportedObjects=3\n1=0x1A00\n2=0x6060\n3=0x1008\n\n"
    "[ManufacturerObjects]\nSupportedObjects=1\n1=0x2000\n\n"
    "[1000]\nParameterName=Device type\nObjectType=0x7\nDataType=0x0007\nAccessType=ro\nDefaultValue=0x00020192\n"
    "PDOMapping=0\nParameterValue=0x00020192\n\n"
    "[1018]\nSubNumber=3\nParameterName=Identity\nObjectType=0x9\n\n"
    "[1018sub0]\nParameterName=Number of entries\nObjectType=0x7\nDataType=0x0005\nAccessType=ro\nDefaultValue=2\n\n"
    "[1018sub1]\nParameterName=Vendor\nObjectType=0x7\nDataType=0x0007\nAccessType=ro\nDefaultValue=0x000000FB\n\n"
    "[1018sub2]\nParameterName=Product\nObjectType=0x7\nDataType=0x0007\nAccessType=ro\nObjFlags=0x2\n\n"
    "[6060]\nParameterName=Modes of operation\nObjectType=0x7\nDataType=0x0002\nAccessType=rw\nDefaultValue=1\n"
    "LowLimit=-6\nHighLimit=10\nPDOMapping=1\n\n"
    "[1008]\nParameterName=Device name\nDataType=0x0009\nAccessType=const\nParameterValue=ARVO4\n\n"
    "[2000]\nParameterName=Command\nObjectType=0x7\nDataType=0x0006\nAccessType=wo\nDefaultValue=0\n";

bool IsCompactSection(const std::string& key)
{
    return key.rfind("1A00", 0) == 0;
}

TEST(DcfValueUpdate, RoundTripChangesOnlyValuesAndCompactObjects)
{
    const fs::path folder = fs::temp_directory_path() / ("arvo_dcf_round_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path source = folder / "source.dcf";
    const fs::path target = folder / "target.dcf";
    std::ofstream(source, std::ios::binary) << Crlf(k_RoundTrip);

    CDcfParameterFile dcf;
    ASSERT_TRUE(dcf.LoadFile(nullptr, source.string(), nullptr));
    CObjectDictionary dictionary;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    ASSERT_EQ(dictionary.GetEntries().size(), 6u);
    // New values, as an export would have read them from the device.
    dictionary.FindEntry(0x6060, 0)->SetValueText("3");
    dictionary.FindEntry(0x1018, 1)->SetValueText("0xFB");
    dictionary.FindEntry(0x1A00, 2)->SetValueText("0x60640020");
    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr));
    ASSERT_TRUE(dcf.StoreFile(nullptr, target.string(), nullptr));

    const Dump before = DumpWithPython(source);
    const Dump after = DumpWithPython(target);
    fs::remove_all(folder);
    ASSERT_TRUE(after.crlf) << after.raw;
    auto withoutValuesAndCompact = [](const Dump& dump) {
        std::map<std::string, std::string> keys;
        for (const auto& [key, value] : dump.keys)
            if (!IsCompactSection(key) && key.find("/ParameterValue") == std::string::npos)
                keys[key] = value;
        return keys;
    };
    EXPECT_EQ(withoutValuesAndCompact(before), withoutValuesAndCompact(after));
    std::vector<std::string> sections;
    for (const auto& name : after.sections)
        if (!IsCompactSection(name))
            sections.push_back(name);
    std::vector<std::string> beforeSections(before.sections.begin() + 1, before.sections.end());
    EXPECT_EQ(sections, beforeSections);
    EXPECT_EQ(std::vector<std::string>(after.sections.begin(), after.sections.begin() + 6),
              (std::vector<std::string>{"1A00", "1A00sub0", "1A00sub1", "1A00sub2", "1A00sub3", "1A00sub4"}));

    const std::map<std::string, std::string> values = {
        {"1000/ParameterValue", "0x00020192"}, {"1018sub1/ParameterValue", "0x000000FB"},
        {"6060/ParameterValue", "3"},          {"1008/ParameterValue", "ARVO4"},
        {"1A00sub2/ParameterValue", "0x60640020"}, {"1A00/SubNumber", "5"},
        {"1A00sub0/DefaultValue", "4"},        {"1A00sub4/ParameterName", "Transmit mapping 4"}};
    for (const auto& [key, value] : values) {
        const auto found = after.keys.find(key);
        ASSERT_NE(found, after.keys.end()) << key;
        EXPECT_EQ(found->second, value) << key;
    }
    for (const char* absent : {"2000/ParameterValue", "1018sub2/ParameterValue", "1A00sub1/ParameterValue"})
        EXPECT_EQ(after.keys.count(absent), 0u) << absent;
}

}  // namespace
}  // namespace arvo

// ---- data types, new files and write-backs of the compact form --------------------------------

namespace arvo {
namespace {

// The lines of Describe with an empty ObjFlags text as the "0" an explicit section reads as: a
// compact object without the key gives its sub-objects none, the same flags.
std::vector<std::string> WithEmptyFlagsAsZero(std::vector<std::string> lines)
{
    for (std::string& line : lines) {
        size_t at = 0;
        for (int field = 0; field < 8 && at != std::string::npos; ++field)
            at = line.find('|', at + 1);
        if (at != std::string::npos && line.compare(at, 2, "||") == 0)
            line.insert(at + 1, "0");
    }
    return lines;
}

// A new DCF of the dictionary, as an export from a description of another kind writes it.
std::string NewDocumentText(const CObjectDictionary& dictionary)
{
    CDcfParameterFile dcf;
    CFileInfo fileInfo;
    EXPECT_TRUE(dcf.WriteNewDocument(fileInfo, CToolInfos(), CComments(), CDeviceInfo(), CDeviceCommissioning(),
                                     CDummyUsage(), dictionary, nullptr));
    return StoredDcfText(dcf);
}

struct TypeCase {
    uint16_t code;
    uint32_t size;
    const char* parameterValue;
    const char* valueText;
};

// Every CiA 301 data type beyond the families' own keeps its code and, where it has one, its
// size, through a read, a new file of the dictionary and a read of that file.
TEST(DcfDataTypes, EveryTypeOfTheListKeepsItsCodeThroughAReadAndANewFile)
{
    const TypeCase cases[] = {
        {0x0B, 0, "Hi", "Hi"},                           // UNICODE_STRING
        {0x0C, 6, "0x000000123456", "0x000000123456"},   // TIME_OF_DAY
        {0x0D, 6, "5", "0x000000000005"},                // TIME_DIFFERENCE
        {0x10, 3, "-2", "0xFFFFFE"},                     // INTEGER24
        {0x11, 8, "1.5", "1.5"},                         // REAL64
        {0x12, 5, "-0x10", "0xFFFFFFFFF0"},              // INTEGER40
        {0x13, 6, "0x7FFFFFFFFFFF", "0x7FFFFFFFFFFF"},   // INTEGER48
        {0x14, 7, "1", "0x00000000000001"},              // INTEGER56
        {0x16, 3, "0xABCDEF", "0xABCDEF"},               // UNSIGNED24
        {0x18, 5, "1", "0x0000000001"},                  // UNSIGNED40
        {0x19, 6, "$NODEID+1", "0x000000000006"},        // UNSIGNED48
        {0x1A, 7, "0x12345678901234", "0x12345678901234"}, // UNSIGNED56
    };
    std::string list = "SupportedObjects=" + std::to_string(std::size(cases)) + "\n";
    std::string sections = "[DeviceComissioning]\nNodeID=5\n\n";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string index = FormatEntryText("%.4X", 0x6100u + static_cast<unsigned>(i));
        list += std::to_string(i + 1) + "=0x" + index + "\n";
        sections += "[" + index + "]\nParameterName=Typed\nObjectType=0x7\nDataType=" +
                    FormatEntryText("0x%.4X", cases[i].code) + "\nAccessType=rw\nParameterValue=" +
                    cases[i].parameterValue + "\n\n";
    }
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, WithLists(list, sections)));
    CObjectDictionary dictionary;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr)) << ::testing::PrintToString(report.objectErrors);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const CObjectEntry* entry = dictionary.FindEntry(static_cast<uint16_t>(0x6100 + i), 0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_dataType, cases[i].code);
        EXPECT_EQ(entry->GetDataTypeSize(), cases[i].size) << cases[i].code;
        std::string value;
        EXPECT_TRUE(entry->GetValueText(value)) << cases[i].code;
        EXPECT_EQ(value, cases[i].valueText) << cases[i].code;
        EXPECT_EQ(entry->GetValueBytes().size(), cases[i].code == 0x0B ? 4u : cases[i].size) << cases[i].code;
    }

    const std::string written = NewDocumentText(dictionary);
    for (const TypeCase& c : cases)
        EXPECT_NE(written.find("DataType=" + FormatMinimalHex(c.code) + "\r\n"), std::string::npos) << c.code;
    EXPECT_EQ(written.find("DataType=0x0\r\n"), std::string::npos);
    CDcfParameterFile again;
    ASSERT_TRUE(LoadDcfText(again, written));
    CObjectDictionary reread;
    ASSERT_TRUE(again.ReadObjectDictionary(nullptr, reread, nullptr));
    EXPECT_EQ(Describe(reread), Describe(dictionary));
}

// A DCF of another tool with a compact object and the sections beside it.
const std::string k_CompactWithSections =
    "[DeviceComissioning]\nNodeID=2\n\n"
    "[1600]\nParameterName=Mapping\nObjectType=0x8\nCompactSubObj=4\nDataType=0x0007\nAccessType=rw\n"
    "DefaultValue=0x00000000\nPDOMapping=0\n\n[1600Value]\nNrOfEntries=2\n1=0x2000001c\n2=0x20010020\n\n"
    "[1600Name]\nNrOfEntries=1\n2=Speed mapped\n\n[1600Denotation]\nNrOfEntries=1\n1=first\n\n"
    "[1028]\nParameterName=Consumer\nObjectType=0x8\nCompactSubObj=1\nDataType=0x0007\nAccessType=rw\n"
    "DefaultValue=0x80000000\n\n[1028Value]\nNrOfEntries=1\n1=$NODEID+0x80\n";
const std::string k_CompactLists = "SupportedObjects=2\n1=0x1600\n2=0x1028\n";

// What the library writes anew of a compact object it read, it reads back whole: the count of
// sub-index 0 among the sections, also where the dictionary hides "Internal" names.
TEST(DcfNewDocument, ObjectsThatCameFromCompactOnesReadBackWhole)
{
    for (const bool showInternal : {false, true}) {
        SCOPED_TRACE(showInternal ? "internal objects shown" : "internal objects hidden");
        CDcfParameterFile dcf;
        ASSERT_TRUE(LoadDcfText(dcf, WithLists(k_CompactLists, k_CompactWithSections)));
        CObjectDictionary dictionary;
        dictionary.ShowInternalObjects(showInternal);
        ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
        const std::string written = NewDocumentText(dictionary);
        EXPECT_NE(written.find("[1600]\r\nSubNumber=5\r\n"), std::string::npos) << written;
        EXPECT_NE(written.find("[1600sub0]\r\n"), std::string::npos);
        CDcfParameterFile again;
        CollectingReport report;
        again.SetReportHandling(&report);
        ASSERT_TRUE(LoadDcfText(again, written));
        CObjectDictionary reread;
        reread.ShowInternalObjects(showInternal);
        EXPECT_TRUE(again.ReadObjectDictionary(nullptr, reread, nullptr));
        EXPECT_EQ(report.objectErrors, std::vector<std::string>{});
        EXPECT_EQ(Describe(reread), WithEmptyFlagsAsZero(Describe(dictionary)));
    }
}

// A write-back turns the compact object and the sections beside it into explicit sections that
// hold what those sections gave: every reader, this one and one that knows no compact form, reads
// the values, names and counts the file had, and no section is left that would give others.
TEST(DcfValueUpdate, CompactValueAndNameSectionsBecomeTheKeysOfTheExplicitSections)
{
    const fs::path folder = fs::temp_directory_path() / ("arvo_dcf_sides_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, WithLists(k_CompactLists, k_CompactWithSections)));
    CObjectDictionary before;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, before, nullptr));
    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, CObjectDictionary(), nullptr));
    const std::string stored = StoredDcfText(dcf);
    std::ofstream(folder / "stored.dcf", std::ios::binary) << stored;
    const Dump dump = DumpWithPython(folder / "stored.dcf");
    fs::remove_all(folder);

    for (const char* gone : {"1600Value", "1600Name", "1600Denotation", "1028Value"})
        EXPECT_EQ(std::count(dump.sections.begin(), dump.sections.end(), gone), 0) << gone;
    const std::map<std::string, std::string> keys = {
        {"1600/SubNumber", "5"},
        {"1600sub0/DefaultValue", "4"},
        {"1600sub1/ParameterValue", "0x2000001c"},
        {"1600sub1/Denotation", "first"},
        {"1600sub2/ParameterValue", "0x20010020"},
        {"1600sub2/ParameterName", "Speed mapped"},
        {"1600sub4/ParameterName", "Mapping 4"},
        {"1028/SubNumber", "2"},
        {"1028sub1/ParameterValue", "$NODEID+0x80"},
    };
    for (const auto& [key, value] : keys) {
        const auto found = dump.keys.find(key);
        ASSERT_NE(found, dump.keys.end()) << key << "\n" << dump.raw;
        EXPECT_EQ(found->second, value) << key;
    }
    EXPECT_EQ(dump.keys.count("1600sub3/ParameterValue"), 0u);

    CDcfParameterFile again;
    ASSERT_TRUE(LoadDcfText(again, stored));
    CObjectDictionary after;
    ASSERT_TRUE(again.ReadObjectDictionary(nullptr, after, nullptr));
    // The count sub-object too reads back as the read took it.
    EXPECT_EQ(Describe(after), WithEmptyFlagsAsZero(Describe(before)));
}

// 320 compact objects of 255 sub-objects in some 35 KB: read whole, and written back whole, within
// the one budget of both steps.
TEST(DcfObjectReading, ASmallFileOfManyLargeCompactObjectsIsReadAndWrittenBackWhole)
{
    std::string list = "SupportedObjects=320\n";
    std::string sections;
    for (int i = 0; i < 320; ++i) {
        const std::string index = FormatEntryText("%.4X", 0x2000u + static_cast<unsigned>(i));
        list += std::to_string(i + 1) + "=0x" + index + "\n";
        sections += "[" + index + "]\nParameterName=Compact " + std::to_string(i) +
                    "\nObjectType=8\nCompactSubObj=255\nDataType=7\nDefaultValue=0\n\n";
    }
    const std::string text = Crlf("[MandatoryObjects]\nSupportedObjects=0\n\n[OptionalObjects]\nSupportedObjects=0\n\n"
                                  "[ManufacturerObjects]\n" + list + "\n" + sections);
    ASSERT_LT(text.size(), 40u * 1024);
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, text));
    CObjectDictionary dictionary;
    EXPECT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr)) << ::testing::PrintToString(report.objectErrors);
    EXPECT_EQ(dictionary.GetEntries().size(), 320u);
    EXPECT_TRUE(dcf.ExtractCompactObjects(nullptr)) << dcf.GetRefusalReason();
    EXPECT_EQ(SectionNames(dcf).size(), 3u + 320u * 257u);
}

// A refused read leaves nothing of the file's objects in the dictionary, and names the object.
TEST(DcfObjectReading, ARefusedCompactObjectLeavesNoObjectOfTheFileBehind)
{
    const std::string longName(256 * 1024, 'n');
    const std::string text =
        WithLists("SupportedObjects=2\n1=0x6000\n2=0x1600\n",
                  "[6000]\n" + k_Simple + "\n[1600]\nParameterName=" + longName + "\nObjectType=8\nCompactSubObj=255\n");
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, text));
    CObjectDictionary dictionary;
    EXPECT_FALSE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_TRUE(dictionary.GetEntries().empty());
    ASSERT_EQ(report.objectErrors.size(), 1u);
    EXPECT_EQ(report.objectErrors[0].rfind("4 5632.255 Internal Error: its 255 sub-objects make ", 0), 0u)
        << report.objectErrors[0];
}

}  // namespace
}  // namespace arvo

namespace arvo {
namespace {

// A robot maker's object whose SubNumber announces more sub-objects than the file has sections
// for: every reader reads the sections there. A write-back writes the values into those sections
// and keeps the file's SubNumber; a new DCF counts the sections it writes.
TEST(DcfObjectReading, AnObjectWithFewerSectionsThanItsSubNumberReadsThemWrittenBackAndAnew)
{
    const std::string text =
        WithLists("SupportedObjects=2\n1=0x20A0\n2=0x6000\n",
                  "[20A0]\nSubNumber=8\nParameterName=Joint limits\nObjectType=0x9\n\n"
                  "[20A0sub0]\nParameterName=Highest sub-index\nObjectType=0x7\nDataType=0x0005\nAccessType=ro\n"
                  "DefaultValue=7\nParameterValue=7\n\n[6000]\n" + k_Simple);
    const std::vector<std::string> entries = {"20A0.0 Highest sub-index|7|5|4|||7|0|0|1|7",
                                              "6000.0 Simple|7|7|4||||0|0|2|-"};
    testing::CScopedLogCapture log;
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, text));
    CObjectDictionary dictionary;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_EQ(Describe(dictionary), entries);
    EXPECT_EQ(report.objectErrors, std::vector<std::string>{});
    EXPECT_TRUE(log.ContainsLineWith({"|Warning|", "|ParameterFile|", "object 0x20A0 \"Joint limits\": SubNumber "
                                      "announces 8 sub-objects, and the file has sections for 1; those are read"}));

    // In place: the value goes into its section, SubNumber stays, and the file reads as before.
    dictionary.FindEntry(0x20A0, 0)->SetValueText("6");
    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr));
    const std::string writtenBack = StoredDcfText(dcf);
    EXPECT_NE(writtenBack.find("[20A0]\r\nSubNumber=8\r\n"), std::string::npos) << writtenBack;
    EXPECT_NE(writtenBack.find("DefaultValue=7\r\nParameterValue=6\r\n"), std::string::npos) << writtenBack;
    CDcfParameterFile again;
    ASSERT_TRUE(LoadDcfText(again, writtenBack));
    CObjectDictionary reread;
    ASSERT_TRUE(again.ReadObjectDictionary(nullptr, reread, nullptr));
    EXPECT_EQ(Describe(reread), (std::vector<std::string>{"20A0.0 Highest sub-index|7|5|4|||7|0|0|1|6", entries[1]}));

    // Anew: the count of the sections written, read back without a word.
    const std::string written = NewDocumentText(reread);
    EXPECT_NE(written.find("[20A0]\r\nSubNumber=1\r\n"), std::string::npos) << written;
    log.Clear();
    CDcfParameterFile anew;
    ASSERT_TRUE(LoadDcfText(anew, written));
    CObjectDictionary fromNew;
    ASSERT_TRUE(anew.ReadObjectDictionary(nullptr, fromNew, nullptr));
    EXPECT_EQ(log.Count("|Warning|"), 0u);
    EXPECT_EQ(fromNew.FindEntry(0x20A0, 0)->m_defaultValue, "7");
}

// A file with an object the read leaves out and a value it keeps as text (both refused the whole
// file): written back in place, the file is as it was, byte for byte, the changed value aside; a
// new DCF carries the kept text and says in its report what it could not carry.
TEST(DcfObjectReading, AFileWithALeftOutObjectIsWrittenBackWholeAndANewFileNamesWhatItLacks)
{
    const std::string text =
        WithLists("SupportedObjects=3\n1=0x6005\n2=0x6006\n3=0x6000\n",
                  "[6005]\nParameterName=Bad\nDataType=7\nAccessType=rx\nParameterValue=5\n\n"
                  "[6006]\nParameterName=Num\nDataType=7\nAccessType=rw\nParameterValue=abc\n\n"
                  "[6000]\nParameterName=Simple\nDataType=7\nAccessType=rw\nParameterValue=1\n");
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, text));
    CObjectDictionary dictionary;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_TRUE(StoredDcfText(dcf) == text) << StoredDcfText(dcf);
    dictionary.FindEntry(0x6000, 0)->SetValueText("2");
    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, dictionary, nullptr));
    std::string changed = text;
    changed.replace(changed.rfind("ParameterValue=1"), 16, "ParameterValue=2");
    EXPECT_TRUE(StoredDcfText(dcf) == changed) << StoredDcfText(dcf);

    testing::CScopedLogCapture log;
    CDcfParameterFile anew;
    CollectingReport report;
    anew.SetReportHandling(&report);
    CFileInfo fileInfo;
    ASSERT_TRUE(anew.WriteNewDocument(fileInfo, CToolInfos(), CComments(), CDeviceInfo(), CDeviceCommissioning(),
                                      CDummyUsage(), dictionary, nullptr));
    const std::string written = StoredDcfText(anew);
    EXPECT_EQ(written.find("[6005]"), std::string::npos) << written;
    EXPECT_NE(written.find("ParameterValue=abc\r\n"), std::string::npos) << written;
    EXPECT_EQ(report.objectErrors,
              std::vector<std::string>{"3 24581.0 not written: the file it was read from gives it in a form its read "
                                       "leaves out (Failed Reading Parameter: AccessType \"rx\" is none of rw, rwr, "
                                       "rww, wo, ro and const)"});
    EXPECT_TRUE(log.ContainsLineWith({"|Warning|", "|ParameterFile|", "object 0x6005/0 \"Bad\": not written"}));
}

// A maker's sub-object whose name begins with "Internal" is the file's like any other: a new DCF
// holds it whether or not the dictionary shows such names, and reads back with it.
TEST(DcfNewDocument, AMakersInternalSubObjectIsWrittenAndReadBack)
{
    const std::string eds = Crlf(
        "[MandatoryObjects]\nSupportedObjects=0\n\n[OptionalObjects]\nSupportedObjects=0\n\n"
        "[ManufacturerObjects]\nSupportedObjects=2\n1=0x2320\n2=0x2321\n\n"
        "[2320]\nSubNumber=4\nParameterName=Faults\nObjectType=0x9\n\n"
        "[2320sub0]\nParameterName=Number of entries\nDataType=0x0005\nAccessType=ro\nDefaultValue=3\n\n"
        "[2320sub1]\nParameterName=Internal Fault Register\nDataType=0x0007\nAccessType=ro\n\n"
        "[2320sub2]\nParameterName=External Fault Register\nDataType=0x0007\nAccessType=ro\n\n"
        "[2320sub3]\nParameterName=Fault mask\nDataType=0x0007\nAccessType=rw\n\n"
        "[2321]\nParameterName=Internal temperature\nDataType=0x0003\nAccessType=ro\n");
    for (const bool showInternal : {false, true}) {
        SCOPED_TRACE(showInternal ? "internal names shown" : "internal names hidden");
        CDcfParameterFile dcf;
        ASSERT_TRUE(LoadDcfText(dcf, eds));
        CObjectDictionary dictionary;
        dictionary.ShowInternalObjects(showInternal);
        ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
        const std::string written = NewDocumentText(dictionary);
        EXPECT_NE(written.find("[2320]\r\nSubNumber=4\r\n"), std::string::npos) << written;
        EXPECT_NE(written.find("[2320sub1]\r\nParameterName=Internal Fault Register\r\n"), std::string::npos);
        EXPECT_NE(written.find("[2321]\r\nParameterName=Internal temperature\r\n"), std::string::npos);
        CDcfParameterFile again;
        ASSERT_TRUE(LoadDcfText(again, written));
        CObjectDictionary reread;
        ASSERT_TRUE(again.ReadObjectDictionary(nullptr, reread, nullptr));
        EXPECT_EQ(Describe(reread), Describe(dictionary));
        ASSERT_NE(reread.FindEntry(0x2320, 1), nullptr);
        EXPECT_EQ(reread.FindEntry(0x2320, 1)->m_parameterName, "Internal Fault Register");
    }
}

// Every refusal of a read also goes to the library's log, with the object and the reason, for a
// host that shows no report.
TEST(DcfObjectReading, RefusalsReachTheLogWithTheirObjectAndReason)
{
    test::CScopedTempRegistry registry;
    CScopedDebugOutputCapture capture;
    CRegistryKey key;
    ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
    for (const char* name : {"Level", "ProcessId", "ThreadId", "Type"})
        ASSERT_EQ(key.SetString(name, "*"), RegistryStatus::Ok);
    ResetGlobalLogForTesting();
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, WithLists("SupportedObjects=1\n1=0x6008\n", "")));
    CObjectDictionary dictionary;
    EXPECT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    const std::vector<std::string> lines = capture.GetTexts();
    ResetGlobalLogForTesting();
    const auto logged = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("ParameterFile") != std::string::npos &&
               line.find("object 0x6008: Failed Reading Parameter") != std::string::npos &&
               line.find("the file has no section [6008]; the object is left out") != std::string::npos;
    });
    EXPECT_NE(logged, lines.end()) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace arvo

// ---- one reading of the compact form, for the read and the write-back ---------------------

namespace arvo {
namespace {

struct CompactFormCase {
    const char* name;
    std::string sections;  // of the object 0x1600, which the optional list names
    std::string refusal;   // why both steps leave it as the file has it; empty: both take it
};

bool NamesRepeat(const std::vector<std::string>& names)
{
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            if (CIniFileParser::EqualNoCase(names[i], names[j]))
                return true;
        }
    }
    return false;
}

class DcfCompactForm : public ::testing::TestWithParam<CompactFormCase> {};

// The read and the write-back take a compact object by one reading: the read leaves it out with
// its reason and the write-back leaves its sections as they are, or the read takes it and the
// write-back makes sections of it that read back as the read took it, with no name twice.
TEST_P(DcfCompactForm, TheReadAndTheWriteBackTakeItAlike)
{
    const CompactFormCase& c = GetParam();
    const std::string text = WithLists("SupportedObjects=1\n1=0x1600\n", c.sections);
    CDcfParameterFile dcf;
    CollectingReport report;
    dcf.SetReportHandling(&report);
    ASSERT_TRUE(LoadDcfText(dcf, text));
    CObjectDictionary read;
    EXPECT_TRUE(dcf.ReadObjectDictionary(nullptr, read, nullptr));
    if (!c.refusal.empty()) {
        // Left out of the read (the whole file was refused), and kept byte for byte by the
        // write-back (which refused the file too).
        EXPECT_EQ(report.objectErrors, std::vector<std::string>{LeftOut("4 5632.255 Failed Reading Parameter: " + c.refusal)});
        EXPECT_EQ(Describe(read), std::vector<std::string>{"left out 1600"});
        EXPECT_TRUE(dcf.WriteObjectDictionary(nullptr, read, nullptr)) << dcf.GetRefusalReason();
        EXPECT_TRUE(StoredDcfText(dcf) == text) << "the object's sections are as they were";
        return;
    }
    EXPECT_EQ(report.objectErrors, std::vector<std::string>{});
    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, read, nullptr)) << dcf.GetRefusalReason();
    EXPECT_FALSE(NamesRepeat(SectionNames(dcf))) << ::testing::PrintToString(SectionNames(dcf));
    CDcfParameterFile again;
    ASSERT_TRUE(LoadDcfText(again, StoredDcfText(dcf))) << StoredDcfText(dcf);
    CObjectDictionary reread;
    ASSERT_TRUE(again.ReadObjectDictionary(nullptr, reread, nullptr));
    EXPECT_EQ(Describe(reread), WithEmptyFlagsAsZero(Describe(read)));
    EXPECT_TRUE(again.ExtractCompactObjects(nullptr)) << "nothing compact is left";
    EXPECT_EQ(SectionNames(again), SectionNames(dcf));
}

const std::string k_Mapping = "[1600]\nParameterName=Mapping\nObjectType=0x8\nCompactSubObj=3\nDataType=0x0007\n"
                              "AccessType=rw\nDefaultValue=0x00000000\n\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DcfCompactForm,
    ::testing::Values(
        CompactFormCase{"ValuesAndNamesOfSubIndicesOneToN",
                        k_Mapping + "[1600Value]\nNrOfEntries=2\n1=0x2000001c\n3=0x20010020\n\n[1600Name]\n2=Speed\n", ""},
        // Sub-index 0 holds the count; a key 0 would give it another, which other readers do not see.
        CompactFormCase{"ValueOfSubIndexZero", k_Mapping + "[1600Value]\nNrOfEntries=1\n0=9\n",
                        "[1600Value] names sub-index 0, which holds the count CompactSubObj=3 gives"},
        CompactFormCase{"ValueOfSubIndexMinusZero", k_Mapping + "[1600Value]\n-0=20\n",
                        "[1600Value] names sub-index 0, which holds the count CompactSubObj=3 gives"},
        CompactFormCase{"NameOfSubIndexZero", k_Mapping + "[1600Name]\n0=Count\n",
                        "[1600Name] names sub-index 0, which holds the count CompactSubObj=3 gives"},
        CompactFormCase{"SubIndexNamedTwice", k_Mapping + "[1600Value]\n1=5\n01=6\n",
                        "[1600Value] names sub-index 1 twice"},
        CompactFormCase{"SubNumberBesideCompactSubObj",
                        "[1600]\nParameterName=Mapping\nObjectType=0x8\nSubNumber=1\nCompactSubObj=3\nDataType=7\n\n"
                        "[1600sub0]\nParameterName=Count\nDataType=5\nDefaultValue=3\n",
                        "it holds SubNumber=1 beside CompactSubObj=3"},
        CompactFormCase{"SubObjectSectionBesideIt", k_Mapping + "[1600sub2]\nParameterName=Old\nDataType=7\n",
                        "the section [1600sub2] stands beside the compact form, which gives that sub-index"},
        CompactFormCase{"AccessTypeWithAByteOrderMark",
                        "[1600]\nParameterName=Mapping\nObjectType=0x8\nCompactSubObj=2\nDataType=7\n"
                        "AccessType=\xEF\xBB\xBFrw\n",
                        "AccessType \"\xEF\xBB\xBFrw\" is none of rw, rwr, rww, wo, ro and const"},
        CompactFormCase{"AccessTypeWithAStrayByte",
                        "[1600]\nParameterName=Mapping\nObjectType=0x8\nCompactSubObj=2\nDataType=7\nAccessType=r\x01w\n",
                        "AccessType \"r\x01w\" is none of rw, rwr, rww, wo, ro and const"},
        CompactFormCase{"WithoutObjectType", "[1600]\nParameterName=Mapping\nCompactSubObj=2\nDataType=7\n", ""},
        CompactFormCase{"AccessInCapitalsAndATypeInDecimal",
                        "[1600]\nParameterName=Mapping\nObjectType=8\nCompactSubObj=2\nDataType=7\nAccessType=RW\n"
                        "LowLimit=1\nHighLimit=0x10\nPDOMapping=1\n",
                        ""},
        // "CompactSubObj=0" beside a count of sub-object sections says there is no compact form.
        CompactFormCase{"CompactSubObjZeroBesideSubNumber",
                        "[1600]\nParameterName=Mapping\nObjectType=0x8\nSubNumber=2\nCompactSubObj=0\n\n"
                        "[1600sub0]\nParameterName=Count\nDataType=5\nDefaultValue=1\n\n"
                        "[1600sub1]\nParameterName=One\nDataType=7\n",
                        ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An object list is no compact object, whatever keys it holds: a write-back keeps it, and the
// stored file reads back whole.
TEST(DcfCompactForm, AnObjectListHoldingCompactSubObjStaysAList)
{
    const std::string text =
        Crlf("[MandatoryObjects]\nSupportedObjects=0\n\n[OptionalObjects]\nSupportedObjects=0\n\n"
             "[ManufacturerObjects]\nSupportedObjects=1\n1=0x2000\nCompactSubObj=2\n\n"
             "[2000]\nParameterName=Value\nDataType=0x0007\nAccessType=rw\n");
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, text));
    CObjectDictionary read;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, read, nullptr));
    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, read, nullptr)) << dcf.GetRefusalReason();
    EXPECT_EQ(SectionNames(dcf),
              (std::vector<std::string>{"MandatoryObjects", "OptionalObjects", "ManufacturerObjects", "2000"}));
    EXPECT_TRUE(StoredDcfText(dcf) == text) << StoredDcfText(dcf);
    CDcfParameterFile again;
    ASSERT_TRUE(LoadDcfText(again, StoredDcfText(dcf)));
    CObjectDictionary reread;
    EXPECT_TRUE(again.ReadObjectDictionary(nullptr, reread, nullptr));
    EXPECT_EQ(Describe(reread), Describe(read));
}

// A compact section that no list names is no object of the file: the read passes it over, and so
// does the write-back, which expands the listed ones, however the other would read.
TEST(DcfCompactForm, ACompactSectionThatNoListNamesStaysAsItIs)
{
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, WithLists("SupportedObjects=1\n1=0x1600\n",
                                        k_Mapping + "[1601]\nCompactSubObj=255\nObjectType=8\n")));
    CObjectDictionary read;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, read, nullptr));
    ASSERT_TRUE(dcf.WriteObjectDictionary(nullptr, read, nullptr)) << dcf.GetRefusalReason();
    EXPECT_EQ(SectionNames(dcf), (std::vector<std::string>{"MandatoryObjects", "OptionalObjects", "ManufacturerObjects",
                                                           "1600", "1600sub0", "1600sub1", "1600sub2", "1600sub3",
                                                           "1601"}));
    EXPECT_TRUE(dcf.GetIniParser()->GetValue("1601", "CompactSubObj"));
}

// A section a file names twice would give each reader the one its lookups meet first: the file is
// refused when it is loaded, with the line of the repeat, whatever would have been read first.
TEST(DcfRepeatedSections, AFileThatNamesASectionTwiceIsRefusedAtItsLoad)
{
    const std::string lists = "SupportedObjects=1\n1=0x6000\n";
    const std::pair<const char*, std::string> cases[] = {
        {"Section repeated. (Line 18/Column 2): 'DeviceComissioning'",
         WithLists(lists,
                   "[DeviceComissioning]\nNodeID=2\n\n[6000]\n" + k_Simple + "\n[DeviceComissioning]\nNodeID=3\n")},
        {"Section repeated. (Line 15/Column 2): 'MandatoryObjects'",
         WithLists(lists, "[6000]\n" + k_Simple + "\n[MandatoryObjects]\nSupportedObjects=1\n1=0x6000\n")},
        {"Section repeated. (Line 15/Column 2): '6000'",
         WithLists(lists, "[6000]\n" + k_Simple + "\n[6000]\nParameterName=Other\nDataType=0x0005\n")},
        {"Section repeated. (Line 18/Column 2): '1600value'",
         WithLists(lists, "[6000]\n" + k_Simple + "\n[1600Value]\n1=16\n\n[1600value]\n2=32\n")},
    };
    for (const auto& [error, text] : cases) {
        CDcfParameterFile dcf;
        CollectingReport report;
        dcf.SetReportHandling(&report);
        EXPECT_FALSE(LoadDcfText(dcf, text)) << text;
        EXPECT_EQ(report.fileErrors, std::vector<std::string>{"1 : " + std::string(error)});
    }
}

// An object that the lists name more than once is one object, the one of its first listing; a
// new file of a dictionary that holds an index twice holds it once.
TEST(DcfRepeatedListings, AnObjectListedMoreThanOnceIsOneObject)
{
    testing::CScopedLogCapture log;
    CDcfParameterFile dcf;
    ASSERT_TRUE(LoadDcfText(dcf, Crlf("[MandatoryObjects]\nSupportedObjects=2\n1=0x1000\n2=0x1019\n\n"
                                   "[OptionalObjects]\nSupportedObjects=3\n1=0x1019\n2=0x6000\n3=0x1019\n\n"
                                   "[ManufacturerObjects]\nSupportedObjects=0\n\n"
                                   "[1000]\nParameterName=Type\nDataType=0x0007\n\n"
                                   "[1019]\nParameterName=Sync counter\nDataType=0x0005\nAccessType=rw\n\n"
                                   "[6000]\n" + k_Simple)));
    CObjectDictionary dictionary;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_EQ(Describe(dictionary), (std::vector<std::string>{"1000.0 Type|7|7|4||||0|0|2|-",
                                                              "1019.0 Sync counter|7|5|0||||0|0|2|-",
                                                              "6000.0 Simple|7|7|4||||0|0|2|-"}));
    EXPECT_TRUE(log.ContainsLineWith(
        {"|Warning|", "|ParameterFile|[OptionalObjects] 1=0x1019 lists the object once more; its first listing holds"}));

    CObjectEntry again;
    again.m_index = 0x1019;
    again.SetParameterName("Second");
    dictionary.AddEntry(&again);
    const std::string written = NewDocumentText(dictionary);
    EXPECT_NE(written.find("[OptionalObjects]\r\nSupportedObjects=2\r\n1=0x1019\r\n2=0x6000\r\n\r\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("[1019]\r\nParameterName=Sync counter\r\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("Second"), std::string::npos) << written;
    CDcfParameterFile reread;
    EXPECT_TRUE(LoadDcfText(reread, written));
}

// Of members of a record that share a sub-index, a new file holds the first: one section per
// sub-index, counted once, and the file reads back.
TEST(DcfRepeatedListings, MembersThatShareASubIndexAreWrittenOnce)
{
    CStructuredObjectEntry record;
    record.m_index = 0x1018;
    record.m_objectType = 9;
    record.SetParameterName("Identity");
    CObjectEntry member;
    member.m_index = 0x1018;
    member.SetDataType(kObjUInt8);
    member.SetParameterName("Count");
    record.AddEntry(&member);
    member.SetDataType(kObjUInt32);
    for (const char* name : {"Vendor", "Vendor again"}) {
        member.m_subIndex = 1;
        member.SetParameterName(name);
        record.AddEntry(&member);
    }
    ASSERT_EQ(record.m_members.size(), 3u);
    CObjectDictionary dictionary;
    dictionary.ShowInternalObjects(true);
    dictionary.AddEntry(&record);
    const std::string written = NewDocumentText(dictionary);
    EXPECT_NE(written.find("[1018]\r\nSubNumber=2\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("[1018sub1]\r\nParameterName=Vendor\r\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("Vendor again"), std::string::npos) << written;
    CDcfParameterFile again;
    ASSERT_TRUE(LoadDcfText(again, written));
    CObjectDictionary reread;
    EXPECT_TRUE(again.ReadObjectDictionary(nullptr, reread, nullptr));
}

}  // namespace
}  // namespace arvo
