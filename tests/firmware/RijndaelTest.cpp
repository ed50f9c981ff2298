// tests/firmware/RijndaelTest.cpp
#include "firmware/flash/Rijndael.h"

#include "firmware/FirmwareFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace arvo {
namespace {

using test::FromHex;

// The AES-128 example of the standard's appendix C.1.
const std::vector<uint8_t> k_RijndaelKey = FromHex("000102030405060708090a0b0c0d0e0f");
const std::vector<uint8_t> k_Plain = FromHex("00112233445566778899aabbccddeeff");
const std::vector<uint8_t> k_Cipher = FromHex("69c4e0d86a7b0430d8cdb78070b4c55a");
const std::vector<uint8_t> k_ZeroChain(16, 0);

std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CRijndaelException& error) {
        return error.what();
    }
    return "(nothing raised)";
}

TEST(Rijndael, CiphersTheStandardsExampleBlock)
{
    CRijndael cipher;
    cipher.ExpandKey(k_RijndaelKey.data(), k_ZeroChain.data());
    EXPECT_EQ(cipher.GetRounds(), 10);
    std::vector<uint8_t> block(16);
    cipher.CipherBlock(k_Plain.data(), block.data());
    EXPECT_EQ(block, k_Cipher);
    cipher.InvCipherBlock(k_Cipher.data(), block.data());
    EXPECT_EQ(block, k_Plain);
}

TEST(Rijndael, ChainsEqualBlocksApartAndBackInPlace)
{
    CRijndael cipher;
    cipher.ExpandKey(k_RijndaelKey.data(), k_ZeroChain.data());
    std::vector<uint8_t> data = k_Plain;
    data.insert(data.end(), k_Plain.begin(), k_Plain.end());
    cipher.EncryptCbc(data.data(), data.data(), data.size());
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 16), k_Cipher);
    EXPECT_NE(std::vector<uint8_t>(data.begin() + 16, data.end()), k_Cipher);

    CRijndael decipher;
    decipher.ExpandKey(k_RijndaelKey.data(), k_ZeroChain.data());
    decipher.DecryptCbc(data.data(), data.data(), data.size());
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 16), k_Plain);
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + 16, data.end()), k_Plain);
}

TEST(Rijndael, RaisesItsMessages)
{
    uint8_t block[32] = {};
    CRijndael fresh;
    EXPECT_EQ(MessageOf([&] { fresh.CipherBlock(block, block); }), "Object not Initialized");
    EXPECT_EQ(MessageOf([&] { fresh.InvCipherBlock(block, block); }), "Object not Initialized");
    EXPECT_EQ(MessageOf([&] { fresh.XorChain(block, block); }), "Object not Initialized");
    EXPECT_EQ(MessageOf([&] { fresh.EncryptCbc(block, block, 16); }), "Object not Initialized");
    EXPECT_EQ(MessageOf([&] { fresh.DecryptCbc(block, block, 16); }), "Object not Initialized");
    EXPECT_EQ(MessageOf([&] { fresh.ExpandKey(nullptr, k_ZeroChain.data()); }), "Empty key");

    CRijndael ready;
    ready.ExpandKey(k_RijndaelKey.data(), k_ZeroChain.data());
    for (size_t length : {size_t{0}, size_t{15}, size_t{17}}) {
        EXPECT_EQ(MessageOf([&] { ready.EncryptCbc(block, block, length); }), "Data not multiple of Block Size")
            << length;
        EXPECT_EQ(MessageOf([&] { ready.DecryptCbc(block, block, length); }), "Data not multiple of Block Size")
            << length;
    }
}

}  // namespace
}  // namespace arvo
