// src/constants/UnitConstants.cpp
#include "constants/UnitConstants.h"

namespace arvo {

extern const char k_VariableInfoFileName[] = "VariableInfo.xml";

bool IsVariableInfoFilePath(std::string_view path)
{
    return path.ends_with(k_VariableInfoFileName);
}

}  // namespace arvo
