// src/firmware/flash/SparseBytes.h
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace arvo {

// Bytes held as runs at their offsets, every byte between the runs erased (0xFF): memory follows
// the bytes written, however far apart their offsets lie, and every operation works on whole runs.
// Runs never overlap, and runs that touch are one run. A run may hold erased bytes too: erasing
// inside a run that reaches past the erased range leaves the run in one piece.
// A write costs a lookup and its own bytes wherever it lands: a run grows in place at either end,
// and runs that a write joins are copied into the longest of them, so that no byte is copied
// more than about log n times over n writes.
class CSparseBytes {
public:
    static constexpr uint8_t k_ErasedByte = 0xFF;

    // The bytes of one run, with room kept at both ends once it has grown there.
    class CRun {
    public:
        CRun() = default;
        CRun(const uint8_t* bytes, size_t count) : m_buffer(bytes, bytes + count), m_end(count) {}

        const uint8_t* data() const { return m_buffer.data() + m_begin; }
        uint8_t* data() { return m_buffer.data() + m_begin; }
        size_t size() const { return m_end - m_begin; }
        const uint8_t* begin() const { return data(); }
        const uint8_t* end() const { return data() + size(); }

        /// Adds count erased bytes in front of the run.
        void GrowFront(size_t count);
        /// Adds count erased bytes behind the run.
        void GrowBack(size_t count);
        /// Drops the bytes from the count on.
        void Truncate(size_t count) { m_end = m_begin + std::min(count, size()); }

    private:
        // Moves the bytes into a buffer with at least the room given in front and behind.
        void Reserve(size_t front, size_t back);

        std::vector<uint8_t> m_buffer;
        size_t m_begin = 0;  // of the run's bytes in the buffer
        size_t m_end = 0;
    };
    using Runs = std::map<uint64_t, CRun>;

    /// Copies the bytes to the offset over what was there.
    void Write(uint64_t offset, const uint8_t* bytes, size_t count);
    /// Erases count bytes from the offset on: runs inside go, a run reaching past the end keeps
    /// its place.
    void Erase(uint64_t offset, uint64_t count);
    /// Reads count bytes from the offset; erased where no run lies.
    void Read(uint64_t offset, uint8_t* bytes, size_t count) const;
    /// Whether one run holds every byte from the offset on (true for count 0).
    bool Covers(uint64_t offset, uint64_t count) const;
    /// The first offset from `from` on, in steps of `step`, whose byte lies in a run and is one of
    /// the wanted bytes; none: UINT64_MAX.
    uint64_t FindAnyOf(uint64_t from, uint64_t step, const uint8_t* wanted, size_t wantedCount) const;
    /// Whether a run holds a byte that is not erased.
    bool HoldsProgrammedByte() const;
    /// The runs moved by -origin (every run lies at or after it), handed over.
    CSparseBytes TakeRebased(uint64_t origin);

    const Runs& GetRuns() const { return m_runs; }
    bool IsEmpty() const { return m_runs.empty(); }

private:
    static uint64_t EndOf(const Runs::value_type& run) { return run.first + run.second.size(); }

    Runs m_runs;
};

}  // namespace arvo
