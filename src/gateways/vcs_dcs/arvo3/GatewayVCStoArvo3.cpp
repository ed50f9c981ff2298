// src/gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.cpp
//
// Construction, layer-parameter hand-over and the object, register and EtherCAT state machine
// primitives of the ARVO3 family base.
#include "gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.h"

#include "catalogue/Command_DCS_Arvo3.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/LayerParameterStack.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/common/ObjectSegments.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace arvo {

namespace {

constexpr uint32_t kExpeditedLimit = 4;
// A segment carries at most what the device said one can, in its initiate's answer or a segment's
// (any length while it said nothing); its counts of what a segment took and brought are checked:
// one that moves nothing while more should follow, or whose count says more than was sent or
// asked for, ends the transfer "Bad data size received" at once. The bytes moved before a stop of
// the host's are reported. Both aborts carry 0xFFFFFFFF.
constexpr SSegmentValues kArvo3SegmentValues = {.control = {},
                                                .maxSegmentBytes = UINT32_MAX,
                                                .countsTaken = true,
                                                .pacedByTaken = false,
                                                .maxIdleSegments = 1,
                                                .failedSegmentCode = k_Error_BadDataSizeReceived,
                                                .overTakenFails = true,
                                                .overCarriedFails = true,
                                                .countsAfterUserAbort = true};

void CopyError(const CCommandRoot& command, CErrorInfo* errorInfo)
{
    if (errorInfo != nullptr) {
        command.GetErrorInfo(errorInfo);
    }
}

}  // namespace

CGatewayVCStoArvo3::CGatewayVCStoArvo3()
    : CGatewayVCStoArvo3([](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo3>(id); }, k_DcsGroup_Arvo3)
{}

CGatewayVCStoArvo3::CGatewayVCStoArvo3(DeviceCommandMaker makeCommand, uint32_t commandGroup)
    : m_makeCommand(std::move(makeCommand)),
      m_commandGroup(commandGroup),
      m_waitClock(CGatewayWaitClock::GetSystemClock())
{
    CreateObjectCommands();
    m_readRegister = MakeCommand(k_DcsEsc_ReadRegister);
    m_writeRegister = MakeCommand(k_DcsEsc_WriteRegister);
    m_initEsm = MakeCommand(k_DcsEsc_InitEsm);
    m_changeEsmState = MakeCommand(k_DcsEsc_ChangeEsmState);
}

CGatewayVCStoArvo3::~CGatewayVCStoArvo3()
{
    DeleteObjectCommands();
}

std::unique_ptr<CCommandRoot> CGatewayVCStoArvo3::MakeCommand(uint32_t id) const
{
    return m_makeCommand(m_commandGroup | id);
}

void CGatewayVCStoArvo3::CreateObjectCommands()
{
    DeleteObjectCommands();
    m_objectCommands.writeObject = MakeCommand(k_DcsEsc_WriteObject);
    m_objectCommands.readObject = MakeCommand(k_DcsEsc_ReadObject);
    m_objectCommands.initiateSegmentedWrite = MakeCommand(k_DcsEsc_InitiateSegmentedWrite);
    m_objectCommands.initiateSegmentedRead = MakeCommand(k_DcsEsc_InitiateSegmentedRead);
    m_objectCommands.segmentWrite = MakeCommand(k_DcsEsc_SegmentWrite);
    m_objectCommands.segmentRead = MakeCommand(k_DcsEsc_SegmentRead);
    m_objectCommands.abortSegmentedTransfer = MakeCommand(k_DcsEsc_AbortTransfer);
}

