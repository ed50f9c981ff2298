// tests/integration/ReadCountOnCia301NodeTest.cpp
// What an object read through the exports over "CANopen" reports as read, against the tests' own
// CiA 301 node, on every path that reaches such a node: an expedited answer that indicates its
// size tells how many bytes came, whatever room the caller's buffer has; one that indicates none
// brings its four bytes.

#include "support/Cia301Bench.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using CountBytes = std::vector<uint8_t>;
using CountFrame = CCia301CanNode::Frame8;

constexpr uint8_t k_CountNode = 6;
constexpr uint16_t k_CountObject = 0x2000;
constexpr uint8_t k_Filler = 0xEE;

struct SCountPath {
    SCia301Path path;
    // A read of a 100-byte object into four bytes: the code, and the abort that ends the
    // segmented transfer the server opened.
    uint32_t longIntoFourCode;
    uint32_t longIntoFourAbort;
};

// clang-format off
const SCountPath k_CountPaths[] = {
    {k_Cia301Paths[0], 0x10000001, 0x08000000},  // ARVO: "Internal error"
    {k_Cia301Paths[1], 0x10000001, 0x08000000},  // ARVO2
    {k_Cia301Paths[2], 0x1000000E, 0x08000000},  // ARVO4: "Buffer too small"
    {k_Cia301Paths[3], 0x1000000E, 0x08000000},  // VOSK
    {k_Cia301Paths[4], 0x1000000E, 0x08000000},  // YELVO
    {k_Cia301Paths[5], 0x10000001, 0},           // ARVO P under "DRIVE"
    {k_Cia301Paths[6], 0x10000001, 0},           // and under "PLC"
    {k_Cia301Paths[7], 0x51000001, 0x08000000},  // ARVO2 P: "Bad data size received"
};
// clang-format on

class ReadCountOnCia301Node : public ::testing::TestWithParam<SCountPath> {
protected:
    void SetUp() override
    {
        m_bench.Node().DefineFixed(k_CountObject, 1, {0x5A});
        m_bench.Node().DefineFixed(k_CountObject, 2, {0x34, 0x12});
        m_bench.Node().DefineFixed(k_CountObject, 3, {0x03, 0x02, 0x01});
        m_bench.Node().DefineFixed(k_CountObject, 4, {0x04, 0x03, 0x02, 0x01});
        ASSERT_TRUE(m_bench.Open(GetParam().path));
    }
    // Reads sub-index `subIndex` into a buffer of `room` bytes filled with k_Filler.
    bool Read(uint8_t subIndex, uint32_t room, CountBytes& buffer, uint32_t& read, unsigned int& code)
    {
        buffer.assign(room, k_Filler);
        read = 0xFFFF;
        return VCS_GetObject(m_bench.Handle(), k_CountNode, k_CountObject, subIndex, buffer.data(), room, &read,
                             &code) != 0;
    }

    CCia301Bench m_bench{k_CountNode};
};

TEST_P(ReadCountOnCia301Node, AnAnswerThatIndicatesItsSizeCountsThatManyBytesInAnyBuffer)
{
    for (uint8_t size = 1; size <= 4; ++size) {
        const CountBytes value = m_bench.Node().Value(k_CountObject, size);
        for (uint32_t room = size; room <= 4; ++room) {
            SCOPED_TRACE(std::to_string(size) + " bytes into " + std::to_string(room));
            CountBytes buffer;
            uint32_t read = 0;
            unsigned int code = 0;
            ASSERT_TRUE(Read(size, room, buffer, read, code)) << std::hex << code;
            EXPECT_EQ(code, 0u) << std::hex << code;
            EXPECT_EQ(read, size);
            EXPECT_EQ(CountBytes(buffer.begin(), buffer.begin() + size), value);
            // 0x4F, 0x4B, 0x47 or 0x43: expedited, the size indicated, 4 - size bytes unused.
            EXPECT_EQ(m_bench.Node().Requests(),
                      (std::vector<CountFrame>{{0x40, static_cast<uint8_t>(k_CountObject),
                                                static_cast<uint8_t>(k_CountObject >> 8), size, 0, 0, 0, 0}}));
        }
    }
}

// Without the size the answer's four bytes are the value as far as the client can tell: a buffer
// takes as many of them as it holds.
TEST_P(ReadCountOnCia301Node, AnAnswerWithoutItsSizeBringsItsFourBytes)
{
    m_bench.Node().AnswerExpeditedWithoutSize(true);
    for (uint32_t room = 1; room <= 4; ++room) {
        SCOPED_TRACE(room);
        CountBytes buffer;
        uint32_t read = 0;
        unsigned int code = 0;
        ASSERT_TRUE(Read(1, room, buffer, read, code)) << std::hex << code;
        EXPECT_EQ(read, room);
        CountBytes expected{0x5A, 0x00, 0x00, 0x00};
        expected.resize(room);
        EXPECT_EQ(buffer, expected);
    }
}

// A read of up to four bytes is one expedited request: an object the server sends segmented is
// refused, and the transfer the server opened for it ended there.
TEST_P(ReadCountOnCia301Node, ALongerObjectReadIntoFourBytesIsRefusedAndItsTransferEnded)
{
    constexpr uint16_t k_Long = 0x2001;
    m_bench.Node().DefineVariable(k_Long, 0, CountBytes(100, 0x42), 100);
    CountBytes buffer(4, k_Filler);
    uint32_t read = 0xFFFF;
    unsigned int code = 0;
    EXPECT_FALSE(VCS_GetObject(m_bench.Handle(), k_CountNode, k_Long, 0, buffer.data(), 4, &read, &code));
    EXPECT_EQ(code, GetParam().longIntoFourCode) << std::hex << code;
    EXPECT_EQ(read, 0u);
    const std::vector<CountFrame> requests = m_bench.Node().Requests();
    ASSERT_FALSE(requests.empty());
    const uint32_t abort = GetParam().longIntoFourAbort;
    EXPECT_EQ(requests.front(), (CountFrame{0x40, 0x01, 0x20, 0, 0, 0, 0, 0}));
    EXPECT_EQ(requests.back(),
              (CountFrame{0x80, 0x01, 0x20, 0, static_cast<uint8_t>(abort), static_cast<uint8_t>(abort >> 8),
                          static_cast<uint8_t>(abort >> 16), static_cast<uint8_t>(abort >> 24)}));
}

INSTANTIATE_TEST_SUITE_P(Paths, ReadCountOnCia301Node, ::testing::ValuesIn(k_CountPaths),
                         [](const ::testing::TestParamInfo<SCountPath>& info) { return Cia301PathName(info.param.path); });

}  // namespace
}  // namespace arvo::test
