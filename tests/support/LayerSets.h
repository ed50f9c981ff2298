// tests/support/LayerSets.h
#pragma once

#include "core/CommandRoot.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"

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

// Gives the command a layer parameter stack of its own with that one set.
inline void GiveCommandLayerSet(CCommandRoot& command, const CLayerParameterSet& set)
{
    CLayerParameterStack stack;
    ASSERT_TRUE(stack.PushParameterSet(set));
    ASSERT_TRUE(command.SetLayerParameterStack(stack));
}

}  // namespace arvo::testing
