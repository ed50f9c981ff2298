// src/drivers/QorVci2Hndl.cpp
#include "drivers/QorVci2Hndl.h"

#include "drivers/QorVciHndl.h"
#include "drivers/RegistryValueText.h"
#include "drivers/deviceinfo/IxxatDeviceInfo.h"
#include "platform/Registry.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace arvo {

namespace {

constexpr const char* k_SkippedBoard = "0198";
constexpr uint16_t k_QueueSize = 100;
constexpr uint16_t k_ReceiveTimeStampResolution = 100;
constexpr uint16_t k_DrainChunk = 13;

std::string WithoutTrailingSpace(std::string text)
{
    const size_t end = text.find_last_not_of(" \t\r\n\f\v");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

bool IsDecimal(const std::string& text)
{
    return !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool ReadVci2BoardsFromRegistry(DeviceInfoList<CIxxatDeviceInfo>& records)
{
    CRegistryKey boards;
    std::vector<std::string> subkeys;
    if (CRegistryKey::Open(RegistryHive::LocalMachine, CQorVci2Hndl::k_BoardsKey, boards) != RegistryStatus::Ok ||
        boards.EnumSubKeys(subkeys) != RegistryStatus::Ok) {
        return false;
    }
    bool listed = false;
    for (const std::string& subkey : subkeys) {
        // A board number must be a number: anything else names no board (and is no 0198 either).
        if (subkey == k_SkippedBoard || !IsDecimal(subkey)) {
            continue;
        }
        const std::string path = std::string(CQorVci2Hndl::k_BoardsKey) + "\\" + subkey;
        std::string boardText;
        std::string enabled;
        if (ReadRegistryValueText(path, "", boardText) != 0 || ReadRegistryValueText(path, "ENABLED", enabled) != 0 ||
            std::strtoul(enabled.c_str(), nullptr, 16) == 0) {
            continue;
        }
        auto record = std::make_unique<CVci2DeviceInfo>();
        record->m_boardText = WithoutTrailingSpace(boardText);
        (void)record->SetName("IXXAT_" + record->m_boardText);
        record->m_boardNumber = static_cast<uint16_t>(std::strtoul(subkey.c_str(), nullptr, 10));
        records.push_back(std::move(record));
        listed = true;
    }
    return listed;
}

CQorVci2Hndl::~CQorVci2Hndl()
{
    (void)m_library.Release();
}

bool CQorVci2Hndl::LoadDriverLibrary()
{
    return m_library.Load("Vci11un6.dll", vci2::k_EntryNames);
}

void CQorVci2Hndl::ShareOpenStateOf(const CQorVci2Hndl& other)
{
    m_board = other.m_board;
    m_canNumber = other.m_canNumber;
    m_receiveQueue = other.m_receiveQueue;
    m_transmitQueue = other.m_transmitQueue;
    m_started = other.m_started;
}

bool CQorVci2Hndl::GetDeviceInfos(DeviceInfoList<CIxxatDeviceInfo>& records)
{
    const bool listed = ReadVci2BoardsFromRegistry(records);
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    const auto prepare = Entry<vci2::PrepareBoardFn>(vci2::PrepareBoard);
    for (const std::unique_ptr<CIxxatDeviceInfo>& held : records) {
        auto* record = dynamic_cast<CVci2DeviceInfo*>(held.get());
        if (record == nullptr) {
            continue;
        }
        const vci2::Result board =
            prepare(record->m_boardText.c_str(), record->m_boardNumber, nullptr, 0, nullptr, nullptr, nullptr);
        if (board < 0) {
            continue;  // nothing was prepared, so nothing is cancelled
        }
        vci2::SBoardInfo info{};
        if (Entry<vci2::ReadBoardInfoFn>(vci2::ReadBoardInfo)(static_cast<uint16_t>(board), &info) == vci2::k_Ok) {
            for (uint8_t can = 0; can < info.controllerCount; ++can) {
                record->ChannelNames().push_back("CAN" + std::to_string(can));
            }
        }
        (void)Entry<vci2::CancelBoardFn>(vci2::CancelBoard)(static_cast<uint16_t>(board));
    }
    return listed;
}

bool CQorVci2Hndl::OpenInterface(const CVci2DeviceInfo& record)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_board >= 0) {
        return true;
    }
    const vci2::Result board = Entry<vci2::PrepareBoardFn>(vci2::PrepareBoard)(
        record.m_boardText.c_str(), record.m_boardNumber, nullptr, 0, nullptr, nullptr, nullptr);
    if (board < 0 || board > INT16_MAX) {
        return false;
    }
    m_board = static_cast<int16_t>(board);
    return true;
}

bool CQorVci2Hndl::CloseInterface()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_board < 0 || Entry<vci2::CancelBoardFn>(vci2::CancelBoard)(static_cast<uint16_t>(m_board)) != vci2::k_Ok) {
        return false;
    }
    m_board = -1;
    return true;
}

