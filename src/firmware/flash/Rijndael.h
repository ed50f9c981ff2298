// src/firmware/flash/Rijndael.h
#pragma once

// AES-128 (Rijndael with 16-byte blocks and keys) in CBC mode, the block cipher of the flash
// file encryption formats. The blocks are ciphered by the system's crypto library; the chaining
// is done here, so a chain block carries over from one call to the next. Misuse is raised as a
// CRijndaelException, which the encryption formats catch; nothing of it leaves them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace arvo {

// Raised by CRijndael; what() is the message ("Empty key", "Object not Initialized", ...).
class CRijndaelException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// AES-128 block cipher with CBC chaining. Key material lives only in the cipher contexts, which
// are wiped when the object goes.
class CRijndael {
public:
    static constexpr size_t k_BlockSize = 16;
    static constexpr size_t k_KeyLength = 16;

    CRijndael();
    virtual ~CRijndael();
    CRijndael(const CRijndael&) = delete;
    CRijndael& operator=(const CRijndael&) = delete;

    /// Prepares both directions for the 16-byte key and starts the chain at the 16-byte chain
    /// block ("Empty key" without a key or chain block).
    void ExpandKey(const uint8_t* key, const uint8_t* chainBlock);
    /// Enciphers one 16-byte block.
    void CipherBlock(const uint8_t* input, uint8_t* output) const;
    /// Deciphers one 16-byte block.
    void InvCipherBlock(const uint8_t* input, uint8_t* output) const;
    /// XORs the 16-byte block into the buffer.
    void XorChain(uint8_t* buffer, const uint8_t* block) const;
    /// CBC over length bytes, a nonzero multiple of 16; output may be the input.
    void EncryptCbc(const uint8_t* input, uint8_t* output, size_t length);
    void DecryptCbc(const uint8_t* input, uint8_t* output, size_t length);

    /// Number of rounds of the expanded key (10 for AES-128; 0 before ExpandKey).
    int GetRounds() const { return m_rounds; }

private:
    struct CipherContexts;

    void CheckInitialized() const;
    void CheckLength(size_t length) const;

    bool m_initialized = false;
    int m_rounds = 0;
    std::unique_ptr<CipherContexts> m_contexts;  // encrypt and decrypt key schedules
    std::array<uint8_t, k_BlockSize> m_initialChain{};
    std::array<uint8_t, k_BlockSize> m_chain{};  // last cipher block of the running chain
};

}  // namespace arvo
