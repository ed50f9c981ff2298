// src/core/ReturnParameter.h
#pragma once

// A return value of a command: what the gateway hands back. Never editable.

#include "core/ParameterBase.h"

namespace arvo {

class CReturnParameter : public CParameterBase {
public:
    CReturnParameter() = default;
    CReturnParameter(const CReturnParameter& other) = default;
    CReturnParameter& operator=(const CReturnParameter& other) = default;
    CReturnParameter(CReturnParameter&& other) noexcept = default;
    CReturnParameter& operator=(CReturnParameter&& other) noexcept = default;
    ~CReturnParameter() override;

    /// Appends a "ReturnParameter" element with Id, Name, Type, Value and, when false, Visible;
    /// false, nothing written, without document or parent.
    bool WriteXml(CXXMLFile* document, CXXMLFile::CElement* parent) const;
};

}  // namespace arvo
