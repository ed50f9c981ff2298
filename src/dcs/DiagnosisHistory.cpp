// src/dcs/DiagnosisHistory.cpp
#include "dcs/DiagnosisHistory.h"

#include <algorithm>

namespace arvo {

namespace {

uint32_t ReadLittleEndian(const uint8_t* bytes, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    }
    return value;
}

}  // namespace

DiagnosisMessage DiagnosisMessage::FromBytes(const uint8_t (&bytes)[10])
{
    DiagnosisMessage message;
    message.diagnosisCode = ReadLittleEndian(bytes, 4);
    message.flags = static_cast<uint16_t>(ReadLittleEndian(bytes + 4, 2));
    message.textId = static_cast<uint16_t>(ReadLittleEndian(bytes + 6, 2));
    message.followingValue = static_cast<uint16_t>(ReadLittleEndian(bytes + 8, 2));
    return message;
}

CDiagnosisHistory::CDiagnosisHistory()
{
    Clear();
}

CDiagnosisHistory::~CDiagnosisHistory() = default;

void CDiagnosisHistory::Clear()
{
    m_maximumMessages = 0;
    m_newestMessage = 0;
    m_newestAcknowledgedMessage = 0;
    m_messages.clear();
}

uint8_t CDiagnosisHistory::GetNbOfMessages() const
{
    const auto count = std::count_if(m_messages.begin(), m_messages.end(),
                                     [](const DiagnosisMessage& message) { return message.IsValid(); });
    return static_cast<uint8_t>(std::min<std::ptrdiff_t>(count, 0xFF));
}

// Computed in int: "maximum + 5" must not wrap for a device that keeps 251 or more messages.
int CDiagnosisHistory::RingPosition(int step) const
{
    const int newest = m_newestMessage;
    const int maximum = m_maximumMessages;
    if (step < 1 || newest < k_FirstMessageSubIndex || newest > maximum + k_FirstMessageSubIndex - 1) {
        return -1;
    }
    int position = (newest - k_FirstMessageSubIndex) - (step - 1);
    if (position < 0) {
        position += maximum;
    }
    if (position < 0 || position >= static_cast<int>(m_messages.size())) {
        return -1;
    }
    return position;
}

bool CDiagnosisHistory::GetMessage(uint8_t step, DiagnosisMessage& message) const
{
    const int position = RingPosition(step);
    if (position < 0) {
        return false;
    }
    message = m_messages[static_cast<size_t>(position)];
    return true;
}

uint8_t CDiagnosisHistory::CountMessagesWithCode(uint16_t base, uint8_t n) const
{
    if (n == 0) {
        return 0;
    }
    const uint32_t wanted = static_cast<uint32_t>(base) + n - 1;
    const int steps = GetNbOfMessages();
    uint8_t count = 0;
    for (int step = 1; step <= steps; ++step) {
        const int position = RingPosition(step);
        if (position < 0) {
            return 0;
        }
        if (m_messages[static_cast<size_t>(position)].GetCode() == wanted) {
            ++count;
        }
    }
    return count;
}

bool CDiagnosisHistory::GetMessageWithCode(uint8_t k, uint16_t base, uint8_t n, DiagnosisMessage& message) const
{
    if (n == 0) {
        return false;
    }
    const uint32_t wanted = static_cast<uint32_t>(base) + n - 1;
    const int steps = GetNbOfMessages();
    int found = 0;
    for (int step = 1; step <= steps; ++step) {
        const int position = RingPosition(step);
        if (position < 0) {
            return false;
        }
        const DiagnosisMessage& candidate = m_messages[static_cast<size_t>(position)];
        if (candidate.GetCode() != wanted) {
            continue;
        }
        if (found == k - 1) {
            message = candidate;
            return true;
        }
        ++found;
    }
    return false;
}

}  // namespace arvo
