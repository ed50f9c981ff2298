// tests/description/EddFileValuesTest.cpp
#include "DescriptionFixtures.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterMathFunction.h"
#include "description/ParameterReference.h"
#include "description/ParameterValue.h"
#include "description/UserMessage.h"
#include "util/StdStr.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// A reader whose cursor stands on the first element of the body.
bool EddFileValuesOnFirstElement(CEddFile& reader, const std::string& element, const std::string& name,
                    const std::string& language = "en")
{
    // The cursor moves only if the document was accepted, and it goes to the first child of that
    // name. The language is fixed here, before any label is read.
    return BeginOn(reader, InProfileBody(element), language) && reader.GotoChild(name);
}

// Tells a value without a reference object, "(none)", from one whose reference has an empty
// paramIDRef. The result may refer into the value, so it must not outlive it.
const std::string& EddFileValuesParamIDRef(const CParameterValue& value)
{
    // Static because the function returns a reference; a local string would be gone on return.
    static const std::string none = "(none)";
    return value.GetReference() != nullptr ? value.GetReference()->m_paramIDRef : none;
}

// -1 means no math function object at all, which differs from 0, the operation a present but
// inactive function has.
int32_t Operation(const CParameterValue& value)
{
    return value.GetMathFunction() != nullptr ? value.GetMathFunction()->m_operation : -1;
}

// One row: an element, whether it reads, and the state expected afterwards. The text and format
// hold for failing rows too.
struct ValueCase {
    const char* name;
    const char* element;  // read as the element under the cursor, enter flag clear
    bool result;
    const char* valueText;
    // Compared only when the read succeeds, as is the operation.
    const char* paramIDRef;
    int32_t operation;
    int32_t format;
};

TEST(EddFileValue, EntryFormsTakeAValueElseAParameterElseAMathFunction)
{
    // The order is value, then parameter reference, then math function. A reference that gives no
    // parameter, such as one without uniqueIDRef, does not fail the read but passes on to the math
    // function, and the read fails only if that is missing or broken too. A successful read
    // without text still reports the decimal format. The encoding name must match exactly: base64
    // overrides the 0x prefix, while BASE64 is ignored and the text 12 decides.
    const ValueCase cases[] = {
        {"value wins over paramIDRef", R"(<valueEntry><value>5</value><paramIDRef uniqueIDRef="P"/></valueEntry>)",
         true, "5", "", 0, kTextFormatDecimal},
        {"parameter reference", R"(<valueEntry><paramIDRef uniqueIDRef="P"/></valueEntry>)", true, "", "P", 0,
         kTextFormatDecimal},
        {"member reference alone needs a math function",
         R"(<valueEntry><varDeclarationIDRef uniqueIDRef="m"/></valueEntry>)", false, "", "", 0, kTextFormatNone},
        {"member reference falls to the math function",
         R"(<valueEntry><varDeclarationIDRef uniqueIDRef="m"/><mathFunction type="addition"/></valueEntry>)", true,
         "", "", kOperationAddition, kTextFormatDecimal},
        {"reference without uniqueIDRef falls to the math function",
         R"(<maxValue><paramIDRef/><mathFunction type="division"/></maxValue>)", true, "", "", kOperationDivision,
         kTextFormatDecimal},
        {"a math function that fails", R"(<argument><mathFunction/></argument>)", false, "", "", 0, kTextFormatNone},
        {"0x is hexadecimal", R"(<minValue><value>0x1F</value></minValue>)", true, "0x1F", "", 0, kTextFormatHex},
        {"base64 whatever the text", R"(<minValue><value encoding="base64">0xAQ==</value></minValue>)", true,
         "0xAQ==", "", 0, kTextFormatBase64},
        {"other encodings by the text", R"(<minValue><value encoding="BASE64">12</value></minValue>)", true, "12", "",
         0, kTextFormatDecimal},
        {"another name", R"(<minimum><value>1</value></minimum>)", false, "", "", 0, kTextFormatNone},
    };
    for (const ValueCase& c : cases) {
        CEddFile reader;
        // Cuts the element's own name out of its text. For a row starting with valueEntry the
        // first delimiter is at index 11, so ten characters are taken from index 1.
        const std::string name = std::string(c.element).substr(1, std::string(c.element).find_first_of(" >/") - 1);
        ASSERT_TRUE(EddFileValuesOnFirstElement(reader, c.element, name)) << c.name;
        CParameterValue value;
        // Stale text that a failing read must also clear, as those rows expect an empty string.
        value.SetValueText("old", "");
        // The name passed matches the element, so the row with minimum fails because the reader
        // does not accept that name, not because the cursor is elsewhere.
        EXPECT_EQ(reader.ReadValue(value, false, name), c.result) << c.name;
        EXPECT_EQ(value.GetValueTextField(), c.valueText) << c.name;
        EXPECT_EQ(value.GetTextFormat(), c.format) << c.name;
        if (c.result) {
            EXPECT_EQ(EddFileValuesParamIDRef(value), c.paramIDRef) << c.name;
            EXPECT_EQ(Operation(value), c.operation) << c.name;
        }
    }
}

