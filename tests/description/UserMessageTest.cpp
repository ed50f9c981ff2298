// tests/description/UserMessageTest.cpp
#include "EntryTestSupport.h"
#include "description/ParameterReference.h"
#include "description/UserMessage.h"
#include "dictionary/ParameterDictionary.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace arvo::test {
namespace {

CLabels English(const std::string& text)
{
    CLabels labels;
    labels.AddLabel("en", text, false);
    return labels;
}

std::unique_ptr<CUserMessageElement> Part(const char* className, const std::string& paramID = "",
                                          const std::string& memberID = "")
{
    auto part = CreateUserMessageElement(className);
    if (auto* referring = dynamic_cast<CUserMessageReferencePart*>(part.get()); referring && !paramID.empty()) {
        CParameterReference reference;
        reference.SetReference(paramID, memberID);
        referring->SetReference(&reference);
    }
    return part;
}

std::unique_ptr<CUserMessageElement> Label(const std::string& text)
{
    auto label = std::make_unique<CUserMessageLabel>();
    label->m_labels = English(text);
    label->m_labels.SetLanguage("en-TT");
    return label;
}

// "speed" (labelled "Speed") is a structure with member "m0" labelled "Gain"; "limit" has a
// default whose message names them. Messages read their names only once the dictionary resolved them.
class UserMessageText : public ::testing::Test {
protected:
    void SetUp() override
    {
        CParameterStructDataType type;
        const CParameterSimpleDataType member = SimpleType("UINT");
        type.AddVariable("m0", &member, "", English("Gain"), "");
        auto speed = MakeEntry("speed", type);
        speed->SetIdentity("speed", 0x2000, English("Speed"));
        ASSERT_TRUE(dictionary.AddEntry(speed.get()));
    }

    std::string Resolved(std::unique_ptr<CUserMessage> message)
    {
        CParameterValue value;
        value.SetValueText("1", "");
        value.SetUserMessage(std::move(message));
        auto limit = MakeEntry("limit", SimpleType("UINT"), 0, 0x2001);
        limit->AddDefaultValue(value);
        dictionary.AddEntry(limit.get());
        auto& stored = static_cast<CParameterEntry&>(*dictionary.FindEntryByUniqueID("limit"));
        std::string text;
        EXPECT_TRUE(stored.FindActiveDefaultValue()->GetUserMessageText(text));
        EXPECT_EQ(text, "Max ") << "unresolved parts give nothing";
        resolved = dictionary.ResolveEntryReferences(&stored);
        EXPECT_TRUE(stored.FindActiveDefaultValue()->GetUserMessageText(text));
        dictionary.RemoveEntry(&stored);
        return text;
    }

    CParameterDictionary dictionary;
    bool resolved = false;
};

TEST_F(UserMessageText, PartsGiveLabelsParameterAndMemberNames)
{
    struct Case {
        const char* className;
        const char* paramID;
        const char* memberID;
        const char* text;
        bool resolves;
    } const cases[] = {
        {"CUserMessageParamLabel", "speed", "m0", "Speed - Gain", true},
        {"CUserMessageParamLabel", "speed", "", "Speed", true},
        {"CUserMessageVariableLabel", "speed", "m0", "Gain", true},
        {"CUserMessageVariableLabel", "speed", "", "", true},
        {"CUserMessageVariableLabel", "speed", "zz", "", true},  // no owner: the member is not looked up
        {"CUserMessageParamLabel", "", "", "", true},
        {"CUserMessageParamLabel", "nobody", "", "", false},
    };
    for (const Case& c : cases) {
        auto message = std::make_unique<CUserMessage>();
        message->AddElement(Label("Max "));
        message->AddElement(Part(c.className, c.paramID, c.memberID));
        EXPECT_EQ(Resolved(std::move(message)), std::string("Max ") + c.text) << c.className << " " << c.memberID;
        EXPECT_EQ(resolved, c.resolves) << c.className << " " << c.paramID << " " << c.memberID;
    }
    EXPECT_EQ(CreateUserMessageElement("cusermessagelabel"), nullptr);
    EXPECT_EQ(CUserMessage().GetText(), "");
}

TEST(UserMessage, CloneAndCopyKeepKindsAndReferenceTexts)
{
    CUserMessage message;
    message.AddElement(Label("Max "));
    message.AddElement(Part("CUserMessageParamLabel"));
    message.AddElement(Part("CUserMessageVariableLabel", "speed", "m0"));
    const auto clone = message.Clone();
    ASSERT_EQ(clone->m_elements.size(), 3u);
    auto part = clone->m_elements.begin();
    EXPECT_EQ((*part)->GetText(), "Max ");
    ++part;
    EXPECT_EQ(static_cast<CUserMessageReferencePart&>(**part).GetReference(), nullptr);
    ++part;
    EXPECT_EQ(static_cast<CUserMessageReferencePart&>(**part).GetReference()->m_paramIDRef, "speed");

    // A part of another kind changes nothing.
    CUserMessageLabel label;
    label.m_labels = English("kept");
    label.CopyFrom(**message.m_elements.rbegin());
    EXPECT_EQ(label.GetText(), "kept");
}

TEST(UserMessage, StoresItsPartsAndRefusesAnUnknownKind)
{
    CUserMessage message;
    message.AddElement(Label("Max "));
    message.AddElement(Part("CUserMessageParamLabel", "speed", "m0"));
    message.AddElement(Part("CUserMessageVariableLabel"));
    CArchive store;
    message.Serialize(store);
    // Worked out with python3 struct: count 3, then class name and body of each part.
    EXPECT_EQ(Hex(store.GetBytes()),
              "030000001143557365724d6573736167654c6162656c05656e2d54540100000002656e044d617820000000001643557365724d"
              "657373616765506172616d4c6162656c01000000057370656564026d30000000001943557365724d65737361676556617269"
              "61626c654c6162656c00000000");
    CArchive load(store.GetBytes());
    CUserMessage loaded;
    loaded.Serialize(load);
    EXPECT_TRUE(load.IsBufferEmpty());
    CArchive again;
    loaded.Serialize(again);
    EXPECT_EQ(again.GetBytes(), store.GetBytes());

    std::vector<uint8_t> bytes = store.GetBytes();
    bytes[6] = 'X';  // "CXserMessageLabel"
    CArchive unknown(bytes);
    try {
        loaded.Serialize(unknown);
        ADD_FAILURE() << "an unknown part loaded";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.GetCause(), CArchiveException::Cause::BadClass);
        EXPECT_NE(std::string(error.what()).find("CXserMessageLabel"), std::string::npos) << error.what();
    }
    CArchive cut(std::vector<uint8_t>(store.GetBytes().begin(), store.GetBytes().end() - 2));
    EXPECT_THROW(loaded.Serialize(cut), CArchiveException);
}

}  // namespace
}  // namespace arvo::test
