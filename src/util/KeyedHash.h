// src/util/KeyedHash.h
#pragma once

// The hash of every index a reader keeps by a name or number a file gives. An unkeyed hash lets a
// file choose names that all land in one bucket, and every lookup then walks them all: a read
// that should take a moment takes minutes. These hash with a key drawn at random once per process
// (SipHash-2-4), so that no file can know which names share a bucket; mixing a key into the result
// of an unkeyed hash would not do, as names whose unkeyed hashes are equal stay equal under any
// mixing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace arvo {

// The keyed hash of the bytes, and of the bytes with ASCII letters taken as lower case.
size_t KeyedHashOf(std::string_view bytes);
size_t KeyedNoCaseHashOf(std::string_view bytes);

// Hashers for the standard containers. Their calls are not noexcept on purpose: a table then keeps
// each element's hash code, so that it never hashes a name again when it grows.
struct SKeyedHash {
    size_t operator()(std::string_view bytes) const { return KeyedHashOf(bytes); }
    size_t operator()(uint64_t number) const
    {
        return KeyedHashOf(std::string_view(reinterpret_cast<const char*>(&number), sizeof number));
    }
};

struct SKeyedNoCaseHash {
    size_t operator()(std::string_view name) const { return KeyedNoCaseHashOf(name); }
};

// Names compared with ASCII letter case ignored.
struct SNoCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const;
};

// An index by a name or number a file gives.
template <typename Key, typename Value>
using KeyedHashMap = std::unordered_map<Key, Value, SKeyedHash>;
template <typename Key>
using KeyedHashSet = std::unordered_set<Key, SKeyedHash>;
// An index by a name a file gives, letter case ignored.
template <typename Value>
using NoCaseKeyedHashMap = std::unordered_map<std::string, Value, SKeyedNoCaseHash, SNoCaseEqual>;

}  // namespace arvo
