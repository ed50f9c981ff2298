// src/api/exports/LimitAndRegulatorExports.cpp
// A table laid out by hand.
// clang-format off
//
// Safety limits, single controller gains and the position, velocity and current regulators of a
// node. One row per export: command id, the node, its arguments in and its out-arguments with the
// widths of their types; the library imposes no range.

#include "api/ExportFrame.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_Configuration.h"

#include "ArvoCmd.h"

using namespace arvo;

ArvoBool VCS_SetMaxFollowingError(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t MaxFollowingError,
                                  unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetMaxFollowingError>(KeyHandle, NodeId,
        {In(MaxFollowingError)}, {}, pErrorCode);
}

ArvoBool VCS_GetMaxFollowingError(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pMaxFollowingError,
                                  unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetMaxFollowingError>(KeyHandle, NodeId, {},
        {Out(pMaxFollowingError)}, pErrorCode);
}

ArvoBool VCS_SetMaxProfileVelocity(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t MaxProfileVelocity,
                                   unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetMaxProfileVelocity>(KeyHandle, NodeId,
        {In(MaxProfileVelocity)}, {}, pErrorCode);
}

ArvoBool VCS_GetMaxProfileVelocity(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pMaxProfileVelocity,
                                   unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetMaxProfileVelocity>(KeyHandle, NodeId, {},
        {Out(pMaxProfileVelocity)}, pErrorCode);
}

ArvoBool VCS_SetMaxAcceleration(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t MaxAcceleration,
                                unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetMaxAcceleration>(KeyHandle, NodeId,
        {In(MaxAcceleration)}, {}, pErrorCode);
}

ArvoBool VCS_GetMaxAcceleration(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pMaxAcceleration,
                                unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetMaxAcceleration>(KeyHandle, NodeId,
        {}, {Out(pMaxAcceleration)}, pErrorCode);
}

ArvoBool VCS_SetControllerGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Controller, uint16_t Gain,
                               uint64_t Value, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetControllerGain>(KeyHandle, NodeId,
        {In(Controller), In(Gain), In(Value)}, {}, pErrorCode);
}

ArvoBool VCS_GetControllerGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Controller, uint16_t Gain,
                               uint64_t* pValue, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetControllerGain>(KeyHandle, NodeId,
        {In(Controller), In(Gain)}, {Out(pValue)}, pErrorCode);
}

ArvoBool VCS_SetPositionRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t P, uint16_t I, uint16_t D,
                                      unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetPositionRegulatorGain>(KeyHandle, NodeId,
        {In(P), In(I), In(D)}, {}, pErrorCode);
}

ArvoBool VCS_SetPositionRegulatorFeedForward(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t VelocityFeedForward,
                                             uint16_t AccelerationFeedForward, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetPositionRegulatorFeedForward>(KeyHandle, NodeId,
        {In(VelocityFeedForward), In(AccelerationFeedForward)}, {}, pErrorCode);
}

ArvoBool VCS_GetPositionRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pP, uint16_t* pI,
                                      uint16_t* pD, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetPositionRegulatorGain>(KeyHandle, NodeId, {},
        {Out(pP), Out(pI), Out(pD)}, pErrorCode);
}

ArvoBool VCS_GetPositionRegulatorFeedForward(ArvoHandle KeyHandle, uint16_t NodeId,
                                             uint16_t* pVelocityFeedForward, uint16_t* pAccelerationFeedForward,
                                             unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetPositionRegulatorFeedForward>(KeyHandle, NodeId, {},
        {Out(pVelocityFeedForward), Out(pAccelerationFeedForward)}, pErrorCode);
}

ArvoBool VCS_SetVelocityRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t P, uint16_t I,
                                      unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetVelocityRegulatorGain>(KeyHandle, NodeId,
        {In(P), In(I)}, {}, pErrorCode);
}

ArvoBool VCS_SetVelocityRegulatorFeedForward(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t VelocityFeedForward,
                                             uint16_t AccelerationFeedForward, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetVelocityRegulatorFeedForward>(KeyHandle, NodeId,
        {In(VelocityFeedForward), In(AccelerationFeedForward)}, {}, pErrorCode);
}

ArvoBool VCS_GetVelocityRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pP, uint16_t* pI,
                                      unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetVelocityRegulatorGain>(KeyHandle, NodeId,
        {}, {Out(pP), Out(pI)}, pErrorCode);
}

ArvoBool VCS_GetVelocityRegulatorFeedForward(ArvoHandle KeyHandle, uint16_t NodeId,
                                             uint16_t* pVelocityFeedForward, uint16_t* pAccelerationFeedForward,
                                             unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetVelocityRegulatorFeedForward>(KeyHandle, NodeId, {},
        {Out(pVelocityFeedForward), Out(pAccelerationFeedForward)}, pErrorCode);
}

ArvoBool VCS_SetCurrentRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t P, uint16_t I,
                                     unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_SetCurrentRegulatorGain>(KeyHandle, NodeId,
        {In(P), In(I)}, {}, pErrorCode);
}

ArvoBool VCS_GetCurrentRegulatorGain(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pP, uint16_t* pI,
                                     unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Configuration, k_Vcs_GetCurrentRegulatorGain>(KeyHandle, NodeId,
        {}, {Out(pP), Out(pI)}, pErrorCode);
}
