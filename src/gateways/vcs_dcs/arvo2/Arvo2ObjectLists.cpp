// src/gateways/vcs_dcs/arvo2/Arvo2ObjectLists.cpp
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"

#include <algorithm>
#include <iterator>

namespace arvo::arvo2 {

namespace {

// clang-format off
const SFieldsRow kGetters[] = {
    // Regulators, limits, motor and sensor.
    {k_Vcs_GetPositionRegulatorGain, {{{k_Cia402_PositionControlParameters, 1, 2, 0}, {k_Cia402_PositionControlParameters, 2, 2, 1}, {k_Cia402_PositionControlParameters, 3, 2, 2}}}, 3},  // position regulator P, I, D
    {k_Vcs_GetPositionRegulatorFeedForward, {{{k_Cia402_PositionControlParameters, 4, 2, 0}, {k_Cia402_PositionControlParameters, 5, 2, 1}}}, 2},                  // its feed forwards
    {k_Vcs_GetVelocityRegulatorGain, {{{k_Cia402_VelocityControlParameters, 1, 2, 0}, {k_Cia402_VelocityControlParameters, 2, 2, 1}}}, 2},                  // velocity regulator P, I
    {k_Vcs_GetVelocityRegulatorFeedForward, {{{k_Cia402_VelocityControlParameters, 4, 2, 0}, {k_Cia402_VelocityControlParameters, 5, 2, 1}}}, 2},
    {k_Vcs_GetCurrentRegulatorGain, {{{k_Cia402_CurrentControlParameters, 1, 2, 0}, {k_Cia402_CurrentControlParameters, 2, 2, 1}}}, 2},                  // current regulator P, I
    {k_Vcs_GetMaxFollowingError, {{{k_Cia402_FollowingErrorWindow, 0, 4, 0}}}, 1},
    {k_Vcs_GetMaxProfileVelocity, {{{k_Cia402_MaxProfileVelocity, 0, 4, 0}}}, 1},
    {k_Vcs_GetMaxAcceleration, {{{k_Cia402_MaxAcceleration, 0, 4, 0}}}, 1},
    {k_Vcs_GetMotorParameter, {{{k_Cia402_MotorType, 0, 2, 0}, {k_Cia402_MotorData, 1, 2, 1}, {k_Cia402_MotorData, 2, 2, 2}, {k_Cia402_MotorData, 3, 1, 3}, {k_Cia402_MotorData, 5, 2, 4}}}, 5},
    {k_Vcs_GetMotorType, {{{k_Cia402_MotorType, 0, 2, 0}}}, 1},
    {k_Vcs_GetDcMotorParameter, {{{k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}}}, 3},
    {k_Vcs_GetEcMotorParameter, {{{k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}, {k_Cia402_MotorData, 3, 1, 3}}}, 4},
    {k_Vcs_GetEncoderParameter, {{{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}}}, 2},                  // counts, sensor type
    {k_Vcs_GetSensorType, {{{0x2210, 2, 2, 0}}}, 1},
    // Identity, errors, inputs and outputs.
    {k_Vcs_GetVersion, {{{0x2003, 2, 2, 0}, {0x2003, 1, 2, 1}, {0x2003, 3, 2, 2}, {0x2003, 4, 2, 3}}}, 4},  // hardware first
    {k_Vcs_GetDeviceType, {{{k_Cia301_DeviceType, 0, 4, 0}}}, 1},  // device type
    {k_Vcs_ReadDeviceType, {{{k_Cia301_DeviceType, 0, 4, 0}}}, 1},
    {k_Vcs_GetNbOfDeviceErrors, {{{k_Cia301_ErrorHistory, 0, 1, 0}}}, 1},  // number of device errors
    {k_Vcs_GetAllDigitalInputs, {{{0x2071, 1, 2, 0}}}, 1},
    {k_Vcs_GetAllDigitalOutputs, {{{0x2078, 1, 2, 0}}}, 1},
    {k_Vcs_GetPositionMarkerParameter, {{{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}}}, 2},  // position marker edge type, mode
    {k_Vcs_ReadPositionMarkerCounter, {{{0x2074, 4, 2, 0}}}, 1},
    {k_Vcs_GetBaseSectorVersion, {{{0x2003, 5, 2, 0}}}, 1},  // base-sector version
    {k_Vcs_ScanningReadVendorId, {{{k_Cia301_Identity, 1, 4, 0}}}, 1},  // identity: vendor id
    {k_Vcs_ReadProductCode, {{{k_Cia301_Identity, 2, 4, 0}}}, 1},  // product code
    {k_Vcs_ReadRevisionNumber, {{{k_Cia301_Identity, 3, 4, 0}}}, 1},  // revision number
    {k_Vcs_ReadSerialNumber, {{{k_Cia301_Identity, 4, 4, 0}}}, 1},  // serial number
    {k_Vcs_ReadNodeId, {{{0x2000, 0, 1, 0}}}, 1},  // node id
    // Motion information, set values and profiles.
    {k_Vcs_GetCurrentIs, {{{k_Cia402_CurrentActualValue, 0, 2, 0}}}, 1},  // current actual value
    {k_Vcs_GetCurrentIsAveraged, {{{0x2027, 0, 2, 0}}}, 1},  // averaged current
    {k_Vcs_GetPositionIs, {{{k_Cia402_PositionActualValue, 0, 4, 0}}}, 1},  // position actual value
    {k_Vcs_GetVelocityIs, {{{k_Cia402_VelocityActualValue, 0, 4, 0}}}, 1},  // velocity actual value
    {k_Vcs_GetVelocityIsAveraged, {{{0x2028, 0, 4, 0}}}, 1},  // averaged velocity
    {k_Vcs_GetOperationMode, {{{k_Cia402_ModesOfOperationDisplay, 0, 1, 0}}}, 1},  // modes of operation display
    {k_Vcs_GetCurrentMust, {{{0x2030, 0, 2, 0}}}, 1},
    {k_Vcs_GetVelocityMust, {{{0x206B, 0, 4, 0}}}, 1},
    {k_Vcs_GetPositionMust, {{{0x2062, 0, 4, 0}}}, 1},
    {k_Vcs_GetPositionProfile, {{{k_Cia402_ProfileVelocity, 0, 4, 0}, {k_Cia402_ProfileAcceleration, 0, 4, 1}, {k_Cia402_ProfileDeceleration, 0, 4, 2}}}, 3},
    {k_Vcs_GetTargetPosition, {{{k_Cia402_TargetPosition, 0, 4, 0}}}, 1},
    {k_Vcs_GetTargetVelocity, {{{k_Cia402_TargetVelocity, 0, 4, 0}}}, 1},
    {k_Vcs_GetVelocityProfile, {{{k_Cia402_ProfileAcceleration, 0, 4, 0}, {k_Cia402_ProfileDeceleration, 0, 4, 1}}}, 2},
    // The "VAVAD 2" gateway: velocity units, data recorder, IPM buffer, master encoder.
    {k_Vcs_GetVelocityUnits, {{{k_Cia402_VelocityDimensionIndex, 0, 1, 0}, {k_Cia402_VelocityNotationIndex, 0, 1, 1}}}, 2},
    {k_Vcs_GetRecorderParameter, {{{0x2012, 0, 2, 0}, {0x2013, 0, 2, 1}}}, 2},  // sampling period, preceding samples
    {k_Vcs_GetMaxNumberOfSamples, {{{0x2018, 0, 2, 0}}}, 1},
    {k_Vcs_GetNbOfRecordedSamples, {{{0x2019, 0, 2, 0}}}, 1},
    {k_Vcs_GetNbOfPrecedingSamples, {{{0x2013, 0, 2, 0}}}, 1},
    {k_Vcs_GetNumberOfSamplingVariables, {{{0x2014, 0, 2, 0}}}, 1},
    {k_Vcs_GetSamplingPeriod, {{{0x2012, 0, 2, 0}}}, 1},
    {k_Vcs_GetRecorderStatus, {{{0x2017, 0, 2, 0}}}, 1},
    {k_Vcs_GetRecorderConfiguration, {{{0x2011, 0, 2, 0}}}, 1},
    {k_Vcs_ReadChannelVectorSize, {{{0x2018, 0, 2, 0}}}, 1},  // the vector size is the maximum number of samples
    {k_Vcs_GetVectorStartOffset, {{{0x201A, 0, 2, 0}}}, 1},
    {k_Vcs_GetIpmBufferParameter, {{{0x20C4, 2, 2, 0}, {0x20C4, 3, 2, 1}, {k_Cia402_InterpolationDataConfiguration, 1, 4, 2}}}, 3},
    {k_Vcs_GetFreeIpmBufferSize, {{{k_Cia402_InterpolationDataConfiguration, 2, 4, 0}}}, 1},
    {k_Vcs_GetMasterEncoderParameter, {{{0x2300, 2, 2, 0}, {0x2300, 3, 2, 1}, {0x2300, 4, 1, 2}, {k_Cia402_MaxProfileVelocity, 0, 4, 3}, {k_Cia402_MaxAcceleration, 0, 4, 4}}}, 5},
    {k_Vcs_GetStepDirectionParameter, {{{0x2300, 2, 2, 0}, {0x2300, 3, 2, 1}, {0x2300, 4, 1, 2}, {k_Cia402_MaxProfileVelocity, 0, 4, 3}, {k_Cia402_MaxAcceleration, 0, 4, 4}}}, 5},
};

const SFieldsRow kSetters[] = {
    // Regulators, limits, motor and sensor.
    {k_Vcs_SetPositionRegulatorGain, {{{k_Cia402_PositionControlParameters, 1, 2, 0}, {k_Cia402_PositionControlParameters, 2, 2, 1}, {k_Cia402_PositionControlParameters, 3, 2, 2}}}, 3},
    {k_Vcs_SetPositionRegulatorFeedForward, {{{k_Cia402_PositionControlParameters, 4, 2, 0}, {k_Cia402_PositionControlParameters, 5, 2, 1}}}, 2},
    {k_Vcs_SetVelocityRegulatorGain, {{{k_Cia402_VelocityControlParameters, 1, 2, 0}, {k_Cia402_VelocityControlParameters, 2, 2, 1}}}, 2},
    {k_Vcs_SetVelocityRegulatorFeedForward, {{{k_Cia402_VelocityControlParameters, 4, 2, 0}, {k_Cia402_VelocityControlParameters, 5, 2, 1}}}, 2},
    {k_Vcs_SetCurrentRegulatorGain, {{{k_Cia402_CurrentControlParameters, 1, 2, 0}, {k_Cia402_CurrentControlParameters, 2, 2, 1}}}, 2},
    {k_Vcs_SetMaxFollowingError, {{{k_Cia402_FollowingErrorWindow, 0, 4, 0}}}, 1},
    {k_Vcs_SetMaxProfileVelocity, {{{k_Cia402_MaxProfileVelocity, 0, 4, 0}}}, 1},
    {k_Vcs_SetMaxAcceleration, {{{k_Cia402_MaxAcceleration, 0, 4, 0}}}, 1},
    {k_Vcs_SetMotorParameter, {{{k_Cia402_MotorType, 0, 2, 0}, {k_Cia402_MotorData, 1, 2, 1}, {k_Cia402_MotorData, 2, 2, 2}, {k_Cia402_MotorData, 3, 1, 3}, {k_Cia402_MotorData, 5, 2, 4}}}, 5},
    {k_Vcs_SetMotorType, {{{k_Cia402_MotorType, 0, 2, 0}}}, 1},
    {k_Vcs_SetDcMotorParameter, {{{k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}}}, 3},
    {k_Vcs_SetEcMotorParameter, {{{k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}, {k_Cia402_MotorData, 3, 1, 3}}}, 4},
    {k_Vcs_SetEncoderParameter, {{{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}}}, 2},  // two bytes of the resolution here
    // Outputs and the position marker.
    {k_Vcs_SetAllDigitalOutputs, {{{0x2078, 1, 2, 0}}}, 1},
    {k_Vcs_SetPositionMarkerParameter, {{{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}}}, 2},  // the export puts edge type and mode first
    // Node settings, set values, homing and profiles.
    {k_Vcs_WriteNodeId, {{{0x2000, 0, 1, 0}}}, 1},  // node id, refused beyond one byte
    {k_Vcs_SetOperationMode, {{{k_Cia402_ModesOfOperation, 0, 1, 0}}}, 1},  // modes of operation
    {k_Vcs_SetCurrentMust, {{{0x2030, 0, 2, 0}}}, 1},
    {k_Vcs_SetVelocityMust, {{{0x206B, 0, 4, 0}}}, 1},
    {k_Vcs_SetPositionMust, {{{0x2062, 0, 4, 0}}}, 1},
    {k_Vcs_SetHomingParameter, {{{k_Cia402_HomingAcceleration, 0, 4, 0}, {k_Cia402_HomingSpeeds, 1, 4, 1}, {k_Cia402_HomingSpeeds, 2, 4, 2}, {k_Cia402_HomeOffset, 0, 4, 3}, {0x2080, 0, 2, 4}, {0x2081, 0, 4, 5}}}, 6},
    {k_Vcs_DefinePosition, {{{0x2081, 0, 4, 0}}}, 1},  // home position
    {k_Vcs_SetPositionProfile, {{{k_Cia402_ProfileVelocity, 0, 4, 0}, {k_Cia402_ProfileAcceleration, 0, 4, 1}, {k_Cia402_ProfileDeceleration, 0, 4, 2}}}, 3},
    {k_Vcs_EnablePositionWindow, {{{k_Cia402_PositionWindow, 0, 4, 0}, {k_Cia402_PositionWindowTime, 0, 2, 1}}}, 2},
    {k_Vcs_SetVelocityProfile, {{{k_Cia402_ProfileAcceleration, 0, 4, 0}, {k_Cia402_ProfileDeceleration, 0, 4, 1}}}, 2},
    {k_Vcs_EnableVelocityWindow, {{{k_Cia402_VelocityWindow, 0, 4, 0}, {k_Cia402_VelocityWindowTime, 0, 2, 1}}}, 2},
    // The "VAVAD 2" gateway.
    {k_Vcs_SetVelocityUnits, {{{k_Cia402_VelocityDimensionIndex, 0, 1, 0}, {k_Cia402_VelocityNotationIndex, 0, 1, 1}}}, 2},  // dimension, notation
    {k_Vcs_SetRecorderParameter, {{{0x2012, 0, 2, 0}, {0x2013, 0, 2, 1}}}, 2},
    {k_Vcs_SetNbOfPrecedingSamples, {{{0x2013, 0, 2, 0}}}, 1},
    {k_Vcs_SetRecorderConfiguration, {{{0x2011, 0, 2, 0}}}, 1},
    {k_Vcs_SetPositionCompareReferencePosition, {{{0x207A, 2, 4, 0}}}, 1},  // position compare reference position
    {k_Vcs_SetIpmBufferParameter, {{{0x20C4, 2, 2, 0}, {0x20C4, 3, 2, 1}}}, 2},
    {k_Vcs_SetMasterEncoderParameter, {{{0x2300, 2, 2, 0}, {0x2300, 3, 2, 1}, {0x2300, 4, 1, 2}, {k_Cia402_MaxProfileVelocity, 0, 4, 3}, {k_Cia402_MaxAcceleration, 0, 4, 4}}}, 5},
    {k_Vcs_SetStepDirectionParameter, {{{0x2300, 2, 2, 0}, {0x2300, 3, 2, 1}, {0x2300, 4, 1, 2}, {k_Cia402_MaxProfileVelocity, 0, 4, 3}, {k_Cia402_MaxAcceleration, 0, 4, 4}}}, 5},
};
// clang-format on

template <size_t N>
const SFieldsRow* FindIn(const SFieldsRow (&rows)[N], uint32_t id)
{
    const auto* found =
        std::find_if(std::begin(rows), std::end(rows), [id](const SFieldsRow& r) { return r.id == id; });
    return found != std::end(rows) ? found : nullptr;
}

}  // namespace

const SFieldsRow* FindGetterRow(uint32_t commandId)
{
    return FindIn(kGetters, commandId);
}

const SFieldsRow* FindSetterRow(uint32_t commandId)
{
    return FindIn(kSetters, commandId);
}

}  // namespace arvo::arvo2
