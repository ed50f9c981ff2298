// src/description/EddFileUserMessages.cpp
// The "userMessage" of a value: runs of labels, parameter names and member names, in order.
#include "description/EddFile.h"

#include "description/Labels.h"
#include "description/ParameterReference.h"
#include "description/UserMessage.h"

#include <memory>
#include <string>

namespace arvo {

namespace {

bool IsElement(const XmlNode* node)
{
    return node->type() == rapidxml::node_element;
}

bool IsNamed(const XmlNode* node, const char* name)
{
    return IsElement(node) && std::string(node->name(), node->name_size()) == name;
}

// The next element after the node; text and other nodes between are passed over.
XmlNode* NextElement(XmlNode* node)
{
    for (node = node->next_sibling(); node != nullptr && !IsElement(node); node = node->next_sibling()) {
    }
    return node;
}

}  // namespace

bool CEddFile::ReadUserMessage(CUserMessage& message)
{
    if (!GotoChild("userMessage")) {
        return false;
    }
    XmlNode* const userMessage = GetParser()->GetCursor();
    bool result = true;
    XmlNode* child = userMessage->first_node();
    while (child != nullptr) {
        if (IsNamed(child, "label")) {
            int consumed = 0;
            ReadUserMessageLabelAt(child, message, consumed);
            // A run takes adjacent labels only, and always its first one.
            for (int taken = 0; taken < consumed && child != nullptr; ++taken) {
                child = NextElement(child);
            }
            continue;
        }
        if (IsNamed(child, "paramLabel") || IsNamed(child, "variableLabel")) {
            GetParser()->SetCursor(child);
            const bool read = IsNamed(child, "paramLabel") ? ReadParamLabel(message) : ReadVariableLabel(message);
            GetParser()->SetCursor(userMessage);
            result = read && result;
        }
        child = child->next_sibling();
    }
    GotoParent();
    return result;
}

XmlNode* CEddFile::LabelChild(int labelOrdinal)
{
    if (labelOrdinal < 0 || !GotoChild("label", labelOrdinal)) {
        return nullptr;
    }
    XmlNode* const label = GetParser()->GetCursor();
    GotoParent();
    return label;
}

bool CEddFile::ReadUserMessageLabel(int labelOrdinal, CUserMessage& message, int& consumed)
{
    consumed = 0;
    XmlNode* const label = LabelChild(labelOrdinal);
    if (label == nullptr) {
        // Nothing to take: an empty text part.
        auto part = std::make_unique<CUserMessageLabel>();
        part->m_labels.SetLanguage(m_language);
        return message.AddElement(part->Clone());
    }
    return ReadUserMessageLabelAt(label, message, consumed);
}

bool CEddFile::ReadUserMessageLabelAt(XmlNode* firstLabel, CUserMessage& message, int& consumed)
{
    CUserMessageLabel part;
    CLabels labels;
    labels.SetLanguage(m_language);
    consumed = 0;
    // A run of labels without "lang" only is passed over; it gives no part.
    if (!ReadLabelRunAt(firstLabel, labels, consumed)) {
        return true;
    }
    part.m_labels.Copy(labels);
    return message.AddElement(part.Clone());
}

bool CEddFile::ReadLabelRun(int labelOrdinal, CLabels& labels, int& consumed)
{
    XmlNode* const label = LabelChild(labelOrdinal);
    return label != nullptr && ReadLabelRunAt(label, labels, consumed);
}

bool CEddFile::ReadLabelRunAt(XmlNode* firstLabel, CLabels& labels, int& consumed)
{
    bool languageSeen = false;
    for (XmlNode* label = firstLabel; label != nullptr && IsNamed(label, "label"); label = NextElement(label)) {
        std::string language;
        std::string text;
        if (!ReadLabelAt(label, language, text)) {
            ++consumed;  // passed over: a label without a language belongs to no part
            continue;
        }
        if (labels.Labels().count(language) != 0) {
            break;  // the language again: this label begins the next part
        }
        labels.AddLabel(language, text, true);
        languageSeen = true;
        ++consumed;
    }
    return languageSeen;
}

bool CEddFile::ReadIndexedLabel(int labelOrdinal, std::string& language, std::string& text)
{
    XmlNode* const label = LabelChild(labelOrdinal);
    return label != nullptr && ReadLabelAt(label, language, text);
}

bool CEddFile::ReadLabelAt(XmlNode* label, std::string& language, std::string& text)
{
    XmlNode* const start = GetParser()->GetCursor();
    GetParser()->SetCursor(label);
    bool result = GetAttribute("lang", &language);
    if (result) {
        text.clear();
        ReadDisplayText(&text);
    }
    GetParser()->SetCursor(start);
    return result;
}

template <typename Part>
bool CEddFile::ReadReferencePart(CUserMessage& message)
{
    Part part;
    CParameterReference reference;
    if (!ReadReference(std::string(), reference)) {
        return false;
    }
    part.SetReference(&reference);
    return message.AddElement(part.Clone());
}

bool CEddFile::ReadParamLabel(CUserMessage& message)
{
    return ReadReferencePart<CUserMessageParamLabel>(message);
}

bool CEddFile::ReadVariableLabel(CUserMessage& message)
{
    return ReadReferencePart<CUserMessageVariableLabel>(message);
}

}  // namespace arvo