// Covers the two ways to call ReadValue: from the parent with the flag set, or on the element
// itself with the flag clear.
TEST(EddFileValue, EnterFlagReadsTheFirstChildOfThatName)
{
    CEddFile reader;
    // Two siblings share a name but hold 1 and 2, so the value read tells which one was entered.
    ASSERT_TRUE(EddFileValuesOnFirstElement(
        reader, "<range><minValue><value>1</value></minValue><minValue><value>2</value></minValue></range>", "range"));
    CParameterValue value;
    // The cursor stays on range afterwards; the following calls and the move to minValue rely on
    // that.
    ASSERT_TRUE(reader.ReadValue(value, true, "minValue"));
    EXPECT_EQ(value.GetValueTextField(), "1");
    EXPECT_FALSE(reader.ReadValue(value, true, "maxValue"));
    // The plain forms always read the child of that name.
    EXPECT_FALSE(reader.ReadValue(value, false, "actualValue"));
    ASSERT_TRUE(reader.GotoChild("minValue"));
    // The flag is clear, yet the cursor is on minValue and not on value: for this name the reader
    // looks for the child by itself.
    ASSERT_TRUE(reader.ReadValue(value, false, "value"));
    EXPECT_EQ(value.GetValueTextField(), "1");
    reader.GotoParent();
    // The index counts from 0, so 1 is the second minValue. It can be reached only from range,
    // which shows that the read before left the cursor on the first minValue and not inside it.
    EXPECT_TRUE(reader.GotoChild("minValue", 1)) << "the cursor came back to the parent";
}

// Multiplier and offset as C's atof reads them, and the decimal places after their ".".
TEST(EddFileValue, ScalingTextsGiveMultiplierOffsetAndDecimalPlaces)
{
    // The element texts of one row; the expected numbers are computed from them below.
    struct Scaling {
        const char* multiplier;  // null: no element
        const char* offset;
    };
    // The larger count of places wins, so 0.1 with 273.15 gives 2. The trailing zero in " 2.50 "
    // counts, also giving 2, and 1e-3 gives 0 because it has no point, although its value is
    // 0.001.
    const Scaling cases[] = {{"0.001", nullptr}, {nullptr, "273.15"}, {"0.1", "273.15"}, {" 2.50 ", "-1"},
                             {nullptr, nullptr}, {"1e-3", "0"}};
    // Expected numbers from /usr/bin/python3: float() of the text, and decimal's digits after the point.
    std::string program = "from decimal import Decimal as D\n";
    // Counts the characters after the point once blanks are removed: "2.50" has length 4 and its
    // point at index 1, so 4 - 1 - 1 = 2.
    program += "def places(t):\n    t = t.strip()\n    return len(t) - t.index('.') - 1 if '.' in t else 0\n";
    for (const Scaling& c : cases) {
        // Absent elements are computed as multiplier 1 and offset 0, the values the reader is
        // expected to fall back on.
        const std::string m = c.multiplier != nullptr ? c.multiplier : "1";
        const std::string o = c.offset != nullptr ? c.offset : "0";
        program += "print(repr(float(D('" + m + "'.strip()))), repr(float(D('" + o + "'.strip()))), max(places('" +
                   m + "'), places('" + o + "')))\n";
    }
    // Rows are consumed in the order they were printed, so both loops must walk the same table.
    std::istringstream expected(PythonOutput(program));
    for (const Scaling& c : cases) {
        // The value child is needed for the read to succeed at all; the scaling alone would not be
        // enough.
        std::string element = "<valueEntry><value>1</value>";
        // Null adds no element. An empty element would be a different case, tested after the loop.
        if (c.multiplier != nullptr) {
            element += std::string("<multiplier>") + c.multiplier + "</multiplier>";
        }
        if (c.offset != nullptr) {
            element += std::string("<offset>") + c.offset + "</offset>";
        }
        element += "</valueEntry>";
        std::string multiplier;
        std::string offset;
        uint32_t places = 0;
        ASSERT_TRUE(expected >> multiplier >> offset >> places) << "python3 gave no row for " << element;
        CEddFile reader;
        ASSERT_TRUE(EddFileValuesOnFirstElement(reader, element, "valueEntry"));
        CParameterValue value;
        ASSERT_TRUE(reader.ReadValue(value, false, "valueEntry"));
        EXPECT_DOUBLE_EQ(value.GetMultiplier(), ClassicAtof(multiplier)) << element;
        EXPECT_DOUBLE_EQ(value.GetOffset(), ClassicAtof(offset)) << element;
        EXPECT_EQ(value.GetDecimalPlaces(), places) << element;
    }

    // A multiplier element without text gives 0, not the fallback 1 of an absent element, so the
    // reader has to tell the two apart.
    CEddFile reader;
    ASSERT_TRUE(EddFileValuesOnFirstElement(reader, "<valueEntry><value>1</value><multiplier/></valueEntry>", "valueEntry"));
    CParameterValue value;
    ASSERT_TRUE(reader.ReadValue(value, false, "valueEntry"));
    EXPECT_EQ(value.GetMultiplier(), 0.0) << "an empty multiplier reads as atof does";
}

