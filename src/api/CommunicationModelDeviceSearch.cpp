// src/api/CommunicationModelDeviceSearch.cpp
#include "api/CommunicationModelDeviceSearch.h"

#include "api/VirtualDeviceCommunicationModel.h"

namespace arvo {

namespace {

// A name that cannot be read is left empty, which leaves its level of the search open.
bool Keep(bool read, std::string& name)
{
    if (!read)
        name.clear();
    return read;
}

}  // namespace

bool CCommunicationModelDeviceSearch::GetSearchNames(uint64_t keyHandle, SNames& names)
{
    bool virtualDevice = false;
    bool device = false;
    bool protocolStack = false;
    if (keyHandle != 0) {
        virtualDevice = m_model.GetVirtualDeviceName(keyHandle, &names.virtualDeviceName, nullptr);
        device = m_model.GetDeviceName(keyHandle, &names.deviceName, nullptr);
        protocolStack = m_model.GetProtocolStackName(keyHandle, &names.protocolStackName, nullptr);
    } else {
        virtualDevice = m_model.GetCurrentVirtualDeviceName(&names.virtualDeviceName, nullptr);
        device = m_model.GetCurrentDeviceName(&names.deviceName, nullptr);
        protocolStack = m_model.GetCurrentProtocolStackName(&names.protocolStackName, nullptr);
    }
    const bool any = Keep(virtualDevice, names.virtualDeviceName) | Keep(device, names.deviceName) |
                     Keep(protocolStack, names.protocolStackName);
    return any;
}

int CCommunicationModelDeviceSearch::SearchCommunication(uint64_t& keyHandle,
                                                         const CLayerParameterStack& probeParameters,
                                                         const std::string& title, const SNames& names, int mode)
{
    return m_model.SearchCommunication(&keyHandle, probeParameters, title, names.virtualDeviceName,
                                       names.deviceName, names.protocolStackName, mode);
}

int CCommunicationModelDeviceSearch::SearchCurrentCommunication(const std::string& title, const SNames& names,
                                                                int mode)
{
    return m_model.SearchCurrentCommunication(title, names.virtualDeviceName, names.deviceName,
                                              names.protocolStackName, mode);
}

}  // namespace arvo
