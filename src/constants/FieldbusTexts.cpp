// src/constants/FieldbusTexts.cpp
#include "constants/FieldbusTexts.h"

#include "constants/SharedTexts.h"

#include <array>

namespace arvo {

extern const char k_FieldbusNone[] = "None";
extern const char k_FieldbusCan[] = "CAN";
extern const char k_FieldbusEtherCat[] = "EtherCAT";
extern const char k_ControllerTypeServo[] = "Servo";
extern const char k_ControllerTypePositioning[] = "Positioning";

namespace {

// Indexed by the device's code.
constexpr std::array<const char*, 3> k_FieldbusTexts = {k_FieldbusNone, k_FieldbusCan, k_FieldbusEtherCat};
constexpr std::array<const char*, 2> k_ControllerTypeTexts = {k_ControllerTypeServo, k_ControllerTypePositioning};
constexpr std::array<const char*, 3> k_PlcNetworkNames = {k_MasterNetwork, k_InternalNetwork, k_SlaveNetwork};

}  // namespace

bool GetFieldbusText(uint8_t code, std::string& text)
{
    if (code >= k_FieldbusTexts.size()) {
        return false;
    }
    text = k_FieldbusTexts[code];
    return true;
}

bool GetControllerTypeText(uint8_t code, std::string& text)
{
    if (code >= k_ControllerTypeTexts.size()) {
        text.clear();
        return false;
    }
    text = k_ControllerTypeTexts[code];
    return true;
}

std::string GetPlcNetworkName(int32_t remoteNetworkId)
{
    if (remoteNetworkId >= 0 && static_cast<size_t>(remoteNetworkId) < k_PlcNetworkNames.size()) {
        return k_PlcNetworkNames[static_cast<size_t>(remoteNetworkId)];
    }
    return std::string(k_SlaveNetwork) + ' ' + std::to_string(static_cast<int64_t>(remoteNetworkId) - 1);
}

const char* GetConvertedNetworkName(size_t furtherDeviceIndex)
{
    return furtherDeviceIndex == 0 ? k_InternalNetwork : k_SlaveNetwork;
}

}  // namespace arvo