// One row: the content of a defaultValue and which of its alternatives must have been taken, with
// the others expected blank.
struct DefaultCase {
    const char* name;
    // Most rows end with the bare text 7, the last choice, to show whether an earlier alternative
    // displaced it.
    const char* children;
    const char* valueText;
    const char* enumEntryRef;
    // "(none)" expects no reference object, while an empty string expects one without a
    // paramIDRef.
    const char* paramIDRef;
    int32_t operation;  // -1: no math function
    const char* supportID;
    const char* supportRef;
};

TEST(EddFileValue, DefaultValueTakesTheFirstAlternativeThatApplies)
{
    // An alternative without its identifier is skipped, as the enumeration entry in the second row
    // shows. An unknown math function type such as sum is inactive, so the text 7 is kept, while
    // addition displaces it. When a support or its reference is chosen, the value ends up without
    // reference and math function objects; in the other rows both exist, blank if unused.
    const DefaultCase cases[] = {
        {"enumeration entry wins over the text", R"(<enumEntryIDRef uniqueIDRef="e1"/>7)", "", "e1", "", 0, "", ""},
        {"enumeration entry without uniqueIDRef", "<enumEntryIDRef/>7", "7", "", "", 0, "", ""},
        {"parameter", R"(<paramIDRef uniqueIDRef="P"/>7)", "", "", "P", 0, "", ""},
        {"math function", R"(<mathFunction type="addition"/>7)", "", "", "", kOperationAddition, "", ""},
        {"inactive math function goes with the text", R"(<mathFunction type="sum"/>7)", "7", "", "", 0, "", ""},
        {"conditional support", R"(<conditionalSupport uniqueID="CS"/>7)", "", "", "(none)", -1, "CS", ""},
        {"conditional support reference", R"(<conditionalSupportIDRef uniqueIDRef="CS2"/>7)", "", "", "(none)", -1,
         "", "CS2"},
        {"failing support falls to its reference",
         R"(<conditionalSupport/><conditionalSupportIDRef uniqueIDRef="CS2"/>)", "", "", "(none)", -1, "", "CS2"},
        {"own text", "12", "12", "", "", 0, "", ""},
        {"empty", "", "", "", "", 0, "", ""},
    };
    for (const DefaultCase& c : cases) {
        // Runs each row under both calling conventions, which must give the same result.
        for (const bool enter : {false, true}) {
            CEddFile reader;
            const std::string element = std::string("<defaultValue>") + c.children + "</defaultValue>";
            // The wrapper, the starting element and the flag change together: with the flag set
            // the cursor must stand on the parent, parameter, otherwise on defaultValue itself.
            ASSERT_TRUE(EddFileValuesOnFirstElement(reader, enter ? "<parameter>" + element + "</parameter>" : element,
                                       enter ? "parameter" : "defaultValue"));
            CParameterValue value;
            // Success is required in every row, so an empty default value is not an error.
            ASSERT_TRUE(reader.ReadValue(value, enter, "defaultValue")) << c.name;
            EXPECT_EQ(value.GetValueTextField(), c.valueText) << c.name;
            EXPECT_EQ(value.GetEnumEntryRef(), c.enumEntryRef) << c.name;
            EXPECT_EQ(EddFileValuesParamIDRef(value), c.paramIDRef) << c.name;
            EXPECT_EQ(Operation(value), c.operation) << c.name;
            const CParameterConditionalSupport* support = value.GetConditionalSupport();
            EXPECT_EQ(support != nullptr ? support->m_uniqueID : "", c.supportID) << c.name;
            EXPECT_EQ(value.GetConditionalSupportRef(), c.supportRef) << c.name;
        }
    }
}

