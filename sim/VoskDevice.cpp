// sim/VoskDevice.cpp
#include "sim/VoskDevice.h"

#include "sim/Arvo4Device.h"
#include "sim/ByteFields.h"
#include "sim/VoskObjects.h"

#include <algorithm>

namespace arvosim {

using namespace vosk;

namespace {

constexpr size_t kMaxSegment = 255;
constexpr uint8_t kToggle = 0x01;
constexpr uint8_t kLastSegment = 0x02;
constexpr size_t kMaxCanBytes = 8;
constexpr std::chrono::milliseconds kBootTime{2000};  // simulated time
constexpr uint16_t kIpmTrajectoryRunning = 0x8000;
constexpr uint16_t kIpmOverflowError = 0x0200;
constexpr uint16_t kControlwordIpmStart = 0x0010;
constexpr uint16_t kControlwordHalt = 0x0100;
constexpr size_t kPvtRecordSize = 8;

SDriveObjects VoskDriveObjects()
{
    return {0, kHomePosition, kHomeOffset, kCurrentActual, 0, 0, 0, 0};
}

}  // namespace

CVoskDevice::CVoskDevice(const CSimClock& clock, uint8_t nodeId) : CVoskDevice(clock, nodeId, VoskObjectTable())
{}

CVoskDevice::CVoskDevice(const CSimClock& clock, uint8_t nodeId, std::span<const SObjectDefinition> table)
    : m_clock(clock), m_nodeId(nodeId), m_dictionary(table), m_drive(m_dictionary, VoskDriveObjects())
{
    m_dictionary.StorePersistent();
    m_drive.PowerOn(m_clock.Now());
}

CYelvoDevice::CYelvoDevice(const CSimClock& clock, uint8_t nodeId) : CVoskDevice(clock, nodeId, YelvoObjectTable())
{}

void CVoskDevice::Reset()
{
    m_dictionary.LoadPersistent();
    m_ipmBuffer.clear();
    m_ipmEnabled = true;
    m_ipmStatus = 0;
    UpdateIpmObjects();
    m_read = {};
    m_write = {};
    m_drive.PowerOn(m_clock.Now());
    m_bootDone = m_clock.Now() + kBootTime;
    ++m_resets;
}

void CVoskDevice::TakePendingReset()
{
    if (m_resetPending) {
        m_resetPending = false;
        Reset();
    }
}

void CVoskDevice::RaiseDeviceError(uint16_t errorCode)
{
    m_drive.Advance(m_clock.Now());
    // The history keeps the newest code at subindex 1 and drops the oldest.
    for (uint8_t entry = kErrorHistoryLength; entry > 1; --entry) {
        m_dictionary.Set(kErrorHistory, entry, m_dictionary.Get(kErrorHistory, static_cast<uint8_t>(entry - 1)));
    }
    m_dictionary.Set(kErrorHistory, 1, errorCode);
    const int64_t count = m_dictionary.Get(kErrorHistory, 0);
    m_dictionary.Set(kErrorHistory, 0, std::min<int64_t>(count + 1, kErrorHistoryLength));
    m_drive.RaiseFault();
}

std::vector<int64_t> CVoskDevice::WritesOf(uint16_t index, uint8_t subIndex) const
{
    std::vector<int64_t> values;
    for (const SWrite& write : m_writes) {
        if (write.index == index && write.subIndex == subIndex) {
            values.push_back(write.value);
        }
    }
    return values;
}

const CVoskDevice::SRequestRule* CVoskDevice::FindRule(uint8_t opCode)
{
    static constexpr SRequestRule kRules[] = {
        {opcode::kReadObject, 4, 8, &CVoskDevice::OnReadObject},
        {opcode::kInitiateSegmentedRead, 4, 9, &CVoskDevice::OnInitiateSegmentedRead},
        {opcode::kSegmentedRead, 2, 6, &CVoskDevice::OnSegmentedRead},
        {opcode::kWriteObject, 8, 4, &CVoskDevice::OnWriteObject},
        {opcode::kInitiateSegmentedWrite, 8, 4, &CVoskDevice::OnInitiateSegmentedWrite},
        {opcode::kSegmentedWrite, 2, 6, &CVoskDevice::OnSegmentedWrite},
        {opcode::kNmtService, 4, 4, &CVoskDevice::OnNmtService},
        {voskopcode::kSendCanFrame, 12, 4, &CVoskDevice::OnSendCanFrame},
        {voskopcode::kRequestCanFrame, 4, 4, &CVoskDevice::OnRequestCanFrame},
    };
    const auto found = std::find_if(std::begin(kRules), std::end(kRules),
                                    [opCode](const SRequestRule& rule) { return rule.opCode == opCode; });
    return found == std::end(kRules) ? nullptr : found;
}

bool CVoskDevice::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    answer.clear();
    TakePendingReset();
    if (m_clock.Now() < m_bootDone) {
        return false;  // still starting up
    }
    const SRequestRule* rule = FindRule(opCode);
    if (rule == nullptr) {
        PutLong(answer, devicecode::kIllegalCommand);
        return true;
    }
    m_drive.Advance(m_clock.Now());
    std::vector<uint8_t> body;
    const uint32_t code =
        data.size() < rule->minimumLength ? devicecode::kErrorLength : (this->*(rule->handler))(data, body);
    if (m_resetPending) {
        TakePendingReset();  // the drive restarts on the order and never answers it
        return false;
    }
    PutLong(answer, code);
    if (code == 0) {
        answer.insert(answer.end(), body.begin(), body.end());
    }
    answer.resize(std::max<size_t>(answer.size(), rule->answerLength), 0);
    return true;
}

