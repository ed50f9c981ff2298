// src/description/ParameterSpinnerMode.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArchive;

// How an editing control steps a parameter or structure member up and down; only carried here.
class CParameterSpinnerMode {
public:
    CParameterSpinnerMode() = default;
    CParameterSpinnerMode(const CParameterSpinnerMode&) = default;
    CParameterSpinnerMode& operator=(const CParameterSpinnerMode&) = default;
    virtual ~CParameterSpinnerMode() = default;
    virtual std::unique_ptr<CParameterSpinnerMode> Clone() const;

    // "delta" 0, "deltaDecimalWhenPressed" 1, "factor" 2, "factorWhenPressed" 3 (exact); any other
    // text changes nothing and gives false.
    bool Set(const std::string& kindText, double factor, uint32_t delta, uint32_t minimumDelta);
    // The 20-byte record: kind (i32), factor (double), delta, minimum delta (u32 each).
    void Serialize(CArchive& archive);

    int32_t m_kind = 0;
    double m_factor = static_cast<double>(0.01f);  // the single-precision 0.01 widened
    uint32_t m_delta = 1;
    uint32_t m_minimumDelta = 1;
};

}  // namespace arvo
