// src/api/exports/SetpointModeExports.cpp
// A table laid out by hand.
// clang-format off
//
// Position, velocity and current set points written by the host or taken from an analog input,
// and the master encoder and step/direction parameters. One row per export: command id, the node,
// its arguments in and its out-arguments with the widths of their types.

#include "api/ExportFrame.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_OperationMode.h"

#include "ArvoCmd.h"

using namespace arvo;

ArvoBool VCS_SetPositionMust(ArvoHandle KeyHandle, uint16_t NodeId, int32_t PositionMust,
                             unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_SetPositionMust>(KeyHandle, NodeId,
        {In(PositionMust)}, {}, pErrorCode);
}

ArvoBool VCS_GetPositionMust(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pPositionMust,
                             unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetPositionMust>(KeyHandle, NodeId,
        {}, {Out(pPositionMust)}, pErrorCode);
}

ArvoBool VCS_ActivateAnalogPositionSetpoint(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t AnalogInputNumber,
                                            float Scaling, int32_t Offset, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_ActivateAnalogPositionSetpoint>(KeyHandle, NodeId,
        {In(AnalogInputNumber), In(Scaling), In(Offset)}, {}, pErrorCode);
}

ArvoBool VCS_DeactivateAnalogPositionSetpoint(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t AnalogInputNumber,
                                              unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_DeactivateAnalogPositionSetpoint>(KeyHandle, NodeId,
        {In(AnalogInputNumber)}, {}, pErrorCode);
}

ArvoBool VCS_EnableAnalogPositionSetpoint(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_EnableAnalogPositionSetpoint>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_DisableAnalogPositionSetpoint(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_DisableAnalogPositionSetpoint>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_SetVelocityMust(ArvoHandle KeyHandle, uint16_t NodeId, int32_t VelocityMust,
                             unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_SetVelocityMust>(KeyHandle, NodeId,
        {In(VelocityMust)}, {}, pErrorCode);
}

ArvoBool VCS_GetVelocityMust(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pVelocityMust,
                             unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetVelocityMust>(KeyHandle, NodeId,
        {}, {Out(pVelocityMust)}, pErrorCode);
}

ArvoBool VCS_ActivateAnalogVelocitySetpoint(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t AnalogInputNumber,
                                            float Scaling, int32_t Offset, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_ActivateAnalogVelocitySetpoint>(KeyHandle, NodeId,
        {In(AnalogInputNumber), In(Scaling), In(Offset)}, {}, pErrorCode);
}

ArvoBool VCS_DeactivateAnalogVelocitySetpoint(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t AnalogInputNumber,
                                              unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_DeactivateAnalogVelocitySetpoint>(KeyHandle, NodeId,
        {In(AnalogInputNumber)}, {}, pErrorCode);
}

ArvoBool VCS_EnableAnalogVelocitySetpoint(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_EnableAnalogVelocitySetpoint>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_DisableAnalogVelocitySetpoint(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_DisableAnalogVelocitySetpoint>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_SetCurrentMust(ArvoHandle KeyHandle, uint16_t NodeId, int16_t CurrentMust,
                            unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_SetCurrentMust>(KeyHandle, NodeId, {In(CurrentMust)}, {},
        pErrorCode);
}

ArvoBool VCS_GetCurrentMust(ArvoHandle KeyHandle, uint16_t NodeId, int16_t* pCurrentMust,
                            unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetCurrentMust>(KeyHandle, NodeId,
        {}, {Out(pCurrentMust)}, pErrorCode);
}

ArvoBool VCS_ActivateAnalogCurrentSetpoint(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t AnalogInputNumber,
                                           float Scaling, int16_t Offset, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_ActivateAnalogCurrentSetpoint>(KeyHandle, NodeId,
        {In(AnalogInputNumber), In(Scaling), In(Offset)}, {}, pErrorCode);
}

ArvoBool VCS_DeactivateAnalogCurrentSetpoint(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t AnalogInputNumber,
                                             unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_DeactivateAnalogCurrentSetpoint>(KeyHandle, NodeId,
        {In(AnalogInputNumber)}, {}, pErrorCode);
}

ArvoBool VCS_EnableAnalogCurrentSetpoint(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_EnableAnalogCurrentSetpoint>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_DisableAnalogCurrentSetpoint(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_DisableAnalogCurrentSetpoint>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_SetMasterEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t ScalingNumerator,
                                       uint16_t ScalingDenominator, uint8_t Polarity, uint32_t MaxVelocity,
                                       uint32_t MaxAcceleration, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_SetMasterEncoderParameter>(KeyHandle, NodeId,
        {In(ScalingNumerator), In(ScalingDenominator), In(Polarity), In(MaxVelocity), In(MaxAcceleration)}, {},
        pErrorCode);
}

ArvoBool VCS_GetMasterEncoderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pScalingNumerator,
                                       uint16_t* pScalingDenominator, uint8_t* pPolarity, uint32_t* pMaxVelocity,
                                       uint32_t* pMaxAcceleration, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetMasterEncoderParameter>(KeyHandle, NodeId, {},
        {Out(pScalingNumerator), Out(pScalingDenominator), Out(pPolarity), Out(pMaxVelocity),
         Out(pMaxAcceleration)},
        pErrorCode);
}

ArvoBool VCS_SetStepDirectionParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t ScalingNumerator,
                                       uint16_t ScalingDenominator, uint8_t Polarity, uint32_t MaxVelocity,
                                       uint32_t MaxAcceleration, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_SetStepDirectionParameter>(KeyHandle, NodeId,
        {In(ScalingNumerator), In(ScalingDenominator), In(Polarity), In(MaxVelocity), In(MaxAcceleration)}, {},
        pErrorCode);
}

ArvoBool VCS_GetStepDirectionParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pScalingNumerator,
                                       uint16_t* pScalingDenominator, uint8_t* pPolarity, uint32_t* pMaxVelocity,
                                       uint32_t* pMaxAcceleration, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetStepDirectionParameter>(KeyHandle, NodeId, {},
        {Out(pScalingNumerator), Out(pScalingDenominator), Out(pPolarity), Out(pMaxVelocity),
         Out(pMaxAcceleration)},
        pErrorCode);
}
