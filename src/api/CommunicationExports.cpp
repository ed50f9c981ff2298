// src/api/CommunicationExports.cpp
//
// The exports that open and close communication paths, find key handles and read or set a path's
// settings and names. Opening and closing run under OpenCloseLock so that they never interleave
// with each other or with the release of the factories after the last close.

#include "api/ErrorCodeOut.h"
#include "api/ExportFrame.h"
#include "api/LibraryGlobals.h"
#include "api/ParameterValidator.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_Device.h"
#include "core/Command_VCS_Gateway.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "platform/QorSingleLock.h"

#include "ArvoCmd.h"

#include <string>

using namespace arvo;

namespace {

// Every path these exports name lies below this virtual device.
const std::string k_VirtualDeviceName = "VAVAD 2";

// The only-if-changed flag of a host's own settings change: always applied.
constexpr bool k_ApplyEvenIfUnchanged = false;

std::string NameOrEmpty(const char* name)
{
    // Building a std::string from a null pointer is undefined, so a null name becomes an empty one
    // and the model decides what that means.
    return name != nullptr ? std::string(name) : std::string();
}

// After a successful close: when nothing is left open, the factories go (still under the lock).
void ReleaseFactoriesWhenAllClosed(CVirtualDeviceCommunicationModelBase& model)
{
    // Call this with OpenCloseLock held: between the check and the release no other export may
    // open a device. The caller's model access is still alive at this point.
    if (model.AreAllDevicesClosed()) {
        ReleaseModuleFactories();
    }
}

// A name getter: the model's name of the key handle into the host's buffer.
template <typename Lookup>
ArvoBool GetNameOfKeyHandle(char* buffer, uint16_t bufferSize, unsigned int* pErrorCode, Lookup lookup)
{
    // Three outcomes set the code: no model means the key handle cannot be valid, a failed lookup
    // passes on the model's own error, and a refusal by CopyTextOut is reported as a bad
    // parameter. The name goes through a local string, so a failed lookup leaves the host's buffer
    // untouched.
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            SetErrorCodeOut(pErrorCode, k_Error_HandleNotValid);
            return 0;
        }
        CErrorInfo errorInfo;
        std::string name;
        if (!lookup(*model, name, errorInfo)) {
            SetErrorCodeOutFromInfo(pErrorCode, errorInfo);
            return 0;
        }
        if (!CopyTextOut(name, buffer, bufferSize)) {
            SetErrorCodeOut(pErrorCode, k_Error_BadParameter);
            return 0;
        }
        SetErrorCodeOut(pErrorCode, k_Error_NoError);
        return 1;
    });
}

// A path export that calls one model operation with an error info; `missingModelCode` without model.
template <typename Call>
ArvoBool RunModelCall(uint32_t missingModelCode, unsigned int* pErrorCode, Call call)
{
    // The model access lives until the lambda ends, so the model stays available for the whole
    // call. Callers that take a key handle pass k_Error_HandleNotValid as the missing-model code;
    // VCS_GetKeyHandle, which has no handle to blame, passes k_Error_Internal.
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            SetErrorCodeOut(pErrorCode, missingModelCode);
            return 0;
        }
        CErrorInfo errorInfo;
        const bool done = call(*model, errorInfo);
        // Written after success as well as failure, so the host's code always reflects this call
        // and not an earlier one.
        SetErrorCodeOutFromInfo(pErrorCode, errorInfo);
        return done ? 1 : 0;
    });
}

}  // namespace

ArvoHandle VCS_OpenDevice(const char* DeviceName, const char* ProtocolStackName, const char* InterfaceName,
                          const char* PortName, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoHandle {
        // Taken before the model is fetched: otherwise a close on another thread could release the
        // factories between the two steps.
        CQorSingleLock lock(&OpenCloseLock(), true);
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            SetErrorCodeOut(pErrorCode, k_Error_Internal);
            return nullptr;
        }
        // The check writes the error code itself, so this branch only returns. It has to come
        // before TrimNames, whose results are dereferenced below without a further test.
        if (!CParameterValidator::CheckOpenDeviceNames(DeviceName, ProtocolStackName, InterfaceName, PortName,
                                                       pErrorCode)) {
            return nullptr;
        }
        // The order of the four names is fixed: 0 is the device, 1 the protocol stack, 2 the
        // interface and 3 the port.
        const auto names = CParameterValidator::TrimNames(DeviceName, ProtocolStackName, InterfaceName, PortName);
        CErrorInfo errorInfo;
        uint64_t keyHandle = 0;
        if (!model->OpenDevice(k_VirtualDeviceName, *names[0], *names[1], *names[2], *names[3], &keyHandle,
                               &errorInfo)) {
            // Whatever the model may have stored before failing, the host gets the handle made
            // from 0.
            keyHandle = 0;
        }
        SetErrorCodeOutFromInfo(pErrorCode, errorInfo);
        return ToArvoHandle(keyHandle);
    });
}

