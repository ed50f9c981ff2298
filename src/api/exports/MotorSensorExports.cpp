// src/api/exports/MotorSensorExports.cpp
// A table laid out by hand.
// clang-format off
//
// Motor data, position sensor and velocity unit of a node. One row per export: command id, the
// node, its arguments in and its out-arguments with the widths of their types; the library passes
// every value unchanged.

#include "api/ExportFrame.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_Configuration.h"

#include "ArvoCmd.h"

using namespace arvo;

ArvoBool VCS_SetMotorType(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t MotorType, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetMotorType>(KeyHandle, NodeId, {In(MotorType)}, {},
        pErrorCode);
}

ArvoBool VCS_SetDcMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t NominalCurrent,
                                 uint16_t MaxOutputCurrent, uint16_t ThermalTimeConstant,
                                 unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetDcMotorParameter>(KeyHandle, NodeId,
        {In(NominalCurrent), In(MaxOutputCurrent), In(ThermalTimeConstant)}, {}, pErrorCode);
}

ArvoBool VCS_SetEcMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t NominalCurrent,
                                 uint16_t MaxOutputCurrent, uint16_t ThermalTimeConstant, uint8_t NbOfPolePairs,
                                 unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetEcMotorParameter>(KeyHandle, NodeId,
        {In(NominalCurrent), In(MaxOutputCurrent), In(ThermalTimeConstant), In(NbOfPolePairs)}, {}, pErrorCode);
}

ArvoBool VCS_GetMotorType(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pMotorType, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetMotorType>(KeyHandle, NodeId, {}, {Out(pMotorType)},
        pErrorCode);
}

ArvoBool VCS_GetDcMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pNominalCurrent,
                                 uint16_t* pMaxOutputCurrent, uint16_t* pThermalTimeConstant,
                                 unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetDcMotorParameter>(KeyHandle, NodeId, {},
        {Out(pNominalCurrent), Out(pMaxOutputCurrent), Out(pThermalTimeConstant)}, pErrorCode);
}

ArvoBool VCS_GetEcMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pNominalCurrent,
                                 uint16_t* pMaxOutputCurrent, uint16_t* pThermalTimeConstant,
                                 uint8_t* pNbOfPolePairs, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetEcMotorParameter>(KeyHandle, NodeId, {},
        {Out(pNominalCurrent), Out(pMaxOutputCurrent), Out(pThermalTimeConstant), Out(pNbOfPolePairs)},
        pErrorCode);
}

ArvoBool VCS_SetSensorType(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t SensorType, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetSensorType>(KeyHandle, NodeId, {In(SensorType)}, {},
        pErrorCode);
}

ArvoBool VCS_SetIncEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t EncoderResolution,
                                    ArvoBool InvertedPolarity, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetIncEncoderParameter>(KeyHandle, NodeId,
        {In(EncoderResolution), In(InvertedPolarity)}, {}, pErrorCode);
}

ArvoBool VCS_SetHallSensorParameter(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool InvertedPolarity,
                                    unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetHallSensorParameter>(KeyHandle, NodeId,
        {In(InvertedPolarity)}, {}, pErrorCode);
}

ArvoBool VCS_SetSsiAbsEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t DataRate,
                                       uint16_t NbOfMultiTurnDataBits, uint16_t NbOfSingleTurnDataBits,
                                       ArvoBool InvertedPolarity, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetSsiAbsEncoderParameter>(KeyHandle, NodeId,
        {In(DataRate), In(NbOfMultiTurnDataBits), In(NbOfSingleTurnDataBits), In(InvertedPolarity)}, {},
        pErrorCode);
}

ArvoBool VCS_SetSsiAbsEncoderParameterEx(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t DataRate,
                                         uint16_t NbOfMultiTurnDataBits, uint16_t NbOfSingleTurnDataBits,
                                         uint16_t NbOfSpecialDataBits, ArvoBool InvertedPolarity,
                                         uint16_t Timeout, uint16_t PowerupTime, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetSsiAbsEncoderParameterEx>(KeyHandle, NodeId,
        {In(DataRate), In(NbOfMultiTurnDataBits), In(NbOfSingleTurnDataBits), In(NbOfSpecialDataBits),
         In(InvertedPolarity), In(Timeout), In(PowerupTime)},
        {}, pErrorCode);
}

