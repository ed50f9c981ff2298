// src/api/ErrorCodeOut.cpp
#include "api/ErrorCodeOut.h"

#include "core/ErrorInfo.h"

#include <cstring>

namespace arvo {

void SetErrorCodeOut(uint32_t* errorCode, uint32_t code)
{
    if (errorCode != nullptr) {
        *errorCode = code;
    }
}

void SetErrorCodeOutFromInfo(uint32_t* errorCode, const CErrorInfo& errorInfo)
{
    SetErrorCodeOut(errorCode, errorInfo.GetErrorCode());
}

bool CopyTextOut(std::string_view text, char* buffer, uint16_t bufferSize)
{
    // bufferSize must exceed the length to leave room for the zero: 4 characters need a size of at
    // least 5, and a size of 0 refuses even an empty text.
    if (buffer == nullptr || text.size() >= bufferSize) {
        return false;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return true;
}

}  // namespace arvo
