// src/core/ParameterValueText.h
#pragma once

// The value text of a parameter written in place, inline: a trace line writes one per traced
// value, and calls the element writer straight from its own frame.

#include "core/ParameterBase.h"
#include "core/ParameterTypes.h"

#include <cstring>
#include <string_view>

namespace arvo {

// What a sensitive parameter's value reads wherever it is shown.
inline constexpr std::string_view kMaskedParameterValueText = "***";

// CParameterBase::WriteValueText: nothing for an empty value, "***" for a sensitive one, else
// the bytes of a Void or the whole elements of the type up to the defined count, never past
// the value's bytes whatever count the definition gave.
inline char* WriteParameterValueText(char* out, const CParameterBase& parameter)
{
    const uint32_t length = parameter.GetValueLength();
    if (length == 0) {
        return out;
    }
    if (parameter.IsSensitive()) {
        std::memcpy(out, kMaskedParameterValueText.data(), kMaskedParameterValueText.size());
        return out + kMaskedParameterValueText.size();
    }
    return WriteValueTexts(out, parameter.GetType(), parameter.GetElementCount(), parameter.GetValueData(), length);
}

}  // namespace arvo
