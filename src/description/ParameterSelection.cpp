/*
 * Deep-copies a selection: texts are copied and references cloned, so the copy shares no reference
 * object with its source.
 */
#include "description/ParameterSelection.h"

namespace arvo {

CParameterSelection::CParameterSelection() = default;

CParameterSelection::~CParameterSelection() = default;

CParameterSelection& CParameterSelection::Copy(const CParameterSelection& source)
{
    // Otherwise the clear below would empty the source list before it is read.
    if (&source == this) {
        return *this;
    }
    m_uniqueID = source.m_uniqueID;
    m_userLevelIDRefs = source.m_userLevelIDRefs;
    m_parameterReferences.clear();
    // Entries are dereferenced unchecked, so the list must hold no null pointers.
    for (const auto& reference : source.m_parameterReferences) {
        m_parameterReferences.push_back(CParameterReference::Clone(*reference));
    }
    return *this;
}

std::unique_ptr<CParameterSelection> CParameterSelection::Clone() const
{
    auto copy = std::make_unique<CParameterSelection>();
    copy->Copy(*this);
    return copy;
}

}  // namespace arvo
