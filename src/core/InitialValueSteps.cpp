// src/core/InitialValueSteps.cpp
#include "core/InitialValueSteps.h"

namespace arvo {

bool InitEsmCommandDefaults(CCommandRoot& command)
{
    for (uint32_t index : {0u, 1u, 2u}) {
        WriteZeroValue(command, false, index, 32);
    }
    for (uint32_t index : {3u, 4u, 5u, 6u, 9u}) {
        WriteZeroValue(command, false, index, 64);
    }
    for (uint32_t index : {7u, 8u}) {
        WriteZeroValue(command, false, index, 0);
    }
    WriteZeroValue(command, true, 0, 32);
    return true;
}

bool InitChangeEsmStateCommandDefaults(CCommandRoot& command)
{
    WriteZeroValue(command, false, 0, 16);
    WriteZeroValue(command, true, 0, 32);
    return true;
}

bool InitGetEsmStateCommandDefaults(CCommandRoot& command)
{
    WriteZeroValue(command, true, 0, 16);
    WriteZeroValue(command, true, 1, 32);
    return true;
}

}  // namespace arvo
