// src/paramexport/ParameterDeviceNetwork.cpp
// Addressing a device behind a gateway: apart from the rest of the device, as the layer
// parameters and the dictionary entries name their value types alike.
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterDevice.h"

namespace arvo {

namespace {

constexpr uint16_t k_GatewayNetworkList = 0x1F2C;

}  // namespace

bool BuildNetworkDeviceParameters(uint8_t nodeId, uint32_t routing, CLayerParameterStack& stack)
{
    const uint16_t remoteNetworkId = static_cast<uint16_t>(routing >> 16);
    const uint8_t remoteNodeId = static_cast<uint8_t>(routing >> 8);
    CLayerParameterSet set(k_Layer_Device);
    // Each value is defined, then set, so that it is both the initial and the current value.
    const auto define = [&set](const char* name, const void* value, uint32_t size) {
        if (!set.DefineParameter(name, value, size, 0))
            return false;
        CParameterSetEntry* entry = set.FindEntry(name);
        return entry != nullptr && entry->SetValue(value, size);
    };
    if (!define("NodeId", &nodeId, sizeof nodeId) ||
        !define("RemoteNetworkId", &remoteNetworkId, sizeof remoteNetworkId) ||
        !define("RemoteNodeId", &remoteNodeId, sizeof remoteNodeId))
        return false;
    return stack.PushParameterSet(set);
}

bool CParameterDevice::SelectNetworkDevice(uint32_t deviceNumber)
{
    if (m_communication == nullptr || deviceNumber > k_MaxNetworkDevice)
        return false;
    if (!m_communication->ClearLayerParameterStack())
        return false;
    uint8_t bytes[4] = {};
    if (!m_communication->ReadObject(k_GatewayNetworkList, static_cast<uint8_t>(deviceNumber + 1), bytes, sizeof bytes,
                                     nullptr))
        return false;
    const uint32_t routing = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                             uint32_t(bytes[3]) << 24;
    uint16_t nodeId = 0;
    if (!m_communication->GetNodeId(nodeId))
        return false;
    CLayerParameterStack stack;
    if (!BuildNetworkDeviceParameters(static_cast<uint8_t>(nodeId), routing, stack))
        return false;
    return m_communication->SetLayerParameterStack(stack);
}

}  // namespace arvo
