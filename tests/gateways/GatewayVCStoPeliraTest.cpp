// tests/gateways/GatewayVCStoPeliraTest.cpp
#include "gateways/vcs_dcs/pelira/GatewayVCStoPelira.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace arvo::test {
namespace {

TEST(PeliraAxisObjectIndex, MovesOnlyTheAxisObjectsAndNeverWraps)
{
    struct Case {
        uint16_t axis;
        uint16_t index;
        uint16_t expected;
    };
    // Each axis above 1 shifts an index of the 0x6000 block by 0x800 and one of the 0x3000 block
    // by 0x300, so axis 8 gives 0x67FF + 7 * 0x800 = 0x9FFF and 0x32FF + 7 * 0x300 = 0x47FF.
    // 0x6800 and 0x3300 lie just past those blocks and stay as they are.
    const Case cases[] = {
        {1, 0x6041, 0x6041}, {2, 0x6041, 0x6841}, {3, 0x6041, 0x7041}, {2, 0x60FF, 0x68FF},
        {2, 0x30B1, 0x33B1}, {2, 0x30B0, 0x33B0}, {2, 0x1018, 0x1018}, {2, 0x2062, 0x2062},
        {2, 0x10F3, 0x10F3}, {2, 0x6800, 0x6800}, {2, 0x3300, 0x3300}, {0, 0x6041, 0x6041},
        {8, 0x67FF, 0x9FFF}, {8, 0x32FF, 0x47FF},
        // Beyond the last axis no object is named, rather than 0x6040 + 20 * 0x800 = 0x0040.
        {21, 0x6040, 0x0000}, {9, 0x6041, 0x0000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CGatewayVCStoPelira::GetAxisObjectIndex(c.axis, c.index), c.expected)
            << "axis " << c.axis << " index 0x" << std::hex << c.index;
    }
}

}  // namespace
}  // namespace arvo::test
