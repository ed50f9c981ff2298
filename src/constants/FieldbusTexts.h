// src/constants/FieldbusTexts.h
#pragma once

// The texts by which parameter export and import describe a device to its parameter files: the
// fieldbus and the controller type of an ARVO4 (compared byte for byte with the restrictions of
// a device description) and the name of the CAN network on which a node of an ARVO2 P sits.

#include <cstddef>
#include <cstdint>
#include <string>

namespace arvo {

// Objects of an ARVO4 that hold the codes, sub-index 0, one byte each.
constexpr uint16_t k_FieldbusObjectIndex = 0x2010;
constexpr uint16_t k_ControllerTypeObjectIndex = 0x2011;

extern const char k_FieldbusNone[];               // "None": code 0
extern const char k_FieldbusCan[];                // "CAN": code 1
extern const char k_FieldbusEtherCat[];           // "EtherCAT": code 2
extern const char k_ControllerTypeServo[];        // "Servo": code 0
extern const char k_ControllerTypePositioning[];  // "Positioning": code 1

// Text of a fieldbus code; false for any other code, and the text stays as it was.
bool GetFieldbusText(uint8_t code, std::string& text);

// Text of a controller-type code; false for any other code, and the text becomes empty.
bool GetControllerTypeText(uint8_t code, std::string& text);

// Name of an ARVO2 P network by its remote network id: "Master Network", "Internal Network",
// "Slave Network", and above 2 "Slave Network" with a blank and the id less one.
std::string GetPlcNetworkName(int32_t remoteNetworkId);

// Network under which a DCF-to-XDC conversion files its further devices (and their process
// object remapping), counted from 0: "Internal Network" for the first, "Slave Network" after.
const char* GetConvertedNetworkName(size_t furtherDeviceIndex);

}  // namespace arvo
