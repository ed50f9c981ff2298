// src/dcs/CommandGroupBase_DCS.cpp
#include "dcs/CommandGroupBase_DCS.h"

#include "dcs/CommandSetBase_DCS.h"

namespace arvo {

namespace {
const char* const k_GroupName_Standard = "Standard";
}

CCommandGroupBase_DCS::CCommandGroupBase_DCS(std::string name) : m_name(std::move(name))
{}

CCommandGroupBase_DCS::~CCommandGroupBase_DCS() = default;

void CCommandGroupBase_DCS::InitJournal(CCommandJournal* /*journal*/)
{}

void CCommandGroupBase_DCS::ResetJournal()
{}

bool CCommandGroupBase_DCS::InitGateway(CGateway* /*gateway*/)
{
    return true;
}

CCommandGroupStandard_DCS::CCommandGroupStandard_DCS() : CCommandGroupBase_DCS(k_GroupName_Standard)
{}

// The sets go in slot order, as they were made.
CCommandGroupStandard_DCS::~CCommandGroupStandard_DCS()
{
    for (auto& set : m_sets) {
        set.reset();
    }
}

void CCommandGroupStandard_DCS::InitJournal(CCommandJournal* journal)
{
    for (const auto& set : m_sets) {
        if (set) {
            set->InitJournal(journal);
        }
    }
}

void CCommandGroupStandard_DCS::ResetJournal()
{
    for (const auto& set : m_sets) {
        if (set) {
            set->ResetJournal();
        }
    }
}

bool CCommandGroupStandard_DCS::InitGateway(CGateway* gateway)
{
    bool result = true;
    for (const auto& set : m_sets) {
        if (set && !set->InitGateway(gateway) && set.get() == m_sets[kObjectDictionary].get()) {
            result = false;
        }
    }
    return result;
}

CXXMLFile::CElement* CCommandGroupStandard_DCS::WriteCommandInfo(CXXMLFile* document, CXXMLFile::CElement* parent,
                                                                 bool* allSetsWritten) const
{
    if (allSetsWritten != nullptr) {
        *allSetsWritten = false;
    }
    if (document == nullptr || parent == nullptr) {
        return nullptr;
    }
    CXXMLFile::CElement* groupElement = document->AddElement(parent);
    if (groupElement == nullptr) {
        return nullptr;
    }
    groupElement->SetName("CommandGroup");
    groupElement->SetAttribute("Name", GetName());
    for (const auto& set : m_sets) {
        if (set && set->WriteCommandInfo(document, groupElement) == nullptr) {
            return groupElement;
        }
    }
    if (allSetsWritten != nullptr) {
        *allSetsWritten = true;
    }
    return groupElement;
}

void CCommandGroupStandard_DCS::SetSet(SetSlot slot, std::unique_ptr<CCommandSetBase_DCS> set)
{
    m_sets[slot] = std::move(set);
}

}  // namespace arvo
