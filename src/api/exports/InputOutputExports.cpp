// src/api/exports/InputOutputExports.cpp
// A table laid out by hand.
// clang-format off
//
// Digital and analog inputs and outputs, position compare and position marker of a node. One row
// per export: command id, the node, its arguments in and its out-arguments with the widths of their
// types. The position marker's edge type and mode travel as one byte each in inputs 0 and 1, where
// the device layer reads them, although the command's first input is two bytes wide.

#include "api/ExportFrame.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_InputsOutputs.h"

#include "ArvoCmd.h"

using namespace arvo;

ArvoBool VCS_DigitalInputConfiguration(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t DigitalInputNumber,
                                       uint16_t Configuration, ArvoBool Mask, ArvoBool Polarity,
                                       ArvoBool ExecutionMask, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_DigitalInputConfiguration>(KeyHandle, NodeId,
        {In(DigitalInputNumber), In(Configuration), In(Mask), In(Polarity), In(ExecutionMask)}, {}, pErrorCode);
}

ArvoBool VCS_DigitalOutputConfiguration(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t DigitalOutputNumber,
                                        uint16_t Configuration, ArvoBool State, ArvoBool Mask, ArvoBool Polarity,
                                        unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_DigitalOutputConfiguration>(KeyHandle, NodeId,
        {In(DigitalOutputNumber), In(Configuration), In(State), In(Mask), In(Polarity)}, {}, pErrorCode);
}

ArvoBool VCS_AnalogInputConfiguration(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t AnalogInputNumber,
                                      uint16_t Configuration, ArvoBool ExecutionMask, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_AnalogInputConfiguration>(KeyHandle, NodeId,
        {In(AnalogInputNumber), In(Configuration), In(ExecutionMask)}, {}, pErrorCode);
}

ArvoBool VCS_AnalogOutputConfiguration(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t AnalogOutputNumber,
                                       uint16_t Configuration, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_AnalogOutputConfiguration>(KeyHandle, NodeId,
        {In(AnalogOutputNumber), In(Configuration)}, {}, pErrorCode);
}

ArvoBool VCS_GetAllDigitalInputs(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pInputs,
                                 unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_GetAllDigitalInputs>(KeyHandle, NodeId,
        {}, {Out(pInputs)}, pErrorCode);
}

ArvoBool VCS_GetAllDigitalOutputs(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pOutputs,
                                  unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_GetAllDigitalOutputs>(KeyHandle, NodeId,
        {}, {Out(pOutputs)}, pErrorCode);
}

ArvoBool VCS_SetAllDigitalOutputs(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Outputs,
                                  unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_SetAllDigitalOutputs>(KeyHandle, NodeId,
        {In(Outputs)}, {}, pErrorCode);
}

ArvoBool VCS_GetAnalogInput(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t InputNumber, uint16_t* pAnalogValue,
                            unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_GetAnalogInput>(KeyHandle, NodeId, {In(InputNumber)},
        {Out(pAnalogValue)}, pErrorCode);
}

ArvoBool VCS_GetAnalogInputVoltage(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t InputNumber,
                                   int32_t* pVoltageValue, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_GetAnalogInputVoltage>(KeyHandle, NodeId,
        {In(InputNumber)}, {Out(pVoltageValue)}, pErrorCode);
}

ArvoBool VCS_GetAnalogInputState(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Configuration,
                                 int32_t* pStateValue, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_GetAnalogInputState>(KeyHandle, NodeId,
        {In(Configuration)}, {Out(pStateValue)}, pErrorCode);
}

ArvoBool VCS_SetAnalogOutput(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t OutputNumber, uint16_t AnalogValue,
                             unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_SetAnalogOutput>(KeyHandle, NodeId,
        {In(OutputNumber), In(AnalogValue)}, {}, pErrorCode);
}

ArvoBool VCS_SetAnalogOutputVoltage(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t OutputNumber,
                                    int32_t VoltageValue, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_SetAnalogOutputVoltage>(KeyHandle, NodeId,
        {In(OutputNumber), In(VoltageValue)}, {}, pErrorCode);
}

ArvoBool VCS_SetAnalogOutputState(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t Configuration,
                                  int32_t StateValue, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_SetAnalogOutputState>(KeyHandle, NodeId,
        {In(Configuration), In(StateValue)}, {}, pErrorCode);
}

