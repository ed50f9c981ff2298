// tests/description/CtoConfigurationTest.cpp
#include "description/CtoConfiguration.h"
#include "description/DeviceManager.h"
#include "description/EddFile.h"
#include "description/SecretText.h"
#include "description/UserLevels.h"
#include "platform/DebugOutput.h"

#include "DescriptionFixtures.h"
#include "support/BuildPaths.h"
#include "support/XmlLint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace arvo {
namespace {

using test::InProfileBody;

// A description whose "DeviceManager" holds the given elements.
std::string WithDeviceManager(const std::string& content)
{
    return InProfileBody("<DeviceManager>" + content + "</DeviceManager>");
}

std::string CtoConfigurationParameter(const std::string& attributes, const std::string& children)
{
    return "<ctoParameter " + attributes + ">" + children + "</ctoParameter>";
}

std::string CtoConfiguration(const std::string& id, const std::string& content)
{
    return "<ctoConfiguration uniqueID=\"" + id + "\">" + content + "</ctoConfiguration>";
}

const std::string kValidParameter = CtoConfigurationParameter("enum=\"On\" enumValue=\"1\"", "<paramIDRef uniqueIDRef=\"P1\"/>");

// Reads the configurations of the description; the cursor must end on "DeviceManager" again.
bool ReadList(const std::string& description, CCtoConfigurationList& list)
{
    static const bool kLint = testing::IsXmllintAvailable();
    EXPECT_TRUE(!kLint || testing::IsWellFormedXml(description)) << description;
    CEddFile reader;
    if (!test::BeginOn(reader, description) || !reader.GotoChild("DeviceManager")) {
        ADD_FAILURE() << "no DeviceManager in " << description;
        return false;
    }
    const bool read = list.Read(&reader);
    std::string name;
    EXPECT_TRUE(reader.GotoParent() && reader.GetChildName(0, &name) && name == "DeviceManager");
    return read;
}

std::vector<std::string> IDsOf(const CCtoConfigurationList& list)
{
    std::vector<std::string> ids;
    for (const auto& configuration : list.m_configurations) {
        ids.push_back(configuration->m_uniqueID);
    }
    return ids;
}

TEST(CtoConfigurationList, ReadsUpToTheFirstBadConfiguration)
{
    struct Case {
        const char* what;
        std::string content;
        bool result;
        std::vector<std::string> ids;
    };
    const std::string list = "ctoConfigurationList";
    const auto inList = [&](const std::string& configurations) {
        return "<" + list + ">" + configurations + "</" + list + ">";
    };
    const Case cases[] = {
        {"no list", "", true, {}},
        {"an empty list", inList(""), true, {}},
        {"two good ones",
         inList(CtoConfiguration("A", kValidParameter) + CtoConfiguration("B", kValidParameter)),
         true,
         {"A", "B"}},
        {"no uniqueID", inList("<ctoConfiguration>" + kValidParameter + "</ctoConfiguration>"), false, {}},
        {"A, B without parameters, C",
         inList(CtoConfiguration("A", kValidParameter) + CtoConfiguration("B", "<ctoPassword>x</ctoPassword>") +
                CtoConfiguration("C", kValidParameter)),
         false,
         {"A"}},
        {"no enum",
         inList(CtoConfiguration("A", CtoConfigurationParameter("enumValue=\"1\"", "<paramIDRef uniqueIDRef=\"P1\"/>"))),
         false,
         {}},
        {"no enumValue",
         inList(CtoConfiguration("A", CtoConfigurationParameter("enum=\"On\"", "<paramIDRef uniqueIDRef=\"P1\"/>"))),
         false,
         {}},
        {"varDeclarationIDRef without paramIDRef",
         inList(
             CtoConfiguration("A", CtoConfigurationParameter("enum=\"On\" enumValue=\"1\"", "<varDeclarationIDRef uniqueIDRef=\"M\"/>"))),
         false,
         {}},
        {"paramIDRef without uniqueIDRef",
         inList(CtoConfiguration("A", CtoConfigurationParameter("enum=\"On\" enumValue=\"1\"", "<paramIDRef/>"))),
         false,
         {}},
        {"varDeclarationIDRef without uniqueIDRef",
         inList(CtoConfiguration(
             "A", CtoConfigurationParameter("enum=\"On\" enumValue=\"1\"", "<paramIDRef uniqueIDRef=\"P1\"/><varDeclarationIDRef/>"))),
         false,
         {}},
        {"a bad second parameter",
         inList(CtoConfiguration("A", kValidParameter + CtoConfigurationParameter("enum=\"Off\"", "<paramIDRef uniqueIDRef=\"P1\"/>"))),
         false,
         {}},
    };
    for (const Case& c : cases) {
        CCtoConfigurationList read;
        EXPECT_EQ(ReadList(WithDeviceManager(c.content), read), c.result) << c.what;
        EXPECT_EQ(IDsOf(read), c.ids) << c.what;
    }
}

TEST(CtoConfigurationList, MalformedXmlReadsNothing)
{
    CEddFile reader;
    EXPECT_FALSE(reader.Parse(WithDeviceManager("<ctoConfigurationList><ctoConfiguration uniqueID=\"A\">")));
}

TEST(CtoParameter, ReadsEnumValuesAsWidenedSigned32BitNumbers)
{
    struct Case {
        const char* text;
        uint64_t value;
    };
    const Case cases[] = {{"0x10", 16},
                          {"#x20", 32},
                          {"7", 7},
                          {"-1", std::numeric_limits<uint64_t>::max()},
                          {"0xFFFFFFFE", std::numeric_limits<uint64_t>::max() - 1}};
    for (const Case& c : cases) {
        CCtoConfigurationList list;
        const std::string parameter =
            CtoConfigurationParameter(std::string("enum=\"E\" enumValue=\"") + c.text + "\"",
                      "<paramIDRef uniqueIDRef=\"P1\"/><varDeclarationIDRef uniqueIDRef=\"Member\"/>");
        ASSERT_TRUE(ReadList(
            WithDeviceManager("<ctoConfigurationList>" + CtoConfiguration("A", parameter) + "</ctoConfigurationList>"),
            list))
            << c.text;
        const CCtoParameter& read = *list.m_configurations.front()->m_parameters.front();
        EXPECT_EQ(read.m_enumValue, c.value) << c.text;
        EXPECT_EQ(read.m_enumName, "E");
        EXPECT_EQ(read.m_reference.m_paramIDRef, "P1");
        EXPECT_EQ(read.m_reference.m_varDeclarationIDRef, "Member");
    }
}

TEST(CtoConfigurationList, PasswordsAsReadAndAsCopied)
{
    CCtoConfigurationList list;
    ASSERT_TRUE(ReadList(WithDeviceManager("<ctoConfigurationList>" + CtoConfiguration("None", kValidParameter) +
                                           CtoConfiguration("Empty", "<ctoPassword/>" + kValidParameter) +
                                           CtoConfiguration("Given", "<ctoPassword>pw-1</ctoPassword>" + kValidParameter) +
                                           "</ctoConfigurationList>"),
                         list));
    ASSERT_EQ(list.m_configurations.size(), 3u);
    auto read = list.m_configurations.begin();
    EXPECT_EQ((*read)->m_password, nullptr);
    ++read;
    ASSERT_NE((*read)->m_password, nullptr);
    EXPECT_TRUE((*read)->m_password->m_text.IsEmpty());
    ++read;
    EXPECT_EQ((*read)->m_password->m_text.Reveal(), "pw-1");

    CCtoConfigurationList copy;
    ASSERT_TRUE(CCtoConfigurationList::Assign(copy, list));
    auto copied = copy.m_configurations.begin();
    ASSERT_NE((*copied)->m_password, nullptr);  // every copy has a password record
    EXPECT_TRUE((*copied)->m_password->m_text.IsEmpty());
    EXPECT_EQ((*std::next(copied, 2))->m_password->m_text.Reveal(), "pw-1");
}

TEST(CtoConfigurationList, AssignedCopiesReplaceTheTargetAndOutliveTheSource)
{
    CCtoConfigurationList target;
    ASSERT_TRUE(ReadList(WithDeviceManager("<ctoConfigurationList>" + CtoConfiguration("Old1", kValidParameter) +
                                           CtoConfiguration("Old2", kValidParameter) + "</ctoConfigurationList>"),
                         target));
    {
        CCtoConfigurationList source;
        std::string text = test::ReadFixture("CtoConfigurations.xdd");
        ASSERT_TRUE(ReadList(text, source));
        source.m_configurations.front()->m_tag = 0x55;
        ASSERT_TRUE(CCtoConfigurationList::Assign(target, source));
        ASSERT_TRUE(CCtoConfigurationList::Assign(target, target));  // onto itself: unchanged
    }
    EXPECT_EQ(IDsOf(target), (std::vector<std::string>{"CTO-Basic", "CTO-Open"}));
    const CCtoConfiguration& basic = *target.m_configurations.front();
    EXPECT_EQ(basic.m_tag, 0x55u);
    EXPECT_EQ(basic.m_password->m_text.Reveal(), "Hx7-cto-secret-Basic");
    ASSERT_EQ(basic.m_parameters.size(), 2u);
    EXPECT_EQ(basic.m_parameters.back()->m_enumName, "None");
    EXPECT_EQ(basic.m_parameters.back()->m_reference.m_varDeclarationIDRef, "Mode");
    EXPECT_EQ(basic.m_parameters.back()->m_reference.m_target, nullptr);

    CCtoConfiguration tagged;
    tagged.m_tag = 9;
    ASSERT_TRUE(tagged.CreatePassword());
    EXPECT_EQ(tagged.m_password->m_tag, 9u);
}

CUserLevel Level(const std::string& uniqueID, const std::string& label, const std::string& password)
{
    CUserLevel level;
    level.m_uniqueID = uniqueID;
    level.m_labels.AddLabel("en", label, false);
    level.m_role = "role of " + uniqueID;
    level.m_password.Set(password);
    return level;
}

std::vector<std::string> IDsOf(const CUserLevels& levels)
{
    std::vector<std::string> ids;
    for (const CUserLevel& level : levels.m_levels) {
        ids.push_back(level.m_uniqueID);
    }
    return ids;
}

TEST(UserLevels, AssignCopiesEveryRecordAndSharesNothing)
{
    CUserLevels source;
    source.Add(Level("Service", "Service", "pw-service"));
    source.Add(Level("Expert", "Expert", "pw-expert"));
    source.Add(Level("Service", "Service again", ""));  // identifiers may repeat

    CUserLevels target;
    target.Add(Level("Old", "Old", "pw-old"));
    target.Assign(&source);
    EXPECT_EQ(IDsOf(target), (std::vector<std::string>{"Service", "Expert", "Service"}));
    EXPECT_EQ(target.m_levels.front().m_role, "role of Service");
    EXPECT_EQ(target.m_levels.front().m_password.Reveal(), "pw-service");
    EXPECT_TRUE(target.m_levels.back().m_password.IsEmpty());

    target.m_levels.front().m_labels.AddLabel("en", "Changed", false);
    EXPECT_EQ(source.m_levels.front().m_labels.FindLabel("en"), "Service");

    target.Assign(&target);
    EXPECT_EQ(IDsOf(target), (std::vector<std::string>{"Service", "Expert", "Service"}));
    EXPECT_EQ(target.m_levels.front().m_labels.FindLabel("en"), "Changed");

    const CUserLevels empty;
    target.Assign(&empty);
    EXPECT_TRUE(target.m_levels.empty());

    CDeviceManager manager;  // holds both lists and empties them with the rest
    manager.m_userLevels->Assign(&source);
    manager.Clear();
    EXPECT_TRUE(manager.m_userLevels->m_levels.empty());
    EXPECT_TRUE(manager.m_ctoConfigurationList->m_configurations.empty());
}

TEST(SecretText, WipesTheBytesItHeld)
{
    std::string text = "pw-wiped";
    const char* bytes = text.data();
    CSecretText::WipeString(text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(std::string(bytes, bytes + 8), std::string(8, '\0'));

    CSecretText secret("a-longer-secret-than-fits-inline");
    secret.Set(secret.Reveal().substr(2, 6));  // a part of itself
    EXPECT_EQ(secret.Reveal(), "longer");
    EXPECT_STREQ(CSecretText::Masked(), "***");
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(CtoConfigurationList, NoPasswordReachesTracesOrTheListingTool)
{
    const std::string secret = "Hx7-cto-secret-Basic";
    CScopedDebugOutputCapture capture;
    {
        CCtoConfigurationList read;
        ASSERT_TRUE(ReadList(test::ReadFixture("CtoConfigurations.xdd"), read));
        CCtoConfigurationList copy;
        ASSERT_TRUE(CCtoConfigurationList::Assign(copy, read));
        CUserLevels levels;
        levels.Add(Level("Service", "Service", secret));
        CUserLevels copiedLevels;
        copiedLevels.Assign(&levels);
    }
    const std::string listing = test::CommandOutput(std::string("ARVO_DEBUG_OUTPUT=stderr '") + arvo::test::DictProgramPath() + "' cto '" +
                                                    test::FixturePath("CtoConfigurations.xdd") + "' 2>&1");
    EXPECT_TRUE(Contains(listing, "configuration: CTO-Basic\n  password: ***\n")) << listing;
    EXPECT_TRUE(Contains(listing, "configuration: CTO-Open\n  password: none\n")) << listing;
    EXPECT_TRUE(Contains(listing, "P-Brake.Mode enum \"None\" value 18446744073709551615")) << listing;
    EXPECT_FALSE(Contains(listing, secret)) << listing;
    for (const std::string& trace : capture.GetTexts()) {
        EXPECT_FALSE(Contains(trace, secret)) << trace;
    }
}

}  // namespace
}  // namespace arvo
