// sim/Cia402Drive.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace arvosim {

// States of the CiA 402 device state machine.
enum class EDriveState : uint8_t {
    NotReadyToSwitchOn,
    SwitchOnDisabled,
    ReadyToSwitchOn,
    SwitchedOn,
    OperationEnabled,
    QuickStopActive,
    FaultReactionActive,
    Fault,
};

// Where a family keeps what the drive takes or shows beyond the CiA 402 objects (index 0: the
// family has no such object).
struct SDriveObjects {
    uint16_t encoderLines;  // subindex 1: encoder lines per turn (4 increments each)
    uint16_t homePosition;  // subindex 0
    uint16_t homeOffset;    // subindex 0
    uint16_t currentActual;
    uint8_t currentActualSubIndex;
    uint16_t currentAveraged;
    uint8_t currentAveragedSubIndex;
    uint16_t velocityAveraged;  // subindex 1
};

// The ARVO4's objects.
SDriveObjects Arvo4DriveObjects();

// The CiA 402 drive of a simulated controller: the state machine driven by the controlword, profile
// position and velocity motion with trapezoidal ramps, homing and the cyclic synchronous modes, in
// simulated time. It takes its parameters from the dictionary and writes the statusword and the
// actual values back into it.
class CCia402Drive {
public:
    explicit CCia402Drive(CObjectDictionary& dictionary, const SDriveObjects& objects = Arvo4DriveObjects());

    // The state after power-on or a reset: switch on disabled, standing at position 0.
    void PowerOn(std::chrono::nanoseconds now);
    // Moves the simulated motor on to `now` and refreshes statusword and actual values.
    void Advance(std::chrono::nanoseconds now);
    // Reacts to a controlword that replaced `previous` (the drive has been advanced to now first).
    void OnControlword(uint16_t previous, uint16_t controlword);
    // Reacts to a new mode of operation.
    void OnModeOfOperation(int8_t mode);
    // A device error: fault reaction (stop with the quick stop deceleration), then fault.
    void RaiseFault();

    EDriveState State() const { return m_state; }

    static bool IsSupportedMode(int64_t mode);
    static bool IsSupportedHomingMethod(int64_t method);

private:
    enum class EHomingPhase : uint8_t { Idle, SearchSwitch, SearchIndex, MoveOffset, Done, Error };

    struct SSetPoint {
        double target;
    };

    void ApplyStateCommand(uint16_t previous, uint16_t controlword);
    void ApplyModeBits(uint16_t previous, uint16_t controlword);
    void StartSetPoint(bool relative, bool immediately);
    void StartHoming();
    void Step(double dt);
    void StepProfilePosition(double dt, bool halted);
    void StepHoming(double dt, bool halted);
    void RampVelocity(double command, double acceleration, double deceleration, double dt);
    bool MoveToward(double target, double speed, double acceleration, double deceleration, double dt);
    double TargetVelocity() const;  // increments per second, limited by the maximum profile velocity
    void StopWith(double deceleration, double dt);
    void UpdateObjects();
    uint16_t Statusword() const;
    void LeaveOperation();

    double IncrementsPerRpmSecond() const;  // velocity unit rpm -> increments per second
    double Param(uint16_t index, uint8_t subIndex = 0) const;

    CObjectDictionary& m_dictionary;
    SDriveObjects m_objects;
    EDriveState m_state = EDriveState::NotReadyToSwitchOn;
    std::chrono::nanoseconds m_now{0};
    double m_position = 0.0;      // increments
    double m_velocity = 0.0;      // increments per second
    double m_acceleration = 0.0;  // increments per second squared, last step
    double m_currentAveraged = 0.0;
    double m_velocityAveraged = 0.0;
    int8_t m_mode = 1;

    double m_target = 0.0;                // profile position target in increments
    bool m_targetActive = false;          // a set-point is being approached
    std::optional<SSetPoint> m_buffered;  // the next set-point, taken when the target is reached
    bool m_setPointAcknowledge = false;

    EHomingPhase m_homing = EHomingPhase::Idle;
    double m_homingGoal = 0.0;
    double m_homingDirection = 1.0;
};

}  // namespace arvosim
