// src/gateways/vcs_dcs/pelira/GatewayDriveToPelira_DeviceErrors.cpp
//
// The device errors of the drive, kept in its diagnosis history (0x10F3): the local copy read
// from the drive, the count and codes of the messages that are device errors, their
// acknowledgement with the fault reset of the axis, and the safe state.
#include "gateways/vcs_dcs/pelira/GatewayDriveToPelira.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "dcs/DiagnosisHistory.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>

namespace arvo {

namespace {

constexpr uint8_t kMaximumMessages = 1;
constexpr uint8_t kNewestMessage = 2;
constexpr uint8_t kNewestAcknowledgedMessage = 3;
constexpr uint32_t kMessageBytes = 10;  // code, flags, text id and the start of the time stamp
constexpr uint32_t kFaultResetPauseMs = 2;
constexpr uint16_t kEsmPreOperational = 2;

// The device error code a message carries in the upper half of its diagnosis code.
uint32_t DeviceErrorCodeOf(const DiagnosisMessage& message)
{
    return message.diagnosisCode >> 16;
}

}  // namespace

bool CGatewayDriveToPelira::ReadDiagnosisHistory(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    CErrorInfo local;
    CErrorInfo& error = errorInfo != nullptr ? *errorInfo : local;
    uint8_t counters[3] = {};
    const uint8_t counterSubIndexes[3] = {kMaximumMessages, kNewestMessage, kNewestAcknowledgedMessage};
    for (size_t i = 0; i < 3; ++i) {
        if (!ReadDriveObject(path, k_Cia301_DiagnosisHistory, counterSubIndexes[i], &counters[i], 1, error)) {
            return false;
        }
    }
    CDiagnosisHistory& history = *m_diagnosisHistory;
    history.Clear();
    history.SetMaximumMessages(counters[0]);
    history.SetNewestMessage(counters[1]);
    history.SetNewestAcknowledgedMessage(counters[2]);
    // The messages end at subindex 255; a larger maximum would wrap onto the counters.
    const uint16_t messages = std::min<uint16_t>(counters[0], k_MaxDiagnosisMessages);
    for (uint16_t i = 0; i < messages; ++i) {
        uint8_t bytes[kMessageBytes] = {};
        uint32_t bytesRead = 0;
        const auto subIndex = static_cast<uint8_t>(CDiagnosisHistory::k_FirstMessageSubIndex + i);
        if (!ReadObject(path, k_Cia301_DiagnosisHistory, subIndex, false, bytes, kMessageBytes, &bytesRead, &error)) {
            return false;
        }
        history.AddMessage(DiagnosisMessage::FromBytes(bytes));
    }
    return true;
}

bool CGatewayDriveToPelira::ClearDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    const uint8_t acknowledgeAll = 0;
    uint8_t state = 0;
    bool result = GetAxisId(&command, axis, &errorInfo) &&
                  WriteObjectChecked(path, k_Cia301_DiagnosisHistory, kNewestAcknowledgedMessage, &acknowledgeAll,
                                     sizeof acknowledgeAll, &errorInfo) &&
                  GetDeviceState(path, axis, state, &errorInfo);
    if (result && (state & 0x4F) == k_State_Fault) {
        result = WriteControlword(path, axis, k_Controlword_DisableVoltage, errorInfo);
        if (result) {
            GetWaitClock().Sleep(kFaultResetPauseMs);
            result = WriteControlword(path, axis, k_Controlword_FaultReset, errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::GetNbOfDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = ReadDiagnosisHistory(path, &errorInfo);
    const uint8_t count = result ? m_diagnosisHistory->GetNbOfMessages() : 0;
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &count, sizeof count);
    return result;
}

bool CGatewayDriveToPelira::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    uint8_t errorNumber = 0;
    command.GetParameterData(0, &errorNumber, sizeof errorNumber);
    // Error number 1 is the newest message; the walk wraps from subindex 6 to the last one.
    DiagnosisMessage message;
    const bool result = m_diagnosisHistory->GetMessage(errorNumber, message);
    const uint32_t deviceErrorCode = result ? DeviceErrorCodeOf(message) : 0;
    CErrorInfo errorInfo;
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &deviceErrorCode, sizeof deviceErrorCode);
    return result;
}

bool CGatewayDriveToPelira::GotoSafeState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    bool result = GetAxisId(&command, axis, &errorInfo);
    if (result && IsEtherCatProtocolStack(path)) {
        result = ChangeEsmState(path, kEsmPreOperational, &errorInfo);
    }
    result = result && SetDisableState(path, axis, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
