#include "description/UserMessage.h"

#include "description/DescriptionArchive.h"
#include "platform/Archive.h"

namespace arvo {

CUserMessage::CUserMessage() = default;

CUserMessage::~CUserMessage() = default;

std::unique_ptr<CUserMessage> CUserMessage::Clone() const
{
    auto copy = std::make_unique<CUserMessage>();
    for (const auto& element : m_elements) {
        copy->m_elements.push_back(element->Clone());
    }
    return copy;
}

void CUserMessage::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (!m_elements.empty()) {
            ThrowUnknownArchivePart("user message element");
        }
        WriteListCount(archive, 0);
        return;
    }
    m_elements.clear();
    if (ReadListCount(archive, 1) != 0) {
        ThrowUnknownArchivePart("user message element");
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

}  // namespace arvo
