// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.cpp
//
// The drive gateway itself: construction, the processing of one command, and the dispatch table
// of the commands the ARVO3 serves beside the CiA 402 profile, with the rows of those that only
// move values.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

namespace arvo {

namespace {

// Names the trace pair of this level only; a derived gateway that hands a command down traces
// under its own name first.
const std::string kDriveToArvo3TraceName = "CGatewayDriveToArvo3";

using DriveToArvo3G = CGatewayDriveToArvo3;
using Row = SObjectRow;

// ---- the ARVO3's own objects that commands read into their return values or write from their inputs ----
// (the rows it shares with the VOSK stand in ManufacturerCommandRows.h)
// Device and firmware information.
constexpr Row kVersion[] = {{0x2003, 2, 2, 0}, {0x2003, 1, 2, 1}, {0x2003, 3, 2, 2}, {0x2003, 4, 2, 3}};
// Device errors.
constexpr Row kNbOfDeviceErrors[] = {{0x2F03, 0, 1, 0}};
// Inputs and outputs.
constexpr Row kAnalogOutput[] = {{0x207E, 0, 2, 1}};  // input 0, the output number, is not used

// ---- fixed values that commands write ----
// The ARVO3 clears its error history with the fault reset, in any state (not the profile's
// state-checked clear).
constexpr Row kClearFault[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_FaultReset},
                               {0x2F03, 0, 1, k_RowFixed, 0}};

// The row table is a template argument, so each table yields its own plain function and the
// dispatch table needs no extra column for the rows. A row gives object, subindex, size in bytes
// and parameter number: {0x2003, 2, 2, 0} reads two bytes of 0x2003 subindex 2 into return value
// 0.
template <const auto& Rows>
constexpr auto DriveToArvo3Reads = &ReadsRows<DriveToArvo3G, Rows>;
// The write counterpart of the reads above. A row takes its value from the command input it names,
// as kAnalogOutput does with input 1, unless it is marked k_RowFixed. Then the value stands in the
// row itself, which is why clearing a fault needs no input.
template <const auto& Rows>
constexpr auto DriveToArvo3Writes = &WritesRows<DriveToArvo3G, Rows>;
template <auto Member>
constexpr auto DriveToArvo3Runs = &handler_rows::Runs<DriveToArvo3G, Member>;

// The set point record supplies the parameter object, the functionality number and the offset
// size, so current, velocity and position share one handler. Deactivation has no such wrapper: its
// three rows run the same member function, which is not told the kind by the table.
template <const manufacturer_rows::SAnalogSetpoint& Setpoint>
bool Activate(DriveToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ActivateAnalogSetpoint(command, path, Setpoint.parameterObject, Setpoint.functionality,
                                          Setpoint.offsetSize);
}

// Enable and disable differ only in the flag, and the bit comes from the set point record.
// CountedRead is false unless a row asks for it; the velocity disable row is the only one that
// does. Keep that argument when changing the rows, since it is passed through to the handler.
template <const manufacturer_rows::SAnalogSetpoint& Setpoint, bool Enable, bool CountedRead = false>
bool AnalogEnable(DriveToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ChangeAnalogSetpointEnable(command, path, Setpoint.enableBit, Enable, CountedRead);
}

// The subindex selects what is restored: the table uses 1 for the parameters and 4 for the factory
// parameters.
template <uint8_t SubIndex>
bool DriveToArvo3Restores(DriveToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.RestoreParameters(command, path, SubIndex);
}

// Pairs the slave information word with the subindex of 0x1018 for the same value. The words
// advance by two, 0x0008, 0x000A, 0x000C and 0x000E for subindexes 1 to 4, because each identity
// value is 32 bits wide and the slave information is addressed in 16-bit words.
template <uint32_t SiiWord, uint8_t SubIndex>
bool Identity(DriveToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ReadIdentityValue(command, path, SiiWord, SubIndex);
}

using HandlerRow = handler_rows::HandlerRow<DriveToArvo3G>;

// The ids the drive kind serves beside the CiA 402 profile's (CCia402Profile), grouped as the
// command catalogue groups them.
constexpr HandlerRow kDriveToArvo3Handlers[] = {
    // Persistence: the ARVO3 restores through 0x2F11 with the USB frame timeout raised meanwhile.
    {k_Vcs_Restore, &DriveToArvo3Restores<1>},
    {k_Vcs_RestoreFactory, &DriveToArvo3Restores<4>},
    // Configuration.
    {k_Vcs_SetEncoderParameter, DriveToArvo3Writes<manufacturer_rows::kEncoderParameter>},
    {k_Vcs_GetEncoderParameter, DriveToArvo3Reads<manufacturer_rows::kEncoderParameter>},
    {k_Vcs_SetSensorType, DriveToArvo3Writes<manufacturer_rows::kSensorType>},
    {k_Vcs_GetSensorType, DriveToArvo3Reads<manufacturer_rows::kSensorType>},
    {k_Vcs_SetIncEncoderParameter, DriveToArvo3Runs<&DriveToArvo3G::SetIncEncoderParameter>},
    {k_Vcs_GetIncEncoderParameter, DriveToArvo3Runs<&DriveToArvo3G::GetIncEncoderParameter>},
    {k_Vcs_SetHallSensorParameter, DriveToArvo3Runs<&DriveToArvo3G::SetHallSensorParameter>},
    {k_Vcs_GetHallSensorParameter, DriveToArvo3Runs<&DriveToArvo3G::GetHallSensorParameter>},
    {k_Vcs_SetSsiAbsEncoderParameter, DriveToArvo3Runs<&DriveToArvo3G::SetSsiAbsEncoderParameter>},
    {k_Vcs_GetSsiAbsEncoderParameter, DriveToArvo3Runs<&DriveToArvo3G::GetSsiAbsEncoderParameter>},
    // Device information.
    {k_Vcs_GetVersion, DriveToArvo3Reads<kVersion>},
    // Device errors: the ARVO3 keeps their count and history in objects of its own.
    {k_Vcs_GetNbOfDeviceErrors, DriveToArvo3Reads<kNbOfDeviceErrors>},
    {k_Vcs_GetDeviceErrorCode, DriveToArvo3Runs<&DriveToArvo3G::GetDeviceErrorCode>},
    // Firmware information.
    {k_Vcs_GetBaseSectorVersion, DriveToArvo3Reads<manufacturer_rows::kBaseSectorVersion>},
    {k_Vcs_GetSerialNumber, DriveToArvo3Runs<&DriveToArvo3G::GetSerialNumber>},
    // Inputs and outputs.
    {k_Vcs_DigitalInputConfiguration, DriveToArvo3Runs<&DriveToArvo3G::DigitalInputConfiguration>},
    {k_Vcs_DigitalOutputConfiguration, DriveToArvo3Runs<&DriveToArvo3G::DigitalOutputConfiguration>},
    {k_Vcs_GetAllDigitalInputs, DriveToArvo3Reads<manufacturer_rows::kAllDigitalInputs>},
    {k_Vcs_GetAllDigitalOutputs, DriveToArvo3Reads<manufacturer_rows::kAllDigitalOutputs>},
    {k_Vcs_GetAnalogInput, DriveToArvo3Runs<&DriveToArvo3G::GetAnalogInput>},
    {k_Vcs_SetAllDigitalOutputs, DriveToArvo3Writes<manufacturer_rows::kAllDigitalOutputs>},
    {k_Vcs_SetAnalogOutput, DriveToArvo3Writes<kAnalogOutput>},
    {k_Vcs_SetPositionMarkerParameter, DriveToArvo3Writes<manufacturer_rows::kPositionMarkerParameter>},
    {k_Vcs_GetPositionMarkerParameter, DriveToArvo3Reads<manufacturer_rows::kPositionMarkerParameter>},
    {k_Vcs_ActivatePositionMarker, DriveToArvo3Runs<&DriveToArvo3G::ActivatePositionMarker>},
    {k_Vcs_DeactivatePositionMarker, DriveToArvo3Runs<&DriveToArvo3G::DeactivatePositionMarker>},
    {k_Vcs_ReadPositionMarkerCounter, DriveToArvo3Reads<manufacturer_rows::kPositionMarkerCounter>},
    {k_Vcs_ReadPositionMarkerCapturedPosition, DriveToArvo3Runs<&DriveToArvo3G::ReadPositionMarkerCapturedPosition>},
    {k_Vcs_ResetPositionMarkerCounter, DriveToArvo3Writes<manufacturer_rows::kResetPositionMarkerCounter>},
    // Operation modes.
    {k_Vcs_GetCurrentMust, DriveToArvo3Reads<manufacturer_rows::kCurrentMust>},
    {k_Vcs_SetCurrentMust, DriveToArvo3Writes<manufacturer_rows::kCurrentMust>},
    {k_Vcs_ActivateAnalogCurrentSetpoint, &Activate<manufacturer_rows::kAnalogCurrentSetpoint>},
    {k_Vcs_DeactivateAnalogCurrentSetpoint, DriveToArvo3Runs<&DriveToArvo3G::DeactivateAnalogSetpoint>},
    {k_Vcs_EnableAnalogCurrentSetpoint, &AnalogEnable<manufacturer_rows::kAnalogCurrentSetpoint, true>},
    {k_Vcs_DisableAnalogCurrentSetpoint, &AnalogEnable<manufacturer_rows::kAnalogCurrentSetpoint, false>},
    {k_Vcs_GetVelocityMust, DriveToArvo3Reads<manufacturer_rows::kVelocityMust>},
    {k_Vcs_SetVelocityMust, DriveToArvo3Writes<manufacturer_rows::kVelocityMust>},
    {k_Vcs_ActivateAnalogVelocitySetpoint, &Activate<manufacturer_rows::kAnalogVelocitySetpoint>},
    {k_Vcs_DeactivateAnalogVelocitySetpoint, DriveToArvo3Runs<&DriveToArvo3G::DeactivateAnalogSetpoint>},
    {k_Vcs_EnableAnalogVelocitySetpoint, &AnalogEnable<manufacturer_rows::kAnalogVelocitySetpoint, true>},
    {k_Vcs_DisableAnalogVelocitySetpoint, &AnalogEnable<manufacturer_rows::kAnalogVelocitySetpoint, false, true>},
    {k_Vcs_GetPositionMust, DriveToArvo3Reads<manufacturer_rows::kPositionMust>},
    {k_Vcs_SetPositionMust, DriveToArvo3Writes<manufacturer_rows::kPositionMust>},
    {k_Vcs_ActivateAnalogPositionSetpoint, &Activate<manufacturer_rows::kAnalogPositionSetpoint>},
    {k_Vcs_DeactivateAnalogPositionSetpoint, DriveToArvo3Runs<&DriveToArvo3G::DeactivateAnalogSetpoint>},
    {k_Vcs_EnableAnalogPositionSetpoint, &AnalogEnable<manufacturer_rows::kAnalogPositionSetpoint, true>},
    {k_Vcs_DisableAnalogPositionSetpoint, &AnalogEnable<manufacturer_rows::kAnalogPositionSetpoint, false>},
    {k_Vcs_GetHomingParameter, DriveToArvo3Reads<manufacturer_rows::kHomingParameter>},
    {k_Vcs_SetHomingParameter, DriveToArvo3Writes<manufacturer_rows::kHomingParameter>},
    {k_Vcs_DefinePosition, DriveToArvo3Writes<manufacturer_rows::kHomePosition>},
    // Identity: on "EtherCAT-CoE" from the slave information, else from the CiA 301 objects.
    {k_Vcs_ScanningReadVendorId, &Identity<0x0008, 1>},
    {k_Vcs_ReadDeviceType, DriveToArvo3Runs<&DriveToArvo3G::ReadDeviceType>},
    {k_Vcs_ReadDeviceName, DriveToArvo3Runs<&DriveToArvo3G::ReadDeviceName>},
    {k_Vcs_ReadProductCode, &Identity<0x000A, 2>},
    {k_Vcs_ReadRevisionNumber, &Identity<0x000C, 3>},
    {k_Vcs_ReadSerialNumber, &Identity<0x000E, 4>},
    {k_Vcs_ReadStationId, DriveToArvo3Runs<&DriveToArvo3G::ReadStationId>},
    {k_Vcs_WriteStationId, DriveToArvo3Runs<&DriveToArvo3G::WriteStationId>},
    // State machine.
    {k_Vcs_ClearFault, DriveToArvo3Writes<kClearFault>},
};

}  // namespace

