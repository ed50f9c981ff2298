// src/constants/UnitConstants.h
#pragma once

// Constants that a single unit reads: the file name of a controller's PLC variable-information
// file, which its reader looks for below a directory.

#include <string_view>

namespace arvo {

extern const char k_VariableInfoFileName[];  // "VariableInfo.xml"

// True when a file's full path ends with the variable-information file name, byte for byte
// (letter case counts; a prefix before the name, as in "MyVariableInfo.xml", still qualifies).
bool IsVariableInfoFilePath(std::string_view path);

}  // namespace arvo
