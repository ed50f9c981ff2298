// src/paramexport/rules/MotorSensorParameterException.cpp
#include "paramexport/rules/MotorSensorParameterException.h"

#include "constants/CiaObjects.h"
#include "core/ErrorCodes.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ImportPlanRecorder.h"
#include "paramexport/ImportWritePlan.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "util/QorDataConversion.h"

#include <string>

namespace arvo {

namespace {

using Order = std::vector<SRuleObjectAddress>;

// ARVO4, VOSK and PELIRA overwrite the sub-entries 1 to 3 of this object with preparatory values
// before the motor data is written. They save the file's bytes first and put them back before the
// final ordered pass.
constexpr uint16_t k_AxisConfiguration = 0x3000;
constexpr uint8_t k_SensorsConfiguration = 1;
constexpr uint8_t k_SensorConfiguration = 2;  // the main sensor's type
constexpr uint8_t k_AxisConfigurationMisc = 3;

// The list and the order after the preparation, shared by ARVO4, VOSK, YELVO and PELIRA.
const Order& MotorSensorParameterExceptionArvo4Objects()
{
    // This list decides which entries are taken, and its sequence has no effect on writing.
    // Arvo4Order must name the same 18 addresses: one missing there would be held and counted in
    // m_count but not written.
    static const Order objects = {{0x3000, 1},
                                  {0x3000, 2},
                                  {0x3000, 3},
                                  {0x3001, 3},
                                  {0x3010, 1},
                                  {0x3020, 1},
                                  {k_Cia402_MaxProfileVelocity, 0},
                                  {k_Cia402_MaxMotorSpeed, 0},
                                  {k_Cia402_ProfileVelocity, 0},
                                  {k_Cia402_ProfileAcceleration, 0},
                                  {k_Cia402_ProfileDeceleration, 0},
                                  {k_Cia402_QuickStopDeceleration, 0},
                                  {k_Cia402_HomingSpeeds, 1},
                                  {k_Cia402_HomingSpeeds, 2},
                                  {k_Cia402_HomingAcceleration, 0},
                                  {k_Cia402_VelocityOffset, 0},
                                  {k_Cia402_MaxAcceleration, 0},
                                  {k_Cia402_MotorType, 0}};
    return objects;
}

// The sequence of the final pass. The entries 0x3001.3, 0x3010.1 and 0x3020.1 go out before the
// motor type and the axis configuration, and the speeds and accelerations come last, with the
// maximum motor speed ahead of the profile velocities.
const Order& Arvo4Order()
{
    static const Order order = {{0x3001, 3},
                                {0x3010, 1},
                                {0x3020, 1},
                                {k_Cia402_MotorType, 0},
                                {0x3000, 1},
                                {0x3000, 2},
                                {0x3000, 3},
                                {k_Cia402_MaxMotorSpeed, 0},
                                {k_Cia402_MaxProfileVelocity, 0},
                                {k_Cia402_ProfileVelocity, 0},
                                {k_Cia402_HomingSpeeds, 1},
                                {k_Cia402_HomingSpeeds, 2},
                                {k_Cia402_VelocityOffset, 0},
                                {k_Cia402_MaxAcceleration, 0},
                                {k_Cia402_ProfileAcceleration, 0},
                                {k_Cia402_ProfileDeceleration, 0},
                                {k_Cia402_QuickStopDeceleration, 0},
                                {k_Cia402_HomingAcceleration, 0}};
    return order;
}

// Returns a filtered copy in the same sequence and leaves the shared static lists unchanged.
// Taking {0x3020, 1} out of the 18 addresses of Arvo4Order leaves 17; an address in left that the
// order does not contain has no effect.
Order Without(const Order& order, std::initializer_list<SRuleObjectAddress> left)
{
    Order result;
    for (const SRuleObjectAddress& address : order) {
        if (std::find(left.begin(), left.end(), address) == left.end())
            result.push_back(address);
    }
    return result;
}

// Puts the file's bytes back into an entry whose value a preparation changed.
void RestoreBytes(CObjectEntry* entry, const std::vector<uint8_t>& bytes)
{
    if (entry == nullptr)
        return;
    // Empty bytes mean the entry had no value before the preparation. It is cleared again, because
    // otherwise the preparatory value would stay in it and pass for the file's.
    if (bytes.empty())
        entry->ClearValue();
    else
        entry->SetValue(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// The raw bytes of a parameter entry's own value, whatever its access allows.
std::vector<uint8_t> RawBytes(const CParameterEntry* entry)
{
    // Returns a copy, so a later SetValue on the entry cannot change the saved bytes. A null entry
    // or one without a value buffer gives an empty vector.
    const uint8_t* data = nullptr;
    size_t length = 0;
    if (entry == nullptr || !entry->GetValueBuffer(data, length))
        return {};
    return std::vector<uint8_t>(data, data + length);
}

// Files an object the import needs but the file lacks as an error reading the file, so that the
// failed import names its cause and carries an error code.
bool ReportMissingInFile(CParameterExportImportReportHandling* report, CExportImportCommunicationWrapperBase* wrapper,
                         uint16_t index, uint8_t subIndex)
{
    // Without a report nothing can be filed and the result is false. Without a wrapper the error
    // is still filed, with an empty text.
    if (report == nullptr)
        return false;
    std::string errorText;
    if (wrapper != nullptr)
        wrapper->GetErrorText(k_Error_BadParameter, errorText);
    return report->AddObjectError(CParameterDevice::k_ObjectErrorProcess, index, subIndex, {}, {}, k_Error_BadParameter,
                                  errorText);
}

}  // namespace

// --- shared ---------------------------------------------------------------------------------

CObjectOrderParameterException::CObjectOrderParameterException(std::vector<SRuleObjectAddress> addresses)
    : m_held(std::move(addresses))
{}

CObjectOrderParameterException::~CObjectOrderParameterException() = default;

// The count and the held entries must be cleared together, since WriteHeld moves the progress by
// m_count. The WriteHeld methods call this after their final pass, so the next import starts with
// nothing held.
bool CObjectOrderParameterException::Reset()
{
    m_held.Clear();
    m_count = 0;
    return true;
}

// Returning false tells the caller that the entry was not taken here. The count goes up only after
// Hold has accepted the entry, so it can serve as this rule's share of the progress.
bool CObjectOrderParameterException::TakeObject(CObjectEntry* entry)
{
    if (entry == nullptr || !m_held.Hold({entry->GetIndex(), entry->m_subIndex}, entry))
        return false;
    ++m_count;
    return true;
}

// Addresses that nothing was taken for are skipped without moving the position: with 5 entries
// held out of 18 addresses, the position moves by 5. A failed write makes the result false but
// does not end the loop, so the later entries are still tried.
bool CObjectOrderParameterException::WriteInOrder(const std::vector<SRuleObjectAddress>& order,
                                                  CParameterProcessBase* process, int32_t& position,
                                                  const RunningFlag* running) const
{
    bool result = true;
    for (const SRuleObjectAddress& address : order) {
        CObjectEntry* entry = m_held.Find(address);
        if (entry == nullptr)
            continue;
        if (!WriteObjectWhileRunning(*entry, running))
            result = false;
        PostPosition(process, ++position);
    }
    return result;
}

// Overwrites the entry's own value and leaves it that way, so the caller must save the file's
// bytes beforehand and restore them afterwards. With report false a refusal is seen only in the
// return value and in errorCode, which suits attempts that are allowed to fail.
bool CObjectOrderParameterException::WriteFourBytes(CObjectEntry& entry, uint32_t value, const RunningFlag* running,
                                                    bool report, uint32_t* errorCode) const
{
    const std::vector<uint8_t> bytes = FourByteValue(value);
    entry.SetValue(bytes.data(), 4);
    // A stopped import or an absent wrapper counts as success, and nothing is sent. The entry has
    // already been changed by then, so restoring it is needed on this path too.
    if (!IsRunning(running) || m_communication == nullptr)
        return true;
    uint32_t code = 0;
    if (m_communication->WriteObjectEntry(&entry, &code))
        return true;
    if (report)
        ReportObjectError(&entry, code);
    if (errorCode != nullptr)
        *errorCode = code;
    return false;
}

// --- ARVO -----------------------------------------------------------------------------------

CBlockCommutationParameterException::CBlockCommutationParameterException()
    : CObjectOrderParameterException({{0x2210, 1},
                                      {0x2210, 2},
                                      {k_Cia402_MaxProfileVelocity, 0},
                                      {k_Cia402_ProfileVelocity, 0},
                                      {k_Cia402_MotorType, 0},
                                      {k_Cia402_MotorData, 3},
                                      {k_Cia402_MotorData, 4}})
{}

// The hardware version selects one of two write sequences. If it cannot be read, none of the held
// entries is written and the result is false, yet the progress still moves past them and the
// entries are released.
bool CBlockCommutationParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                    const RunningFlag* running)
{
    constexpr uint16_t k_SensorTypeFirstVersion = 0x2020;  // from here the sensor type is set to 1 first
    constexpr uint16_t k_Hall = 3;                         // a hall sensor has no encoder resolution
    // The position counts the single writes while progress jumps straight to the end of this
    // rule's share. Starting at 10 with 7 entries held, position runs up from 10 and progress is
    // already 17.
    int32_t position = progress;
    progress += m_count;
    uint16_t version = 0;
    uint32_t code = 0;
    bool result = m_communication != nullptr && m_communication->GetHardwareVersion(&version, &code);
    if (result) {
        CObjectEntry* sensorType = Held(0x2210, 2);
        // A sensor type that is not held or yields no two-byte value counts as 0. That differs
        // from k_Hall, so the encoder resolution stays in the order.
        const uint16_t type = sensorType != nullptr ? TwoByteValue(*sensorType).value_or(0) : 0;
        // The encoder resolution (0x2210.1) is written only for a sensor that has one.
        const auto withEncoder = [type](const Order& order) {
            return type == k_Hall ? Without(order, {{0x2210, 1}}) : order;
        };
        Order order;
        // Versions below 0x2020, such as 0x2019, take the motor type first and the sensor type
        // right after it, without a preparatory write.
        if (version < k_SensorTypeFirstVersion) {
            order = withEncoder({{k_Cia402_MotorType, 0},
                                 {0x2210, 2},
                                 {k_Cia402_MotorData, 3},
                                 {0x2210, 1},
                                 {k_Cia402_MaxProfileVelocity, 0},
                                 {k_Cia402_MotorData, 4},
                                 {k_Cia402_ProfileVelocity, 0}});
            result = WriteInOrder(order, process, position, running);
        } else {
            if (sensorType != nullptr) {
                // The file's own bytes go back after the preparatory 1, whatever their length.
                const std::vector<uint8_t> fileBytes = sensorType->GetValueBytes();
                // The entry itself carries the preparatory 1, so its bytes must be back before
                // WriteInOrder reaches 0x2210.2 below. Otherwise the controller would end up with
                // 1 instead of the file's sensor type.
                SetTwoBytes(*sensorType, 1);
                result = WriteObjectWhileRunning(*sensorType, running) && result;
                RestoreBytes(sensorType, fileBytes);
            }
            order = withEncoder({{k_Cia402_MotorData, 3},
                                 {0x2210, 1},
                                 {k_Cia402_MotorType, 0},
                                 {0x2210, 2},
                                 {k_Cia402_MaxProfileVelocity, 0},
                                 {k_Cia402_MotorData, 4},
                                 {k_Cia402_ProfileVelocity, 0}});
            // The call stands left of && so that the ordered pass runs even when the preparatory
            // write has failed. The other WriteHeld methods that combine results this way depend
            // on the same operand order.
            result = WriteInOrder(order, process, position, running) && result;
        }
    }
    // Closes the gap left by skipped addresses. With a hall sensor and all 7 entries held, 6 are
    // written, and this post accounts for the seventh.
    PostPosition(process, progress);
    Reset();
    return result;
}

// --- ARVO2, ARVO3 ---------------------------------------------------------------------------

namespace {

// Serves both as the list of entries to take and as the write order, so the two cannot drift
// apart. The notation and dimension indices stand before the velocities and accelerations, whose
// values are expressed in those units.
const Order& Arvo2Order()
{
    static const Order order = {{0x2220, 0},
                                {k_Cia402_MotorData, 3},
                                {k_Cia402_MotorType, 0},
                                {0x2210, 2},
                                {0x2230, 1},
                                {0x2230, 2},
                                {k_Cia402_PositionNotationIndex, 0},
                                {k_Cia402_PositionDimensionIndex, 0},
                                {k_Cia402_VelocityNotationIndex, 0},
                                {k_Cia402_VelocityDimensionIndex, 0},
                                {k_Cia402_AccelerationNotationIndex, 0},
                                {k_Cia402_AccelerationDimensionIndex, 0},
                                {k_Cia402_MotorData, 4},
                                {0x2230, 3},
                                {k_Cia402_MaxProfileVelocity, 0},
                                {k_Cia402_MaxAcceleration, 0},
                                {k_Cia402_ProfileVelocity, 0},
                                {k_Cia402_ProfileAcceleration, 0},
                                {k_Cia402_ProfileDeceleration, 0},
                                {k_Cia402_HomingSpeeds, 1},
                                {k_Cia402_HomingSpeeds, 2},
                                {k_Cia402_HomingAcceleration, 0}};
    return order;
}

}  // namespace

CArvo2RegAndSensorConfigurationException::CArvo2RegAndSensorConfigurationException()
    : CObjectOrderParameterException(Arvo2Order())
{}

// No preparation is needed here, so no bytes are saved or restored. Each address in the order is
// also one that can be held, and the steps of WriteInOrder therefore add up to the number of
// entries taken.
bool CArvo2RegAndSensorConfigurationException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                         const RunningFlag* running)
{
    if (m_communication == nullptr)
        return false;
    // The progress itself moves entry by entry, so nothing else is posted afterwards.
    const bool result = WriteInOrder(Arvo2Order(), process, progress, running);
    Reset();
    return result;
}

// --- ARVO4 ----------------------------------------------------------------------------------

CArvo4MotorSensorParameterException::CArvo4MotorSensorParameterException()
    : CObjectOrderParameterException(MotorSensorParameterExceptionArvo4Objects())
{}

// The two remembered controller answers are dropped along with the held entries. If they were
// kept, the next import could decide on the preparation with values read from another controller.
bool CArvo4MotorSensorParameterException::Reset()
{
    m_controllerType = k_NotRead;
    m_sensorTypeDefault = k_NotRead;
    return CObjectOrderParameterException::Reset();
}

// Reads one byte at most once per pass and remembers it in cache. A failed read is not remembered,
// so the next call asks again; value is then left untouched and errorCode is set, to 0 when there
// is no wrapper.
bool CArvo4MotorSensorParameterException::ReadCached(uint16_t index, uint8_t subIndex, uint8_t& cache, uint8_t& value,
                                                     uint32_t* errorCode)
{
    if (cache == k_NotRead) {
        uint8_t byte = 0;
        uint32_t code = 0;
        if (m_communication == nullptr || !m_communication->ReadObject(index, subIndex, &byte, 1, &code)) {
            if (errorCode != nullptr)
                *errorCode = code;
            return false;
        }
        cache = byte;
    }
    value = cache;
    return true;
}

// A failed read counts as not being a servo controller, so the caller goes on to the next check.
bool CArvo4MotorSensorParameterException::IsServoController()
{
    uint8_t type = 0;
    return ReadCached(0x2011, 0, m_controllerType, type) && type == 0;
}

// The default comes from the description text of the held sensor entry, read as hexadecimal or
// decimal according to its format. An entry that is not held and a text that cannot be parsed both
// give 0, which looks the same as a real default of 0.
uint32_t CArvo4MotorSensorParameterException::GetDefaultValue() const
{
    const CObjectEntry* entry = Held(k_AxisConfiguration, k_SensorConfiguration);
    if (entry == nullptr)
        return 0;
    CQorDataConversion conversion;
    uint32_t value = 0;
    const bool parsed = conversion.GetNumberFormat(entry->m_defaultValue) == kQorNumberHexadecimal
                            ? conversion.HexStringToUInt32(entry->m_defaultValue, &value, true)
                            : conversion.DecStringToUInt32(entry->m_defaultValue, &value, true);
    return parsed ? value : 0;
}

// The planning counterpart of ReadCached. It separates a controller that lacks the object, which
// is a normal answer, from one that fails to answer, which becomes a problem in the plan and ends
// the preparation.
bool CArvo4MotorSensorParameterException::ReadForPlan(CImportWritePlan& plan, uint16_t index, uint8_t subIndex,
                                                      uint8_t& cache, uint8_t absent, uint8_t& value)
{
    uint32_t errorCode = 0;
    if (ReadCached(index, subIndex, cache, value, &errorCode))
        return true;
    // The substitute value goes to the caller only and is not put into the cache, so the cache
    // holds nothing but real answers.
    if (errorCode == k_Error_SdoObjectDoesNotExist) {
        value = absent;
        return true;
    }
    // An error code of 0, as when there is no wrapper, is replaced by k_Error_BadParameter so that
    // the problem does not carry a success code.
    plan.AddProblem(index, subIndex, std::string(),
                    FormatEntryText("the controller does not answer this read, which the sensor configuration's "
                                    "preparation needs (error 0x%.8X)",
                                    errorCode),
                    errorCode != 0 ? errorCode : k_Error_BadParameter);
    return false;
}

// Plans the same decision that PrepareSensorConfiguration takes after a refusal. The controller is
// asked beforehand, and what would follow a refusal is attached to the write as a note.
bool CArvo4MotorSensorParameterException::PlanSensorPreparation(CImportWritePlan& plan, CObjectEntry& entry,
                                                                uint32_t fileValue, const RunningFlag* running)
{
    constexpr uint8_t k_Servo = 0;
    CImportWritePlan::SNote note{"the sensor configuration's preparation", 0, CImportWritePlan::ERefusal::Accepted,
                                 std::nullopt};
    uint8_t controllerType = 0;
    uint8_t needsNoPreparation = 0;
    // A controller without 0x2011 is given k_Servo + 1, which is 1, and so is handled as no servo
    // controller. This agrees with IsServoController, where a failed read also gives false.
    if (!ReadForPlan(plan, 0x2011, 0, m_controllerType, k_Servo + 1, controllerType))
        return false;
    if (controllerType != k_Servo) {
        if (!ReadForPlan(plan, 0x2EC9, 0x0A, m_sensorTypeDefault, 0, needsNoPreparation))
            return false;
        const uint32_t defaultValue = GetDefaultValue();
        // A fallback is noted only where the direct path would write one. With a default of 3, a
        // file value of 5 gets the fallback 3, while a file value of 3 gets none, because the
        // final pass writes that value anyway.
        if (needsNoPreparation != 1 && fileValue != defaultValue) {
            note.reason += ", the description's default where it is refused";
            note.fallback = FourByteValue(defaultValue);
        }
    }
    // The note is set just around this one write and cleared straight after it, so it does not
    // stay attached to the ordered writes that follow. The write's result is not used, since a
    // refusal is already covered by the note.
    plan.SetNote(std::move(note));
    WriteFourBytes(entry, 1, running, false);
    plan.ClearNote();
    return true;
}

// Brings the sensor type to the neutral value 1 before the motor data is written. It leaves the
// entry holding a preparatory value, and WriteHeld restores the file's bytes. A file value that is
// already 1 needs no step.
bool CArvo4MotorSensorParameterException::PrepareSensorConfiguration(CObjectEntry& entry, uint32_t fileValue,
                                                                     const RunningFlag* running)
{
    if (fileValue == 1)
        return true;
    if (CImportWritePlan* plan = CImportPlanRecorder::PlanOf(m_communication))
        return PlanSensorPreparation(*plan, entry, fileValue, running);
    // The refusal is not reported, because the checks below may find that it does no harm.
    if (WriteFourBytes(entry, 1, running, false))
        return true;
    // Some controllers refuse the neutral sensor type; a servo controller, or one whose sensor
    // type needs no preparation, is left as it is, others get the description's default.
    uint8_t needsNoPreparation = 0;
    // The order matters: 0x2EC9.0x0A is read only when the controller is not a servo. If that read
    // fails, the code falls through to the default value.
    if (IsServoController() ||
        (ReadCached(0x2EC9, 0x0A, m_sensorTypeDefault, needsNoPreparation) && needsNoPreparation == 1))
        return true;
    const uint32_t defaultValue = GetDefaultValue();
    // When the file holds the default, the extra write is left out and the step counts as done.
    // Otherwise this is the last attempt, so its failure is reported and makes the import fail.
    return fileValue == defaultValue || WriteFourBytes(entry, defaultValue, running, true);
}

// Runs in three stages: set the axis configuration to neutral values, put the file's bytes back,
// then write all held entries in Arvo4Order. A failure in one stage is kept in the result but does
// not stop the later ones.
bool CArvo4MotorSensorParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                    const RunningFlag* running)
{
    int32_t position = progress;
    progress += m_count;
    if (m_communication == nullptr)
        return false;
    bool result = true;
    CObjectEntry* sensors = Held(k_AxisConfiguration, k_SensorsConfiguration);
    CObjectEntry* sensor = Held(k_AxisConfiguration, k_SensorConfiguration);
    CObjectEntry* misc = Held(k_AxisConfiguration, k_AxisConfigurationMisc);
    // The bytes are copied before the first WriteFourBytes, which overwrites the entries. An entry
    // that is not held gives an empty vector, which RestoreBytes ignores along with the null
    // entry.
    const std::vector<uint8_t> s1 = sensors != nullptr ? sensors->GetValueBytes() : std::vector<uint8_t>{};
    const std::vector<uint8_t> s2 = sensor != nullptr ? sensor->GetValueBytes() : std::vector<uint8_t>{};
    const std::vector<uint8_t> s3 = misc != nullptr ? misc->GetValueBytes() : std::vector<uint8_t>{};
    if (sensors != nullptr && FourBytes(s1) != 0)
        result = WriteFourBytes(*sensors, 0, running, true) && result;
    if (sensor == nullptr) {
        // Motor and sensor objects need the sensor configuration.
        result = m_count == 0;
        if (!result) {
            ReportMissingInFile(m_reportHandling, m_communication, k_AxisConfiguration, k_SensorConfiguration);
            if (CImportWritePlan* plan = CImportPlanRecorder::PlanOf(m_communication))
                plan->AddProblem(k_AxisConfiguration, k_SensorConfiguration, std::string(),
                                 "Motor and sensor objects need the sensor configuration", k_Error_BadParameter, true);
        }
    } else
        result = PrepareSensorConfiguration(*sensor, FourBytes(s2), running) && result;
    if (misc != nullptr)
        result = WriteFourBytes(*misc, 0, running, true) && result;
    // Must come before WriteInOrder, which sends whatever the entries hold at that moment. Without
    // it the controller would receive the neutral values as its final configuration.
    RestoreBytes(sensors, s1);
    RestoreBytes(sensor, s2);
    RestoreBytes(misc, s3);
    result = WriteInOrder(Arvo4Order(), process, position, running) && result;
    PostPosition(process, progress);
    Reset();
    return result;
}

