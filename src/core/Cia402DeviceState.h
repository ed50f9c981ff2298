// src/core/Cia402DeviceState.h
#pragma once

// The CiA 402 device state code that the drive gateways of every family decide on: the
// statusword reduced to the bits that name a state.

#include <cstdint>

namespace arvo {

// CiA 402 device states as DeviceStateFromStatusword gives them.
inline constexpr uint8_t k_State_NotReadyToSwitchOn = 0x00;
inline constexpr uint8_t k_State_SwitchOnDisabled = 0x40;
inline constexpr uint8_t k_State_ReadyToSwitchOn = 0x21;
inline constexpr uint8_t k_State_SwitchedOn = 0x23;
inline constexpr uint8_t k_State_OperationEnabled = 0x27;
inline constexpr uint8_t k_State_QuickStopActive = 0x07;
inline constexpr uint8_t k_State_FaultReactionActive = 0x0F;
inline constexpr uint8_t k_State_Fault = 0x08;

/// The state code of a statusword: the low byte with bit 5 cleared in the states that do not
/// define it, masked with 0x6F.
uint8_t DeviceStateFromStatusword(uint16_t statusword);

}  // namespace arvo
