#include "description/ParameterDependencies.h"

#include "description/ParameterStructDataType.h"
#include "dictionary/ParameterEntry.h"

#include <algorithm>

namespace arvo {

CParameterDependencies::~CParameterDependencies()
{
    for (CParameterEntry* entry : m_entries) {
        entry->m_dependents.remove(this);
    }
    for (CParameterStructVariable* member : m_members) {
        member->m_dependencies.remove(this);
    }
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
