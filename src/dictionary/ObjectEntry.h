// src/dictionary/ObjectEntry.h
#pragma once

#include "dictionary/ObjectEntryBase.h"
#include "dictionary/QorDragDrop.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

// Data-type codes of object entries.
enum ObjectDataType : uint32_t {
    kObjUnknown = 0,
    kObjBoolean = 1,
    kObjInt8 = 2,
    kObjInt16 = 3,
    kObjInt32 = 4,
    kObjUInt8 = 5,
    kObjUInt16 = 6,
    kObjUInt32 = 7,
    kObjFloat = 8,
    kObjString = 9,
    kObjStruct = 10,
    kObjUnicodeString = 11,
    kObjTimeOfDay = 12,
    kObjTimeDifference = 13,
    kObjDomain = 15,
    kObjInt24 = 16,
    kObjReal64 = 17,
    kObjInt40 = 18,
    kObjInt48 = 19,
    kObjInt56 = 20,
    kObjInt64 = 21,
    kObjUInt24 = 22,
    kObjUInt40 = 24,
    kObjUInt48 = 25,
    kObjUInt56 = 26,
    kObjUInt64 = 27,
    kObjArray = 100,
};

// How the values of a data type are held: what a text of it reads as, and how many bytes the
// device holds of it (the times of day and differences as their 48 bits). Octets: any number of
// bytes, written as hexadecimal digit pairs (code 10, OCTET_STRING).
enum class DataTypeValueKind { None, Boolean, Signed, Unsigned, Real, String, UnicodeString, Octets };

DataTypeValueKind GetDataTypeValueKind(uint32_t code);
/// The bytes a value of a fixed-width type occupies on the device; 0 for the others.
uint32_t GetDataTypeSizeOf(uint32_t code);

// Access codes of object entries.
enum ObjectAccessType : uint32_t {
    kObjAccessRW = 0,
    kObjAccessRWR = 1,
    kObjAccessRWW = 2,
    kObjAccessWO = 3,
    kObjAccessRO = 4,
    kObjAccessConst = 5,
};

// Value formats: how integer values are shown. A time of day or difference may also come as two
// numbers, days then milliseconds ("365 43200000"); that form is kept for the file it came from,
// and every other text shows its 48 bits in decimal.
inline constexpr int32_t kObjValueDecimal = 1;
inline constexpr int32_t kObjValueHexadecimal = 2;
inline constexpr int32_t kObjValueDaysAndMilliseconds = 3;

// ObjFlags bits.
inline constexpr uint32_t kObjFlagNotWritten = 0x1;
inline constexpr uint32_t kObjFlagNotRead = 0x2;

// One sub-index of a device object: its description (type, access, limits, default, PDO mapping,
// flags, unit) and optionally the value bytes read from the device or meant for it, little-endian.
class CObjectEntry : public CObjectEntryBase, public CQorDragDrop {
public:
    CObjectEntry();
    ~CObjectEntry() override = default;

    void InitClassName() override;
    CObjectEntry* FindEntry(uint16_t index, uint16_t subIndex) override;
    uint32_t GetNumberOfEntries() const override { return 1; }
    bool IsVisible() const override;
    std::unique_ptr<CObjectEntryBase> Clone() const override;
    bool Reset() override;
    bool ClearValue() override;
    bool WriteXml(XML_PARSER* document) const override;
    void Serialize(CArchive& archive) override;

    bool IsSameObject(const CObjectEntry& other) const;
    void Copy(const CObjectEntry& other);
    void ReadXml(XML_PARSER* document);

    bool SetDataType(uint32_t code);
    bool SetDataTypeText(const std::string& text);
    bool SetDataTypeLongText(const std::string& text);
    std::string GetDataTypeText() const;
    std::string GetDataTypeLongText() const;
    uint32_t GetDataTypeSize() const;
    bool SetAccessTypeText(const std::string& text);
    bool GetAccessTypeText(std::string& text, bool lowerCase) const;
    bool SetPdoMappingText(const std::string& text);
    bool SetSubIndexText(const std::string& text);
    bool SetLowLimit(const std::string& text);
    bool SetHighLimit(const std::string& text);
    bool SetObjFlags(const std::string& text);
    bool SetDefaultValue(const std::string& text);
    bool DetectValueFormat(const std::string& text);
    bool SetMultiplierAndUnit(float multiplier, const std::string& unit);
    uint32_t GetObjFlags() const;
    bool IsWritable() const;
    bool IsReadable() const;

    bool AllocateValue(uint32_t size);
    bool SetValue(const uint8_t* bytes, uint32_t size);
    bool GetValue(uint8_t* buffer, uint32_t size) const;
    /// Gives the entry the value a text stands for in its data type: a Boolean "TRUE", "FALSE"
    /// (any case), "1" or "0"; an integer in decimal or as its "0x" bit pattern; a Float or Real64
    /// as a decimal number with optional sign, fraction and exponent, or as its "0x" bit pattern
    /// (the only form of infinities and NaN); a String or UnicodeString as its characters; code 10
    /// as hexadecimal digit pairs, one byte each. False for a text that is no value of the type
    /// (integers and reals then hold zero bytes) and for the types without a text form.
    bool SetValueText(const std::string& text);
    /// The value as text, in the form SetValueText reads back to the same bytes (Float and Real64:
    /// the shortest decimal that does; not finite: the bit pattern; code 10: digit pairs); an entry
    /// that holds only a node-id value text gives that text. False without a value of the type's
    /// size.
    bool GetValueText(std::string& text) const;
    const std::vector<uint8_t>& GetValueBytes() const { return m_value; }

    /// A value text naming "$NODEID" kept as it stands while no node id is known to resolve it; the
    /// entry then holds no value bytes. Any value set afterwards replaces it.
    void KeepNodeIdValueText(const std::string& text);
    const std::string& GetNodeIdValueText() const { return m_nodeIdValueText; }

    uint8_t m_subIndex = 0;
    uint32_t m_dataType = kObjUnknown;
    std::string m_lowLimit;
    std::string m_highLimit;
    uint32_t m_accessType = kObjAccessRO;
    std::string m_defaultValue;
    uint32_t m_pdoMapping = 0;
    std::string m_objFlags;
    std::string m_unit;
    float m_multiplier = 0.0f;
    int32_t m_valueFormat = kObjValueHexadecimal;

private:
    std::string DescribeObjectForArchive() const;
    bool ConvertValueText(const std::string& text);
    // A String of any length, a Boolean of two bytes, every other type its type size.
    bool HasValueSizeOfType() const;
    std::string UnicodeText() const;
    // The text of a value of the 24- to 56-bit integer types; false for any other type.
    bool WidthValueText(bool hex, uint64_t bits, std::string& text) const;

    std::vector<uint8_t> m_value;  // empty when the entry has no value
    std::string m_nodeIdValueText;  // see KeepNodeIdValueText; empty when none is kept
};

}  // namespace arvo
