// src/firmware/flash/EncryptionFormat.h
#pragma once

// How flash file data is stored enciphered, chosen by the cipher kind of a flash stream. A format
// turns bytes of any length into whole AES-128 blocks (zero padding, part of the output) and back.
// The key belongs to the caller: a format only refers to the 16 bytes it is given, and every call
// fails while it has none.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace arvo {

// Base of the formats: adds nothing, ciphers nothing.
class CEncryptionFormat {
public:
    explicit CEncryptionFormat(const uint8_t* key = nullptr) : m_key(key) {}
    virtual ~CEncryptionFormat();

    /// Bytes the format puts in front of the data.
    virtual uint32_t GetOverhead() const;
    /// Enciphers length bytes into output (replaced); false on no key, no input or length 0.
    virtual bool Encrypt(const uint8_t* input, size_t length, std::vector<uint8_t>& output) const;
    /// Deciphers length bytes into output (replaced), padding included.
    virtual bool Decrypt(const uint8_t* input, size_t length, std::vector<uint8_t>& output) const;

    /// Refers to 16 key bytes that the caller keeps alive (none: every call fails).
    void SetKey(const uint8_t* key) { m_key = key; }

protected:
    const uint8_t* GetKey() const { return m_key; }

private:
    const uint8_t* m_key;  // not owned, never copied
};

// Cipher kind 0: AES-128 CBC with an all-zero initialisation vector.
class CAes128EncryptionFormat : public CEncryptionFormat {
public:
    using CEncryptionFormat::CEncryptionFormat;
    bool Encrypt(const uint8_t* input, size_t length, std::vector<uint8_t>& output) const override;
    bool Decrypt(const uint8_t* input, size_t length, std::vector<uint8_t>& output) const override;
};

// Cipher kind 1: AES-128 CBC behind a random front block, whose cipher block serves as the
// initialisation vector of the rest; two encryptions of the same data differ.
class CAes128CbcEncryptionFormat : public CEncryptionFormat {
public:
    using CEncryptionFormat::CEncryptionFormat;
    uint32_t GetOverhead() const override;
    bool Encrypt(const uint8_t* input, size_t length, std::vector<uint8_t>& output) const override;
    /// Needs more than the 16-byte front block.
    bool Decrypt(const uint8_t* input, size_t length, std::vector<uint8_t>& output) const override;
};

/// The format of a cipher kind (0 or 1) referring to the key; none for any other kind.
std::unique_ptr<CEncryptionFormat> CreateEncryptionFormat(uint32_t cipherKind, const uint8_t* key);

}  // namespace arvo
