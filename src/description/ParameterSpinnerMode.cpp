/*
 * Holds a spinner setting as a kind number with a factor and two deltas, set from a kind text and
 * archived as plain numbers.
 */
#include "description/ParameterSpinnerMode.h"

#include "platform/Archive.h"

#include <array>

namespace arvo {

namespace {
// The position in this table is the stored kind, so "factor" is 2. Archives hold that number, and
// reordering the names would change what existing ones mean.
constexpr std::array<const char*, 4> kKinds{"delta", "deltaDecimalWhenPressed", "factor", "factorWhenPressed"};
}  // namespace

std::unique_ptr<CParameterSpinnerMode> CParameterSpinnerMode::Clone() const
{
    return std::make_unique<CParameterSpinnerMode>(*this);
}

bool CParameterSpinnerMode::Set(const std::string& kindText, double factor, uint32_t delta, uint32_t minimumDelta)
{
    for (size_t kind = 0; kind < kKinds.size(); ++kind) {
        // The match is exact; an unknown text returns false with the four fields unchanged.
        if (kindText == kKinds[kind]) {
            m_kind = static_cast<int32_t>(kind);
            m_factor = factor;
            m_delta = delta;
            m_minimumDelta = minimumDelta;
            return true;
        }
    }
    return false;
}

void CParameterSpinnerMode::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // Fields carry no tags, so reading must follow this order and these widths.
        archive.WriteValue<int32_t>(m_kind);
        archive.WriteValue<double>(m_factor);
        archive.WriteValue<uint32_t>(m_delta);
        archive.WriteValue<uint32_t>(m_minimumDelta);
        return;
    }
    m_kind = archive.ReadValue<int32_t>();
    m_factor = archive.ReadValue<double>();
    m_delta = archive.ReadValue<uint32_t>();
    m_minimumDelta = archive.ReadValue<uint32_t>();
}

}  // namespace arvo