CCommandRoot* CGatewayVCStoArvo3::DeviceCommandOf(DeviceCommand which) const
{
    switch (which) {
    case DeviceCommand::WriteObject:
        return m_objectCommands.writeObject.get();
    case DeviceCommand::InitiateSegmentedWrite:
        return m_objectCommands.initiateSegmentedWrite.get();
    case DeviceCommand::SegmentWrite:
        return m_objectCommands.segmentWrite.get();
    case DeviceCommand::ReadObject:
        return m_objectCommands.readObject.get();
    case DeviceCommand::InitiateSegmentedRead:
        return m_objectCommands.initiateSegmentedRead.get();
    case DeviceCommand::SegmentRead:
        return m_objectCommands.segmentRead.get();
    case DeviceCommand::AbortTransfer:
        return m_objectCommands.abortSegmentedTransfer.get();
    case DeviceCommand::WriteRegister:
        return m_writeRegister.get();
    case DeviceCommand::ReadRegister:
        return m_readRegister.get();
    case DeviceCommand::InitEsm:
        return m_initEsm.get();
    case DeviceCommand::ChangeEsmState:
        return m_changeEsmState.get();
    case DeviceCommand::Count:
        break;
    }
    return nullptr;
}

void CGatewayVCStoArvo3::SetWaitClock(std::shared_ptr<CGatewayWaitClock> clock)
{
    m_waitClock = clock ? std::move(clock) : CGatewayWaitClock::GetSystemClock();
}

bool CGatewayVCStoArvo3::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(
        command, {m_writeRegister.get(), m_readRegister.get(), m_initEsm.get(), m_changeEsmState.get()});
}

bool CGatewayVCStoArvo3::UpdateFrameTimeout(CLayerManagerBase* /*lowerManager*/, uint64_t /*lowerHandle*/,
                                            uint64_t /*transactionHandle*/, uint32_t /*timeoutMs*/)
{
    return false;
}

void CGatewayVCStoArvo3::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr) {
        const CErrorHandling* handling = GetErrorHandling();
        errorInfo->SetError(code, handling ? handling->GetErrorProducer() : nullptr);
    }
}

void CGatewayVCStoArvo3::SetCommandStatus(CCommandRoot& command, bool result, CErrorInfo& errorInfo)
{
    SetHandledCommandStatus(command, result, errorInfo);
}

CCommandRoot* CGatewayVCStoArvo3::PrepareDeviceCommand(DeviceCommand which, const DeviceLayerPath& path)
{
    CCommandRoot* command = DeviceCommandOf(which);
    if (path.manager == nullptr || command == nullptr) {
        return nullptr;
    }
    command->ResetStatus();
    return command;
}

bool CGatewayVCStoArvo3::RunDeviceCommand(CCommandRoot& command, const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    const bool result = path.manager->ExecuteCommand(&command, path.handle, path.transaction);
    CopyError(command, errorInfo);
    return result;
}

// ---- the object access of the CiA 402 profile ----

bool CGatewayVCStoArvo3::ReadObjectValue(const DeviceLayerPath& path, const SObjectAddress& /*address*/, uint16_t index,
                                         uint8_t subIndex, uint8_t size, uint32_t& value, CErrorInfo& errorInfo)
{
    value = 0;
    return ReadObjectChecked(path, index, subIndex, &value, size, &errorInfo);
}

bool CGatewayVCStoArvo3::WriteObjectValue(const DeviceLayerPath& path, const SObjectAddress& /*address*/,
                                          uint16_t index, uint8_t subIndex, uint8_t size, uint32_t value,
                                          CErrorInfo& errorInfo)
{
    // Little-endian host: the value's low bytes come first.
    return WriteObjectChecked(path, index, subIndex, &value, size, &errorInfo);
}

bool CGatewayVCStoArvo3::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& /*address*/, uint16_t index,
                                         uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                         CErrorInfo& errorInfo)
{
    return ReadObject(path, index, subIndex, buffer, length, &bytesRead, &errorInfo);
}

bool CGatewayVCStoArvo3::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& /*address*/,
                                          uint16_t index, uint8_t subIndex, const void* data, uint32_t length,
                                          uint32_t& bytesWritten, CErrorInfo& errorInfo)
{
    return WriteObject(path, index, subIndex, data, length, &bytesWritten, &errorInfo);
}

void CGatewayVCStoArvo3::ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const
{
    ReportError(&errorInfo, code);
}

// ---- object access ----

bool CGatewayVCStoArvo3::ReadObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                             void* buffer, uint32_t length, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::ReadObject, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &length, sizeof length);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    if (buffer != nullptr && length > 0) {
        if (result) {
            command->GetReturnParameterData(1, buffer, length);
        } else {
            // The pre-built command still holds the data of the read before it.
            std::memset(buffer, 0, length);
        }
    }
    return result;
}