// One row: the XML of a math function and the operation, rounding and argument texts expected
// after the read.
struct MathCase {
    const char* name;
    const char* function;
    bool result;
    int32_t operation;
    int32_t rounding;
    // The argument's value texts; an argument holding a parameter reference has no text and shows
    // as an empty string.
    std::vector<std::string> arguments;
};

TEST(EddFileMathFunction, TypeModeAndArgumentsByTheirTables)
{
    // Without a function element the read succeeds and touches nothing. A missing mode gives
    // rounding 1 and an unknown one 0. Without a type the read fails and the mode is not taken
    // either. A rejected argument also makes the result false, with operation and rounding at 0,
    // but the arguments around it stay, here 1 and 3. Argument 9 belongs to a second function and
    // must not appear.
    const MathCase cases[] = {
        {"no function keeps the old one", "", true, kOperationMultiplication, kRoundingFloor, {"old"}},
        {"addition without arguments", R"(<mathFunction type="addition"/>)", true, 1, 1, {}},
        {"types compare exactly", R"(<mathFunction type="Addition"/>)", true, 0, 1, {}},
        {"log2 with floor", R"(<mathFunction type="log2" mode="floor"/>)", true, 6, 2, {}},
        {"unknown mode", R"(<mathFunction type="exp2" mode="truncate"/>)", true, 5, 0, {}},
        {"no type", R"(<mathFunction mode="ceiling"/>)", false, 0, 0, {}},
        {"a rejected second argument",
         R"(<mathFunction type="subtraction"><argument><value>1</value></argument><argument/>)"
         R"(<argument><value>3</value></argument></mathFunction>)",
         false, 0, 0, {"1", "3"}},
        {"other children between arguments",
         R"(<mathFunction type="multiplication"><argument><value>2</value></argument><note/>)"
         R"(<argument><paramIDRef uniqueIDRef="P"/></argument></mathFunction>)",
         true, 3, 1, {"2", ""}},
        {"only the first function",
         R"(<mathFunction type="division"/><mathFunction type="addition"><argument><value>9</value></argument>)"
         R"(</mathFunction>)",
         true, 4, 1, {}},
    };
    for (const MathCase& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(EddFileValuesOnFirstElement(reader, std::string("<valueEntry>") + c.function + "</valueEntry>", "valueEntry"));
        CParameterMathFunction function;
        // The old operation, rounding and argument are all distinct from what most rows expect, so
        // leftovers show. Only the row without a function is meant to keep them.
        function.m_operation = kOperationMultiplication;
        function.m_rounding = kRoundingFloor;
        auto old = std::make_unique<CParameterValue>();
        old->SetValueText("old", "");
        function.m_arguments.push_back(std::move(old));
        EXPECT_EQ(reader.ReadMathFunction(function), c.result) << c.name;
        EXPECT_EQ(function.m_operation, c.operation) << c.name;
        EXPECT_EQ(function.m_rounding, c.rounding) << c.name;
        std::vector<std::string> arguments;
        for (const auto& argument : function.m_arguments) {
            arguments.push_back(argument->GetValueTextField());
        }
        EXPECT_EQ(arguments, c.arguments) << c.name;
        // The child is found only if the cursor returned to valueEntry. The row without a function
        // has no such child, hence the second condition.
        EXPECT_TRUE(reader.GotoChild("mathFunction") || c.function[0] == '\0') << "cursor back on the value";
    }
}

