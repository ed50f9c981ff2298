// src/util/FileNames.h
#pragma once

#include <string>

namespace arvo {

// The file name without its extension: the text before the last "." ("a.b.c" gives "a.b",
// ".profile" gives ""); a name without "." comes back unchanged.
std::string StripFileExtension(const std::string& fileName);

}  // namespace arvo