bool CQorVci2Hndl::ReadControllerCount(uint8_t& count) const
{
    vci2::SBoardInfo info{};
    if (m_board < 0 ||
        Entry<vci2::ReadBoardInfoFn>(vci2::ReadBoardInfo)(static_cast<uint16_t>(m_board), &info) != vci2::k_Ok) {
        return false;
    }
    count = info.controllerCount;
    return true;
}

bool CQorVci2Hndl::OpenPort(std::string portName)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    uint8_t controllers = 0;
    uint32_t can = 0;
    uint8_t btr0 = 0;
    uint8_t btr1 = 0;
    // A CAN number the board does not have fails the open; the library stays loaded.
    if (!ReadControllerCount(controllers) || !IxxatBusNumberOf(portName, can) || can >= controllers ||
        !IxxatBusTiming(m_bitRate, true, btr0, btr1)) {
        return false;
    }
    m_canNumber = static_cast<uint8_t>(can);
    const auto board = static_cast<uint16_t>(m_board);
    const auto configQueue = Entry<vci2::ConfigQueueFn>(vci2::ConfigQueue);
    m_started =
        Entry<vci2::InitCanFn>(vci2::InitCan)(board, m_canNumber, btr0, btr1, 0) == vci2::k_Ok &&
        Entry<vci2::SetAccMaskFn>(vci2::SetAccMask)(board, m_canNumber, 0, 0) == vci2::k_Ok &&
        configQueue(board, m_canNumber, vci2::k_QueueTransmit, k_QueueSize, 0, 0, 0, &m_transmitQueue) == vci2::k_Ok &&
        configQueue(board, m_canNumber, vci2::k_QueueReceive, k_QueueSize, 0, 0, k_ReceiveTimeStampResolution,
                    &m_receiveQueue) == vci2::k_Ok &&
        Entry<vci2::AssignRxQueObjFn>(vci2::AssignRxQueObj)(board, m_receiveQueue, vci2::k_AssignAccept, 0, 0) ==
            vci2::k_Ok &&
        Entry<vci2::CanFn>(vci2::StartCan)(board, m_canNumber) == vci2::k_Ok;
    return m_started;
}

bool CQorVci2Hndl::ClosePort()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    // A port that is not open has nothing to close.
    if (m_board < 0 || !m_started ||
        Entry<vci2::CanFn>(vci2::ResetCan)(static_cast<uint16_t>(m_board), m_canNumber) != vci2::k_Ok) {
        return false;
    }
    m_started = false;
    return true;
}

bool CQorVci2Hndl::RestartAfterStatusErrors(bool& erroneous)
{
    erroneous = false;
    vci2::SCanStatus status{};
    if (m_board < 0 || Entry<vci2::ReadCanStatusFn>(vci2::ReadCanStatus)(static_cast<uint16_t>(m_board), m_canNumber,
                                                                         &status) != vci2::k_Ok) {
        return false;
    }
    erroneous = (status.status & (vci2::k_StatusDataOverrun | vci2::k_StatusBusOff)) != 0;
    if (!erroneous) {
        return true;
    }
    const auto board = static_cast<uint16_t>(m_board);
    return Entry<vci2::CanFn>(vci2::ResetCan)(board, m_canNumber) == vci2::k_Ok &&
           Entry<vci2::CanFn>(vci2::StartCan)(board, m_canNumber) == vci2::k_Ok;
}

bool CQorVci2Hndl::ResetPort()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_board < 0) {
        return false;
    }
    bool erroneous = false;
    (void)RestartAfterStatusErrors(erroneous);
    const auto board = static_cast<uint16_t>(m_board);
    const auto waiting = static_cast<int16_t>(Entry<vci2::ReadQueStatusFn>(vci2::ReadQueStatus)(board, m_receiveQueue));
    int32_t left = waiting;
    vci2::SObject objects[k_DrainChunk] = {};
    while (left > 0) {
        const auto chunk = static_cast<uint16_t>(left < k_DrainChunk ? left : k_DrainChunk);
        const vci2::Result read = Entry<vci2::ReadQueObjFn>(vci2::ReadQueObj)(board, m_receiveQueue, chunk, objects);
        if (read < 0) {
            return false;
        }
        if (read == 0) {
            break;
        }
        left -= read;
    }
    return true;
}

