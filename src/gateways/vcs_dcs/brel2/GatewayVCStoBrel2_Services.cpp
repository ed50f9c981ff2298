// src/gateways/vcs_dcs/brel2/GatewayVCStoBrel2_Services.cpp
//
// The family base's device helpers: frame timeout and bit rate of the stack in use, store,
// reset and the wait for a rebooting node, and the family's values of the CiA 402 profile.
#include "gateways/vcs_dcs/brel2/GatewayVCStoBrel2.h"

#include "constants/CiaObjects.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/brel/BrelFamily.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <optional>
#include <string>

namespace arvo {

namespace {

// A resetting node may answer late or not at all: the request is not waited on long.
constexpr uint32_t k_ResetTimeoutMs = 100;

// The objects of one stack: frame timeout and bit rate (index 0 where the path has none).
struct SStackObjects {
    uint16_t frameTimeout = 0;
    uint16_t bitRate = 0;
    bool canOpen = false;
};

SStackObjects StackObjects(const DeviceLayerPath& path)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    std::string stack;
    std::string interfaceName;
    if (manager == nullptr || !manager->GetProtocolStackName(path.handle, stack, nullptr)) {
        return {};
    }
    if (stack == "CANopen") {
        return {k_Brel2_CanFrameTimeout, k_Brel2_CanBitRate, true};
    }
    if (stack == "DRAVO SERIAL V2" && manager->GetInterfaceName(path.handle, interfaceName, nullptr)) {
        if (interfaceName == "RS232") {
            return {k_Brel2_SerialFrameTimeout, k_Brel2_SerialBitRate, false};
        }
        if (interfaceName == "USB") {
            return {k_Brel2_UsbFrameTimeout, 0, false};
        }
    }
    return {};
}

uint32_t SerialBitRate(uint16_t code)
{
    static constexpr uint32_t k_Rates[] = {9600, 14400, 19200, 38400, 57600};
    return code < std::size(k_Rates) ? k_Rates[code] : 115200;
}

}  // namespace

bool CGatewayVCStoBrel2::GetFrameTimeout(const DeviceLayerPath& path, SObjectAddress address, uint16_t& timeoutMs)
{
    const SStackObjects objects = StackObjects(path);
    return objects.frameTimeout != 0 &&
           ReadExactly(path, address, objects.frameTimeout, 0, &timeoutMs, sizeof timeoutMs, nullptr);
}

bool CGatewayVCStoBrel2::SetFrameTimeout(const DeviceLayerPath& path, SObjectAddress address, uint16_t timeoutMs)
{
    const SStackObjects objects = StackObjects(path);
    return objects.frameTimeout != 0 && WriteExactly(path, address, objects.frameTimeout, 0, timeoutMs, 2, nullptr);
}

bool CGatewayVCStoBrel2::GetTransferRate(const DeviceLayerPath& path, SObjectAddress address, uint32_t& bitRate,
                                         CErrorInfo* errorInfo)
{
    const SStackObjects objects = StackObjects(path);
    uint16_t code = 0;
    if (objects.bitRate == 0 || !ReadExactly(path, address, objects.bitRate, 0, &code, sizeof code, errorInfo)) {
        return false;
    }
    bitRate = objects.canOpen ? CanBitRateIndexToBaudrate(code) : SerialBitRate(code);
    return true;
}

bool CGatewayVCStoBrel2::SetTransferRate(const DeviceLayerPath& path, SObjectAddress address, uint32_t bitRate,
                                         CErrorInfo* errorInfo)
{
    const SStackObjects objects = StackObjects(path);
    if (objects.bitRate == 0) {
        return false;
    }
    // A rate the device has no code for would silently become 1 Mbit/s (CAN) or 9600 bit/s.
    const std::optional<uint16_t> code = objects.canOpen ? ListedCanBitRateIndex(bitRate) : SerialBitRateIndex(bitRate);
    if (!code) {
        ReportError(errorInfo, k_Error_BadParameter);
        return false;
    }
    return WriteExactly(path, address, objects.bitRate, 0, *code, 2, errorInfo);
}

bool CGatewayVCStoBrel2::StoreParameters(const DeviceLayerPath& path, SObjectAddress address, CErrorInfo* errorInfo)
{
    // Storing takes the device longer than a frame usually may.
    CScopedStackTimeout timeout(path, k_Brel_StoreTimeoutMs);
    return WriteExactly(path, address, k_Cia301_StoreParameters, 1, k_Cia301_SaveSignature, 4, errorInfo);
}

bool CGatewayVCStoBrel2::ResetNode(const DeviceLayerPath& path, SObjectAddress address, bool waitForReboot,
                                   CErrorInfo* errorInfo)
{
    bool result = false;
    {
        // A resetting node may answer late or not at all: the request is not waited on long.
        CScopedStackTimeout timeout(path, k_ResetTimeoutMs);
        result = SendNmtService(path, address.network, address.node, k_Nmt_ResetNode, errorInfo);
        GetWaitClock().Sleep(k_ResetTimeoutMs);
    }
    if (result && waitForReboot) {
        CErrorInfo notReported;  // a node still rebooting does not fail the reset
        static_cast<void>(WaitForReboot(path, address, notReported));
    }
    return result;
}

bool CGatewayVCStoBrel2::WaitForReboot(const DeviceLayerPath& path, SObjectAddress address, CErrorInfo& errorInfo)
{
    const uint32_t start = GetWaitClock().GetTickCount();
    do {
        errorInfo.Reset();
        uint8_t state = 0;
        if (ReadExactly(path, address, k_Cia301_ErrorRegister, 0, &state, 1, &errorInfo)) {
            return true;
        }
        static_cast<void>(SendNmtService(path, address.network, address.node, k_Nmt_EnterPreOperational, nullptr));
        GetWaitClock().Sleep(k_Brel_RebootPollMs);
    } while (GetWaitClock().GetTickCount() - start < k_Brel_RebootWaitMs);
    return false;
}

const SCia402Values& CGatewayVCStoBrel2::Cia402Values() const
{
    return k_BrelCia402Values;
}

CGatewayWaitClock& CGatewayVCStoBrel2::Cia402Clock() const
{
    return GetWaitClock();
}

bool CGatewayVCStoBrel2::Cia402Reset(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                     const SObjectAddress& address, bool waitForReboot, CErrorInfo* errorInfo)
{
    return ResetNode(path, address, waitForReboot, errorInfo);
}

bool CGatewayVCStoBrel2::Cia402WaitForReboot(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                             const SObjectAddress& address, CErrorInfo* errorInfo)
{
    CErrorInfo pollError;
    return WaitForReboot(path, address, errorInfo != nullptr ? *errorInfo : pollError);
}

}  // namespace arvo