bool CGatewayVCStoArvo3::WriteObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                              const void* data, uint32_t length, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::WriteObject, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, data, length);
    command->SetParameterData(3, &length, sizeof length);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo3::ReadObjectChecked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                                           uint32_t length, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return ReadObjectExpedited(path, index, subIndex, buffer, length, errorInfo);
}

bool CGatewayVCStoArvo3::WriteObjectChecked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                            const void* data, uint32_t length, CErrorInfo* errorInfo)
{
    uint32_t written = 0;
    if (!WriteObject(path, index, subIndex, data, length, &written, errorInfo)) {
        return false;
    }
    if (written != length) {
        ReportError(errorInfo, k_Error_BadDataSizeReceived);
        return false;
    }
    return true;
}

bool CGatewayVCStoArvo3::WriteObjectUInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                           uint16_t value, CErrorInfo* errorInfo)
{
    return WriteObjectChecked(path, index, subIndex, &value, sizeof value, errorInfo);
}

bool CGatewayVCStoArvo3::WriteObjectUInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                           uint32_t value, CErrorInfo* errorInfo)
{
    return WriteObjectChecked(path, index, subIndex, &value, sizeof value, errorInfo);
}

bool CGatewayVCStoArvo3::ReadObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                                    uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo)
{
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    if (length <= kExpeditedLimit) {
        const bool result = ReadObjectExpedited(path, index, subIndex, buffer, length, errorInfo);
        if (result && bytesRead != nullptr) {
            *bytesRead = length;
        }
        return result;
    }
    if (GetLockingMode() != 0) {
        ReportError(errorInfo, k_Error_CommandAbortedByUser);
        return false;
    }
    return ReadSegments(path, index, subIndex, static_cast<uint8_t*>(buffer), length, bytesRead, errorInfo);
}

bool CGatewayVCStoArvo3::WriteObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const void* data,
                                     uint32_t length, uint32_t* bytesWritten, CErrorInfo* errorInfo)
{
    if (bytesWritten != nullptr) {
        *bytesWritten = 0;
    }
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    if (length <= kExpeditedLimit) {
        const bool result = WriteObjectExpedited(path, index, subIndex, data, length, errorInfo);
        if (result && bytesWritten != nullptr) {
            *bytesWritten = length;
        }
        return result;
    }
    if (GetLockingMode() != 0) {
        ReportError(errorInfo, k_Error_CommandAbortedByUser);
        return false;
    }
    return WriteSegments(path, index, subIndex, static_cast<const uint8_t*>(data), length, bytesWritten, errorInfo);
}

SSegmentSteps CGatewayVCStoArvo3::TransferSteps(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                CErrorInfo* errorInfo)
{
    SSegmentSteps steps;
    steps.readSegment = [this, &path, errorInfo](bool toggle, uint8_t* position, uint32_t room) {
        SUploadSegment segment;
        bool more = false;
        segment.read = SegmentRead(path, toggle, more, position, room, segment.carried, errorInfo);
        segment.last = !more;
        return segment;
    };
    steps.writeSegment = [this, &path, errorInfo](bool toggle, const uint8_t* position, uint32_t count, bool last) {
        SDownloadSegment segment;
        segment.written = SegmentWrite(path, toggle, !last, position, count, segment.taken, segment.maxNext, errorInfo);
        return segment;
    };
    steps.abort = [this, &path, index, subIndex](uint32_t code) { return AbortTransfer(path, index, subIndex, code); };
    steps.locked = [this] { return GetLockingMode() != 0; };
    steps.report = [this, errorInfo](uint32_t code) { ReportError(errorInfo, code); };
    return steps;
}

