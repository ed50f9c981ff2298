#pragma once

// Where an ARVO2 keeps each controller gain: the object index and sub-index of an
// ("EController", "EGain") pair. Both gain handlers of the ARVO2 gateway use this one mapping.

#include <cstdint>

namespace arvo {

class CControllerGainsArvo2 {
public:
    virtual ~CControllerGainsArvo2();

    /// Byte width of every gain object.
    static constexpr uint32_t kGainObjectSize = 2;

    /// The object of a gain; false, outputs untouched, for a pair the controller does not have
    /// (the caller reports "Controller gain not supported").
    bool GetGainObject(uint16_t controller, uint16_t gain, uint16_t& objectIndex, uint8_t& subIndex) const;
};

}  // namespace arvo