// --- VOSK -----------------------------------------------------------------------------------

CVoskMotorSensorParameterException::CVoskMotorSensorParameterException()
    : CObjectOrderParameterException(Without(MotorSensorParameterExceptionArvo4Objects(), {{0x3020, 1}}))
{}

// Index i of the arrays stands for sub-index i + 1. A file value of 0x50011 in sub-index 2 already
// equals its preparation, so that write is skipped.
bool CVoskMotorSensorParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                   const RunningFlag* running)
{
    // The drive accepts its motor data only with this axis configuration.
    constexpr uint32_t k_Preparation[] = {0xF0000000, 0x50011, 0x50};
    int32_t position = progress;
    progress += m_count;
    if (m_communication == nullptr)
        return false;
    bool result = true;
    CObjectEntry* entries[3] = {Held(k_AxisConfiguration, 1), Held(k_AxisConfiguration, 2),
                                Held(k_AxisConfiguration, 3)};
    std::vector<uint8_t> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (entries[i] == nullptr)
            continue;
        saved[i] = entries[i]->GetValueBytes();
        // The third one is written whatever the file holds.
        if (i == 2 || FourBytes(saved[i]) != k_Preparation[i])
            result = WriteFourBytes(*entries[i], k_Preparation[i], running, true) && result;
    }
    // Runs over all three entries, including those whose preparation was skipped; they simply get
    // the same bytes again. An entry that is not held is passed as null and ignored.
    for (int i = 0; i < 3; ++i)
        RestoreBytes(entries[i], saved[i]);
    // The address left out here must match the one left out in the constructor, so that the order
    // covers exactly what can be held.
    result = WriteInOrder(Without(Arvo4Order(), {{0x3020, 1}}), process, position, running) && result;
    PostPosition(process, progress);
    Reset();
    return result;
}

