// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_DeviceErrors.cpp
//
// Handlers of the device errors and of the device information. An ARVO4 lists its errors either
// in the pre-defined error field (0x1003) or in the diagnosis history (0x10F3); 0x2010 says which.
// The history is copied into the gateway when the number of errors is asked for, and the error
// codes are then taken from that copy.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DiagnosisHistory.h"
#include "gateways/vcs_dcs/common/CommandAnswer.h"

#include <algorithm>
#include <cstring>

namespace arvo {

namespace {

constexpr uint8_t kMaximumMessagesSubIndex = 1;
constexpr uint8_t kNewestMessageSubIndex = 2;
constexpr uint8_t kNewestAcknowledgedSubIndex = 3;
constexpr uint16_t kErrorListSelector = 0x2010;
constexpr uint8_t kSelectsDiagnosisHistory = 2;
constexpr uint32_t kMessageSize = 16;
constexpr int kLastSubIndex = 0xFF;

uint16_t HighHalf(uint32_t value)
{
    return static_cast<uint16_t>(value >> 16);
}

}  // namespace

bool CGatewayDriveToArvo4::UsesDiagnosisHistory(const DeviceLayerPath& path)
{
    CErrorInfo dropped;
    uint8_t selector = 0;
    uint32_t bytesRead = 0;
    return ReadObject(path, kErrorListSelector, 0, &selector, sizeof selector, &bytesRead, &dropped) &&
           bytesRead == sizeof selector && selector == kSelectsDiagnosisHistory;
}

bool CGatewayDriveToArvo4::ReadDiagnosisHistory(const DeviceLayerPath& path, CErrorInfo& errorInfo)
{
    uint8_t maximum = 0;
    uint8_t newest = 0;
    uint8_t acknowledged = 0;
    if (!ReadSized(path, k_Cia301_DiagnosisHistory, kMaximumMessagesSubIndex, &maximum, 1, errorInfo) ||
        !ReadSized(path, k_Cia301_DiagnosisHistory, kNewestMessageSubIndex, &newest, 1, errorInfo) ||
        !ReadSized(path, k_Cia301_DiagnosisHistory, kNewestAcknowledgedSubIndex, &acknowledged, 1, errorInfo)) {
        return false;
    }
    m_diagnosisHistory->Clear();
    m_diagnosisHistory->SetMaximumMessages(maximum);
    m_diagnosisHistory->SetNewestMessage(newest);
    m_diagnosisHistory->SetNewestAcknowledgedMessage(acknowledged);
    // A device that claims more messages than subindexes exist has no more to read past 0xFF.
    const int end = std::min(CDiagnosisHistory::k_FirstMessageSubIndex + int{maximum}, kLastSubIndex + 1);
    for (int subIndex = CDiagnosisHistory::k_FirstMessageSubIndex; subIndex < end; ++subIndex) {
        uint8_t bytes[kMessageSize] = {};
        uint32_t bytesRead = 0;
        if (!ReadObject(path, k_Cia301_DiagnosisHistory, static_cast<uint8_t>(subIndex), bytes, kMessageSize,
                        &bytesRead, &errorInfo)) {
            return false;
        }
        uint8_t kept[10];
        std::memcpy(kept, bytes, sizeof kept);
        m_diagnosisHistory->AddMessage(DiagnosisMessage::FromBytes(kept));
    }
    return true;
}

bool CGatewayDriveToArvo4::GetNbOfDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t count = 0;
    bool result = false;
    if (UsesDiagnosisHistory(path)) {
        result = ReadDiagnosisHistory(path, errorInfo);
        if (result) {
            count = m_diagnosisHistory->GetNbOfMessages();
        }
    } else {
        result = ReadSized(path, k_Cia301_ErrorHistory, 0, &count, sizeof count, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &count, sizeof count);
    return result;
}

bool CGatewayDriveToArvo4::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t errorNumber = 0;
    command.GetParameterData(0, &errorNumber, sizeof errorNumber);
    CErrorInfo errorInfo;
    uint32_t code = 0;
    bool result = false;
    if (UsesDiagnosisHistory(path)) {
        // The copy of the last GetNbOfDeviceErrors: the device is not read again.
        DiagnosisMessage message;
        result = errorNumber != 0 && m_diagnosisHistory->GetMessage(errorNumber, message);
        if (result) {
            code = HighHalf(message.diagnosisCode);
        }
    } else {
        result = ReadSized(path, k_Cia301_ErrorHistory, errorNumber, &code, sizeof code, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &code, sizeof code);
    return result;
}

bool CGatewayDriveToArvo4::GetVersion(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t productCode = 0;
    uint32_t revisionNumber = 0;
    const bool result =
        ReadSized(path, k_Cia301_Identity, k_Cia301_IdentityProductCode, &productCode, 4, errorInfo) &&
        ReadSized(path, k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, &revisionNumber, 4, errorInfo);
    // The hardware version is the high half of the product code, not of the revision number.
    return AnswerWithVersions(command, result, productCode, revisionNumber, errorInfo);
}

}  // namespace arvo
