// src/api/SelectionExports.cpp
// A table laid out by hand.
// clang-format off
//
// The selection exports hand out the names (or bit rates) the library offers one per call: a start
// call asks the model for the whole list, the following calls walk it. Each kind keeps one
// process-wide list and position, which outlive the release of the factories.

#include "api/ErrorCodeOut.h"
#include "api/ExportFrame.h"
#include "api/SelectionState.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include "ArvoCmd.h"

#include <string>
#include <vector>

using namespace arvo;

namespace {

const std::string k_VirtualDeviceName = "VAVAD 2";

using NameSelection = CSelectionState<std::string>;
using BaudrateSelection = CSelectionState<uint32_t>;

// One state per export, built on first use and destroyed at unload.
NameSelection& DeviceNameSelection() { static NameSelection state; return state; }
NameSelection& ProtocolStackNameSelection() { static NameSelection state; return state; }
NameSelection& InterfaceNameSelection() { static NameSelection state; return state; }
NameSelection& PortNameSelection() { static NameSelection state; return state; }
BaudrateSelection& BaudrateSelectionState() { static BaudrateSelection state; return state; }

std::string NameOrEmpty(const char* name)
{
    return name != nullptr ? std::string(name) : std::string();
}

// Asks the model for a whole list; the error info receives the model's failure.
template <typename Entry>
using ListQuery = std::function<bool(CVirtualDeviceCommunicationModelBase& model, std::vector<Entry>& list,
                                     CErrorInfo& errorInfo)>;

// The protocol of the four name selections.
ArvoBool NextName(NameSelection& selection, bool clearFirst, const ListQuery<std::string>& query,
                  ArvoBool startOfSelection, char* buffer, uint16_t bufferSize, ArvoBool* pEndOfSelection,
                  unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            SetErrorCodeOut(pErrorCode, k_Error_Internal);
            return 0;
        }
        SetErrorCodeOut(pErrorCode, k_Error_NoError);
        CErrorInfo errorInfo;
        const NameSelection::Fill fill = [&](std::vector<std::string>& list) {
            return query(*model, list, errorInfo);
        };
        const NameSelection::Step step = selection.Next(startOfSelection ? &fill : nullptr, clearFirst, true);
        if (!step.listed) {
            SetErrorCodeOutFromInfo(pErrorCode, errorInfo);
            return 0;
        }
        if (!step.entry || !CopyTextOut(*step.entry, buffer, bufferSize)) {
            SetErrorCodeOut(pErrorCode, k_Error_BadParameter);
            return 0;
        }
        if (pEndOfSelection != nullptr) {
            *pEndOfSelection = step.reachedEnd ? 1 : 0;
        }
        return 1;
    });
}

}  // namespace

ArvoBool VCS_GetDeviceNameSelection(ArvoBool StartOfSelection, char* pDeviceNameSel, uint16_t MaxStrSize,
                                    ArvoBool* pEndOfSelection, unsigned int* pErrorCode)
{
    return NextName(
        DeviceNameSelection(), true,
        [&](CVirtualDeviceCommunicationModelBase& model, std::vector<std::string>& list, CErrorInfo& errorInfo) {
            return model.GetDeviceNameSelection(k_VirtualDeviceName, &list, &errorInfo);
        },
        StartOfSelection, pDeviceNameSel, MaxStrSize, pEndOfSelection, pErrorCode);
}

ArvoBool VCS_GetProtocolStackNameSelection(const char* DeviceName, ArvoBool StartOfSelection,
                                           char* pProtocolStackNameSel, uint16_t MaxStrSize,
                                           ArvoBool* pEndOfSelection, unsigned int* pErrorCode)
{
    return NextName(
        ProtocolStackNameSelection(), false,
        [&](CVirtualDeviceCommunicationModelBase& model, std::vector<std::string>& list, CErrorInfo& errorInfo) {
            return model.GetProtocolStackNameSelection(k_VirtualDeviceName, NameOrEmpty(DeviceName), &list,
                                                       &errorInfo);
        },
        StartOfSelection, pProtocolStackNameSel, MaxStrSize, pEndOfSelection, pErrorCode);
}

