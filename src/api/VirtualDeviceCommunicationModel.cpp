#include "api/VirtualDeviceCommunicationModel.h"

#include "core/LayerParameterStack.h"

namespace arvo {

CVirtualDeviceCommunicationModel::CVirtualDeviceCommunicationModel() = default;

CVirtualDeviceCommunicationModel::~CVirtualDeviceCommunicationModel() = default;

bool CVirtualDeviceCommunicationModel::CloseAllDevices(CErrorInfo* errorInfo)
{
    if (!CVirtualDeviceCommunicationModelBase::CloseAllDevices(errorInfo)) {
        return false;
    }
    m_currentKeyHandle = 0;
    return true;
}

bool CVirtualDeviceCommunicationModel::OpenCurrentDevice(std::string virtualDeviceName, std::string deviceName,
                                                         std::string protocolStackName, std::string interfaceName,
                                                         std::string portName, CErrorInfo* errorInfo)
{
    if (m_currentKeyHandle != 0) {
        return false;
    }
    return OpenDevice(std::move(virtualDeviceName), std::move(deviceName), std::move(protocolStackName),
                      std::move(interfaceName), std::move(portName), &m_currentKeyHandle, errorInfo);
}

bool CVirtualDeviceCommunicationModel::CloseCurrentDevice(CErrorInfo* errorInfo)
{
    if (!CloseDevice(m_currentKeyHandle, errorInfo)) {
        return false;
    }
    m_currentKeyHandle = 0;
    return true;
}

bool CVirtualDeviceCommunicationModel::GetCurrentProtocolStackSettings(uint32_t* baudrate, uint32_t* timeoutMs,
                                                                       CErrorInfo* errorInfo)
{
    return GetProtocolStackSettings(m_currentKeyHandle, baudrate, timeoutMs, errorInfo);
}

bool CVirtualDeviceCommunicationModel::SetCurrentProtocolStackSettings(uint32_t baudrate, uint32_t timeoutMs,
                                                                       bool onlyIfChanged, CErrorInfo* errorInfo)
{
    return SetProtocolStackSettings(m_currentKeyHandle, baudrate, timeoutMs, onlyIfChanged, errorInfo);
}

bool CVirtualDeviceCommunicationModel::GetCurrentVirtualDeviceName(std::string* name, CErrorInfo* errorInfo)
{
    return GetVirtualDeviceName(m_currentKeyHandle, name, errorInfo);
}

bool CVirtualDeviceCommunicationModel::GetCurrentDeviceName(std::string* name, CErrorInfo* errorInfo)
{
    return GetDeviceName(m_currentKeyHandle, name, errorInfo);
}

bool CVirtualDeviceCommunicationModel::GetCurrentProtocolStackName(std::string* name, CErrorInfo* errorInfo)
{
    return GetProtocolStackName(m_currentKeyHandle, name, errorInfo);
}

bool CVirtualDeviceCommunicationModel::GetCurrentInterfaceName(std::string* name, CErrorInfo* errorInfo)
{
    return GetInterfaceName(m_currentKeyHandle, name, errorInfo);
}

bool CVirtualDeviceCommunicationModel::GetCurrentPortName(std::string* name, CErrorInfo* errorInfo)
{
    return GetPortName(m_currentKeyHandle, name, errorInfo);
}

bool CVirtualDeviceCommunicationModel::IsCurrentDeviceOpen()
{
    return m_currentKeyHandle != 0;
}

bool CVirtualDeviceCommunicationModel::SetCurrentKeyHandle(uint64_t keyHandle)
{
    m_currentKeyHandle = keyHandle;
    return true;
}

bool CVirtualDeviceCommunicationModel::GetCurrentKeyHandle(uint64_t* keyHandle)
{
    if (keyHandle == nullptr) {
        return false;
    }
    *keyHandle = m_currentKeyHandle;
    return true;
}

bool CVirtualDeviceCommunicationModel::GetCurrentLayerParameterStack(CLayerParameterStack& /*parameters*/,
                                                                     uint64_t /*value*/)
{
    return false;
}

bool CVirtualDeviceCommunicationModel::ExecuteCurrentCommand(CCommandRoot* command, uint64_t transactionHandle)
{
    return ExecuteCommand(command, m_currentKeyHandle, transactionHandle);
}

bool CVirtualDeviceCommunicationModel::GetCurrentCommandInfo(int32_t layer, std::string* text)
{
    return GetCommandInfo(m_currentKeyHandle, layer, text);
}

bool CVirtualDeviceCommunicationModel::SetCurrentLockingMode(uint8_t mode)
{
    return SetLockingMode(m_currentKeyHandle, mode);
}

bool CVirtualDeviceCommunicationModel::ExecuteCurrentCommandInTransaction(CCommandRoot* command,
                                                                          uint64_t transactionArgument)
{
    return ExecuteCommandInTransaction(command, m_currentKeyHandle, transactionArgument);
}

uint64_t CVirtualDeviceCommunicationModel::JournalBeginCurrentTransaction(uint64_t transactionArgument)
{
    return JournalBeginTransaction(m_currentKeyHandle, transactionArgument);
}

bool CVirtualDeviceCommunicationModel::EnableCurrentTracing(std::string fileName, CErrorInfo* errorInfo)
{
    return EnableTracing(m_currentKeyHandle, std::move(fileName), errorInfo);
}

bool CVirtualDeviceCommunicationModel::DisableCurrentTracing(CErrorInfo* errorInfo)
{
    return DisableTracing(m_currentKeyHandle, errorInfo);
}

int CVirtualDeviceCommunicationModel::SearchCurrentCommunication(std::string title, std::string virtualDeviceName,
                                                                 std::string deviceName,
                                                                 std::string protocolStackName, int mode)
{
    CLayerParameterStack parameters;
    if (!GetCurrentLayerParameterStack(parameters, 0))
        return 0;
    return SearchCommunication(&m_currentKeyHandle, parameters, std::move(title), std::move(virtualDeviceName),
                               std::move(deviceName), std::move(protocolStackName), mode);
}

int CVirtualDeviceCommunicationModel::SearchCurrentCommunicationDlg(const CCommandRoot* probe, std::string title,
                                                                    std::string virtualDeviceName,
                                                                    std::string deviceName,
                                                                    std::string protocolStackName, int mode)
{
    return SearchCommunicationDlg(&m_currentKeyHandle, probe, std::move(title), std::move(virtualDeviceName),
                                  std::move(deviceName), std::move(protocolStackName), mode);
}

int CVirtualDeviceCommunicationModel::SearchCurrentCommunicationDlgEx(const CCommandRoot* probe, std::string title,
                                                                      const std::array<std::string, 5>& scope,
                                                                      uint64_t* keyHandle, int mode)
{
    return SearchCommunicationDlgEx(m_currentKeyHandle, probe, std::move(title), scope, keyHandle, mode);
}

int CVirtualDeviceCommunicationModel::SearchCurrentCommunicationWholeCanIdRangeDlg(
    const CCommandRoot* probe, std::string title, const std::array<std::string, 5>& scope, uint16_t* nodeId,
    uint64_t* keyHandle, int mode)
{
    return SearchCommunicationWholeCanIdRangeDlg(m_currentKeyHandle, probe, std::move(title), scope, nodeId,
                                                 keyHandle, mode);
}

}  // namespace arvo
