// tests/ps/DravoSerialV2FrameTest.cpp
#include "ps/DravoSerialV2Frame.h"

#include "util/Crc16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Frame bodies (opcode, word count, data) and their CRC as serial_v2_crc_cases.py computes it
// with the standard library's CRC-16 over word-swapped bytes.
struct SCrcCase {
    uint16_t crc;
    const char* body;
};
const SCrcCase k_CrcCases[] = {
    {0x72F7, "1600"},
    {0x88A0, "c9013d66"},
    {0x3819, "3702b1944b85"},
    {0x1742, "9f0385d2a78937a6"},
    {0x2390, "e1070b6724673ae9c62532d40832d8ca"},
    {0x522F, "f3109951d077376ac7624644fc35ea03e8f53df5fcbcdb5d017d2e0deec0e73a8641"},
    {0x80CF,
     "e54091e6ce9657ece09a9d17276b9fd733ed22efe70859df8c262b4057dc92ef3967f022db4e04c49414b6816b87a21f"
     "0c8f6b206496ee45a5859c92dbf41f724f14ea3b3385efc2a6a8bd5fe3a930e6d314b92fa2dfbbeabb1797868c2d73c8"
     "105754f0362e12df1747a67d118d614b7f943ee34124e69fcf73b5347b8446b1eb71"},
    {0xC097,
     "8aff9b1ee03f6120fc40c58ffab3e719d90d739e7c34ccd545754fea5ff42c8ecde020017b2a8a7ff853cb86edd80b47"
     "3058da0989faaa7f9e5c249b0d3e25182dea20122fc3fb9ebeac8f4c3d1c16b95c3bacfab481ee366a11578bc5a1096b"
     "fb240cf8745a5e55c4572360803454f9d46a25dfb160a24d630615869dd9ef5f21cf0ce4828ee6c6a130f743ca4c18c8"
     "6e793029b24af5cbbd37f7154a0bf751aaf9e04d8c4190a89cf9c595cdc60a7467ba55610643119526b3aef7bdced0e8"
     "f62322b4ba4f64934db88bc0fcac5ca7b411d9ec8d2ae228a4fe11446cbb44cfe186a15a7cfa0e57ed6ba18e9e03bddd"
     "41a2455a3ae2118cb582988c854724babb04d69993e15cf2eb74aeff941d7abd3db8e6237de8eb4c3386dccdde543938"
     "ae3a6baf4e49c6fc98ad7b4febf1fd073842d3d3172e2869a1a8b05add7b635bcfe05bf4e127e4f1ef73e5370dfa7c4d"
     "bcb8b702e1995ff7a0ea60993f74e4fedab3b7a0473ef571f6bb0b54622bc8cbd502b75e2c1bb970f8ccba34986ead2f"
     "0ce28abe3635a29a472c81649e393aff962df702fa0a079038669bd2f8311b610769499d91e3be96b4896a21c1eddc48"
     "2a6bd363e0f03abb00d3c4499a5a3ca74d91e942404364c8fcaaf2849fbc7771cb7773aa59a5bebcc8d06237974498a3"
     "ac5676306b7fdede69a51015a5bf98916fff5544b300e97ca84094c3b144c7d5"},
};

TEST(SerialV2Crc, AgreesWithAnIndependentCrcOnRandomFrames)
{
    for (const SCrcCase& entry : k_CrcCases) {
        const Bytes body = FromHex(entry.body);
        EXPECT_EQ(CDravoSerialV2Frame::CalculateCrc(body.data(), static_cast<uint32_t>(body.size())), entry.crc)
            << entry.body;
    }
}

TEST(SerialV2Crc, IsAConstantExpressionThatIgnoresAnOddLastByte)
{
    constexpr uint8_t noData[] = {0x11, 0x00};
    static_assert(CalculateCrc16OverWords(noData, 1) == 0x0210);
    const Bytes odd = {0x10, 0x02, 0x01, 0x02, 0x03, 0x00, 0x7F};
    EXPECT_EQ(CDravoSerialV2Frame::CalculateCrc(odd.data(), 7), CDravoSerialV2Frame::CalculateCrc(odd.data(), 6));
}

