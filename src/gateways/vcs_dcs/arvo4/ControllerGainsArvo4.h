// src/gateways/vcs_dcs/arvo4/ControllerGainsArvo4.h
#pragma once

// Where an ARVO4 keeps each controller gain: the regulator object entry and its width of an
// ("EController", "EGain") pair. Both gain handlers of the ARVO4 drive gateway use this one map.

#include <cstdint>

namespace arvo {

class CErrorInfo;

class CControllerGainsArvo4 {
public:
    virtual ~CControllerGainsArvo4();

    /// The entry of a gain and its parameter type code (kTypeUInt32 or kTypeUInt16); false for a
    /// pair the map does not hold, with "Controller gain not supported" (no producer) in the
    /// error info and the outputs untouched.
    bool GetGainObject(uint16_t controller, uint16_t gain, uint16_t& objectIndex, uint16_t& subIndex,
                       uint32_t& dataType, CErrorInfo* errorInfo) const;
};

}  // namespace arvo
