// src/dcs/DiagnosisHistory.h
#pragma once

// An in-memory copy of a controller's diagnosis history (k_Cia301_DiagnosisHistory): how many messages the
// device keeps, which subindex holds the newest and which was acknowledged last, and the
// messages in subindex order. The owning gateway fills it; the queries walk the ring of
// messages from the newest back.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arvo {

// The first ten bytes of one message subindex, as the device sent them (little-endian).
struct DiagnosisMessage {
    uint32_t diagnosisCode = 0;  // bits 0..15 the code; bits 16..31 nonzero for a message
    uint16_t flags = 0;
    uint16_t textId = 0;
    uint16_t followingValue = 0;

    /// The message of ten little-endian bytes.
    static DiagnosisMessage FromBytes(const uint8_t (&bytes)[10]);
    /// Holds a message: the upper half of the diagnosis code is not all zero.
    bool IsValid() const { return (diagnosisCode >> 16) != 0; }
    uint16_t GetCode() const { return static_cast<uint16_t>(diagnosisCode & 0xFFFF); }
};

class CDiagnosisHistory {
public:
    // The first message subindex; the newest lies between it and maximum + 5.
    static constexpr int k_FirstMessageSubIndex = 6;

    CDiagnosisHistory();
    virtual ~CDiagnosisHistory();

    /// Counters 0, no messages.
    void Clear();
    void SetMaximumMessages(uint8_t maximum) { m_maximumMessages = maximum; }
    void SetNewestMessage(uint8_t subIndex) { m_newestMessage = subIndex; }
    void SetNewestAcknowledgedMessage(uint8_t subIndex) { m_newestAcknowledgedMessage = subIndex; }
    /// Appends the message of the next subindex.
    void AddMessage(const DiagnosisMessage& message) { m_messages.push_back(message); }

    uint8_t GetMaximumMessages() const { return m_maximumMessages; }
    uint8_t GetNewestMessage() const { return m_newestMessage; }
    uint8_t GetNewestAcknowledgedMessage() const { return m_newestAcknowledgedMessage; }

    /// Number of valid messages held.
    uint8_t GetNbOfMessages() const;
    /// The message of step k of the ring walk (1 the newest); false when the walk fails.
    bool GetMessage(uint8_t step, DiagnosisMessage& message) const;
    /// Valid messages whose code is base + n - 1, over the walk; 0 for n 0 or a failing walk.
    uint8_t CountMessagesWithCode(uint16_t base, uint8_t n) const;
    /// The k-th message (from 1, newest first) whose code is base + n - 1; false when none.
    bool GetMessageWithCode(uint8_t k, uint16_t base, uint8_t n, DiagnosisMessage& message) const;

private:
    /// Position in the list of step k, or -1 when the history is empty or inconsistent.
    int RingPosition(int step) const;

    uint8_t m_maximumMessages = 0;
    uint8_t m_newestMessage = 0;
    uint8_t m_newestAcknowledgedMessage = 0;
    std::vector<DiagnosisMessage> m_messages;  // element 0 is subindex 6
};

}  // namespace arvo
