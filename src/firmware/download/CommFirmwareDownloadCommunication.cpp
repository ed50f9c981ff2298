// src/firmware/download/CommFirmwareDownloadCommunication.cpp
#include "firmware/download/CommFirmwareDownloadCommunication.h"

#include "catalogue/Command_I_RS232.h"
#include "core/LayerParameterStack.h"
#include "interface/InterfaceManager.h"
#include "vcs/VirtualCommandSet_ManagerBase.h"
#include "vcs/CommunicationModelInterface.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace arvo {

namespace {

constexpr uint32_t k_Rs232WriteData = 1;
constexpr uint32_t k_Rs232ReadData = 2;
constexpr int32_t k_InterfaceLayer = 1;

// The command's error code, when it carries one and the caller asked for it.
void TakeErrorCode(const CCommandRoot& command, uint32_t* errorCode)
{
    if (errorCode != nullptr)
        command.GetErrorCode(errorCode);
}

}  // namespace

CCommFirmwareDownloadCommunication::CCommFirmwareDownloadCommunication()
    : m_layerParameters(std::make_unique<CLayerParameterStack>())
{
}

CCommFirmwareDownloadCommunication::~CCommFirmwareDownloadCommunication() = default;

void CCommFirmwareDownloadCommunication::SetKeyHandle(uint64_t keyHandle, const CLayerParameterStack& parameters)
{
    m_keyHandle = keyHandle;
    m_layerParameters->AssignLayerStack(parameters);
}

uint64_t CCommFirmwareDownloadCommunication::GetKeyHandle()
{
    if (m_keyHandle != 0 || m_model == nullptr)
        return m_keyHandle;
    // Only a model with a current device has a current key handle.
    uint64_t keyHandle = 0;
    if (!m_model->GetCurrentKeyHandle(&keyHandle))
        return 0;
    return keyHandle;
}

bool CCommFirmwareDownloadCommunication::GetInterfaceName(std::string& name)
{
    return m_model != nullptr && m_model->GetInterfaceName(GetKeyHandle(), &name, nullptr);
}

bool CCommFirmwareDownloadCommunication::GetProtocolStackName(std::string& name)
{
    return m_model != nullptr && m_model->GetProtocolStackName(GetKeyHandle(), &name, nullptr);
}

uint64_t CCommFirmwareDownloadCommunication::GetGatewayKeyHandle()
{
    uint64_t gateway = 0;
    if (m_model == nullptr || !m_model->GetGatewayKeyHandle(GetKeyHandle(), &gateway, nullptr))
        return 0;
    return gateway;
}

bool CCommFirmwareDownloadCommunication::GetGatewayInterfaceName(std::string& name)
{
    return m_model != nullptr && m_model->GetInterfaceName(GetGatewayKeyHandle(), &name, nullptr);
}

bool CCommFirmwareDownloadCommunication::IsRS232()
{
    std::string name;
    return GetInterfaceName(name) && name == "RS232";
}

bool CCommFirmwareDownloadCommunication::IsUSB()
{
    std::string name;
    return GetInterfaceName(name) && name == "USB";
}

bool CCommFirmwareDownloadCommunication::GetSettings(uint32_t& baudrate, uint32_t& timeoutMs)
{
    return m_model != nullptr && m_model->GetProtocolStackSettings(GetKeyHandle(), &baudrate, &timeoutMs, nullptr);
}

bool CCommFirmwareDownloadCommunication::GetBaudrate(uint32_t& baudrate)
{
    uint32_t rate = 0;
    uint32_t timeout = 0;
    if (!GetSettings(rate, timeout))
        return false;
    baudrate = rate;
    return true;
}

bool CCommFirmwareDownloadCommunication::SetBaudrate(uint32_t baudrate)
{
    uint32_t rate = 0;
    uint32_t timeout = 0;
    if (!GetSettings(rate, timeout))
        return false;
    if (rate == baudrate)
        return true;
    return m_model->SetProtocolStackSettings(GetKeyHandle(), baudrate, timeout, true, nullptr);
}

