// src/platform/Variant.h
#pragma once

#include "platform/Archive.h"

#include <cstdint>
#include <string>

namespace arvo {

// A tagged value in the manner of the Windows automation variant: a 16-bit type code and a value of
// that type. Plot ranges and recorded samples keep their numbers in it, and recorded-data files
// archive it in the class library's variant form (type code, then the value in its own width).
class CVariant {
public:
    // The type codes this library stores; the numbers are those of the variant archive form.
    enum Type : uint16_t {
        Empty = 0,
        Int16 = 2,
        Int32 = 3,
        Float = 4,
        Double = 5,
        Currency = 6,  // 64-bit integer, kept as it stands
        Date = 7,      // 64-bit floating-point number
        Text = 8,
        Error = 10,    // 32-bit code
        Bool = 11,
        Int8 = 16,
        UInt8 = 17,
        UInt16 = 18,
        UInt32 = 19,
        Int64 = 20,
        UInt64 = 21,
    };

    CVariant() = default;

    static CVariant FromInt8(int8_t value) { return CVariant(Int8, static_cast<int64_t>(value)); }
    static CVariant FromUInt8(uint8_t value) { return CVariant(UInt8, static_cast<int64_t>(value)); }
    static CVariant FromInt16(int16_t value) { return CVariant(Int16, static_cast<int64_t>(value)); }
    static CVariant FromUInt16(uint16_t value) { return CVariant(UInt16, static_cast<int64_t>(value)); }
    static CVariant FromInt32(int32_t value) { return CVariant(Int32, static_cast<int64_t>(value)); }
    static CVariant FromUInt32(uint32_t value) { return CVariant(UInt32, static_cast<int64_t>(value)); }
    static CVariant FromInt64(int64_t value) { return CVariant(Int64, value); }
    static CVariant FromUInt64(uint64_t value);
    static CVariant FromBool(bool value) { return CVariant(Bool, value ? -1 : 0); }
    static CVariant FromFloat(float value);
    static CVariant FromDouble(double value);
    static CVariant FromText(std::string value);

    uint16_t GetType() const { return m_type; }
    bool IsEmpty() const { return m_type == Empty; }

    /// The integer of an integer or boolean variant (an unsigned 64-bit one as its bit pattern).
    int64_t GetInteger() const { return m_integer; }
    /// The number of a Float or Double variant.
    double GetReal() const { return m_real; }
    const std::string& GetText() const { return m_text; }

    bool operator==(const CVariant& other) const = default;

    /// Appends the archive form: the type code, then the value in its type's own width.
    void Store(CArchive& archive) const;
    /// Reads the archive form; an unknown type code raises CArchiveException (BadSchema).
    static CVariant Load(CArchive& archive);
    /// Reads the value of the archive form whose type code the caller has read already.
    static CVariant LoadValue(CArchive& archive, uint16_t type);

private:
    CVariant(uint16_t type, int64_t integer) : m_type(type), m_integer(integer) {}

    uint16_t m_type = Empty;
    int64_t m_integer = 0;  // integer and boolean types
    double m_real = 0.0;    // Float (held widened) and Double
    std::string m_text;     // Text
};

}  // namespace arvo
