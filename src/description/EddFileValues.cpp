// src/description/EddFileValues.cpp
// The value elements of a description and the math functions that compute them.
#include "description/EddFile.h"

#include "description/ParameterConditionalSupport.h"
#include "description/ParameterMathFunction.h"
#include "description/ParameterReference.h"
#include "description/ParameterValue.h"
#include "description/UserMessage.h"

#include <string>

namespace arvo {

namespace {

// The value texts that stand for "no scaling".
const std::string kNoMultiplier = "1";
const std::string kNoOffset = "0";

bool IsValueEntryForm(const std::string& name)
{
    return name == "valueEntry" || name == "minValue" || name == "maxValue" || name == "argument";
}

bool IsPlainValueForm(const std::string& name)
{
    return name == "value" || name == "actualValue";
}

}  // namespace

bool CEddFile::ReadValueText(std::string& valueText, std::string& encodingText)
{
    valueText.clear();
    encodingText.clear();
    GetText(&valueText);
    if (!GetAttribute("encoding", &encodingText)) {
        encodingText.clear();
    }
    return true;
}

bool CEddFile::ReadChildValueText(const std::string& childName, std::string& valueText, std::string& encodingText)
{
    if (!GotoChild(childName)) {
        return false;
    }
    ReadValueText(valueText, encodingText);
    GotoParent();
    return true;
}

bool CEddFile::ReadValue(CParameterValue& value, bool enter, const std::string& elementName)
{
    value.Reset();
    if (IsValueEntryForm(elementName)) {
        return ReadValueEntryForm(value, enter, elementName);
    }
    if (IsPlainValueForm(elementName)) {
        return ReadPlainValueForm(value, elementName);
    }
    if (elementName == "defaultValue") {
        return ReadDefaultValueForm(value, enter);
    }
    return false;
}

bool CEddFile::ReadValueEntryForm(CParameterValue& value, bool enter, const std::string& elementName)
{
    if (enter && !GotoChild(elementName)) {
        return false;
    }
    value.Reset();
    std::string valueText;
    std::string encodingText;
    CParameterReference reference;
    CParameterMathFunction mathFunction;
    bool result = true;
    if (!ReadChildValueText("value", valueText, encodingText)) {
        // A value given neither as text nor by a parameter is computed; a member reference alone
        // names nothing to read.
        const bool referenced = ReadReference(std::string(), reference) && !reference.m_paramIDRef.empty();
        if (!referenced) {
            reference.Reset();
            result = HasChild("mathFunction") && ReadMathFunction(mathFunction);
        }
    }
    if (result) {
        std::string multiplierText = kNoMultiplier;
        std::string offsetText = kNoOffset;
        GetChildText("multiplier", 0, &multiplierText);
        GetChildText("offset", 0, &offsetText);
        CUserMessage message;
        if (ReadUserMessage(message)) {
            value.SetUserMessage(message.Clone());
        }
        value.SetValueEntry(valueText, encodingText, &reference, &mathFunction, multiplierText, offsetText);
    }
    if (enter) {
        GotoParent();
    }
    return result;
}

bool CEddFile::ReadPlainValueForm(CParameterValue& value, const std::string& elementName)
{
    std::string valueText;
    std::string encodingText;
    if (!ReadChildValueText(elementName, valueText, encodingText)) {
        return false;
    }
    return value.SetValueEntry(valueText, encodingText, nullptr, nullptr, kNoMultiplier, kNoOffset);
}

bool CEddFile::ReadDefaultValueForm(CParameterValue& value, bool enter)
{
    // Every step looks at the same element: the entered "defaultValue" child or the cursor's.
    // Without the child only the last step applies, to the cursor element's own text.
    const bool entered = enter && GotoChild("defaultValue");
    const auto leave = [&](bool result) {
        if (entered) {
            GotoParent();
        }
        return result;
    };
    CParameterReference reference;
    CParameterMathFunction mathFunction;
    if (enter && !entered) {
        return ReadDefaultValueText(value, reference, mathFunction);
    }

    value.Reset();
    if (GotoChild("enumEntryIDRef")) {
        std::string uniqueIDRef;
        const bool present = GetAttribute("uniqueIDRef", &uniqueIDRef);
        GotoParent();
        if (present) {
            value.SetValueText(std::string(), std::string());
            value.SetEnumEntryRef(uniqueIDRef);
            return leave(true);
        }
    }

    value.Reset();
    if (ReadReference(std::string(), reference) && !reference.m_paramIDRef.empty()) {
        value.SetValueEntry(std::string(), std::string(), &reference, &mathFunction, kNoMultiplier, kNoOffset);
        return leave(true);
    }
    if (ReadMathFunction(mathFunction) && mathFunction.IsActive()) {
        value.SetValueEntry(std::string(), std::string(), &reference, &mathFunction, kNoMultiplier, kNoOffset);
        return leave(true);
    }

    value.Reset();
    CParameterConditionalSupport support;
    std::string supportRef;
    if (!ReadConditionalSupport(support, true) && GotoChild("conditionalSupportIDRef")) {
        GetAttribute("uniqueIDRef", &supportRef);
        GotoParent();
    }
    if (!support.m_uniqueID.empty()) {
        value.SetConditionalSupport(support.Clone());
        return leave(true);
    }
    if (!supportRef.empty()) {
        value.SetConditionalSupportRef(supportRef);
        return leave(true);
    }

    return leave(ReadDefaultValueText(value, reference, mathFunction));
}

bool CEddFile::ReadDefaultValueText(CParameterValue& value, const CParameterReference& reference,
                                    const CParameterMathFunction& mathFunction)
{
    value.Reset();
    std::string valueText;
    std::string encodingText;
    ReadValueText(valueText, encodingText);
    return value.SetValueEntry(valueText, encodingText, &reference, &mathFunction, kNoMultiplier, kNoOffset);
}

bool CEddFile::ReadMathFunction(CParameterMathFunction& mathFunction)
{
    if (!GotoChild("mathFunction")) {
        return true;
    }
    mathFunction.m_operation = kOperationNone;
    mathFunction.m_rounding = kRoundingNone;
    mathFunction.m_arguments.clear();
    std::string typeText;
    std::string modeText;
    bool result = GetAttribute("type", &typeText);
    if (result) {
        if (!GetAttribute("mode", &modeText)) {
            modeText = "round";
        }
        result = ReadMathFunctionArguments(mathFunction);
    }
    if (result) {
        mathFunction.SetFunction(typeText, modeText);
    }
    GotoParent();
    return result;
}

bool CEddFile::ReadMathFunctionArguments(CParameterMathFunction& mathFunction)
{
    if (!GotoChild("argument")) {
        return true;
    }
    // Arguments nest functions; the parser's nesting limit bounds how deep this recursion goes.
    bool result = true;
    do {
        auto argument = std::make_unique<CParameterValue>();
        if (ReadValue(*argument, false, "argument")) {
            mathFunction.m_arguments.push_back(std::move(argument));
        } else {
            result = false;
        }
    } while (GotoNextSibling("argument"));
    GotoParent();
    return result;
}

}  // namespace arvo
