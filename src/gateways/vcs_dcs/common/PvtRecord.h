// src/gateways/vcs_dcs/common/PvtRecord.h
#pragma once

// The position-velocity-time record of the interpolated position buffer, as the families that
// have one lay it out: the position (32 bits), the velocity in 24 bits of two's complement and
// the time, little-endian.

#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <array>
#include <cstdint>
#include <optional>

namespace arvo {

inline constexpr uint32_t k_PvtRecordBytes = 8;
inline constexpr uint32_t k_PvtVelocityBytes = 3;

/// The record of a point; none when the velocity (signed, as the host means it) does not fit its
/// 24 bits, whose low bytes would be another velocity, often of the other sign.
inline std::optional<std::array<uint8_t, k_PvtRecordBytes>> PvtRecordOf(uint32_t position, uint32_t velocity,
                                                                        uint8_t time)
{
    if (!FitsSignedObject(static_cast<int32_t>(velocity), k_PvtVelocityBytes)) {
        return std::nullopt;
    }
    return std::array<uint8_t, k_PvtRecordBytes>{
        static_cast<uint8_t>(position),       static_cast<uint8_t>(position >> 8),
        static_cast<uint8_t>(position >> 16), static_cast<uint8_t>(position >> 24),
        static_cast<uint8_t>(velocity),       static_cast<uint8_t>(velocity >> 8),
        static_cast<uint8_t>(velocity >> 16), time};
}

}  // namespace arvo
