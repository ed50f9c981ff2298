// sim/RequestJournal.h
#pragma once

// Every request a simulated device received, in arrival order, so that a test can tell what a
// host sent and what it did not; and refusals of the next accesses of chosen objects, so that a
// test can make a device refuse a read or a write the way a real one may.

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace arvosim {

// One request as it arrived: its opcode and data.
struct SJournalEntry {
    uint8_t opCode = 0;
    std::vector<uint8_t> data;
};

class CRequestJournal {
public:
    static constexpr size_t k_MaxEntries = 4096;

    void Record(uint8_t opCode, std::span<const uint8_t> data);
    std::vector<SJournalEntry> Entries() const;
    void Clear();

    // Refuses the next `count` reads and writes of the object with the code.
    void RefuseObject(uint16_t index, uint8_t subIndex, uint32_t count, uint32_t code);
    // True when the request is a refused object access; the answer is then the code followed by
    // the zeroed fields of the opcode's answer.
    bool Refuse(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer);

    // The object an ARVO4 or ARVO2 object access (read, write, their segmented starts) addresses.
    static bool ObjectOf(uint8_t opCode, std::span<const uint8_t> data, uint16_t& index, uint8_t& subIndex);

private:
    struct SRefusal {
        uint16_t index;
        uint8_t subIndex;
        uint32_t count;
        uint32_t code;
    };

    mutable std::mutex m_mutex;  // the device thread records, the test thread reads
    std::vector<SJournalEntry> m_entries;
    std::vector<SRefusal> m_refusals;
};

}  // namespace arvosim
