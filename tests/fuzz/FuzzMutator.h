// tests/fuzz/FuzzMutator.h
#pragma once

// Deterministic mutations of a seed: the same generator state gives the same input on every
// machine (the standard's mt19937_64 is fully specified; no distribution objects are used).

#include "fuzz/FuzzHarness.h"

#include <random>

namespace arvo::fuzz {

class CFuzzMutator {
public:
    explicit CFuzzMutator(uint64_t seed) : m_random(seed) {}

    /// One to four stacked changes of the seed: bit flips, boundary bytes and words, cut, doubled
    /// and dropped ranges, and numbers in text replaced by ones far out of range.
    Bytes Mutate(const Bytes& seed);

private:
    uint64_t Below(uint64_t bound) { return bound == 0 ? 0 : m_random() % bound; }
    void MutateOnce(Bytes& bytes);
    void ReplaceNumber(Bytes& bytes);

    std::mt19937_64 m_random;
};

/// 64-bit FNV-1a of the bytes: names the file an input is kept in and seeds each seed's mutator.
uint64_t HashBytes(const uint8_t* data, size_t size);

}  // namespace arvo::fuzz
