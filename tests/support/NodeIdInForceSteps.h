// tests/support/NodeIdInForceSteps.h
#pragma once

// Steps for a command that a gateway runs call after call, as the layer above reuses it, while
// the "NodeId" in force changes between the calls: the gateway's setting, the command's own
// device-layer set, or both. Each request must go to the node in force at its call.

#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "core/ParameterSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>

namespace arvo::testing {

struct SNodeIdStep {
    const char* name;
    std::optional<uint8_t> setting;  // the gateway's NodeId; none: removed
    std::optional<uint8_t> command;  // the command's device-layer NodeId; none: no such set
    uint8_t addressed;               // the node the request goes to
};

inline constexpr SNodeIdStep k_NodeIdSteps[] = {
    {"setting", 1, std::nullopt, 1},
    {"setting changed", 5, std::nullopt, 5},
    {"command's own", 5, 7, 7},
    {"command's same again", 5, 7, 7},
    {"command's changed", 5, 9, 9},
    {"setting changed under the command's", 6, 9, 9},
    {"back to the setting", 6, std::nullopt, 6},
    {"setting removed", std::nullopt, std::nullopt, 0},
    {"command's without setting", std::nullopt, 3, 3},
};

// The command's device-layer set that the steps change: "NodeId" 0 to begin with.
inline CLayerParameterSet NodeIdDeviceLayer()
{
    CLayerParameterSet deviceLayer(k_Layer_Device);
    const uint8_t initial = 0;
    EXPECT_TRUE(deviceLayer.AddParameter("NodeId", &initial, 1, 0));
    return deviceLayer;
}

// Puts the step's NodeId into the gateway's settings and into the device-layer set, and hands the
// command a new layer stack with that set (none without a command's NodeId), as the layer above
// hands one down.
inline ::testing::AssertionResult ApplyNodeIdStep(const SNodeIdStep& step, CParameterSet& settings,
                                                  CLayerParameterSet& deviceLayer, CCommandRoot& command)
{
    if (step.setting) {
        if (!settings.SetParameterData("NodeId", &*step.setting, 1) &&
            !settings.AddParameter("NodeId", &*step.setting, 1, 0)) {
            return ::testing::AssertionFailure() << step.name << ": the setting";
        }
    } else {
        static_cast<void>(settings.RemoveParameter("NodeId"));
    }
    CLayerParameterStack stack;
    if (step.command) {
        if (!deviceLayer.SetParameterData("NodeId", &*step.command, 1) || !stack.PushParameterSet(deviceLayer)) {
            return ::testing::AssertionFailure() << step.name << ": the command's set";
        }
    }
    if (!command.SetLayerParameterStack(stack)) {
        return ::testing::AssertionFailure() << step.name << ": the command's stack";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace arvo::testing
