// tests/paramfiles/ParameterProfileTest.cpp
#include "description/ApplicationProcess.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterFlags.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"
#include "paramfiles/ParameterDictionaryParameterFile.h"
#include "util/XmlReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

// Checks how a profile's XML becomes an application process with data types, flag templates and a
// parameter dictionary. The text helpers assemble a profile, the fixture reads it into its own
// process object, and the tests look at what was kept, grouped or dropped. Names that refer to
// types or flags are only looked up in a second pass, ResolveProfileReferences, which follows a
// successful read. Each parameter built by this helper has an English label and refers to the
// flags F that the default templates define; its index is written in decimal, so 0x2000 appears as
// 8192.
std::string Parameter(const std::string& uniqueID, unsigned index, unsigned subIndex, const std::string& rest = {},
                      const std::string& attributes = {})
{
    return "<parameter uniqueID=\"" + uniqueID + "\"" + attributes + "><index>" + std::to_string(index) +
           "</index><subIndex>" + std::to_string(subIndex) + "</subIndex><label lang=\"en\">" + uniqueID +
           "</label>" + rest + "<flagsIDRef uniqueIDRef=\"F\"/></parameter>";
}

// An "ApplicationProcess" under "ProfileBody" with the given lists.
std::string Profile(const std::string& dataTypes, const std::string& parameters,
                    const std::string& templates = "<flags uniqueID=\"F\"><Access>rw</Access></flags>")
{
    return "<ProfileContainer><Profile><ProfileBody><ApplicationProcess><dataTypeList>" + dataTypes +
           "</dataTypeList><templateList>" + templates + "</templateList>" +
           (parameters.empty() ? std::string() : "<parameterList>" + parameters + "</parameterList>") +
           "</ApplicationProcess></ProfileBody></Profile></ProfileContainer>";
}

// Reads a profile text; the reader stays on "ProfileBody".
class Profiles : public ::testing::Test {
protected:
    // Fails on broken XML or a wrong outer structure before it reads the process. The language is
    // set before the reading, as the labels carry it afterwards. A true result says nothing about
    // name references, which are still unresolved.
    bool Read(const std::string& text)
    {
        m_text = text;
        if (!m_reader.Parse(m_text) || !m_reader.GotoRoot() || !m_reader.GotoChild("Profile") ||
            !m_reader.GotoChild("ProfileBody"))
            return false;
        m_file.SetLanguage("de");
        return m_file.ReadApplicationProcess(m_reader, m_process);
    }
    // "uniqueID" per top-level entry, members in brackets: "A", "S[B,C]".
    std::vector<std::string> Layout() const
    {
        std::vector<std::string> layout;
        for (const auto& entry : m_process.m_parameterDictionary->GetEntries()) {
            if (!entry->IsClass("CStructuredParameterEntry")) {
                layout.push_back(entry->m_uniqueID);
                continue;
            }
            std::string text = entry->m_uniqueID + "[";
            for (const auto& member : static_cast<const CStructuredParameterEntry&>(*entry).m_members)
                text += member->m_uniqueID + (member == static_cast<const CStructuredParameterEntry&>(*entry).m_members.back() ? "" : ",");
            layout.push_back(text + "]");
        }
        return layout;
    }
    // Use it only after a read that left at least one entry, the first being a plain parameter and
    // not a group, since the cast relies on that.
    const CParameterEntry& First() const
    {
        return static_cast<const CParameterEntry&>(*m_process.m_parameterDictionary->GetEntries().front());
    }

    std::string m_text;
    CXmlReader m_reader;
    CParameterDictionaryParameterFile m_file;
    CApplicationProcess m_process;
};

// The sub-indices stand in file order, three at most, as there are three names to give them.
struct GroupingCase {
    const char* name;
    std::vector<unsigned> subIndices;
    std::vector<std::string> layout;
};

class ProfileGrouping : public Profiles, public ::testing::WithParamInterface<GroupingCase> {};

// Neighbours with other indexes stand on both sides to show where a group begins and ends.
TEST_P(ProfileGrouping, GroupsEntriesOfOneIndexFromSubIndexZero)
{
    std::string parameters = Parameter("Before", 0x1000, 0);
    const char* names[] = {"A", "B", "C"};
    for (size_t i = 0; i < GetParam().subIndices.size(); ++i)
        parameters += Parameter(names[i], 0x2000, GetParam().subIndices[i]);
    parameters += Parameter("After", 0x3000, 0);
    ASSERT_TRUE(Read(Profile("", parameters)));
    EXPECT_EQ(Layout(), GetParam().layout);
}