// Functions nest through arguments as deep as the parser admits a document.
TEST(EddFileMathFunction, NestsThroughArgumentsToTheParsersLimit)
{
    // Wraps one more addition per level. The literal 1 comes first in a nested function and the
    // next level after it, so the deeper function is the last argument.
    const auto nested = [](int depth) {
        std::string open;
        std::string close;
        for (int level = 0; level < depth; ++level) {
            open += R"(<argument><mathFunction type="addition"><argument><value>1</value></argument>)";
            close = "</mathFunction></argument>" + close;
        }
        return R"(<valueEntry><mathFunction type="addition">)" + open + close + "</mathFunction></valueEntry>";
    };
    CEddFile reader;
    ASSERT_TRUE(EddFileValuesOnFirstElement(reader, nested(1), "valueEntry"));
    CParameterValue value;
    ASSERT_TRUE(reader.ReadValue(value, false, "valueEntry"));
    // With depth 1 the outer function has a single argument, the inner addition, and that one
    // holds just the literal 1.
    const CParameterMathFunction* outer = value.GetMathFunction();
    ASSERT_EQ(outer->m_arguments.size(), 1u);
    const CParameterMathFunction* inner = outer->m_arguments.front()->GetMathFunction();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->m_operation, kOperationAddition);
    EXPECT_EQ(inner->m_arguments.size(), 1u);

    // Each level is two elements; the frame, the value, its function and the innermost argument
    // take seven of the parser's levels.
    const int deepest = (kXmlMaxNestingDepth - 7) / 2;
    CEddFile deep;
    ASSERT_TRUE(EddFileValuesOnFirstElement(deep, nested(deepest), "valueEntry"));
    // Reuses the value that held the shallow tree, so the depth counted below is right only if the
    // read replaced it.
    ASSERT_TRUE(deep.ReadValue(value, false, "valueEntry"));
    int depth = 0;
    // Follows the last argument down. The innermost function ends in the literal 1, whose own math
    // function exists but has no arguments, and that stops the loop. For depth 1 this counts the
    // outer and the inner function, 2, hence the extra 1 in the check.
    for (const CParameterMathFunction* function = value.GetMathFunction(); !function->m_arguments.empty();
         function = function->m_arguments.back()->GetMathFunction()) {
        ++depth;
    }
    EXPECT_EQ(depth, deepest + 1);
    CEddFile tooDeep;
    // Two more levels add four elements. Rounding in the division leaves at most one parser level
    // unused, so this is past the limit whether that limit is odd or even.
    EXPECT_FALSE(tooDeep.Parse(InProfileBody(nested(deepest + 2)))) << "refused before any reading";
}

// The parts of a message: "label:<text>", "param:<paramIDRef>" or "var:<varDeclarationIDRef>".
std::vector<std::string> Parts(const CUserMessage* message)
{
    std::vector<std::string> parts;
    // No message and a message without parts both give an empty list, so a table row can expect
    // either with empty braces.
    if (message == nullptr) {
        return parts;
    }
    for (const auto& element : message->m_elements) {
        // The cast yields null for a plain label, which has no reference to ask for. The class
        // name is needed only to tell the two kinds of reference part apart.
        const auto* referencePart = dynamic_cast<const CUserMessageReferencePart*>(element.get());
        if (referencePart == nullptr) {
            parts.push_back("label:" + element->GetText());
        } else if (element->GetClassName() == kUserMessageParamLabelClass) {
            parts.push_back("param:" + referencePart->GetReference()->m_paramIDRef);
        } else {
            parts.push_back("var:" + referencePart->GetReference()->m_varDeclarationIDRef);
        }
    }
    return parts;
}

// One row: the children of a userMessage element and the parts they must produce.
struct MessageCase {
    const char* name;
    std::string children;
    std::vector<std::string> parts;  // empty: the value has no message
};

