// tests/sim/SerialV2FrameTest.cpp
#include "sim/SerialV2Frame.h"
#include "sim/SerialV2FrameReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace arvosim {
namespace {

using Bytes = std::vector<uint8_t>;

// Reference values from python3: binascii.crc_hqx over the bytes with each word's two bytes
// swapped, start value 0.
struct SCrcCase {
    Bytes covered;  // opcode, word count, data
    uint16_t crc;
};

TEST(SerialV2Crc, MatchesTheReferenceVectors)
{
    Bytes counting(64);
    for (size_t i = 0; i < counting.size(); ++i) {
        counting[i] = static_cast<uint8_t>(i);
    }
    const SCrcCase cases[] = {
        {{0x10, 0x02, 0x01, 0x02, 0x03, 0x00}, 0x6521},
        {{0x60, 0x01, 0x90, 0x00}, 0x6E66},
        {{0x11, 0x00}, 0x0210},
        {{0x60, 0x02, 0x01, 0x64, 0x60, 0x00}, 0x5A29},
        {{0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x10, 0x27, 0x00, 0x00}, 0x8835},
        {counting, 0xB8BD},
        {Bytes(8, 0x90), 0x916D},
    };
    for (const SCrcCase& c : cases) {
        EXPECT_EQ(CalculateSerialV2Crc(c.covered), c.crc) << "case of " << c.covered.size() << " bytes";
    }
    EXPECT_EQ(CalculateSerialV2Crc(Bytes{0x11, 0x00, 0x55}), 0x0210) << "an odd last byte does not count";
}

TEST(SerialV2Frame, PadsStuffsAndPutsTheCrcLowByteFirst)
{
    struct SCase {
        uint8_t opCode;
        Bytes data;
        Bytes wire;
    };
    const SCase cases[] = {
        {0x10, {0x01, 0x02, 0x03}, {0x90, 0x02, 0x10, 0x02, 0x01, 0x02, 0x03, 0x00, 0x21, 0x65}},
        {0x60, {0x90, 0x00}, {0x90, 0x02, 0x60, 0x01, 0x90, 0x90, 0x00, 0x66, 0x6E}},
        {0x11, {}, {0x90, 0x02, 0x11, 0x00, 0x10, 0x02}},
        // Both CRC bytes are 0x90 and go out doubled.
        {0x00,
         {0x00, 0x00, 0x00, 0x00, 0x41, 0x00},
         {0x90, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x41, 0x00, 0x90, 0x90, 0x90, 0x90}},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(BuildSerialV2Frame(c.opCode, c.data), c.wire) << "opcode " << int(c.opCode);
    }
}

std::vector<SSerialV2Frame> ReadAll(const Bytes& wire, size_t piece, CSerialV2FrameReader& reader)
{
    std::vector<SSerialV2Frame> frames;
    for (size_t at = 0; at < wire.size(); at += piece) {
        const size_t count = std::min(piece, wire.size() - at);
        reader.Feed(std::span<const uint8_t>(wire.data() + at, count), frames);
    }
    return frames;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(SerialV2FrameReader, ReassemblesFramesFromPiecesOfEverySize)
{
    const Bytes data{0x90, 0x00, 0x41, 0x00, 0x90, 0x90};
    const Bytes wire =
        Join({BuildSerialV2Frame(0x00, Bytes{0x00, 0x00, 0x00, 0x00, 0x41, 0x00}), BuildSerialV2Frame(0x68, data)});
    for (size_t piece = 1; piece <= wire.size(); ++piece) {
        CSerialV2FrameReader reader;
        const auto frames = ReadAll(wire, piece, reader);
        ASSERT_EQ(frames.size(), 2u) << "piece " << piece;
        EXPECT_EQ(frames[0].data, (Bytes{0x00, 0x00, 0x00, 0x00, 0x41, 0x00}));
        EXPECT_EQ(frames[1].opCode, 0x68);
        EXPECT_EQ(frames[1].data, data);
    }
}

TEST(SerialV2FrameReader, SkipsNoiseRestartsOnANewStartAndDropsBrokenFrames)
{
    const Bytes good = BuildSerialV2Frame(0x60, Bytes{0x01, 0x64, 0x60, 0x00});
    struct SCase {
        const char* what;
        Bytes wire;
        size_t frames;
        uint32_t crcErrors;
        uint32_t stuffingErrors;
    };
    Bytes badCrc = good;
    badCrc.back() ^= 0x01;
    const SCase cases[] = {
        {"noise before the frame", Join({{0x00, 0x13, 0x02, 0x90, 0x33}, good}), 1, 0, 0},
        {"several 0x90 before the start", Join({{0x90, 0x90, 0x90}, Bytes(good.begin() + 1, good.end())}), 1, 0, 0},
        {"a new start inside a frame", Join({{0x90, 0x02, 0x60, 0x02, 0x01}, good}), 1, 0, 0},
        {"0x90 followed by another byte", Join({{0x90, 0x02, 0x60, 0x02, 0x90, 0x11}, good}), 1, 0, 1},
        {"wrong CRC", Join({badCrc, good}), 1, 1, 0},
    };
    for (const SCase& c : cases) {
        CSerialV2FrameReader reader;
        const auto frames = ReadAll(c.wire, 3, reader);
        EXPECT_EQ(frames.size(), c.frames) << c.what;
        if (!frames.empty()) {
            EXPECT_EQ(frames.back().data, (Bytes{0x01, 0x64, 0x60, 0x00})) << c.what;
        }
        EXPECT_EQ(reader.CrcErrors(), c.crcErrors) << c.what;
        EXPECT_EQ(reader.StuffingErrors(), c.stuffingErrors) << c.what;
    }
}

}  // namespace
}  // namespace arvosim
