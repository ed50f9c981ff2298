// tests/gateways/SdoDownloadSegmentsTest.cpp
// How a device's write segments become SDO download segments: seven bytes each, the toggle
// alternating across the device's segments, the last one marked exactly where the announced size
// is reached, a short rest held (or left to the device) until then.

#include "gateways/dcs_ps/SdoDownloadSegments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

namespace arvo {
namespace {

using Tail = CSdoDownloadSegments::ETail;
using Piece = CSdoDownloadSegments::SPiece;

// A piece as the wire shows it: byte 0 of the frame (toggle, unused bytes, last) and its bytes.
struct SWirePiece {
    uint8_t command;
    std::vector<uint8_t> bytes;
    bool operator==(const SWirePiece&) const = default;
};

class SdoDownloadSegments : public ::testing::Test {
protected:
    // Carries `count` bytes counting up from `first`; the server answers piece `wrongAt` (counted
    // over the whole test) with the other toggle.
    CSdoDownloadSegments::SCarried Carry(uint8_t first, uint32_t count, uint32_t deviceToggle, bool deviceLast,
                                         Tail tail)
    {
        const std::vector<uint8_t> bytes = Bytes(first, count);
        return m_segments.Carry(bytes, count, deviceToggle, deviceLast, tail, [&](const Piece& piece) {
            m_wire.push_back({static_cast<uint8_t>((piece.toggle << 4) | ((7 - piece.count) << 1) | (piece.last ? 1 : 0)),
                              std::vector<uint8_t>(piece.data.begin(), piece.data.begin() + piece.count)});
            const bool wrong = m_wrongAt && *m_wrongAt == m_wire.size() - 1;
            return CSdoDownloadSegments::SAnswer{true, wrong ? piece.toggle ^ 1U : piece.toggle};
        });
    }
    static std::vector<uint8_t> Bytes(uint8_t first, uint32_t count)
    {
        std::vector<uint8_t> bytes(count);
        std::iota(bytes.begin(), bytes.end(), first);
        return bytes;
    }

    CSdoDownloadSegments m_segments;
    std::vector<SWirePiece> m_wire;
    std::optional<size_t> m_wrongAt;
};

// The ARVO P way: segments of 127 bytes, never marked last, told nothing back.
TEST_F(SdoDownloadSegments, HeldRestsJoinTheNextSegmentAndTheSizeEndsTheTransfer)
{
    m_segments.Begin(254);
    const auto first = Carry(0, 127, 0, false, Tail::Held);
    EXPECT_EQ(first.count, 127u);
    EXPECT_FALSE(first.last);
    ASSERT_EQ(m_wire.size(), 18u);  // 126 bytes; the 127th waits
    EXPECT_EQ(m_wire[17], (SWirePiece{0x10, Bytes(119, 7)}));
    const auto second = Carry(127, 127, 1, false, Tail::Held);
    EXPECT_EQ(second.count, 127u);
    EXPECT_TRUE(second.last);
    EXPECT_TRUE(second.toggleMatched);
    EXPECT_EQ(second.toggle, 1u);
    ASSERT_EQ(m_wire.size(), 37u);  // 254 = 36 * 7 + 2
    EXPECT_EQ(m_wire[18], (SWirePiece{0x00, Bytes(126, 7)}));
    EXPECT_EQ(m_wire[36], (SWirePiece{0x0B, Bytes(252, 2)}));  // toggle 0, 5 unused, last
    for (size_t i = 0; i < m_wire.size(); ++i) {
        EXPECT_EQ(m_wire[i].command >> 4, static_cast<int>(i % 2)) << i;
    }
}

// The others are told what was taken and send the rest again.
TEST_F(SdoDownloadSegments, ARestLeftToTheDeviceIsNotCountedAndComesBack)
{
    m_segments.Begin(20);
    const auto first = Carry(0, 10, 0, true, Tail::LeftToTheDevice);  // marked last too early
    EXPECT_EQ(first.count, 7u);
    EXPECT_FALSE(first.last);
    const auto second = Carry(7, 13, 1, true, Tail::LeftToTheDevice);
    EXPECT_EQ(second.count, 13u);
    EXPECT_TRUE(second.last);
    EXPECT_EQ(m_wire, (std::vector<SWirePiece>{{0x00, Bytes(0, 7)}, {0x10, Bytes(7, 7)}, {0x03, Bytes(14, 6)}}));
}

TEST_F(SdoDownloadSegments, ShortSegmentsThatHoldNoMoreGoShortAndBytesBeyondTheSizeStayOut)
{
    m_segments.Begin(8);
    EXPECT_EQ(Carry(0, 5, 0, false, Tail::LeftToTheDevice).count, 5u);
    const auto rest = Carry(5, 9, 1, false, Tail::LeftToTheDevice);
    EXPECT_EQ(rest.count, 3u);
    EXPECT_TRUE(rest.last);
    EXPECT_EQ(m_wire, (std::vector<SWirePiece>{{0x04, Bytes(0, 5)}, {0x19, Bytes(5, 3)}}));
}

TEST_F(SdoDownloadSegments, WithoutASizeTheDevicesLastMarkEndsTheTransfer)
{
    m_segments.Begin(std::nullopt);
    EXPECT_FALSE(Carry(0, 7, 0, false, Tail::LeftToTheDevice).last);
    EXPECT_TRUE(Carry(7, 0, 1, true, Tail::LeftToTheDevice).last);
    EXPECT_EQ(m_wire, (std::vector<SWirePiece>{{0x00, Bytes(0, 7)}, {0x1F, {}}}));  // an empty last segment
}

TEST_F(SdoDownloadSegments, SegmentsThatFitOneFrameKeepTheDevicesOwnToggle)
{
    m_segments.Begin(21);
    static_cast<void>(Carry(0, 7, 1, false, Tail::LeftToTheDevice));
    EXPECT_EQ(Carry(7, 7, 0, false, Tail::LeftToTheDevice).toggle, 0u);
    EXPECT_EQ(m_wire[0].command, 0x10);  // as the device sent it, right or wrong
    EXPECT_EQ(m_wire[1].command, 0x00);
}

TEST_F(SdoDownloadSegments, AnAnswerWithTheOtherToggleStopsTheSegment)
{
    m_segments.Begin(30);
    m_wrongAt = 1;
    const auto carried = Carry(0, 21, 0, false, Tail::Held);
    EXPECT_FALSE(carried.toggleMatched);
    EXPECT_EQ(carried.toggle, 1u);  // the other one, as the device counts
    EXPECT_EQ(carried.count, 7u);   // the first SDO segment only
    EXPECT_EQ(m_wire.size(), 2u);
}

}  // namespace
}  // namespace arvo
