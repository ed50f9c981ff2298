// tests/fuzz/FuzzMutator.cpp
#include "fuzz/FuzzMutator.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace arvo::fuzz {

namespace {

constexpr uint8_t k_Bytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF, '[', ']', '<', '>', '"', '=', '\r', '\n', '*'};
constexpr uint32_t k_Words[] = {0,       1,          0x7F,       0xFF,       0x100,      0x7FFF, 0x8000, 0xFFFF,
                                0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF, 16,     9,      2};
constexpr std::string_view k_Numbers[] = {
    "0",          "-1",          "65536",      "4294967295",           "4294967296",
    "0xFFFFFFFF", "0x100000000", "0x7FFFFFFF", "99999999999999999999", "#xFFFFFFFF",
    "0x10000",    "1e308",       "536870912"};

}  // namespace

// Empty input returns the starting value unchanged. The multiplication wraps modulo 2^64, and the
// XOR must stay ahead of it, or every kept file name and mutator seed would change.
uint64_t HashBytes(const uint8_t* data, size_t size)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 0x100000001B3ull;
    }
    return hash;
}

Bytes CFuzzMutator::Mutate(const Bytes& seed)
{
    Bytes bytes = seed;
    // Below(4) gives 0 to 3, hence one to four changes, each applied to the result of the one
    // before.
    const uint64_t changes = 1 + Below(4);
    for (uint64_t i = 0; i < changes; ++i)
        MutateOnce(bytes);
    return bytes;
}

void CFuzzMutator::MutateOnce(Bytes& bytes)
{
    const size_t size = bytes.size();
    // Empty input can only grow by case 0, so the other cases may index a byte and rely on size
    // being at least 1. Draws 7 and 8 both reach the default, which makes number replacement twice
    // as likely as any other change.
    switch (Below(size == 0 ? 1 : 9)) {
    case 0:  // a few random bytes somewhere
        // The bound size + 1 lets the byte also land after the last one.
        bytes.insert(bytes.begin() + static_cast<long>(Below(size + 1)), static_cast<uint8_t>(m_random()));
        break;
    case 1:
        bytes[Below(size)] ^= static_cast<uint8_t>(1u << Below(8));
        break;
    case 2:
        bytes[Below(size)] = k_Bytes[Below(std::size(k_Bytes))];
        break;
    case 3: {  // a boundary word, little-endian, 2 or 4 bytes
        const uint32_t word = k_Words[Below(std::size(k_Words))];
        const size_t width = Below(2) == 0 ? 2 : 4;
        const size_t at = Below(size);
        // A word that starts near the end is cut off: at the last byte only its low byte is
        // written.
        for (size_t i = 0; i < width && at + i < size; ++i)
            bytes[at + i] = static_cast<uint8_t>(word >> (8 * i));
        break;
    }
    case 4: {  // drop a range
        const size_t at = Below(size);
        // Since at is below size, the count is at least 1 and stops at the end: with size 10 and
        // at 7, at most 3 bytes go.
        const size_t count = std::min<size_t>(1 + Below(64), size - at);
        bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + count));
        break;
    }
    case 5: {  // double a range (records and elements repeated)
        const size_t at = Below(size);
        const size_t count = std::min<size_t>(1 + Below(512), size - at);
        // The range is copied first because a vector must not insert from its own elements.
        const Bytes copy(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + count));
        bytes.insert(bytes.begin() + static_cast<long>(Below(size + 1)), copy.begin(), copy.end());
        break;
    }
    case 6:
        // The new size is always smaller and may be 0, after which the next change can only
        // insert.
        bytes.resize(Below(size));
        break;
    default:
        ReplaceNumber(bytes);
        break;
    }
}

// A run of digits (with a "0x" or "#x") becomes a number from the table.
void CFuzzMutator::ReplaceNumber(Bytes& bytes)
{
    if (bytes.empty())
        return;
    // The search runs forward without wrapping and may start inside a number: from the 3 in
    // "1234", only "34" is replaced.
    size_t at = Below(bytes.size());
    while (at < bytes.size() && std::isdigit(bytes[at]) == 0)
        ++at;
    if (at == bytes.size()) {
        // With no digit ahead, one bit flips instead, which swaps the case of an ASCII letter.
        bytes[Below(bytes.size())] ^= 0x20;
        return;
    }
    size_t end = at;
    while (end < bytes.size() && std::isxdigit(bytes[end]) != 0)
        ++end;
    // In "0x1F" the first loop stops after "0", so the x and the digits behind it are taken here.
    if (end < bytes.size() && (bytes[end] == 'x' || bytes[end] == 'X')) {
        ++end;
        while (end < bytes.size() && std::isxdigit(bytes[end]) != 0)
            ++end;
    }
    const std::string_view number = k_Numbers[Below(std::size(k_Numbers))];
    // The replacement may differ in length, so the position is kept as an index and fresh
    // iterators are made after the erase.
    bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(end));
    bytes.insert(bytes.begin() + static_cast<long>(at), number.begin(), number.end());
}

}  // namespace arvo::fuzz
