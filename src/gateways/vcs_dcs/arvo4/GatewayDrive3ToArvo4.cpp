// src/gateways/vcs_dcs/arvo4/GatewayDrive3ToArvo4.cpp
#include "gateways/vcs_dcs/arvo4/GatewayDrive3ToArvo4.h"

#include "catalogue/Command_DCS_Arvo4.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <algorithm>
#include <vector>

namespace arvo {

namespace {

const std::string kDrive3ToArvo4TraceName = "CGatewayDrive3ToArvo4";

// Words of the SII EEPROM's identity area.
constexpr uint32_t kSiiVendorIdWord = 0x0008;
constexpr uint32_t kSiiProductCodeLowWord = 0x000A;
constexpr uint32_t kSiiProductCodeHighWord = 0x000B;
constexpr uint32_t kSiiRevisionLowWord = 0x000C;
constexpr uint32_t kSiiRevisionHighWord = 0x000D;

using G = CGatewayDrive3ToArvo4;
template <auto Member>
constexpr auto Drive3ToArvo4Runs = &handler_rows::Runs<G, Member>;

constexpr handler_rows::HandlerRow<G> kHandlers[] = {
    {k_Vcs_ReadEscRegister, Drive3ToArvo4Runs<&G::ReadEscRegister>},
    {k_Vcs_WriteEscRegister, Drive3ToArvo4Runs<&G::WriteEscRegister>},
    {k_Vcs_InitEsm, Drive3ToArvo4Runs<static_cast<handler_rows::HandlerMember<G>>(&G::InitEsm)>},
    {k_Vcs_ChangeEsmState, Drive3ToArvo4Runs<&G::ChangeEsmStateCase>},
    {k_Vcs_ReadApplicationLayerStatus, Drive3ToArvo4Runs<&G::ReadApplicationLayerStatus>},
    {k_Vcs_ReadApplicationLayerStatusCode, Drive3ToArvo4Runs<&G::ReadApplicationLayerStatusCode>},
    {k_Vcs_GetEsmState, Drive3ToArvo4Runs<&G::GetEsmState>},
    {k_Vcs_ReadSoftwareVersion, Drive3ToArvo4Runs<&G::ReadSoftwareVersion>},
    {k_Vcs_ReadHardwareVersion, Drive3ToArvo4Runs<&G::ReadHardwareVersion>},
    {k_Vcs_ReadApplicationNumber, Drive3ToArvo4Runs<&G::ReadApplicationNumber>},
    {k_Vcs_ReadApplicationVersion, Drive3ToArvo4Runs<&G::ReadApplicationVersion>},
    {k_Vcs_ReadVendorId, Drive3ToArvo4Runs<&G::ReadVendorId>},
};

// A zeroed buffer of the argument's length with the argument's bytes (cut or zero-padded).
std::vector<uint8_t> ArgumentBytes(const CCommandRoot& command, int32_t index, uint32_t length)
{
    std::vector<uint8_t> bytes(length, 0);
    if (length > 0) {
        command.GetParameterData(index, bytes.data(), length);
    }
    return bytes;
}

}  // namespace

CGatewayDrive3ToArvo4::CGatewayDrive3ToArvo4()
{
    CGatewayDrive3ToArvo4::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive3ToArvo4::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive3ToArvo4>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive3ToArvo4::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive3ToArvo4");
}

bool CGatewayDrive3ToArvo4::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    const auto own = [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); };
    const auto below = [&] {
        return CGatewayDrive2ToArvo4::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    };
    return AcceptsLayers(command, lowerManager) &&
           RunTracedCommand(command, kDrive3ToArvo4TraceName, [&] { return DispatchOrHandDown(command, own, below); });
}