EAbortCode CVoskDevice::ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    TakePendingReset();
    if (m_refused.contains(index)) {
        return EAbortCode::ObjectMissing;
    }
    m_drive.Advance(m_clock.Now());
    return m_dictionary.Read(index, subIndex, bytes);
}

EAbortCode CVoskDevice::CheckValue(uint16_t index, uint8_t /*subIndex*/, int64_t value) const
{
    switch (index) {
    case kModesOfOperation:
        return value == kModeInterpolatedPosition || CCia402Drive::IsSupportedMode(value) ? EAbortCode::None
                                                                                          : EAbortCode::ValueRange;
    case kErrorHistory:
        return value == 0 ? EAbortCode::None : EAbortCode::ValueRange;  // only clearing is allowed
    case kDigitalInputConfiguration:
    case kDigitalOutputConfiguration:
    case kAnalogInputConfiguration:
        if (const auto limit = m_highestConfiguration.find(index); limit != m_highestConfiguration.end()) {
            return value <= limit->second ? EAbortCode::None : EAbortCode::ValueRange;
        }
        return EAbortCode::None;
    case kProgramControl:
        return value == kProgramControlReset ? EAbortCode::None : EAbortCode::ValueRange;
    case kStoreParameters:
        return value == kSaveSignature ? EAbortCode::None : EAbortCode::TransferOrStore;
    case kRestoreParameters:
        return value == kLoadSignature ? EAbortCode::None : EAbortCode::TransferOrStore;
    default:
        return EAbortCode::None;
    }
}

EAbortCode CVoskDevice::WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    TakePendingReset();
    if (m_refused.contains(index)) {
        return EAbortCode::ObjectMissing;
    }
    m_drive.Advance(m_clock.Now());
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    if (definition != nullptr && CObjectDictionary::IsNumber(definition->type) && bytes.size() == 4) {
        // An expedited value without size (CANopen) or the four value bytes of a serial write:
        // set bytes beyond the object mean a larger value.
        const size_t width = NumberWidth(definition->type);
        if (std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(width), bytes.end(),
                        [](uint8_t byte) { return byte != 0; })) {
            return EAbortCode::LengthMismatch;
        }
        bytes = bytes.first(width);
    }
    std::vector<uint8_t> widened;
    if (index == kSensorConfiguration && subIndex == 1 && bytes.size() == 2) {
        // The drive takes the encoder counts as 16 or as 32 bits.
        widened.assign(bytes.begin(), bytes.end());
        widened.resize(4, 0);
        bytes = widened;
    }
    if (const EAbortCode code = m_dictionary.CheckWrite(index, subIndex, bytes.size()); code != EAbortCode::None) {
        return code;
    }
    const int64_t previous = m_dictionary.Get(index, subIndex);
    if (CObjectDictionary::IsNumber(definition->type)) {
        const int64_t value = DecodeNumber(definition->type, bytes);
        if (const EAbortCode code = CheckValue(index, subIndex, value); code != EAbortCode::None) {
            return code;
        }
        m_writes.push_back({index, subIndex, value});
    }
    if (index == kPvtRecord) {
        TakePvtRecord(bytes);
        return EAbortCode::None;
    }
    m_dictionary.SetBytes(index, subIndex, bytes);
    AfterWrite(index, subIndex, previous, m_dictionary.Get(index, subIndex));
    return EAbortCode::None;
}

