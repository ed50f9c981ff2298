// sim/SerialV2Frame.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace arvosim {

// The simulator's own serial V2 frame encoding, written apart from the library's so that the two
// sides check each other: sync 0x90 0x02, opcode, word count, data, CRC, every later 0x90 doubled.
inline constexpr uint8_t kSerialV2Sync = 0x90;
inline constexpr uint8_t kSerialV2Start = 0x02;
inline constexpr size_t kSerialV2MaxDataBytes = 510;

// CRC-16 (polynomial 0x1021, start 0, with 16 zero bits shifted in at the end) over the range read
// as little-endian 16-bit words; an odd last byte is ignored.
uint16_t CalculateSerialV2Crc(std::span<const uint8_t> bytes);

// The CRC of a frame's opcode, word count and (padded) data.
uint16_t SerialV2FrameCrc(uint8_t opCode, std::span<const uint8_t> paddedData);

// The data padded with one zero byte to an even length.
std::vector<uint8_t> PadSerialV2Data(std::span<const uint8_t> data);

// The stuffed bytes of a frame with a given CRC (tests and fault injection give a wrong one).
std::vector<uint8_t> EncodeSerialV2Frame(uint8_t opCode, std::span<const uint8_t> data, uint16_t crc);

// The stuffed bytes of a frame with its correct CRC; data of odd length is padded.
std::vector<uint8_t> BuildSerialV2Frame(uint8_t opCode, std::span<const uint8_t> data);

}  // namespace arvosim
