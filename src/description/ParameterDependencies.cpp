#include "description/ParameterDependencies.h"

#include "description/ParameterStructDataType.h"
#include "dictionary/ParameterEntry.h"

#include <algorithm>

namespace arvo {

CParameterDependencies::~CParameterDependencies()
{
    for (CParameterEntry* entry : m_entries) {
        entry->RemoveDependent(*this);
    }
    for (CParameterStructVariable* member : m_members) {
        member->m_dependencies.remove(this);
    }
}

void CParameterDependencies::LinkEntry(CParameterEntry& entry)
{
    if (std::find(m_entries.begin(), m_entries.end(), &entry) == m_entries.end()) {
        m_entries.push_back(&entry);
    }
    entry.AddDependent(*this);
}

void CParameterDependencies::LinkMember(CParameterStructVariable& member)
{
    if (std::find(m_members.begin(), m_members.end(), &member) == m_members.end()) {
        m_members.push_back(&member);
    }
    auto& dependencies = member.m_dependencies;
    if (std::find(dependencies.begin(), dependencies.end(), this) == dependencies.end()) {
        dependencies.push_back(this);
    }
}

}  // namespace arvo
