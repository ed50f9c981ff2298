// sim/SerialV2FrameReader.cpp
#include "sim/SerialV2FrameReader.h"

#include "sim/SerialV2Frame.h"

namespace arvosim {

// Rebuilds serial V2 frames from a byte stream with a state machine whose state lasts between
// calls. Feed hunts for the start mark, then hands the bytes to FeedBodyByte, which undoes the
// doubling of 0x90 and passes plain bytes to StoreBodyByte, where the word count tells when the
// frame is complete and its CRC is checked. After a complete or broken frame the reader hunts
// again.
void CSerialV2FrameReader::Feed(std::span<const uint8_t> bytes, std::vector<SSerialV2Frame>& frames)
{
    for (uint8_t byte : bytes) {
        switch (m_state) {
        case EState::Hunt:
            if (byte == kSerialV2Sync) {
                m_state = EState::Start;
            }
            break;
        case EState::Start:
            // A repeated 0x90 stays in this state, so 90 90 02 still starts a frame.
            if (byte == kSerialV2Start) {
                Restart();
            } else if (byte != kSerialV2Sync) {
                m_state = EState::Hunt;
            }
            break;
        case EState::Body:
            FeedBodyByte(byte, frames);
            break;
        }
    }
}

void CSerialV2FrameReader::Restart()
{
    m_state = EState::Body;
    m_syncPending = false;
    m_body.clear();
}

void CSerialV2FrameReader::FeedBodyByte(uint8_t byte, std::vector<SSerialV2Frame>& frames)
{
    if (!m_syncPending) {
        if (byte == kSerialV2Sync) {
            m_syncPending = true;
        } else {
            StoreBodyByte(byte, frames);
        }
        return;
    }
    m_syncPending = false;
    if (byte == kSerialV2Sync) {
        StoreBodyByte(byte, frames);
    } else if (byte == kSerialV2Start) {
        Restart();  // the sender gave up on the frame and started a new one
    } else {
        ++m_stuffingErrors;
        m_state = EState::Hunt;
    }
}

void CSerialV2FrameReader::StoreBodyByte(uint8_t byte, std::vector<SSerialV2Frame>& frames)
{
    m_body.push_back(byte);
    if (m_body.size() < 2) {
        return;
    }
    const size_t dataBytes = 2u * m_body[1];
    // Word count 2 gives 4 data bytes, so the frame is complete at 8 bytes: 2 of head, 4 of data,
    // 2 of CRC.
    if (m_body.size() < 2 + dataBytes + 2) {
        return;
    }
    m_state = EState::Hunt;
    const std::span<const uint8_t> data(m_body.data() + 2, dataBytes);
    const uint16_t received = static_cast<uint16_t>(m_body[2 + dataBytes] | (m_body[3 + dataBytes] << 8));
    if (received != SerialV2FrameCrc(m_body[0], data)) {
        ++m_crcErrors;
        return;
    }
    frames.push_back(SSerialV2Frame{m_body[0], std::vector<uint8_t>(data.begin(), data.end())});
}

}  // namespace arvosim