ArvoBool VCS_GetSensorType(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pSensorType,
                           unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetSensorType>(KeyHandle, NodeId, {}, {Out(pSensorType)},
        pErrorCode);
}

ArvoBool VCS_GetIncEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pEncoderResolution,
                                    ArvoBool* pInvertedPolarity, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetIncEncoderParameter>(KeyHandle, NodeId, {},
        {Out(pEncoderResolution), Out(pInvertedPolarity)}, pErrorCode);
}

ArvoBool VCS_GetHallSensorParameter(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pInvertedPolarity,
                                    unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetHallSensorParameter>(KeyHandle, NodeId,
        {}, {Out(pInvertedPolarity)}, pErrorCode);
}

ArvoBool VCS_GetSsiAbsEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pDataRate,
                                       uint16_t* pNbOfMultiTurnDataBits, uint16_t* pNbOfSingleTurnDataBits,
                                       ArvoBool* pInvertedPolarity, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetSsiAbsEncoderParameter>(KeyHandle, NodeId, {},
        {Out(pDataRate), Out(pNbOfMultiTurnDataBits), Out(pNbOfSingleTurnDataBits), Out(pInvertedPolarity)},
        pErrorCode);
}

ArvoBool VCS_GetSsiAbsEncoderParameterEx(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pDataRate,
                                         uint16_t* pNbOfMultiTurnDataBits, uint16_t* pNbOfSingleTurnDataBits,
                                         uint16_t* pNbOfSpecialDataBits, ArvoBool* pInvertedPolarity,
                                         uint16_t* pTimeout, uint16_t* pPowerupTime, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetSsiAbsEncoderParameterEx>(KeyHandle, NodeId, {},
        {Out(pDataRate), Out(pNbOfMultiTurnDataBits), Out(pNbOfSingleTurnDataBits), Out(pNbOfSpecialDataBits),
         Out(pInvertedPolarity), Out(pTimeout), Out(pPowerupTime)},
        pErrorCode);
}

ArvoBool VCS_SetVelocityUnits(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t VelocityDimensionIndex,
                              int8_t VelocityNotationIndex, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetVelocityUnits>(KeyHandle, NodeId,
        {In(VelocityDimensionIndex), In(VelocityNotationIndex)}, {}, pErrorCode);
}

ArvoBool VCS_GetVelocityUnits(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t* pVelocityDimensionIndex,
                              uint8_t* pVelocityNotationIndex, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetVelocityUnits>(KeyHandle, NodeId, {},
        {Out(pVelocityDimensionIndex), Out(pVelocityNotationIndex)}, pErrorCode);
}

ArvoBool VCS_SetMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t MotorType,
                               uint16_t ContinuousCurrent, uint16_t PeakCurrent, uint8_t PolePair,
                               uint16_t ThermalTimeConstant, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetMotorParameter>(KeyHandle, NodeId,
        {In(MotorType), In(ContinuousCurrent), In(PeakCurrent), In(PolePair), In(ThermalTimeConstant)}, {},
        pErrorCode);
}

ArvoBool VCS_SetEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Counts,
                                 uint16_t PositionSensorType, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetEncoderParameter>(KeyHandle, NodeId,
        {In(Counts), In(PositionSensorType)}, {}, pErrorCode);
}

ArvoBool VCS_GetMotorParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pMotorType,
                               uint16_t* pContinuousCurrent, uint16_t* pPeakCurrent, uint8_t* pPolePair,
                               uint16_t* pThermalTimeConstant, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetMotorParameter>(KeyHandle, NodeId, {},
        {Out(pMotorType), Out(pContinuousCurrent), Out(pPeakCurrent), Out(pPolePair),
         Out(pThermalTimeConstant)},
        pErrorCode);
}

ArvoBool VCS_GetEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pCounts,
                                 uint16_t* pPositionSensorType, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetEncoderParameter>(KeyHandle, NodeId, {},
        {Out(pCounts), Out(pPositionSensorType)}, pErrorCode);
}
