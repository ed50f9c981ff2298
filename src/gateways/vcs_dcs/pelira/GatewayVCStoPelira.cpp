// src/gateways/vcs_dcs/pelira/GatewayVCStoPelira.cpp
//
// Axis selection, the complete-access read, the object access and values of the CiA 402 profile
// with its state walk per axis, and the store, restore and reset sequences of the PELIRA family
// base.
#include "gateways/vcs_dcs/pelira/GatewayVCStoPelira.h"

#include "catalogue/Command_DCS_Pelira.h"
#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/ParameterSet.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <cstring>
#include <optional>

namespace arvo {

namespace {

constexpr const char* kAxisIdName = "AxisId";

constexpr uint32_t kCia402Stride = 0x800;
constexpr uint16_t kAxisObjectsFirst = 0x3000;
constexpr uint16_t kAxisObjectsLast = 0x32FF;
constexpr uint32_t kAxisObjectsStride = 0x300;

constexpr uint32_t kStateWaitMs = 5000;

constexpr uint16_t kStoreObject = 0x2110;
constexpr uint16_t kRestoreObject = 0x2111;
constexpr uint32_t kPersistenceStackTimeoutMs = 200;
constexpr uint32_t kPersistenceBusyLimitMs = 5000;
constexpr uint32_t kStoreLongBusyMs = 200;  // a store that fails after longer busy answers reports a timeout
constexpr uint32_t kPersistencePollMs = 10;
constexpr uint32_t kPersistenceDone = 0x1;
constexpr uint32_t kPersistenceError = 0x2;
constexpr uint32_t kPersistenceBusy = 0x4;

constexpr uint32_t kDefaultRebootWaitMs = 8000;

}  // namespace

CGatewayVCStoPelira::CGatewayVCStoPelira()
    : CGatewayVCStoArvo3(&MakeDeviceCommand<CCommand_DCS_Pelira>, k_DcsGroup_Pelira)
{}

CGatewayVCStoPelira::~CGatewayVCStoPelira() = default;

// ---- axis selection ----

bool CGatewayVCStoPelira::GetAxisId(const CCommandRoot* command, uint16_t& axis, CErrorInfo* errorInfo) const
{
    // The lookups' own "Bad parameter" is reported only when no lookup found a value, so that a
    // successful handler never carries it.
    CErrorInfo lookup;
    axis = 0;
    bool found =
        command != nullptr && command->GetLayerParameter(k_Layer_Application, kAxisIdName, &axis, sizeof axis, &lookup);
    if (!found) {
        found = GetParameterData(kAxisIdName, &axis, sizeof axis, &lookup) || InitialAxisId(axis);
    }
    if (!found) {
        if (errorInfo != nullptr) {
            errorInfo->SetErrorCode(k_Error_BadParameter);
        }
        return false;
    }
    if (axis > k_MaxAxisId) {
        ReportError(errorInfo, k_Error_BadParameter);
        return false;
    }
    return axis != 0;
}

bool CGatewayVCStoPelira::InitialAxisId(uint16_t& axis) const
{
    // The virtual device defines the setting with an initial value only; until a host sets the
    // axis, that value is the axis.
    const CParameterSet* settings = GetSettings();
    const CParameterSetEntry* entry = settings != nullptr ? settings->FindEntry(kAxisIdName) : nullptr;
    if (entry == nullptr || entry->GetDefaultValue().size() != sizeof axis) {
        return false;
    }
    std::memcpy(&axis, entry->GetDefaultValue().data(), sizeof axis);
    return true;
}

uint16_t CGatewayVCStoPelira::GetAxisObjectIndex(uint16_t axis, uint16_t index)
{
    if (axis == 0) {
        return index;
    }
    if (axis > k_MaxAxisId) {
        return 0;
    }
    const uint32_t further = axis - 1u;
    if (index >= k_Cia402_First && index <= k_Cia402_Last) {
        return static_cast<uint16_t>(index + further * kCia402Stride);
    }
    if (index >= kAxisObjectsFirst && index <= kAxisObjectsLast) {
        return static_cast<uint16_t>(index + further * kAxisObjectsStride);
    }
    return index;
}

// ---- object read ----

bool CGatewayVCStoPelira::ReadObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, bool completeAccess,
                                     void* buffer, uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo)
{
    // The flag stays in the pre-built commands, so it is set for every read, cleared ones too.
    const uint8_t flag = completeAccess ? 1 : 0;
    for (CCommandRoot* command : {m_objectCommands.readObject.get(), m_objectCommands.initiateSegmentedRead.get()}) {
        if (command != nullptr) {
            (void)command->SetParameterData(3, &flag, sizeof flag);
        }
    }
    uint32_t count = 0;
    CErrorInfo dropped;
    const bool result = CGatewayVCStoArvo3::ReadObjectBytes(path, k_DeviceObjects, index, subIndex, buffer, length,
                                                            count, errorInfo != nullptr ? *errorInfo : dropped);
    if (bytesRead != nullptr) {
        *bytesRead = count;
    }
    return result;
}

