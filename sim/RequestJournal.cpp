// sim/RequestJournal.cpp
#include "sim/RequestJournal.h"

#include "sim/Arvo2Device.h"
#include "sim/Arvo4Device.h"

#include <algorithm>

namespace arvosim {

namespace {

// The answer length of each object access opcode: the code and its fields.
size_t AnswerLength(uint8_t opCode)
{
    switch (opCode) {
    case opcode::kReadObject:
    case arvo2opcode::kReadObject:
        return 8;
    case opcode::kInitiateSegmentedRead:
        return 9;
    // Accesses not listed above, such as a write, get the 4-byte code alone.
    default:
        return 4;
    }
}

}  // namespace

void CRequestJournal::Record(uint8_t opCode, std::span<const uint8_t> data)
{
    std::lock_guard lock(m_mutex);
    if (m_entries.size() >= k_MaxEntries)
        m_entries.erase(m_entries.begin());  // a long-running simulator keeps the latest only
    // The bytes are copied because the span only borrows them from the caller.
    m_entries.push_back({opCode, std::vector<uint8_t>(data.begin(), data.end())});
}

std::vector<SJournalEntry> CRequestJournal::Entries() const
{
    // The copy is made under the lock, so the caller can walk it while the device thread goes on
    // recording.
    std::lock_guard lock(m_mutex);
    return m_entries;
}

void CRequestJournal::Clear()
{
    std::lock_guard lock(m_mutex);
    // Pending refusals stay in force; only the recorded requests go.
    m_entries.clear();
}

void CRequestJournal::RefuseObject(uint16_t index, uint8_t subIndex, uint32_t count, uint32_t code)
{
    std::lock_guard lock(m_mutex);
    // A second order for the same object queues behind the first: count 2 with code A, then count
    // 1 with code B, answers A, A, B.
    m_refusals.push_back({index, subIndex, count, code});
}

bool CRequestJournal::ObjectOf(uint8_t opCode, std::span<const uint8_t> data, uint16_t& index, uint8_t& subIndex)
{
    // An ARVO2 puts the index first and the node id after the sub-index.
    const bool arvo2Access = opCode == arvo2opcode::kReadObject || opCode == arvo2opcode::kInitiateSegmentedRead ||
                             opCode == arvo2opcode::kWriteObject || opCode == arvo2opcode::kInitiateSegmentedWrite;
    if (arvo2Access) {
        if (data.size() < 4)
            return false;
        index = static_cast<uint16_t>(data[0] | (data[1] << 8));
        subIndex = data[2];
        return true;
    }
    const bool objectAccess = opCode == opcode::kReadObject || opCode == opcode::kInitiateSegmentedRead ||
                              opCode == opcode::kWriteObject || opCode == opcode::kInitiateSegmentedWrite;
    if (!objectAccess || data.size() < 4)
        return false;
    // Byte 0 is skipped and the index is low byte first: 01 40 60 00 gives index 0x6040, subindex
    // 0.
    index = static_cast<uint16_t>(data[1] | (data[2] << 8));
    subIndex = data[3];
    return true;
}

bool CRequestJournal::Refuse(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    uint16_t index = 0;
    uint8_t subIndex = 0;
    if (!ObjectOf(opCode, data, index, subIndex))
        return false;
    // Held through the search and the use of the result, since a concurrent RefuseObject could
    // reallocate the vector and invalidate the iterator.
    std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_refusals.begin(), m_refusals.end(), [&](const SRefusal& refusal) {
        return refusal.index == index && refusal.subIndex == subIndex && refusal.count > 0;
    });
    if (found == m_refusals.end())
        return false;
    // A used-up entry stays in the list at 0, where the search passes over it.
    --found->count;
    answer.assign(AnswerLength(opCode), 0);
    // The code goes out low byte first: 0x12345678 becomes 78 56 34 12.
    for (size_t i = 0; i < 4; ++i)
        answer[i] = static_cast<uint8_t>(found->code >> (8 * i));
    return true;
}

}  // namespace arvosim
