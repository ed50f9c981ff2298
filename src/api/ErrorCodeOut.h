// src/api/ErrorCodeOut.h
#pragma once

// How every export hands results to the host: the error code through a pointer that may be null,
// and a text into a caller buffer whose size counts the terminating zero.

#include <cstdint>
#include <string_view>

namespace arvo {

class CErrorInfo;

/// Writes the code when the pointer is not null.
void SetErrorCodeOut(uint32_t* errorCode, uint32_t code);
/// Writes the error info's code (0 when it holds no error) when the pointer is not null.
void SetErrorCodeOutFromInfo(uint32_t* errorCode, const CErrorInfo& errorInfo);

/// Copies the text with its terminating zero when it is shorter than the buffer size; otherwise
/// (a null buffer included) writes nothing and returns false.
bool CopyTextOut(std::string_view text, char* buffer, uint16_t bufferSize);

}  // namespace arvo
