// src/gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.cpp
#include "gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.h"

#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <string>

namespace arvo {

namespace {

const std::string kDrive3ToArvo3TraceName = "CGatewayDrive3ToArvo3";

using Drive3ToArvo3G = CGatewayDrive3ToArvo3;

constexpr uint16_t kAlStatusRegister = 0x0130;
constexpr uint16_t kAlStatusCodeRegister = 0x0134;
constexpr uint16_t kVersionObject = 0x2003;

// Turns a member handler into a plain function pointer, so that it fits the same table column as
// the free function templates below.
template <auto Member>
constexpr auto Drive3ToArvo3Runs = &handler_rows::Runs<Drive3ToArvo3G, Member>;

template <uint16_t Address>
bool StatusRegister(Drive3ToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ReadStatusRegister(command, path, Address);
}

// Both sources are fixed per row: SiiWord counts on "EtherCAT-CoE", SubIndex on other stacks. In
// the EtherCAT slave information the product code fills words 0x000A and 0x000B and the revision
// number 0x000C and 0x000D, so the four version numbers are the 16-bit halves of those two values.
// The hardware version, for example, is word 0x000B or 0x2003 subindex 2.
template <uint32_t SiiWord, uint8_t SubIndex>
bool Version(Drive3ToArvo3G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ReadVersionNumber(command, path, SiiWord, SubIndex);
}

constexpr handler_rows::HandlerRow<Drive3ToArvo3G> kDrive3ToArvo3Handlers[] = {
    {k_Vcs_ReadEscRegister, Drive3ToArvo3Runs<&Drive3ToArvo3G::ReadEscRegister>},
    {k_Vcs_WriteEscRegister, Drive3ToArvo3Runs<&Drive3ToArvo3G::WriteEscRegister>},
    {k_Vcs_InitEsm, Drive3ToArvo3Runs<&Drive3ToArvo3G::InitEsmCase>},
    {k_Vcs_ChangeEsmState, Drive3ToArvo3Runs<&Drive3ToArvo3G::ChangeEsmStateCase>},
    {k_Vcs_ReadApplicationLayerStatus, &StatusRegister<kAlStatusRegister>},
    {k_Vcs_ReadApplicationLayerStatusCode, &StatusRegister<kAlStatusCodeRegister>},
    {k_Vcs_ReadSoftwareVersion, &Version<0x000D, 1>},     // software version
    {k_Vcs_ReadHardwareVersion, &Version<0x000B, 2>},     // hardware version
    {k_Vcs_ReadApplicationNumber, &Version<0x000A, 3>},   // application number
    {k_Vcs_ReadApplicationVersion, &Version<0x000C, 4>},  // application version
};

}  // namespace

CGatewayDrive3ToArvo3::CGatewayDrive3ToArvo3()
{
    // The base constructors have already run with their own producer names, so this call has to
    // come last for errors to carry this level's name.
    CGatewayDrive3ToArvo3::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive3ToArvo3::Clone() const
{
    // The new object is built as this class, so it sets up its own error producer before the
    // layers and settings are copied in.
    auto clone = std::make_unique<CGatewayDrive3ToArvo3>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive3ToArvo3::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive3ToArvo3");
}

bool CGatewayDrive3ToArvo3::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    const auto own = [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); };
    // The base is called by its qualified name. A virtual call would land in this method again and
    // never end.
    const auto below = [&] {
        return CGatewayDrive2ToArvo3::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    };
    return RunTraced(command, lowerManager, kDrive3ToArvo3TraceName,
                     [&] { return DispatchOrHandDown(command, own, below); });
}

bool CGatewayDrive3ToArvo3::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    return handler_rows::DispatchFromTable<kDrive3ToArvo3Handlers>(
        *this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

bool CGatewayDrive3ToArvo3::ReadVersionNumber(CCommandRoot& command, const DeviceLayerPath& path, uint32_t siiWord,
                                              uint8_t subIndex)
{
    // Returns before the status or the return value is touched, so the command looks as if no
    // handler had taken it.
    if (path.manager == nullptr) {
        return false;  // left Idle
    }
    CErrorInfo errorInfo;
    uint16_t value = 0;
    const bool result = IsEtherCatProtocolStack(path)
                            ? ReadSii(path, siiWord, &value, sizeof value, &errorInfo)
                            : ReadObjectExpedited(path, kVersionObject, subIndex, &value, sizeof value, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // A failed transfer may have left something in the value, so the caller is given 0 along with
    // the error status.
    if (!result) {
        value = 0;
    }
    command.SetReturnParameterData(0, &value, sizeof value);
    return result;
}

}  // namespace arvo
