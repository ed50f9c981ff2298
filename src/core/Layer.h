// src/core/Layer.h
#pragma once

#include <cstdint>
#include <string_view>

namespace arvo {

// The numbers of the four command layers, counted from the wire up; a command, a layer parameter
// set and an error producer carry them as signed 32-bit integers.
constexpr int32_t k_Layer_None = 0;
constexpr int32_t k_Layer_Interface = 1;
constexpr int32_t k_Layer_Protocol = 2;
constexpr int32_t k_Layer_Device = 3;
constexpr int32_t k_Layer_Application = 4;

// "No Layer", "Interface Layer", "Protocol Layer", "Device Layer", "Application Layer";
// the empty text for any other number.
std::string_view GetLayerText(int32_t layer);

}  // namespace arvo