bool CGatewayVCStoPelira::ReadAxisValue(const DeviceLayerPath& path, uint16_t axis, uint16_t index, uint8_t subIndex,
                                        uint8_t size, uint32_t& value, CErrorInfo* errorInfo)
{
    value = 0;
    uint32_t bytesRead = 0;
    if (!ReadObject(path, GetAxisObjectIndex(axis, index), subIndex, false, &value, size, &bytesRead, errorInfo)) {
        return false;
    }
    if (bytesRead != size) {
        ReportError(errorInfo, k_Error_BadDataSizeReceived);
    }
    return true;
}

// ---- the object access and values of the CiA 402 profile ----

bool CGatewayVCStoPelira::AddressObjects(const CCommandRoot& command, const DeviceLayerPath& /*path*/,
                                         SObjectAddress& address, CErrorInfo& errorInfo) const
{
    uint16_t axis = 0;
    const bool result = GetAxisId(&command, axis, &errorInfo);
    address = SObjectAddress{.node = 0, .axis = static_cast<uint8_t>(axis)};
    return result;
}

bool CGatewayVCStoPelira::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                          uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                          CErrorInfo& errorInfo)
{
    return ReadObject(path, GetAxisObjectIndex(address.axis, index), subIndex, false, buffer, length, &bytesRead,
                      &errorInfo);
}

bool CGatewayVCStoPelira::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                           uint8_t subIndex, const void* data, uint32_t length, uint32_t& bytesWritten,
                                           CErrorInfo& errorInfo)
{
    return CGatewayVCStoArvo3::WriteObjectBytes(path, address, GetAxisObjectIndex(address.axis, index), subIndex, data,
                                                length, bytesWritten, errorInfo);
}

const SCia402Values& CGatewayVCStoPelira::Cia402Values() const
{
    static constexpr SCia402Values kValues = {.stateWaitMs = kStateWaitMs};
    return kValues;
}

bool CGatewayVCStoPelira::Cia402Reset(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                      const SObjectAddress& /*address*/, bool waitForReboot, CErrorInfo* errorInfo)
{
    return ResetDevice(path, waitForReboot, 0, errorInfo);
}

bool CGatewayVCStoPelira::Cia402WaitForReboot(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                              const SObjectAddress& /*address*/, CErrorInfo* errorInfo)
{
    return WaitForReboot(path, 0, errorInfo);
}

// ---- CiA 402 state per axis ----

namespace {

// A profile step on the axis with the caller's optional error info.
template <class Step>
bool OnAxis(CErrorInfo* errorInfo, Step&& step)
{
    CErrorInfo local;
    const bool result = step(local);
    if (errorInfo != nullptr) {
        errorInfo->Assign(local);
    }
    return result;
}

SObjectAddress AxisAddress(uint16_t axis)
{
    return SObjectAddress{.node = 0, .axis = static_cast<uint8_t>(axis)};
}

}  // namespace

bool CGatewayVCStoPelira::GetDeviceState(const DeviceLayerPath& path, uint16_t axis, uint8_t& state,
                                         CErrorInfo* errorInfo)
{
    state = 0;
    return OnAxis(errorInfo, [&](CErrorInfo& local) {
        return CCia402Profile::ReadDeviceState(*this, path, AxisAddress(axis), state, local);
    });
}