bool CCommFirmwareDownloadCommunication::GetTimeout(uint32_t& timeoutMs)
{
    uint32_t rate = 0;
    uint32_t timeout = 0;
    if (!GetSettings(rate, timeout))
        return false;
    timeoutMs = timeout;
    return true;
}

bool CCommFirmwareDownloadCommunication::SetTimeout(uint32_t timeoutMs)
{
    uint32_t rate = 0;
    uint32_t timeout = 0;
    if (!GetSettings(rate, timeout))
        return false;
    if (timeout == timeoutMs)
        return true;
    return m_model->SetProtocolStackSettings(GetKeyHandle(), rate, timeoutMs, true, nullptr);
}

bool CCommFirmwareDownloadCommunication::FindInterfaceLayer(CInterfaceManager*& manager, uint64_t& handle)
{
    if (m_model == nullptr || m_model->GetApplicationLayerManager() == nullptr)
        return false;
    CLayerManagerBase* layerManager = nullptr;
    uint64_t layerHandle = 0;
    if (!m_model->GetApplicationLayerManager()->GetLayerManager(GetKeyHandle(), k_InterfaceLayer, layerManager,
                                                                  layerHandle))
        return false;
    manager = dynamic_cast<CInterfaceManager*>(layerManager);
    handle = layerHandle;
    return manager != nullptr;
}

bool CCommFirmwareDownloadCommunication::GetPortMode(uint16_t& mode)
{
    CInterfaceManager* manager = nullptr;
    uint64_t handle = 0;
    return FindInterfaceLayer(manager, handle) && manager->GetPortMode(handle, &mode, nullptr);
}

bool CCommFirmwareDownloadCommunication::SetPortMode(uint16_t mode)
{
    CInterfaceManager* manager = nullptr;
    uint64_t handle = 0;
    return FindInterfaceLayer(manager, handle) && manager->SetPortMode(handle, mode, nullptr);
}

bool CCommFirmwareDownloadCommunication::ReadByte(uint8_t& value, uint32_t* errorCode)
{
    return ReadData(&value, 1, errorCode);
}

bool CCommFirmwareDownloadCommunication::WriteByte(uint8_t value, uint32_t* errorCode)
{
    return WriteData(&value, 1, errorCode);
}

bool CCommFirmwareDownloadCommunication::ReadData(void* buffer, uint32_t count, uint32_t* errorCode)
{
    if (buffer == nullptr || !IsRS232())
        return false;
    CCommand_I_RS232 command(k_Rs232ReadData);
    command.SetParameterData(0, &count, sizeof count);
    const bool executed = m_model->ExecuteCommand(&command, GetKeyHandle(), 0);
    const uint32_t received = command.GetReturnParameterLength(0);
    std::vector<uint8_t> data(std::max(received, count), 0);
    if (received > 0)
        command.GetReturnParameterData(0, data.data(), received);
    std::memcpy(buffer, data.data(), count);  // cut to count, or filled up with zeros
    TakeErrorCode(command, errorCode);
    return executed && received == count;
}

bool CCommFirmwareDownloadCommunication::WriteData(const void* buffer, uint32_t count, uint32_t* errorCode)
{
    if (buffer == nullptr || !IsRS232())
        return false;
    CCommand_I_RS232 command(k_Rs232WriteData);
    command.SetParameterData(0, buffer, count);
    const bool executed = m_model->ExecuteCommand(&command, GetKeyHandle(), 0);
    uint8_t written[4] = {};
    const uint32_t length = std::min<uint32_t>(command.GetReturnParameterLength(0), sizeof written);
    if (length > 0)
        command.GetReturnParameterData(0, written, length);
    uint32_t writtenCount = 0;
    std::memcpy(&writtenCount, written, sizeof writtenCount);
    TakeErrorCode(command, errorCode);
    return executed && writtenCount == count;
}

}  // namespace arvo
