// sim/ArvoDevice.cpp
#include "sim/ArvoDevice.h"
#include "sim/ByteFields.h"

#include "sim/Arvo4Device.h"

#include <algorithm>

namespace arvosim {

using namespace gen1;

namespace {

// V1 opcodes of the segmented transfers, which reach the model untranslated.
constexpr uint8_t kV1InitiateSegmentedRead = 0x12;
constexpr uint8_t kV1InitiateSegmentedWrite = 0x13;
constexpr uint8_t kV1SegmentRead = 0x14;
constexpr uint8_t kV1SegmentWrite = 0x15;

constexpr uint8_t kCountMask = 0x3F;
constexpr uint8_t kToggleBit = 0x40;
constexpr uint8_t kMoreBit = 0x80;
constexpr size_t kArvoDeviceMaxSegment = 63;
constexpr uint32_t kArvoDeviceSaveSignature = 0x65766173;  // "save"
constexpr uint32_t kArvoDeviceLoadSignature = 0x64616F6C;  // "load"
constexpr uint16_t kArvoDeviceStoreParameters = 0x1010;
constexpr uint16_t kArvoDeviceRestoreParameters = 0x1011;
constexpr uint16_t kArvoDeviceErrorRegister = 0x1001;
constexpr uint16_t kArvoDeviceErrorField = 0x1003;
constexpr uint16_t kArvoDeviceControlword = 0x6040;
constexpr uint16_t kArvoDeviceModesOfOperation = 0x6060;
constexpr uint16_t kRecorderStart = 1;
constexpr uint16_t kRecorderForceTrigger = 2;
constexpr uint16_t kStatusRunning = 0x0001;
constexpr uint16_t kStatusTriggered = 0x0002;

}  // namespace

CArvoDevice::CArvoDevice(const CSimClock& clock, uint8_t nodeId)
    : m_clock(clock), m_dictionary(ArvoObjectTable()), m_drive(m_dictionary), m_nodeId(nodeId)
{
    m_dictionary.Set(gen1::kNodeIdObject, 0, m_nodeId);
    m_dictionary.StorePersistent();
    MirrorToDrive();
    m_drive.PowerOn(m_clock.Now());
    MirrorFromDrive();
}

void CArvoDevice::Advance()
{
    m_drive.Advance(m_clock.Now());
    MirrorFromDrive();
}

void CArvoDevice::MirrorToDrive()
{
    m_dictionary.Set(0x3010, 1, m_dictionary.Get(kSensorConfiguration, 1));
    m_dictionary.Set(0x30B0, 0, m_dictionary.Get(gen1::kHomePosition, 0));
    m_dictionary.Set(0x30B1, 0, m_dictionary.Get(gen1::kHomeOffset, 0));
}

void CArvoDevice::MirrorFromDrive()
{
    m_dictionary.Set(gen1::kCurrentActual, 0, m_dictionary.Get(0x30D1, 2));
    m_dictionary.Set(kCurrentAveraged, 0, m_dictionary.Get(0x30D1, 1));
    m_dictionary.Set(gen1::kVelocityAveraged, 0, m_dictionary.Get(0x30D3, 1));
}

bool CArvoDevice::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    answer.clear();
    Advance();
    std::vector<uint8_t> body;
    uint32_t code = devicecode::kErrorLength;
    switch (opCode) {
    case opcode::kReadObject:
        code = data.size() >= 4 ? OnReadObject(data, body) : code;
        break;
    case opcode::kWriteObject:
        code = data.size() >= 8 ? OnWriteObject(data) : code;
        break;
    case opcode::kNmtService:
        code = data.size() >= 4 ? OnNmtService(data) : code;
        break;
    case kV1InitiateSegmentedRead:
    case kV1InitiateSegmentedWrite:
        code = data.size() >= 4 ? OnInitiateSegmented(data, opCode == kV1InitiateSegmentedRead) : code;
        break;
    case kV1SegmentRead:
        code = !data.empty() ? OnSegmentRead(data, body) : code;
        break;
    case kV1SegmentWrite:
        code = !data.empty() ? OnSegmentWrite(data, body) : code;
        break;
    default:
        ++m_unknownRequests;
        code = devicecode::kIllegalCommand;
        break;
    }
    PutLong(answer, code);
    if (code == 0) {
        answer.insert(answer.end(), body.begin(), body.end());
    }
    if (m_resetPending) {
        Reset();  // after the answer is built: the device answers, then restarts
    }
    return true;
}

