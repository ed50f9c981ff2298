#include "dictionary/ParameterEntry.h"

#include "description/ParameterDependencies.h"
#include "description/ParameterStructDataType.h"

namespace arvo {

CParameterEntry::CParameterEntry() = default;

CParameterEntry::~CParameterEntry()
{
    for (CParameterDependencies* dependency : m_dependents) {
        dependency->m_entries.remove(this);
    }
}

bool CParameterEntry::SetValue(const uint8_t* bytes, size_t length) { return m_value.SetData(bytes, length); }

bool CParameterEntry::SetMemberValue(const std::string& memberName, double value)
{
    return m_value.SetMemberValue(memberName, value);
}

CParameterStructVariable* CParameterEntry::FindStructMember(const std::string& memberName) const
{
    const auto* type = dynamic_cast<const CParameterStructDataType*>(m_value.GetDataType());
    return type == nullptr ? nullptr : type->FindVariable(memberName);
}

bool CParameterEntry::EvaluateUnits(const std::string&) { return false; }

}  // namespace arvo
