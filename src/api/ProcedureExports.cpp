// src/api/ProcedureExports.cpp
//
// The exports that run a whole procedure with the library's own dialogs: the firmware update.
// Each call builds its own procedure object, binds it to the dialog module factory (which picks
// the node family's download manager) and the communication model, runs it and drops it.

#include "api/ARVO_WinDLLApp.h"
#include "api/DlgModuleFactory.h"
#include "api/ExportFirmwareDeviceAccess.h"
#include "api/ExportFrame.h"
#include "api/LibraryGlobals.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorCodes.h"
#include "firmware/FirmwareDownload.h"

#include "ArvoCmd.h"

#include <cstdint>
#include <memory>

using namespace arvo;

ArvoBool VCS_UpdateFirmware(ArvoHandle KeyHandle, uint16_t NodeId, const char* BinaryFile, ArvoBool ShowDlg,
                            ArvoBool ShowHistory, ArvoBool ShowMsg, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        if (BinaryFile == nullptr) {
            SetErrorCodeOut(pErrorCode, k_Error_NullPointer);
            return 0;
        }
        if (!CheckExportNodeId(NodeId, pErrorCode))
            return 0;
        const CModelAccess access = GetCommunicationModel();
        const uint64_t key = ToKeyHandle(KeyHandle);
        const std::shared_ptr<CDlgModuleFactory> factory = DlgModuleFactoryOf(access, key);
        // Either may be missing: the download reports a missing model as a handle not valid and
        // fails without a code of its own when no dialog module factory gives it a manager.
        CFirmwareDownload download(CExportFirmwareDeviceAccess::Instance());
        download.SetDlgModuleFactory(factory.get());
        download.SetCommunicationModel(access ? &*access : nullptr);
        uint32_t errorCode = 0;
        const bool updated = download.UpdateFirmware(key, static_cast<uint8_t>(NodeId), BinaryFile, ShowDlg,
                                                     ShowHistory, ShowMsg, &errorCode);
        SetErrorCodeOut(pErrorCode, errorCode);
        return updated ? 1 : 0;
    });
}