uint32_t CArvoDevice::OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    if (IsBehind(request[0])) {
        return m_behind->ReadExpedited(Word(request, 1), request[3], answer);
    }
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

uint32_t CArvoDevice::OnWriteObject(std::span<const uint8_t> request)
{
    if (IsBehind(request[0])) {
        return m_behind->WriteExpedited(Word(request, 1), request[3], request.subspan(4, 4));
    }
    if (!IsAddressed(request[0])) {
        return devicecode::kNodeIdUnknown;
    }
    const uint16_t index = Word(request, 1);
    const uint8_t subIndex = request[3];
    std::vector<uint8_t> bytes(request.begin() + 4, request.begin() + 8);
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    if (definition != nullptr && CObjectDictionary::IsNumber(definition->type)) {
        const size_t width = NumberWidth(definition->type);
        if (std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(width), bytes.end(),
                        [](uint8_t byte) { return byte != 0 && byte != 0xFF; })) {
            return Code(EAbortCode::LengthMismatch);
        }
        bytes.resize(width);
    } else if (definition != nullptr && definition->size > 4) {
        return Code(EAbortCode::LengthMismatch);
    }
    return Code(WriteObject(index, subIndex, bytes));
}

uint32_t CArvoDevice::OnNmtService(std::span<const uint8_t> request)
{
    const uint16_t node = Word(request, 0);
    const uint16_t specifier = Word(request, 2);
    if (m_behind != nullptr) {
        m_behind->NmtService(node, specifier);
    }
    if (node != 0 && node != m_nodeId) {
        return 0;
    }
    if (specifier == 0x81 || specifier == 0x82) {
        m_resetPending = true;
    }
    return 0;
}

uint32_t CArvoDevice::OnInitiateSegmented(std::span<const uint8_t> request, bool upload)
{
    m_transfer = {};
    const uint16_t index = Word(request, 0);
    const uint8_t subIndex = request[2];
    m_transferBehind = IsBehind(request[3]);
    if (m_transferBehind) {
        uint32_t size = 0;
        return upload ? m_behind->OpenUpload(index, subIndex, size)
                      : m_behind->OpenDownload(index, subIndex, request.size() >= 8 ? Long(request, 4) : 0);
    }
    if (!IsAddressed(request[3])) {
        return devicecode::kNodeIdUnknown;
    }
    SSegmented transfer{true, upload, index, subIndex, 0, {}, 0};
    if (upload) {
        if (const EAbortCode code = ReadObject(index, subIndex, transfer.data); code != EAbortCode::None) {
            return Code(code);
        }
    } else {
        transfer.size = request.size() >= 8 ? Long(request, 4) : 0;
        if (const EAbortCode code = m_dictionary.CheckWrite(index, subIndex, transfer.size);
            code != EAbortCode::None) {
            return Code(code);
        }
    }
    m_transfer = std::move(transfer);
    return 0;
}

uint32_t CArvoDevice::OnSegmentReadBehind(uint8_t control, std::vector<uint8_t>& answer)
{
    std::vector<uint8_t> bytes;
    bool last = false;
    if (const uint32_t code = m_behind->UploadSegment(kArvoDeviceMaxSegment, bytes, last); code != 0) {
        return code;
    }
    answer.push_back(static_cast<uint8_t>((last ? 0 : kMoreBit) | (control & kToggleBit) | bytes.size()));
    answer.insert(answer.end(), bytes.begin(), bytes.end());
    return 0;
}

uint32_t CArvoDevice::OnSegmentWriteBehind(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    const uint8_t control = request[0];
    const size_t count = control & kCountMask;
    if (request.size() < count + 1) {
        m_behind->Abort();
        return devicecode::kErrorLength;
    }
    if (const uint32_t code = m_behind->DownloadSegment(request.subspan(1, count), (control & kMoreBit) == 0);
        code != 0) {
        return code;
    }
    answer.push_back(static_cast<uint8_t>((control & kToggleBit) | count));
    answer.push_back(0);
    return 0;
}