bool CGatewayDrive3ToArvo4::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    return handler_rows::DispatchFromTable<kHandlers>(*this, command,
                                                      DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

bool CGatewayDrive3ToArvo4::ReadEscRegister(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t address = 0;
    uint16_t length = 0;
    command.GetParameterData(0, &address, sizeof address);
    command.GetParameterData(1, &length, sizeof length);
    std::vector<uint8_t> data(length, 0);
    CErrorInfo errorInfo;
    uint16_t lengthRead = 0;
    const bool result = ReadRegister(path, address, length, data.data(), lengthRead, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &lengthRead, sizeof lengthRead);
    command.SetReturnParameterData(1, data.data(), length);
    return result;
}

bool CGatewayDrive3ToArvo4::WriteEscRegister(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t address = 0;
    uint16_t length = 0;
    command.GetParameterData(0, &address, sizeof address);
    command.GetParameterData(1, &length, sizeof length);
    const std::vector<uint8_t> data = ArgumentBytes(command, 2, length);
    CErrorInfo errorInfo;
    uint16_t lengthWritten = 0;
    const bool result = WriteRegister(path, address, length, data.data(), lengthWritten, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &lengthWritten, sizeof lengthWritten);
    return result;
}

bool CGatewayDrive3ToArvo4::InitEsm(CCommandRoot& command, const DeviceLayerPath& path)
{
    EsmInitValues values;
    command.GetParameterData(0, &values.vendorId, sizeof values.vendorId);
    command.GetParameterData(1, &values.productCode, sizeof values.productCode);
    command.GetParameterData(2, &values.revisionNo, sizeof values.revisionNo);
    command.GetParameterData(3, &values.smMBoxOut, sizeof values.smMBoxOut);
    command.GetParameterData(4, &values.smMBoxIn, sizeof values.smMBoxIn);
    command.GetParameterData(5, &values.smOutputs, sizeof values.smOutputs);
    command.GetParameterData(6, &values.smInputs, sizeof values.smInputs);
    command.GetParameterData(7, values.fmmu0.data(), static_cast<uint32_t>(values.fmmu0.size()));
    command.GetParameterData(8, values.fmmu1.data(), static_cast<uint32_t>(values.fmmu1.size()));
    command.GetParameterData(9, &values.eepromBootStrap, sizeof values.eepromBootStrap);
    CErrorInfo errorInfo;
    bool result = false;
    if (path.manager == nullptr || GetDeviceCommand(DeviceCommand::InitEsm) == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
    } else {
        result = CGatewayVCStoArvo4::InitEsm(path, values, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive3ToArvo4::GetEsmState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t state = 0;
    bool result = false;
    CCommandRoot* deviceCommand = GetDeviceCommand(DeviceCommand::GetEsmState);
    if (path.manager == nullptr || deviceCommand == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
    } else {
        deviceCommand->ResetStatus();
        result = RunDeviceCommand(*deviceCommand, path, &errorInfo);
        if (result) {
            deviceCommand->GetReturnParameterData(0, &state, sizeof state);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    const uint32_t errorCode = errorInfo.GetErrorCode();
    command.SetReturnParameterData(0, &state, sizeof state);
    command.SetReturnParameterData(1, &errorCode, sizeof errorCode);
    return result;
}

bool CGatewayDrive3ToArvo4::ReadSiiIdentity(CCommandRoot& command, const DeviceLayerPath& path, uint32_t wordAddress,
                                            uint16_t width)
{
    if (path.manager == nullptr) {
        return false;
    }
    CErrorInfo errorInfo;
    uint32_t value = 0;
    // The identity words exist only in an EtherCAT slave; elsewhere the read fails without a code of its own.
    const bool result = IsEtherCatProtocolStack(path) && ReadSiiEeprom(path, wordAddress, &value, width, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &value, width);
    return result;
}

bool CGatewayDrive3ToArvo4::ReadSoftwareVersion(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadSiiIdentity(command, path, kSiiRevisionHighWord, 2);
}

bool CGatewayDrive3ToArvo4::ReadHardwareVersion(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadSiiIdentity(command, path, kSiiProductCodeHighWord, 2);
}

bool CGatewayDrive3ToArvo4::ReadApplicationNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadSiiIdentity(command, path, kSiiProductCodeLowWord, 2);
}

bool CGatewayDrive3ToArvo4::ReadApplicationVersion(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadSiiIdentity(command, path, kSiiRevisionLowWord, 2);
}

bool CGatewayDrive3ToArvo4::ReadVendorId(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadSiiIdentity(command, path, kSiiVendorIdWord, 4);
}

std::unique_ptr<CGateway> CGatewayDrive3ToOrbik::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive3ToOrbik>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

}  // namespace arvo
