// src/api/SearchExports.cpp
//
// The exports that search for a controller instead of naming its path: over the offered paths in
// the whole-CAN-id search dialog, or as a CAN node behind an open gateway device; what they find
// stays open.

#include "api/ErrorCodeOut.h"
#include "api/ExportFrame.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_Device.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/LayerParameterSet.h"

#include "ArvoCmd.h"

#include <array>
#include <cstring>
#include <string>

using namespace arvo;

namespace {

constexpr int32_t k_NodeLayer = 3;
constexpr uint16_t k_NodeIdObject = 0x2000;
const char* const k_SearchTitle = "Searching communication";

// A host's name buffer as a search name: read no further than its size, zero or not.
std::string BufferText(const char* buffer, uint16_t size)
{
    return buffer != nullptr ? std::string(buffer, ::strnlen(buffer, size)) : std::string();
}

}  // namespace

ArvoBool VCS_FindDeviceCommunicationSettings(ArvoHandle* pKeyHandle, char* pDeviceName, char* pProtocolStackName,
                                             char* pInterfaceName, char* pPortName, uint16_t SizeName,
                                             uint32_t* pBaudrate, uint32_t* pTimeout, uint16_t* pNodeId, int DialogMode,
                                             unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        CCommand_VCS_Device probe(k_Vcs_GetDeviceType);
        const uint8_t anyNode = 0;
        CLayerParameterSet node(k_NodeLayer);
        static_cast<void>(node.AddParameter("NodeId", &anyNode, sizeof anyNode, 0));
        static_cast<void>(probe.AddLayerParameterSet(node));
        const CModelAccess model = GetCommunicationModel();
        // The node id is written after a find: a null pointer is refused before searching. A name
        // buffer too small for a name fails where that name is copied, the found device open.
        if (!model || pKeyHandle == nullptr || pNodeId == nullptr) {
            SetErrorCodeOut(pErrorCode, k_Error_Internal);
            return 0;
        }
        SetErrorCodeOut(pErrorCode, 0);
        const std::array<std::string, 5> scope = {
            "", BufferText(pDeviceName, SizeName), BufferText(pProtocolStackName, SizeName),
            BufferText(pInterfaceName, SizeName), BufferText(pPortName, SizeName)};
        uint64_t keyHandle = 0;
        uint16_t nodeId = 0;
        const int result = model->SearchCommunicationWholeCanIdRangeDlg(ToKeyHandle(*pKeyHandle), &probe, k_SearchTitle,
                                                                        scope, &nodeId, &keyHandle, DialogMode);
        *pKeyHandle = ToArvoHandle(keyHandle);
        *pNodeId = nodeId;
        if (result == 0 || keyHandle == 0) {
            SetErrorCodeOut(pErrorCode, k_Error_NoCommunicationFound);
            return 0;
        }
        const ArvoHandle found = *pKeyHandle;
        if (!VCS_GetDeviceName(found, pDeviceName, SizeName, pErrorCode) ||
            !VCS_GetProtocolStackName(found, pProtocolStackName, SizeName, pErrorCode) ||
            !VCS_GetInterfaceName(found, pInterfaceName, SizeName, pErrorCode) ||
            !VCS_GetPortName(found, pPortName, SizeName, pErrorCode) ||
            !VCS_GetProtocolStackSettings(found, pBaudrate, pTimeout, pErrorCode))
            return 0;
        if (nodeId != 0)
            return 1;
        uint32_t read = 0;
        return VCS_GetObject(found, 0, k_NodeIdObject, 0, pNodeId, sizeof *pNodeId, &read, pErrorCode);
    });
}

ArvoBool VCS_FindSubDeviceCommunicationSettings(ArvoHandle DeviceHandle, ArvoHandle* pKeyHandle, char* pDeviceName,
                                                char* pProtocolStackName, uint16_t SizeName, uint32_t* pBaudrate,
                                                uint16_t* pNodeId, int DialogMode, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        const CModelAccess model = GetCommunicationModel();
        if (!model || pKeyHandle == nullptr || pDeviceName == nullptr || pNodeId == nullptr) {
            SetErrorCodeOut(pErrorCode, k_Error_Internal);
            return 0;
        }
        SetErrorCodeOut(pErrorCode, 0);
        CErrorInfo errorInfo;
        uint64_t subDevice = 0;
        uint8_t nodeId = 0;
        if (model->SearchSubCommunicationDlg(ToKeyHandle(DeviceHandle), k_SearchTitle, &subDevice, &nodeId, DialogMode,
                                             &errorInfo) == 0) {
            const uint32_t code = errorInfo.GetErrorCode();
            SetErrorCodeOut(pErrorCode, code != 0 ? code : k_Error_NoCommunicationFound);
            return 0;
        }
        *pKeyHandle = ToArvoHandle(subDevice);
        if (subDevice == 0) {
            SetErrorCodeOut(pErrorCode, k_Error_NoCommunicationFound);
            return 0;
        }
        *pNodeId = nodeId;
        return VCS_GetDeviceName(*pKeyHandle, pDeviceName, SizeName, pErrorCode) &&
                       VCS_GetProtocolStackName(*pKeyHandle, pProtocolStackName, SizeName, pErrorCode) &&
                       VCS_GetGatewaySettings(DeviceHandle, pBaudrate, pErrorCode)
                   ? 1
                   : 0;
    });
}