ArvoBool VCS_CloseDevice(ArvoHandle KeyHandle, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        // Held around the whole of RunModelCall, so the close and the release of the factories
        // that may follow form one step for the other open and close exports.
        CQorSingleLock lock(&OpenCloseLock(), true);
        return RunModelCall(k_Error_HandleNotValid, pErrorCode, [&](auto& model, CErrorInfo& errorInfo) {
            const bool closed = model.CloseDevice(ToKeyHandle(KeyHandle), &errorInfo);
            // A failed close skips the release, since the device may still be open.
            if (closed) {
                ReleaseFactoriesWhenAllClosed(model);
            }
            return closed;
        });
    });
}

ArvoBool VCS_CloseAllDevices(unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        CQorSingleLock lock(&OpenCloseLock(), true);
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            // Without a model nothing is open, so there is nothing to close and the call succeeds.
            // That is why this export does not use RunModelCall, which answers 0 in that case.
            return 1;
        }
        CErrorInfo errorInfo;
        const bool closed = model->CloseAllDevices(&errorInfo);
        if (closed) {
            ReleaseFactoriesWhenAllClosed(*model);
        }
        SetErrorCodeOutFromInfo(pErrorCode, errorInfo);
        return closed ? 1 : 0;
    });
}

ArvoHandle VCS_OpenSubDevice(ArvoHandle DeviceHandle, const char* DeviceName, const char* ProtocolStackName,
                             unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoHandle {
        CQorSingleLock lock(&OpenCloseLock(), true);
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            SetErrorCodeOut(pErrorCode, k_Error_Internal);
            return nullptr;
        }
        CErrorInfo errorInfo;
        uint64_t keyHandle = 0;
        // Unlike in VCS_OpenDevice, the names are neither checked nor trimmed here; null ones
        // arrive at the model as empty strings. DeviceHandle names the open device that the new
        // path lies behind.
        if (!model->OpenSubDevice(k_VirtualDeviceName, NameOrEmpty(DeviceName), NameOrEmpty(ProtocolStackName),
                                  ToKeyHandle(DeviceHandle), &keyHandle, &errorInfo)) {
            keyHandle = 0;
        }
        if (keyHandle == 0) {
            SetErrorCodeOutFromInfo(pErrorCode, errorInfo);
        }
        return ToArvoHandle(keyHandle);
    });
}

ArvoBool VCS_CloseSubDevice(ArvoHandle KeyHandle, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        CQorSingleLock lock(&OpenCloseLock(), true);
        return RunModelCall(k_Error_HandleNotValid, pErrorCode, [&](auto& model, CErrorInfo& errorInfo) {
            // The model closes a sub-device with the same operation as a device. The factories are
            // not released from here; in these exports only VCS_CloseDevice and
            // VCS_CloseAllDevices look whether everything is closed.
            return model.CloseDevice(ToKeyHandle(KeyHandle), &errorInfo);
        });
    });
}

ArvoBool VCS_CloseAllSubDevices(ArvoHandle DeviceHandle, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        CQorSingleLock lock(&OpenCloseLock(), true);
        return RunModelCall(k_Error_HandleNotValid, pErrorCode, [&](auto& model, CErrorInfo& errorInfo) {
            // Closes what lies behind DeviceHandle and leaves the factories in place. The lock
            // keeps another thread from opening a sub-device through these exports meanwhile.
            return model.CloseAllSubDevices(ToKeyHandle(DeviceHandle), &errorInfo);
        });
    });
}

ArvoBool VCS_GetKeyHandle(const char* DeviceName, const char* ProtocolStackName, const char* InterfaceName,
                          const char* PortName, ArvoHandle* pKeyHandle, unsigned int* pErrorCode)
{
    // Runs without OpenCloseLock, because it only looks up a path and neither opens nor closes
    // one.
    return RunModelCall(k_Error_Internal, pErrorCode, [&](auto& model, CErrorInfo& errorInfo) {
        uint64_t keyHandle = 0;
        const bool found =
            model.GetKeyHandle(k_VirtualDeviceName, NameOrEmpty(DeviceName), NameOrEmpty(ProtocolStackName),
                               NameOrEmpty(InterfaceName), NameOrEmpty(PortName), &keyHandle, &errorInfo);
        // The host's handle is written only when a path was found, so it keeps its value after a
        // failure. A null pointer is accepted: the result then only tells whether the path exists.
        if (found && pKeyHandle != nullptr) {
            *pKeyHandle = ToArvoHandle(keyHandle);
        }
        return found;
    });
}

ArvoBool VCS_SetProtocolStackSettings(ArvoHandle KeyHandle, uint32_t Baudrate, uint32_t Timeout,
                                      unsigned int* pErrorCode)
{
    return RunModelCall(k_Error_HandleNotValid, pErrorCode, [&](auto& model, CErrorInfo& errorInfo) {
        // The flag is the model's only-if-changed switch; passing false has the settings applied
        // even when they equal the current ones.
        return model.SetProtocolStackSettings(ToKeyHandle(KeyHandle), Baudrate, Timeout, k_ApplyEvenIfUnchanged,
                                              &errorInfo);
    });
}

