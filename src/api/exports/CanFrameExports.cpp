// src/api/exports/CanFrameExports.cpp
// A table laid out by hand.
// clang-format off
//
// Raw CAN access behind a key handle: send a frame, wait for a frame, request a remote frame, and
// send a network-management service to a node. The three frame exports address no node, so their
// commands carry no layer parameter; their data travel with exactly the caller's length (an
// answer shorter than that is followed by zero bytes, a longer one is cut).

#include "api/ExportFrame.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_CanOpen.h"

#include "ArvoCmd.h"

using namespace arvo;

ArvoBool VCS_SendCANFrame(ArvoHandle KeyHandle, uint16_t CobId, uint16_t Length, const void* pData,
                          unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_CanOpen, k_Vcs_SendCANFrame>(KeyHandle, k_NoNode,
        {In(CobId), In(Length), InBytes(pData, Length)}, {}, pErrorCode);
}

ArvoBool VCS_ReadCANFrame(ArvoHandle KeyHandle, uint16_t CobId, uint16_t Length, void* pData, uint32_t Timeout,
                          unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_CanOpen, k_Vcs_ReadCANFrame>(KeyHandle, k_NoNode,
        {In(CobId), In(Length), In(Timeout)}, {OutBytes(pData, Length)}, pErrorCode);
}

ArvoBool VCS_RequestCANFrame(ArvoHandle KeyHandle, uint16_t CobId, uint16_t Length, void* pData,
                             unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_CanOpen, k_Vcs_RequestCANFrame>(KeyHandle, k_NoNode, {In(CobId), In(Length)},
        {OutBytes(pData, Length)}, pErrorCode);
}

ArvoBool VCS_SendNMTService(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t CommandSpecifier, unsigned int* pErrorCode)
{
    // The whole node id is the service's node identifier (0 for all nodes); its low byte also
    // addresses the command like every node-addressed export.
    return RunCommandExport<CCommand_VCS_CanOpen, k_Vcs_SendNMTService>(KeyHandle, NodeId,
        {In(NodeId), In(CommandSpecifier)}, {}, pErrorCode);
}