void CVoskDevice::TakePvtRecord(std::span<const uint8_t> record)
{
    const size_t capacity = static_cast<size_t>(m_dictionary.Get(kIpmBuffer, 1));
    if (!m_ipmEnabled || record.size() != kPvtRecordSize || m_ipmBuffer.size() >= capacity) {
        m_ipmStatus |= kIpmOverflowError;  // the record is lost
    } else {
        m_ipmBuffer.emplace_back(record.begin(), record.end());
    }
    UpdateIpmObjects();
}

void CVoskDevice::OnIpmControlword(uint16_t previous, uint16_t controlword)
{
    if (m_dictionary.Get(kModesOfOperation, 0) != kModeInterpolatedPosition) {
        return;
    }
    const bool rising = (previous & kControlwordIpmStart) == 0 && (controlword & kControlwordIpmStart) != 0;
    if ((controlword & kControlwordHalt) != 0 || (controlword & kControlwordIpmStart) == 0) {
        m_ipmStatus &= static_cast<uint16_t>(~kIpmTrajectoryRunning);
    } else if (rising && m_drive.State() == EDriveState::OperationEnabled) {
        m_ipmStatus |= kIpmTrajectoryRunning;
    }
    UpdateIpmObjects();
}

void CVoskDevice::OnIpmBufferControl(int64_t value)
{
    // 0 empties and disables the buffer, 1 enables it again.
    m_ipmEnabled = value != 0;
    if (!m_ipmEnabled) {
        m_ipmBuffer.clear();
        m_ipmStatus = 0;
    }
    UpdateIpmObjects();
}

void CVoskDevice::UpdateIpmObjects()
{
    const int64_t capacity = m_dictionary.Get(kIpmBuffer, 1);
    m_dictionary.Set(kIpmBuffer, 2, capacity - static_cast<int64_t>(m_ipmBuffer.size()));
    m_dictionary.Set(kIpmBufferStatus, 1, m_ipmStatus);
}

void CVoskDevice::AfterWrite(uint16_t index, uint8_t subIndex, int64_t previous, int64_t value)
{
    switch (index) {
    case kControlword:
        m_drive.OnControlword(static_cast<uint16_t>(previous), static_cast<uint16_t>(value));
        OnIpmControlword(static_cast<uint16_t>(previous), static_cast<uint16_t>(value));
        break;
    case kErrorHistory:
        for (uint8_t entry = 0; entry <= kErrorHistoryLength; ++entry) {
            m_dictionary.Set(index, entry, 0);
        }
        break;
    case kIpmBuffer:
        OnIpmBufferControl(value);
        break;
    case kModesOfOperation:
        m_drive.OnModeOfOperation(static_cast<int8_t>(value));
        break;
    case kProgramControl:
        m_resetPending = true;
        break;
    case kStoreParameters:
        m_dictionary.StorePersistent();
        m_dictionary.Set(index, subIndex, 1);
        break;
    case kRestoreParameters:
        m_dictionary.RestoreDefaults();
        m_dictionary.Set(index, subIndex, 1);
        break;
    default:
        break;
    }
}

uint32_t CVoskDevice::OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    if (!IsAddressed(request[0])) {
        return devicecode::kNodeIdUnknown;
    }
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = ReadObject(Word(request, 1), request[3], bytes); code != EAbortCode::None) {
        return Code(code);
    }
    if (bytes.size() > 4) {
        return devicecode::kSegmentedTransferRequired;
    }
    bytes.resize(4, 0);
    answer = bytes;
    return 0;
}

uint32_t CVoskDevice::OnWriteObject(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    if (!IsAddressed(request[0])) {
        return devicecode::kNodeIdUnknown;
    }
    const uint16_t index = Word(request, 1);
    const uint8_t subIndex = request[3];
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    if (definition != nullptr && !CObjectDictionary::IsNumber(definition->type) && definition->size > 4) {
        return Code(EAbortCode::LengthMismatch);
    }
    return Code(WriteObject(index, subIndex, request.subspan(4, 4)));
}