CGatewayDriveToArvo3::CGatewayDriveToArvo3()
{
    // In a derived gateway this runs before the derived constructor's body, which then sets up its
    // own producer. The qualified name makes plain that no override is reached from here.
    CGatewayDriveToArvo3::InitErrorHandling();
}

CGatewayDriveToArvo3::~CGatewayDriveToArvo3() = default;

// A derived gateway has to override this and build its own type; otherwise its clone would be a
// plain drive gateway without the commands of the derived level.
std::unique_ptr<CGateway> CGatewayDriveToArvo3::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToArvo3>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToArvo3::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToArvo3");
}

// Unlike the levels derived from it, this one has no step that hands the command further down.
// Whatever its dispatch does not serve stays Idle and goes back to the caller that way.
bool CGatewayDriveToArvo3::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    const auto dispatch = [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); };
    return RunTraced(command, lowerManager, kDriveToArvo3TraceName, dispatch);
}

// Searches the family's own table only. A null result therefore does not mean that DispatchCommand
// refuses the id, because the profile's rows are looked up there as well.
CGatewayDriveToArvo3::Handler CGatewayDriveToArvo3::FindHandler(uint32_t commandId)
{
    return handler_rows::FindInTable<kDriveToArvo3Handlers>(commandId);
}