bool CGatewayVCStoArvo3::ReadSegments(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t* buffer,
                                      uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo)
{
    if (DeviceCommandOf(DeviceCommand::InitiateSegmentedRead) == nullptr) {
        return false;
    }
    uint32_t dataRead = 0;
    uint32_t completeSize = 0;
    if (!InitiateSegmentedRead(path, index, subIndex, buffer, length, dataRead, completeSize, errorInfo)) {
        return false;
    }
    // The first answer's data stand at the buffer's start; the segments follow them.
    uint32_t count = 0;
    const bool result = ReadSegmentsAfterInitiate(kArvo3SegmentValues, TransferSteps(path, index, subIndex, errorInfo),
                                                  buffer, length, dataRead, completeSize, count);
    if (bytesRead != nullptr) {
        *bytesRead = count;
    }
    return result;
}

bool CGatewayVCStoArvo3::WriteSegments(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                       const uint8_t* data, uint32_t length, uint32_t* bytesWritten,
                                       CErrorInfo* errorInfo)
{
    if (DeviceCommandOf(DeviceCommand::InitiateSegmentedWrite) == nullptr) {
        return false;
    }
    uint32_t dataWritten = 0;
    uint32_t dataSizeMax = 0;
    if (!InitiateSegmentedWrite(path, index, subIndex, data, length, length, dataWritten, dataSizeMax, errorInfo)) {
        return false;
    }
    // The initiate carried the data's start; the segments carry the rest, each at most what the
    // device said one can.
    const uint32_t first = std::min(dataWritten, length);
    SSegmentValues values = kArvo3SegmentValues;
    if (dataSizeMax != 0) {
        values.maxSegmentBytes = dataSizeMax;
    }
    uint32_t count = 0;
    const bool result = WriteObjectSegments(values, TransferSteps(path, index, subIndex, errorInfo), data + first,
                                            length - first, count);
    if (bytesWritten != nullptr) {
        *bytesWritten = first + count;
    }
    return result;
}

bool CGatewayVCStoArvo3::InitiateSegmentedRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                               void* buffer, uint32_t dataSize, uint32_t& dataRead,
                                               uint32_t& completeSize, CErrorInfo* errorInfo)
{
    dataRead = 0;
    completeSize = 0;
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::InitiateSegmentedRead, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &dataSize, sizeof dataSize);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    command->GetReturnParameterData(1, &completeSize, sizeof completeSize);
    command->GetReturnParameterData(2, &dataRead, sizeof dataRead);
    if (buffer != nullptr && dataSize > 0) {
        command->GetReturnParameterData(3, buffer, dataSize);
    }
    return result;
}

bool CGatewayVCStoArvo3::SegmentRead(const DeviceLayerPath& path, bool toggle, bool& moreSegments, void* buffer,
                                     uint32_t dataSize, uint32_t& dataRead, CErrorInfo* errorInfo)
{
    moreSegments = false;
    dataRead = 0;
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::SegmentRead, path);
    if (command == nullptr) {
        return false;
    }
    const uint8_t toggleValue = toggle ? 1 : 0;
    command->SetParameterData(0, &toggleValue, sizeof toggleValue);
    command->SetParameterData(1, &dataSize, sizeof dataSize);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    uint8_t more = 0;
    command->GetReturnParameterData(1, &more, sizeof more);
    command->GetReturnParameterData(2, &dataRead, sizeof dataRead);
    if (buffer != nullptr && dataSize > 0) {
        command->GetReturnParameterData(3, buffer, dataSize);
    }
    moreSegments = more != 0;
    return result;
}

bool CGatewayVCStoArvo3::InitiateSegmentedWrite(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                const void* data, uint32_t dataSize, uint32_t completeSize,
                                                uint32_t& dataWritten, uint32_t& dataSizeMax, CErrorInfo* errorInfo)
{
    dataWritten = 0;
    dataSizeMax = 0;
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::InitiateSegmentedWrite, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &completeSize, sizeof completeSize);
    command->SetParameterData(3, &dataSize, sizeof dataSize);
    command->SetParameterData(4, data, dataSize);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    command->GetReturnParameterData(1, &dataSizeMax, sizeof dataSizeMax);
    command->GetReturnParameterData(2, &dataWritten, sizeof dataWritten);
    return result;
}

