// src/ps/DravoSerialV1Frame.h
#pragma once

// One frame of serial protocol V1: opcode, data words minus one, the data and the CRC, low byte
// first; no sync byte and no stuffing. The object lays out a request, and takes in an answer in
// two steps (its opcode and length first, then the rest, which it sizes) and checks its CRC.

#include <cstdint>
#include <vector>

namespace arvo {

class CDravoSerialV1Frame {
public:
    static constexpr uint32_t k_OpCodeSize = 1;
    static constexpr uint32_t k_LengthSize = 1;
    static constexpr uint32_t k_CrcSize = 2;
    /// The length byte counts 1 to 256 words.
    static constexpr uint32_t k_MaxDataBytes = 512;
    static constexpr uint8_t k_Accepted = 'O';
    static constexpr uint8_t k_BadCrc = 'F';

    /// CRC of a frame's opcode, length byte and data (`count` bytes from the opcode on, an even
    /// number): the serial CRC with the first word's two bytes swapped. False for no bytes or
    /// an odd count.
    static bool CalculateCrc(const uint8_t* bytes, uint32_t count, uint16_t& crc);

    /// Lays out a request. The data is padded to whole words, and no data to one zero word,
    /// so that the frame carries the word its length byte announces (the caller's data becomes
    /// the padded data). False, frame emptied, for more than 512 data bytes.
    bool BuildFrame(uint8_t opCode, std::vector<uint8_t>& data);

    /// Starts an answer from its opcode and length byte; the rest (data and CRC) follows.
    void BeginAnswer(uint8_t opCode, uint8_t lengthByte);
    /// Where the rest of the answer goes, and how many bytes it has.
    uint8_t* GetRest() { return m_bytes.data() + k_OpCodeSize + k_LengthSize; }
    uint32_t GetRestSize() const;
    /// True when the whole answer is in and its CRC agrees.
    bool HasGoodCrc() const;

    /// The wire bytes of the last build, or the bytes of the last answer.
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    uint8_t GetOpCode() const { return m_bytes.empty() ? 0 : m_bytes[0]; }
    uint8_t GetLengthByte() const { return m_bytes.size() > 1 ? m_bytes[1] : 0; }
    /// The CRC computed for the last build, or the one the answer carries.
    uint16_t GetCrc() const;
    /// The data words of the frame.
    std::vector<uint8_t> GetData() const;

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace arvo
