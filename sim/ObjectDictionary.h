// sim/ObjectDictionary.h
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string_view>
#include <vector>

namespace arvosim {

// The abort codes a device answers object accesses with.
enum class EAbortCode : uint32_t {
    None = 0,
    ToggleError = 0x05030000,
    InvalidSequence = 0x05040003,
    UnsupportedAccess = 0x06010000,
    WriteOnly = 0x06010001,
    ReadOnly = 0x06010002,
    ObjectMissing = 0x06020000,
    LengthMismatch = 0x06070010,
    SubIndexMissing = 0x06090011,
    ValueRange = 0x06090030,
    GeneralError = 0x08000000,
    TransferOrStore = 0x08000020,
    WrongDeviceState = 0x08000022,
};

enum class EDataType : uint8_t { U8, I8, U16, I16, U32, I32, VisibleString, Domain };
enum class EAccess : uint8_t { ReadOnly, WriteOnly, ReadWrite, Const };

// One row of a device's object table. Strings and domains have `size` as their largest length.
struct SObjectDefinition {
    uint16_t index;
    uint8_t subIndex;
    EDataType type;
    EAccess access;
    bool persistent;        // kept by store, reset by restore
    int64_t value;          // default of a number
    std::string_view text;  // default of a string or domain
    uint16_t size = 0;      // strings and domains only
};

// A table-driven object dictionary: host accesses are checked as a CiA 301 device checks them,
// the device model reaches every value directly.
class CObjectDictionary {
public:
    explicit CObjectDictionary(std::span<const SObjectDefinition> table);

    // Host read: the object's bytes, or the abort code.
    EAbortCode Read(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes) const;
    // Checks a host write of `size` bytes without doing it.
    EAbortCode CheckWrite(uint16_t index, uint8_t subIndex, size_t size) const;
    // Host write of exactly the object's bytes (strings and domains: at most its largest length).
    EAbortCode Write(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes);

    // Byte size of a host read, 0 when the object does not exist.
    size_t SizeOf(uint16_t index, uint8_t subIndex) const;
    const SObjectDefinition* Definition(uint16_t index, uint8_t subIndex) const;
    // True for the numbers an object of at most 4 bytes holds.
    static bool IsNumber(EDataType type);
    // The receive and transmit PDO mapping objects.
    static bool IsPdoMapping(uint16_t index)
    {
        return (index >= 0x1600 && index <= 0x17FF) || (index >= 0x1A00 && index <= 0x1BFF);
    }

    // Device-side access, without access rights. Numbers are sign-extended by type.
    int64_t Get(uint16_t index, uint8_t subIndex) const;
    void Set(uint16_t index, uint8_t subIndex, int64_t value);
    void SetBytes(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes);

    void StorePersistent();  // persistent values to the kept image
    void LoadPersistent();   // the kept image back, as a reset does
    void RestoreDefaults();  // defaults into the values and the kept image

private:
    struct SObject {
        const SObjectDefinition* definition = nullptr;
        std::vector<uint8_t> value;
        std::vector<uint8_t> kept;  // the image that survives a reset
    };
    static uint32_t Key(uint16_t index, uint8_t subIndex) { return (uint32_t(index) << 8) | subIndex; }
    static std::vector<uint8_t> DefaultBytes(const SObjectDefinition& definition);
    EAbortCode Find(uint16_t index, uint8_t subIndex, const SObject*& object) const;
    SObject* FindMutable(uint16_t index, uint8_t subIndex);

    std::map<uint32_t, SObject> m_objects;
    std::set<uint16_t> m_indices;
};

// Little-endian bytes of a number of the type's width.
std::vector<uint8_t> NumberBytes(EDataType type, int64_t value);
size_t NumberWidth(EDataType type);
// The number that little-endian bytes of the type's width hold, sign-extended by type.
int64_t DecodeNumber(EDataType type, std::span<const uint8_t> bytes);

}  // namespace arvosim
