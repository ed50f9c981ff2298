// src/core/Parameter.h
#pragma once

// An argument of a command: what the caller hands to the gateway.

#include "core/ParameterBase.h"

namespace arvo {

class CParameter : public CParameterBase {
public:
    CParameter() = default;
    CParameter(const CParameter& other) = default;
    CParameter& operator=(const CParameter& other) = default;
    CParameter(CParameter&& other) noexcept = default;
    CParameter& operator=(CParameter&& other) noexcept = default;
    ~CParameter() override;

    /// Appends a "Parameter" element with Id, Name, Type, Value and, when false, Editable and
    /// Visible; false, nothing written, without document or parent.
    bool WriteXml(CXXMLFile* document, CXXMLFile::CElement* parent) const;
};

}  // namespace arvo
