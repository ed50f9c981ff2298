// src/platform/SystemErrorText.cpp
#include "platform/SystemErrorText.h"

#include <cstring>

namespace arvo {

std::string SystemErrorText(int error)
{
    char buffer[256] = {};
    // The GNU form: the text may be a static one rather than the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    if (text == nullptr || *text == '\0' || std::strncmp(text, "Unknown error", 13) == 0) {
        return {};
    }
    return text;
}

}  // namespace arvo