// Sub-index 0 opens the group and lends it its name while staying its first member, so 0, 1, 2
// gives A[A,B,C]. Entries of the index that come before the zero stay single: 1, 0, 2 gives A and
// then B[B,C], and 1, 2 gives no group at all.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileGrouping,
                         ::testing::Values(GroupingCase{"ZeroOneTwo", {0, 1, 2}, {"Before", "A[A,B,C]", "After"}},
                                           GroupingCase{"OneTwo", {1, 2}, {"Before", "A", "B", "After"}},
                                           GroupingCase{"OneZeroTwo", {1, 0, 2}, {"Before", "A", "B[B,C]", "After"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Profiles, OnlyExactTextsSetFlags)
{
    // "True" and "01" are near misses that leave their flags at 0; "true" sets an attribute's
    // flag, "1" an element's.
    const std::string templates = "<flags uniqueID=\"F\"><Access ReadRestrictions=\"PreOP\">ro</Access>"
                                  "<Backup>01</Backup><Setting>1</Setting></flags>"
                                  "<flags uniqueID=\"G\"><Backup>1</Backup></flags><flags><Backup>1</Backup></flags>";
    ASSERT_TRUE(Read(Profile("", Parameter("A", 1, 0, "", " persistent=\"True\" debugOnly=\"true\""), templates)));
    EXPECT_EQ(First().m_persistent, 0);
    EXPECT_EQ(First().m_debugOnly, 1);
    const auto& flags = m_process.m_templates->m_flags;
    ASSERT_EQ(flags.size(), 2u);  // the one without uniqueID is dropped
    EXPECT_EQ(flags.front()->m_backup, 0);
    EXPECT_EQ(flags.front()->m_setting, 1);
    EXPECT_EQ(flags.back()->m_backup, 1);
}

TEST_F(Profiles, ActualValuesAndTheirDefaults)
{
    const std::string enumType = "<enum uniqueID=\"E\"><dataType><type>USINT</type></dataType>"
                                 "<enumEntry uniqueID=\"E1\"><value>1</value><label lang=\"en\">One</label></enumEntry>"
                                 "<enumEntry uniqueID=\"E7\"><value>7</value><label lang=\"fr\">Sept</label></enumEntry>"
                                 "</enum>";
    // A label of the enum gives that entry's value, so Sept becomes 7 although it is French and
    // the file's language is de. Text without a type stays, a missing value reads as 0, and a text
    // that no entry bears stays as it is without failing the resolution.
    const std::string parameters =
        Parameter("Labelled", 1, 0, "<dataTypeIDRef uniqueIDRef=\"E\"/><actualValue>Sept</actualValue>") +
        Parameter("Untyped", 2, 0, "<actualValue>free text</actualValue>") + Parameter("NoValue", 3, 0) +
        Parameter("Unknown", 4, 0, "<dataTypeIDRef uniqueIDRef=\"E\"/><actualValue>Nine</actualValue>");
    ASSERT_TRUE(Read(Profile(enumType, parameters)));
    EXPECT_TRUE(ResolveProfileReferences(m_process));
    std::vector<std::string> values;
    for (const auto& entry : m_process.m_parameterDictionary->GetEntries())
        values.push_back(static_cast<const CParameterEntry&>(*entry).Value().GetValueTextField());
    EXPECT_EQ(values, (std::vector<std::string>{"7", "free text", "0", "Nine"}));
    // The labels carry the language set for the reading, not the en in the XML.
    EXPECT_EQ(First().m_labels.GetLanguage(), "de");
}

struct DanglingCase {
    const char* name;
    std::string dataTypes;
    std::string parameters;
};

class ProfileDangling : public Profiles, public ::testing::WithParamInterface<DanglingCase> {};

// The read has to succeed, since it doesn't look names up; only the second pass can tell that a
// name leads nowhere.
TEST_P(ProfileDangling, NameThatNamesNothingFailsTheResolution)
{
    ASSERT_TRUE(Read(Profile(GetParam().dataTypes, GetParam().parameters)));
    EXPECT_FALSE(ResolveProfileReferences(m_process));
}

// Each row holds one reference that leads nowhere, so it alone can cause the failure. The flags
// row is spelled out because Parameter always refers to F. The last two rows have no parameters,
// which shows that types are resolved even when nothing uses them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileDangling,
    ::testing::Values(
        DanglingCase{"ParameterType", "", Parameter("A", 1, 0, "<dataTypeIDRef uniqueIDRef=\"Nowhere\"/>")},
        DanglingCase{"Flags", "", "<parameter uniqueID=\"A\"><index>1</index><subIndex>0</subIndex>"
                                  "<flagsIDRef uniqueIDRef=\"Nowhere\"/></parameter>"},
        DanglingCase{"ArrayElement", "<array uniqueID=\"R\"><dataTypeIDRef uniqueIDRef=\"Nowhere\"/></array>", ""},
        DanglingCase{"StructMember", "<struct uniqueID=\"S\"><varDeclaration uniqueID=\"M\">"
                                     "<dataTypeIDRef uniqueIDRef=\"Nowhere\"/></varDeclaration></struct>",
                     ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Profiles, IncompleteTypesAreDroppedAndTheirSiblingsKept)
{
    // Four types are lost: R3 has a lower limit without an upper one, NoEntries has no entry,
    // ByRef names its base type by reference and Empty has no member. R2 stays, as a missing range
    // is allowed and a half one isn't.
    const std::string dataTypes =
        "<array uniqueID=\"R1\"><subrange><lowerLimit>1</lowerLimit><upperLimit>4</upperLimit></subrange>"
        "<dataType><type>UINT</type></dataType></array>"
        "<array uniqueID=\"R2\"><dataType><type>UINT</type></dataType></array>"
        "<array uniqueID=\"R3\"><subrange><lowerLimit>1</lowerLimit></subrange><dataType><type>UINT</type></dataType></array>"
        "<enum uniqueID=\"NoEntries\"><dataType><type>USINT</type></dataType></enum>"
        "<enum uniqueID=\"ByRef\"><dataTypeIDRef uniqueIDRef=\"R1\"/>"
        "<enumEntry uniqueID=\"X\"><value>1</value></enumEntry></enum>"
        "<enum uniqueID=\"Good\"><dataType><type>USINT</type></dataType>"
        "<enumEntry uniqueID=\"G\"><value>1</value></enumEntry></enum>"
        "<struct uniqueID=\"Empty\"/>"
        "<struct uniqueID=\"Pair\"><varDeclaration uniqueID=\"P1\"><dataType><type>UINT</type></dataType>"
        "</varDeclaration><varDeclaration uniqueID=\"P2\"><dataTypeIDRef uniqueIDRef=\"Good\"/></varDeclaration></struct>";
    ASSERT_TRUE(Read(Profile(dataTypes, "")));
    const CParameterDataTypes& types = *m_process.m_dataTypes;
    std::vector<std::string> arrays;
    for (const auto& type : types.m_arrayTypes)
        arrays.push_back(type->GetUniqueID() + ":" + std::to_string(type->GetLowerLimit()) + ".." +
                         std::to_string(type->GetUpperLimit()));
    // An array without "subrange" does not take the limits of the one before it.
    EXPECT_EQ(arrays, (std::vector<std::string>{"R1:1..4", "R2:0..0"}));
    ASSERT_EQ(types.m_enumTypes.size(), 1u);
    EXPECT_EQ(types.m_enumTypes.front()->m_uniqueID, "Good");
    ASSERT_EQ(types.m_structTypes.size(), 1u);
    EXPECT_EQ(types.m_structTypes.front()->m_uniqueID, "Pair");
    // Pair's second member refers to Good, so this also needs Good to have been kept; a reference
    // to a dropped type would lead nowhere.
    EXPECT_TRUE(ResolveProfileReferences(m_process));
    EXPECT_TRUE(m_process.m_parameterDictionary->GetEntries().empty());
}

TEST_F(Profiles, EmptyListsAndNoParameterList)
{
    // An empty parameter text leaves the parameterList element out altogether, while the other two
    // lists are present but empty.
    ASSERT_TRUE(Read(Profile("", "", "")));
    EXPECT_TRUE(m_process.m_dataTypes->m_arrayTypes.empty());
    EXPECT_TRUE(m_process.m_templates->m_flags.empty());
    EXPECT_TRUE(m_process.m_parameterDictionary->GetEntries().empty());
    CParameterDictionary dictionary;
    // Read leaves the reader on ProfileBody, so one step reaches the element that lacks the list.
    // A missing list counts as success.
    m_reader.GotoChild("ApplicationProcess");
    EXPECT_TRUE(m_file.ReadParameterList(m_reader, dictionary));
}

TEST_F(Profiles, ParameterWithoutLanguageOrIndexIsLeftOut)
{
    // Three parameters each lack one thing: the label's language, the index or the reference to
    // flags. They are left out one by one; the read still succeeds and the complete one behind
    // them is kept.
    const std::string parameters =
        "<parameter uniqueID=\"NoLang\"><index>1</index><subIndex>0</subIndex><label>x</label>"
        "<flagsIDRef uniqueIDRef=\"F\"/></parameter>"
        "<parameter uniqueID=\"NoIndex\"><subIndex>0</subIndex><flagsIDRef uniqueIDRef=\"F\"/></parameter>"
        "<parameter uniqueID=\"NoFlags\"><index>3</index><subIndex>0</subIndex></parameter>" +
        Parameter("Kept", 4, 0);
    ASSERT_TRUE(Read(Profile("", parameters)));
    EXPECT_EQ(Layout(), std::vector<std::string>{"Kept"});
}

TEST_F(Profiles, ValueEntryWithoutValueKeepsMultiplierAndOffset)
{
    ASSERT_TRUE(m_reader.Parse("<p><valueEntry><multiplier>0.5</multiplier><offset>2</offset></valueEntry>"
                               "<minValue><paramIDRef/></minValue></p>"));
    m_reader.GotoRoot();
    CParameterValue value;
    // Success doesn't depend on a value element: 0.5 and 2 are taken and the text stays empty.
    ASSERT_TRUE(ReadValueElement(m_reader, value, "valueEntry"));
    EXPECT_EQ(value.GetValueTextField(), "");
    EXPECT_DOUBLE_EQ(value.GetMultiplier(), 0.5);
    EXPECT_DOUBLE_EQ(value.GetOffset(), 2.0);
    EXPECT_FALSE(ReadValueElement(m_reader, value, "minValue"));  // a reference without its "uniqueIDRef"
    // The element p has no such child, which gives false as well.
    EXPECT_FALSE(ReadValueElement(m_reader, value, "label"));
}

}  // namespace
}  // namespace arvo
