// tests/description/EddFileParametersTest.cpp
#include "DescriptionFixtures.h"
#include "description/ApplicationProcess.h"
#include "description/Labels.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterSpinnerMode.h"
#include "description/ParameterStructDataType.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo::test {
namespace {

std::string InApplicationProcess(const std::string& body)
{
    return InProfileBody("<ApplicationProcess>" + body + "</ApplicationProcess>");
}

// A parameter of type UINT with read-write access; the rest of its children given.
std::string Parameter(const std::string& attributes, const std::string& children)
{
    return "<parameter " + attributes + R"(><label lang="en">Gain</label><dataType><type>UINT</type></dataType>)" +
           children + "</parameter>";
}

std::string Plain(const std::string& uniqueID, const std::string& index, const std::string& subIndex,
                  const std::string& more = "<access>rw</access>")
{
    return Parameter(R"(uniqueID=")" + uniqueID + R"(")",
                     "<index>" + index + "</index><subIndex>" + subIndex + "</subIndex>" + more);
}

// Reads the parameter list of the body straight into the dictionary.
struct ParameterListRead {
    bool structured = false;
    bool plain = false;
};

ParameterListRead ReadParameterList(const std::string& list, CParameterDictionary& dictionary)
{
    CEddFile reader;
    ParameterListRead read;
    if (BeginOn(reader, InApplicationProcess("<parameterList>" + list + "</parameterList>")) &&
        reader.GotoChild("ApplicationProcess") && reader.GotoChild("parameterList")) {
        read.structured = reader.ReadStructuredParameters(dictionary);
        read.plain = reader.ReadParameters(dictionary);
    }
    return read;
}

// uniqueID@subIndex "label" per entry; a structured entry lists its members in braces.
std::string Listing(const ParameterEntryList& entries)
{
    std::string text;
    for (const auto& entry : entries) {
        if (!text.empty()) {
            text += "|";
        }
        text += entry->m_uniqueID;
        if (entry->IsClass("CStructuredParameterEntry")) {
            text += " \"" + entry->m_labels.GetLabel() + "\"{" +
                    Listing(static_cast<CStructuredParameterEntry&>(*entry).m_members) + "}";
        } else {
            text.append("@")
                .append(std::to_string(static_cast<CParameterEntry&>(*entry).m_subIndex))
                .append(" \"")
                .append(entry->m_labels.GetLabel())
                .append("\"");
        }
    }
    return text;
}

const CParameterEntry* OnlyEntry(const CParameterDictionary& dictionary)
{
    if (dictionary.GetEntries().size() != 1 || !dictionary.GetEntries().front()->IsClass("CParameterEntry")) {
        return nullptr;
    }
    return static_cast<const CParameterEntry*>(dictionary.GetEntries().front().get());
}

TEST(EddFileParameterList, IndexTextsAreDecimalOrHexadecimalAndCutToTheirWidth)
{
    const struct {
        const char* index;
        const char* subIndex;
        uint16_t expectedIndex;
        uint8_t expectedSubIndex;
    } cases[] = {
        {"0x6040", "0", 0x6040, 0},   {"#x6040", "1", 0x6040, 1}, {"0X6040", "0x02", 0x6040, 2},
        {"24640", "#x3", 0x6040, 3},  {"abc", "0x1FF", 0, 255},  {"0x16040", "-1", 0x6040, 255},
    };
    for (const auto& c : cases) {
        CParameterDictionary dictionary;
        EXPECT_TRUE(ReadParameterList(Plain("P", c.index, c.subIndex), dictionary).plain) << c.index;
        const CParameterEntry* entry = OnlyEntry(dictionary);
        ASSERT_NE(entry, nullptr) << c.index;
        EXPECT_EQ(entry->m_index, c.expectedIndex) << c.index;
        EXPECT_EQ(entry->m_subIndex, c.expectedSubIndex) << c.index;
    }
}

TEST(EddFileParameterList, SubIndexRangesGiveOneNumberedEntryPerSubIndex)
{
    const auto range = [](const char* first, const char* last) {
        return Parameter(R"(uniqueID="P")", std::string("<index>0x3000</index><minSubIndex>") + first +
                                                "</minSubIndex><maxSubIndex>" + last +
                                                "</maxSubIndex><access>rw</access>");
    };
    const struct {
        const char* name;
        std::string list;
        bool result;
        const char* listing;
    } cases[] = {
        {"from 1", range("1", "3"), true, R"(P@1 "Gain [0]"|P_1@2 "Gain [1]"|P_2@3 "Gain [2]")"},
        {"from 0 makes the index structured", range("0", "2"), true,
         R"(P "Gain [0]"{P_1@1 "Gain [1]"|P_2@2 "Gain [2]"})"},
        {"up to 255 ends", range("250", "255"), true,
         R"(P@250 "Gain [0]"|P_1@251 "Gain [1]"|P_2@252 "Gain [2]"|P_3@253 "Gain [3]"|P_4@254 "Gain [4]"|)"
         R"(P_5@255 "Gain [5]")"},
        {"last below first", range("5", "4"), false, ""},
        {"min alone", Parameter(R"(uniqueID="P")", "<index>0x3000</index><minSubIndex>7</minSubIndex><access>rw</access>"),
         true, R"(P@7 "Gain")"},
        {"unreadable range element", Parameter(R"(uniqueID="P")", "<index>1</index><minSubIndex>1</minSubIndex>"
                                                                  "<maxSubIndex>2</maxSubIndex>"),
         false, ""},
    };
    for (const auto& c : cases) {
        CParameterDictionary dictionary;
        EXPECT_EQ(ReadParameterList(c.list, dictionary).plain, c.result) << c.name;
        EXPECT_EQ(Listing(dictionary.GetEntries()), c.listing) << c.name;
    }
}

TEST(EddFileParameterList, SharedIndicesGroupIntoStructuredEntries)
{
    const std::string record = R"(<structuredParameter uniqueID="R"><index>0x2000</index>)"
                               R"(<label lang="en">Record</label></structuredParameter>)";
    const struct {
        const char* name;
        std::string list;
        bool structuredResult;
        const char* listing;
    } cases[] = {
        {"second at a sub-index 0 index", Plain("A", "0x2000", "0") + Plain("B", "0x2000", "1") +
                                              Plain("C", "0x2000", "2"),
         true, R"(A "Gain"{B@1 "Gain"|C@2 "Gain"})"},
        {"a first entry not at 0 stays apart", Plain("A", "0x2000", "1") + Plain("B", "0x2000", "2"), true,
         R"(A@1 "Gain"|B@2 "Gain")"},
        {"members of a structured parameter, in document order",
         Plain("B", "0x2000", "2") + record + Plain("A", "0x2000", "1"), true,
         R"(R "Record"{B@2 "Gain"|A@1 "Gain"})"},
        {"a second structured parameter of the index is skipped",
         record + R"(<structuredParameter uniqueID="S"><index>8192</index></structuredParameter>)", true,
         R"(R "Record"{})"},
        {"a structured parameter without index fails", R"(<structuredParameter uniqueID="S"/>)", false, ""},
    };
    for (const auto& c : cases) {
        CParameterDictionary dictionary;
        EXPECT_EQ(ReadParameterList(c.list, dictionary).structured, c.structuredResult) << c.name;
        EXPECT_EQ(Listing(dictionary.GetEntries()), c.listing) << c.name;
    }
}

TEST(EddFileParameterList, AMemberOfAStructuredParameterTakesItsFilters)
{
    CParameterDictionary dictionary;
    ReadParameterList(R"(<structuredParameter uniqueID="R"><index>0x2000</index></structuredParameter>)" +
                          Plain("A", "0x2000", "1"),
                      dictionary);
    ASSERT_EQ(dictionary.GetEntries().size(), 1u);
    const auto& record = static_cast<const CStructuredParameterEntry&>(*dictionary.GetEntries().front());
    ASSERT_EQ(record.m_members.size(), 1u);
    EXPECT_EQ(record.m_members.front()->m_filter, &dictionary.GetFilter());
    EXPECT_EQ(record.m_members.front()->m_filterSet, &dictionary.GetFilterSet());
}

TEST(EddFileParameterList, FlagsAccessAndSpinnerModeOfAParameter)
{
    const double singleHundredth =
        std::stod(PythonOutput("import struct; print(repr(struct.unpack('<f', struct.pack('<f', 0.01))[0]))"));
    const struct {
        const char* name;
        std::string attributes;
        std::string children;
        bool result;
        int32_t persistent;
        int32_t access;
        const char* flagsIDRef;
        int32_t spinnerKind;  // -1: none
        double factor;
        uint32_t delta;
        uint32_t minimumDelta;
    } cases[] = {
        {"persistent true", R"(persistent="true")", "<access>ro</access>", true, 1, 2, "", -1, 0, 0, 0},
        {"persistent True", R"(persistent="True")", "<access>ro</access>", true, 0, 2, "", -1, 0, 0, 0},
        {"persistent 1", R"(persistent="1")", "<access>ro</access>", true, 0, 2, "", -1, 0, 0, 0},
        {"access with flags", "", R"(<access>rw</access><flagsIDRef uniqueIDRef="F"/>)", true, 0, 4, "", -1, 0, 0,
         0},
        {"unknown access needs flags", "", "<access>RW</access>", false, 0, 0, "", -1, 0, 0, 0},
        {"flags instead", "", R"(<access>RW</access><flagsIDRef uniqueIDRef="F"/>)", true, 0, 0, "F", -1, 0, 0, 0},
        {"flags without uniqueIDRef", "", "<flagsIDRef/>", false, 0, 0, "", -1, 0, 0, 0},
        {"spinner step", "", R"(<access>rw</access><spinnerMode value="step"/>)", true, 0, 4, "", -1, 0, 0, 0},
        {"spinner defaults", "", R"(<access>rw</access><spinnerMode value="deltaDecimalWhenPressed"/>)", true, 0, 4,
         "", 1, singleHundredth, 1, 1},
        {"spinner given", "",
         R"(<access>rw</access><spinnerMode value="factor"><factor>0.5</factor><delta>3</delta>)"
         "<minDelta>2</minDelta></spinnerMode>",
         true, 0, 4, "", 2, 0.5, 3, 2},
    };
    for (const auto& c : cases) {
        CParameterDictionary dictionary;
        const std::string element = Parameter(R"(uniqueID="P" )" + c.attributes,
                                              "<index>1</index><subIndex>0</subIndex>" + c.children);
        EXPECT_EQ(ReadParameterList(element, dictionary).plain, c.result) << c.name;
        const CParameterEntry* entry = OnlyEntry(dictionary);
        if (!c.result) {
            EXPECT_EQ(entry, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->m_persistent, c.persistent) << c.name;
        EXPECT_EQ(entry->m_access.m_code, c.access) << c.name;
        EXPECT_EQ(entry->m_flagsIDRef, c.flagsIDRef) << c.name;
        if (c.spinnerKind < 0) {
            EXPECT_EQ(entry->m_spinnerMode, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(entry->m_spinnerMode, nullptr) << c.name;
        EXPECT_EQ(entry->m_spinnerMode->m_kind, c.spinnerKind) << c.name;
        EXPECT_EQ(entry->m_spinnerMode->m_factor, c.factor) << c.name;
        EXPECT_EQ(entry->m_spinnerMode->m_delta, c.delta) << c.name;
        EXPECT_EQ(entry->m_spinnerMode->m_minimumDelta, c.minimumDelta) << c.name;
    }
}

TEST(EddFileParameterList, ValuesReferencesAndUserLevelsOfAParameter)
{
    CParameterDictionary dictionary;
    const std::string element =
        Plain("P", "1", "0",
              "<access>rw</access><defaultValue>7</defaultValue><defaultValue>9</defaultValue>"
              R"(<allowedValuesIDRef uniqueIDRef="AV"/><unitIDRef uniqueIDRef="U"/>)"
              R"(<unitPhysicalQuantityIDRef uniqueIDRef="Q"/><userLevels><userLevelIDRef uniqueIDRef="L1"/>)"
              R"(<userLevelIDRef uniqueIDRef="L2"/></userLevels><conditionalSupportIDRef uniqueIDRef="C"/>)");
    EXPECT_TRUE(ReadParameterList(element, dictionary).plain);
    const CParameterEntry* entry = OnlyEntry(dictionary);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->m_defaultValues.size(), 2u);
    EXPECT_EQ(entry->m_defaultValues.front()->GetValueTextField(), "7");
    std::string current;
    EXPECT_TRUE(entry->Value().GetValueText(current, kTextFormatDecimal));
    EXPECT_EQ(current, "7");
    EXPECT_EQ(entry->m_allowedValuesIDRefs, std::vector<std::string>{"AV"});
    EXPECT_EQ(entry->m_unitIDRefs, std::vector<std::string>{"U"});
    EXPECT_EQ(entry->m_unitPhysicalQuantityIDRefs, std::vector<std::string>{"Q"});
    EXPECT_EQ(entry->m_userLevelIDRefs, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(entry->m_conditionalSupportIDRef, "C");

    for (const char* bad : {"<allowedValuesIDRef/>", "<unitIDRef/>", "<unitPhysicalQuantityIDRef/>",
                            "<userLevels><userLevelIDRef/></userLevels>", "<conditionalSupportIDRef/>"}) {
        CParameterDictionary rejected;
        EXPECT_FALSE(ReadParameterList(Plain("P", "1", "0", std::string("<access>rw</access>") + bad), rejected).plain)
            << bad;
        EXPECT_TRUE(rejected.GetEntries().empty()) << bad;
    }
}

TEST(EddFileDataTypeList, TypesWithAnUnreadablePartAreLeftOutAlone)
{
    const std::string uintType = "<dataType><type>UINT</type></dataType>";
    const std::string list =
        R"(<array uniqueID="A1"><subrange><lowerLimit>1</lowerLimit><upperLimit>0x4</upperLimit></subrange>)" +
        uintType + R"(</array><array uniqueID="A2">)" + uintType +
        R"(</array><array uniqueID="A3"><subrange><lowerLimit>1</lowerLimit></subrange>)" + uintType +
        R"(</array><array uniqueID="A4"><dataType><type>UINT</type><size unit="bits">16</size></dataType></array>)"
        R"(<array uniqueID="A5"><dataType><type>UINT</type><size unit="bits">16</size></dataType>)"
        R"(<dataTypeIDRef uniqueIDRef="T"/></array>)"
        R"(<enum uniqueID="E1">)" + uintType + R"(</enum><enum uniqueID="E2">)" + uintType +
        R"(<enumEntry uniqueID="e"><label lang="en">One</label><value>1</value></enumEntry></enum>)"
        R"(<enum uniqueID="E3"><dataType><type>UINT</type><size unit="Byte">2</size></dataType>)"
        R"(<enumEntry uniqueID="e"><value>1</value></enumEntry></enum>)"
        R"(<struct uniqueID="S0"/><struct uniqueID="S1"><varDeclaration uniqueID="m">)" + uintType +
        R"(<displayFormat>hex</displayFormat><spinnerMode value="factor"/></varDeclaration><varDeclaration uniqueID="m">)" +
        uintType + R"(<displayFormat>HEX</displayFormat><spinnerMode value="delta"><delta>5</delta></spinnerMode>)"
        R"(</varDeclaration><varDeclaration uniqueID="n">)" + uintType + "<displayFormat>dec</displayFormat>"
        R"(</varDeclaration><varDeclaration uniqueID="o">)" + uintType + R"(</varDeclaration></struct>)";
    CEddFile reader;
    ASSERT_TRUE(BeginOn(reader, InApplicationProcess("<dataTypeList>" + list + "</dataTypeList>")));
    ASSERT_TRUE(reader.GotoChild("ApplicationProcess"));
    CParameterDataTypes types;
    EXPECT_FALSE(reader.ReadDataTypeList(types));

    std::string arrays;
    for (const auto& array : types.m_arrayTypes) {
        arrays += array->GetUniqueID() + ":" + std::to_string(array->GetLowerLimit()) + ".." +
                  std::to_string(array->GetUpperLimit()) + (array->GetElementType() != nullptr ? " typed" : "") +
                  (array->GetDataTypeIDRef().empty() ? "" : " ref " + array->GetDataTypeIDRef()) + ";";
    }
    EXPECT_EQ(arrays, "A1:1..4 typed;A2:0..0 typed;A5:0..0 ref T;");
    ASSERT_EQ(types.m_enumTypes.size(), 1u);
    EXPECT_EQ(types.m_enumTypes.front()->m_uniqueID, "E2");
    ASSERT_EQ(types.m_structTypes.size(), 1u);
    const auto& members = types.m_structTypes.front()->m_members;
    ASSERT_EQ(members.size(), 4u);
    auto member = members.begin();
    const int32_t implied = members.back()->m_textFormat;
    EXPECT_EQ((*member)->m_textFormat, 3);
    ASSERT_NE((*member)->m_spinnerMode, nullptr);
    EXPECT_EQ((*member)->m_spinnerMode->m_kind, 2);
    ++member;
    EXPECT_EQ((*member)->m_uniqueID, "m");
    EXPECT_EQ((*member)->m_textFormat, implied);
    ASSERT_NE((*member)->m_spinnerMode, nullptr);
    EXPECT_EQ((*member)->m_spinnerMode->m_kind, 0);
    EXPECT_EQ((*member)->m_spinnerMode->m_delta, 5u);
    ++member;
    EXPECT_EQ((*member)->m_textFormat, 2);
    EXPECT_EQ((*member)->m_spinnerMode, nullptr);
}

TEST(EddFileApplicationProcess, ReadsEveryPartAndIsTrueWhenAllOfThemFailed)
{
    CApplicationProcess process;
    {
        CEddFile reader;
        ASSERT_TRUE(BeginOn(reader, InApplicationProcess(
                                        R"(<dataTypeList><array uniqueID="A"><dataType><type>UINT</type></dataType>)"
                                        "</array></dataTypeList><parameterList>" +
                                        Plain("P", "0x2000", "0") + "</parameterList>")));
        EXPECT_TRUE(reader.ReadApplicationProcess(&process));
        EXPECT_TRUE(reader.HasChild("ApplicationProcess"));  // back on "ProfileBody"
    }
    EXPECT_EQ(process.m_dataTypes->m_arrayTypes.size(), 1u);
    EXPECT_EQ(Listing(process.m_parameterDictionary->GetEntries()), R"(P@0 "Gain")");

    CEddFile reader;
    ASSERT_TRUE(BeginOn(reader, InApplicationProcess(R"(<dataTypeList><array/></dataTypeList>)"
                                                     "<parameterList><parameter/></parameterList>")));
    EXPECT_TRUE(reader.ReadApplicationProcess(&process));
    EXPECT_TRUE(process.m_dataTypes->m_arrayTypes.empty());
    EXPECT_TRUE(process.m_parameterDictionary->GetEntries().empty());

    CEddFile bare;
    ASSERT_TRUE(BeginOn(bare, InProfileBody("")));
    EXPECT_FALSE(bare.ReadApplicationProcess(&process));
    EXPECT_FALSE(bare.ReadApplicationProcess(nullptr));
}

TEST(EddFileApplicationProcess, TakesOneProgressStepPerCountedElement)
{
    CRecordingProgressWindow window;
    CEddFile reader;
    ASSERT_TRUE(BeginOn(reader, ReadFixture("Full.xdd"), "en", &window));
    CApplicationProcess process;
    const uint16_t counted = reader.CountApplicationProcessElements(&process);
    window.Forget();
    EXPECT_TRUE(reader.ReadApplicationProcess(&process));
    const std::string expected = XPathOf(
        "Full.xdd",
        "count(//dataTypeList/array|//dataTypeList/enum|//dataTypeList/struct|//unitsList/units|"
        "//templateList/allowedValues|//templateList/valueConfigurationSet|//templateList/conditionalSupport|"
        "//templateList/flags|//parameterList/structuredParameter|//parameterList/parameter|"
        "//parameterGroupList/parameterGroup)");
    EXPECT_EQ(std::to_string(window.Of(EddProgressMessage::Step).size()), expected);
    EXPECT_EQ(std::to_string(counted), expected);
}

}  // namespace
}  // namespace arvo::test

namespace arvo::test {
namespace {

// uniqueID index sub-index per top-level plain entry, one line each.
std::string PlainEntryLines(const CParameterDictionary& dictionary)
{
    std::string lines;
    for (const auto& entry : dictionary.GetEntries()) {
        if (entry->IsClass("CParameterEntry")) {
            lines += (lines.empty() ? "" : "\n") + entry->m_uniqueID + " " + std::to_string(entry->m_index) + " " +
                     std::to_string(static_cast<const CParameterEntry&>(*entry).m_subIndex);
        }
    }
    return lines;
}

TEST(EddFileParameterList, FixtureEntriesMatchAnIndependentListing)
{
    CApplicationProcess process;
    CEddFile reader;
    ASSERT_TRUE(BeginOn(reader, ReadFixture("Parameters.xdd")));
    ASSERT_TRUE(reader.ReadApplicationProcess(&process));
    const CParameterDictionary& dictionary = *process.m_parameterDictionary;

    // Where no index is shared: every parameter stands alone, a range gives one entry per sub-index.
    const std::string expected = PythonOutput(
        "import xml.etree.ElementTree as E, collections\n"
        "num = lambda t: (lambda s: int(s, 16) if s.startswith('0x') else int(s))(t.strip().lower().replace('#x', '0x'))\n"
        "root = E.parse('" + FixturePath("Parameters.xdd") + "').getroot()\n"
        "records = {num(s.find('index').text) for s in root.iter('structuredParameter')}\n"
        "params = list(root.iter('parameter'))\n"
        "shared = collections.Counter(num(p.find('index').text) for p in params)\n"
        "for p in params:\n"
        "    i = num(p.find('index').text)\n"
        "    if p.find('subIndex') is None:\n"
        "        first, last = num(p.find('minSubIndex').text), num(p.find('maxSubIndex').text)\n"
        "        for s in range(first, last + 1):\n"
        "            print(p.get('uniqueID') + ('_' + str(s - first) if s > first else ''), i, s)\n"
        "    elif shared[i] == 1 and i not in records:\n"
        "        print(p.get('uniqueID'), i, num(p.find('subIndex').text))");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(PlainEntryLines(dictionary), expected);

    std::string grouped;
    for (const auto& entry : dictionary.GetEntries()) {
        if (entry->IsClass("CStructuredParameterEntry")) {
            grouped += entry->m_uniqueID + " " + std::to_string(entry->m_index) + "{" +
                       Listing(static_cast<const CStructuredParameterEntry&>(*entry).m_members) + "};";
        }
    }
    EXPECT_EQ(grouped, "PARAM_Record 12288{PARAM_Gain@1 \"Gain\"|PARAM_Offset@2 \"Offset\"};"
                       "PARAM_Identity 4120{PARAM_VendorId@1 \"VendorId\"|PARAM_ProductCode@2 \"ProductCode\"};");
}

}  // namespace
}  // namespace arvo::test
