// src/firmware/flash/EncryptionFormat.cpp
#include "firmware/flash/EncryptionFormat.h"

#include "firmware/flash/Rijndael.h"

#include <openssl/crypto.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/random.h>

namespace arvo {

namespace {

constexpr size_t k_Block = CRijndael::k_BlockSize;

using Block = std::array<uint8_t, k_Block>;

size_t RoundUpToBlocks(size_t length)
{
    return (length + k_Block - 1) / k_Block * k_Block;
}

// Zero-padded copy of the input at offset `front` of a buffer of front + padded length bytes.
std::vector<uint8_t> PaddedCopy(const uint8_t* input, size_t length, size_t front)
{
    std::vector<uint8_t> buffer(front + RoundUpToBlocks(length), 0);
    std::memcpy(buffer.data() + front, input, length);
    return buffer;
}

bool FillRandom(uint8_t* bytes, size_t count)
{
    size_t filled = 0;
    while (filled < count) {
        const ssize_t got = ::getrandom(bytes + filled, count - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        filled += static_cast<size_t>(got);
    }
    return true;
}

// Runs the cipher over the buffer in place; false for anything the cipher refuses.
bool RunCbc(const uint8_t* key, const uint8_t* chain, std::vector<uint8_t>& buffer, bool encrypt)
{
    try {
        CRijndael cipher;
        cipher.ExpandKey(key, chain);
        if (encrypt) {
            cipher.EncryptCbc(buffer.data(), buffer.data(), buffer.size());
        } else {
            cipher.DecryptCbc(buffer.data(), buffer.data(), buffer.size());
        }
        return true;
    } catch (const CRijndaelException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void Wipe(std::vector<uint8_t>& bytes)
{
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

}  // namespace

CEncryptionFormat::~CEncryptionFormat() = default;

uint32_t CEncryptionFormat::GetOverhead() const
{
    return 0;
}

bool CEncryptionFormat::Encrypt(const uint8_t*, size_t, std::vector<uint8_t>&) const
{
    return false;
}

bool CEncryptionFormat::Decrypt(const uint8_t*, size_t, std::vector<uint8_t>&) const
{
    return false;
}

bool CAes128EncryptionFormat::Encrypt(const uint8_t* input, size_t length, std::vector<uint8_t>& output) const
{
    if (GetKey() == nullptr || input == nullptr || length == 0)
        return false;
    constexpr Block k_ZeroChain{};
    std::vector<uint8_t> buffer = PaddedCopy(input, length, 0);
    if (!RunCbc(GetKey(), k_ZeroChain.data(), buffer, true))
        return false;
    output = std::move(buffer);
    return true;
}

bool CAes128EncryptionFormat::Decrypt(const uint8_t* input, size_t length, std::vector<uint8_t>& output) const
{
    if (GetKey() == nullptr || input == nullptr || length == 0)
        return false;
    constexpr Block k_ZeroChain{};
    std::vector<uint8_t> buffer = PaddedCopy(input, length, 0);
    if (!RunCbc(GetKey(), k_ZeroChain.data(), buffer, false)) {
        Wipe(buffer);
        return false;
    }
    output = std::move(buffer);
    return true;
}

uint32_t CAes128CbcEncryptionFormat::GetOverhead() const
{
    return k_Block;
}

bool CAes128CbcEncryptionFormat::Encrypt(const uint8_t* input, size_t length, std::vector<uint8_t>& output) const
{
    if (GetKey() == nullptr || input == nullptr || length == 0)
        return false;
    // The chain block V is thrown away: the first cipher block E(R ^ V) chains the rest, so it
    // is all a reader needs as initialisation vector.
    Block chain{};
    std::vector<uint8_t> buffer = PaddedCopy(input, length, k_Block);
    const bool ciphered = FillRandom(chain.data(), chain.size()) && FillRandom(buffer.data(), k_Block) &&
                          RunCbc(GetKey(), chain.data(), buffer, true);
    OPENSSL_cleanse(chain.data(), chain.size());
    if (!ciphered) {
        Wipe(buffer);
        return false;
    }
    output = std::move(buffer);
    return true;
}

bool CAes128CbcEncryptionFormat::Decrypt(const uint8_t* input, size_t length, std::vector<uint8_t>& output) const
{
    if (GetKey() == nullptr || input == nullptr || length <= k_Block)
        return false;
    std::vector<uint8_t> buffer = PaddedCopy(input + k_Block, length - k_Block, 0);
    if (!RunCbc(GetKey(), input, buffer, false)) {
        Wipe(buffer);
        return false;
    }
    output = std::move(buffer);
    return true;
}

std::unique_ptr<CEncryptionFormat> CreateEncryptionFormat(uint32_t cipherKind, const uint8_t* key)
{
    switch (cipherKind) {
    case 0:
        return std::make_unique<CAes128EncryptionFormat>(key);
    case 1:
        return std::make_unique<CAes128CbcEncryptionFormat>(key);
    default:
        return nullptr;
    }
}

}  // namespace arvo
