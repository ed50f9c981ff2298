// src/gateways/vcs_dcs/arvo3/GatewayVCStoArvo3_EscCommands.cpp
//
// The handlers of the EtherCAT application commands that every Drive3 gateway on this family base
// serves alike: slave controller registers, the EtherCAT state machine and the application-layer
// status registers.
#include "gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <array>
#include <cstdint>
#include <vector>

namespace arvo {

namespace {

constexpr uint16_t kStationAddressRegister = 0x0010;

}  // namespace

bool CGatewayVCStoArvo3::ReadEscRegister(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t address = 0;
    uint16_t length = 0;
    command.GetParameterData(0, &address, sizeof address);
    command.GetParameterData(1, &length, sizeof length);
    std::vector<uint8_t> buffer(length, 0);
    uint16_t lengthRead = 0;
    CErrorInfo errorInfo;
    const bool result = ReadRegister(path, address, length, buffer.data(), &lengthRead, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    if (!result) {
        lengthRead = 0;
    }
    command.SetReturnParameterData(0, &lengthRead, sizeof lengthRead);
    command.SetReturnParameterData(1, buffer.data(), length);
    return result;
}

bool CGatewayVCStoArvo3::WriteEscRegister(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t address = 0;
    uint16_t length = 0;
    command.GetParameterData(0, &address, sizeof address);
    command.GetParameterData(1, &length, sizeof length);
    std::vector<uint8_t> buffer(length, 0);
    if (length > 0) {
        command.GetParameterData(2, buffer.data(), length);
    }
    uint16_t lengthWritten = 0;
    CErrorInfo errorInfo;
    const bool result = WriteRegister(path, address, length, buffer.data(), &lengthWritten, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &lengthWritten, sizeof lengthWritten);
    return result;
}

bool CGatewayVCStoArvo3::InitEsmCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t identity[3] = {};
    uint64_t syncManagers[4] = {};
    std::array<uint8_t, 16> fmmu0{};
    std::array<uint8_t, 16> fmmu1{};
    for (int32_t i = 0; i < 3; ++i) {
        command.GetParameterData(i, &identity[i], sizeof identity[i]);
    }
    for (int32_t i = 0; i < 4; ++i) {
        command.GetParameterData(3 + i, &syncManagers[i], sizeof syncManagers[i]);
    }
    command.GetParameterData(7, fmmu0.data(), static_cast<uint32_t>(fmmu0.size()));
    command.GetParameterData(8, fmmu1.data(), static_cast<uint32_t>(fmmu1.size()));
    CErrorInfo errorInfo;
    bool result = false;
    if (m_initEsm == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
    } else {
        result = InitEsm(path, identity[0], identity[1], identity[2], syncManagers[0], syncManagers[1], syncManagers[2],
                         syncManagers[3], fmmu0, fmmu1, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoArvo3::ChangeEsmStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t state = 0;
    command.GetParameterData(0, &state, sizeof state);
    CErrorInfo errorInfo;
    bool result = false;
    if (m_changeEsmState == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
    } else {
        result = ChangeEsmState(path, state, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoArvo3::ReadStatusRegister(CCommandRoot& command, const DeviceLayerPath& path, uint16_t address)
{
    CErrorInfo errorInfo;
    uint16_t value = 0;
    uint16_t lengthRead = 0;
    bool result =
        m_readRegister != nullptr && ReadRegister(path, address, sizeof value, &value, &lengthRead, &errorInfo);
    if (lengthRead != sizeof value) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    SetCommandStatus(command, result, errorInfo);
    if (!result) {
        value = 0;
    }
    command.SetReturnParameterData(0, &value, sizeof value);
    return result;
}

bool CGatewayVCStoArvo3::ReadStationId(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t stationId = 0;
    const bool result = ReadRegister(path, kStationAddressRegister, sizeof stationId, &stationId, nullptr, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &stationId, sizeof stationId);
    return result;
}

bool CGatewayVCStoArvo3::WriteStationId(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t stationId = 0;
    command.GetParameterData(0, &stationId, sizeof stationId);
    CErrorInfo errorInfo;
    const bool result = WriteRegister(path, kStationAddressRegister, sizeof stationId, &stationId, nullptr, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
