// src/firmware/flash/Rijndael.cpp
#include "firmware/flash/Rijndael.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>

namespace arvo {

namespace {

constexpr int k_Aes128Rounds = 10;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

using CipherContextPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// One direction of AES-128 on single blocks; the library's own padding is off, since every
// call hands over exactly one block.
CipherContextPtr MakeBlockContext(const uint8_t* key, bool encrypt)
{
    CipherContextPtr context(EVP_CIPHER_CTX_new());
    if (!context)
        throw CRijndaelException("Cipher context unavailable");
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        throw CRijndaelException("Key expansion failed");
    }
    return context;
}

void RunBlock(EVP_CIPHER_CTX* context, const uint8_t* input, uint8_t* output)
{
    int written = 0;
    if (EVP_CipherUpdate(context, output, &written, input, static_cast<int>(CRijndael::k_BlockSize)) != 1 ||
        written != static_cast<int>(CRijndael::k_BlockSize)) {
        throw CRijndaelException("Block cipher failed");
    }
}

}  // namespace

struct CRijndael::CipherContexts {
    CipherContextPtr encrypt;
    CipherContextPtr decrypt;
};

CRijndael::CRijndael() = default;

CRijndael::~CRijndael()
{
    // The contexts wipe their key schedules when freed; the chain blocks are wiped here.
    OPENSSL_cleanse(m_initialChain.data(), m_initialChain.size());
    OPENSSL_cleanse(m_chain.data(), m_chain.size());
}

void CRijndael::ExpandKey(const uint8_t* key, const uint8_t* chainBlock)
{
    if (key == nullptr || chainBlock == nullptr)
        throw CRijndaelException("Empty key");
    auto contexts = std::make_unique<CipherContexts>();
    contexts->encrypt = MakeBlockContext(key, true);
    contexts->decrypt = MakeBlockContext(key, false);
    m_contexts = std::move(contexts);
    m_rounds = k_Aes128Rounds;
    std::memcpy(m_initialChain.data(), chainBlock, k_BlockSize);
    m_chain = m_initialChain;
    m_initialized = true;
}

void CRijndael::CipherBlock(const uint8_t* input, uint8_t* output) const
{
    CheckInitialized();
    RunBlock(m_contexts->encrypt.get(), input, output);
}

void CRijndael::InvCipherBlock(const uint8_t* input, uint8_t* output) const
{
    CheckInitialized();
    RunBlock(m_contexts->decrypt.get(), input, output);
}

void CRijndael::XorChain(uint8_t* buffer, const uint8_t* block) const
{
    CheckInitialized();
    for (size_t index = 0; index < k_BlockSize; ++index)
        buffer[index] ^= block[index];
}

void CRijndael::EncryptCbc(const uint8_t* input, uint8_t* output, size_t length)
{
    CheckInitialized();
    CheckLength(length);
    for (size_t offset = 0; offset < length; offset += k_BlockSize) {
        XorChain(m_chain.data(), input + offset);
        CipherBlock(m_chain.data(), output + offset);
        std::memcpy(m_chain.data(), output + offset, k_BlockSize);
    }
}

void CRijndael::DecryptCbc(const uint8_t* input, uint8_t* output, size_t length)
{
    CheckInitialized();
    CheckLength(length);
    std::array<uint8_t, k_BlockSize> cipherBlock{};
    for (size_t offset = 0; offset < length; offset += k_BlockSize) {
        // Kept before the output is written, which may be the same memory.
        std::memcpy(cipherBlock.data(), input + offset, k_BlockSize);
        InvCipherBlock(cipherBlock.data(), output + offset);
        XorChain(output + offset, m_chain.data());
        m_chain = cipherBlock;
    }
    OPENSSL_cleanse(cipherBlock.data(), cipherBlock.size());
}

void CRijndael::CheckInitialized() const
{
    if (!m_initialized)
        throw CRijndaelException("Object not Initialized");
}

void CRijndael::CheckLength(size_t length) const
{
    if (length == 0 || length % k_BlockSize != 0)
        throw CRijndaelException("Data not multiple of Block Size");
}

}  // namespace arvo
