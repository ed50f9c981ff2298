// src/api/ParameterExports.cpp
//
// The parameter export and import of a node: each call takes a manager for one run from the
// dialog module factory (which checks the node and picks the family's objects), runs the export
// or import to the end, turns the finished process into the call's result and code, shows the
// report of a failed run when messages are on, and hands the manager back.

#include "api/ARVO_WinDLLApp.h"
#include "api/DlgModuleFactory.h"
#include "api/ExportFrame.h"
#include "api/ViewNotShownCode.h"
#include "core/ErrorCodes.h"
#include "core/LayerParameterStack.h"
#include "paramexport/ParameterExportImportManager.h"
#include "platform/UnshownQuestions.h"

#include "ArvoCmd.h"

#include <cstdint>
#include <memory>
#include <string>

using namespace arvo;

namespace {

// An optional text of the host: none reads as empty.
std::string TextOrEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

// Runs one export or import on the key handle's node. `run` starts the run on the prepared
// manager and gives its own result; a finished process replaces it with its result and code.
template <typename Run>
ArvoBool RunParameterProcess(ArvoHandle keyHandle, uint16_t nodeId, const char* fileName, ArvoBool showMessages,
                             unsigned int* pErrorCode, Run&& run) noexcept
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        SetErrorCodeOut(pErrorCode, 0);
        if (fileName == nullptr) {
            SetErrorCodeOut(pErrorCode, k_Error_NullPointer);
            return 0;
        }
        if (!CheckExportNodeId(nodeId, pErrorCode))
            return 0;
        const CModelAccess access = GetCommunicationModel();
        const uint64_t key = ToKeyHandle(keyHandle);
        const std::shared_ptr<CDlgModuleFactory> factory = DlgModuleFactoryOf(access, key);
        if (factory == nullptr || factory->GetCommunicationModel() == nullptr) {
            SetErrorCodeOut(pErrorCode, k_Error_HandleNotValid);
            return 0;
        }
        CLayerParameterStack stack;
        if (!BuildExportNodeStack(nodeId, stack, pErrorCode))
            return 0;
        uint32_t errorCode = 0;
        std::unique_ptr<CParameterExportImportManager> manager =
            factory->CreateExportImportManager(key, stack, &errorCode);
        if (!manager) {
            SetErrorCodeOut(pErrorCode, errorCode);
            return 0;
        }
        const CUnshownQuestions questions;
        bool result = run(*manager);
        bool finished = false;
        if (manager->GetResult(finished, errorCode)) {
            result = finished;
        } else if (!result) {
            // No process ran (a file kind the family does not know, no firmware file, an overwrite
            // declined): the call still fails with the code of the refusal.
            errorCode = manager->GetStartRefusalCode();
        }
        // A question no one saw (the overwrite, the package's entry, the inputs' warning) was
        // answered by nobody: the run fails with why, not with the code of a user's No.
        if (const uint32_t unshown = NotShownCode(questions.Reason()); !result && unshown != k_Error_NoError)
            errorCode = unshown;
        SetErrorCodeOut(pErrorCode, result ? 0 : errorCode);
        if (!result && showMessages != 0) {
            manager->ShowReport();
        }
        factory->DeleteExportImportManager(std::move(manager));
        return result ? 1 : 0;
    });
}

}  // namespace

ArvoBool VCS_ImportParameter(ArvoHandle KeyHandle, uint16_t NodeId, const char* ParameterFileName, ArvoBool ShowDlg,
                             ArvoBool ShowMsg, unsigned int* pErrorCode)
{
    return RunParameterProcess(KeyHandle, NodeId, ParameterFileName, ShowMsg, pErrorCode,
                               [&](CParameterExportImportManager& manager) {
                                   // Only the finished process tells the outcome.
                                   (void)manager.ImportParameter(ParameterFileName, ShowDlg != 0, ShowMsg != 0);
                                   return false;
                               });
}

ArvoBool VCS_ExportParameter(ArvoHandle KeyHandle, uint16_t NodeId, const char* ParameterFileName,
                             const char* BinaryFile, const char* UserID, const char* Comment, ArvoBool ShowDlg,
                             ArvoBool ShowMsg, unsigned int* pErrorCode)
{
    return RunParameterProcess(KeyHandle, NodeId, ParameterFileName, ShowMsg, pErrorCode,
                               [&](CParameterExportImportManager& manager) {
                                   return manager.SetCreatedBy(TextOrEmpty(UserID)) &&
                                          manager.SetDescription(TextOrEmpty(Comment)) &&
                                          manager.SetFirmwareFileName(TextOrEmpty(BinaryFile)) &&
                                          manager.ExportParameter(ParameterFileName, ShowDlg != 0, ShowMsg != 0);
                               });
}
