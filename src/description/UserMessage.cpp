// src/description/UserMessage.cpp
#include "description/UserMessage.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterReference.h"
#include "description/ParameterStructDataType.h"
#include "dictionary/ParameterEntry.h"
#include "platform/Archive.h"

namespace arvo {

namespace {

// Smallest archive record of a part: its class name's length byte and a 32-bit field.
constexpr size_t kMinPartRecordBytes = 1 + 4;

}  // namespace

CUserMessageLabel::CUserMessageLabel()
{
    m_className = kUserMessageLabelClass;
}

void CUserMessageLabel::Reset()
{
    m_labels.Clear();
}

void CUserMessageLabel::Serialize(CArchive& archive)
{
    m_labels.Serialize(archive);
}

std::unique_ptr<CUserMessageElement> CUserMessageLabel::Clone() const
{
    auto clone = std::make_unique<CUserMessageLabel>();
    clone->CopyFrom(*this);
    return clone;
}

void CUserMessageLabel::CopyFrom(const CUserMessageElement& source)
{
    if (const auto* label = dynamic_cast<const CUserMessageLabel*>(&source); label != nullptr && label != this) {
        m_labels.Copy(label->m_labels);
    }
}

std::string CUserMessageLabel::GetText() const
{
    return m_labels.GetLabel();
}

CUserMessageReferencePart::~CUserMessageReferencePart() = default;

void CUserMessageReferencePart::Reset()
{
    m_reference.reset();
}

void CUserMessageReferencePart::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        WriteFlag(archive, m_reference != nullptr);
        if (m_reference) {
            m_reference->Serialize(archive);
        }
        return;
    }
    m_reference.reset();
    if (ReadFlag(archive)) {
        m_reference = std::make_unique<CParameterReference>();
        m_reference->Serialize(archive);
    }
}

void CUserMessageReferencePart::CollectReferences(std::list<CParameterReference*>& references)
{
    if (m_reference) {
        references.push_back(m_reference.get());
    }
}

void CUserMessageReferencePart::SetReference(const CParameterReference* reference)
{
    m_reference = reference != nullptr ? CParameterReference::Clone(*reference) : nullptr;
}

void CUserMessageReferencePart::CopyReferenceFrom(const CUserMessageElement& source)
{
    const auto& part = static_cast<const CUserMessageReferencePart&>(source);
    if (&part != this) {
        SetReference(part.m_reference.get());
    }
}

bool CUserMessageReferencePart::FindNames(std::string& entryName, std::string& memberName, bool& hasMember) const
{
    hasMember = false;
    if (!m_reference || m_reference->m_target == nullptr) {
        return false;
    }
    const CParameterEntry& entry = *m_reference->m_target;
    (void)entry.GetName(entryName);
    const std::string& memberID = m_reference->m_varDeclarationIDRef;
    if (const CParameterStructVariable* member = memberID.empty() ? nullptr : entry.FindStructMember(memberID)) {
        hasMember = member->GetLabel(memberName);
    }
    return true;
}

CUserMessageParamLabel::CUserMessageParamLabel()
{
    m_className = kUserMessageParamLabelClass;
}

std::unique_ptr<CUserMessageElement> CUserMessageParamLabel::Clone() const
{
    auto clone = std::make_unique<CUserMessageParamLabel>();
    clone->CopyFrom(*this);
    return clone;
}

void CUserMessageParamLabel::CopyFrom(const CUserMessageElement& source)
{
    if (dynamic_cast<const CUserMessageParamLabel*>(&source) != nullptr) {
        CopyReferenceFrom(source);
    }
}

std::string CUserMessageParamLabel::GetText() const
{
    std::string entryName;
    std::string memberName;
    bool hasMember = false;
    if (!FindNames(entryName, memberName, hasMember)) {
        return {};
    }
    return hasMember ? entryName + " - " + memberName : entryName;
}

CUserMessageVariableLabel::CUserMessageVariableLabel()
{
    m_className = kUserMessageVariableLabelClass;
}

std::unique_ptr<CUserMessageElement> CUserMessageVariableLabel::Clone() const
{
    auto clone = std::make_unique<CUserMessageVariableLabel>();
    clone->CopyFrom(*this);
    return clone;
}

void CUserMessageVariableLabel::CopyFrom(const CUserMessageElement& source)
{
    if (dynamic_cast<const CUserMessageVariableLabel*>(&source) != nullptr) {
        CopyReferenceFrom(source);
    }
}

std::string CUserMessageVariableLabel::GetText() const
{
    std::string entryName;
    std::string memberName;
    bool hasMember = false;
    return FindNames(entryName, memberName, hasMember) && hasMember ? memberName : std::string();
}

std::unique_ptr<CUserMessageElement> CreateUserMessageElement(const std::string& className)
{
    if (className == kUserMessageLabelClass) {
        return std::make_unique<CUserMessageLabel>();
    }
    if (className == kUserMessageParamLabelClass) {
        return std::make_unique<CUserMessageParamLabel>();
    }
    if (className == kUserMessageVariableLabelClass) {
        return std::make_unique<CUserMessageVariableLabel>();
    }
    return nullptr;
}

CUserMessage::CUserMessage() = default;

CUserMessage::~CUserMessage() = default;

std::unique_ptr<CUserMessage> CUserMessage::Clone() const
{
    auto copy = std::make_unique<CUserMessage>();
    for (const auto& element : m_elements) {
        std::unique_ptr<CUserMessageElement> part = CreateUserMessageElement(element->GetClassName());
        if (part != nullptr) {
            part->CopyFrom(*element);
            copy->m_elements.push_back(std::move(part));
        }
    }
    return copy;
}

void CUserMessage::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        WriteListCount(archive, m_elements.size());
        for (const auto& element : m_elements) {
            archive.WriteString(element->GetClassName());
            element->Serialize(archive);
        }
        return;
    }
    m_elements.clear();
    const uint32_t count = ReadListCount(archive, kMinPartRecordBytes);
    for (uint32_t i = 0; i < count; ++i) {
        const std::string className = archive.ReadString();
        std::unique_ptr<CUserMessageElement> part = CreateUserMessageElement(className);
        if (part == nullptr) {
            throw CArchiveException(CArchiveException::Cause::BadClass,
                                    "archive: unknown user message part '" + className + "'");
        }
        part->Serialize(archive);
        m_elements.push_back(std::move(part));
    }
}

std::string CUserMessage::GetText() const
{
    std::string text;
    for (const auto& element : m_elements) {
        text += element->GetText();
    }
    return text;
}

void CUserMessage::CollectReferences(std::list<CParameterReference*>& references)
{
    for (const auto& element : m_elements) {
        element->CollectReferences(references);
    }
}

bool CUserMessage::AddElement(std::unique_ptr<CUserMessageElement> element)
{
    if (element == nullptr) {
        return false;
    }
    m_elements.push_back(std::move(element));
    return true;
}

}  // namespace arvo
