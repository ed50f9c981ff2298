// src/description/ParameterValueConverter.cpp
#include "description/ParameterValueConverter.h"

#include "description/ParameterUnit.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterEntry.h"

#include <cmath>

namespace arvo {

namespace {

CParameterUnit* FindChanged(const std::list<std::unique_ptr<CParameterUnit>>& units, bool inEffect)
{
    for (const auto& unit : units) {
        if (unit->m_changed != 0 && unit->IsInEffect() == inEffect) {
            return unit.get();
        }
    }
    return nullptr;
}

}  // namespace

bool CParameterValueConverter::Convert()
{
    if (m_units == nullptr) {
        return false;
    }
    const CParameterUnit* leaving = FindChanged(*m_units, false);
    const CParameterUnit* entering = leaving != nullptr ? FindChanged(*m_units, true) : nullptr;
    if (entering == nullptr) {
        return false;
    }
    bool result = false;
    int64_t raw = 0;
    if (leaving->m_offset == entering->m_offset && m_entry != nullptr &&
        m_entry->Value().GetScaledValueWithInt64(1.0, 0.0, raw) && entering->m_multiplier != 0.0) {
        double factor = leaving->m_multiplier / entering->m_multiplier;
        if (entering->m_decimalPlaces < leaving->m_decimalPlaces) {
            double step = 1.0;
            for (uint32_t k = entering->m_decimalPlaces; k < leaving->m_decimalPlaces; ++k) {
                step /= 10.0;
            }
            factor = std::floor(factor / step + 0.5) * step;
        }
        const double converted = std::trunc(static_cast<double>(raw) * factor);
        // Outside the signed 64-bit range the cast would be undefined: no conversion then.
        if (converted >= -9223372036854775808.0 && converted < 9223372036854775808.0 &&
            m_entry->Value().SetScaledValueWithInt64(1.0, 0.0, static_cast<int64_t>(converted))) {
            (void)m_entry->LimitValue();
            result = true;
        }
    }
    for (const auto& unit : *m_units) {
        unit->m_changed = 0;
    }
    return result;
}

}  // namespace arvo
