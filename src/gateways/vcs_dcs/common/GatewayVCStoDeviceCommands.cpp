// src/gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.cpp
#include "gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h"

#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

namespace arvo {

SDeviceCommandIds InCommandGroup(uint32_t group, const SDeviceCommandIds& numbers)
{
    const auto in = [group](uint32_t number) { return number == k_NoDeviceCommand ? number : group | number; };
    return SDeviceCommandIds{.writeObject = in(numbers.writeObject),
                             .readObject = in(numbers.readObject),
                             .initiateSegmentedWrite = in(numbers.initiateSegmentedWrite),
                             .initiateSegmentedRead = in(numbers.initiateSegmentedRead),
                             .segmentWrite = in(numbers.segmentWrite),
                             .segmentRead = in(numbers.segmentRead),
                             .abortSegmentedTransfer = in(numbers.abortSegmentedTransfer),
                             .sendCanFrame = in(numbers.sendCanFrame),
                             .requestCanFrame = in(numbers.requestCanFrame),
                             .readCanFrame = in(numbers.readCanFrame),
                             .sendNmtService = in(numbers.sendNmtService),
                             .sendLssFrame = in(numbers.sendLssFrame),
                             .readLssFrame = in(numbers.readLssFrame)};
}

SDeviceCommandIds ArvoNumberedDeviceCommands(uint32_t group)
{
    static constexpr SDeviceCommandIds kArvoNumbers = {.writeObject = k_DcsArvo_WriteObject,
                                                       .readObject = k_DcsArvo_ReadObject,
                                                       .initiateSegmentedWrite = k_DcsArvo_InitiateSegmentedWrite,
                                                       .initiateSegmentedRead = k_DcsArvo_InitiateSegmentedRead,
                                                       .segmentWrite = k_DcsArvo_SegmentWrite,
                                                       .segmentRead = k_DcsArvo_SegmentRead,
                                                       .abortSegmentedTransfer = k_DcsArvo_AbortSegmentedTransfer,
                                                       .sendCanFrame = k_DcsArvo_SendCANFrame,
                                                       .requestCanFrame = k_DcsArvo_RequestCANFrame,
                                                       .readCanFrame = k_DcsArvo_ReadCANFrame,
                                                       .sendNmtService = k_DcsArvo_SendNMTService,
                                                       .sendLssFrame = k_DcsArvo_SendLSSFrame,
                                                       .readLssFrame = k_DcsArvo_ReadLSSFrame};
    return InCommandGroup(group, kArvoNumbers);
}

SDeviceCommandIds DriveNumberedDeviceCommands(uint32_t group)
{
    static constexpr SDeviceCommandIds kDriveNumbers = {.writeObject = k_DcsDrive_WriteObject,
                                                        .readObject = k_DcsDrive_ReadObject,
                                                        .initiateSegmentedWrite = k_DcsDrive_InitiateSegmentedWrite,
                                                        .initiateSegmentedRead = k_DcsDrive_InitiateSegmentedRead,
                                                        .segmentWrite = k_DcsDrive_SegmentedWrite,
                                                        .segmentRead = k_DcsDrive_SegmentedRead,
                                                        .abortSegmentedTransfer = k_DcsDrive_AbortTransfer,
                                                        .sendCanFrame = k_DcsDrive_SendCANFrame,
                                                        .requestCanFrame = k_DcsDrive_RequestCANFrame,
                                                        .readCanFrame = k_DcsDrive_ReadCANFrame,
                                                        .sendNmtService = k_DcsDrive_SendNMTService,
                                                        .sendLssFrame = k_DcsDrive_SendLSSFrame,
                                                        .readLssFrame = k_DcsDrive_ReadLSSFrame};
    return InCommandGroup(group, kDriveNumbers);
}

CGatewayVCStoDeviceCommands::CGatewayVCStoDeviceCommands(const SDeviceCommandIds& ids, CommandMaker makeCommand)
    : m_ids(ids), m_makeCommand(makeCommand), m_waitClock(CGatewayWaitClock::GetSystemClock())
{
    CreateObjectCommands();
    DeleteCanFrameCommands();
    m_canFrameCommands.sendCanFrame = MakeCommand(m_ids.sendCanFrame);
    m_canFrameCommands.requestCanFrame = MakeCommand(m_ids.requestCanFrame);
    m_canFrameCommands.readCanFrame = MakeCommand(m_ids.readCanFrame);
    m_nmtCommand = MakeCommand(m_ids.sendNmtService);
    m_sendLssCommand = MakeCommand(m_ids.sendLssFrame);
    m_readLssCommand = MakeCommand(m_ids.readLssFrame);
}

CGatewayVCStoDeviceCommands::~CGatewayVCStoDeviceCommands()
{
    DeleteObjectCommands();
    m_nmtCommand.reset();
    DeleteCanFrameCommands();
    m_sendLssCommand.reset();
    m_readLssCommand.reset();
}

void CGatewayVCStoDeviceCommands::CreateObjectCommands()
{
    DeleteObjectCommands();
    m_objectCommands.writeObject = MakeCommand(m_ids.writeObject);
    m_objectCommands.readObject = MakeCommand(m_ids.readObject);
    m_objectCommands.initiateSegmentedWrite = MakeCommand(m_ids.initiateSegmentedWrite);
    m_objectCommands.initiateSegmentedRead = MakeCommand(m_ids.initiateSegmentedRead);
    m_objectCommands.segmentWrite = MakeCommand(m_ids.segmentWrite);
    m_objectCommands.segmentRead = MakeCommand(m_ids.segmentRead);
    m_objectCommands.abortSegmentedTransfer = MakeCommand(m_ids.abortSegmentedTransfer);
}

std::unique_ptr<CCommandRoot> CGatewayVCStoDeviceCommands::MakeCommand(uint32_t id) const
{
    return id != k_NoDeviceCommand ? m_makeCommand(id) : nullptr;
}

bool CGatewayVCStoDeviceCommands::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(command, {m_nmtCommand.get(), m_sendLssCommand.get(), m_readLssCommand.get()});
}

