/*
 * Checks how GetGainObject translates a pair of controller and gain numbers into an object index
 * and subindex, for every pair that is listed here and for a choice of pairs that must be refused.
 */
#include "catalogue/ControllerGainsArvo2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace arvo {
namespace {

// The pair that goes in, followed by the object index and subindex that must come out.
struct GainCase {
    uint16_t controller;
    uint16_t gain;
    uint16_t objectIndex;
    uint8_t subIndex;
};

TEST(ControllerGainsArvo2, MapsEveryListedGainToItsObject)
{
    // Gain and subindex are not the same number: gains 10 and 11 land on subindexes 4 and 5.
    // Controller 10 has no gain 3, and subindex 3 is accordingly absent from its rows.
    const GainCase cases[] = {
        {1, 1, 0x60F6, 1},   {1, 2, 0x60F6, 2},   {10, 1, 0x60F9, 1},  {10, 2, 0x60F9, 2},
        {10, 10, 0x60F9, 4}, {10, 11, 0x60F9, 5}, {20, 1, 0x60FB, 1},  {20, 2, 0x60FB, 2},
        {20, 3, 0x60FB, 3},  {20, 10, 0x60FB, 4}, {20, 11, 0x60FB, 5},
    };
    const CControllerGainsArvo2 gains;
    for (const GainCase& gainCase : cases) {
        uint16_t objectIndex = 0;
        uint8_t subIndex = 0;
        // ASSERT, since the outputs mean nothing for a pair that was refused.
        ASSERT_TRUE(gains.GetGainObject(gainCase.controller, gainCase.gain, objectIndex, subIndex))
            << gainCase.controller << "/" << gainCase.gain;
        EXPECT_EQ(objectIndex, gainCase.objectIndex);
        EXPECT_EQ(subIndex, gainCase.subIndex);
    }
}

// A caller may rely on its variables keeping their values when the answer is false.
TEST(ControllerGainsArvo2, RefusesPairsOutsideTheTableWithoutTouchingTheOutputs)
{
    const CControllerGainsArvo2 gains;
    // Covers known controllers with a gain they lack, such as gain 10, which 10 and 20 have but 1
    // does not, and the unknown controllers 0, 2 and 30.
    const std::pair<uint16_t, uint16_t> refused[] = {{1, 3}, {1, 10}, {10, 3}, {20, 4}, {0, 1}, {2, 1}, {30, 1}};
    for (const auto& [controller, gain] : refused) {
        // Start values that differ from every result in the table above, so any write to the
        // outputs shows.
        uint16_t objectIndex = 0xAAAA;
        uint8_t subIndex = 0xBB;
        EXPECT_FALSE(gains.GetGainObject(controller, gain, objectIndex, subIndex)) << controller << "/" << gain;
        EXPECT_EQ(objectIndex, 0xAAAA);
        EXPECT_EQ(subIndex, 0xBB);
    }
}

}  // namespace
}  // namespace arvo
