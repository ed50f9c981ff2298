// tests/integration/SegmentedWriteOnCia301NodeTest.cpp
// Object writes longer than one CAN frame holds, through the exports over "CANopen" against the
// tests' own CiA 301 node, on every path that reaches such a node: each family's application
// gateway hands its device gateway segments of its own size (ARVO P 127 bytes, never marked last;
// ARVO2 P, ARVO4, VOSK and YELVO up to 255; ARVO and ARVO2 up to 59), and every one of them must
// reach the node as CANopen segments of seven bytes, the toggle alternating from 0, the last one
// marked last with its unused bytes counted exactly when the object's bytes are all sent. The
// node then holds exactly the bytes written.

#include "support/Cia301Bench.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using SegmentBytes = std::vector<uint8_t>;
using SegmentFrame = CCia301CanNode::Frame8;

constexpr uint8_t k_SegmentNode = 5;
constexpr uint16_t k_SegmentObject = 0x1F50;  // a domain of up to 4096 bytes
constexpr uint8_t k_SegmentObjectSub = 1;
constexpr size_t k_SegmentObjectLargest = 4096;

struct SSegmentedSize {
    uint32_t size;
    size_t segments;      // CANopen segments after the initiate
    uint8_t lastCommand;  // the last one's: toggle << 4 | unused bytes << 1 | 1
};

// clang-format off
const SSegmentedSize k_SegmentedSizes[] = {
    {5,    1,   0x05},  // toggle 0, 2 unused
    {7,    1,   0x01},  // toggle 0, none unused
    {8,    2,   0x1D},  // toggle 1, 6 unused
    {13,   2,   0x13},  // toggle 1, 1 unused
    {127,  19,  0x0D},  // one whole ARVO P segment: toggle 0, 6 unused
    {128,  19,  0x0B},  // and one byte of the next
    {4000, 572, 0x19},  // toggle 1, 4 unused
};
// clang-format on

SegmentBytes Payload(uint32_t size)
{
    SegmentBytes bytes(size);
    for (uint32_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>((i * 7 + size) % 251);
    }
    return bytes;
}

// What a CiA 301 client sends for a segmented download of `payload`.
std::vector<SegmentFrame> SegmentedDownload(const SegmentBytes& payload)
{
    const auto size = static_cast<uint32_t>(payload.size());
    std::vector<SegmentFrame> frames{{0x21, static_cast<uint8_t>(k_SegmentObject), static_cast<uint8_t>(k_SegmentObject >> 8),
                                      k_SegmentObjectSub, static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                                      static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)}};
    uint8_t toggle = 0;
    for (size_t at = 0; at < payload.size(); at += 7) {
        const size_t count = std::min<size_t>(7, payload.size() - at);
        const bool last = at + count == payload.size();
        SegmentFrame frame{};
        frame[0] = static_cast<uint8_t>((toggle << 4) | (last ? ((7 - count) << 1) | 1 : 0));
        std::copy_n(payload.begin() + static_cast<std::ptrdiff_t>(at), count, frame.begin() + 1);
        frames.push_back(frame);
        toggle ^= 1U;
    }
    return frames;
}

class SegmentedWriteOnCia301Node : public ::testing::TestWithParam<SCia301Path> {
protected:
    void SetUp() override
    {
        m_bench.Node().DefineVariable(k_SegmentObject, k_SegmentObjectSub, {'o', 'l', 'd'}, k_SegmentObjectLargest);
        ASSERT_TRUE(m_bench.Open(GetParam()));
    }

    CCia301Bench m_bench{k_SegmentNode};
};

TEST_P(SegmentedWriteOnCia301Node, EveryByteGoesInSevenByteSegmentsAndTheNodeStoresExactlyThem)
{
    for (const SSegmentedSize& row : k_SegmentedSizes) {
        SCOPED_TRACE(row.size);
        const SegmentBytes payload = Payload(row.size);
        uint32_t written = 0;
        unsigned int code = 0;
        ASSERT_TRUE(VCS_SetObject(m_bench.Handle(), k_SegmentNode, k_SegmentObject, k_SegmentObjectSub,
                                  const_cast<uint8_t*>(payload.data()), row.size, &written, &code))
            << std::hex << code;
        EXPECT_EQ(code, 0u) << std::hex << code;
        EXPECT_EQ(written, row.size);
        const std::vector<SegmentFrame> requests = m_bench.Node().Requests();
        ASSERT_EQ(requests.size(), row.segments + 1);
        EXPECT_EQ(requests.back()[0], row.lastCommand);
        EXPECT_EQ(requests, SegmentedDownload(payload));
        EXPECT_EQ(m_bench.Node().Value(k_SegmentObject, k_SegmentObjectSub), payload);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SegmentedWriteOnCia301Node, ::testing::ValuesIn(k_Cia301Paths),
                         [](const ::testing::TestParamInfo<SCia301Path>& info) { return Cia301PathName(info.param); });

}  // namespace
}  // namespace arvo::test
