// sim/SerialV2Frame.cpp
#include "sim/SerialV2Frame.h"

namespace arvosim {

namespace {

// Encodes serial V2 frames: the data is padded to whole words, a CRC is taken over the unstuffed
// opcode, word count and data, and the bytes are then written with each 0x90 after the start mark
// doubled. BuildSerialV2Frame runs the whole path, while EncodeSerialV2Frame takes the CRC as
// given, so a caller can send a wrong one. The CRC helper here shifts one word into the register
// from its highest bit.
void ShiftInWord(uint16_t& crc, uint16_t word)
{
    for (int bit = 15; bit >= 0; --bit) {
        const bool carry = (crc & 0x8000) != 0;
        crc = static_cast<uint16_t>((crc << 1) | ((word >> bit) & 1));
        if (carry) {
            crc ^= 0x1021;
        }
    }
}

}  // namespace

uint16_t CalculateSerialV2Crc(std::span<const uint8_t> bytes)
{
    uint16_t crc = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        ShiftInWord(crc, static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    // The register still holds the last word's bits unreduced; sixteen zero bits push them through
    // the polynomial.
    ShiftInWord(crc, 0);
    return crc;
}

std::vector<uint8_t> PadSerialV2Data(std::span<const uint8_t> data)
{
    std::vector<uint8_t> padded(data.begin(), data.end());
    if (padded.size() % 2 != 0) {
        padded.push_back(0);
    }
    return padded;
}

uint16_t SerialV2FrameCrc(uint8_t opCode, std::span<const uint8_t> paddedData)
{
    std::vector<uint8_t> covered;
    covered.reserve(2 + paddedData.size());
    covered.push_back(opCode);
    covered.push_back(static_cast<uint8_t>(paddedData.size() / 2));
    covered.insert(covered.end(), paddedData.begin(), paddedData.end());
    return CalculateSerialV2Crc(covered);
}

std::vector<uint8_t> EncodeSerialV2Frame(uint8_t opCode, std::span<const uint8_t> data, uint16_t crc)
{
    const std::vector<uint8_t> padded = PadSerialV2Data(data);
    // The start mark bypasses put, since a doubled 0x90 here would no longer mark a start.
    std::vector<uint8_t> frame{kSerialV2Sync, kSerialV2Start};
    frame.reserve(8 + 2 * padded.size());
    auto put = [&frame](uint8_t byte) {
        frame.push_back(byte);
        if (byte == kSerialV2Sync) {
            frame.push_back(byte);
        }
    };
    put(opCode);
    put(static_cast<uint8_t>(padded.size() / 2));
    for (uint8_t byte : padded) {
        put(byte);
    }
    put(static_cast<uint8_t>(crc & 0xFF));
    put(static_cast<uint8_t>(crc >> 8));
    return frame;
}

std::vector<uint8_t> BuildSerialV2Frame(uint8_t opCode, std::span<const uint8_t> data)
{
    return EncodeSerialV2Frame(opCode, data, SerialV2FrameCrc(opCode, PadSerialV2Data(data)));
}

}  // namespace arvosim
