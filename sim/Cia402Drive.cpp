// sim/Cia402Drive.cpp
#include "sim/Cia402Drive.h"

#include "sim/Arvo4Objects.h"

#include <algorithm>
#include <cmath>

namespace arvosim {

namespace {

using namespace arvo4;

// Controlword bits.
constexpr uint16_t kCwSwitchOn = 0x0001;
constexpr uint16_t kCwEnableVoltage = 0x0002;
constexpr uint16_t kCwQuickStop = 0x0004;  // 0 = quick stop
constexpr uint16_t kCwEnableOperation = 0x0008;
constexpr uint16_t kCwNewSetPoint = 0x0010;  // also homing start
constexpr uint16_t kCwImmediately = 0x0020;
constexpr uint16_t kCwRelative = 0x0040;
constexpr uint16_t kCwFaultReset = 0x0080;
constexpr uint16_t kCwHalt = 0x0100;

// Statusword bits beyond the state code.
constexpr uint16_t kSwVoltageEnabled = 0x0010;
constexpr uint16_t kSwTargetReached = 0x0400;
constexpr uint16_t kSwModeBit12 = 0x1000;  // set-point acknowledge, speed zero, homing attained
constexpr uint16_t kSwModeBit13 = 0x2000;  // homing error

constexpr int8_t kModeProfilePosition = 1;
constexpr int8_t kModeProfileVelocity = 3;
constexpr int8_t kModeHoming = 6;
constexpr int8_t kModeCyclicPosition = 8;
constexpr int8_t kModeCyclicVelocity = 9;
constexpr int8_t kModeCyclicTorque = 10;

constexpr double kStepSeconds = 0.001;
// Enough for 20 s in steps of 1 ms; a longer gap is covered by the same number of longer steps.
constexpr int kMaxStepsPerAdvance = 20000;
// Time constant of the running averages of current and velocity.
constexpr double kAverageSeconds = 0.02;
constexpr double kFrictionCurrentMa = 40.0;
constexpr double kCurrentPerAcceleration = 0.02;  // mA per rpm/s
// No real switch or index exists: homing finds the switch one turn away, then the index a quarter
// turn back.
constexpr double kHomingSwitchTurns = 1.0;
constexpr double kHomingIndexTurns = 0.25;

// Zero has its own result, which lets RampVelocity treat a standstill as agreeing with either
// direction.
double Sign(double value)
{
    return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
}

}  // namespace

SDriveObjects Arvo4DriveObjects()
{
    // Filled by position, so the order must match the fields of SDriveObjects. kCurrentActual
    // appears twice, with sub-indexes 2 and 1.
    return {kEncoder1, kHomePosition, kHomeOffset, kCurrentActual, 2, kCurrentActual, 1, kVelocityAveraged};
}

CCia402Drive::CCia402Drive(CObjectDictionary& dictionary, const SDriveObjects& objects)
    : m_dictionary(dictionary), m_objects(objects)
{}

bool CCia402Drive::IsSupportedMode(int64_t mode)
{
    return mode == kModeProfilePosition || mode == kModeProfileVelocity || mode == kModeHoming ||
           mode == kModeCyclicPosition || mode == kModeCyclicVelocity || mode == kModeCyclicTorque;
}

bool CCia402Drive::IsSupportedHomingMethod(int64_t method)
{
    return (method >= -4 && method <= -1) || (method >= 1 && method <= 14) || (method >= 17 && method <= 30) ||
           method == 33 || method == 34 || method == 35 || method == 37;
}

double CCia402Drive::Param(uint16_t index, uint8_t subIndex) const
{
    return static_cast<double>(m_dictionary.Get(index, subIndex));
}

// The factor between rpm and the increments per second used internally. An encoder line counts as
// four increments: 1024 lines give 4096 per turn, and 4096 / 60 is about 68.27. Without a positive
// line count 4096 per turn is assumed, so the result is never zero and can be divided by.
double CCia402Drive::IncrementsPerRpmSecond() const
{
    const double lines = Param(m_objects.encoderLines, 1);
    return (lines > 0 ? 4.0 * lines : 4096.0) / 60.0;
}

void CCia402Drive::PowerOn(std::chrono::nanoseconds now)
{
    m_now = now;
    m_state = EDriveState::SwitchOnDisabled;  // not ready to switch on passes at once
    m_position = m_velocity = m_acceleration = 0.0;
    m_currentAveraged = m_velocityAveraged = 0.0;
    // The mode comes from the dictionary, so a value stored there is in force without a new write.
    m_mode = static_cast<int8_t>(m_dictionary.Get(kModesOfOperation, 0));
    m_targetActive = false;
    m_buffered.reset();
    m_setPointAcknowledge = false;
    m_homing = EHomingPhase::Idle;
    UpdateObjects();
}

void CCia402Drive::Advance(std::chrono::nanoseconds now)
{
    // A time that is not later moves nothing and only publishes the objects again.
    if (now <= m_now) {
        UpdateObjects();
        return;
    }
    const double total = std::chrono::duration<double>(now - m_now).count();
    m_now = now;
    // Rounds up, so no step exceeds 1 ms below the limit: 2.5 ms becomes three steps of about 0.83
    // ms. The lower bound of 1 keeps the division below valid.
    const int steps = std::clamp(static_cast<int>(std::ceil(total / kStepSeconds)), 1, kMaxStepsPerAdvance);
    const double dt = total / steps;
    for (int i = 0; i < steps; ++i) {
        Step(dt);
    }
    UpdateObjects();
}

void CCia402Drive::OnControlword(uint16_t previous, uint16_t controlword)
{
    // The state command goes first, so one controlword can both enable and start a move: 0x001F
    // after 0x0007 enables operation, then its new bit 4 starts the set-point.
    ApplyStateCommand(previous, controlword);
    if (m_state == EDriveState::OperationEnabled) {
        ApplyModeBits(previous, controlword);
    }
    // Second half of the set-point handshake: the acknowledge bit falls once the master clears bit
    // 4, in whatever state the drive is.
    if ((controlword & kCwNewSetPoint) == 0) {
        m_setPointAcknowledge = false;
    }
    UpdateObjects();
}

void CCia402Drive::ApplyStateCommand(uint16_t previous, uint16_t controlword)
{
    // Only a change from 0 to 1 counts, so a bit left set does not clear a later fault.
    const bool faultReset = (controlword & kCwFaultReset) != 0 && (previous & kCwFaultReset) == 0;
    if (m_state == EDriveState::Fault) {
        if (faultReset) {
            m_state = EDriveState::SwitchOnDisabled;
            m_dictionary.Set(kErrorRegister, 0, 0);
        }
        return;
    }
    if (m_state == EDriveState::FaultReactionActive || m_state == EDriveState::NotReadyToSwitchOn) {
        return;
    }
    if ((controlword & kCwFaultReset) != 0) {
        return;  // the state commands are defined with bit 7 clear
    }
    const bool disableVoltage = (controlword & kCwEnableVoltage) == 0;
    // Disable voltage takes precedence: with bit 1 clear, bit 2 no longer matters. So 0x0002 is a
    // quick stop and 0x0000 disables the voltage.
    const bool quickStop = !disableVoltage && (controlword & kCwQuickStop) == 0;
    const uint16_t low = controlword & 0x000F;
    // Bit 3 is ignored here, so 0x0006 and 0x000E both mean shutdown, whereas the two commands
    // below need all four bits to match.
    const bool shutdown = (low & 0x7) == 0x6;
    const bool switchOn = low == 0x7;
    const bool enableOperation = low == 0xF;

    const EDriveState before = m_state;
    switch (m_state) {
    case EDriveState::SwitchOnDisabled:
        if (shutdown) {
            m_state = EDriveState::ReadyToSwitchOn;
        }
        break;
    case EDriveState::ReadyToSwitchOn:
    case EDriveState::SwitchedOn:
        if (disableVoltage || quickStop) {
            m_state = EDriveState::SwitchOnDisabled;
        } else if (shutdown) {
            m_state = EDriveState::ReadyToSwitchOn;
        } else if (switchOn) {
            m_state = EDriveState::SwitchedOn;
        } else if (enableOperation) {
            // Also reached from ReadyToSwitchOn: 0x000F passes over SwitchedOn in a single
            // command.
            m_state = EDriveState::OperationEnabled;
        }
        break;
    case EDriveState::OperationEnabled:
        if (disableVoltage) {
            m_state = EDriveState::SwitchOnDisabled;
        } else if (quickStop) {
            m_state = EDriveState::QuickStopActive;
        } else if (shutdown) {
            m_state = EDriveState::ReadyToSwitchOn;
        } else if (switchOn) {
            m_state = EDriveState::SwitchedOn;
        }
        break;
    case EDriveState::QuickStopActive:
        if (disableVoltage) {
            m_state = EDriveState::SwitchOnDisabled;
        } else if (enableOperation && Param(kQuickStopOption) >= 5) {
            m_state = EDriveState::OperationEnabled;
        }
        break;
    default:
        break;
    }
    // Quick stop does not count as leaving, because the motor still has to ramp down and
    // LeaveOperation would set its velocity to zero at once.
    if (before == EDriveState::OperationEnabled || before == EDriveState::QuickStopActive) {
        if (m_state != EDriveState::OperationEnabled && m_state != EDriveState::QuickStopActive) {
            LeaveOperation();
        }
    }
    if (before != EDriveState::OperationEnabled && m_state == EDriveState::OperationEnabled) {
        // Enabling holds the present position; no old set-point moves the motor.
        m_target = m_position;
        m_targetActive = false;
        m_buffered.reset();
    }
}

void CCia402Drive::LeaveOperation()
{
    // Without power stage the motor is held still; a running set-point or homing is dropped.
    m_velocity = 0.0;
    m_acceleration = 0.0;
    m_targetActive = false;
    m_buffered.reset();
    // A finished homing is kept, so the statusword still reports it as attained after the drive is
    // enabled again.
    if (m_homing != EHomingPhase::Done) {
        m_homing = EHomingPhase::Idle;
    }
}

void CCia402Drive::ApplyModeBits(uint16_t previous, uint16_t controlword)
{
    // Bit 4 acts on its rising edge only; a controlword repeated with the bit set starts nothing a
    // second time.
    const bool rising = (controlword & kCwNewSetPoint) != 0 && (previous & kCwNewSetPoint) == 0;
    if (!rising) {
        return;
    }
    if (m_mode == kModeProfilePosition) {
        StartSetPoint((controlword & kCwRelative) != 0, (controlword & kCwImmediately) != 0);
    } else if (m_mode == kModeHoming) {
        StartHoming();
    }
}

void CCia402Drive::StartSetPoint(bool relative, bool immediately)
{
    const double value = Param(kTargetPosition);
    // Relative set-points add to the last target, as CiA 402 does by default.
    const double base = m_buffered ? m_buffered->target : m_target;
    const double target = relative ? base + value : value;
    m_setPointAcknowledge = true;
    // An immediate set-point replaces the running one and drops the waiting one. Otherwise it
    // waits, and since there is one place, a later set-point overwrites it.
    if (immediately || !m_targetActive) {
        m_target = target;
        m_targetActive = true;
        m_buffered.reset();
    } else {
        m_buffered = SSetPoint{target};
    }
}

void CCia402Drive::StartHoming()
{
    const int64_t method = m_dictionary.Get(kHomingMethod, 0);
    // Compared with 0 rather than 1, since the remainder of a negative odd method is -1 in C++.
    m_homingDirection = (method % 2 != 0) ? -1.0 : 1.0;  // odd methods search in negative direction
    // These two methods take the present place as home: the position gets a new value without any
    // motion.
    if (method == 35 || method == 37) {
        m_position = Param(m_objects.homePosition);
        m_velocity = 0.0;
        m_homing = EHomingPhase::Done;
        return;
    }
    // The factor times 60 is the increments of one turn, so with 1024 lines the goal lies 4096
    // increments away.
    m_homingGoal = m_position + m_homingDirection * kHomingSwitchTurns * 60.0 * IncrementsPerRpmSecond();
    m_homing = EHomingPhase::SearchSwitch;
}

void CCia402Drive::RaiseFault()
{
    // A fault already present is left alone, or a second call would send the drive from Fault back
    // into the reaction.
    if (m_state == EDriveState::Fault || m_state == EDriveState::FaultReactionActive) {
        return;
    }
    // Only a homing under way turns into an error; an idle or finished one keeps its phase.
    if (m_homing != EHomingPhase::Idle && m_homing != EHomingPhase::Done) {
        m_homing = EHomingPhase::Error;
    }
    m_targetActive = false;
    m_buffered.reset();
    // The velocity is left as it is: Step ramps it down and enters Fault at standstill.
    m_state = EDriveState::FaultReactionActive;
    UpdateObjects();
}

void CCia402Drive::OnModeOfOperation(int8_t mode)
{
    // Writing the present mode again must not drop a running set-point or homing.
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    m_targetActive = false;
    m_buffered.reset();
    // A relative set-point in the new mode then counts from where the motor is, not from an old
    // target.
    m_target = m_position;
    if (m_homing != EHomingPhase::Done) {
        m_homing = EHomingPhase::Idle;
    }
    UpdateObjects();
}

void CCia402Drive::RampVelocity(double command, double acceleration, double deceleration, double dt)
{
    // Acceleration applies only when the speed grows without reversing. Going from 100 to -300
    // starts with the deceleration, while any start from 0 uses the acceleration.
    const bool speedingUp = std::fabs(command) > std::fabs(m_velocity) && Sign(command) * Sign(m_velocity) >= 0;
    // At least 1 increment/s², so a ramp parameter of 0 cannot keep the velocity from ever
    // changing.
    const double rate = std::max(speedingUp ? acceleration : deceleration, 1.0);
    const double before = m_velocity;
    const double change = std::clamp(command - m_velocity, -rate * dt, rate * dt);
    m_velocity += change;
    // Taken from the change really made, which is smaller than the full rate in the step that
    // reaches the command.
    m_acceleration = (m_velocity - before) / dt;
}

void CCia402Drive::StopWith(double deceleration, double dt)
{
    // The last step removes exactly what is left, so the velocity becomes 0.0 itself; Step and
    // Statusword compare against that value.
    RampVelocity(0.0, deceleration, deceleration, dt);
    m_position += m_velocity * dt;
}

// Advances one step and returns true when the target is reached, with the position exactly on it
// and the velocity zero.
bool CCia402Drive::MoveToward(double target, double speed, double acceleration, double deceleration, double dt)
{
    const double toGo = target - m_position;
    // Fastest speed from which the deceleration still stops at the target: a trapezoid, or a
    // triangle when the distance is short.
    const double reachable = std::sqrt(2.0 * std::max(deceleration, 1.0) * std::fabs(toGo));
    RampVelocity(Sign(toGo) * std::min(speed, reachable), acceleration, deceleration, dt);
    const double stepped = m_velocity * dt;
    // A step that would reach or pass the target ends on it. The sign test keeps a motor still
    // braking out of the opposite direction from being put there by a long step the wrong way.
    if (std::fabs(toGo) < 1e-9 || (Sign(stepped) == Sign(toGo) && std::fabs(stepped) >= std::fabs(toGo))) {
        m_acceleration = -m_velocity / dt;
        m_position = target;
        m_velocity = 0.0;
        return true;
    }
    m_position += stepped;
    return false;
}

double CCia402Drive::TargetVelocity() const
{
    const double maximum = Param(kMaxProfileVelocity);
    // The limit holds in both directions, and a maximum of 0 keeps the target velocity at 0.
    return std::clamp(Param(kTargetVelocity), -maximum, maximum) * IncrementsPerRpmSecond();
}

void CCia402Drive::StepProfilePosition(double dt, bool halted)
{
    const double k = IncrementsPerRpmSecond();
    // Halt leaves the target active, so the move goes on once the halt bit is cleared.
    if (halted || !m_targetActive) {
        StopWith(Param(kProfileDeceleration) * k, dt);
        return;
    }
    const double maximum = Param(kMaxProfileVelocity);
    // Here a maximum of 0 means no limit, unlike in TargetVelocity.
    const double speed = std::min(Param(kProfileVelocity), maximum > 0 ? maximum : 1e12) * k;
    if (MoveToward(m_target, speed, Param(kProfileAcceleration) * k, Param(kProfileDeceleration) * k, dt)) {
        // The waiting set-point starts from standstill, as MoveToward has just stopped on the old
        // target. Since m_targetActive stays set, target reached is not reported in between.
        if (m_buffered) {
            m_target = m_buffered->target;
            m_buffered.reset();
        } else {
            m_targetActive = false;
        }
    }
}

void CCia402Drive::StepHoming(double dt, bool halted)
{
    const double k = IncrementsPerRpmSecond();
    // In the other phases there is no goal to move to, so the motor is only braked.
    const bool searching = m_homing == EHomingPhase::SearchSwitch || m_homing == EHomingPhase::SearchIndex ||
                           m_homing == EHomingPhase::MoveOffset;
    if (halted || !searching) {
        StopWith(Param(kHomingAcceleration) * k, dt);
        return;
    }
    const double speed =
        (m_homing == EHomingPhase::SearchIndex ? Param(kHomingSpeeds, 2) : Param(kHomingSpeeds, 1)) * k;
    const double acceleration = Param(kHomingAcceleration) * k;
    // The floor on the speed lets homing finish even when its speed object is 0.
    if (!MoveToward(m_homingGoal, std::max(speed, 1.0), acceleration, acceleration, dt)) {
        return;
    }
    switch (m_homing) {
    case EHomingPhase::SearchSwitch:
        // Goes back against the search direction: a quarter turn is 1024 increments with 1024
        // lines.
        m_homingGoal = m_position - m_homingDirection * kHomingIndexTurns * 60.0 * k;
        m_homing = EHomingPhase::SearchIndex;
        break;
    case EHomingPhase::SearchIndex:
        m_homingGoal = m_position + Param(m_objects.homeOffset);
        m_homing = EHomingPhase::MoveOffset;
        break;
    default:
        // The motor stands at the end of the offset move and that place is renamed to the home
        // position; the jump in value is no motion.
        m_position = Param(m_objects.homePosition);
        m_homing = EHomingPhase::Done;
        break;
    }
}

void CCia402Drive::Step(double dt)
{
    const double k = IncrementsPerRpmSecond();
    const bool halted = (m_dictionary.Get(kControlword, 0) & kCwHalt) != 0;
    switch (m_state) {
    case EDriveState::OperationEnabled:
        switch (m_mode) {
        case kModeProfilePosition:
            StepProfilePosition(dt, halted);
            break;
        case kModeProfileVelocity: {
            RampVelocity(halted ? 0.0 : TargetVelocity(), Param(kProfileAcceleration) * k,
                         Param(kProfileDeceleration) * k, dt);
            m_position += m_velocity * dt;
            break;
        }
        case kModeHoming:
            StepHoming(dt, halted);
            break;
        case kModeCyclicPosition: {
            const double before = m_position;
            // The position takes the target in one step without a ramp, and the velocity follows
            // from the difference: 10 increments in 1 ms give 10000 increments/s. With an
            // unchanged target the next step brings it back to 0.
            m_position = Param(kTargetPosition);
            const double velocity = (m_position - before) / dt;
            m_acceleration = (velocity - m_velocity) / dt;
            m_velocity = velocity;
            break;
        }
        case kModeCyclicVelocity:
            m_acceleration = (Param(kTargetVelocity) * k - m_velocity) / dt;
            m_velocity = Param(kTargetVelocity) * k;
            m_position += m_velocity * dt;
            break;
        default:
            StopWith(Param(kQuickStopDeceleration) * k, dt);
            break;
        }
        break;
    case EDriveState::QuickStopActive: {
        const double option = Param(kQuickStopOption);
        // Options 1 and 5 brake with the profile deceleration, the others with the quick stop
        // deceleration.
        const bool profileRamp = option == 1 || option == 5;
        StopWith((profileRamp ? Param(kProfileDeceleration) : Param(kQuickStopDeceleration)) * k, dt);
        if (m_velocity == 0.0 && option <= 4) {
            m_state = EDriveState::SwitchOnDisabled;
        }
        break;
    }
    case EDriveState::FaultReactionActive:
        StopWith(Param(kQuickStopDeceleration) * k, dt);
        // Fault comes only at standstill, so a master can see the reaction in the statusword while
        // the motor brakes.
        if (m_velocity == 0.0) {
            m_state = EDriveState::Fault;
        }
        break;
    default:
        m_velocity = 0.0;
        m_acceleration = 0.0;
        break;
    }
    // Friction follows the direction of motion, and dividing by k turns the acceleration into
    // rpm/s. Turning forward while gaining 1000 rpm/s takes 40 + 20 = 60 mA.
    const double current = (m_velocity != 0.0 ? Sign(m_velocity) * kFrictionCurrentMa : 0.0) +
                           kCurrentPerAcceleration * m_acceleration / k;
    // A step of 1 ms moves the averages by 0.05 of the gap. The cap at 1 keeps a step above 20 ms
    // from overshooting the present value.
    const double weight = std::min(1.0, dt / kAverageSeconds);
    m_currentAveraged += (current - m_currentAveraged) * weight;
    m_velocityAveraged += (m_velocity / k - m_velocityAveraged) * weight;
}

uint16_t CCia402Drive::Statusword() const
{
    uint16_t word = 0;
    switch (m_state) {
    case EDriveState::NotReadyToSwitchOn:
        word = 0x0000;
        break;
    case EDriveState::SwitchOnDisabled:
        word = 0x0040;
        break;
    case EDriveState::ReadyToSwitchOn:
        word = 0x0021 | kSwVoltageEnabled;
        break;
    case EDriveState::SwitchedOn:
        word = 0x0023 | kSwVoltageEnabled;
        break;
    case EDriveState::OperationEnabled:
        word = 0x0027 | kSwVoltageEnabled;
        break;
    case EDriveState::QuickStopActive:
        word = 0x0007 | kSwVoltageEnabled;
        break;
    case EDriveState::FaultReactionActive:
        word = 0x000F | kSwVoltageEnabled;
        break;
    case EDriveState::Fault:
        word = 0x0008;
        break;
    }
    const bool halted = (m_dictionary.Get(kControlword, 0) & kCwHalt) != 0;
    const bool still = m_velocity == 0.0;
    switch (m_mode) {
    case kModeProfilePosition:
        // A waiting set-point needs no test of its own, because one exists only while
        // m_targetActive is set.
        if ((!m_targetActive && still) || (halted && still)) {
            word |= kSwTargetReached;
        }
        if (m_setPointAcknowledge) {
            word |= kSwModeBit12;
        }
        break;
    case kModeProfileVelocity: {
        const double target = halted ? 0.0 : TargetVelocity();
        // Both sides come from floating-point ramps and products, hence a tolerance instead of
        // equality.
        if (std::fabs(m_velocity - target) < 1e-6) {
            word |= kSwTargetReached;
        }
        if (still) {
            word |= kSwModeBit12;
        }
        break;
    }
    case kModeHoming:
        if (m_homing == EHomingPhase::Done) {
            word |= kSwModeBit12 | kSwTargetReached;
        } else if (m_homing == EHomingPhase::Error) {
            word |= kSwModeBit13 | kSwTargetReached;
        } else if (m_homing == EHomingPhase::Idle || (halted && still)) {
            word |= kSwTargetReached;
        }
        break;
    default:
        break;
    }
    return word;
}

// Publishes the internal state to the dictionary. Rounding happens only here: position and
// velocity stay fractional inside, so slow motion is not lost between steps.
void CCia402Drive::UpdateObjects()
{
    const double k = IncrementsPerRpmSecond();
    // The same formula as in Step, where it feeds the average; both have to change together, or
    // the present and the averaged current drift apart.
    const double current = (m_velocity != 0.0 ? Sign(m_velocity) * kFrictionCurrentMa : 0.0) +
                           kCurrentPerAcceleration * m_acceleration / k;
    m_dictionary.Set(kStatusword, 0, Statusword());
    m_dictionary.Set(kModesDisplay, 0, m_mode);
    m_dictionary.Set(kPositionActual, 0, static_cast<int64_t>(std::llround(m_position)));
    m_dictionary.Set(kVelocityActual, 0, static_cast<int64_t>(std::llround(m_velocity / k)));
    m_dictionary.Set(m_objects.currentActual, m_objects.currentActualSubIndex,
                     static_cast<int64_t>(std::llround(current)));
    // Index 0 marks a model without this object, and nothing is written for it.
    if (m_objects.currentAveraged != 0) {
        m_dictionary.Set(m_objects.currentAveraged, m_objects.currentAveragedSubIndex,
                         static_cast<int64_t>(std::llround(m_currentAveraged)));
    }
    if (m_objects.velocityAveraged != 0) {
        m_dictionary.Set(m_objects.velocityAveraged, 1, static_cast<int64_t>(std::llround(m_velocityAveraged)));
    }
}

}  // namespace arvosim
