// src/firmware/download/Arvo2FirmwareDownloadCommunication.cpp
#include "firmware/download/Arvo2FirmwareDownloadCommunication.h"

#include "catalogue/Command_DCS_Arvo2.h"
#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_Scanning.h"
#include "core/DeviceCommandIds.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/DownloadCommands.h"
#include "vcs/CommunicationModelInterface.h"

#include <cstring>
#include <vector>

namespace arvo {

namespace dc = download_commands;

bool CArvo2FirmwareDownloadCommunication::Execute(CCommandRoot& command, uint32_t* errorCode)
{
    if (GetCommunicationModel() == nullptr)
        return false;
    const bool executed = GetCommunicationModel()->ExecuteCommand(&command, GetKeyHandle(), 0);
    dc::TakeErrorCode(command, errorCode);
    return executed;
}

bool CArvo2FirmwareDownloadCommunication::ReadData(void* buffer, uint32_t count, uint32_t* errorCode)
{
    std::string name;
    return GetInterfaceName(name) &&
           dc::ReadRaw(*GetCommunicationModel(), GetKeyHandle(), name, buffer, count, errorCode);
}

bool CArvo2FirmwareDownloadCommunication::WriteData(const void* buffer, uint32_t count, uint32_t* errorCode)
{
    std::string name;
    return GetInterfaceName(name) &&
           dc::WriteRaw(*GetCommunicationModel(), GetKeyHandle(), name, buffer, count, errorCode);
}

bool CArvo2FirmwareDownloadCommunication::ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t count,
                                                     uint32_t* errorCode)
{
    return GetCommunicationModel() != nullptr &&
           dc::ReadObject(*GetCommunicationModel(), GetKeyHandle(), GetLayerParameters(), index, subIndex, buffer,
                          count, errorCode);
}

bool CArvo2FirmwareDownloadCommunication::ReadObjectOfNode(uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                                           void* buffer, uint32_t count, uint32_t* errorCode)
{
    CLayerParameterStack stack;
    PushNodeId(stack, nodeId);
    return GetCommunicationModel() != nullptr &&
           dc::ReadObject(*GetCommunicationModel(), GetKeyHandle(), stack, index, subIndex, buffer, count, errorCode);
}

bool CArvo2FirmwareDownloadCommunication::WriteObject(uint16_t index, uint8_t subIndex, const void* data,
                                                      uint32_t count, uint32_t* errorCode)
{
    return GetCommunicationModel() != nullptr &&
           dc::WriteObject(*GetCommunicationModel(), GetKeyHandle(), GetLayerParameters(), index, subIndex, data, count,
                           errorCode);
}

bool CArvo2FirmwareDownloadCommunication::ReadStatusword()
{
    uint16_t statusword = 0;
    return ReadObject(k_Cia402_Statusword, 0, &statusword, sizeof statusword);
}

uint16_t CArvo2FirmwareDownloadCommunication::GetNodeId()
{
    uint8_t nodeId = 0;
    if (!dc::FindDeviceParameter(GetCommunicationModel(), GetKeyHandle(), GetLayerParameters(), "NodeId", &nodeId,
                                 sizeof nodeId))
        return k_NoNodeId;
    return nodeId;
}

void CArvo2FirmwareDownloadCommunication::PushNodeId(CLayerParameterStack& stack, uint8_t nodeId)
{
    dc::PushNodeId(stack, nodeId);
}

bool CArvo2FirmwareDownloadCommunication::ReadDeviceName(uint8_t nodeId, std::string& name)
{
    CCommand_VCS_Scanning command(k_Vcs_ReadDeviceName);
    CLayerParameterStack stack;
    PushNodeId(stack, nodeId);
    command.SetLayerParameterStack(stack);
    if (!Execute(command, nullptr))
        return false;
    std::vector<char> text(command.GetReturnParameterLength(0), '\0');
    if (!text.empty())
        command.GetReturnParameterData(0, text.data(), static_cast<uint32_t>(text.size()));
    name.assign(text.data(), ::strnlen(text.data(), text.size()));
    return true;
}

bool CArvo2FirmwareDownloadCommunication::InitiateSegmentedWrite(uint16_t index, uint8_t subIndex, uint32_t totalLength)
{
    CCommand_DCS_Arvo2 command(k_DcsGroup_Arvo2 | k_DcsArvo_InitiateSegmentedWrite);
    const uint8_t nodeId = static_cast<uint8_t>(GetNodeId());
    command.SetParameterData(0, &index, sizeof index);
    command.SetParameterData(1, &subIndex, sizeof subIndex);
    command.SetParameterData(2, &nodeId, sizeof nodeId);
    command.SetParameterData(3, &totalLength, sizeof totalLength);
    command.SetLayerParameterStack(GetLayerParameters());
    return Execute(command, nullptr);
}

uint8_t CArvo2FirmwareDownloadCommunication::SegmentControlByte(uint32_t toggle, uint32_t more, uint32_t count)
{
    return static_cast<uint8_t>(((more & 1) << 7) | ((toggle & 1) << 6) | (count & 0x3F));
}

bool CArvo2FirmwareDownloadCommunication::SegmentWrite(uint32_t toggle, uint32_t more, const void* data, uint32_t count,
                                                       uint32_t* confirmed)
{
    if (data == nullptr)
        return false;
    CCommand_DCS_Arvo2 command(k_DcsGroup_Arvo2 | k_DcsArvo_SegmentWrite);
    const uint16_t nodeId = GetNodeId();
    const uint8_t control = SegmentControlByte(toggle, more, count);
    command.SetParameterData(0, &nodeId, sizeof nodeId);
    command.SetParameterData(1, &control, sizeof control);
    command.SetParameterData(2, data, count);
    command.SetLayerParameterStack(GetLayerParameters());
    if (!Execute(command, nullptr))
        return false;
    if (confirmed != nullptr) {
        uint8_t answer = 0;
        if (command.GetReturnParameterLength(1) >= 1)
            command.GetReturnParameterData(1, &answer, 1);
        *confirmed = answer & 0x3F;
    }
    return true;
}

void CArvo2FirmwareDownloadCommunication::SetWriteInhibitTime(uint32_t microseconds)
{
    if (GetCommunicationModel() != nullptr)
        GetCommunicationModel()->SetParameterData(dc::k_ModelLayer, GetKeyHandle(), "WriteInhibitTimeInMicroSeconds",
                                                  &microseconds, sizeof microseconds, nullptr);
}

}  // namespace arvo
