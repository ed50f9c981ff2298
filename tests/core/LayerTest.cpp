/*
 * Checks that GetLayerText names the five layer constants and gives an empty text, not a name, for
 * the numbers 5 and -1.
 */
#include "core/Layer.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(Layer, TextsOfTheLayerNumbers)
{
    EXPECT_EQ(GetLayerText(k_Layer_None), "No Layer");
    EXPECT_EQ(GetLayerText(k_Layer_Interface), "Interface Layer");
    EXPECT_EQ(GetLayerText(k_Layer_Protocol), "Protocol Layer");
    EXPECT_EQ(GetLayerText(k_Layer_Device), "Device Layer");
    EXPECT_EQ(GetLayerText(k_Layer_Application), "Application Layer");
    EXPECT_EQ(GetLayerText(5), "");
    EXPECT_EQ(GetLayerText(-1), "");
}

}  // namespace
}  // namespace arvo