bool CGatewayVCStoArvo3::SegmentWrite(const DeviceLayerPath& path, bool toggle, bool moreSegments, const void* data,
                                      uint32_t dataSize, uint32_t& dataWritten, uint32_t& dataSizeMax,
                                      CErrorInfo* errorInfo)
{
    dataWritten = 0;
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::SegmentWrite, path);
    if (command == nullptr) {
        return false;
    }
    const uint8_t toggleValue = toggle ? 1 : 0;
    const uint8_t moreValue = moreSegments ? 1 : 0;
    command->SetParameterData(0, &toggleValue, sizeof toggleValue);
    command->SetParameterData(1, &moreValue, sizeof moreValue);
    command->SetParameterData(2, &dataSize, sizeof dataSize);
    command->SetParameterData(3, data, dataSize);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    command->GetReturnParameterData(1, &dataWritten, sizeof dataWritten);
    uint32_t newMax = 0;
    if (command->GetReturnParameterData(2, &newMax, sizeof newMax) && newMax != 0) {
        dataSizeMax = newMax;
    }
    return result;
}

bool CGatewayVCStoArvo3::AbortTransfer(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                       uint32_t abortCode)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::AbortTransfer, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &index, sizeof index);
    command->SetParameterData(1, &subIndex, sizeof subIndex);
    command->SetParameterData(2, &abortCode, sizeof abortCode);
    return RunDeviceCommand(*command, path, nullptr);
}

// ---- slave controller registers and EtherCAT state machine ----

bool CGatewayVCStoArvo3::WriteRegister(const DeviceLayerPath& path, uint16_t address, uint16_t length, const void* data,
                                       uint16_t* lengthWritten, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::WriteRegister, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &address, sizeof address);
    command->SetParameterData(1, &length, sizeof length);
    command->SetParameterData(2, data, length);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    if (lengthWritten != nullptr) {
        *lengthWritten = 0;
        command->GetReturnParameterData(1, lengthWritten, sizeof *lengthWritten);
    }
    return result;
}

bool CGatewayVCStoArvo3::ReadRegister(const DeviceLayerPath& path, uint16_t address, uint16_t length, void* buffer,
                                      uint16_t* lengthRead, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::ReadRegister, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &address, sizeof address);
    command->SetParameterData(1, &length, sizeof length);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    if (lengthRead != nullptr) {
        *lengthRead = 0;
        command->GetReturnParameterData(1, lengthRead, sizeof *lengthRead);
    }
    if (buffer != nullptr && length > 0) {
        command->GetReturnParameterData(2, buffer, length);
    }
    return result;
}

bool CGatewayVCStoArvo3::ReadRegisterExact(const DeviceLayerPath& path, uint16_t address, uint16_t length, void* buffer,
                                           CErrorInfo* errorInfo)
{
    uint16_t lengthRead = 0;
    if (!ReadRegister(path, address, length, buffer, &lengthRead, errorInfo)) {
        return false;
    }
    if (lengthRead != length) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CGatewayVCStoArvo3::InitEsm(const DeviceLayerPath& path, uint32_t vendorId, uint32_t productCode,
                                 uint32_t revisionNo, uint64_t smMBoxOut, uint64_t smMBoxIn, uint64_t smOutputs,
                                 uint64_t smInputs, const std::array<uint8_t, 16>& fmmu0,
                                 const std::array<uint8_t, 16>& fmmu1, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::InitEsm, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &vendorId, sizeof vendorId);
    command->SetParameterData(1, &productCode, sizeof productCode);
    command->SetParameterData(2, &revisionNo, sizeof revisionNo);
    command->SetParameterData(3, &smMBoxOut, sizeof smMBoxOut);
    command->SetParameterData(4, &smMBoxIn, sizeof smMBoxIn);
    command->SetParameterData(5, &smOutputs, sizeof smOutputs);
    command->SetParameterData(6, &smInputs, sizeof smInputs);
    command->SetParameterData(7, fmmu0.data(), static_cast<uint32_t>(fmmu0.size()));
    command->SetParameterData(8, fmmu1.data(), static_cast<uint32_t>(fmmu1.size()));
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo3::ChangeEsmState(const DeviceLayerPath& path, uint16_t state, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(DeviceCommand::ChangeEsmState, path);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(0, &state, sizeof state);
    return RunDeviceCommand(*command, path, errorInfo);
}

}  // namespace arvo
