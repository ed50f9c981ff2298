// src/gateways/vcs_dcs/arvo2/GatewayDriveToArvo2_ObjectAccess.cpp
//
// Handlers of one object of the node's dictionary, of any size.
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <new>
#include <vector>

namespace arvo {

namespace {

// A zeroed buffer of the asked size, or false when the memory cannot be had.
bool MakeBuffer(std::vector<uint8_t>& buffer, uint32_t size)
{
    try {
        buffer.assign(size, 0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

bool CGatewayDriveToArvo2::GetObject(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint32_t length = 0;
    command.GetParameterData(0, &index, sizeof index);
    command.GetParameterData(1, &subIndex, sizeof subIndex);
    command.GetParameterData(2, &length, sizeof length);

    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer;
    uint32_t bytesRead = 0;
    uint8_t nodeId = 0;
    bool result = false;
    if (!MakeBuffer(buffer, length)) {
        ReportError(&errorInfo, k_Error_Internal);
    } else if (FetchNodeId(command, path, nodeId, errorInfo)) {
        // Expedited up to 4 bytes, segmented above; the count comes back unchecked.
        result = ReadObject(path, nodeId, index, subIndex, buffer.data(), length, &bytesRead, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, buffer.data(), static_cast<uint32_t>(buffer.size()));
    command.SetReturnParameterData(1, &bytesRead, sizeof bytesRead);
    return result;
}

bool CGatewayDriveToArvo2::SetObject(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint32_t length = 0;
    command.GetParameterData(0, &index, sizeof index);
    command.GetParameterData(1, &subIndex, sizeof subIndex);
    command.GetParameterData(3, &length, sizeof length);

    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer;
    uint32_t bytesWritten = 0;
    uint8_t nodeId = 0;
    bool result = false;
    if (!MakeBuffer(buffer, length)) {
        ReportError(&errorInfo, k_Error_Internal);
    } else if (FetchNodeId(command, path, nodeId, errorInfo)) {
        // The data cut or zero-padded to the size asked for.
        command.GetParameterData(2, buffer.data(), length);
        result = WriteObject(path, nodeId, index, subIndex, buffer.data(), length, &bytesWritten, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &bytesWritten, sizeof bytesWritten);
    return result;
}

}  // namespace arvo
