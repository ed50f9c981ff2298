#include "dictionary/ParameterObserver.h"

#include "dictionary/ParameterEntry.h"

#include <algorithm>

namespace arvo {

bool CParameterObserver::Watches(const CParameterEntry& entry) const
{
    return m_watchedEntries.empty() ||
           std::any_of(m_watchedEntries.begin(), m_watchedEntries.end(), [&](const CParameterEntry* watched) {
               return watched == &entry || watched->IsSameObject(entry);
           });
}

}  // namespace arvo
