// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_Identity.cpp
//
// Handlers of the scanning commands: a node's identity (from the CiA 301 identity objects, or
// from the slave-information EEPROM on "EtherCAT-CoE"), its node id, station id and transfer
// rate, its reset, and the identify procedure through LSS switch state selective.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "gateways/vcs_dcs/common/CommandAnswer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace arvo {

namespace {

constexpr uint16_t kNodeIdObject = 0x2000;
constexpr uint16_t kStationAddressRegister = 0x0010;

constexpr uint32_t kLongNameLength = 256;
constexpr uint32_t kShortNameLength = 4;

constexpr uint16_t kSiiGeneralCategory = 30;
constexpr uint16_t kSiiGeneralLength = 32;
// The General category starts with the string indices of group, image, order number and name;
// the device name is the fourth.
constexpr size_t kSiiGeneralNameIndexByte = 3;

constexpr uint8_t kLssSwitchStateGlobal = 0x04;
constexpr uint8_t kLssSwitchSelectiveVendor = 0x40;
constexpr uint8_t kLssSwitchSelectiveAnswer = 0x44;
constexpr auto kIdentifySettleTime = std::chrono::milliseconds(100);
constexpr uint32_t kIdentifySupportedFrom = 0x01600000;  // software version 0x0160 in the upper half

// One identity value: its SII word on "EtherCAT-CoE" (0: none there) and its CiA 301 object.
struct IdentitySource {
    uint32_t siiWord;
    uint16_t index;
    uint8_t subIndex;
};

constexpr IdentitySource kVendorId{0x0008, k_Cia301_Identity, 1};
constexpr IdentitySource kProductCode{0x000A, k_Cia301_Identity, 2};
constexpr IdentitySource kRevisionNumber{0x000C, k_Cia301_Identity, 3};
constexpr IdentitySource kSerialNumber{0x000E, k_Cia301_Identity, 4};

std::array<uint8_t, 8> LssFrame(uint8_t commandSpecifier, uint32_t value)
{
    return {commandSpecifier,
            static_cast<uint8_t>(value),
            static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24),
            0,
            0,
            0};
}

// The text up to the first zero byte of what the device delivered.
std::string TextUpToZero(const uint8_t* data, size_t length)
{
    const uint8_t* end = std::find(data, data + length, uint8_t{0});
    return std::string(data, end);
}

template <class T>
T ArgumentOf(const CCommandRoot& command, int32_t index)
{
    T value{};
    command.GetParameterData(index, &value, sizeof value);
    return value;
}

}  // namespace

// ---- identity ----

bool CGatewayDriveToArvo4::ReadIdentityValue(CCommandRoot& command, const DeviceLayerPath& path, uint32_t siiWord,
                                             uint16_t index, uint8_t subIndex)
{
    CErrorInfo errorInfo;
    uint32_t value = 0;
    bool result = false;
    if (IsEtherCatProtocolStack(path)) {
        result = siiWord != 0 && ReadSiiEeprom(path, siiWord, &value, sizeof value, &errorInfo);
    } else {
        result = ReadSized(path, index, subIndex, &value, sizeof value, errorInfo);
    }
    return AnswerWithValue(command, result, value, errorInfo);
}

bool CGatewayDriveToArvo4::ReadVendorId(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadIdentityValue(command, path, kVendorId.siiWord, kVendorId.index, kVendorId.subIndex);
}

bool CGatewayDriveToArvo4::ReadDeviceType(CCommandRoot& command, const DeviceLayerPath& path)
{
    // The slave-information EEPROM keeps no device type: word 0 means none.
    return ReadIdentityValue(command, path, 0, k_Cia301_DeviceType, 0);
}

bool CGatewayDriveToArvo4::ReadProductCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadIdentityValue(command, path, kProductCode.siiWord, kProductCode.index, kProductCode.subIndex);
}

bool CGatewayDriveToArvo4::ReadRevisionNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadIdentityValue(command, path, kRevisionNumber.siiWord, kRevisionNumber.index, kRevisionNumber.subIndex);
}

bool CGatewayDriveToArvo4::ReadSerialNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadIdentityValue(command, path, kSerialNumber.siiWord, kSerialNumber.index, kSerialNumber.subIndex);
}

bool CGatewayDriveToArvo4::ReadSiiDeviceName(const DeviceLayerPath& path, std::string& name, CErrorInfo& errorInfo)
{
    std::array<uint8_t, kSiiGeneralLength> general{};
    uint16_t length = kSiiGeneralLength;
    if (!ReadSiiCategory(path, kSiiGeneralCategory, general.data(), length, &errorInfo)) {
        return false;
    }
    return ReadSiiString(path, general[kSiiGeneralNameIndexByte], name, &errorInfo);
}

bool CGatewayDriveToArvo4::ReadObjectDeviceName(const DeviceLayerPath& path, std::string& name, CErrorInfo& errorInfo)
{
    // One more zero byte than asked for, so that a full-length name still ends.
    std::array<uint8_t, kLongNameLength + 1> longName{};
    uint32_t bytesRead = 0;
    errorInfo.Reset();
    if (!SegmentedTransferLocked(&errorInfo) &&
        ReadObjectSegmented(path, k_Cia301_DeviceName, 0, longName.data(), kLongNameLength, &bytesRead, &errorInfo) &&
        bytesRead <= kLongNameLength) {
        name = TextUpToZero(longName.data(), bytesRead);
        return true;
    }
    // Some devices answer the name only expedited: up to four characters.
    std::array<uint8_t, kShortNameLength + 1> shortName{};
    errorInfo.Reset();
    if (ReadObject(path, k_Cia301_DeviceName, 0, shortName.data(), kShortNameLength, &bytesRead, &errorInfo) &&
        bytesRead <= kShortNameLength) {
        name = TextUpToZero(shortName.data(), bytesRead);
        return true;
    }
    return false;
}

