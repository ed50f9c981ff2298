// src/core/ParameterInfo.h
#pragma once

// The arguments and return values of one command, each list in definition order. Lookups by
// index take the first entry of that index; indexes need not be contiguous or unique.

#include "core/Parameter.h"
#include "core/ReturnParameter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CParameterInfo {
public:
    CParameterInfo() = default;
    CParameterInfo(const CParameterInfo& other) { Copy(other); }
    CParameterInfo& operator=(const CParameterInfo& other)
    {
        Copy(other);
        return *this;
    }
    virtual ~CParameterInfo();

    /// Redefines the argument of that index in place (value reset to zeros), or appends one.
    void AddParameter(int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount, bool visible,
                      bool editable);
    void AddParameterEx(int32_t index, std::string_view name, uint32_t typeCode, bool visible, bool editable);
    /// The same for return values, which are never editable.
    void AddReturnParameter(int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount,
                            bool visible);
    void AddHiddenReturnParameter(int32_t index, std::string_view name, uint32_t typeCode);

    /// Both lists become copies of other's, in other's order.
    void Copy(const CParameterInfo& other);
    void ClearParameters() { m_parameters.clear(); }
    void ClearReturnParameters() { m_returnParameters.clear(); }

    /// The first argument / return value of that index, or null.
    CParameter* FindParameter(int32_t index);
    const CParameter* FindParameter(int32_t index) const;
    CReturnParameter* FindReturnParameter(int32_t index);
    const CReturnParameter* FindReturnParameter(int32_t index) const;

    /// Name and value text by index; the empty text when no entry has the index.
    std::string GetParameterName(int32_t index) const;
    std::string GetReturnParameterName(int32_t index) const;
    std::string GetParameterValueText(int32_t index) const;
    std::string GetReturnParameterValueText(int32_t index) const;

    size_t GetNumberOfParameters() const { return m_parameters.size(); }
    size_t GetNumberOfReturnParameters() const { return m_returnParameters.size(); }
    /// The lists in definition order (pointers into them stay valid until the next definition).
    const std::vector<CParameter>& GetParameters() const { return m_parameters; }
    const std::vector<CReturnParameter>& GetReturnParameters() const { return m_returnParameters; }

private:
    std::vector<CParameter> m_parameters;
    std::vector<CReturnParameter> m_returnParameters;
};

}  // namespace arvo
