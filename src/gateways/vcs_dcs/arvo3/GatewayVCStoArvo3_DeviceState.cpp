// src/gateways/vcs_dcs/arvo3/GatewayVCStoArvo3_DeviceState.cpp
//
// The ARVO3's values of the CiA 402 profile, the reset with the wait until the controller answers
// again, and the frame timeout of the USB link.
#include "gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.h"

#include "catalogue/Command_DCS_Arvo3.h"
#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

namespace arvo {

namespace {

constexpr uint16_t kResetObject = 0x2F00;
constexpr uint16_t kStoreObject = 0x2F10;
constexpr uint32_t kStoreStackTimeoutMs = 5000;
constexpr uint16_t kUsbFrameTimeoutObject = 0x2006;
constexpr uint32_t kStateWaitMs = 5000;
constexpr uint32_t kResetStackTimeoutMs = 100;
constexpr uint32_t kResetPauseMs = 100;
constexpr uint32_t kRebootWaitMs = 8000;
constexpr uint32_t kRebootPollMs = 10;
constexpr uint16_t kEsmPreOperational = 2;
constexpr uint16_t kSiiVendorIdWord = 8;
constexpr const char* kEtherCatStack = "EtherCAT-CoE";
constexpr const char* kStationIdName = "StationId";

}  // namespace

const SCia402Values& CGatewayVCStoArvo3::Cia402Values() const
{
    static constexpr SCia402Values kValues = {
        .storeIndex = kStoreObject,
        .storeSubIndex = 1,
        .storeSignature = k_Cia301_SaveSignature,
        .storeStackTimeoutMs = kStoreStackTimeoutMs,
        .storeIdleWithoutPath = false,
        .stateWaitMs = kStateWaitMs,
    };
    return kValues;
}

CGatewayWaitClock& CGatewayVCStoArvo3::Cia402Clock() const
{
    return GetWaitClock();
}

bool CGatewayVCStoArvo3::Cia402Reset(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                     const SObjectAddress& /*address*/, bool waitForReboot, CErrorInfo* errorInfo)
{
    return ResetDevice(path, waitForReboot, errorInfo);
}

bool CGatewayVCStoArvo3::Cia402WaitForReboot(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                             const SObjectAddress& /*address*/, CErrorInfo* errorInfo)
{
    return WaitForReboot(path, errorInfo);
}

bool CGatewayVCStoArvo3::ResetDevice(const DeviceLayerPath& path, bool waitForReboot, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        return false;
    }
    const bool result = SendResetSignature(path, k_Arvo3ResetSignature, true, errorInfo);
    if (result && waitForReboot) {
        (void)WaitForReboot(DeviceLayerPath{path.manager, path.handle, 0}, nullptr);
    }
    return result;
}

bool CGatewayVCStoArvo3::SendResetSignature(const DeviceLayerPath& path, uint32_t signature, bool toPreOperational,
                                            CErrorInfo* errorInfo)
{
    // The controller restarts before it answers: a short timeout keeps the lost answer short.
    // Settings that could not be read are neither changed nor written back.
    CScopedStackTimeout resetTimeout(path, kResetStackTimeoutMs);
    CErrorInfo local;
    uint32_t written = 0;
    bool result =
        WriteObjectBytes(path, k_DeviceObjects, kResetObject, 0, &signature, sizeof signature, written, local);
    if (result && written != sizeof signature) {
        ReportError(&local, k_Error_BadDataSizeReceived);
        result = false;
    }
    if (!result) {
        const uint32_t code = local.GetErrorCode();
        if (code == k_Error_EtherCatFrameNotReceived || code == k_Error_SerialV2FrameNotReceived) {
            local.Reset();
            result = true;
        } else if (errorInfo != nullptr) {
            errorInfo->Assign(local);
        }
    }
    GetWaitClock().Sleep(kResetPauseMs);
    if (toPreOperational && HasProtocolStackName(path, kEtherCatStack) && m_changeEsmState != nullptr) {
        (void)ChangeEsmState(path, kEsmPreOperational, nullptr);
    }
    return result;
}

