// tests/util/Base64Test.cpp
#include "util/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {
namespace {

std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (std::size_t index = 0; index + 1 < hex.size(); index += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(index, 2), nullptr, 16)));
    }
    return bytes;
}

std::string Encode(const std::vector<uint8_t>& data)
{
    std::vector<char> text(4 * ((data.size() + 2) / 3) + 1, '#');
    EXPECT_EQ(Base64Encode(data.data(), data.size(), text.data(), text.size()), 1);
    return std::string(text.data());
}

std::vector<uint8_t> Decode(const std::string& text, int32_t capacity = 256)
{
    std::vector<uint8_t> data(static_cast<std::size_t>(capacity));
    const int64_t count = Base64Decode(text.c_str(), data.data(), capacity);
    EXPECT_GE(count, 0) << text;
    data.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    return data;
}

// Random buffers (seeded) with python3's base64.b64encode of each.
struct Reference {
    const char* hex;
    const char* base64;
};

constexpr Reference kPythonReferences[] = {
    {"", ""},
    {"a5", "pQ=="},
    {"4dca", "Tco="},
    {"182530", "GCUw"},
    {"bb1d6d13", "ux1tEw=="},
    {"2cded6237b", "LN7WI3s="},
    {"2ed91e3f721f", "LtkeP3If"},
    {"cb1971174494d6", "yxlxF0SU1g=="},
    {"493c9d5c3460be31201e69fedaa0eee8b9997f5c7c2999fdafe593253cd654", "STydXDRgvjEgHmn+2qDu6LmZf1x8KZn9r+WTJTzWVA=="},
    {"af4dfad71427a0aeb3fee9232f8af2211f9ee491c5b10becb5563bfc1e6f93427ecbc8fe2955e5cd8e46dc8ed4b7c2764d2a5a4d767706f"
     "85d8690024ad6bda3",
     "r0361xQnoK6z/ukjL4ryIR+e5JHFsQvstVY7/B5vk0J+y8j+KVXlzY5G3I7Ut8J2TSpaTXZ3BvhdhpACSta9ow=="},
    {"401be9c8cbccc935f6cd1f61226ae15338ae1a34004d33ba0d246ac04c81b1baf23e3bf9eef5f79f2b4934af87f5520b69b94b0d982e85b"
     "b55b672a872637acd7466fcb60e0e8ff18463b0e4b2ba29703474f064ac68f700f5b02b3dc666f45bdeaa2cca",
     "QBvpyMvMyTX2zR9hImrhUziuGjQATTO6DSRqwEyBsbryPjv57vX3nytJNK+H9VILablLDZguhbtVtnKocmN6zXRm/LYODo/xhGOw5LK6KXA0dPBkr"
     "Gj3APWwKz3GZvRb3qosyg=="},
};

TEST(Base64, EncodesAsPythonDoes)
{
    for (const Reference& reference : kPythonReferences) {
        EXPECT_EQ(Encode(FromHex(reference.hex)), reference.base64) << reference.hex;
    }
}

TEST(Base64, DecodesPythonsTextsBack)
{
    for (const Reference& reference : kPythonReferences) {
        EXPECT_EQ(Decode(reference.base64), FromHex(reference.hex)) << reference.base64;
    }
}

TEST(Base64, EncodeNeedsRoomForTheTerminatingZero)
{
    const uint8_t data[] = {1, 2, 3, 4};
    char text[9] = "########";
    EXPECT_EQ(Base64Encode(data, 4, text, 8), 0);
    EXPECT_EQ(std::string(text), "########");
    EXPECT_EQ(Base64Encode(data, 4, text, 9), 1);
    EXPECT_EQ(std::string(text), "AQIDBA==");
    EXPECT_EQ(Base64Encode(data, 0, text, 0), 0);
    EXPECT_EQ(Base64Encode(data, 0, text, 1), 1);
    EXPECT_EQ(std::string(text), "");
    EXPECT_EQ(Base64Encode(nullptr, 1, text, 9), 0);
    EXPECT_EQ(Base64Encode(data, UINT64_MAX, text, UINT64_MAX), 0);
}

TEST(Base64, DecodeBlockCountsTrailingPadding)
{
    const struct {
        const char* group;
        int count;
    } cases[] = {{"QUJD", 3}, {"QUI=", 2}, {"QQ==", 1}, {"Q===", 0},
                 {"====", 0}, {"Q=Q=", 0}, {"QU=D", 0}, {"Q*==", 0}};
    for (const auto& c : cases) {
        uint8_t bytes[3] = {0, 0, 0};
        EXPECT_EQ(Base64DecodeBlock(c.group, bytes), c.count) << c.group;
    }
    uint8_t bytes[3] = {0, 0, 0};
    ASSERT_EQ(Base64DecodeBlock("QUJD", bytes), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 3), "ABC");
}

TEST(Base64, DecodeSkipsForeignCharactersAndStopsAtPadding)
{
    EXPECT_EQ(Decode("QUJD\r\nREVG\n"), (std::vector<uint8_t>{'A', 'B', 'C', 'D', 'E', 'F'}));
    EXPECT_EQ(Decode("Q U\tJ*D"), (std::vector<uint8_t>{'A', 'B', 'C'}));
    EXPECT_EQ(Decode("QUJDRA"), (std::vector<uint8_t>{'A', 'B', 'C', 'D'}));  // unpadded tail
    EXPECT_EQ(Decode("QQ==QUJD"), (std::vector<uint8_t>{'A'}));               // stops at the padded group
    EXPECT_EQ(Decode("QUJDQ=RE"), (std::vector<uint8_t>{'A', 'B', 'C'}));     // "=" then no "=" ends it
    EXPECT_EQ(Decode(""), (std::vector<uint8_t>{}));
}

TEST(Base64, DecodeIntoTooSmallACapacityKeepsTheGroupsThatFitted)
{
    uint8_t data[8] = {0};
    EXPECT_EQ(Base64Decode("QUJDREVG", data, 5), -1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 3), "ABC");
    EXPECT_EQ(data[3], 0);
    EXPECT_EQ(Base64Decode("QUJD", data, -4), -1);
    EXPECT_EQ(Base64Decode(nullptr, data, 8), -1);
    EXPECT_EQ(Base64Decode("", nullptr, 0), 0);
}

}  // namespace
}  // namespace arvo