bool CGatewayDriveToArvo3::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    // The order of the two tables matters: the family's rows are tried first and so take
    // precedence over the profile's for the same id. Clearing a fault depends on this, as
    // kClearFault is meant to run in place of the profile's state-checked clear.
    return handler_rows::DispatchFromTable<kDriveToArvo3Handlers, cia402_profile::kRows>(
        *this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

// Gives callers one 32-bit type for objects of different sizes, so they can shift and mask the
// result without a variable for each width.
bool CGatewayDriveToArvo3::ReadValue(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t size,
                                     uint32_t& value, CErrorInfo& errorInfo)
{
    return ReadObjectValue(path, SObjectAddress{}, index, subIndex, size, value, errorInfo);
}

// The whole word is read first because its other bits belong to other settings; the sensor
// commands, for example, share one polarity word. With word 0x0005, bit 1 and a nonzero flag,
// 0x0007 is written back; with flag 0 the word stays 0x0005 and is still written.
bool CGatewayDriveToArvo3::UpdateBitOfWord(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t bit,
                                           int32_t flag, CErrorInfo& errorInfo)
{
    uint16_t word = 0;
    // Without a valid word there is nothing to modify. Going on would write a word built from 0
    // and clear the neighbouring bits.
    if (!ReadObjectChecked(path, index, subIndex, &word, sizeof word, &errorInfo)) {
        return false;
    }
    word = SetBitInWord(bit, word, flag);
    return WriteObjectChecked(path, index, subIndex, &word, sizeof word, &errorInfo);
}

// Finds a free functionality by trial: the controller's refusal of a write is the sign to try the
// next lower number. With skipped at 15 the first write is 14. The default of -1 matches no value
// of the loop, so all sixteen may be tried. The accepted number is not reported, only that one was
// accepted.
bool CGatewayDriveToArvo3::WriteHighestFunctionality(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                     CErrorInfo& errorInfo, int32_t skipped)
{
    // The counter is a signed int because the loop ends when it drops below 0; an unsigned counter
    // would wrap and never end.
    for (int value = 15; value >= 0; --value) {
        if (value == skipped) {
            continue;  // settling on it would leave the function active
        }
        // Drops the refusal of the previous candidate. Otherwise a later success would return true
        // with an old error still in errorInfo.
        errorInfo.Reset();
        const uint16_t functionality = static_cast<uint16_t>(value);
        if (WriteObjectChecked(path, index, subIndex, &functionality, sizeof functionality, &errorInfo)) {
            return true;
        }
    }
    // No candidate was accepted. errorInfo still holds the outcome of the last one tried, which
    // the caller can put into the command status.
    return false;
}

}  // namespace arvo
