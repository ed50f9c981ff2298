// src/core/Command_VCS_OperationMode.h
#pragma once

// Application-layer command group 0xA: operation modes with their set points, homing, profile
// position and velocity, interpolated position, master encoder, step/direction and tuning.
// InitCommand empties the command first, so running it again replaces the whole definition.

#include "core/Command_VCS.h"

#include <cstdint>

namespace arvo {

class CCommand_VCS_OperationMode : public CCommand_VCS {
public:
    /// Defines the command from the id; an unknown id leaves the empty command of layer 4.
    explicit CCommand_VCS_OperationMode(uint32_t id);
    ~CCommand_VCS_OperationMode() override;

    /// Empties the command, gives it layer 4 and defines the id; false for an unknown id.
    bool InitCommand(uint32_t id);

    // Definition blocks: each defines an id of its own and returns true, else leaves the
    // command untouched and returns false.
    bool InitModeCommand(uint32_t id);                    // 0xA0001, 0xA0002
    bool InitCurrentModeCommand(uint32_t id);             // 0xA0011..0xA0016
    bool InitVelocityMustCommand(uint32_t id);            // 0xA0031, 0xA0032
    bool InitAnalogVelocitySetpointCommand(uint32_t id);  // 0xA0041..0xA0044
    bool InitPositionMustCommand(uint32_t id);            // 0xA0051, 0xA0052
    bool InitAnalogPositionSetpointCommand(uint32_t id);  // 0xA0061..0xA0064
    bool InitTorqueModeCommand(uint32_t id);              // 0xA0071..0xA0074
    bool InitHomingCommand(uint32_t id);                  // 0xA0081..0xA0086
    bool InitPositionProfileCommand(uint32_t id);         // 0xA0091..0xA0097
    bool InitProfileVelocityCommand(uint32_t id);         // 0xA00A1..0xA00A7
    bool InitInterpolatedPositionCommand(uint32_t id);    // 0xA00B1..0xA00B8
    bool InitMasterEncoderCommand(uint32_t id);           // 0xA00C1, 0xA00C2
    bool InitStepDirectionCommand(uint32_t id);           // 0xA00D1, 0xA00D2
};

}  // namespace arvo