bool CGatewayVCStoDeviceCommands::UpdateFrameTimeout(CLayerManagerBase* /*lowerManager*/, uint64_t /*lowerHandle*/,
                                                     uint64_t /*transactionHandle*/, uint32_t /*timeoutMs*/)
{
    return false;
}

void CGatewayVCStoDeviceCommands::SetWaitClock(std::shared_ptr<CGatewayWaitClock> clock)
{
    m_waitClock = clock != nullptr ? std::move(clock) : CGatewayWaitClock::GetSystemClock();
}

void CGatewayVCStoDeviceCommands::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr) {
        const CErrorHandling* handling = GetErrorHandling();
        errorInfo->SetError(code, handling != nullptr ? handling->GetErrorProducer() : nullptr);
    }
}

bool CGatewayVCStoDeviceCommands::ReadValueOf(CObjectAccess& access, const SObjectValueRules& rules,
                                              const DeviceLayerPath& path, const SObjectAddress& address,
                                              uint16_t index, uint8_t subIndex, uint8_t size, uint32_t& value,
                                              CErrorInfo& errorInfo) const
{
    value = 0;
    if (size > sizeof value) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    uint32_t count = 0;
    if (!access.ReadObjectBytes(path, address, index, subIndex, &value, size, count, errorInfo)) {
        if (!rules.failedReadKeepsBytes) {
            value = 0;
        }
        return false;
    }
    if (count != size) {
        ReportError(&errorInfo, rules.countCode);
        if (rules.countFails) {
            if (!rules.shortReadKeepsBytes) {
                value = 0;
            }
            return false;
        }
    }
    return true;
}

bool CGatewayVCStoDeviceCommands::WriteValueOf(CObjectAccess& access, const SObjectValueRules& rules,
                                               const DeviceLayerPath& path, const SObjectAddress& address,
                                               uint16_t index, uint8_t subIndex, uint8_t size, uint32_t value,
                                               CErrorInfo& errorInfo) const
{
    if (size > sizeof value) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    uint32_t count = 0;
    const bool result = access.WriteObjectBytes(path, address, index, subIndex, &value, size, count, errorInfo);
    if (result && count != size) {
        ReportError(&errorInfo, rules.countCode);
        return !rules.countFails;
    }
    return result;
}

SSegmentSteps CGatewayVCStoDeviceCommands::SegmentSteps(CErrorInfo* errorInfo) const
{
    SSegmentSteps steps;
    steps.locked = [this] { return GetLockingMode() != 0; };
    steps.report = [this, errorInfo](uint32_t code) { ReportError(errorInfo, code); };
    return steps;
}

bool CGatewayVCStoDeviceCommands::SegmentedTransferLocked(CErrorInfo* errorInfo) const
{
    if (GetLockingMode() == 0) {
        return false;
    }
    ReportError(errorInfo, k_Error_CommandAbortedByUser);
    return true;
}

void CGatewayVCStoDeviceCommands::SetCommandStatus(CCommandRoot& command, bool result, CErrorInfo& errorInfo)
{
    SetHandledCommandStatus(command, result, errorInfo);
}

}  // namespace arvo
