// src/api/DialogExports.cpp
//
// The exports that show the library's own dialogs: the open-device and open-subdevice dialogs
// (one at a time, under the dialog lock; a caller on the thread that runs the views is told at once
// that another caller's dialog is open) and the recorded-data dialog with its file export. The
// recorder dialogs work on the call's own key handle and node, through the recorder command
// manager of the module factory; the dialog module factory is built on the first of them.

#include "api/ARVO_WinDLLApp.h"
#include "api/DlgModuleFactory.h"
#include "api/ExportFrame.h"
#include "api/LibraryGlobals.h"
#include "api/ViewNotShownCode.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorInfo.h"
#include "core/LayerParameterStack.h"
#include "platform/UiLibrary.h"
#include "recorder/ui/RecorderCmdDlgManager.h"
#include "util/Log.h"

#include "ArvoCmd.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace arvo;

namespace {

// The only virtual device the open dialogs offer.
const char k_OfferedVirtualDevice[] = "VAVAD 2";

// What a caller is told when another caller's dialog is open on the thread that runs the views.
constexpr uint32_t k_Error_DialogOpenForAnother = k_Error_AccessDenied;

// One caller's turn at the open dialogs, under the dialog lock. Another caller's dialog runs on
// the thread that runs the views, nested under whatever that thread does: a caller on that thread
// that waited for the lock would wait for good, so it is refused at once instead. The holder's own
// second dialog (its loop's, or one its dialog opens) enters again and runs over the first.
class CDialogTurn {
public:
    CDialogTurn() : m_held(DialogLock().TryLock() || (!ViewsRunOnCallingThread() && DialogLock().Lock()))
    {
        TakeViewNotShown();  // what the lock's own look at the views noted is not this dialog's
    }
    ~CDialogTurn()
    {
        if (m_held)
            DialogLock().Unlock();
    }
    CDialogTurn(const CDialogTurn&) = delete;
    CDialogTurn& operator=(const CDialogTurn&) = delete;

    bool IsHeld() const { return m_held; }

private:
    bool m_held;
};

// Runs one open dialog in its turn: null with k_Error_DialogOpenForAnother when another caller's
// dialog is open on this thread, else the body's handle.
template <typename Body>
ArvoHandle RunOpenDialogExport(const char* dialog, unsigned int* pErrorCode, Body&& body) noexcept
{
    return GuardedExport(pErrorCode, [&]() -> ArvoHandle {
        const CDialogTurn turn;
        if (!turn.IsHeld()) {
            WriteLog(LogMessageType::Warning, CUserDefinedMessageLevel("Dialog"),
                     std::string("Dialog \"") + dialog +
                         "\" not shown: another caller's dialog is open on the thread that runs the dialogs");
            SetErrorCodeOut(pErrorCode, k_Error_DialogOpenForAnother);
            return nullptr;
        }
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            SetErrorCodeOut(pErrorCode, k_Error_Internal);
            return nullptr;
        }
        return body(model);
    });
}

// The handle the open dialog answered, or none with the error info's code; a dialog the views
// could not show answers why, not Cancel's "no error".
ArvoHandle AnswerOpenDialog(bool opened, uint64_t keyHandle, const CErrorInfo& errorInfo, unsigned int* pErrorCode)
{
    const uint32_t notShown = NotShownCode(TakeViewNotShown());
    if (!opened || keyHandle == 0) {
        const uint32_t code = errorInfo.GetErrorCode();
        SetErrorCodeOut(pErrorCode, code != k_Error_NoError ? code : notShown);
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
    return RunOpenDialogExport("Open Device", pErrorCode, [&](const CModelAccess& model) -> ArvoHandle {
        uint64_t keyHandle = 0;
        CErrorInfo errorInfo;
        const bool opened = model->OpenDeviceDlg({k_OfferedVirtualDevice}, &keyHandle, &errorInfo);
        return AnswerOpenDialog(opened, keyHandle, errorInfo, pErrorCode);
    });
}

ArvoHandle VCS_OpenSubDeviceDlg(ArvoHandle DeviceHandle, unsigned int* pErrorCode)
{
    return RunOpenDialogExport("Open Subdevice", pErrorCode, [&](const CModelAccess& model) -> ArvoHandle {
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
                                       TakeViewNotShown();
                                       const bool shown = CRecorderCmdDlgManager::ShowChannelDataDlg(manager, key, stack,
                                                                                                     pErrorCode);
                                       // A dialog the views could not show answers why.
                                       const uint32_t notShown = NotShownCode(TakeViewNotShown());
                                       if (shown && notShown != k_Error_NoError)
                                           SetErrorCodeOut(pErrorCode, notShown);
                                       return shown && notShown == k_Error_NoError;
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
