// sim/SerialV2FrameReader.h
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace arvosim {

// One received serial V2 frame, destuffed, its CRC checked.
struct SSerialV2Frame {
    uint8_t opCode = 0;
    std::vector<uint8_t> data;  // 2 x word count bytes
};

// Reassembles serial V2 frames from bytes that arrive in pieces of any size. Noise before a frame
// is skipped, 0x90 0x02 inside a frame restarts it, a destuffing or CRC error drops the frame.
class CSerialV2FrameReader {
public:
    // Feeds received bytes; every frame they complete is appended to `frames`.
    void Feed(std::span<const uint8_t> bytes, std::vector<SSerialV2Frame>& frames);

    uint32_t CrcErrors() const { return m_crcErrors; }
    uint32_t StuffingErrors() const { return m_stuffingErrors; }

private:
    enum class EState : uint8_t { Hunt, Start, Body };

    void FeedBodyByte(uint8_t byte, std::vector<SSerialV2Frame>& frames);
    void StoreBodyByte(uint8_t byte, std::vector<SSerialV2Frame>& frames);
    void Restart();

    EState m_state = EState::Hunt;
    bool m_syncPending = false;   // a 0x90 inside the frame waits for its partner
    std::vector<uint8_t> m_body;  // opcode, word count, data, CRC
    uint32_t m_crcErrors = 0;
    uint32_t m_stuffingErrors = 0;
};

}  // namespace arvosim
