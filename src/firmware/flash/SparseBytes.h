// src/firmware/flash/SparseBytes.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace arvo {

// Bytes held as runs at their offsets, every byte between the runs erased (0xFF): memory follows
// the bytes written, however far apart their offsets lie, and every operation works on whole runs.
// Runs never overlap, and runs that touch are one run. A run may hold erased bytes too: erasing
// inside a run that reaches past the erased range leaves the run in one piece.
class CSparseBytes {
public:
    static constexpr uint8_t k_ErasedByte = 0xFF;
    using Runs = std::map<uint64_t, std::vector<uint8_t>>;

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
