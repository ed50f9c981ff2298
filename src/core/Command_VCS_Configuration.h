// src/core/Command_VCS_Configuration.h
#pragma once

// Application-layer command group 0x2: regulator gains, limits, velocity units, motor and sensor
// parameters and controller gains.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_Configuration : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_Configuration(uint32_t id);
    ~CCommand_VCS_Configuration() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitControllerGainCommand(uint32_t id);     // 0x20081, 0x20082
    bool InitPositionRegulatorCommand(uint32_t id);  // 0x20001..0x20004
    bool InitVelocityRegulatorCommand(uint32_t id);  // 0x20011..0x20014
    bool InitCurrentRegulatorCommand(uint32_t id);   // 0x20021, 0x20022
    bool InitLimitCommand(uint32_t id);              // 0x20031..0x20036
    bool InitUnitsCommand(uint32_t id);              // 0x20041, 0x20042
    bool InitMotorCommand(uint32_t id);              // 0x20051..0x20058
    bool InitSensorCommand(uint32_t id);             // 0x20061..0x20074
};

}  // namespace arvo