bool CQorVci2Hndl::RecoverBus()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    bool erroneous = false;
    return RestartAfterStatusErrors(erroneous);
}

bool CQorVci2Hndl::GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs)
{
    if (bitRate != nullptr) {
        *bitRate = m_bitRate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = m_timeoutMs;
    }
    return true;
}

bool CQorVci2Hndl::SetPortSettings(uint32_t bitRate, uint32_t timeoutMs)
{
    m_bitRate = bitRate;
    m_timeoutMs = timeoutMs;
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    uint8_t controllers = 0;
    uint8_t btr0 = 0;
    uint8_t btr1 = 0;
    if (!ReadControllerCount(controllers) || m_canNumber >= controllers) {
        return false;
    }
    const auto board = static_cast<uint16_t>(m_board);
    return Entry<vci2::CanFn>(vci2::ResetCan)(board, m_canNumber) == vci2::k_Ok &&
           IxxatBusTiming(bitRate, false, btr0, btr1) &&
           Entry<vci2::InitCanFn>(vci2::InitCan)(board, m_canNumber, btr0, btr1, 0) == vci2::k_Ok &&
           Entry<vci2::CanFn>(vci2::StartCan)(board, m_canNumber) == vci2::k_Ok;
}

bool CQorVci2Hndl::WriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                              uint32_t dataLength)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_board < 0) {
        return false;
    }
    const auto board = static_cast<uint16_t>(m_board);
    if (remote) {
        const uint8_t asked = dataLengthCode < k_CanMaxDataBytes ? dataLengthCode : k_CanMaxDataBytes;
        return Entry<vci2::RequestObjFn>(vci2::RequestObj)(board, m_transmitQueue, identifier, asked) == vci2::k_Ok;
    }
    // Never more bytes than the caller gave: a frame without data is sent with none.
    uint8_t bytes[k_CanMaxDataBytes] = {};
    const uint32_t count = data == nullptr ? 0 : CanBytesToSend(dataLengthCode, dataLength);
    if (count != 0) {
        std::memcpy(bytes, data, count);
    }
    return Entry<vci2::TransmitObjFn>(vci2::TransmitObj)(board, m_transmitQueue, identifier,
                                                         static_cast<uint8_t>(count), bytes) == vci2::k_Ok;
}

bool CQorVci2Hndl::ReadObjects(bool filtered, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                               const SCanReadOutputs& outputs)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    // A controller that was never started or was reset by ClosePort receives nothing; what its
    // queue still holds came before the close and is no answer to anyone now.
    if (m_board < 0 || !m_started || !outputs.IsComplete() || timeoutMs == 0) {
        return false;
    }
    const auto board = static_cast<uint16_t>(m_board);
    const auto queueStatus = Entry<vci2::ReadQueStatusFn>(vci2::ReadQueStatus);
    const auto readObject = Entry<vci2::ReadQueObjFn>(vci2::ReadQueObj);
    CCanReadDeadline deadline(timeoutMs);
    for (;;) {
        // The library offers no wait: the receive queue is polled every millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        vci2::SObject object{};
        if (queueStatus(board, m_receiveQueue) > 0 && readObject(board, m_receiveQueue, 1, &object) == vci2::k_Ok) {
            const uint32_t identifier = object.identifier & 0x7FF;
            const bool remote = (object.lengthAndRemote & vci2::k_ObjectRemote) != 0;
            const auto code = static_cast<uint8_t>(object.lengthAndRemote & vci2::k_ObjectLengthMask);
            if (!filtered) {
                outputs.Take(identifier, remote, code, object.data, code);
                return true;
            }
            if (remote == wantedRemote && identifier == wantedIdentifier) {
                outputs.Take(identifier, remote, code, object.data, remote ? 0 : code);
                return true;
            }
        }
        if (deadline.HasPassed()) {
            return false;
        }
    }
}

bool CQorVci2Hndl::ReadFrame(uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                             std::vector<uint8_t>* data, uint32_t* dataLength)
{
    return ReadObjects(false, 0, false, timeoutMs, {identifier, remote, dataLengthCode, data, dataLength});
}

bool CQorVci2Hndl::ReadFilteredFrame(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                                     uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                     std::vector<uint8_t>* data, uint32_t* dataLength)
{
    return ReadObjects(true, wantedIdentifier, wantedRemote, timeoutMs,
                       {identifier, remote, dataLengthCode, data, dataLength});
}

}  // namespace arvo
