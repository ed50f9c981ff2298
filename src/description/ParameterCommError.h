// src/description/ParameterCommError.h
#pragma once

#include "description/Labels.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArchive;

// A "communicationError" of a device description: its code and texts. A conditional support
// keeps a copy of the error it names.
class CParameterCommError {
public:
    CParameterCommError() = default;
    CParameterCommError(const CParameterCommError&) = delete;
    CParameterCommError& operator=(const CParameterCommError&) = delete;
    virtual ~CParameterCommError() = default;
    virtual std::unique_ptr<CParameterCommError> Clone() const;

    void Copy(const CParameterCommError& other);
    // uniqueID text, the code as 32 bits, then the labels.
    void Serialize(CArchive& archive);

    std::string m_uniqueID;
    uint32_t m_errorCode = 0;
    CLabels m_labels;
};

}  // namespace arvo
