// tests/description/ValueTestSupport.h
#pragma once

#include "description/ParameterSimpleDataType.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterValue.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace arvo::test {

inline CParameterSimpleDataType SimpleType(const std::string& name)
{
    CParameterSimpleDataType type;
    type.SetTypeName(name);
    return type;
}

// A value of the type holding the bytes (zeros when none are given), its own scaling and format.
inline CParameterValue MakeValue(const CParameterDataType& type, std::vector<uint8_t> bytes = {},
                                 double multiplier = 1.0, double offset = 0.0, int32_t format = 0)
{
    CParameterValue value;
    value.SetTextFormat(format);
    (void)value.SetDataType(&type);  // an empty value text leaves the bytes zero
    if (!bytes.empty()) {
        bytes.resize(value.Data().size());
        (void)value.SetData(bytes.data(), bytes.size());
    }
    value.SetScaling(multiplier, offset, 0);
    return value;
}

inline std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// A structure of members named m0, m1, … of the given simple type names.
inline CParameterStructDataType StructOf(std::initializer_list<const char*> typeNames)
{
    CParameterStructDataType type;
    int index = 0;
    for (const char* name : typeNames) {
        const CParameterSimpleDataType member = SimpleType(name);
        type.AddVariable(std::string("m").append(std::to_string(index++)), &member, "", CLabels(), "");
    }
    return type;
}

}  // namespace arvo::test