ArvoBool VCS_GetInterfaceNameSelection(const char* DeviceName, const char* ProtocolStackName,
                                       ArvoBool StartOfSelection, char* pInterfaceNameSel, uint16_t MaxStrSize,
                                       ArvoBool* pEndOfSelection, unsigned int* pErrorCode)
{
    return NextName(
        InterfaceNameSelection(), false,
        [&](CVirtualDeviceCommunicationModelBase& model, std::vector<std::string>& list, CErrorInfo& errorInfo) {
            return model.GetInterfaceNameSelection(k_VirtualDeviceName, NameOrEmpty(DeviceName),
                                                   NameOrEmpty(ProtocolStackName), &list, &errorInfo);
        },
        StartOfSelection, pInterfaceNameSel, MaxStrSize, pEndOfSelection, pErrorCode);
}

ArvoBool VCS_GetPortNameSelection(const char* DeviceName, const char* ProtocolStackName, const char* InterfaceName,
                                  ArvoBool StartOfSelection, char* pPortSel, uint16_t MaxStrSize,
                                  ArvoBool* pEndOfSelection, unsigned int* pErrorCode)
{
    return NextName(
        PortNameSelection(), false,
        [&](CVirtualDeviceCommunicationModelBase& model, std::vector<std::string>& list, CErrorInfo& errorInfo) {
            return model.GetPortNameSelection(k_VirtualDeviceName, NameOrEmpty(DeviceName),
                                              NameOrEmpty(ProtocolStackName), NameOrEmpty(InterfaceName), &list,
                                              &errorInfo);
        },
        StartOfSelection, pPortSel, MaxStrSize, pEndOfSelection, pErrorCode);
}

ArvoBool VCS_GetBaudrateSelection(const char* DeviceName, const char* ProtocolStackName, const char* InterfaceName,
                                  const char* PortName, ArvoBool StartOfSelection, uint32_t* pBaudrateSel,
                                  ArvoBool* pEndOfSelection, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            SetErrorCodeOut(pErrorCode, k_Error_Internal);
            return 0;
        }
        CErrorInfo errorInfo;
        const BaudrateSelection::Fill fill = [&](std::vector<uint32_t>& list) {
            return model->GetBaudrateSelection(k_VirtualDeviceName, NameOrEmpty(DeviceName),
                                               NameOrEmpty(ProtocolStackName), NameOrEmpty(InterfaceName),
                                               NameOrEmpty(PortName), &list, &errorInfo);
        };
        const bool advance = pBaudrateSel != nullptr;
        const BaudrateSelection::Step step =
            BaudrateSelectionState().Next(StartOfSelection ? &fill : nullptr, false, advance);
        if (StartOfSelection) {
            SetErrorCodeOutFromInfo(pErrorCode, errorInfo);
        }
        if (!step.listed) {
            return 0;
        }
        if (pEndOfSelection != nullptr) {
            *pEndOfSelection = step.reachedEnd ? 1 : 0;
        }
        if (!step.entry) {
            SetErrorCodeOut(pErrorCode, k_Error_BadParameter);
            return 0;
        }
        if (pBaudrateSel != nullptr) {
            *pBaudrateSel = *step.entry;
        }
        return 1;
    });
}

ArvoBool VCS_ResetPortNameSelection(const char* DeviceName, const char* ProtocolStackName,
                                    const char* InterfaceName, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        const CModelAccess model = GetCommunicationModel();
        if (!model) {
            SetErrorCodeOut(pErrorCode, k_Error_Internal);
            return 0;
        }
        CErrorInfo errorInfo;
        const bool reset = model->ResetPortNameSelection(k_VirtualDeviceName, NameOrEmpty(DeviceName),
                                                         NameOrEmpty(ProtocolStackName), NameOrEmpty(InterfaceName),
                                                         &errorInfo);
        SetErrorCodeOutFromInfo(pErrorCode, errorInfo);
        return reset ? 1 : 0;
    });
}
