// src/gateways/vcs_dcs/arvo2/Arvo2ObjectLists.cpp
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"

#include <algorithm>
#include <iterator>

namespace arvo::arvo2 {

namespace {

// clang-format off
// The CiA 402 profile's value commands are the profile's rows (CCia402Profile), not listed here.
const SFieldsRow kGetters[] = {
    // Sensor.
    {k_Vcs_GetEncoderParameter, {{{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}}}, 2},                  // counts, sensor type
    {k_Vcs_GetSensorType, {{{0x2210, 2, 2, 0}}}, 1},
    // Version, errors, inputs and outputs.
    {k_Vcs_GetVersion, {{{0x2003, 2, 2, 0}, {0x2003, 1, 2, 1}, {0x2003, 3, 2, 2}, {0x2003, 4, 2, 3}}}, 4},  // hardware first
    {k_Vcs_GetNbOfDeviceErrors, {{{k_Cia301_ErrorHistory, 0, 1, 0}}}, 1},  // number of device errors
    {k_Vcs_GetAllDigitalInputs, {{{0x2071, 1, 2, 0}}}, 1},
    {k_Vcs_GetAllDigitalOutputs, {{{0x2078, 1, 2, 0}}}, 1},
    {k_Vcs_GetPositionMarkerParameter, {{{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}}}, 2},  // position marker edge type, mode
    {k_Vcs_ReadPositionMarkerCounter, {{{0x2074, 4, 2, 0}}}, 1},
    {k_Vcs_GetBaseSectorVersion, {{{0x2003, 5, 2, 0}}}, 1},  // base-sector version
    {k_Vcs_ReadNodeId, {{{0x2000, 0, 1, 0}}}, 1},  // node id
    // Averaged actual values and set values.
    {k_Vcs_GetCurrentIsAveraged, {{{0x2027, 0, 2, 0}}}, 1},  // averaged current
    {k_Vcs_GetVelocityIsAveraged, {{{0x2028, 0, 4, 0}}}, 1},  // averaged velocity
    {k_Vcs_GetCurrentMust, {{{0x2030, 0, 2, 0}}}, 1},
    {k_Vcs_GetVelocityMust, {{{0x206B, 0, 4, 0}}}, 1},
    {k_Vcs_GetPositionMust, {{{0x2062, 0, 4, 0}}}, 1},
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
    // Sensor.
    {k_Vcs_SetEncoderParameter, {{{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}}}, 2},  // two bytes of the resolution here
    // Outputs and the position marker.
    {k_Vcs_SetAllDigitalOutputs, {{{0x2078, 1, 2, 0}}}, 1},
    {k_Vcs_SetPositionMarkerParameter, {{{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}}}, 2},  // the export puts edge type and mode first
    // Node settings, set values and homing.
    {k_Vcs_WriteNodeId, {{{0x2000, 0, 1, 0}}}, 1},  // node id, refused beyond one byte
    {k_Vcs_SetCurrentMust, {{{0x2030, 0, 2, 0}}}, 1},
    {k_Vcs_SetVelocityMust, {{{0x206B, 0, 4, 0}}}, 1},
    {k_Vcs_SetPositionMust, {{{0x2062, 0, 4, 0}}}, 1},
    {k_Vcs_SetHomingParameter, {{{k_Cia402_HomingAcceleration, 0, 4, 0}, {k_Cia402_HomingSpeeds, 1, 4, 1}, {k_Cia402_HomingSpeeds, 2, 4, 2}, {k_Cia402_HomeOffset, 0, 4, 3}, {0x2080, 0, 2, 4}, {0x2081, 0, 4, 5}}}, 6},
    {k_Vcs_DefinePosition, {{{0x2081, 0, 4, 0}}}, 1},  // home position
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
