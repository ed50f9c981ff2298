// src/dictionary/ObjectDictionary.cpp
#include "dictionary/ObjectDictionary.h"

#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"

#include <cstring>

namespace arvo {

namespace {

bool IsElementNamed(const XmlNode* node, const char* name)
{
    // The length is compared first because rapidxml gives names with a size and need not end them
    // with a zero; memcmp then stays within both names.
    return node != nullptr && node->type() == rapidxml::node_element && node->name_size() == std::strlen(name) &&
           std::memcmp(node->name(), name, node->name_size()) == 0;
}

}  // namespace

// The entries point to the filter, so they go first.
CObjectDictionary::~CObjectDictionary()
{
    // Members are destroyed in reverse order of declaration, which would end m_filter before
    // m_entries. Clearing the list here keeps the filter alive until the last entry is gone.
    m_entries.clear();
}

bool CObjectDictionary::AddEntry(const CObjectEntryBase* entry)
{
    // The caller keeps its own entry; only the clone joins the list.
    return entry != nullptr && TakeEntry(entry->Clone());
}

bool CObjectDictionary::TakeEntry(std::unique_ptr<CObjectEntryBase> entry)
{
    if (entry == nullptr) {
        return false;
    }
    // A CObjectEntry without a filter is never visible, so an entry gets the filter before it
    // joins the list.
    entry->SetObjectFilter(&m_filter);
    m_entries.push_back(std::move(entry));
    return true;
}

std::string CObjectDictionary::SUnreadObject::Label() const
{
    const std::string object = subIndex ? FormatEntryText("0x%.4X/%u", index, static_cast<unsigned>(*subIndex))
                                        : FormatEntryText("0x%.4X", static_cast<unsigned>(index));
    return "object " + object + (name.empty() ? std::string() : " \"" + name + "\"");
}

bool CObjectDictionary::DeleteAllEntries()
{
    m_entries.clear();
    m_unread.clear();
    return true;
}

CObjectEntry* CObjectDictionary::FindEntry(uint16_t index, uint16_t subIndex) const
{
    // The first match in list order wins when two entries share index and sub-index. Entries are
    // used untested because neither TakeEntry nor ReadXml adds a null one.
    for (const auto& entry : m_entries) {
        if (CObjectEntry* found = entry->FindEntry(index, subIndex)) {
            return found;
        }
    }
    return nullptr;
}

std::string CObjectDictionary::GetParameterName(uint16_t index, uint16_t subIndex) const
{
    const CObjectEntry* entry = FindEntry(index, subIndex);
    return entry != nullptr ? entry->m_parameterName : std::string();
}

bool CObjectDictionary::HasIndex(const CObjectEntryBase* entry) const
{
    if (entry == nullptr) {
        return false;
    }
    for (const auto& own : m_entries) {
        // Only the index counts: an entry 0x2001 with sub-index 3 is reported as present when the
        // list holds 0x2001 with sub-index 0.
        if (own->GetIndex() == entry->GetIndex()) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<CEntryIterator> CObjectDictionary::CreateIterator() const
{
    // The iterator keeps a pointer to the list, so it must not outlive the dictionary, and
    // removing entries during a walk would leave it on a freed position.
    return std::make_unique<CEntryIterator>(&m_entries);
}

bool CObjectDictionary::CompareObjectEntries(const CObjectEntryBase* a, const CObjectEntryBase* b)
{
    if (a == nullptr || b == nullptr) {
        return false;
    }
    if (a->GetIndex() != b->GetIndex()) {
        return a->GetIndex() < b->GetIndex();
    }
    // A structured entry has no sub-index: it orders as sub-index 0, before its own members' objects.
    const auto* first = dynamic_cast<const CObjectEntry*>(a);
    const auto* second = dynamic_cast<const CObjectEntry*>(b);
    const unsigned firstSub = first != nullptr ? first->m_subIndex : 0;
    const unsigned secondSub = second != nullptr ? second->m_subIndex : 0;
    // Equal keys give false in both directions, as a sort's ordering must; the stable sort then
    // leaves such entries in their present order.
    return firstSub < secondSub;
}

void CObjectDictionary::SortEntries()
{
    m_entries.sort([](const auto& a, const auto& b) { return CompareObjectEntries(a.get(), b.get()); });
}

bool CObjectDictionary::WriteEntries(std::string& text)
{
    // A document of its own, so the one this dictionary may have parsed and its cursor stay as
    // they are.
    XML_PARSER document;
    document.AppendChildElement("ObjectDictionary");
    for (const auto& entry : m_entries) {
        // Each entry's WriteXml ends by going back to the parent, which makes the next entry a
        // sibling. A failure leaves without saving the document.
        if (!entry->WriteXml(&document)) {
            return false;
        }
    }
    return document.SaveToString(&text);
}

void CObjectDictionary::OnNode()
{
    ReadXml();
}

void CObjectDictionary::ReadXml()
{
    XmlNode* node = GetCursor();
    // Elements inside a structured entry are its members, read with it.
    if (IsElementNamed(node, "ObjectEntry") && !IsElementNamed(node->parent(), "StructuredObjectEntry")) {
        // Entries are added behind those already held; reading clears nothing, so a second read
        // into the same dictionary needs DeleteAllEntries first.
        auto entry = std::make_unique<CObjectEntry>();
        entry->ReadXml(this);
        entry->SetObjectFilter(&m_filter);
        m_entries.push_back(std::move(entry));
    } else if (IsElementNamed(node, "StructuredObjectEntry")) {
        auto entry = std::make_unique<CStructuredObjectEntry>();
        entry->ReadXml(this);
        entry->SetObjectFilter(&m_filter);
        m_entries.push_back(std::move(entry));
    }
}

}  // namespace arvo
