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
// the value's bytes whatever count the definition gave. The usual traced values (a single
// scalar of 1, 2 or 4 bytes, a single Bool, the bytes of a Void) are written here, the others
// by WriteValueTexts.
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
    const uint8_t* bytes = parameter.GetValueData();
    // The single element first: one test, then one dispatch by the type to its writer.
    if (parameter.GetElementCount() == 1) {
        switch (typeCode) {
        case kTypeInt8:
        case kTypeUInt8:
            return value_text_detail::WriteHexScalar<uint8_t>(out, bytes);  // the value has a byte
        case kTypeInt16:
        case kTypeUInt16:
            if (length >= 2) {
                return value_text_detail::WriteHexScalar<uint16_t>(out, bytes);
            }
            break;
        case kTypeInt32:
        case kTypeUInt32:
        case kTypeFloat32:
            if (length >= 4) {
                return value_text_detail::WriteHexScalar<uint32_t>(out, bytes);
            }
            break;
        case kTypeBool:
            if (length >= TypeSize(kTypeBool)) {
                uint32_t word = 0;
                std::memcpy(&word, bytes, sizeof word);
                const std::string_view text = word != 0 ? value_text_detail::kTrueText : value_text_detail::kFalseText;
                std::memcpy(out, text.data(), text.size());
                return out + text.size();
            }
            break;
        case kTypeVoid:
            return WriteHexByteTexts(out, bytes, length);
        default:
            break;
        }
    } else if (typeCode == kTypeVoid) {
        return WriteHexByteTexts(out, bytes, length);  // a Void's bytes, whatever the count
    }
    return WriteValueTexts(out, typeCode, parameter.GetElementCount(), bytes, length);
}

}  // namespace arvo