uint32_t CVoskDevice::OnInitiateSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    m_read = {};
    if (!IsAddressed(request[0])) {
        return devicecode::kNodeIdUnknown;
    }
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = ReadObject(Word(request, 1), request[3], bytes); code != EAbortCode::None) {
        return Code(code);
    }
    const size_t first = std::min(bytes.size(), kMaxSegment);
    PutLong(answer, static_cast<uint32_t>(bytes.size()));
    answer.push_back(static_cast<uint8_t>(first));
    answer.insert(answer.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(first));
    if (first < bytes.size()) {
        m_read = STransfer{true, 0, 0, static_cast<uint32_t>(bytes.size()), std::move(bytes), first, 0};
    }
    return 0;
}

uint32_t CVoskDevice::OnSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    if (!m_read.open) {
        return devicecode::kNoMoreSegments;
    }
    const uint8_t toggle = request[0] & kToggle;
    if (toggle != m_read.toggle) {
        m_read = {};
        return Code(EAbortCode::ToggleError);
    }
    const size_t count = std::min(m_read.data.size() - m_read.offset, kMaxSegment);
    const bool last = m_read.offset + count >= m_read.data.size();
    answer.push_back(static_cast<uint8_t>(count));
    answer.push_back(static_cast<uint8_t>(toggle | (last ? kLastSegment : 0)));
    const auto from = m_read.data.begin() + static_cast<std::ptrdiff_t>(m_read.offset);
    answer.insert(answer.end(), from, from + static_cast<std::ptrdiff_t>(count));
    m_read.offset += count;
    m_read.toggle ^= kToggle;
    if (last) {
        m_read = {};
    }
    return 0;
}

uint32_t CVoskDevice::OnInitiateSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    m_write = {};
    if (!IsAddressed(request[0])) {
        return devicecode::kNodeIdUnknown;
    }
    const uint16_t index = Word(request, 1);
    const uint8_t subIndex = request[3];
    const uint32_t size = Long(request, 4);
    if (m_refused.contains(index)) {
        return Code(EAbortCode::ObjectMissing);
    }
    if (const EAbortCode code = m_dictionary.CheckWrite(index, subIndex, size); code != EAbortCode::None) {
        return Code(code);
    }
    m_write = STransfer{true, index, subIndex, size, {}, 0, 0};
    return 0;
}

uint32_t CVoskDevice::OnSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    const uint8_t count = request[0];
    const uint8_t control = request[1];
    if (request.size() < size_t{count} + 2) {
        m_write = {};
        return devicecode::kErrorLength;
    }
    if (!m_write.open) {
        return devicecode::kNoMoreSegments;
    }
    if ((control & kToggle) != m_write.toggle) {
        m_write = {};
        return Code(EAbortCode::ToggleError);
    }
    m_write.data.insert(m_write.data.end(), request.begin() + 2, request.begin() + 2 + count);
    m_write.toggle ^= kToggle;
    const bool last = (control & kLastSegment) != 0;
    if (m_write.data.size() > m_write.size || (last && m_write.data.size() != m_write.size)) {
        m_write = {};
        return Code(EAbortCode::LengthMismatch);
    }
    if (last) {
        const STransfer done = std::move(m_write);
        m_write = {};
        if (const EAbortCode code = WriteObject(done.index, done.subIndex, done.data); code != EAbortCode::None) {
            return Code(code);
        }
    }
    answer.push_back(count);
    answer.push_back(control & (kToggle | kLastSegment));
    return 0;
}

uint32_t CVoskDevice::OnNmtService(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    if (!IsAddressed(request[0])) {
        return devicecode::kNodeIdUnknown;
    }
    switch (Word(request, 2)) {
    case 0x01:  // start
    case 0x02:  // stop
    case 0x80:  // enter pre-operational
        return 0;
    case 0x81:  // reset node
    case 0x82:  // reset communication
        m_resetPending = true;
        return 0;
    default:
        return devicecode::kIllegalCommand;
    }
}

uint32_t CVoskDevice::OnSendCanFrame(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    return Word(request, 2) <= kMaxCanBytes ? 0 : devicecode::kErrorLength;
}

uint32_t CVoskDevice::OnRequestCanFrame(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    // Nothing else sits on the drive's bus: a requested frame comes back with zero data.
    const uint16_t length = Word(request, 2);
    if (length > kMaxCanBytes) {
        return devicecode::kErrorLength;
    }
    answer.assign(length, 0);
    return 0;
}

}  // namespace arvosim