bool CGatewayVCStoPelira::SetDisableState(const DeviceLayerPath& path, uint16_t axis, CErrorInfo* errorInfo)
{
    return OnAxis(errorInfo, [&](CErrorInfo& local) {
        return CCia402Profile::SetDisableState(*this, path, AxisAddress(axis), local);
    });
}

bool CGatewayVCStoPelira::WaitForDeviceState(const DeviceLayerPath& path, uint16_t axis, uint8_t state,
                                             CErrorInfo* errorInfo)
{
    return OnAxis(errorInfo, [&](CErrorInfo& local) {
        return CCia402Profile::WaitForDeviceState(*this, path, AxisAddress(axis), state, local);
    });
}

// ---- device sequences ----

bool CGatewayVCStoPelira::StoreParameters(const DeviceLayerPath& path, uint8_t subIndex, CErrorInfo* errorInfo)
{
    return RunPersistence(path, kStoreObject, subIndex, k_Cia301_SaveSignature, k_Error_ParameterStore, errorInfo);
}

bool CGatewayVCStoPelira::RestoreParameters(const DeviceLayerPath& path, uint8_t subIndex, CErrorInfo* errorInfo)
{
    return RunPersistence(path, kRestoreObject, subIndex, k_Cia301_LoadSignature, k_Error_ParameterRestore, errorInfo);
}

bool CGatewayVCStoPelira::RunPersistence(const DeviceLayerPath& path, uint16_t object, uint8_t subIndex,
                                         uint32_t signature, uint32_t failureCode, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        return false;
    }
    const uint32_t start = GetWaitClock().GetTickCount();
    // The drive answers each poll at once; a short stack timeout keeps a lost answer short.
    CScopedStackTimeout pollTimeout(path, kPersistenceStackTimeoutMs);
    if (!WriteObjectUInt32(path, object, subIndex, signature, errorInfo)) {
        return false;
    }
    uint32_t busyFor = 0;  // as measured at the last busy answer
    // A store that fails after the drive was busy for long reports the wait, not the last answer.
    const auto fail = [&](std::optional<uint32_t> code) {
        if (object == kStoreObject && busyFor > kStoreLongBusyMs) {
            ReportError(errorInfo, k_Error_Timeout);
        } else if (code) {
            ReportError(errorInfo, *code);
        }
        return false;
    };
    for (;;) {
        uint32_t state = 0;
        if (!ReadAxisValue(path, 0, object, subIndex, sizeof state, state, errorInfo)) {
            return fail(std::nullopt);  // the read's own error stands, unless the wait was long
        }
        if ((state & kPersistenceError) != 0) {
            return fail(failureCode);
        }
        if ((state & kPersistenceBusy) == 0) {
            if ((state & kPersistenceDone) != 0) {
                return true;
            }
            return fail(failureCode);
        }
        busyFor = GetWaitClock().GetTickCount() - start;
        // Only a drive that stays busy beyond the limit times out; restore has the same bound,
        // so that a drive stuck in busy cannot hold the caller for ever.
        if (busyFor > kPersistenceBusyLimitMs) {
            ReportError(errorInfo, k_Error_Timeout);
            return false;
        }
        GetWaitClock().Sleep(kPersistencePollMs);
    }
}

bool CGatewayVCStoPelira::ResetDevice(const DeviceLayerPath& path, bool waitForReboot, uint32_t rebootTimeoutMs,
                                      CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        return false;
    }
    const bool result = SendResetSignature(path, k_PeliraResetSignature, false, errorInfo);
    if (result && waitForReboot) {
        (void)WaitForReboot(DeviceLayerPath{path.manager, path.handle, 0}, rebootTimeoutMs, nullptr);
    }
    return result;
}

bool CGatewayVCStoPelira::WaitForReboot(const DeviceLayerPath& path, uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    return WaitForRebootWithin(path, timeoutMs == 0 ? kDefaultRebootWaitMs : timeoutMs, errorInfo);
}

}  // namespace arvo
