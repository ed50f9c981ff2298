// src/core/ErrorText.h
#pragma once

#include <cstdint>
#include <string>

namespace arvo {

// The fixed English text of each error code. A code without text writes "Unknown Error" and
// answers false, so that callers which ignore the result still get a text.

// Text of one of the library's codes (general, interface, protocol, SDO abort, device answer,
// library-detected). Null text: false, nothing written.
bool GetErrorText(uint32_t code, std::string* text);

// Text of a controller's 16-bit device error code; only the low 16 bits of code count.
bool GetDeviceErrorText(uint32_t code, std::string* text);

// True for the codes a device returns in its answers (the SDO abort and device-answer codes)
// and for a bad data size received in a serial frame.
bool IsDeviceReportedError(uint32_t code);

}  // namespace arvo
