// src/core/Layer.cpp
#include "core/Layer.h"

#include <array>

namespace arvo {

std::string_view GetLayerText(int32_t layer)
{
    static constexpr std::array<std::string_view, 5> k_texts = {
        "No Layer", "Interface Layer", "Protocol Layer", "Device Layer", "Application Layer",
    };
    if (layer < 0 || layer >= static_cast<int32_t>(k_texts.size()))
        return {};
    return k_texts[static_cast<size_t>(layer)];
}

}  // namespace arvo
