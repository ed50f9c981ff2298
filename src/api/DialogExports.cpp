// src/api/DialogExports.cpp
//
// The exports that show the library's own dialogs: the open-device and open-subdevice dialogs
// (one at a time, under the dialog lock) and the recorded-data dialog with its file export. The
// recorder dialogs work on the call's own key handle and node, through the recorder command
// manager of the module factory; the dialog module factory is built on the first of them.

#include "api/ARVO_WinDLLApp.h"
#include "api/DlgModuleFactory.h"
#include "api/ExportFrame.h"
#include "api/LibraryGlobals.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorInfo.h"
#include "core/LayerParameterStack.h"
#include "platform/QorSingleLock.h"
#include "recorder/ui/RecorderCmdDlgManager.h"

#include "ArvoCmd.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace arvo;

namespace {

// The only virtual device the open dialogs offer.
const char k_OfferedVirtualDevice[] = "VAVAD 2";

// The handle the open dialog answered, or none with the error info's code.
ArvoHandle AnswerOpenDialog(bool opened, uint64_t keyHandle, const CErrorInfo& errorInfo, unsigned int* pErrorCode)
{
    if (!opened || keyHandle == 0) {
        SetErrorCodeOut(pErrorCode, errorInfo.GetErrorCode());
        return nullptr;
    }
    return ToArvoHandle(keyHandle);  // the caller's error code is left as it was
}

// Runs one recorder dialog operation for the call's key handle and node. An unknown key handle is
// refused before anything is read; without a recorder dialog manager nothing runs and no code is
// written.
template <typename Operation>
ArvoBool RunRecorderDialogExport(ArvoHandle keyHandle, uint16_t nodeId, unsigned int* pErrorCode,
                                 Operation&& operation) noexcept
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        const CModelAccess access = GetCommunicationModel();
        const uint64_t key = ToKeyHandle(keyHandle);
        const std::shared_ptr<CDlgModuleFactory> factory = DlgModuleFactoryOf(access, key);
        CModuleFactory* moduleFactory = factory ? factory->GetModuleFactory() : nullptr;
        if (moduleFactory == nullptr) {
            SetErrorCodeOut(pErrorCode, k_Error_HandleNotValid);
            return 0;
        }
        CLayerParameterStack stack;
        if (!BuildExportNodeStack(nodeId, stack, pErrorCode))
            return 0;
        if (factory->GetRecorderCmdDlgManager() == nullptr) {
            return 0;
        }
        if (!moduleFactory->IsKeyHandleValid(key, nullptr, nullptr)) {
            SetErrorCodeOut(pErrorCode, k_Error_HandleNotValid);
            return 0;
        }
        CRecorderCmdManager* manager = moduleFactory->GetRecorderCmdManager(key);
        SetErrorCodeOut(pErrorCode, 0);
        return operation(manager, reinterpret_cast<void*>(static_cast<uintptr_t>(key)), stack) ? 1 : 0;
    });
}

}  // namespace

ArvoHandle VCS_OpenDeviceDlg(unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoHandle {
        CQorSingleLock lock(&DialogLock(), true);
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            SetErrorCodeOut(pErrorCode, k_Error_Internal);
            return nullptr;
        }
        uint64_t keyHandle = 0;
        CErrorInfo errorInfo;
        const bool opened = model->OpenDeviceDlg({k_OfferedVirtualDevice}, &keyHandle, &errorInfo);
        return AnswerOpenDialog(opened, keyHandle, errorInfo, pErrorCode);
    });
}

ArvoHandle VCS_OpenSubDeviceDlg(ArvoHandle DeviceHandle, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoHandle {
        CQorSingleLock lock(&DialogLock(), true);
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            SetErrorCodeOut(pErrorCode, k_Error_Internal);
            return nullptr;
        }
        if (DeviceHandle == nullptr) {
            SetErrorCodeOut(pErrorCode, k_Error_HandleNotValid);
            return nullptr;
        }
        uint64_t keyHandle = 0;
        CErrorInfo errorInfo;
        const bool opened =
            model->OpenSubDeviceDlg(k_OfferedVirtualDevice, ToKeyHandle(DeviceHandle), &keyHandle, &errorInfo);
        return AnswerOpenDialog(opened, keyHandle, errorInfo, pErrorCode);
    });
}

ArvoBool VCS_ShowChannelDataDlg(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunRecorderDialogExport(KeyHandle, NodeId, pErrorCode,
                                   [&](CRecorderCmdManager* manager, void* key, const CLayerParameterStack& stack) {
                                       return CRecorderCmdDlgManager::ShowChannelDataDlg(manager, key, stack,
                                                                                         pErrorCode);
                                   });
}

ArvoBool VCS_ExportChannelDataToFile(ArvoHandle KeyHandle, uint16_t NodeId, const char* FileName,
                                     unsigned int* pErrorCode)
{
    return RunRecorderDialogExport(KeyHandle, NodeId, pErrorCode,
                                   [&](CRecorderCmdManager* manager, void* key, const CLayerParameterStack& stack) {
                                       return CRecorderCmdDlgManager::ExportChannelDataToFile(manager, key, stack,
                                                                                              FileName, pErrorCode);
                                   });
}
