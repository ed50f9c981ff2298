// src/core/InitialValueSteps.h
#pragma once

// The initial-value steps a command definition row may name: zero writes into single parameters
// and the defaults of the "Init ESM" shape, shared by every layer that defines such commands.

#include "core/CommandRoot.h"

#include <array>
#include <cstdint>

namespace arvo {

/// Writes a zero of `widthBits` bits into one parameter (0 bits empties it); an index the
/// command lacks is skipped. The shared initial-value steps are made of these writes.
/// Inline: a command that clears its return values before each exchange makes several such
/// writes per call, each then a store of a known width.
inline void WriteZeroValue(CCommandRoot& command, bool isReturnValue, uint32_t index, uint8_t widthBits)
{
    static constexpr std::array<uint8_t, 8> kZeros{};
    const uint32_t length = widthBits / 8u;
    const void* bytes = length == 0 ? nullptr : kZeros.data();
    if (isReturnValue) {
        command.SetReturnParameterData(static_cast<int32_t>(index), bytes, length);
    } else {
        command.SetParameterData(static_cast<int32_t>(index), bytes, length);
    }
}

/// Arguments 0..2 a 32-bit 0, 3..6 and 9 a 64-bit 0, 7 and 8 empty, return 0 a 32-bit 0;
/// indices the command lacks are skipped. Always succeeds.
bool InitEsmCommandDefaults(CCommandRoot& command);
/// Argument 0 a 16-bit 0, return 0 a 32-bit 0; missing indices skipped. Always succeeds.
bool InitChangeEsmStateCommandDefaults(CCommandRoot& command);
/// Return 0 a 16-bit 0, return 1 a 32-bit 0; missing indices skipped. Always succeeds.
bool InitGetEsmStateCommandDefaults(CCommandRoot& command);

}  // namespace arvo
