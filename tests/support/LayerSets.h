// tests/support/LayerSets.h
#pragma once

#include "core/LayerParameterSet.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace arvo::testing {

// A layer parameter set of one byte value under the name.
inline CLayerParameterSet OneByteLayerSet(int32_t layer, const char* name, uint8_t value)
{
    CLayerParameterSet set(layer);
    EXPECT_TRUE(set.AddParameter(name, &value, 1, 0));
    return set;
}

}  // namespace arvo::testing
