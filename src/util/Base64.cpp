// src/util/Base64.cpp
#include "util/Base64.h"

#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace arvo {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int kInvalid = -1;

int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    return c == '/' ? 63 : kInvalid;
}

bool BelongsToText(char c)
{
    return c == kPad || SextetOf(c) != kInvalid;
}

void EncodeGroup(const uint8_t* bytes, std::size_t count, char* out)
{
    const uint32_t b0 = bytes[0];
    const uint32_t b1 = count > 1 ? bytes[1] : 0;
    const uint32_t b2 = count > 2 ? bytes[2] : 0;
    const uint32_t group = (b0 << 16) | (b1 << 8) | b2;
    out[0] = kAlphabet[(group >> 18) & 0x3F];
    out[1] = kAlphabet[(group >> 12) & 0x3F];
    out[2] = count > 1 ? kAlphabet[(group >> 6) & 0x3F] : kPad;
    out[3] = count > 2 ? kAlphabet[group & 0x3F] : kPad;
}

}  // namespace

int Base64Encode(const uint8_t* data, uint64_t length, char* text, uint64_t textSize)
{
    const uint64_t groups = length / 3 + (length % 3 != 0 ? 1 : 0);
    if (groups > (std::numeric_limits<uint64_t>::max() - 1) / 4) {
        return 0;
    }
    const uint64_t needed = 4 * groups + 1;
    if (text == nullptr || textSize < needed || (data == nullptr && length != 0)) {
        return 0;
    }
    char* out = text;
    for (uint64_t offset = 0; offset < length; offset += 3, out += 4) {
        const uint64_t left = length - offset;
        EncodeGroup(data + offset, left < 3 ? static_cast<std::size_t>(left) : 3, out);
    }
    *out = '\0';
    return 1;
}

int Base64DecodeBlock(const char* group, uint8_t* bytes)
{
    if (group == nullptr || bytes == nullptr) {
        return 0;
    }
    int count = 3;
    bool onlyPaddingAfter = true;
    uint32_t value = 0;
    int sextets[4] = {0, 0, 0, 0};
    for (int index = 3; index >= 0; --index) {
        const int sextet = SextetOf(group[index]);
        if (sextet == kInvalid) {
            if (group[index] != kPad || !onlyPaddingAfter) {
                return 0;
            }
            if (count > 0) {
                --count;
            }
            continue;
        }
        onlyPaddingAfter = false;
        sextets[index] = sextet;
    }
    for (const int sextet : sextets) {
        value = (value << 6) | static_cast<uint32_t>(sextet);
    }
    for (int index = 0; index < count; ++index) {
        bytes[index] = static_cast<uint8_t>(value >> (16 - 8 * index));
    }
    return count;
}

int64_t Base64Decode(const char* text, uint8_t* data, int32_t capacity)
{
    if (text == nullptr || (data == nullptr && capacity > 0)) {
        return -1;
    }
    std::string copy;
    try {
        copy.assign(text);
        // Four padding characters make sure that a group with fewer than three bytes ends the text.
        copy.append(4, kPad);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    int64_t left = capacity > 0 ? capacity : 0;
    int64_t written = 0;
    std::size_t position = 0;
    while (true) {
        char group[4];
        int collected = 0;
        while (collected < 4 && position < copy.size()) {
            const char c = copy[position++];
            if (BelongsToText(c)) {
                group[collected++] = c;
            }
        }
        if (collected < 4) {
            break;
        }
        uint8_t bytes[3];
        const int count = Base64DecodeBlock(group, bytes);
        if (count > left) {
            return -1;
        }
        if (count > 0) {
            std::memcpy(data + written, bytes, static_cast<std::size_t>(count));
        }
        written += count;
        left -= count;
        if (count < 3) {
            break;
        }
    }
    return written;
}

}  // namespace arvo
