#include "description/ParameterTemplates.h"

#include "description/FindByUniqueID.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterFlags.h"

namespace arvo {

namespace {

template <typename Template>
void CopyByCopy(std::list<std::unique_ptr<Template>>& target, const std::list<std::unique_ptr<Template>>& source)
{
    target.clear();
    for (const auto& item : source) {
        auto copy = std::make_unique<Template>();
        copy->Copy(*item);
        target.push_back(std::move(copy));
    }
}

}  // namespace

CParameterTemplates::CParameterTemplates() = default;

CParameterTemplates::~CParameterTemplates() = default;

bool CParameterTemplates::AddFlags(const CParameterFlags& flags)
{
    m_flags.push_back(flags.Clone());
    return true;
}

CParameterConditionalSupport* CParameterTemplates::FindConditionalSupport(const std::string& uniqueID) const
{
    return FindByUniqueID(m_conditionalSupports, uniqueID);
}

CParameterFlags* CParameterTemplates::FindFlags(const std::string& uniqueID) const
{
    return FindByUniqueID(m_flags, uniqueID);
}

void CParameterTemplates::Copy(const CParameterTemplates& other)
{
    if (&other == this) {
        return;
    }
    CopyByCopy(m_allowedValues, other.m_allowedValues);
    CopyByCopy(m_configurationSets, other.m_configurationSets);
    CopyByCopy(m_conditionalSupports, other.m_conditionalSupports);
    m_flags.clear();
    for (const auto& flags : other.m_flags) {
        m_flags.push_back(flags->Clone());
    }
}

}  // namespace arvo