bool CGatewayDriveToArvo4::ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    std::string name;
    const bool result = IsEtherCatProtocolStack(path) ? ReadSiiDeviceName(path, name, errorInfo)
                                                      : ReadObjectDeviceName(path, name, errorInfo);
    return AnswerWithName(command, result, name, errorInfo);
}

// ---- node settings ----

bool CGatewayDriveToArvo4::ReadNodeId(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = false;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
    } else {
        result = ReadSized(path, kNodeIdObject, 0, &nodeId, sizeof nodeId, errorInfo);
    }
    return AnswerWithValue(command, result, uint32_t{nodeId}, errorInfo);
}

bool CGatewayDriveToArvo4::WriteNodeId(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Written only: the node takes it after a store and a reset, which the host sends apart.
    const uint8_t nodeId = static_cast<uint8_t>(ArgumentOf<uint32_t>(command, 0));
    CErrorInfo errorInfo;
    bool result = false;
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
    } else if (!ArgumentFitsObject(command, 0, sizeof nodeId)) {
        ReportError(&errorInfo, k_Error_BadParameter);
    } else {
        result = WriteObjectExpedited(path, kNodeIdObject, 0, &nodeId, sizeof nodeId, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::ReadStationId(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t stationId = 0;
    uint16_t lengthRead = 0;
    const bool result =
        ReadRegister(path, kStationAddressRegister, sizeof stationId, &stationId, lengthRead, &errorInfo);
    return AnswerWithValue(command, result, stationId, errorInfo);
}

bool CGatewayDriveToArvo4::ReadTransferRate(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t rate = 0;
    const bool result = CGatewayVCStoArvo4::ReadTransferRate(path, rate, &errorInfo);
    return AnswerWithValue(command, result, rate, errorInfo);
}

bool CGatewayDriveToArvo4::ResetDevice(CCommandRoot& command, const DeviceLayerPath& path)
{
    const bool broadcast = ArgumentOf<uint32_t>(command, 0) != 0;
    const bool waitForReboot = ArgumentOf<uint32_t>(command, 1) != 0;
    CErrorInfo errorInfo;
    const bool result = CGatewayVCStoArvo4::ResetDevice(&command, path, broadcast, waitForReboot, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- identify ----

bool CGatewayDriveToArvo4::IsIdentifySupported(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    const uint32_t revisionNumber = ArgumentOf<uint32_t>(command, 0);
    const uint8_t supported = (revisionNumber & 0xFFFF0000u) >= kIdentifySupportedFrom ? 1 : 0;
    CErrorInfo none;
    SetCommandStatus(command, true, none);
    command.SetReturnParameterData(0, &supported, sizeof supported);
    return true;
}

bool CGatewayDriveToArvo4::StartIdentify(CCommandRoot& command, const DeviceLayerPath& path)
{
    const std::array<uint32_t, 4> identity = {ArgumentOf<uint32_t>(command, 0), ArgumentOf<uint32_t>(command, 1),
                                              ArgumentOf<uint32_t>(command, 2), ArgumentOf<uint32_t>(command, 3)};
    const uint16_t timeoutMs = ArgumentOf<uint16_t>(command, 4);

    // Every node stops, so that only the selected one answers on the bus.
    (void)SendNmtService(path, 0, k_Nmt_StopRemoteNode, nullptr);
    CErrorInfo errorInfo;
    bool result = FlushLssFrames(path, &errorInfo);
    if (result) {
        errorInfo.Reset();  // the flush ends on a read that timed out: no error of this command
    }
    for (size_t i = 0; i < identity.size() && result; ++i) {
        const std::array<uint8_t, 8> frame = LssFrame(static_cast<uint8_t>(kLssSwitchSelectiveVendor + i), identity[i]);
        result = GetDeviceCommand(DeviceCommand::SendLssFrame) != nullptr &&
                 SendLssFrame(path, frame.data(), static_cast<uint32_t>(frame.size()), &errorInfo);
    }
    if (result) {
        std::this_thread::sleep_for(kIdentifySettleTime);
        std::array<uint8_t, 8> answer{};
        result = GetDeviceCommand(DeviceCommand::ReadLssFrame) != nullptr &&
                 ReadLssFrame(path, timeoutMs, answer, &errorInfo) && answer[0] == kLssSwitchSelectiveAnswer;
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::StopIdentify(CCommandRoot& command, const DeviceLayerPath& path)
{
    const uint8_t mode = ArgumentOf<uint8_t>(command, 0);
    CErrorInfo errorInfo;
    bool result = false;
    if (GetDeviceCommand(DeviceCommand::SendLssFrame) != nullptr) {
        const std::array<uint8_t, 8> frame = {kLssSwitchStateGlobal, mode, 0, 0, 0, 0, 0, 0};
        result = SendLssFrame(path, frame.data(), static_cast<uint32_t>(frame.size()), &errorInfo) &&
                 SendNmtService(path, 0, k_Nmt_EnterPreOperational, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
