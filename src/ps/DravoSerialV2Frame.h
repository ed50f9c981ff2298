// src/ps/DravoSerialV2Frame.h
#pragma once

// One frame of serial protocol V2: 0x90 0x02, opcode, word count, data words and the CRC, with
// every 0x90 after the start doubled on the wire. The object builds a request frame for sending
// or takes an answer in byte by byte, undoing the doubling and checking the CRC.

#include <cstdint>
#include <span>
#include <vector>

namespace arvo {

class CDravoSerialV2Frame {
public:
    static constexpr uint8_t k_Sync = 0x90;
    static constexpr uint8_t k_Start = 0x02;
    /// The word count is one byte: 255 words.
    static constexpr uint32_t k_MaxDataBytes = 510;

    /// What one received byte did to the frame being taken in.
    enum class EReceive { More, Complete, Failed };

    /// CRC of the words in `length` bytes (an odd last byte does not count).
    static uint16_t CalculateCrc(const uint8_t* bytes, uint32_t length);

    /// Lays out the wire bytes of a request (a request the same as the last build's keeps its
    /// bytes and CRC as they are). Odd data is padded with one 0x00 (the caller's
    /// data becomes the padded data). False, frame emptied, for more than 510 data bytes.
    bool BuildFrame(uint8_t opCode, std::vector<uint8_t>& data);
    /// The same of data in place: odd data goes out padded, the caller's data stay as they are.
    bool BuildFrame(uint8_t opCode, std::span<const uint8_t> data);

    /// Starts taking in an answer: the frame is hunted for from its 0x90 0x02. An answer whose
    /// word count is 0 is read with `dataBytesWithoutLength` data bytes.
    void BeginReceive(uint32_t dataBytesWithoutLength);
    /// Takes in the next byte read. On Failed, `errorCode` tells why.
    EReceive Receive(uint8_t byte, uint32_t& errorCode);
    /// Takes in bytes read, one by one as above, until the frame is complete or fails or the
    /// bytes are used up; `taken` tells how many were taken in (the last one decided).
    EReceive Receive(std::span<const uint8_t> bytes, size_t& taken, uint32_t& errorCode);
    /// True until the frame's start has been seen.
    bool IsHunting() const { return m_state <= EState::Start; }
    /// How many bytes the frame still needs at least: the most that may be read in one go
    /// without reading into whatever follows the frame.
    uint32_t GetBytesWanted() const;

    /// The wire bytes of the last build, or the destuffed bytes of the last answer.
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    uint8_t GetOpCode() const { return m_bytes.size() > 2 ? m_bytes[2] : 0; }
    uint8_t GetLength() const { return m_bytes.size() > 3 ? m_bytes[3] : 0; }
    /// The CRC computed for the last build, or the one received with the last answer.
    uint16_t GetCrc() const { return m_crc; }
    /// The data of the last complete answer whose CRC agrees; empty otherwise.
    std::vector<uint8_t> GetReceivedData() const;
    /// The same data in place: valid until the frame is built or receives again.
    std::span<const uint8_t> ViewReceivedData() const;

private:
    enum class EState { Hunt, Start, OpCode, Length, Data, Done };

    EReceive TakeHeaderByte(uint8_t byte, uint32_t& errorCode);
    EReceive TakeDataByte(uint8_t byte, uint32_t& errorCode);
    /// 0x90 0x02 and an opcode and word count that are not 0x90.
    static bool IsPlainHead(std::span<const uint8_t> bytes);
    EReceive StoreHeaderByte(uint8_t byte);
    /// The head is whole: the data and CRC bytes that the word count gives follow.
    [[gnu::always_inline]] inline void StartData(uint8_t wordCount);
    EReceive Store(uint8_t byte, uint32_t& errorCode);
    EReceive CompleteData(uint32_t& errorCode);
    void RestartAtOpCode();

    std::vector<uint8_t> m_bytes;
    uint16_t m_crc = 0;
    // What the bytes were built of, while they are the last build's (an answer taken in ends it).
    bool m_built = false;
    uint8_t m_builtOpCode = 0;
    std::vector<uint8_t> m_builtData;
    // Receiving:
    EState m_state = EState::Hunt;
    bool m_complete = false;     // the answer is whole and its CRC agrees
    bool m_syncPending = false;  // a 0x90 was read, its partner not yet
    uint32_t m_dataBytesWithoutLength = 0;
    uint32_t m_remaining = 0;  // data and CRC bytes still to store
};

}  // namespace arvo