uint32_t CArvoDevice::OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    if (m_transferBehind) {
        return OnSegmentReadBehind(request[0], answer);
    }
    if (!m_transfer.open || !m_transfer.upload) {
        return devicecode::kNoMoreSegments;
    }
    const size_t count = std::min(m_transfer.data.size() - m_transfer.offset, kArvoDeviceMaxSegment);
    const bool more = m_transfer.offset + count < m_transfer.data.size();
    answer.push_back(static_cast<uint8_t>((more ? kMoreBit : 0) | (request[0] & kToggleBit) | count));
    const auto from = m_transfer.data.begin() + static_cast<std::ptrdiff_t>(m_transfer.offset);
    answer.insert(answer.end(), from, from + static_cast<std::ptrdiff_t>(count));
    m_transfer.offset += count;
    if (!more) {
        m_transfer = {};
    }
    return 0;
}

uint32_t CArvoDevice::OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    if (m_transferBehind) {
        return OnSegmentWriteBehind(request, answer);
    }
    if (!m_transfer.open || m_transfer.upload) {
        return devicecode::kNoMoreSegments;
    }
    const uint8_t control = request[0];
    const size_t count = control & kCountMask;
    if (request.size() < count + 1) {
        m_transfer = {};
        return devicecode::kErrorLength;
    }
    m_transfer.data.insert(m_transfer.data.end(), request.begin() + 1, request.begin() + 1 + static_cast<std::ptrdiff_t>(count));
    const bool last = (control & kMoreBit) == 0;
    if (m_transfer.data.size() > m_transfer.size || (last && m_transfer.data.size() != m_transfer.size)) {
        m_transfer = {};
        return Code(EAbortCode::LengthMismatch);
    }
    if (last) {
        const SSegmented done = std::move(m_transfer);
        m_transfer = {};
        if (const EAbortCode code = WriteObject(done.index, done.subIndex, done.data); code != EAbortCode::None) {
            return Code(code);
        }
    }
    answer.push_back(static_cast<uint8_t>((control & kToggleBit) | count));
    answer.push_back(0);
    return 0;
}

EAbortCode CArvoDevice::ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    Advance();
    return m_dictionary.Read(index, subIndex, bytes);
}

EAbortCode CArvoDevice::WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    Advance();
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    std::vector<uint8_t> value(bytes.begin(), bytes.end());
    if (definition != nullptr && CObjectDictionary::IsNumber(definition->type) && !value.empty()) {
        // A number may come with fewer bytes than it holds (the encoder counts as 16 bits), or
        // padded to four bytes (an expedited download without size) with zeros or its sign.
        const size_t width = NumberWidth(definition->type);
        const bool padding = value.size() > width &&
                             std::all_of(value.begin() + static_cast<std::ptrdiff_t>(width), value.end(),
                                         [&](uint8_t byte) { return byte == value[width]; }) &&
                             (value[width] == 0 || value[width] == 0xFF);
        if (value.size() < width || padding) {
            value.resize(width, 0);
        }
    }
    if (const EAbortCode code = m_dictionary.CheckWrite(index, subIndex, value.size()); code != EAbortCode::None) {
        return code;
    }
    const int64_t previous = m_dictionary.Get(index, subIndex);
    if (definition != nullptr && CObjectDictionary::IsNumber(definition->type)) {
        const int64_t number = DecodeNumber(definition->type, value);
        if ((index == kArvoDeviceStoreParameters && number != kArvoDeviceSaveSignature) ||
            (index == kArvoDeviceRestoreParameters && number != kArvoDeviceLoadSignature) ||
            (index == kArvoDeviceModesOfOperation && !CCia402Drive::IsSupportedMode(number)) ||
            (index == 0x6098 && !CCia402Drive::IsSupportedHomingMethod(number)) || (index == 0x2001 && number > 9) ||
            (index == 0x2002 && number > 5)) {
            return EAbortCode::ValueRange;
        }
    }
    m_dictionary.SetBytes(index, subIndex, value);
    AfterWrite(index, static_cast<uint16_t>(previous), m_dictionary.Get(index, subIndex));
    return EAbortCode::None;
}

