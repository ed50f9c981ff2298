// src/util/FileNames.cpp
#include "util/FileNames.h"

namespace arvo {

std::string StripFileExtension(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace arvo