ArvoBool VCS_GetProtocolStackSettings(ArvoHandle KeyHandle, uint32_t* pBaudrate, uint32_t* pTimeout,
                                      unsigned int* pErrorCode)
{
    return RunModelCall(k_Error_HandleNotValid, pErrorCode, [&](auto& model, CErrorInfo& errorInfo) {
        // Read into locals first, so a failed read changes neither of the host's values. Either
        // pointer may be null when the host wants just the other value.
        uint32_t baudrate = 0;
        uint32_t timeout = 0;
        const bool read = model.GetProtocolStackSettings(ToKeyHandle(KeyHandle), &baudrate, &timeout, &errorInfo);
        if (read) {
            if (pBaudrate != nullptr)
                *pBaudrate = baudrate;
            if (pTimeout != nullptr)
                *pTimeout = timeout;
        }
        return read;
    });
}

ArvoBool VCS_SetGatewaySettings(ArvoHandle KeyHandle, uint32_t Baudrate, unsigned int* pErrorCode)
{
    // Gateway settings travel as a command, not as a model call: the template arguments pick the
    // command class and its id, the first list holds the inputs and the second, empty here, the
    // outputs. k_NoNode stands in because this export takes no node id.
    return RunCommandExport<CCommand_VCS_Gateway, k_Vcs_SetGatewaySetting>(KeyHandle, k_NoNode, {In(Baudrate)}, {},
                                                                           pErrorCode);
}

ArvoBool VCS_GetGatewaySettings(ArvoHandle KeyHandle, uint32_t* pBaudrate, unsigned int* pErrorCode)
{
    // A get that fails leaves the caller's rate as it was: no rate was read.
    uint32_t baudrate = 0;
    // The command writes into the local, or gets a null output when the host gave no pointer. The
    // host's value is then set only after success.
    const ArvoBool result = RunCommandExport<CCommand_VCS_Gateway, k_Vcs_GetGatewaySetting>(
        KeyHandle, k_NoNode, {}, {Out(pBaudrate != nullptr ? &baudrate : nullptr)}, pErrorCode);
    if (result != 0 && pBaudrate != nullptr) {
        *pBaudrate = baudrate;
    }
    return result;
}

ArvoBool VCS_GetVersion(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pHardwareVersion, uint16_t* pSoftwareVersion,
                        uint16_t* pApplicationNumber, uint16_t* pApplicationVersion, unsigned int* pErrorCode)
{
    // The host's pointers go to the command directly, without locals in between. Their order must
    // match the order of the command's return values.
    return RunCommandExport<CCommand_VCS_Device, k_Vcs_GetVersion>(
        KeyHandle, NodeId, {},
        {Out(pHardwareVersion), Out(pSoftwareVersion), Out(pApplicationNumber), Out(pApplicationVersion)}, pErrorCode);
}

ArvoBool VCS_GetDeviceName(ArvoHandle KeyHandle, char* pDeviceName, uint16_t MaxStrSize, unsigned int* pErrorCode)
{
    // The lambda captures KeyHandle by reference, which is fine because GetNameOfKeyHandle calls
    // it before this export returns. The three name getters below work the same way and differ
    // only in the model operation they call.
    return GetNameOfKeyHandle(pDeviceName, MaxStrSize, pErrorCode,
                              [&](auto& model, std::string& name, CErrorInfo& errorInfo) {
                                  return model.GetDeviceName(ToKeyHandle(KeyHandle), &name, &errorInfo);
                              });
}

ArvoBool VCS_GetProtocolStackName(ArvoHandle KeyHandle, char* pProtocolStackName, uint16_t MaxStrSize,
                                  unsigned int* pErrorCode)
{
    return GetNameOfKeyHandle(pProtocolStackName, MaxStrSize, pErrorCode,
                              [&](auto& model, std::string& name, CErrorInfo& errorInfo) {
                                  return model.GetProtocolStackName(ToKeyHandle(KeyHandle), &name, &errorInfo);
                              });
}

ArvoBool VCS_GetInterfaceName(ArvoHandle KeyHandle, char* pInterfaceName, uint16_t MaxStrSize, unsigned int* pErrorCode)
{
    return GetNameOfKeyHandle(pInterfaceName, MaxStrSize, pErrorCode,
                              [&](auto& model, std::string& name, CErrorInfo& errorInfo) {
                                  return model.GetInterfaceName(ToKeyHandle(KeyHandle), &name, &errorInfo);
                              });
}

ArvoBool VCS_GetPortName(ArvoHandle KeyHandle, char* pPortName, uint16_t MaxStrSize, unsigned int* pErrorCode)
{
    return GetNameOfKeyHandle(pPortName, MaxStrSize, pErrorCode,
                              [&](auto& model, std::string& name, CErrorInfo& errorInfo) {
                                  return model.GetPortName(ToKeyHandle(KeyHandle), &name, &errorInfo);
                              });
}
