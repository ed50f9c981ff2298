#include "description/ParameterUnit.h"

#include "description/DescriptionArchive.h"

namespace arvo {

bool CParameterUnit::Evaluate()
{
    if (m_conditionalSupport) {
        m_conditionalSupport->Evaluate();
    }
    return true;
}

std::unique_ptr<CParameterUnit> CParameterUnit::Clone() const
{
    auto copy = std::make_unique<CParameterUnit>();
    copy->Copy(*this);
    return copy;
}

void CParameterUnit::Copy(const CParameterUnit& other)
{
    if (&other == this) {
        return;
    }
    m_varDeclarationIDRef = other.m_varDeclarationIDRef;
    m_multiplier = other.m_multiplier;
    m_offset = other.m_offset;
    m_decimalPlaces = other.m_decimalPlaces;
    m_labels.Copy(other.m_labels);
    m_conditionalSupport = other.m_conditionalSupport ? other.m_conditionalSupport->Clone() : nullptr;
}

void CParameterUnit::Serialize(CArchive&)
{
    ThrowUnknownArchivePart("unit");
}

bool CParameterUnit::IsSelected(const std::string& memberName) const
{
    return m_varDeclarationIDRef == memberName && (!m_conditionalSupport || m_conditionalSupport->GetActive());
}

}  // namespace arvo
