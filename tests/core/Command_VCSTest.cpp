// The application-layer command catalogue: every row of every group table builds its command
// through the group class, and every command has the id, name and parameter types of the
// reference list; spot checks hold the names, types and initial values of the first and last
// command of each group, of every command with initial values or hidden arguments, and of the
// irregular spellings.
// A table laid out by hand.
// clang-format off

#include "ApplicationCommandSignatures.h"

#include "core/Command_VCS.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/Command_VCS_Configuration.h"
#include "core/Command_VCS_DataRecorder.h"
#include "core/Command_VCS_Device.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Command_VCS_EtherCat.h"
#include "core/Command_VCS_Firmware.h"
#include "core/Command_VCS_Gateway.h"
#include "core/Command_VCS_InputsOutputs.h"
#include "core/Command_VCS_Motion.h"
#include "core/Command_VCS_OperationMode.h"
#include "core/Command_VCS_Parameter.h"
#include "core/Command_VCS_Scada.h"
#include "core/Command_VCS_Scanning.h"
#include "core/Command_VCS_StateMachine.h"
#include "core/Layer.h"
#include "core/ParameterTypes.h"
#include "core/vcs_tables/ApplicationCommandTables.h"
#include "util/XXMLFile.h"
#include "util/XmlParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace arvo {
namespace {

using Table = std::span<const CommandDefinition>;
using Factory = std::function<std::unique_ptr<CCommandRoot>(uint32_t)>;

// Gives the tests one callable shape for the group classes, which differ in type but share a
// constructor taking the id. The lambda spells out its return type so that the unique_ptr to the
// group class converts to a pointer to CCommandRoot. A call builds a new command, which the caller
// then owns.
template <typename Group>
Factory FactoryOf()
{
    return [](uint32_t id) -> std::unique_ptr<CCommandRoot> { return std::make_unique<Group>(id); };
}

// Ties one group number to the class that builds its commands and to the tables that define them.
// The tables are spans, so a GroupCase only points at the rows, and the rows must outlive it.
struct GroupCase {
    // The upper 16 bits of the group's command ids, so 0x2 stands for ids such as 0x20051.
    uint32_t group;
    Factory build;
    // One entry per definition block. The first table must hold at least one row, because the test
    // with foreign ids takes front() of it.
    std::vector<Table> tables;
    // Counted by hand and not taken from the tables, so that a row lost or added by accident shows
    // up as a difference.
    size_t commandCount;
};

// Builds the list on the first call and hands out the same static object afterwards. GroupOf
// returns references into it, which stay valid because the vector is const and lives until the
// program ends.
const std::vector<GroupCase>& Groups()
{
    using namespace vcs_tables;
    // A new command changes the count here and the total of 251 in the count test as well. A new
    // definition block must also be added to the braces of its group, or its rows are left out of
    // the loops over the tables.
    static const std::vector<GroupCase> groups = {
        {0x1, FactoryOf<CCommand_VCS_CanOpen>(),
         {CanOpenObjectCommands(), CanOpenCanFrameCommands(), CanOpenLssCommands(), CanOpenCompleteObjectCommands()},
         14},
        {0x2, FactoryOf<CCommand_VCS_Configuration>(),
         {ConfigurationControllerGainCommands(), ConfigurationPositionRegulatorCommands(),
          ConfigurationVelocityRegulatorCommands(), ConfigurationCurrentRegulatorCommands(),
          ConfigurationLimitCommands(), ConfigurationUnitsCommands(), ConfigurationMotorCommands(),
          ConfigurationSensorCommands()},
         42},
        {0x3, FactoryOf<CCommand_VCS_DataRecorder>(), {DataRecorderCommands()}, 26},
        {0x4, FactoryOf<CCommand_VCS_Device>(), {DeviceCommands()}, 2},
        {0x5, FactoryOf<CCommand_VCS_ErrorHandling>(),
         {ErrorHandlingResetCommands(), ErrorHandlingDeviceErrorCommands(), ErrorHandlingSafeStateCommands()}, 6},
        {0x6, FactoryOf<CCommand_VCS_EtherCat>(),
         {EtherCatRegisterCommands(), EtherCatStateMachineCommands(), EtherCatIdentityCommands()}, 12},
        {0x7, FactoryOf<CCommand_VCS_Firmware>(), {FirmwareCommands()}, 4},
        {0x8, FactoryOf<CCommand_VCS_InputsOutputs>(),
         {InputsOutputsDigitalInputCommands(), InputsOutputsDigitalOutputCommands(),
          InputsOutputsAnalogInputCommands(), InputsOutputsAnalogOutputCommands(),
          InputsOutputsPositionMarkerCommands(), InputsOutputsPositionCompareCommands()},
         27},
        {0x9, FactoryOf<CCommand_VCS_Motion>(), {MotionCommands()}, 6},
        {0xA, FactoryOf<CCommand_VCS_OperationMode>(),
         {OperationModeModeCommands(), OperationModeCurrentModeCommands(), OperationModeCurrentPulseCommands(),
          OperationModeVelocityMustCommands(), OperationModeAnalogVelocitySetpointCommands(),
          OperationModePositionMustCommands(), OperationModeAnalogPositionSetpointCommands(),
          OperationModeTorqueModeCommands(), OperationModeHomingCommands(), OperationModePositionProfileCommands(),
          OperationModeProfileVelocityCommands(), OperationModeInterpolatedPositionCommands(),
          OperationModeMasterEncoderCommands(), OperationModeStepDirectionCommands(), OperationModeTuningCommands()},
         58},
        {0xB, FactoryOf<CCommand_VCS_Parameter>(), {ParameterObjectCommands(), ParameterStorageCommands()}, 7},
        {0xC, FactoryOf<CCommand_VCS_Scada>(),
         {ScadaBootupCommands(), ScadaPlcControlCommands(), ScadaVariableCommands(), ScadaProcessIoCommands(),
          ScadaProcessImageCommands()},
         17},
        {0xD, FactoryOf<CCommand_VCS_Scanning>(),
         {ScanningIdentityCommands(), ScanningNodeConfigurationCommands()}, 18},
        {0xE, FactoryOf<CCommand_VCS_StateMachine>(),
         {StateMachineStateCommands(), StateMachineStoppingStateCommands()}, 10},
        {0xF, FactoryOf<CCommand_VCS_Gateway>(), {GatewayCommands()}, 2},
    };
    return groups;
}

// Finds the group from the id alone: 0x20051 >> 16 is 0x2, the configuration group. The lower 16
// bits are not looked at, so an unknown id inside a known group still gets its group, which the
// unknown-id test relies on.
const GroupCase& GroupOf(uint32_t id)
{
    for (const GroupCase& group : Groups()) {
        if (group.group == id >> 16) {
            return group;
        }
    }
    // Reached for an id whose upper half names no group. The exception ends the test with a
    // failure, so a mistyped group number in a list of ids cannot pass unnoticed.
    throw std::out_of_range("no such group");
}

// --- describing a built command ---------------------------------------------------------------

std::string TypeName(const CParameterBase& parameter)
{
    // The text type gets its name here and not from GetTypeName, so the expected strings write it
    // as Text.
    std::string name = parameter.GetType() == kTypeText ? "Text" : GetTypeName(parameter.GetType());
    // A count of one is left out to keep the common case short: a single value reads "UInt16", a
    // buffer of sixteen reads "Void[16]".
    if (parameter.GetElementCount() != 1) {
        name += "[" + std::to_string(parameter.GetElementCount()) + "]";
    }
    return name;
}

// Returns the suffix with its leading blank, so Signature can append it directly and an ordinary
// parameter gets nothing. "nodeID UInt16 hidden" is the form that results for 0xA0093.
std::string Flags(const CParameterBase& parameter, bool isReturnValue)
{
    // A return value is judged by visibility alone. Return values are expected not to be editable,
    // so marking them readonly would put the same word on the visible ones.
    if (isReturnValue) {
        return parameter.IsVisible() ? "" : " hidden";
    }
    // This test has to come before the one for visibility alone. In the other order a parameter
    // that is neither visible nor editable would be reported as invisible, and the two cases could
    // not be told apart.
    if (!parameter.IsVisible() && !parameter.IsEditable()) {
        return " hidden";
    }
    if (!parameter.IsVisible()) {
        return " invisible";
    }
    return parameter.IsEditable() ? "" : " readonly";
}

// Widens a signed integer of 1 to 8 bytes to 64 bits. A size of 0 would shift by 64, which is
// undefined, and a size above 8 would write past raw.
int64_t SignedValue(const uint8_t* bytes, uint32_t size)
{
    uint64_t raw = 0;
    // The bytes land at the low end of raw, which relies on a little-endian host. The remaining
    // upper bytes stay zero from the initialisation.
    std::memcpy(&raw, bytes, size);
    // Moves the value's own sign bit up to bit 63 and back, so the right shift fills with copies
    // of it. For size 2 and bytes FB FF, raw is 0xFFFB and the shift is 48, which gives -5 and not
    // 65531.
    const unsigned shift = 64u - 8u * size;
    return static_cast<int64_t>(raw << shift) >> shift;
}

// Writes a value the way the spot list does: decimal numbers, false or true, and bytes in braces.
// The result is not empty for any type, which Values needs to place its separators.
std::string ValueText(const CParameterBase& parameter)
{
    const uint8_t* bytes = parameter.GetValueData();
    const uint32_t length = parameter.GetValueLength();
    // Variable-length values are shown byte by byte in decimal, because their content has no
    // number form. Four zero bytes read "{0 0 0 0}" and no bytes read "{}", so an empty value
    // differs from one that holds zeros.
    if (IsVariableLengthType(parameter.GetType())) {
        std::string text = "{";
        for (uint32_t i = 0; i < length; ++i) {
            text.append(i == 0 ? "" : " ").append(std::to_string(bytes[i]));
        }
        return text + "}";
    }
    // A fixed-size value with the wrong length is reported by its length. The text matches no
    // expected value, so the check fails with a readable message, and the copies below are not
    // made with a length that disagrees with the type.
    if (length != TypeSize(parameter.GetType()) * parameter.GetElementCount()) {
        return "<" + std::to_string(length) + " bytes>";
    }
    switch (parameter.GetType()) {
    case kTypeBool:
        // A Bool is read as a four-byte number, and any bit set in it counts as true.
        return SignedValue(bytes, 4) != 0 ? "true" : "false";
    case kTypeInt8:
    case kTypeInt16:
    case kTypeInt32:
    case kTypeInt64:
        return std::to_string(SignedValue(bytes, length));
    case kTypeFloat32: {
        float value = 0;
        std::memcpy(&value, bytes, sizeof value);
        char text[32];
        // The cast makes explicit that a variable argument list passes floating-point values as
        // double. With %g a zero prints as "0", the same text AllClearValues expects, and the
        // longest float still fits well within the 32 characters.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
    // Covers the remaining fixed-size types as unsigned numbers. Starting from zero lets a shorter
    // value fill just the low bytes, and the length must not exceed the eight bytes of the target.
    default: {
        uint64_t value = 0;
        std::memcpy(&value, bytes, length);
        return std::to_string(value);
    }
    }
}

// A template because arguments and return values come as spans of a Parameter type that the call
// deduces. Deduction allows no conversion, so the getters of CParameterInfo must return exactly a
// span of const elements.
template <typename Parameter>
std::string Signature(std::span<const Parameter> parameters, bool isReturnValue)
{
    std::string text;
    for (const Parameter& parameter : parameters) {
        // The separator goes in front of each entry but the first, so an empty list gives an empty
        // string and there is no trailing comma. Two entries read "P UInt16, I UInt16".
        text += (text.empty() ? "" : ", ") + parameter.GetName() + " " + TypeName(parameter) +
                Flags(parameter, isReturnValue);
    }
    return text;
}

// Keeps the order and the ", " separator of Signature, so the two strings of a spot case can be
// read side by side: "counts UInt16, positionSensorType UInt16" goes with "500, 1".
template <typename Parameter>
std::string Values(std::span<const Parameter> parameters)
{
    std::string text;
    for (const Parameter& parameter : parameters) {
        text += (text.empty() ? "" : ", ") + ValueText(parameter);
    }
    return text;
}

// Zero in every fixed-size parameter, nothing in every variable-length one.
template <typename Parameter>
std::string AllClearValues(std::span<const Parameter> parameters)
{
    std::string text;
    for (const Parameter& parameter : parameters) {
        // These three spellings must stay the same as those of ValueText, since the two results
        // are compared as strings. For a Void followed by a UInt32 the text is "{}, 0".
        const char* clear = "0";
        if (IsVariableLengthType(parameter.GetType())) {
            clear = "{}";
        } else if (parameter.GetType() == kTypeBool) {
            clear = "false";
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += clear;
    }
    return text;
}

// States what a command looks like after a group class was given an id it does not know: no name,
// id 0 and no parameters, but already in the application layer. The id argument serves the failure
// message and is not compared with the command.
void ExpectEmptyApplicationCommand(const CCommandRoot& command, uint32_t id)
{
    SCOPED_TRACE(::testing::Message() << "id 0x" << std::hex << id);
    EXPECT_EQ(command.GetName(), "");
    EXPECT_EQ(command.GetCommandId(), 0u);
    EXPECT_EQ(command.GetLayer(), k_Layer_Application);
    EXPECT_EQ(command.GetParameterInfo().GetNumberOfParameters(), 0u);
    EXPECT_EQ(command.GetParameterInfo().GetNumberOfReturnParameters(), 0u);
}

// --- every row ---------------------------------------------------------------------------------

bool IsNamedByInitialValue(const CommandDefinition& row, bool isReturnValue, uint32_t index)
{
    // The index alone is not enough to find the parameter. Arguments and return values are
    // separate lists, so index 0 may exist on both sides and the side has to match too.
    for (const InitialValue& value : row.initialValues) {
        if (value.isReturnValue == isReturnValue && value.index == index) {
            return true;
        }
    }
    return false;
}

// Compares one built parameter with its table definition. The kind decides the expected flags, and
// for a buffer it also decides the type and the element count. The value is examined only if
// valueIsDefault says that the row does not set it.
void ExpectParameterAsDefined(const CParameterBase& parameter, const ParameterDefinition& definition,
                              bool isReturnValue, bool valueIsDefault)
{
    SCOPED_TRACE(definition.name);
    const bool buffer = definition.kind == ParameterKind::Buffer;
    // The kind maps to two flags. Normal and Buffer are visible and editable, NotEditable is
    // visible only, NotVisible is editable only, and a kind that is in neither list has both flags
    // off.
    const bool visible = definition.kind == ParameterKind::Normal || definition.kind == ParameterKind::NotEditable ||
                         (buffer);
    // A return value is expected to be not editable whatever its kind, so a Normal definition
    // gives different flags on the two sides of a command.
    const bool editable = !isReturnValue && (definition.kind == ParameterKind::Normal ||
                                             definition.kind == ParameterKind::NotVisible || buffer);
    EXPECT_EQ(parameter.GetIndex(), static_cast<int32_t>(definition.index));
    EXPECT_EQ(parameter.GetName(), definition.name);
    // For a buffer the type code in the definition is ignored and Void is expected, with the
    // element count from the definition. For the other kinds it is the reverse: the type code
    // counts and the element count is expected to be 1.
    EXPECT_EQ(parameter.GetType(), buffer ? uint32_t{kTypeVoid} : definition.typeCode);
    EXPECT_EQ(parameter.GetElementCount(), buffer ? definition.elementCount : 1u);
    EXPECT_EQ(parameter.IsVisible(), visible);
    EXPECT_EQ(parameter.IsEditable(), editable);
    if (valueIsDefault) {
        const uint32_t size = TypeSize(parameter.GetType()) * parameter.GetElementCount();
        // A variable-length parameter starts with no bytes even if it has an element count, as the
        // Void[16] buffers of "Init ESM" do. A fixed-size one starts at its full size.
        const uint32_t expectedLength = IsVariableLengthType(parameter.GetType()) ? 0 : size;
        // ASSERT and not EXPECT, because the loop below reads expectedLength bytes and would run
        // past a shorter value. It leaves this function only, so the caller goes on with the next
        // parameter.
        ASSERT_EQ(parameter.GetValueLength(), expectedLength);
        for (uint32_t i = 0; i < expectedLength; ++i) {
            EXPECT_EQ(parameter.GetValueData()[i], 0) << "byte " << i;
        }
    }
}

template <typename Parameter>
void ExpectListAsDefined(std::span<const Parameter> built, std::initializer_list<ParameterDefinition> defined,
                         const CommandDefinition& row, bool isReturnValue)
{
    // Must hold before the loop, which walks the definitions and indexes the built list with the
    // same place. With a shorter built list the index would run past its end.
    ASSERT_EQ(built.size(), defined.size());
    size_t place = 0;
    for (const ParameterDefinition& definition : defined) {
        // Zero is expected only where the row leaves the value alone. A row with an
        // initialValueStep is exempt as a whole, since the row does not list here which parameters
        // the step sets. Its values are left to the spot checks.
        const bool valueIsDefault =
            row.initialValueStep == nullptr && !IsNamedByInitialValue(row, isReturnValue, definition.index);
        // The two lists are paired by position, so the build order has to be the table order. The
        // index stored in the parameter is compared separately.
        ExpectParameterAsDefined(built[place++], definition, isReturnValue, valueIsDefault);
    }
}

// The expected data comes from the same tables the commands are built from. This test therefore
// proves the way from an id through the group class to the right row, but a wrong name in a table
// would pass here. The reference list and the spot checks are there for that.
TEST(ApplicationCommandCatalogue, EveryRowBuildsItsCommandThroughTheGroupClass)
{
    for (const GroupCase& group : Groups()) {
        for (Table table : group.tables) {
            for (const CommandDefinition& row : table) {
                SCOPED_TRACE(::testing::Message() << "0x" << std::hex << row.id << " " << row.name);
                const std::unique_ptr<CCommandRoot> command = group.build(row.id);
                EXPECT_EQ(command->GetName(), row.name);
                EXPECT_EQ(command->GetCommandId(), row.id);
                EXPECT_EQ(command->GetLayer(), k_Layer_Application);
                EXPECT_EQ(command->GetStatus(), k_CommandStatus_Idle);
                ExpectListAsDefined(command->GetParameterInfo().GetParameters(), row.arguments, row, false);
                ExpectListAsDefined(command->GetParameterInfo().GetReturnParameters(), row.returnValues, row, true);
            }
        }
    }
}

TEST(ApplicationCommandCatalogue, HoldsTheCommandCountOfEveryGroupWithUniqueIdsInTheirGroup)
{
    // Kept across the groups, so a duplicate is found even when the two rows stand in different
    // tables or groups.
    std::set<uint32_t> ids;
    size_t total = 0;
    for (const GroupCase& group : Groups()) {
        SCOPED_TRACE(::testing::Message() << "group 0x" << std::hex << group.group);
        size_t count = 0;
        for (Table table : group.tables) {
            // Starts again for each table: ids must rise within a table but not from one table to
            // the next. Since ids are above 0, the first row passes the comparison.
            uint32_t previous = 0;
            for (const CommandDefinition& row : table) {
                EXPECT_EQ(row.id >> 16, group.group) << std::hex << row.id;
                // The lower half 0 is not given to a command. The unknown-id test uses 0x10000,
                // 0x20000 and so on as ids without a row.
                EXPECT_NE(row.id & 0xFFFF, 0u) << std::hex << row.id;
                EXPECT_GT(row.id, previous) << "rows in id order";
                EXPECT_TRUE(ids.insert(row.id).second) << std::hex << row.id << " defined twice";
                previous = row.id;
                ++count;
            }
        }
        EXPECT_EQ(count, group.commandCount);
        total += count;
    }
    // The sum of the fifteen counts in Groups(), written out a second time. Changing one group's
    // count without this number makes the test fail.
    EXPECT_EQ(total, 251u);
}

// --- spot checks against the catalogue's own text --------------------------------------------

struct SpotCase {
    // Selects the group class through its upper 16 bits, so a case needs no separate group field.
    uint32_t id;
    const char* name;
    const char* arguments;          // "name Type[count] flags", joined by ", "
    const char* argumentValues;     // decimal, false/true, {bytes}; empty: every value zero / empty
    // Written like the arguments, except that " hidden" is the one flag a return value can carry.
    const char* returnValues;
    const char* returnValueValues;
};

// The strings are compared exactly, with case and blanks, so "Init ESM" and "readEscRegister"
// stand as the tables spell them. One value other than zero requires the whole value list to be
// written out, zeros included, as in "10, 0". A text value may begin with its zero byte:
// deviceName holds "{0}", which is not the same as "{}".
const SpotCase kSpotCases[] = {
    // group 0x1
    {0x10001, "GetObject",
     "objectIndex UInt16, objectSubIndex UInt8, nbOfBytesToRead UInt32",
     "",
     "data Void, nbOfBytesRead UInt32",
     ""},
    {0x10002, "SetObject",
     "objectIndex UInt16, objectSubIndex UInt8, data Void, nbOfBytesToWrite UInt32",
     "",
     "nbOfBytesWritten UInt32",
     ""},
    {0x10014, "SendNMTService",
     "nodeIdentifier UInt16, commandSpecifier UInt16",
     "",
     "",
     ""},
    {0x10022, "ReadLSSFrame",
     "timeout UInt16",
     "10",
     "errorCode UInt32, data Void",
     "0, {}"},
    {0x10031, "GetCompleteObject",
     "objectIndex UInt16, nbOfBytesToRead UInt32",
     "",
     "data Void, nbOfBytesRead UInt32",
     ""},
    // group 0x2
    {0x20001, "SetPositionRegulatorGain",
     "P UInt16, I UInt16, D UInt16",
     "100, 100, 100",
     "",
     ""},
    {0x20002, "GetPositionRegulatorGain",
     "",
     "",
     "P UInt16, I UInt16, D UInt16",
     "100, 100, 100"},
    {0x20011, "SetVelocityRegulatorGain",
     "P UInt16, I UInt16",
     "100, 100",
     "",
     ""},
    {0x20012, "GetVelocityRegulatorGain",
     "",
     "",
     "P UInt16, I UInt16",
     "100, 100"},
    {0x20021, "SetCurrentRegulatorGain",
     "P UInt16, I UInt16",
     "100, 100",
     "",
     ""},
    {0x20022, "GetCurrentRegulatorGain",
     "",
     "",
     "P UInt16, I UInt16",
     "100, 100"},
    {0x20031, "SetMaxFollowingError",
     "MaxFollowingError UInt32",
     "2000",
     "",
     ""},
    {0x20032, "GetMaxFollowingError",
     "",
     "",
     "MaxFollowingError UInt32",
     "2000"},
    {0x20033, "SetMaxProfileVelocity",
     "MaxProfileVelocity UInt32",
     "25000",
     "",
     ""},
    {0x20034, "GetMaxProfileVelocity",
     "",
     "",
     "MaxProfileVelocity UInt32",
     "25000"},
    {0x20035, "SetMaxAcceleration",
     "MaxAcceleration UInt32",
     "4294967295",
     "",
     ""},
    {0x20036, "GetMaxAcceleration",
     "",
     "",
     "MaxAcceleration UInt32",
     "4294967295"},
    {0x20041, "SetVelocityUnits",
     "velocityDimensionIndex UInt8, velocityNotationIndex Int8",
     "164, 0",
     "",
     ""},
    {0x20042, "GetVelocityUnits",
     "",
     "",
     "velocityDimension UInt8, velocityNotation UInt8",
     "164, 0"},
    {0x20051, "SetMotorParameter",
     "motorType UInt16, continuousCurrent UInt16, peakCurrent UInt16, polePair UInt8, "
     "thermalTimeConstant UInt16",
     "10, 1, 1, 1, 40",
     "",
     ""},
    {0x20052, "GetMotorParameter",
     "",
     "",
     "motorType UInt16, continuousCurrent UInt16, peakCurrent UInt16, polePair UInt8, "
     "thermalTimeConstant UInt16",
     "10, 1, 1, 1, 40"},
    {0x20053, "SetMotorType",
     "motorType UInt16",
     "10",
     "",
     ""},
    {0x20054, "GetMotorType",
     "",
     "",
     "motorType UInt16",
     "10"},
    {0x20055, "SetDcMotorParameter",
     "nominalCurrent UInt16, maxOutputCurrent UInt16, thermalTimeConstant UInt16",
     "1, 1, 40",
     "",
     ""},
    {0x20056, "GetDcMotorParameter",
     "",
     "",
     "nominalCurrent UInt16, maxOutputCurrent UInt16, thermalTimeConstant UInt16",
     "1, 1, 40"},
    {0x20057, "SetEcMotorParameter",
     "nominalCurrent UInt16, maxOutputCurrent UInt16, thermalTimeConstant UInt16, nbOfPolePairs UInt8",
     "1, 1, 40, 1",
     "",
     ""},
    {0x20058, "GetEcMotorParameter",
     "",
     "",
     "nominalCurrent UInt16, maxOutputCurrent UInt16, thermalTimeConstant UInt16, nbOfPolePairs UInt8",
     "1, 1, 40, 1"},
    {0x20061, "SetEncoderParameter",
     "counts UInt16, positionSensorType UInt16",
     "500, 1",
     "",
     ""},
    {0x20062, "GetEncoderParameter",
     "",
     "",
     "counts UInt16, positionSensorType UInt16",
     "500, 1"},
    {0x20063, "SetSensorType",
     "sensorType UInt16",
     "1",
     "",
     ""},
    {0x20064, "GetSensorType",
     "",
     "",
     "sensorType UInt16",
     "1"},
    {0x20065, "SetIncEncoderParameter",
     "encoderResolution UInt32, invertedPolarity Bool",
     "500, false",
     "",
     ""},
    {0x20066, "GetIncEncoderParameter",
     "",
     "",
     "encoderResolution UInt32, invertedPolarity Bool",
     "500, false"},
    {0x20069, "SetSsiAbsEncoderParameter",
     "dataRate UInt16, nbOfMultiTurnDataBits UInt16, nbOfSingleTurnDataBits UInt16, invertedPolarity Bool",
     "500, 12, 13, false",
     "",
     ""},
    {0x20070, "GetSsiAbsEncoderParameter",
     "",
     "",
     "dataRate UInt16, nbOfMultiTurnDataBits UInt16, nbOfSingleTurnDataBits UInt16, invertedPolarity Bool",
     "500, 12, 13, false"},
    {0x20072, "GetSsiAbsEncoderParameterEx",
     "",
     "",
     "dataRate UInt16, nbOfMultiTurnDataBits UInt16, nbOfSingleTurnDataBits UInt16, "
     "nbOfSpecialDataBits UInt16, invertedPolarity Bool, timeout UInt16, powerupTime UInt16",
     "500, 12, 13, 0, false, 30, 200"},
    {0x20073, "SetSsiAbsEncoderParameterEx",
     "dataRate UInt16, nbOfMultiTurnDataBits UInt16, nbOfSingleTurnDataBits UInt16, "
     "nbOfSpecialDataBits UInt16, invertedPolarity Bool, timeout UInt16, powerupTime UInt16",
     "500, 12, 13, 0, false, 30, 200",
     "",
     ""},
    {0x20081, "SetControllerGain",
     "EController UInt16, EGain UInt16, Value UInt64",
     "1, 1, 0",
     "",
     ""},
    {0x20082, "GetControllerGain",
     "EController UInt16, EGain UInt16",
     "1, 2",
     "Value UInt64",
     "0"},
    // group 0x3
    {0x30001, "SetRecorderParameter",
     "samplingPeriod UInt16, nbOfPrecedingSamples UInt16",
     "10, 0",
     "",
     ""},
    {0x30002, "GetRecorderParameter",
     "",
     "",
     "samplingPeriod UInt16, nbOfPrecedingSamples UInt16",
     "10, 0"},
    {0x30008, "GetVariable",
     "index UInt16",
     "1",
     "variableIndex UInt16, variableSubIndex UInt16, variableSize UInt16",
     ""},
    {0x30021, "ReadChannelVectorSize",
     "",
     "",
     "vectorSize UInt32",
     "512"},
    {0x30031, "ReadDataBuffer",
     "bufferSizeToRead UInt32",
     "",
     "dataBuffer Void, bufferSizeRead UInt32, vectorStartOffset UInt16, maxNbOfSamples UInt16, "
     "nbOfRecordedSamples UInt16",
     ""},
    // group 0x4
    {0x40001, "GetVersion",
     "",
     "",
     "hardwareVersion UInt16, softwareVersion UInt16, applicationNumber UInt16, applicationVersion UInt16",
     ""},
    {0x40002, "GetDeviceType",
     "",
     "",
     "deviceType UInt32",
     ""},
    // group 0x5
    {0x50001, "ResetDevice",
     "waitForReboot Bool, rebootTimeout UInt32",
     "",
     "",
     ""},
    {0x50012, "GetNbOfDeviceErrors",
     "",
     "",
     "nbOfDeviceError UInt8",
     ""},
    {0x50021, "GotoSafeState",
     "",
     "",
     "",
     ""},
    // group 0x6
    {0x60001, "readEscRegister",
     "ado UInt16, length UInt16",
     "",
     "lengthRead UInt16, data Void",
     ""},
    {0x60011, "Init ESM",
     "vendorId UInt32, productCode UInt32, revisionNo UInt32, sm MBoxOut UInt64, sm MBoxIn UInt64, "
     "sm Outputs UInt64, sm Inputs UInt64, fmmu 0 Void[16], fmmu 1 Void[16], eeprom BootStrap UInt64",
     "0, 0, 0, 0, 0, 0, 0, {}, {}, 0",
     "errorCode UInt32",
     "0"},
    {0x60012, "Change ESM State",
     "state UInt16",
     "",
     "errorCode UInt32",
     ""},
    {0x60015, "getEsmState",
     "",
     "",
     "state UInt16, errorCode UInt32",
     ""},
    {0x60025, "readVendorId",
     "",
     "",
     "vendorId UInt32",
     ""},
    // group 0x7
    {0x70001, "GetBaseSectorVersion",
     "",
     "",
     "baseSectorVersion UInt16",
     ""},
    {0x70011, "Cleanup Communication",
     "cleanupCanPassive Bool",
     "",
     "",
     ""},
    // group 0x8
    {0x80001, "DigitalInputConfiguration",
     "inputNb UInt16, configuration UInt16, mask Bool, polarity Bool, executionMask Bool",
     "",
     "",
     ""},
    {0x80011, "SetPositionMarkerParameter",
     "number UInt16, positionMarkerEdgeType UInt8, positionMarkerMode UInt8",
     "0, 0, 1",
     "",
     ""},
    {0x80012, "GetPositionMarkerParameter",
     "",
     "",
     "positionMarkerEdgeType UInt8, positionMarkerMode UInt8",
     "0, 1"},
    {0x80027, "SetPositionCompareReferencePosition",
     "referencePosition Int32",
     "",
     "",
     ""},
    // group 0x9
    {0x90001, "GetMovementState",
     "",
     "",
     "targetReached Bool",
     ""},
    {0x90003, "GetCurrentIsAveraged",
     "",
     "",
     "CurrentIsAveraged Int16",
     ""},
    {0x90006, "GetVelocityIsAveraged",
     "",
     "",
     "VelocityIsAveraged Int32",
     ""},
    // group 0xA
    {0xA0001, "SetOperationMode",
     "mode Int8",
     "",
     "",
     ""},
    {0xA0091, "GetPositionProfile",
     "",
     "",
     "profileVelocity UInt32, profileAcceleration UInt32, profileDeceleration UInt32",
     "1000, 10000, 10000"},
    {0xA0093, "HaltPositionMovement",
     "nodeID UInt16 hidden",
     "",
     "",
     ""},
    {0xA0094, "MoveToPosition",
     "targetPosition Int32, absolute Bool, immediately Bool",
     "1000, false, true",
     "",
     ""},
    {0xA0095, "SetPositionProfile",
     "profileVelocity UInt32, profileAcceleration UInt32, profileDeceleration UInt32",
     "1000, 10000, 10000",
     "",
     ""},
    {0xA0096, "EnablePositionWindow",
     "positionWindow UInt32, positionWindowTime UInt16",
     "4294967295, 0",
     "",
     ""},
    {0xA00A6, "EnableVelocityWindow",
     "velocityWindow UInt32, velocityWindowTime UInt16",
     "4294967295, 0",
     "",
     ""},
    {0xA00B1, "SetIpmBufferParameter",
     "underflowWarningLimit UInt16, overflowWarningLimit UInt16",
     "4, 60",
     "",
     ""},
    {0xA00B2, "GetIpmBufferParameter",
     "",
     "",
     "underflowWarningLimit UInt16, overflowWarningLimit UInt16, maxBufferSize UInt32",
     "4, 60, 0"},
    {0xA00C1, "SetMasterEncoderParameter",
     "scalingNumerator UInt16, scalingDenominator UInt16, polarity UInt8, maxVelocity UInt32, "
     "maxAcceleration UInt32",
     "1, 1, 0, 25000, 4294967295",
     "",
     ""},
    {0xA00C2, "GetMasterEncoderParameter",
     "",
     "",
     "scalingNumerator UInt16, scalingDenominator UInt16, polarity UInt8, maxVelocity UInt32, "
     "maxAcceleration UInt32",
     "1, 1, 0, 25000, 4294967295"},
    {0xA00D1, "SetStepDirectionParameter",
     "scalingNumerator UInt16, scalingDenominator UInt16, polarity UInt8, maxVelocity UInt32, "
     "maxAcceleration UInt32",
     "1, 1, 0, 25000, 4294967295",
     "",
     ""},
    {0xA00D2, "GetStepDirectionParameter",
     "",
     "",
     "scalingNumerator UInt16, scalingDenominator UInt16, polarity UInt8, maxVelocity UInt32, "
     "maxAcceleration UInt32",
     "1, 1, 0, 25000, 4294967295"},
    {0xA00E1, "DoTuning",
     "",
     "",
     "",
     ""},
    // group 0xB
    {0xB0001, "GetObject",
     "objectIndex UInt16, objectSubIndex UInt8, nbOfBytesToRead UInt32",
     "",
     "data Void, nbOfBytesRead UInt32",
     ""},
    {0xB0002, "SetObject",
     "objectIndex UInt16, objectSubIndex UInt8, data Void, nbOfBytesToWrite UInt32",
     "",
     "nbOfBytesWritten UInt32",
     ""},
    {0xB0022, "Restore All",
     "",
     "",
     "",
     ""},
    // group 0xC
    {0xC0001, "SetBootupBehavior",
     "programControl UInt16",
     "",
     "",
     ""},
    {0xC0031, "SetVariable",
     "nameLength UInt32, variableName Void, nbOfBytesToWrite UInt32, data Void",
     "0, {0 0 0 0}, 0, {}",
     "nbOfBytesWritten UInt32",
     ""},
    {0xC0032, "GetVariable",
     "nameLength UInt32, variableName Void, nbOfBytesToRead UInt32",
     "0, {0 0 0 0}, 0",
     "nbOfBytesRead UInt32, data Void",
     ""},
    {0xC0051, "GetProcessOutputImage",
     "selectionStart UInt32, selectionLength UInt32",
     "",
     "data Void",
     ""},
    // group 0xD
    {0xD0001, "ReadVendorId",
     "",
     "",
     "vendorId UInt32",
     ""},
    {0xD0003, "ReadDeviceName",
     "",
     "",
     "deviceName Text",
     "{0}"},
    {0xD0005, "ReadRevisionNumber",
     "",
     "",
     "revisionNUmber UInt32",
     ""},
    {0xD0024, "ResetDevice",
     "broadcast Bool, waitForReboot Bool",
     "",
     "",
     ""},
    {0xD0025, "WaitForReboot",
     "",
     "",
     "",
     ""},
    // group 0xE
    {0xE0001, "GetFaultState",
     "",
     "",
     "isInFault Bool",
     ""},
    {0xE0007, "GetQuickStopState",
     "",
     "",
     "isQuickStoped Bool",
     ""},
    {0xE0012, "SetStoppingState",
     "",
     "",
     "",
     ""},
    // group 0xF
    {0xF0001, "GetGatewaySetting",
     "",
     "",
     "CANBitRate UInt32",
     "1000000"},
    {0xF0002, "SetGatewaySetting",
     "CANBitRate UInt32",
     "1000000",
     "",
     ""},
};

TEST(ApplicationCommandCatalogue, SpotChecksNamesTypesFlagsAndInitialValues)
{
    for (const SpotCase& spot : kSpotCases) {
        SCOPED_TRACE(::testing::Message() << "0x" << std::hex << spot.id << " " << spot.name);
        // The command is kept in a variable because info below refers to an object inside it.
        // Calling GetParameterInfo on a temporary would leave that reference dangling.
        const std::unique_ptr<CCommandRoot> command = GroupOf(spot.id).build(spot.id);
        const CParameterInfo& info = command->GetParameterInfo();
        EXPECT_EQ(command->GetName(), spot.name);
        EXPECT_EQ(command->GetCommandId(), spot.id);
        EXPECT_EQ(command->GetLayer(), k_Layer_Application);
        EXPECT_EQ(Signature(info.GetParameters(), false), spot.arguments);
        EXPECT_EQ(Signature(info.GetReturnParameters(), true), spot.returnValues);
        // An empty string means that clear values are expected, not that the check is skipped. The
        // text is derived from the built parameters: for GetObject with three numeric arguments it
        // is "0, 0, 0". It cannot reveal a missing parameter, which is the job of the signature
        // comparison above.
        const std::string argumentValues = *spot.argumentValues ? spot.argumentValues
                                                                : AllClearValues(info.GetParameters());
        const std::string returnValueValues = *spot.returnValueValues ? spot.returnValueValues
                                                                      : AllClearValues(info.GetReturnParameters());
        EXPECT_EQ(Values(info.GetParameters()), argumentValues);
        EXPECT_EQ(Values(info.GetReturnParameters()), returnValueValues);
    }
}

// --- every command against the reference list ----------------------------------------------------

template <typename Parameter>
std::string NamesAndTypes(std::span<const Parameter> parameters)
{
    // Similar to Signature, but without element counts and flags, so the reference strings must
    // not contain them. A buffer of sixteen bytes appears here as plain "Void", and a hidden
    // parameter looks like a visible one.
    std::string text;
    for (const Parameter& parameter : parameters) {
        const uint32_t type = parameter.GetType();
        text += (text.empty() ? "" : ", ") + parameter.GetName() + " " +
                (type == kTypeText ? std::string("Text") : GetTypeName(type));
    }
    return text;
}

TEST(ApplicationCommandCatalogue, EveryCommandHasTheIdNameAndParameterTypesOfTheReferenceList)
{
    // Collects the ids for the check in the other direction below. A list entry repeated by
    // mistake is merely checked twice, as a set keeps one copy.
    std::set<uint32_t> listed;
    for (const test::SApplicationCommandSignature& expected : test::k_ApplicationCommandSignatures) {
        SCOPED_TRACE(::testing::Message() << "0x" << std::hex << expected.id << " " << expected.name);
        listed.insert(expected.id);
        // An entry whose id has no row still builds a command, but an empty one, so the
        // comparisons of id and name below fail for it. An entry with an unknown group number
        // makes GroupOf throw.
        const std::unique_ptr<CCommandRoot> command = GroupOf(expected.id).build(expected.id);
        const CParameterInfo& info = command->GetParameterInfo();
        EXPECT_EQ(command->GetCommandId(), expected.id);
        EXPECT_EQ(command->GetName(), expected.name);
        EXPECT_EQ(NamesAndTypes(info.GetParameters()), expected.arguments);
        EXPECT_EQ(NamesAndTypes(info.GetReturnParameters()), expected.returnValues);
    }
    // The loop above starts from the list and cannot notice a row the list lacks. Going through
    // the tables closes that gap, so a new command needs an entry in the reference list too.
    for (const GroupCase& group : Groups()) {
        for (Table table : group.tables) {
            for (const CommandDefinition& row : table) {
                EXPECT_EQ(listed.count(row.id), 1u) << "0x" << std::hex << row.id << " is not in the reference list";
            }
        }
    }
}

// --- unknown ids ---------------------------------------------------------------------------------

TEST(ApplicationCommandCatalogue, UnknownIdsLeaveTheEmptyApplicationCommand)
{
    // Holds the lower half 0 for each of the fifteen groups, together with gaps and ids next to
    // known ones, such as 0x10032 after 0x10031. When a new command takes one of these ids, the id
    // has to leave this list.
    const uint32_t unknownIds[] = {
        0x10000, 0x10008, 0x10010, 0x10015, 0x10020, 0x10023, 0x10030, 0x10032,          // object access, CAN
        0x20000, 0x20005, 0x20010, 0x20037, 0x20043, 0x20059, 0x2006A, 0x2006F, 0x20075, 0x20083,
        0x30000, 0x3000F, 0x30010, 0x30019, 0x30020, 0x30024, 0x30030, 0x30032,          // recorder
        0x40000, 0x40003, 0x50000, 0x50003, 0x50010, 0x50014, 0x50020, 0x50022,
        0x60000, 0x60003, 0x60010, 0x60016, 0x60026, 0x70000, 0x70004, 0x70010, 0x70012,
        0x80000, 0x8000E, 0x80010, 0x80018, 0x80020, 0x80028, 0x90000, 0x90007,
        0xA0000, 0xA0003, 0xA0017, 0xA0022, 0xA0087, 0xA0098, 0xA00A8, 0xA00B9, 0xA00C3, 0xA00E2,
        0xB0000, 0xB0003, 0xB0014, 0xB0023, 0xC0000, 0xC0003, 0xC0020, 0xC0027, 0xC0033, 0xC0044, 0xC0052,
        0xD0000, 0xD0007, 0xD0010, 0xD0015, 0xD0026, 0xD0030, 0xD0034, 0xE0000, 0xE0009, 0xE0010, 0xE0013,
        0xF0000, 0xF0003,
    };
    for (uint32_t id : unknownIds) {
        // The temporary unique_ptr lives until the end of the full expression, so the reference
        // passed to the check stays valid throughout the call.
        ExpectEmptyApplicationCommand(*GroupOf(id).build(id), id);
    }
}

// Takes one id from each foreign group, the first row of its first table. With fifteen groups this
// makes 15 * 14 = 210 pairs. The ids are valid ones, so a class that looked only at the lower 16
// bits would be caught here.
TEST(ApplicationCommandCatalogue, AGroupClassKnowsNoIdOfAnotherGroup)
{
    for (const GroupCase& group : Groups()) {
        for (const GroupCase& other : Groups()) {
            if (other.group != group.group) {
                const uint32_t foreignId = other.tables.front().front().id;
                ExpectEmptyApplicationCommand(*group.build(foreignId), foreignId);
            }
        }
    }
}

TEST(ApplicationCommandCatalogue, InitCommandReportsWhetherItKnewTheId)
{
    // Id 0 belongs to no command, so the object starts out empty and the result of InitCommand can
    // be seen on its own.
    CCommand_VCS_CanOpen canOpen(0);
    EXPECT_TRUE(canOpen.InitCommand(0x10031));
    EXPECT_FALSE(canOpen.InitCommand(0x50001));
    // The refused id has also removed the definition of 0x10031 that was loaded before. In this
    // group a false result does not mean that the old command is still there. The motion group
    // behaves differently, as a later test shows.
    ExpectEmptyApplicationCommand(canOpen, 0x50001);

    CCommand_VCS_DataRecorder recorder;
    // The default constructor does not set a layer, while a constructor given an unknown id sets
    // the application layer. InitCommand brings the object into that layer.
    EXPECT_EQ(recorder.GetLayer(), k_Layer_None);
    EXPECT_TRUE(recorder.InitCommand(0x30007));
    EXPECT_EQ(recorder.GetName(), "ActiveChannel");
    EXPECT_EQ(recorder.GetLayer(), k_Layer_Application);

    CCommand_VCS_Parameter parameter;
    EXPECT_TRUE(parameter.InitCommand(0xB0021));
    EXPECT_EQ(parameter.GetName(), "Store All");
    EXPECT_FALSE(parameter.InitCommand(0xB0003));
    ExpectEmptyApplicationCommand(parameter, 0xB0003);
}

// A block function that does not know an id returns false and must leave the object as it is. If
// it cleared the command instead, asking one block after another could wipe out what an earlier
// block had defined.
TEST(ApplicationCommandCatalogue, ADefinitionBlockDeclinesIdsOfOtherBlocksWithoutTouchingTheCommand)
{
    CCommand_VCS_Scanning scanning(0xD0001);
    // 0xD0011 is a valid scanning id, but it belongs to the node configuration block. The name
    // from the constructor must therefore survive this call.
    EXPECT_FALSE(scanning.InitIdentityCommand(0xD0011));
    EXPECT_EQ(scanning.GetName(), "ReadVendorId");
    EXPECT_TRUE(scanning.InitNodeConfigurationCommand(0xD0011));
    EXPECT_EQ(scanning.GetName(), "ReadNodeId");
    // The constructor reaches the same row as the direct call of the block, so both ways lead to
    // the same command.
    EXPECT_EQ(CCommand_VCS_Scanning(0xD0011).GetName(), "ReadNodeId");

    CCommand_VCS_Configuration configuration(0x20033);
    // 0x2006A is known to no block of the group, which covers the other case: the id is not merely
    // somewhere else, it does not exist.
    EXPECT_FALSE(configuration.InitSensorCommand(0x2006A));
    EXPECT_EQ(configuration.GetName(), "SetMaxProfileVelocity");
}

// Both groups have a GetObject with equal parameters, flags included. Code that looks a command up
// by its name alone cannot tell them apart and has to use the id.
TEST(ApplicationCommandCatalogue, SameNameInTwoGroupsIsTwoCommandsTellApartByIdOnly)
{
    CCommand_VCS_CanOpen canOpenGetObject(0x10001);
    CCommand_VCS_Parameter parameterGetObject(0xB0001);
    EXPECT_EQ(canOpenGetObject.GetName(), parameterGetObject.GetName());
    EXPECT_NE(canOpenGetObject.GetCommandId(), parameterGetObject.GetCommandId());
    const CParameterInfo& a = canOpenGetObject.GetParameterInfo();
    const CParameterInfo& b = parameterGetObject.GetParameterInfo();
    EXPECT_EQ(Signature(a.GetParameters(), false), Signature(b.GetParameters(), false));
    EXPECT_EQ(Signature(a.GetReturnParameters(), true), Signature(b.GetReturnParameters(), true));
}

// --- running InitCommand again ----------------------------------------------------------------

TEST(ApplicationCommandCatalogue, RunningInitCommandAgainRestoresTheInitialValues)
{
    CCommand_VCS_OperationMode move(0xA0094);
    const int32_t target = -5;
    // Asserted, because the final check would prove nothing if this write had failed: the value
    // would still be the initial 1000. The same holds for the bit rate below.
    ASSERT_TRUE(move.SetParameterData(0, &target, sizeof target));
    ASSERT_TRUE(move.InitCommand(0xA0094));
    EXPECT_EQ(Values(move.GetParameterInfo().GetParameters()), "1000, false, true");

    CCommand_VCS_Gateway setting(0xF0002);
    const uint32_t bitRate = 250000;
    ASSERT_TRUE(setting.SetParameterData(0, &bitRate, sizeof bitRate));
    ASSERT_TRUE(setting.InitCommand(0xF0002));
    EXPECT_EQ(Values(setting.GetParameterInfo().GetParameters()), "1000000");
}

// In the device, gateway and motion groups InitCommand does not clear the object first. It
// overwrites the indices the new command defines and leaves the others. To get exactly one
// command's parameters from these classes, build a new object.
TEST(ApplicationCommandCatalogue, GroupsThatResetInTheConstructorRedefineInPlaceOnARerun)
{
    CCommand_VCS_Device device(0x40001);
    ASSERT_TRUE(device.InitCommand(0x40002));
    EXPECT_EQ(device.GetName(), "GetDeviceType");
    // GetVersion defined four return values and GetDeviceType defines one. Index 0 changes from
    // hardwareVersion UInt16 to deviceType UInt32, and the three behind it remain from the first
    // command.
    EXPECT_EQ(Signature(device.GetParameterInfo().GetReturnParameters(), true),
              "deviceType UInt32, softwareVersion UInt16, applicationNumber UInt16, applicationVersion UInt16");

    CCommand_VCS_Gateway gateway(0xF0001);
    ASSERT_TRUE(gateway.InitCommand(0xF0002));
    // The get command defined CANBitRate as a return value and the set command defines it as an
    // argument. They are on different sides, so neither replaces the other and the object ends up
    // with both.
    EXPECT_EQ(Signature(gateway.GetParameterInfo().GetParameters(), false), "CANBitRate UInt32");
    EXPECT_EQ(Signature(gateway.GetParameterInfo().GetReturnParameters(), true), "CANBitRate UInt32");

    CCommand_VCS_Motion motion(0x90001);
    // With nothing cleared beforehand, a refused id leaves the earlier command in place, unlike in
    // the CanOpen and parameter groups.
    EXPECT_FALSE(motion.InitCommand(0x90007));
    EXPECT_EQ(motion.GetName(), "GetMovementState");
}

// The counterpart of the test above. 0x20072 has seven return values and 0x20053 has none, so a
// count of 0 shows that the old definition was removed and not just partly overwritten.
TEST(ApplicationCommandCatalogue, GroupsThatResetInInitCommandReplaceTheWholeDefinition)
{
    CCommand_VCS_Configuration configuration(0x20072);
    ASSERT_TRUE(configuration.InitCommand(0x20053));
    EXPECT_EQ(Signature(configuration.GetParameterInfo().GetParameters(), false), "motorType UInt16");
    EXPECT_EQ(configuration.GetParameterInfo().GetNumberOfReturnParameters(), 0u);
}

// --- shared initial values ----------------------------------------------------------------------

TEST(ApplicationCommandCatalogue, SharedInitialValuesWorkOnACommandOfAnyLayerAndSkipMissingIndices)
{
    // Built by hand to differ from the catalogue's ReadLSSFrame: another layer, a timeout of 32
    // bits, and a return value at index 1 with none at index 0. The defaults must cope with the
    // gap and still report success.
    CCommandRoot command;
    command.SetCommand("ReadLss", k_Layer_Device, 7);
    command.AddParameter(0, "timeout", kTypeUInt32);
    command.AddReturnParameter(1, "data", kTypeVoid);
    // Fills the return value first, so that the "{}" below shows the defaults emptied it. Without
    // these bytes it would have been empty anyway.
    const uint8_t stale[] = {9, 9};
    ASSERT_TRUE(command.SetReturnParameterData(1, stale, sizeof stale));

    EXPECT_TRUE(CCommand_VCS::InitReadLssFrameDefaults(command));
    EXPECT_EQ(Values(command.GetParameterInfo().GetParameters()), "10");     // a 16-bit 10 in 32 bits
    EXPECT_EQ(Values(command.GetParameterInfo().GetReturnParameters()), "{}");
    EXPECT_EQ(command.GetLayer(), k_Layer_Device);

    // Sets all 32 bits so that the width of the write can be seen. The check for 10 above could
    // not show it, because the upper bytes were zero already. Here a 16-bit zero turns 0xFFFFFFFF
    // into 0xFFFF0000, which is 4294901760, while a 32-bit zero would give 0.
    const uint32_t set = 0xFFFFFFFF;
    ASSERT_TRUE(command.SetParameterData(0, &set, sizeof set));
    EXPECT_TRUE(CCommand_VCS::InitWordPairDefaults(command));
    EXPECT_EQ(Values(command.GetParameterInfo().GetParameters()), "4294901760");  // low 16 bits only
}

// --- command-info XML -----------------------------------------------------------------------------

bool XmllintAccepts(const std::string& text)
{
    // The tool is optional. The shell's own lookup finds out whether it is installed, and without
    // it the function accepts the text so that the test can run on such a machine.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
        return true;  // the library's own parser has checked the text already
    }
    const char* base = std::getenv("ARVO_TEST_TMP");
    // An empty variable is treated like one that is not set. Otherwise the root would be an empty
    // path, and the directory would be created relative to the current one.
    const std::filesystem::path root = base != nullptr && *base != '\0' ? base : "/tmp";
    std::filesystem::create_directories(root);
    std::string pattern = (root / "vcs-xml-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why it gets the writable data of
    // the string. Afterwards pattern holds the name of the new directory, and test runs at the
    // same time do not share a file.
    if (mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    const std::filesystem::path path = std::filesystem::path(pattern) / "commands.xml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. With a
    // named stream the text could still sit in its buffer when xmllint opens the file.
    std::ofstream(path) << text;
    const int result = std::system(("xmllint --noout '" + path.string() + "' 2>/dev/null").c_str());
    // Comes before the return, so the directory is removed whether or not xmllint accepted the
    // text.
    std::filesystem::remove_all(pattern);
    return result == 0;
}

TEST(ApplicationCommandCatalogue, CommandInfoXmlOfEveryCommandIsWellFormed)
{
    CXXMLFile document;
    CXXMLFile::CElement* parent = document.AddElement(document.GetRootElement());
    ASSERT_NE(parent, nullptr);
    parent->SetName("CommandInfo");
    size_t written = 0;
    for (const GroupCase& group : Groups()) {
        for (Table table : group.tables) {
            for (const CommandDefinition& row : table) {
                // The command is destroyed at the end of each pass, long before the document is
                // turned into text. What WriteCommandInfo puts into the document must therefore
                // not refer back to the command.
                const std::unique_ptr<CCommandRoot> command = group.build(row.id);
                EXPECT_NE(command->WriteCommandInfo(&document, parent, false), nullptr) << row.name;
                ++written;
            }
        }
    }
    // One child per command is expected. A command that added nothing, or more than one element,
    // would change the number even though its call returned a pointer.
    EXPECT_EQ(parent->GetChildren().size(), written);
    std::string text;
    ASSERT_TRUE(document.WriteToString(&text));
    XML_PARSER parser;
    // The text goes through the library's own parser first and then, where it is installed,
    // through xmllint. The second opinion matters because a writer and a parser from the same
    // library could agree on the same mistake.
    EXPECT_TRUE(parser.Parse(text));
    EXPECT_TRUE(XmllintAccepts(text));
    EXPECT_NE(text.find("Name=\"Init ESM\""), std::string::npos);
    EXPECT_NE(text.find("Name=\"nodeID\""), std::string::npos);  // hidden, yet written for the command info
}

}  // namespace
}  // namespace arvo
