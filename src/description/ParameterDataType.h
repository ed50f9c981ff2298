// src/description/ParameterDataType.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace arvo {

class CArchive;

// Type codes of the description model's data types.
enum DescriptionTypeCode : int32_t {
    kTypeNone = 0,
    kTypeSint = 1,
    kTypeInt = 2,
    kTypeDint = 3,
    kTypeLint = 4,
    kTypeUsint = 5,
    kTypeUint = 6,
    kTypeUdint = 7,
    kTypeUlint = 8,
    kTypeFloat = 9,
    kTypeString = 10,
    kTypeDomain = 11,
    kTypeArray = 12,
    kTypeEnum = 13,
    kTypeStruct = 14,
    kTypeBoolean = 15,
};

// Units of the size operations.
enum ParameterSizeUnit : int32_t {
    kSizeUnitNone = 0,
    kSizeUnitBit = 1,
    kSizeUnitByte = 2,
};

// Class-name texts the kind tests compare with.
inline constexpr std::string_view kSimpleDataTypeClass = "CParameterSimpleDataType";
inline constexpr std::string_view kArrayDataTypeClass = "CParameterArrayDataType";
inline constexpr std::string_view kEnumDataTypeClass = "CParameterEnumDataType";
inline constexpr std::string_view kStructDataTypeClass = "CParameterStructDataType";

// True when the two texts are equal with ASCII letter case ignored.
bool EqualsClassName(std::string_view first, std::string_view second);

// Base of every data type of the description model: how many bits a raw value occupies and how
// they are read. Every holder owns its own clone.
class CParameterDataType {
public:
    virtual ~CParameterDataType();
    // The type code; derived classes add their own fields after it.
    virtual void Serialize(CArchive& archive);
    virtual std::unique_ptr<CParameterDataType> Clone() const = 0;
    virtual void InitClassName();
    // Size of a value in the unit (1 bits, 2 bytes).
    virtual uint32_t GetSize(int32_t unit) const = 0;
    // Storage width in the unit: the size of the container the value is kept in.
    virtual uint32_t GetTypeSize(int32_t unit) const = 0;

    int32_t GetTypeCode() const { return m_typeCode; }
    const std::string& GetClassName() const { return m_className; }
    // Kind test: the class-name text against a class name, ASCII case ignored.
    bool IsClass(std::string_view className) const { return EqualsClassName(m_className, className); }
    bool IsSignedType() const;

protected:
    CParameterDataType() = default;
    CParameterDataType(const CParameterDataType&) = default;
    CParameterDataType& operator=(const CParameterDataType&) = default;

    std::string m_className = "CParameterDataType";
    int32_t m_typeCode = kTypeNone;
};

// A new empty data type for a kind code: array, enumeration, structure or (any other code) simple.
std::unique_ptr<CParameterDataType> CreateParameterDataType(int32_t kindCode);

// A data type of any class inside a container: its kind code, then its own archive form.
void StoreParameterDataType(CArchive& archive, const CParameterDataType& type);
// Reads the kind code, creates the type and loads it; raises CArchiveException for types nested
// too deep (CArchiveNestingGuard).
std::unique_ptr<CParameterDataType> LoadParameterDataType(CArchive& archive);

// Rounds a bit count up to whole bytes; 0 stays 0.
inline uint32_t BitsToBytes(uint32_t bits)
{
    return bits == 0 ? 0 : (bits - 1) / 8 + 1;
}

}  // namespace arvo