void CArvoDevice::AfterWrite(uint16_t index, uint16_t previous, int64_t value)
{
    switch (index) {
    case kArvoDeviceControlword:
        m_drive.OnControlword(previous, static_cast<uint16_t>(value));
        break;
    case kArvoDeviceModesOfOperation:
        m_drive.OnModeOfOperation(static_cast<int8_t>(value));
        break;
    case kArvoDeviceStoreParameters:
        m_dictionary.StorePersistent();
        m_dictionary.Set(index, 1, 1);
        break;
    case kArvoDeviceRestoreParameters:
        m_dictionary.RestoreDefaults();
        m_dictionary.Set(index, 1, 1);
        m_dictionary.Set(gen1::kNodeIdObject, 0, m_nodeId);
        break;
    case kArvoDeviceErrorField:
        for (uint8_t sub = 0; sub <= 4; ++sub) {
            m_dictionary.Set(kArvoDeviceErrorField, sub, 0);
        }
        break;
    case kRecorderControl:
        if (value == kRecorderStart) {
            m_dictionary.Set(kRecorderStatus, 0, kStatusRunning);
        } else if (value == kRecorderForceTrigger) {
            ForceTrigger();
        } else {
            m_dictionary.Set(kRecorderStatus, 0, m_dictionary.Get(kRecorderStatus, 0) & ~kStatusRunning);
        }
        break;
    default:
        break;
    }
    MirrorToDrive();
    MirrorFromDrive();
}

void CArvoDevice::ForceTrigger()
{
    // A running recorder fills its vector with the present values of its channels (32 bits
    // each, channel after channel per sample) and stops, triggered.
    if ((m_dictionary.Get(kRecorderStatus, 0) & kStatusRunning) == 0) {
        return;
    }
    const auto channels = static_cast<uint8_t>(std::min<int64_t>(m_dictionary.Get(kSamplingVariables, 0), kRecorderChannels));
    const auto samples = static_cast<uint16_t>(m_dictionary.Get(kVectorSize, 0));
    std::vector<uint8_t> data;
    for (uint16_t sample = 0; sample < samples; ++sample) {
        for (uint8_t channel = 1; channel <= channels; ++channel) {
            const auto objectIndex = static_cast<uint16_t>(m_dictionary.Get(kChannelObjects, channel));
            const auto objectSub = static_cast<uint8_t>(m_dictionary.Get(kChannelSubIndices, channel));
            PutLong(data, static_cast<uint32_t>(m_dictionary.Get(objectIndex, objectSub)));
        }
    }
    data.resize(std::min<size_t>(data.size(), 256));
    m_dictionary.SetBytes(kRecordedData, 0, data);
    m_dictionary.Set(kRecordedSamples, 0, channels > 0 ? samples : 0);
    m_dictionary.Set(kVectorStartOffset, 0, 0);
    m_dictionary.Set(kRecorderStatus, 0, kStatusTriggered);
}

void CArvoDevice::RaiseDeviceError(uint16_t errorCode)
{
    Advance();
    for (uint8_t sub = 4; sub > 1; --sub) {
        m_dictionary.Set(kArvoDeviceErrorField, sub, m_dictionary.Get(kArvoDeviceErrorField, sub - 1));
    }
    m_dictionary.Set(kArvoDeviceErrorField, 1, errorCode);
    m_dictionary.Set(kArvoDeviceErrorField, 0, std::min<int64_t>(m_dictionary.Get(kArvoDeviceErrorField, 0) + 1, 4));
    m_dictionary.Set(kArvoDeviceErrorRegister, 0, 1);
    m_drive.RaiseFault();
}

void CArvoDevice::Reset()
{
    m_resetPending = false;
    m_transfer = {};
    m_dictionary.LoadPersistent();
    m_nodeId = static_cast<uint8_t>(m_dictionary.Get(gen1::kNodeIdObject, 0));
    MirrorToDrive();
    m_drive.PowerOn(m_clock.Now());
    MirrorFromDrive();
}

}  // namespace arvosim
