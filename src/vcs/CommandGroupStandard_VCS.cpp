#include "vcs/CommandGroupStandard_VCS.h"

#include "vcs/CommandGroupTable_VCS.h"

#include <algorithm>

namespace arvo {

namespace {

constexpr const char* kGroupName = "Standard";

}  // namespace

CCommandGroupStandard_VCS::CCommandGroupStandard_VCS(const CommandGroupDefinition_VCS& definition)
    : m_definition(&definition)
{
    SetName(kGroupName);
    InitCommandSets(definition);
}

CCommandGroupStandard_VCS::~CCommandGroupStandard_VCS()
{
    DeleteCommandSets();
}

void CCommandGroupStandard_VCS::InitCommandSets(const CommandGroupDefinition_VCS& definition)
{
    if (definition.base != nullptr) {
        InitCommandSets(*definition.base);
    }
    for (const CommandSetDefinition_VCS* set : definition.ownSets) {
        m_sets.push_back(std::make_unique<CCommandSet_VCS>(*set));
    }
}

void CCommandGroupStandard_VCS::DeleteCommandSets()
{
    // A derived group's own sets go before those of its bases.
    while (!m_sets.empty()) {
        m_sets.pop_back();
    }
}

void CCommandGroupStandard_VCS::InitJournal(CCommandJournal* journal)
{
    for (const auto& set : m_sets) {
        set->InitJournal(journal);
    }
}

void CCommandGroupStandard_VCS::ResetJournal()
{
    for (const auto& set : m_sets) {
        set->ResetJournal();
    }
}

bool CCommandGroupStandard_VCS::InitGateway(CGateway* gateway)
{
    return std::all_of(m_sets.begin(), m_sets.end(), [gateway](const auto& set) { return set->InitGateway(gateway); });
}

CCommandSet_VCS* CCommandGroupStandard_VCS::FindCommandSet(const CommandSetDefinition_VCS& definition) const
{
    auto found = std::find_if(m_sets.begin(), m_sets.end(),
                              [&](const auto& set) { return &set->GetDefinition() == &definition; });
    return found != m_sets.end() ? found->get() : nullptr;
}

CXXMLFile::CElement* CCommandGroupStandard_VCS::WriteCommandInfo(CXXMLFile* document, CXXMLFile::CElement* parent) const
{
    if (document == nullptr || parent == nullptr) {
        return nullptr;
    }
    CXXMLFile::CElement* group = document->AddElement(parent);
    if (group == nullptr) {
        return nullptr;
    }
    std::string name;
    group->SetName("CommandGroup");
    group->SetAttribute("Name", GetName(name));

    bool writingSucceeded = true;
    for (const CommandGroupLayoutItem_VCS& item : m_definition->layout) {
        CXXMLFile::CElement* target = group;
        if (item.section != nullptr) {
            target = document->AddElement(group);
            if (target != nullptr) {
                target->SetName("CommandGroupSets");
                target->SetAttribute("Name", item.section);
            }
        }
        for (const CommandSetDefinition_VCS* set : item.sets) {
            writingSucceeded = WriteSetEntry(set, document, target, writingSucceeded);
        }
    }
    return writingSucceeded ? group : nullptr;
}

bool CCommandGroupStandard_VCS::WriteSetEntry(const CommandSetDefinition_VCS* set, CXXMLFile* document,
                                              CXXMLFile::CElement* parent, bool writingSucceeded) const
{
    if (!writingSucceeded) {
        return false;
    }
    const CCommandSet_VCS* member = FindCommandSet(*set);
    if (member == nullptr) {
        return true;
    }
    return member->GetCommandInfo(document, parent) != nullptr;
}

CCommandGroupStandard_VCS_Drive::CCommandGroupStandard_VCS_Drive()
    : CCommandGroupStandard_VCS(vcs_groups::kCommandGroupStandard_VCS_Drive)
{}

CCommandGroupStandard_VCS_Drive::CCommandGroupStandard_VCS_Drive(const CommandGroupDefinition_VCS& definition)
    : CCommandGroupStandard_VCS(definition)
{}

CCommandGroupStandard_VCS_Drive2::CCommandGroupStandard_VCS_Drive2()
    : CCommandGroupStandard_VCS_Drive(vcs_groups::kCommandGroupStandard_VCS_Drive2)
{}

CCommandGroupStandard_VCS_Drive2::CCommandGroupStandard_VCS_Drive2(const CommandGroupDefinition_VCS& definition)
    : CCommandGroupStandard_VCS_Drive(definition)
{}

CCommandGroupStandard_VCS_Drive3::CCommandGroupStandard_VCS_Drive3()
    : CCommandGroupStandard_VCS_Drive2(vcs_groups::kCommandGroupStandard_VCS_Drive3)
{}

CCommandGroupStandard_VCS_Controller::CCommandGroupStandard_VCS_Controller()
    : CCommandGroupStandard_VCS(vcs_groups::kCommandGroupStandard_VCS_Controller)
{}

CCommandGroupStandard_VCS_Axis::CCommandGroupStandard_VCS_Axis()
    : CCommandGroupStandard_VCS(vcs_groups::kCommandGroupStandard_VCS_Axis)
{}

CCommandGroupStandard_VCS_Plc::CCommandGroupStandard_VCS_Plc()
    : CCommandGroupStandard_VCS(vcs_groups::kCommandGroupStandard_VCS_Plc)
{}

CCommandGroupStandard_VCS_Plc::CCommandGroupStandard_VCS_Plc(const CommandGroupDefinition_VCS& definition)
    : CCommandGroupStandard_VCS(definition)
{}

CCommandGroupStandard_VCS_Plc2::CCommandGroupStandard_VCS_Plc2()
    : CCommandGroupStandard_VCS_Plc(vcs_groups::kCommandGroupStandard_VCS_Plc2)
{}

CCommandGroupStandard_VCS_Servo::CCommandGroupStandard_VCS_Servo()
    : CCommandGroupStandard_VCS(vcs_groups::kCommandGroupStandard_VCS_Servo)
{}

}  // namespace arvo
