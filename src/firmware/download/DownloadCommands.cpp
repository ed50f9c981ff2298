// src/firmware/download/DownloadCommands.cpp
#include "firmware/download/DownloadCommands.h"

#include "catalogue/Command_I_RS232.h"
#include "catalogue/Command_I_USB.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/InterfaceCommandIds.h"
#include "core/LayerParameterStack.h"
#include "vcs/CommunicationModelInterface.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace arvo::download_commands {

namespace {

// The interface-layer command of a raw transfer on the named interface; null for other names.
std::unique_ptr<CCommandRoot> RawCommand(const std::string& interfaceName, bool write)
{
    if (interfaceName == "RS232")
        return std::make_unique<CCommand_I_RS232>(write ? k_Interface_Rs232WriteData : k_Interface_Rs232ReadData);
    if (interfaceName == "USB")
        return std::make_unique<CCommand_I_USB>(write ? k_Interface_UsbWriteData : k_Interface_UsbReadData);
    return nullptr;
}

}  // namespace

void TakeErrorCode(const CCommandRoot& command, uint32_t* errorCode)
{
    if (errorCode != nullptr)
        command.GetErrorCode(errorCode);
}

uint32_t ReturnU32(const CCommandRoot& command, int32_t index)
{
    uint8_t bytes[4] = {};
    const uint32_t length = std::min<uint32_t>(command.GetReturnParameterLength(index), sizeof bytes);
    if (length > 0)
        command.GetReturnParameterData(index, bytes, length);
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

bool ReadObject(CCommunicationModelInterface& model, uint64_t keyHandle, const CLayerParameterStack& stack,
                uint16_t index, uint8_t subIndex, void* buffer, uint32_t count, uint32_t* errorCode)
{
    CCommand_VCS_CanOpen command(k_Vcs_GetObject);
    command.SetParameterData(0, &index, sizeof index);
    command.SetParameterData(1, &subIndex, sizeof subIndex);
    command.SetParameterData(2, &count, sizeof count);
    command.SetLayerParameterStack(stack);
    const bool executed = model.ExecuteCommand(&command, keyHandle, 0);
    TakeErrorCode(command, errorCode);
    if (!executed)
        return false;
    // A short answer fills only what came.
    const uint32_t received = std::min(command.GetReturnParameterLength(0), count);
    if (buffer != nullptr && received > 0)
        command.GetReturnParameterData(0, buffer, received);
    return true;
}

bool WriteObject(CCommunicationModelInterface& model, uint64_t keyHandle, const CLayerParameterStack& stack,
                 uint16_t index, uint8_t subIndex, const void* data, uint32_t count, uint32_t* errorCode, bool masked)
{
    CCommand_VCS_CanOpen command(k_Vcs_SetObject);
    command.SetParameterData(0, &index, sizeof index);
    command.SetParameterData(1, &subIndex, sizeof subIndex);
    command.SetParameterData(2, data, count);
    if (CParameter* value = command.GetParameter(2); masked && value != nullptr)
        value->SetSensitive(true);
    command.SetParameterData(3, &count, sizeof count);
    command.SetLayerParameterStack(stack);
    const bool executed = model.ExecuteCommand(&command, keyHandle, 0);
    TakeErrorCode(command, errorCode);
    return executed;
}

void PushNodeId(CLayerParameterStack& stack, uint8_t nodeId)
{
    CLayerParameterSet set(k_DeviceLayer);
    set.AddParameter("NodeId", &nodeId, sizeof nodeId, 0);
    stack.PushParameterSet(set);
}

bool FindDeviceParameter(CCommunicationModelInterface* model, uint64_t keyHandle, const CLayerParameterStack& stack,
                         const char* name, void* value, uint32_t size)
{
    if (stack.GetParameterData(k_DeviceLayer, name, value, size))
        return true;
    return model != nullptr && model->GetParameterData(k_DeviceLayer, keyHandle, name, value, size, nullptr);
}

bool ReadRaw(CCommunicationModelInterface& model, uint64_t keyHandle, const std::string& interfaceName, void* buffer,
             uint32_t count, uint32_t* errorCode)
{
    std::unique_ptr<CCommandRoot> command = RawCommand(interfaceName, false);
    if (command == nullptr || buffer == nullptr)
        return false;
    command->SetParameterData(0, &count, sizeof count);
    const bool executed = model.ExecuteCommand(command.get(), keyHandle, 0);
    const uint32_t received = command->GetReturnParameterLength(0);
    std::vector<uint8_t> data(std::max(received, count), 0);
    if (received > 0)
        command->GetReturnParameterData(0, data.data(), received);
    std::memcpy(buffer, data.data(), count);
    TakeErrorCode(*command, errorCode);
    return executed && received == count;
}

bool WriteRaw(CCommunicationModelInterface& model, uint64_t keyHandle, const std::string& interfaceName,
              const void* data, uint32_t count, uint32_t* errorCode)
{
    std::unique_ptr<CCommandRoot> command = RawCommand(interfaceName, true);
    if (command == nullptr || data == nullptr)
        return false;
    command->SetParameterData(0, data, count);
    const bool executed = model.ExecuteCommand(command.get(), keyHandle, 0);
    TakeErrorCode(*command, errorCode);
    return executed && ReturnU32(*command, 0) == count;
}

}  // namespace arvo::download_commands
