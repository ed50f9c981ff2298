// tests/support/Cia301PdoRules.h
#pragma once

// How common CiA 301 stacks let a PDO change, for every test device that follows them: a mapping
// (0x1600.., 0x1A00..) only while its PDO is invalid (bit 31 of the COB-ID, sub-index 1 of
// 0x1400.. / 0x1800..), a mapping entry only while the count is 0 (0x06010000 otherwise); on a
// valid PDO neither a new CAN-ID nor an inhibit time (sub-index 3) nor a SYNC start value
// (sub-index 6) (0x06090030). A PDO without a communication object counts as invalid.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace arvo::test {

inline constexpr uint32_t k_Cia301PdoUnsupportedAccess = 0x06010000;
inline constexpr uint32_t k_Cia301PdoInvalidValue = 0x06090030;

namespace cia301_pdo_detail {

inline uint32_t Number(const std::vector<uint8_t>& bytes)
{
    uint32_t value = 0;
    for (size_t i = 0; i < bytes.size() && i < 4; ++i)
        value |= uint32_t(bytes[i]) << (8 * i);
    return value;
}
inline bool IsCommunication(uint16_t index)
{
    return (index >= 0x1400 && index < 0x1600) || (index >= 0x1800 && index < 0x1A00);
}
inline bool IsMapping(uint16_t index)
{
    return (index >= 0x1600 && index < 0x1800) || (index >= 0x1A00 && index < 0x1C00);
}

}  // namespace cia301_pdo_detail

/// The communication object of the PDO whose mapping object is `mappingIndex`.
inline uint16_t Cia301PdoCommunicationOf(uint16_t mappingIndex)
{
    return static_cast<uint16_t>(mappingIndex - 0x200);
}

/// The abort code the PDO rules give a write of `value` to the object `key`; none when it may go
/// in. `held(index, subIndex)` gives a pointer to the value the device holds, null for none.
template <class Held>
std::optional<uint32_t> Cia301PdoRefusal(std::pair<uint16_t, uint8_t> key, const std::vector<uint8_t>& value,
                                         const Held& held)
{
    using namespace cia301_pdo_detail;
    const auto [index, subIndex] = key;
    const auto validPdo = [&](uint16_t communicationIndex) {
        const std::vector<uint8_t>* cobId = held(communicationIndex, uint8_t{1});
        return cobId != nullptr && (Number(*cobId) & 0x80000000U) == 0;
    };
    if (IsMapping(index)) {
        if (validPdo(Cia301PdoCommunicationOf(index)))
            return k_Cia301PdoUnsupportedAccess;
        const std::vector<uint8_t>* count = held(index, uint8_t{0});
        if (subIndex != 0 && count != nullptr && Number(*count) != 0)
            return k_Cia301PdoUnsupportedAccess;
        return std::nullopt;
    }
    if (!IsCommunication(index) || !validPdo(index))
        return std::nullopt;
    if (subIndex == 3 || subIndex == 6)
        return k_Cia301PdoInvalidValue;
    const uint32_t written = Number(value);
    const uint32_t cobId = Number(*held(index, uint8_t{1}));
    if (subIndex == 1 && (written & 0x80000000U) == 0 && (written & 0x1FFFFFFFU) != (cobId & 0x1FFFFFFFU))
        return k_Cia301PdoInvalidValue;
    return std::nullopt;
}

}  // namespace arvo::test
