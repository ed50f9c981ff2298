// src/platform/SystemErrorText.h
#pragma once

// The system's text of an error number ("Device or resource busy"), as a log line gives the reason
// of a failed call.

#include <string>

namespace arvo {

/// The text of errno value error; empty when the system knows no text for it.
std::string SystemErrorText(int error);

}  // namespace arvo
