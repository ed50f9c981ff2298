#pragma once

// One CAN data frame as the CANopen gateway assembles it before storing it into a
// "Transmit CAN-Frame" command: identifier, remote flag, length and eight data bytes.

#include <array>
#include <cstdint>
#include <cstring>

namespace arvo {

class CCANopenFrame {
public:
    static constexpr uint32_t kMaxDataLength = 8;

    CCANopenFrame() = default;
    virtual ~CCANopenFrame();

    /// Clears the frame, then makes it a data frame of `cobId` with the first min(length, 8)
    /// bytes of `data` (the rest stay 0). False for null data, the frame left cleared.
    /// Inline: the CANopen gateway sets one request and one answer on every exchange, mostly
    /// full frames, each then a few moves.
    bool SetFrame(uint32_t cobId, const void* data, uint32_t length)
    {
        if (data == nullptr) {
            Clear();
            return false;
        }
        m_cobId = cobId;
        m_rtr = 0;
        m_dlc = static_cast<uint16_t>(length < kMaxDataLength ? length : kMaxDataLength);
        if (m_dlc == kMaxDataLength) {
            std::memcpy(m_data.data(), data, kMaxDataLength);  // the common full frame: one word, no call
        } else {
            m_data.fill(0);
            std::memcpy(m_data.data(), data, m_dlc);
        }
        return true;
    }

    /// Identifier 0, a data frame without data bytes.
    void Clear()
    {
        m_cobId = 0;
        m_rtr = 0;
        m_dlc = 0;
        m_data.fill(0);
    }

    uint32_t GetCobId() const { return m_cobId; }
    uint32_t GetRtr() const { return m_rtr; }
    uint16_t GetDlc() const { return m_dlc; }
    const std::array<uint8_t, kMaxDataLength>& GetData() const { return m_data; }

private:
    uint32_t m_cobId = 0;
    uint32_t m_rtr = 0;                            // 0: data frame
    uint16_t m_dlc = 0;                            // 0 to 8
    std::array<uint8_t, kMaxDataLength> m_data{};  // bytes beyond dlc are 0
};

}  // namespace arvo