TEST(EddFileUserMessage, RunsOfLabelsAndReferencePartsInDocumentOrder)
{
    // Neighbouring labels are translations of one part, and the reader's language, en, picks the
    // text; en-TT is accepted for it as well. A label without lang gives no text but splits the
    // run, so A and B become two parts. An empty paramLabel still makes a part, whereas a
    // reference lacking its uniqueIDRef discards the whole message, including the label A already
    // read.
    const MessageCase cases[] = {
        {"three parts",
         R"(<label lang="en">Set </label><label lang="de">Setze </label><paramLabel><paramIDRef uniqueIDRef="P"/>)"
         R"(</paramLabel><label lang="en"> first</label><label lang="de"> zuerst</label>)",
         {"label:Set ", "param:P", "label: first"}},
        {"two parameter parts",
         R"(<paramLabel><paramIDRef uniqueIDRef="P"/></paramLabel><paramLabel><paramIDRef uniqueIDRef="Q"/>)"
         R"(<varDeclarationIDRef uniqueIDRef="m"/></paramLabel>)",
         {"param:P", "param:Q"}},
        {"variable part and an empty reference",
         R"(<variableLabel><varDeclarationIDRef uniqueIDRef="m"/></variableLabel><paramLabel/>)",
         {"var:m", "param:"}},
        {"a label without lang is passed over",
         R"(<label lang="en">A</label><label>lost</label><label lang="en">B</label>)",
         {"label:A", "label:B"}},
        {"a lone label without lang gives no part",
         R"(<label>lost</label><paramLabel><paramIDRef uniqueIDRef="P"/></paramLabel>)",
         {"param:P"}},
        {"a run ends at a child of another name",
         R"(<label lang="en">A</label><paramLabel><paramIDRef uniqueIDRef="P"/></paramLabel>)"
         R"(<label lang="en-TT">T</label>)",
         {"label:A", "param:P", "label:T"}},
        {"other children are ignored", R"(<label lang="en">A</label><!-- note --><label lang="de">D</label><x/>)",
         {"label:A"}},
        {"degree sign kept whole", "<label lang=\"en\">20 \xC2\xB0</label>", {"label:20 \xC2\xB0"}},
        {"a failing reference drops the message",
         R"(<label lang="en">A</label><paramLabel><paramIDRef/></paramLabel>)",
         {}},
    };
    for (const MessageCase& c : cases) {
        CEddFile reader;
        // The value beside the message is readable by itself, which separates a failure of the
        // message from a failure of the value.
        ASSERT_TRUE(EddFileValuesOnFirstElement(reader, "<valueEntry><value>1</value><userMessage>" + c.children +
                                               "</userMessage></valueEntry>",
                                   "valueEntry"))
            << c.name;
        CParameterValue value;
        // Holds for the row with the failing reference too: a broken message costs the message,
        // not the value.
        ASSERT_TRUE(reader.ReadValue(value, false, "valueEntry")) << c.name << ": the value reads in any case";
        EXPECT_EQ(Parts(value.GetUserMessage()), c.parts) << c.name;
    }
}

// Calls the two label readers directly, with ordinals chosen to hit a good label, one without lang
// and positions past the end.
TEST(EddFileUserMessage, LabelReadersByOrdinal)
{
    CEddFile reader;
    ASSERT_TRUE(EddFileValuesOnFirstElement(
        reader, R"(<userMessage><label lang="en">A</label><label lang="en">B</label><label>C</label></userMessage>)",
        "userMessage"));
    std::string language;
    std::string text;
    // Ordinals count from 0, so 1 is B.
    ASSERT_TRUE(reader.ReadIndexedLabel(1, language, text));
    EXPECT_EQ(language + text, "enB");
    // Label 2 exists but has no lang, and label 3 does not exist; both give the same false, so the
    // result alone does not tell where the labels end.
    EXPECT_FALSE(reader.ReadIndexedLabel(2, language, text));
    EXPECT_FALSE(reader.ReadIndexedLabel(3, language, text));
    CUserMessage message;
    int consumed = 0;
    ASSERT_TRUE(reader.ReadUserMessageLabel(1, message, consumed));
    // The run from B takes in the label without lang as well, so 2 are consumed although only B
    // supplies text.
    EXPECT_EQ(consumed, 2);
    EXPECT_EQ(Parts(&message), (std::vector<std::string>{"label:B"}));
    // Past the end the call still succeeds and adds an empty part, and consumed is set back to 0.
    // A caller stepping by that count would not move on.
    ASSERT_TRUE(reader.ReadUserMessageLabel(5, message, consumed));
    EXPECT_EQ(consumed, 0);
    // The message was not cleared between the calls: parts are appended, so B is still in front.
    EXPECT_EQ(Parts(&message), (std::vector<std::string>{"label:B", "label:"})) << "nothing to take: an empty part";
}

}  // namespace
}  // namespace arvo::test