bool CGatewayVCStoArvo3::PollRebootAnswer(const DeviceLayerPath& path, bool etherCat, CErrorInfo* errorInfo)
{
    if (etherCat) {
        uint8_t vendorId[4] = {};
        return ReadSii(path, kSiiVendorIdWord, vendorId, sizeof vendorId, errorInfo);
    }
    uint8_t errorRegister = 0;
    return ReadObjectExpedited(path, k_Cia301_ErrorRegister, 0, &errorRegister, sizeof errorRegister, errorInfo);
}

bool CGatewayVCStoArvo3::WaitForReboot(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    return WaitForRebootWithin(path, kRebootWaitMs, errorInfo);
}

bool CGatewayVCStoArvo3::WaitForRebootWithin(const DeviceLayerPath& path, uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    CCommandRoot* writeRegister = m_writeRegister.get();
    CCommandRoot* readRegister = m_readRegister.get();
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    std::string stack;
    if (writeRegister == nullptr || readRegister == nullptr || manager == nullptr ||
        !manager->GetProtocolStackName(path.handle, stack, nullptr)) {
        return false;
    }
    // A rebooting slave has no station id yet: the register commands go by position only.
    const CLayerParameterStack saved = readRegister->GetLayerParameterStack();
    bool stackChanged = false;
    const CLayerParameterSet* front = saved.GetCount() > 0 && saved.GetSet(0) ? saved.GetSet(0)->AsLayerSet() : nullptr;
    if (front != nullptr && front->GetLayer() == k_Layer_Device) {
        CLayerParameterStack working;
        for (size_t i = 1; i < saved.GetCount(); ++i) {
            if (const CLayerParameterSet* set = saved.GetSet(i) ? saved.GetSet(i)->AsLayerSet() : nullptr) {
                working.PushParameterSet(*set);
            }
        }
        CLayerParameterSet withoutStation(*front);
        withoutStation.RemoveParameter(kStationIdName);
        working.PushParameterSet(withoutStation);
        writeRegister->SetLayerParameterStack(working);
        readRegister->SetLayerParameterStack(working);
        ForgetLayerParameterHandDown();
        stackChanged = true;
    }
    const bool etherCat = stack == kEtherCatStack;
    const uint32_t start = GetWaitClock().GetTickCount();
    bool result = false;
    for (;;) {
        if (errorInfo != nullptr) {
            errorInfo->Reset();
        }
        if (PollRebootAnswer(path, etherCat, errorInfo)) {
            result = true;
            break;
        }
        const uint32_t elapsed = GetWaitClock().GetTickCount() - start;
        GetWaitClock().Sleep(kRebootPollMs);
        if (elapsed >= timeoutMs) {
            break;
        }
    }
    if (stackChanged) {
        writeRegister->SetLayerParameterStack(saved);
        readRegister->SetLayerParameterStack(saved);
    }
    return result;
}

bool CGatewayVCStoArvo3::ReadUsbFrameTimeout(const DeviceLayerPath& path, uint16_t& value)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    std::string interfaceName;
    if (!HasProtocolStackName(path, "DRAVO SERIAL V2") || manager == nullptr ||
        !manager->GetInterfaceName(path.handle, interfaceName, nullptr) || interfaceName != "USB") {
        return false;
    }
    return ReadObjectExpedited(path, kUsbFrameTimeoutObject, 0, &value, sizeof value, nullptr);
}

bool CGatewayVCStoArvo3::WriteUsbFrameTimeout(const DeviceLayerPath& path, uint16_t value)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    std::string interfaceName;
    if (!HasProtocolStackName(path, "DRAVO SERIAL V2") || manager == nullptr ||
        !manager->GetInterfaceName(path.handle, interfaceName, nullptr) || interfaceName != "USB") {
        return false;
    }
    uint32_t written = 0;
    CErrorInfo dropped;
    return WriteObjectBytes(path, k_DeviceObjects, kUsbFrameTimeoutObject, 0, &value, sizeof value, written, dropped) &&
           written == sizeof value;
}

}  // namespace arvo
