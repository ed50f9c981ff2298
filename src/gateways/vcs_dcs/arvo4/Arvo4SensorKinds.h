// src/gateways/vcs_dcs/arvo4/Arvo4SensorKinds.h
#pragma once

// How an ARVO4 stores the application layer's sensor type code: which of its three sensors the
// code selects, the kind code of that sensor's byte in 0x3000/1, and the 2-byte object whose
// bit 0 tells the two codes of one kind apart. Decoding and encoding both read this one table.

#include <cstdint>
#include <optional>

namespace arvo {

/// One sensor kind of one sensor slot.
struct Arvo4SensorKind {
    uint8_t sensor;     // 1..3
    uint8_t kind;       // kind code of the sensor's byte in 0x3000/1
    uint16_t bitIndex;  // the object whose bit 0 picks the code; 0 when the kind has one code
    uint8_t bitSubIndex;
    uint16_t codeBitSet;    // sensor type code with bit 0 set (or the only code)
    uint16_t codeBitClear;  // sensor type code with bit 0 clear
};

inline constexpr uint16_t k_Arvo4SensorTypeNone = 0;
inline constexpr uint16_t k_Arvo4SensorTypeLast = 9;

inline constexpr Arvo4SensorKind k_Arvo4SensorKinds[] = {
    {1, 0x01, 0x3010, 0x02, 1, 2},  // incremental encoder 1
    {2, 0x01, 0x3020, 0x02, 6, 7},  // incremental encoder 2
    {2, 0x02, 0x3011, 0x01, 8, 9},  // analog incremental encoder
    {2, 0x03, 0x3012, 0x03, 5, 4},  // SSI absolute encoder
    {3, 0x10, 0x0000, 0x00, 3, 3},  // Hall sensors
};

/// The row of a sensor slot's kind code; none for a kind the slot does not know.
inline std::optional<Arvo4SensorKind> FindArvo4SensorKind(uint8_t sensor, uint8_t kind)
{
    for (const Arvo4SensorKind& row : k_Arvo4SensorKinds) {
        if (row.sensor == sensor && row.kind == kind) {
            return row;
        }
    }
    return std::nullopt;
}

/// The row that encodes a sensor type code 1..9, with the bit value the code needs.
struct Arvo4SensorEncoding {
    Arvo4SensorKind kind;
    bool bitSet;
};
inline std::optional<Arvo4SensorEncoding> EncodeArvo4SensorType(uint16_t code)
{
    for (const Arvo4SensorKind& row : k_Arvo4SensorKinds) {
        if (row.codeBitSet == code) {
            return Arvo4SensorEncoding{row, true};
        }
        if (row.codeBitClear == code) {
            return Arvo4SensorEncoding{row, false};
        }
    }
    return std::nullopt;
}

}  // namespace arvo
