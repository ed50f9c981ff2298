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

// The text of a value of one element of 1, 2 or 4 bytes, the usual traced value, written here
// without the call of WriteValueTexts; nullptr for any other value, which that call writes.
inline char* WriteSingleSmallValueText(char* out, uint32_t typeCode, uint32_t elementCount, const uint8_t* bytes,
                                       uint32_t valueLength)
{
    if (elementCount != 1) {
        return nullptr;
    }
    switch (typeCode) {
    case kTypeInt8:
    case kTypeUInt8:
        return valueLength >= 1 ? value_text_detail::WriteHexScalar<uint8_t>(out, bytes) : nullptr;
    case kTypeInt16:
    case kTypeUInt16:
        return valueLength >= 2 ? value_text_detail::WriteHexScalar<uint16_t>(out, bytes) : nullptr;
    case kTypeInt32:
    case kTypeUInt32:
    case kTypeFloat32:
        return valueLength >= 4 ? value_text_detail::WriteHexScalar<uint32_t>(out, bytes) : nullptr;
    default:
        return nullptr;
    }
}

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
    const uint32_t typeCode = parameter.GetType();
    const uint32_t elementCount = parameter.GetElementCount();
    const uint8_t* bytes = parameter.GetValueData();
    if (char* end = WriteSingleSmallValueText(out, typeCode, elementCount, bytes, length)) {
        return end;
    }
    return WriteValueTexts(out, typeCode, elementCount, bytes, length);
}

}  // namespace arvo