// --- YELVO ----------------------------------------------------------------------------------

CYelvoMotorSensorParameterException::CYelvoMotorSensorParameterException()
    : CObjectOrderParameterException(Without(MotorSensorParameterExceptionArvo4Objects(), {{0x3020, 1}}))
{}

// There are no substitute values here, so nothing is saved or restored. The file's own axis
// configuration is written first and then again at its usual place after the motor type.
bool CYelvoMotorSensorParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                    const RunningFlag* running)
{
    int32_t position = progress;
    progress += m_count;
    if (m_communication == nullptr)
        return false;
    Order order = {{0x3000, 1}, {0x3000, 2}, {0x3000, 3}};
    const Order rest = Without(Arvo4Order(), {{0x3020, 1}});
    order.insert(order.end(), rest.begin(), rest.end());
    const bool result = WriteInOrder(order, process, position, running);
    PostPosition(process, progress);
    Reset();
    return result;
}

// --- PELIRA ---------------------------------------------------------------------------------

CPeliraMotorSensorParameterException::CPeliraMotorSensorParameterException()
    : m_held(Without(MotorSensorParameterExceptionArvo4Objects(),
                     {{k_Cia402_HomingAcceleration, 0}, {k_Cia402_VelocityOffset, 0}}))
{}

CPeliraMotorSensorParameterException::~CPeliraMotorSensorParameterException() = default;