ArvoBool VCS_SetPositionCompareParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t OperationalMode,
                                         uint8_t IntervalMode, uint8_t DirectionDependency,
                                         uint16_t IntervalWidth, uint16_t IntervalRepetitions,
                                         uint16_t PulseWidth, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_SetPositionCompareParameter>(KeyHandle, NodeId,
        {In(OperationalMode), In(IntervalMode), In(DirectionDependency), In(IntervalWidth),
         In(IntervalRepetitions), In(PulseWidth)},
        {}, pErrorCode);
}

ArvoBool VCS_GetPositionCompareParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t* pOperationalMode,
                                         uint8_t* pIntervalMode, uint8_t* pDirectionDependency,
                                         uint16_t* pIntervalWidth, uint16_t* pIntervalRepetitions,
                                         uint16_t* pPulseWidth, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_GetPositionCompareParameter>(KeyHandle, NodeId, {},
        {Out(pOperationalMode), Out(pIntervalMode), Out(pDirectionDependency), Out(pIntervalWidth),
         Out(pIntervalRepetitions), Out(pPulseWidth)},
        pErrorCode);
}

ArvoBool VCS_ActivatePositionCompare(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t DigitalOutputNumber,
                                     ArvoBool Polarity, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_ActivatePositionCompare>(KeyHandle, NodeId,
        {In(DigitalOutputNumber), In(Polarity)}, {}, pErrorCode);
}

ArvoBool VCS_DeactivatePositionCompare(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t DigitalOutputNumber,
                                       unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_DeactivatePositionCompare>(KeyHandle, NodeId,
        {In(DigitalOutputNumber)}, {}, pErrorCode);
}

ArvoBool VCS_EnablePositionCompare(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_EnablePositionCompare>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_DisablePositionCompare(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_DisablePositionCompare>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_SetPositionCompareReferencePosition(ArvoHandle KeyHandle, uint16_t NodeId,
                                                 int32_t ReferencePosition, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_SetPositionCompareReferencePosition>(KeyHandle, NodeId,
        {In(ReferencePosition)}, {}, pErrorCode);
}

ArvoBool VCS_SetPositionMarkerParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t PositionMarkerEdgeType,
                                        uint8_t PositionMarkerMode, unsigned int* pErrorCode)
{
    // The command's first input is two bytes wide; the device layer reads the edge type from its low byte.
    const uint16_t edgeTypeInFirstInput = PositionMarkerEdgeType;
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_SetPositionMarkerParameter>(KeyHandle, NodeId,
        {In(edgeTypeInFirstInput), In(PositionMarkerMode)}, {}, pErrorCode);
}

ArvoBool VCS_GetPositionMarkerParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t* pPositionMarkerEdgeType,
                                        uint8_t* pPositionMarkerMode, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_GetPositionMarkerParameter>(KeyHandle, NodeId, {},
        {Out(pPositionMarkerEdgeType), Out(pPositionMarkerMode)}, pErrorCode);
}

ArvoBool VCS_ActivatePositionMarker(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t DigitalInputNumber,
                                    ArvoBool Polarity, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_ActivatePositionMarker>(KeyHandle, NodeId,
        {In(DigitalInputNumber), In(Polarity)}, {}, pErrorCode);
}

ArvoBool VCS_DeactivatePositionMarker(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t DigitalInputNumber,
                                      unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_DeactivatePositionMarker>(KeyHandle, NodeId,
        {In(DigitalInputNumber)}, {}, pErrorCode);
}

ArvoBool VCS_ReadPositionMarkerCounter(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pCounter,
                                       unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_ReadPositionMarkerCounter>(KeyHandle, NodeId,
        {}, {Out(pCounter)}, pErrorCode);
}

ArvoBool VCS_ReadPositionMarkerCapturedPosition(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t CounterIndex,
                                                int32_t* pCapturedPosition, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_ReadPositionMarkerCapturedPosition>(KeyHandle, NodeId,
        {In(CounterIndex)}, {Out(pCapturedPosition)}, pErrorCode);
}

ArvoBool VCS_ResetPositionMarkerCounter(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_InputsOutputs, k_Vcs_ResetPositionMarkerCounter>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}
