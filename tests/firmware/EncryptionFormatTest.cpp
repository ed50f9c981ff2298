// tests/firmware/EncryptionFormatTest.cpp
#include "firmware/flash/EncryptionFormat.h"

#include "firmware/FirmwareFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace arvo {
namespace {

using test::FromHex;

// A named vector at namespace scope, because the formats are built from k_Key.data(), a raw
// pointer that has to stay valid as long as they are in use.
const std::vector<uint8_t> k_Key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");

// Gives 1, 8, 15 and so on, modulo 256. The first zero byte would come at index 73 (73 * 7 + 1 =
// 512), past the longest input used here, so data bytes can't be mistaken for zero padding.
std::vector<uint8_t> CountedBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t index = 0; index < count; ++index)
        bytes[index] = static_cast<uint8_t>(index * 7 + 1);
    return bytes;
}

// Does no range check: from + count must not exceed bytes.size().
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t count)
{
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

TEST(EncryptionFormat, KindsAndOverheads)
{
    EXPECT_EQ(CreateEncryptionFormat(0, k_Key.data())->GetOverhead(), 0u);
    EXPECT_EQ(CreateEncryptionFormat(1, k_Key.data())->GetOverhead(), 16u);
    EXPECT_EQ(CreateEncryptionFormat(2, k_Key.data()), nullptr);
    std::vector<uint8_t> out;
    const std::vector<uint8_t> plain = CountedBytes(16);
    // The base class can be created itself. Key and input are both usable here, so the refusals
    // come from the class and not from its arguments.
    const CEncryptionFormat none(k_Key.data());
    EXPECT_FALSE(none.Encrypt(plain.data(), plain.size(), out));
    EXPECT_FALSE(none.Decrypt(plain.data(), plain.size(), out));
}

TEST(EncryptionFormat, OutputLengthsPerFormat)
{
    struct Case {
        uint32_t kind;
        size_t input;
        size_t enciphered;
        size_t deciphered;
    };
    // Input is filled up to whole 16-byte blocks, and a full last block gets no extra one: 20
    // becomes 32, while 32 stays 32. Kind 1 puts 16 more bytes in front, so 20 gives 48.
    // Deciphering returns the padded length, since the original length isn't stored.
    for (const Case& c : {Case{0, 20, 32, 32}, Case{0, 32, 32, 32}, Case{0, 16, 16, 16}, Case{1, 20, 48, 32},
                          Case{1, 16, 32, 16}, Case{1, 1, 32, 16}}) {
        const auto format = CreateEncryptionFormat(c.kind, k_Key.data());
        const std::vector<uint8_t> plain = CountedBytes(c.input);
        std::vector<uint8_t> cipher, back;
        ASSERT_TRUE(format->Encrypt(plain.data(), plain.size(), cipher)) << c.kind << "/" << c.input;
        EXPECT_EQ(cipher.size(), c.enciphered) << c.kind << "/" << c.input;
        ASSERT_TRUE(format->Decrypt(cipher.data(), cipher.size(), back)) << c.kind << "/" << c.input;
        // Must stop the test on a mismatch: a shorter result would make the Slice calls below run
        // past its end and the size subtraction wrap.
        ASSERT_EQ(back.size(), c.deciphered) << c.kind << "/" << c.input;
        EXPECT_EQ(Slice(back, 0, c.input), plain) << c.kind << "/" << c.input;
        EXPECT_EQ(Slice(back, c.input, back.size() - c.input), std::vector<uint8_t>(back.size() - c.input, 0))
            << "zero padding " << c.kind << "/" << c.input;
    }
}

TEST(EncryptionFormat, RefusesMissingKeyInputAndShortCbcData)
{
    const std::vector<uint8_t> data = CountedBytes(32);
    for (uint32_t kind : {0u, 1u}) {
        // The factory returns an object even for a null key; the missing key shows only when a
        // call is refused.
        const auto keyless = CreateEncryptionFormat(kind, nullptr);
        const auto format = CreateEncryptionFormat(kind, k_Key.data());
        // The single 9 is a marker: after all five refusals it must still be there, so a refused
        // call leaves the caller's output alone.
        std::vector<uint8_t> out = {9};
        EXPECT_FALSE(keyless->Encrypt(data.data(), data.size(), out)) << kind;
        EXPECT_FALSE(keyless->Decrypt(data.data(), data.size(), out)) << kind;
        EXPECT_FALSE(format->Encrypt(nullptr, 16, out)) << kind;
        EXPECT_FALSE(format->Encrypt(data.data(), 0, out)) << kind;
        EXPECT_FALSE(format->Decrypt(data.data(), 0, out)) << kind;
        EXPECT_EQ(out, std::vector<uint8_t>{9}) << kind;
    }
    std::vector<uint8_t> out;
    // For kind 1, 16 bytes are just the leading IV block with no data behind it. Kind 0 has no
    // such block and deciphers the same 16 bytes.
    EXPECT_FALSE(CreateEncryptionFormat(1, k_Key.data())->Decrypt(data.data(), 16, out));
    ASSERT_TRUE(CreateEncryptionFormat(0, k_Key.data())->Decrypt(data.data(), 16, out));
    EXPECT_EQ(out.size(), 16u);
}

TEST(EncryptionFormat, CbcEncryptionsOfOneInputDiffer)
{
    const auto format = CreateEncryptionFormat(1, k_Key.data());
    const std::vector<uint8_t> plain = CountedBytes(20);
    std::vector<uint8_t> first, second;
    ASSERT_TRUE(format->Encrypt(plain.data(), plain.size(), first));
    ASSERT_TRUE(format->Encrypt(plain.data(), plain.size(), second));
    // Holds only if each call takes a fresh IV; with a fixed one, the same key and input would
    // give identical output.
    EXPECT_NE(first, second);
}

// Ciphertexts made once with the openssl command line (fixtures/make_aes_vectors.sh).
TEST(EncryptionFormat, MatchesTheOpensslCommandLine)
{
    const auto rows = test::ReadFixtureRows("aes_vectors.txt");
    // Without this count, an empty fixture would let the loop pass without checking anything.
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        std::vector<uint8_t> out;
        const std::vector<uint8_t> key = FromHex(row[1]);  // the format only refers to it
        // A zero-iv row holds key, plain text and ciphertext, and can be compared in the
        // enciphering direction because its output is repeatable. The other rows hold key, IV,
        // plain text and ciphertext and are only deciphered, as the CBC format's own output
        // changes from call to call.
        if (row[0] == "zero-iv") {
            const CAes128EncryptionFormat format(key.data());
            const std::vector<uint8_t> plain = FromHex(row[2]);
            ASSERT_TRUE(format.Encrypt(plain.data(), plain.size(), out));
            EXPECT_EQ(out, FromHex(row[3])) << row[2];
        } else {
            // openssl's output with its IV in front is what the CBC format reads.
            const CAes128CbcEncryptionFormat format(key.data());
            std::vector<uint8_t> stored = FromHex(row[2]);
            const std::vector<uint8_t> cipher = FromHex(row[4]);
            stored.insert(stored.end(), cipher.begin(), cipher.end());
            ASSERT_TRUE(format.Decrypt(stored.data(), stored.size(), out));
            EXPECT_EQ(out, FromHex(row[3]));
        }
    }
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string hex;
    // Two digits and the terminating zero. The width of two keeps leading zeros, so 1 becomes "01"
    // and the key and IV keep their full length on the command line.
    char pair[3];
    for (uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

// A CBC-format output is plain AES-128-CBC of the rest with the first block as the IV.
TEST(EncryptionFormat, CbcOutputDeciphersWithOpensslFromItsFirstBlock)
{
    if (std::system("command -v openssl >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no openssl command";
    const auto format = CreateEncryptionFormat(1, k_Key.data());
    const std::vector<uint8_t> plain = CountedBytes(40);
    std::vector<uint8_t> cipher;
    ASSERT_TRUE(format->Encrypt(plain.data(), plain.size(), cipher));

    // A writable array, because mkstemp replaces the X characters in place.
    char path[] = "/tmp/arvo-aes-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before openssl reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(cipher.data() + 16), static_cast<std::streamsize>(cipher.size() - 16));
    // The -nopad option is needed because the padding is zero bytes, which openssl would reject as
    // padding of its own kind.
    const std::string command =
        "openssl enc -d -aes-128-cbc -nopad -K " + Hex(k_Key) + " -iv " + Hex(Slice(cipher, 0, 16)) + " -in " + path;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Larger than the 48 bytes expected (40 filled up to whole blocks), so surplus output would
    // show in the size check.
    std::vector<uint8_t> back(64);
    back.resize(std::fread(back.data(), 1, back.size(), pipe));
    // pclose waits for openssl and returns its exit status. A mismatch here doesn't end the test,
    // so the file is still removed.
    EXPECT_EQ(::pclose(pipe), 0);
    ::unlink(path);
    ASSERT_EQ(back.size(), 48u);
    EXPECT_EQ(Slice(back, 0, 40), plain);
}

}  // namespace
}  // namespace arvo