bool CPeliraMotorSensorParameterException::Reset()
{
    m_held.Clear();
    m_count = 0;
    return true;
}

// PELIRA delivers parameter entries instead of object entries, so this class keeps its own holder
// and count with the same rule: only an accepted entry is counted.
bool CPeliraMotorSensorParameterException::TakeParameter(CParameterEntry* entry)
{
    if (entry == nullptr || !m_held.Hold({entry->m_index, entry->m_subIndex}, entry))
        return false;
    ++m_count;
    return true;
}

// Follows the same three stages as ARVO4, but there is no fallback value: a refused preparation
// makes the result false straight away, while the remaining writes still go ahead.
bool CPeliraMotorSensorParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                     const RunningFlag* running)
{
    int32_t position = progress;
    progress += m_count;
    if (m_communication == nullptr)
        return false;
    bool result = true;
    CParameterEntry* entries[3] = {m_held.Find({k_AxisConfiguration, 1}), m_held.Find({k_AxisConfiguration, 2}),
                                   m_held.Find({k_AxisConfiguration, 3})};
    // The file's own bytes, kept whatever the access says, so that the final writes carry them.
    std::vector<uint8_t> saved[3];
    constexpr uint32_t k_Preparation[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        if (entries[i] == nullptr)
            continue;
        saved[i] = RawBytes(entries[i]);
        // The first two entries are skipped when the file already holds the wanted value, for
        // example 1 in sub-index 2. The third is set to 0 in any case.
        const bool prepared = FourBytes(saved[i]) == k_Preparation[i];
        if (i != 2 && prepared)
            continue;
        const std::vector<uint8_t> bytes = FourByteValue(k_Preparation[i]);
        entries[i]->SetValue(bytes.data(), bytes.size());
        result = WriteParameterWhileRunning(*entries[i], running) && result;
    }
    // The saved bytes go back before the final loop, which would otherwise write the preparatory
    // 0, 1 and 0 once more.
    for (int i = 0; i < 3; ++i) {
        if (entries[i] != nullptr && !saved[i].empty())
            entries[i]->SetValue(saved[i].data(), saved[i].size());
    }
    // The two addresses left out are the ones the constructor leaves out, so 16 of the 18 remain.
    // As in WriteInOrder, a failure is remembered and the loop goes on.
    for (const SRuleObjectAddress& address :
         Without(Arvo4Order(), {{k_Cia402_HomingAcceleration, 0}, {k_Cia402_VelocityOffset, 0}})) {
        CParameterEntry* entry = m_held.Find(address);
        if (entry == nullptr)
            continue;
        if (!WriteParameterWhileRunning(*entry, running))
            result = false;
        PostPosition(process, ++position);
    }
    PostPosition(process, progress);
    Reset();
    return result;
}

}  // namespace arvo
