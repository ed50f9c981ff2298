// src/api/exports/DataRecorderExports.cpp
// A table laid out by hand.
// clang-format off
//
// The data recorder of a node: each export hands its arguments to the recorder command manager,
// which runs the recorder command and keeps the channel layout of each key handle and node so
// that one channel's samples can be cut out of the raw buffer. Without a manager for the key
// handle (the handle is not an open device) the export reports "Handle not valid".

#include "api/ExportFrame.h"
#include "constants/ParameterNames.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "recorder/RecorderCmdManager.h"

#include "ArvoCmd.h"

using namespace arvo;

namespace {

// Runs one manager operation for the key handle and node inside the export guard.
template <typename Operation>
ArvoBool RunRecorderExport(ArvoHandle keyHandle, uint16_t nodeId, unsigned int* pErrorCode, Operation&& operation) noexcept
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        const CModelAccess access = GetCommunicationModel();  // keeps the factory and its manager alive
        CRecorderCmdManager* manager = GetRecorderCmdManager(access, ToKeyHandle(keyHandle));
        if (manager == nullptr) {
            SetErrorCodeOut(pErrorCode, k_Error_HandleNotValid);
            return 0;
        }
        CLayerParameterStack stack;
        if (!BuildExportNodeStack(nodeId, stack, pErrorCode))
            return 0;
        return operation(*manager, static_cast<void*>(keyHandle), stack) ? 1 : 0;
    });
}

}  // namespace

ArvoBool VCS_SetRecorderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t SamplingPeriod,
                                  uint16_t NbOfPrecedingSamples, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.SetRecorderParameter(key, s, SamplingPeriod, NbOfPrecedingSamples, pErrorCode);
    });
}

ArvoBool VCS_GetRecorderParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pSamplingPeriod,
                                  uint16_t* pNbOfPrecedingSamples, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.GetRecorderParameter(key, s, pSamplingPeriod, pNbOfPrecedingSamples, pErrorCode);
    });
}

ArvoBool VCS_EnableTrigger(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t TriggerType, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.EnableTrigger(key, s, TriggerType, pErrorCode);
    });
}

ArvoBool VCS_DisableAllTriggers(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.DisableAllTriggers(key, s, pErrorCode);
    });
}

ArvoBool VCS_ActivateChannel(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t ChannelNumber, uint16_t ObjectIndex,
                             uint8_t ObjectSubIndex, uint8_t ObjectSize, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.ActivateChannel(key, s, ChannelNumber, ObjectIndex, ObjectSubIndex, ObjectSize, pErrorCode);
    });
}

ArvoBool VCS_DeactivateAllChannels(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.DeactivateAllChannels(key, s, pErrorCode);
    });
}

ArvoBool VCS_StartRecorder(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.StartRecorder(key, s, pErrorCode);
    });
}

ArvoBool VCS_StopRecorder(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.StopRecorder(key, s, pErrorCode);
    });
}

ArvoBool VCS_ForceTrigger(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.ForceTrigger(key, s, pErrorCode);
    });
}

ArvoBool VCS_IsRecorderRunning(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pRunning, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.IsRecorderRunning(key, s, pRunning, pErrorCode);
    });
}

ArvoBool VCS_IsRecorderTriggered(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pTriggered, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.IsRecorderTriggered(key, s, pTriggered, pErrorCode);
    });
}

ArvoBool VCS_ReadChannelVectorSize(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pVectorSize, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.ReadChannelVectorSize(key, s, pVectorSize, pErrorCode);
    });
}

ArvoBool VCS_ReadChannelDataVector(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t ChannelNumber, void* pDataVectorBuffer,
                                   uint32_t VectorBufferSize, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.ReadChannelDataVector(key, s, ChannelNumber, pDataVectorBuffer, VectorBufferSize, pErrorCode);
    });
}

ArvoBool VCS_ReadDataBuffer(ArvoHandle KeyHandle, uint16_t NodeId, void* pDataBuffer, uint32_t BufferSizeToRead,
                            uint32_t* pBufferSizeRead, uint16_t* pVectorStartOffset, uint16_t* pMaxNbOfSamples,
                            uint16_t* pNbOfRecordedSamples, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.ReadDataBuffer(key, s, pDataBuffer, BufferSizeToRead, pBufferSizeRead, pVectorStartOffset,
                                pMaxNbOfSamples, pNbOfRecordedSamples, pErrorCode);
    });
}

// The number of recorded samples is not needed: the cut takes the whole ring of MaxNbOfSamples.
ArvoBool VCS_ExtractChannelDataVector(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t ChannelNumber, const void* pDataBuffer,
                                      uint32_t BufferSize, void* pDataVector, uint32_t VectorSize,
                                      uint16_t VectorStartOffset, uint16_t MaxNbOfSamples,
                                      uint16_t /*NbOfRecordedSamples*/, unsigned int* pErrorCode)
{
    return RunRecorderExport(KeyHandle, NodeId, pErrorCode, [&](CRecorderCmdManager& m, void* key, const CLayerParameterStack& s) {
        return m.ExtractChannelDataVector(key, s, ChannelNumber, pDataBuffer, BufferSize, pDataVector, VectorSize,
                                          VectorStartOffset, MaxNbOfSamples, pErrorCode);
    });
}
