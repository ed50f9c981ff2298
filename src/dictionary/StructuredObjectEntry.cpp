// src/dictionary/StructuredObjectEntry.cpp
#include "dictionary/StructuredObjectEntry.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterDataType.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectEntry.h"
#include "platform/Archive.h"
#include "util/XmlParser.h"

namespace arvo {

namespace {

// Smallest archive record of a member: its class name's length byte and the two schemas.
constexpr size_t kMinMemberRecordBytes = 1 + 4 + 4;

}  // namespace

CStructuredObjectEntry::CStructuredObjectEntry()
{
    InitClassName();
}

void CStructuredObjectEntry::InitClassName()
{
    m_className = kStructuredObjectEntryClass;
}

bool CStructuredObjectEntry::SetObjectFilter(const CObjectFilter* filter)
{
    CObjectEntryBase::SetObjectFilter(filter);
    for (const auto& member : m_members) {
        member->SetObjectFilter(filter);
    }
    return true;
}

CObjectEntry* CStructuredObjectEntry::FindEntry(uint16_t index, uint16_t subIndex)
{
    for (const auto& member : m_members) {
        if (CObjectEntry* found = member->FindEntry(index, subIndex)) {
            return found;
        }
    }
    return nullptr;
}

std::unique_ptr<CObjectEntryBase> CStructuredObjectEntry::Clone() const
{
    auto clone = std::make_unique<CStructuredObjectEntry>();
    clone->Copy(*this);
    return clone;
}

bool CStructuredObjectEntry::Reset()
{
    CObjectEntryBase::Reset();
    return DeleteAllEntries();
}

bool CStructuredObjectEntry::ClearValue()
{
    for (const auto& member : m_members) {
        member->ClearValue();
    }
    return true;
}

void CStructuredObjectEntry::Copy(const CStructuredObjectEntry& other)
{
    if (&other == this) {
        return;
    }
    CopyBase(other);
    DeleteAllEntries();
    for (const auto& member : other.m_members) {
        AddEntry(member.get());
    }
}

bool CStructuredObjectEntry::AddEntry(const CObjectEntryBase* entry)
{
    return entry != nullptr && TakeEntry(entry->Clone());
}

bool CStructuredObjectEntry::TakeEntry(std::unique_ptr<CObjectEntryBase> entry)
{
    if (entry == nullptr) {
        return false;
    }
    m_members.push_back(std::move(entry));
    return true;
}

bool CStructuredObjectEntry::DeleteAllEntries()
{
    m_members.clear();
    return true;
}

std::unique_ptr<CEntryIterator> CStructuredObjectEntry::CreateIterator() const
{
    return std::make_unique<CEntryIterator>(CEntryIterator::Members(&m_members));
}

bool CStructuredObjectEntry::WriteXml(XML_PARSER* document) const
{
    if (document == nullptr) {
        return false;
    }
    std::string indexText;
    GetIndexText(indexText);
    document->AppendChildElement("StructuredObjectEntry");
    document->SetAttribute("Index", indexText);
    document->SetAttribute("ParameterName", m_parameterName);
    document->SetAttribute("ObjectType", FormatEntryText("%i", m_objectType));
    bool written = true;
    for (const auto& member : m_members) {
        if (!member->WriteXml(document)) {
            written = false;
            break;
        }
    }
    document->GotoParent();
    return written;
}

void CStructuredObjectEntry::ReadXml(XML_PARSER* document)
{
    if (document == nullptr) {
        return;
    }
    XmlNode* element = document->GetCursor();
    ReadBaseXml(*document);
    DeleteAllEntries();
    if (element == nullptr) {
        return;
    }
    for (XmlNode* child = element->first_node("ObjectEntry"); child != nullptr;
         child = child->next_sibling("ObjectEntry")) {
        if (child->type() != rapidxml::node_element) {
            continue;
        }
        auto member = std::make_unique<CObjectEntry>();
        document->SetCursor(child);
        member->ReadXml(document);
        m_members.push_back(std::move(member));
    }
    document->SetCursor(element);
}

void CStructuredObjectEntry::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        StoreBase(archive);
        archive << kObjectEntrySchema;
        WriteListCount(archive, m_members.size());
        for (const auto& member : m_members) {
            archive << member->m_className;
            member->Serialize(archive);
        }
        return;
    }
    LoadBase(archive);
    int32_t schema = 0;
    archive >> schema;
    CheckObjectEntrySchema(schema, DescribeForArchive());
    const uint32_t count = ReadListCount(archive, kMinMemberRecordBytes);
    for (uint32_t i = 0; i < count; ++i) {
        std::string className;
        archive >> className;
        // A record of another class has no length by which it could be skipped.
        if (!EqualsClassName(className, kObjectEntryClass)) {
            throw CArchiveException(CArchiveException::Cause::BadClass,
                                    "archive: member of unknown class '" + className + "' in " + DescribeForArchive());
        }
        CObjectEntry loaded;
        loaded.Serialize(archive);
        AddEntry(&loaded);
    }
}

}  // namespace arvo
