// src/gateways/vcs_dcs/vosk/GatewayVCStoYelvo.h
#pragma once

// Family base of the application-to-device gateways of the YELVO drives: the VOSK family base
// with pre-built commands of the YELVO command class. The primitives and device sequences are the
// VOSK ones; the two families reach the same objects the same way.

#include "gateways/vcs_dcs/vosk/GatewayVCStoVosk.h"

namespace arvo {

class CGatewayVCStoYelvo : public CGatewayVCStoVosk {
public:
    CGatewayVCStoYelvo();
    ~CGatewayVCStoYelvo() override;

    /// 0x2100 subindex 1 on the YELVO.
    void SerialNumberObject(uint16_t& index, uint8_t& subIndex) const override;
};

}  // namespace arvo