struct SBuildCase {
    const char* name;
    uint8_t opCode;
    Bytes data;
    Bytes wire;
    uint16_t crc;
};

TEST(SerialV2Frame, BuildsTheWireBytesOfEachExample)
{
    const SBuildCase cases[] = {
        {"odd data padded",
         0x10,
         {0x01, 0x02, 0x03},
         {0x90, 0x02, 0x10, 0x02, 0x01, 0x02, 0x03, 0x00, 0x21, 0x65},
         0x6521},
        {"0x90 in the data doubled",
         0x60,
         {0x90, 0x00},
         {0x90, 0x02, 0x60, 0x01, 0x90, 0x90, 0x00, 0x66, 0x6E},
         0x6E66},
        {"no data", 0x11, {}, {0x90, 0x02, 0x11, 0x00, 0x10, 0x02}, 0x0210},
        {"CRC low byte 0x90 doubled",
         0x20,
         {0xA8, 0x00},
         {0x90, 0x02, 0x20, 0x01, 0xA8, 0x00, 0x90, 0x90, 0xC4},
         0xC490},
        {"CRC high byte 0x90 doubled",
         0x20,
         {0x06, 0x00},
         {0x90, 0x02, 0x20, 0x01, 0x06, 0x00, 0xB4, 0x90, 0x90},
         0x90B4},
    };
    for (const SBuildCase& entry : cases) {
        CDravoSerialV2Frame frame;
        Bytes data = entry.data;
        ASSERT_TRUE(frame.BuildFrame(entry.opCode, data)) << entry.name;
        EXPECT_EQ(frame.GetBytes(), entry.wire) << entry.name;
        EXPECT_EQ(frame.GetCrc(), entry.crc) << entry.name;
        EXPECT_EQ(data.size() % 2, 0u) << entry.name;
    }
    // One frame built again and again (as a gateway does) keeps nothing of the build before:
    // a long frame first, then every example.
    CDravoSerialV2Frame reused;
    Bytes longest(510, 0x90);
    ASSERT_TRUE(reused.BuildFrame(0x11, longest));
    for (const SBuildCase& entry : cases) {
        Bytes data = entry.data;
        ASSERT_TRUE(reused.BuildFrame(entry.opCode, data)) << entry.name;
        EXPECT_EQ(reused.GetBytes(), entry.wire) << entry.name;
        EXPECT_EQ(reused.GetCrc(), entry.crc) << entry.name;
    }
}

TEST(SerialV2Frame, ViewOfTheReceivedDataIsTheDataOfTheWholeAnswerOnly)
{
    CDravoSerialV2Frame sender;
    Bytes data{0x90, 0x01, 0x02, 0x03};
    ASSERT_TRUE(sender.BuildFrame(0x00, data));
    const Bytes wire = sender.GetBytes();

    CDravoSerialV2Frame receiver;
    receiver.BeginReceive(0);
    uint32_t errorCode = 0;
    for (size_t i = 0; i + 1 < wire.size(); ++i) {
        ASSERT_EQ(receiver.Receive(wire[i], errorCode), CDravoSerialV2Frame::EReceive::More);
        EXPECT_TRUE(receiver.ViewReceivedData().empty()) << "not whole yet at byte " << i;
    }
    ASSERT_EQ(receiver.Receive(wire.back(), errorCode), CDravoSerialV2Frame::EReceive::Complete);
    const auto view = receiver.ViewReceivedData();
    EXPECT_EQ(Bytes(view.begin(), view.end()), data);
    EXPECT_EQ(receiver.GetReceivedData(), data);
}

TEST(SerialV2Frame, RefusesMoreDataThanTheWordCountHolds)
{
    CDravoSerialV2Frame frame;
    Bytes most(510, 0x55);
    ASSERT_TRUE(frame.BuildFrame(0x30, most));
    EXPECT_EQ(frame.GetLength(), 255);
    Bytes tooMuch(511, 0x55);
    EXPECT_FALSE(frame.BuildFrame(0x30, tooMuch));
    EXPECT_TRUE(frame.GetBytes().empty());
}

}  // namespace
}  // namespace arvo
