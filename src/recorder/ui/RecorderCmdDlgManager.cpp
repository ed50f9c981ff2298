// src/recorder/ui/RecorderCmdDlgManager.cpp
#include "recorder/ui/RecorderCmdDlgManager.h"

#include "core/ErrorCodes.h"
#include "platform/UiHook.h"
#include "recorder/RecorderCmdConfiguration.h"
#include "recorder/RecorderCmdManager.h"
#include "recorder/ui/RecorderCmdDlg.h"

namespace arvo {

namespace {

constexpr char k_NoChannelText[] = "No channel activated.";  // string 110

// A null manager and a failed lookup both come back as null, so callers need one test. A
// configuration that is found may still have no usable channel, which is why both callers go on to
// ask IsChannelExtractable.
CRecorderCmdConfiguration* FindConfiguration(CRecorderCmdManager* manager, void* keyHandle,
                                             const CLayerParameterStack& nodeParameters)
{
    CRecorderCmdConfiguration* configuration = nullptr;
    if (manager == nullptr ||
        !manager->GetConfigurationMap().FindOrCreate(keyHandle, nodeParameters, &configuration)) {
        return nullptr;
    }
    return configuration;
}

// Fills in the general code only where none is set: 0 becomes the not-configured code, while any
// other value stays. A null errorCode is accepted. The constant false lets callers report and
// return in one statement.
bool FailNotConfigured(uint32_t* errorCode)
{
    if (errorCode != nullptr && *errorCode == 0) {
        *errorCode = k_Error_DataRecorderNotConfigured;
    }
    return false;
}

}  // namespace

CRecorderCmdDlgManager::~CRecorderCmdDlgManager() = default;

void CRecorderCmdDlgManager::Init(CRecorderCmdManager* manager, void* keyHandle)
{
    // Only stored here; a null manager shows up later, as a not-configured failure of the call
    // that uses it.
    m_manager = manager;
    m_keyHandle = keyHandle;
}

bool CRecorderCmdDlgManager::ShowChannelDataDlg(const CLayerParameterStack& nodeParameters, uint32_t* errorCode)
{
    // Picks the static overload by its extra arguments, so bound and unbound calls follow the same
    // path.
    return ShowChannelDataDlg(m_manager, m_keyHandle, nodeParameters, errorCode);
}

bool CRecorderCmdDlgManager::ExportChannelDataToFile(const CLayerParameterStack& nodeParameters,
                                                     const char* fileName, uint32_t* errorCode)
{
    return ExportChannelDataToFile(m_manager, m_keyHandle, nodeParameters, fileName, errorCode);
}

bool CRecorderCmdDlgManager::ShowChannelDataDlg(CRecorderCmdManager* manager, void* keyHandle,
                                                const CLayerParameterStack& nodeParameters, uint32_t* errorCode)
{
    CRecorderCmdDlg dialog;
    CRecorderCmdConfiguration* configuration = FindConfiguration(manager, keyHandle, nodeParameters);
    if (configuration == nullptr) {
        return FailNotConfigured(errorCode);
    }
    // Channel 0 alone decides. The message appears before the dialog is initialised, so the user
    // sees just the notice.
    if (!configuration->IsChannelExtractable(0)) {
        ShowMessageDialog(static_cast<int>(MessageDialogKind::InformationOk), k_NoChannelText);
        return FailNotConfigured(errorCode);
    }
    dialog.Init(manager, configuration, keyHandle, nodeParameters);
    // Only 0 counts as failure; every other result, whichever button ended the dialog, is a
    // success.
    if (dialog.DoModal() != 0) {
        return true;
    }
    // The dialog's code is fetched before the fallback, which then applies only if the code is
    // still 0. Swapping the two would let the general code come first.
    dialog.GetErrorCode(errorCode);
    return FailNotConfigured(errorCode);
}

bool CRecorderCmdDlgManager::ExportChannelDataToFile(CRecorderCmdManager* manager, void* keyHandle,
                                                     const CLayerParameterStack& nodeParameters,
                                                     const char* fileName, uint32_t* errorCode)
{
    CRecorderCmdDlg dialog;
    CRecorderCmdConfiguration* configuration = FindConfiguration(manager, keyHandle, nodeParameters);
    // A recorder whose channels this library never configured gives samples of no known type:
    // no file is written for it.
    if (configuration == nullptr || !configuration->IsChannelExtractable(0)) {
        return FailNotConfigured(errorCode);
    }
    // Init has to precede the read, since it gives the dialog the manager, configuration and key
    // handle. DoModal is not called on this path, so the dialog serves only as reader and writer.
    dialog.Init(manager, configuration, keyHandle, nodeParameters);
    if (!dialog.ReadRecordedData()) {
        return FailNotConfigured(errorCode);
    }
    if (dialog.ExportToFile(fileName, false)) {
        return true;
    }
    // As in ShowChannelDataDlg, the specific code of the failed write takes precedence over the
    // general one.
    dialog.GetErrorCode(errorCode);
    return FailNotConfigured(errorCode);
}

}  // namespace arvo
