// src/api/exports/InterpolatedPositionExports.cpp
// A table laid out by hand.
// clang-format off
//
// Interpolated position mode: the node's trajectory buffer of position-velocity-time points, the
// trajectory's start and stop and its status flags. One row per export: command id, the node, its
// arguments in and its out-arguments with the widths of their types.

#include "api/ExportFrame.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_OperationMode.h"

#include "ArvoCmd.h"

using namespace arvo;

ArvoBool VCS_SetIpmBufferParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t UnderflowWarningLimit,
                                   uint16_t OverflowWarningLimit, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_SetIpmBufferParameter>(KeyHandle, NodeId,
        {In(UnderflowWarningLimit), In(OverflowWarningLimit)}, {}, pErrorCode);
}

ArvoBool VCS_GetIpmBufferParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pUnderflowWarningLimit,
                                   uint16_t* pOverflowWarningLimit, uint32_t* pMaxBufferSize,
                                   unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetIpmBufferParameter>(KeyHandle, NodeId, {},
        {Out(pUnderflowWarningLimit), Out(pOverflowWarningLimit), Out(pMaxBufferSize)}, pErrorCode);
}

ArvoBool VCS_ClearIpmBuffer(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_ClearIpmBuffer>(KeyHandle, NodeId, {}, {}, pErrorCode);
}

ArvoBool VCS_GetFreeIpmBufferSize(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pBufferSize,
                                  unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetFreeIpmBufferSize>(KeyHandle, NodeId,
        {}, {Out(pBufferSize)}, pErrorCode);
}

ArvoBool VCS_AddPvtValueToIpmBuffer(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t Position, uint32_t Velocity,
                                    uint8_t Time, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_AddPvtValueToIpmBuffer>(KeyHandle, NodeId,
        {In(Position), In(Velocity), In(Time)}, {}, pErrorCode);
}

ArvoBool VCS_StartIpmTrajectory(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_StartIpmTrajectory>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_StopIpmTrajectory(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_StopIpmTrajectory>(KeyHandle, NodeId, {}, {}, pErrorCode);
}

ArvoBool VCS_GetIpmStatus(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pTrajectoryRunning,
                          ArvoBool* pIsUnderflowWarning, ArvoBool* pIsOverflowWarning,
                          ArvoBool* pIsVelocityWarning, ArvoBool* pIsAccelerationWarning,
                          ArvoBool* pIsUnderflowError, ArvoBool* pIsOverflowError, ArvoBool* pIsVelocityError,
                          ArvoBool* pIsAccelerationError, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetIpmStatus>(KeyHandle, NodeId, {},
        {Out(pTrajectoryRunning), Out(pIsUnderflowWarning), Out(pIsOverflowWarning), Out(pIsVelocityWarning),
         Out(pIsAccelerationWarning), Out(pIsUnderflowError), Out(pIsOverflowError), Out(pIsVelocityError),
         Out(pIsAccelerationError)},
        pErrorCode);
}
