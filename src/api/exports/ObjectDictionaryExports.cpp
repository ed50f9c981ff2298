// src/api/exports/ObjectDictionaryExports.cpp
// A table laid out by hand.
// clang-format off
//
// Direct access to a node's object dictionary: read and write one entry with the caller's byte
// count as the width of the data, restore and store the node's parameters.

#include "api/ExportFrame.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_CanOpen.h"

#include "ArvoCmd.h"

using namespace arvo;

ArvoBool VCS_GetObject(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t ObjectIndex, uint8_t ObjectSubIndex,
                       void* pData, uint32_t NbOfBytesToRead, uint32_t* pNbOfBytesRead, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_CanOpen, k_Vcs_GetObject>(KeyHandle, NodeId,
        {In(ObjectIndex), In(ObjectSubIndex), In(NbOfBytesToRead)},
        {OutBytes(pData, NbOfBytesToRead), Out(pNbOfBytesRead)}, pErrorCode);
}

ArvoBool VCS_SetObject(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t ObjectIndex, uint8_t ObjectSubIndex,
                       const void* pData, uint32_t NbOfBytesToWrite, uint32_t* pNbOfBytesWritten,
                       unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_CanOpen, k_Vcs_SetObject>(KeyHandle, NodeId,
        {In(ObjectIndex), In(ObjectSubIndex), InBytes(pData, NbOfBytesToWrite), In(NbOfBytesToWrite)},
        {Out(pNbOfBytesWritten)}, pErrorCode);
}

ArvoBool VCS_Restore(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_CanOpen, k_Vcs_Restore>(KeyHandle, NodeId, {}, {}, pErrorCode);
}

ArvoBool VCS_Store(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_CanOpen, k_Vcs_Store>(KeyHandle, NodeId, {}, {}, pErrorCode);
}
