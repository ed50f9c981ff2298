// src/core/JournalTime.h
#pragma once

// The times a journal sink records for one command, with their texts for the command XML.

#include <cstdint>
#include <string>

namespace arvo {

class CJournalTime {
public:
    // One time in microseconds split into its clock fields.
    struct Split {
        uint32_t hours = 0;
        uint32_t minutes = 0;
        uint32_t seconds = 0;
        uint32_t milliseconds = 0;
        uint32_t microseconds = 0;
    };

    CJournalTime() = default;
    CJournalTime(const CJournalTime&) = default;
    CJournalTime& operator=(const CJournalTime&) = default;
    virtual ~CJournalTime();

    /// All three values 0.
    void Reset() { *this = CJournalTime(); }

    uint32_t GetSinkValue() const { return m_sinkValue; }
    void SetSinkValue(uint32_t value) { m_sinkValue = value; }
    uint32_t GetCommandDuration() const { return m_commandDuration; }
    void SetCommandDuration(uint32_t microseconds) { m_commandDuration = microseconds; }
    uint32_t GetJournalRunTime() const { return m_journalRunTime; }
    void SetJournalRunTime(uint32_t microseconds) { m_journalRunTime = microseconds; }

    static Split SplitMicroseconds(uint32_t microseconds);
    /// HH:MM:SS.mmm, the milliseconds rounded at 500 us and carried into the seconds and beyond.
    static std::string FormatRunTime(uint32_t microseconds);
    /// SS.mmm.uuu; hours and minutes are not shown.
    static std::string FormatDuration(uint32_t microseconds);

private:
    uint32_t m_sinkValue = 0;        // only the journal sink sets and reads it
    uint32_t m_commandDuration = 0;  // microseconds
    uint32_t m_journalRunTime = 0;   // microseconds
};

}  // namespace arvo
