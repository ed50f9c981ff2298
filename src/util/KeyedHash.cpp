// src/util/KeyedHash.cpp
#include "util/KeyedHash.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <sys/random.h>
#include <unistd.h>

namespace arvo {

namespace {

using Key = std::array<uint64_t, 2>;

// Drawn once: every table of the process hashes alike, which no file can foresee.
Key MakeProcessKey()
{
    Key key{};
    if (::getrandom(key.data(), sizeof key, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof key))
        return key;
    // Without entropy yet (early at boot) a key that differs between processes still keeps a file
    // from choosing its collisions ahead.
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto wall = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return {ticks ^ (static_cast<uint64_t>(::getpid()) << 32), wall ^ reinterpret_cast<uintptr_t>(&key)};
}

const Key& ProcessKey()
{
    static const Key key = MakeProcessKey();
    return key;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

uint64_t RotateLeft(uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

class CSipHash {
public:
    explicit CSipHash(const Key& key)
        : m_v0(key[0] ^ 0x736f6d6570736575u), m_v1(key[1] ^ 0x646f72616e646f6du),
          m_v2(key[0] ^ 0x6c7967656e657261u), m_v3(key[1] ^ 0x7465646279746573u)
    {
    }

    // The bytes, each passed through the fold first.
    template <typename Fold>
    uint64_t Of(std::string_view bytes, Fold fold)
    {
        size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8)
            Compress(Word(bytes.data() + at, 8, fold));
        Compress(Word(bytes.data() + at, bytes.size() - at, fold) | (static_cast<uint64_t>(bytes.size()) << 56));
        m_v2 ^= 0xff;
        for (int round = 0; round < 4; ++round)
            Round();
        return m_v0 ^ m_v1 ^ m_v2 ^ m_v3;
    }

private:
    // Up to eight bytes as a little-endian word.
    template <typename Fold>
    static uint64_t Word(const char* bytes, size_t count, Fold fold)
    {
        uint64_t word = 0;
        for (size_t i = 0; i < count; ++i)
            word |= static_cast<uint64_t>(static_cast<unsigned char>(fold(bytes[i]))) << (8 * i);
        return word;
    }

    void Compress(uint64_t word)
    {
        m_v3 ^= word;
        Round();
        Round();
        m_v0 ^= word;
    }

    void Round()
    {
        m_v0 += m_v1;
        m_v1 = RotateLeft(m_v1, 13) ^ m_v0;
        m_v0 = RotateLeft(m_v0, 32);
        m_v2 += m_v3;
        m_v3 = RotateLeft(m_v3, 16) ^ m_v2;
        m_v0 += m_v3;
        m_v3 = RotateLeft(m_v3, 21) ^ m_v0;
        m_v2 += m_v1;
        m_v1 = RotateLeft(m_v1, 17) ^ m_v2;
        m_v2 = RotateLeft(m_v2, 32);
    }

    uint64_t m_v0;
    uint64_t m_v1;
    uint64_t m_v2;
    uint64_t m_v3;
};

}  // namespace

size_t KeyedHashOf(std::string_view bytes)
{
    return CSipHash(ProcessKey()).Of(bytes, [](char c) { return c; });
}

size_t KeyedNoCaseHashOf(std::string_view bytes)
{
    return CSipHash(ProcessKey()).Of(bytes, Lower);
}

bool SNoCaseEqual::operator()(std::string_view a, std::string_view b) const
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace arvo
