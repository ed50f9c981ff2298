// src/firmware/download/Arvo4FirmwareDownloadCommunication.cpp
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"

#include "catalogue/Command_DCS_Arvo4.h"
#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_EtherCat.h"
#include "core/Command_VCS_Firmware.h"
#include "core/Command_VCS_Scanning.h"
#include "core/DeviceCommandIds.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/download/DownloadCommands.h"
#include "firmware/download/EsiFileParameter.h"
#include "vcs/CommunicationModelInterface.h"

#include <cstring>
#include <vector>

namespace arvo {

namespace dc = download_commands;

namespace {

constexpr uint16_t k_StateInit = 1;
constexpr uint16_t k_StatePreOperational = 2;
constexpr uint16_t k_StateBootstrap = 3;

}  // namespace

CArvo4FirmwareDownloadCommunication::CArvo4FirmwareDownloadCommunication() : m_clock(CDownloadClock::GetSystemClock())
{}

CArvo4FirmwareDownloadCommunication::~CArvo4FirmwareDownloadCommunication() = default;

void CArvo4FirmwareDownloadCommunication::SetClock(std::shared_ptr<CDownloadClock> clock)
{
    m_clock = clock != nullptr ? std::move(clock) : CDownloadClock::GetSystemClock();
}

bool CArvo4FirmwareDownloadCommunication::Execute(CCommandRoot& command, uint32_t* errorCode)
{
    if (GetCommunicationModel() == nullptr)
        return false;
    const bool executed = GetCommunicationModel()->ExecuteCommand(&command, GetKeyHandle(), 0);
    dc::TakeErrorCode(command, errorCode);
    return executed;
}

bool CArvo4FirmwareDownloadCommunication::ReadData(void* buffer, uint32_t count, uint32_t* errorCode)
{
    std::string name;
    return GetInterfaceName(name) &&
           dc::ReadRaw(*GetCommunicationModel(), GetKeyHandle(), name, buffer, count, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::WriteData(const void* buffer, uint32_t count, uint32_t* errorCode)
{
    std::string name;
    return GetInterfaceName(name) &&
           dc::WriteRaw(*GetCommunicationModel(), GetKeyHandle(), name, buffer, count, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t count,
                                                     uint32_t* errorCode)
{
    return ReadObjectWithStack(GetLayerParameters(), index, subIndex, buffer, count, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::ReadObjectWithStack(const CLayerParameterStack& stack, uint16_t index,
                                                              uint8_t subIndex, void* buffer, uint32_t count,
                                                              uint32_t* errorCode)
{
    return GetCommunicationModel() != nullptr &&
           dc::ReadObject(*GetCommunicationModel(), GetKeyHandle(), stack, index, subIndex, buffer, count, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::ReadObjectOfNode(uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                                           void* buffer, uint32_t count, uint32_t* errorCode)
{
    CLayerParameterStack stack;
    PushNodeIdParameter(stack, nodeId);
    return ReadObjectWithStack(stack, index, subIndex, buffer, count, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::WriteObject(uint16_t index, uint8_t subIndex, const void* data,
                                                      uint32_t count, uint32_t* errorCode)
{
    return WriteObjectWithStack(GetLayerParameters(), index, subIndex, data, count, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::WriteObjectWithStack(const CLayerParameterStack& stack, uint16_t index,
                                                               uint8_t subIndex, const void* data, uint32_t count,
                                                               uint32_t* errorCode)
{
    return GetCommunicationModel() != nullptr &&
           dc::WriteObject(*GetCommunicationModel(), GetKeyHandle(), stack, index, subIndex, data, count, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::WriteMaskedObject(uint16_t index, uint8_t subIndex, const void* data,
                                                            uint32_t count, uint32_t* errorCode)
{
    return GetCommunicationModel() != nullptr &&
           dc::WriteObject(*GetCommunicationModel(), GetKeyHandle(), GetLayerParameters(), index, subIndex, data, count,
                           errorCode, true);
}

bool CArvo4FirmwareDownloadCommunication::ReadStatusword()
{
    uint16_t statusword = 0;
    return ReadObject(k_Cia402_Statusword, 0, &statusword, sizeof statusword, nullptr);
}

bool CArvo4FirmwareDownloadCommunication::InitiateSegmentedWrite(uint16_t index, uint8_t subIndex, uint32_t size,
                                                                 uint32_t* errorCode)
{
    CCommand_DCS_Arvo4 command(k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedWrite);
    command.SetParameterData(0, &index, sizeof index);
    command.SetParameterData(1, &subIndex, sizeof subIndex);
    command.SetParameterData(2, &size, sizeof size);
    command.SetLayerParameterStack(GetLayerParameters());
    return Execute(command, errorCode);
}

uint8_t CArvo4FirmwareDownloadCommunication::SegmentControlByte(uint32_t toggle, uint32_t last)
{
    return static_cast<uint8_t>(((last << 1) & 2) | (toggle & 1));
}

bool CArvo4FirmwareDownloadCommunication::SegmentedWrite(bool toggle, bool last, const void* data, uint32_t length,
                                                         uint32_t& written, uint32_t* errorCode)
{
    CCommand_DCS_Arvo4 command(k_DcsGroup_Arvo4 | k_DcsDrive_SegmentedWrite);
    const uint8_t control = SegmentControlByte(toggle, last);
    command.SetParameterData(0, &control, sizeof control);
    command.SetParameterData(1, data, length);
    command.SetLayerParameterStack(GetLayerParameters());
    const bool executed = Execute(command, errorCode);
    written = executed ? dc::ReturnU32(command, 2) : 0;
    return executed;
}

bool CArvo4FirmwareDownloadCommunication::InitiateSegmentedWriteFile(uint32_t password, const std::string& fileName,
                                                                     uint32_t* errorCode)
{
    CCommand_DCS_Arvo4 command(k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedWriteFile);
    command.SetParameterData(0, &password, sizeof password);
    if (CParameter* value = command.GetParameter(0))
        value->SetSensitive(true);  // a password stays out of the trace lines, even the empty one
    command.SetParameterData(1, fileName.data(), static_cast<uint32_t>(fileName.size()));
    command.SetLayerParameterStack(GetLayerParameters());
    return Execute(command, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::SegmentWriteFile(uint32_t segment, bool moreSegments, const void* data,
                                                           uint32_t length, uint32_t& written, bool& busy,
                                                           uint32_t& perMille, uint32_t* errorCode)
{
    CCommand_DCS_Arvo4 command(k_DcsGroup_Arvo4 | k_DcsDrive_SegmentWriteFile);
    const uint32_t more = moreSegments ? 1 : 0;
    command.SetParameterData(0, &segment, sizeof segment);
    command.SetParameterData(1, &more, sizeof more);
    command.SetParameterData(2, data, length);
    command.SetLayerParameterStack(GetLayerParameters());
    const bool executed = Execute(command, errorCode);
    written = executed ? dc::ReturnU32(command, 1) : 0;
    busy = executed && dc::ReturnU32(command, 2) != 0;
    perMille = executed ? dc::ReturnU32(command, 3) : 0;
    return executed;
}

bool CArvo4FirmwareDownloadCommunication::CleanupCommunication(uint32_t cleanupCanPassive, uint32_t* errorCode)
{
    CCommand_VCS_Firmware command(k_Vcs_CleanupCommunication);
    command.SetParameterData(0, &cleanupCanPassive, sizeof cleanupCanPassive);
    return Execute(command, errorCode);
}

CLayerParameterStack CArvo4FirmwareDownloadCommunication::PositionStack()
{
    const uint16_t position = GetPositionAddress();
    CLayerParameterSet set(dc::k_DeviceLayer);
    set.AddParameter("PositionAddr", &position, sizeof position, 0);
    CLayerParameterStack stack;
    stack.PushParameterSet(set);
    return stack;
}

bool CArvo4FirmwareDownloadCommunication::ReadApplicationLayerStatus(uint16_t& status, uint32_t* errorCode)
{
    CCommand_VCS_EtherCat command(k_Vcs_ReadApplicationLayerStatus);
    command.SetLayerParameterStack(PositionStack());
    if (!Execute(command, errorCode))
        return false;
    status = static_cast<uint16_t>(dc::ReturnU32(command, 0));
    return true;
}

bool CArvo4FirmwareDownloadCommunication::IsAlStatusReadable()
{
    uint16_t status = 0;
    return ReadApplicationLayerStatus(status, nullptr);
}

bool CArvo4FirmwareDownloadCommunication::ChangeEsmState(uint16_t state, uint32_t* errorCode)
{
    CCommand_VCS_EtherCat command(k_Vcs_ChangeEsmState);
    command.SetParameterData(0, &state, sizeof state);
    command.SetLayerParameterStack(PositionStack());
    return Execute(command, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::ChangeToState(uint16_t state, EsmPoll poll, uint32_t* errorCode)
{
    if (!ChangeEsmState(state, errorCode))
        return false;
    const uint32_t start = m_clock->GetTickCount();
    do {
        uint16_t status = 0;
        uint32_t readError = 0;
        const bool read = ReadApplicationLayerStatus(status, &readError);
        if (errorCode != nullptr)
            *errorCode = readError;
        if (read && status == state)
            return true;
        // A slave that reboots into the state drops frames for a while; only Init waits that out.
        if (!read && (poll == EsmPoll::StopAtFailedRead || readError != k_FrameNotReceived))
            return false;
        m_clock->Sleep(k_EsmPollPauseMs);
    } while (m_clock->GetTickCount() - start < k_EsmPollLimitMs);
    return false;
}

bool CArvo4FirmwareDownloadCommunication::ChangeToInit(uint32_t* errorCode)
{
    return ChangeToState(k_StateInit, EsmPoll::GoOnWhileFrameLost, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::ChangeToPreOperational(uint32_t* errorCode)
{
    return ChangeToState(k_StatePreOperational, EsmPoll::StopAtFailedRead, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::ChangeToBootstrap(uint32_t* errorCode)
{
    return ChangeToState(k_StateBootstrap, EsmPoll::StopAtFailedRead, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::InitializeEsm(const std::string& esiSource, uint32_t* errorCode)
{
    CCommand_VCS_Scanning vendorRead(k_Vcs_ScanningReadVendorId);
    vendorRead.SetLayerParameterStack(PositionStack());
    if (!Execute(vendorRead, errorCode))
        return false;
    if (esiSource.empty())
        return true;
    const uint32_t vendorId = dc::ReturnU32(vendorRead, 0);
    const uint16_t position = GetPositionAddress();
    const uint16_t station = GetStationId();

    CEsiFileParameter esi;
    uint32_t productCode = 0;
    uint32_t revision = 0;
    uint64_t syncManagers[4] = {};
    uint64_t bootStrap = 0;
    if (!esi.Load(esiSource) || !esi.GetIdentity(productCode, revision) ||
        !esi.GetSyncManagers(syncManagers[0], syncManagers[1], syncManagers[2], syncManagers[3]) ||
        !esi.GetBootStrap(bootStrap)) {
        if (errorCode != nullptr)
            *errorCode = k_BadFileContent;
        return false;
    }
    CCommand_DCS_Arvo4 command(k_DcsGroup_Arvo4 | k_DcsDrive_InitEsm);
    command.SetParameterData(0, &vendorId, sizeof vendorId);
    command.SetParameterData(1, &productCode, sizeof productCode);
    command.SetParameterData(2, &revision, sizeof revision);
    for (int32_t which = 0; which < 4; ++which)
        command.SetParameterData(3 + which, &syncManagers[which], sizeof syncManagers[which]);
    command.SetParameterData(7, nullptr, 0);
    command.SetParameterData(8, nullptr, 0);
    command.SetParameterData(9, &bootStrap, sizeof bootStrap);
    CLayerParameterSet set(dc::k_DeviceLayer);
    set.AddParameter("PositionAddr", &position, sizeof position, 0);
    set.AddParameter("StationId", &station, sizeof station, 0);
    command.AddLayerParameterSet(set);
    return Execute(command, errorCode);
}

bool CArvo4FirmwareDownloadCommunication::ReadDeviceName(uint8_t nodeId, std::string& name)
{
    CCommand_VCS_Scanning command(k_Vcs_ReadDeviceName);
    CLayerParameterStack stack;
    PushNodeIdParameter(stack, nodeId);
    command.SetLayerParameterStack(stack);
    if (!Execute(command, nullptr))
        return false;
    std::vector<char> text(command.GetReturnParameterLength(0), '\0');
    if (!text.empty())
        command.GetReturnParameterData(0, text.data(), static_cast<uint32_t>(text.size()));
    name.assign(text.data(), ::strnlen(text.data(), text.size()));
    return true;
}

uint8_t CArvo4FirmwareDownloadCommunication::GetNodeId()
{
    uint8_t nodeId = 0;
    if (!dc::FindDeviceParameter(GetCommunicationModel(), GetKeyHandle(), GetLayerParameters(), "NodeId", &nodeId,
                                 sizeof nodeId))
        return 0;
    return nodeId;
}

uint16_t CArvo4FirmwareDownloadCommunication::GetPositionAddress()
{
    uint16_t position = 0;
    if (!dc::FindDeviceParameter(GetCommunicationModel(), GetKeyHandle(), GetLayerParameters(), "PositionAddr",
                                 &position, sizeof position))
        return 0;
    return position;
}

uint16_t CArvo4FirmwareDownloadCommunication::GetStationId()
{
    uint16_t station = 0;
    if (!dc::FindDeviceParameter(GetCommunicationModel(), GetKeyHandle(), GetLayerParameters(), "StationId", &station,
                                 sizeof station))
        return 0;
    return station;
}

void CArvo4FirmwareDownloadCommunication::PushNodeIdParameter(CLayerParameterStack& stack, uint8_t nodeId)
{
    dc::PushNodeId(stack, nodeId);
}

void CArvo4FirmwareDownloadCommunication::SetWriteInhibitTime(uint32_t microseconds)
{
    if (GetCommunicationModel() != nullptr)
        GetCommunicationModel()->SetParameterData(dc::k_ModelLayer, GetKeyHandle(), "WriteInhibitTimeInMicroSeconds",
                                                  &microseconds, sizeof microseconds, nullptr);
}

}  // namespace arvo
