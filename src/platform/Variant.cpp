// src/platform/Variant.cpp
#include "platform/Variant.h"

#include <utility>

namespace arvo {

// Builds tagged values and moves them to and from an archive as a 16-bit type code followed by the
// value in that type's width. Integer kinds share one signed 64-bit field and real kinds one
// double, so the type code alone says how to read them back. Store and LoadValue mirror each other
// case by case: a width changed in one must change in the other, or whatever follows the value is
// read from the wrong place.
CVariant CVariant::FromUInt64(uint64_t value)
{
    // The largest value, 2^64 - 1, is held as -1, and Store's cast back gives the same bits.
    return CVariant(UInt64, static_cast<int64_t>(value));
}

CVariant CVariant::FromFloat(float value)
{
    CVariant variant;
    variant.m_type = Float;
    // Widening to double is exact, so Store's narrowing gives back the same number.
    variant.m_real = value;
    return variant;
}

CVariant CVariant::FromDouble(double value)
{
    CVariant variant;
    variant.m_type = Double;
    variant.m_real = value;
    return variant;
}

CVariant CVariant::FromText(std::string value)
{
    CVariant variant;
    variant.m_type = Text;
    variant.m_text = std::move(value);
    return variant;
}

void CVariant::Store(CArchive& archive) const
{
    archive.WriteValue(m_type);
    switch (m_type) {
    case Empty: break;
    case Int8: archive.WriteValue(static_cast<int8_t>(m_integer)); break;
    case UInt8: archive.WriteValue(static_cast<uint8_t>(m_integer)); break;
    case Int16: archive.WriteValue(static_cast<int16_t>(m_integer)); break;
    case UInt16: archive.WriteValue(static_cast<uint16_t>(m_integer)); break;
    // True is held as -1 and written as 16 bits, all set; LoadValue takes any nonzero value as
    // true and holds it as -1 again.
    case Bool: archive.WriteValue(static_cast<int16_t>(m_integer)); break;
    case Int32: archive.WriteValue(static_cast<int32_t>(m_integer)); break;
    case UInt32: archive.WriteValue(static_cast<uint32_t>(m_integer)); break;
    case Int64:
    case Currency: archive.WriteValue(m_integer); break;
    case Error: archive.WriteValue(static_cast<int32_t>(m_integer)); break;
    case UInt64: archive.WriteValue(static_cast<uint64_t>(m_integer)); break;
    case Float: archive.WriteValue(static_cast<float>(m_real)); break;
    case Double:
    case Date: archive.WriteValue(m_real); break;
    case Text: archive.WriteString(m_text); break;
    default: break;  // no other type is ever built
    }
}

CVariant CVariant::Load(CArchive& archive)
{
    const auto type = archive.ReadValue<uint16_t>();
    return LoadValue(archive, type);
}

CVariant CVariant::LoadValue(CArchive& archive, uint16_t type)
{
    switch (type) {
    case Empty: return CVariant();
    case Int8: return FromInt8(archive.ReadValue<int8_t>());
    case UInt8: return FromUInt8(archive.ReadValue<uint8_t>());
    case Int16: return FromInt16(archive.ReadValue<int16_t>());
    case UInt16: return FromUInt16(archive.ReadValue<uint16_t>());
    case Bool: return FromBool(archive.ReadValue<int16_t>() != 0);
    case Int32: return FromInt32(archive.ReadValue<int32_t>());
    case UInt32: return FromUInt32(archive.ReadValue<uint32_t>());
    case Int64: return FromInt64(archive.ReadValue<int64_t>());
    case UInt64: return FromUInt64(archive.ReadValue<uint64_t>());
    case Float: return FromFloat(archive.ReadValue<float>());
    case Double: return FromDouble(archive.ReadValue<double>());
    case Text: return FromText(archive.ReadString());
    case Currency: return CVariant(Currency, archive.ReadValue<int64_t>());
    case Error: return CVariant(Error, archive.ReadValue<int32_t>());
    case Date: {
        // Built as a Double and retagged, since both keep their number in m_real.
        CVariant variant = FromDouble(archive.ReadValue<double>());
        variant.m_type = Date;
        return variant;
    }
    // Without a known type the value's width is unknown, so reading cannot go on past it.
    default: throw CArchiveException(CArchiveException::Cause::BadSchema, "unknown variant type");
    }
}

}  // namespace arvo
