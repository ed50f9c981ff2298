// sim/Arvo4Device.cpp
#include "sim/Arvo4Device.h"
#include "sim/AssignmentCheck.h"
#include "sim/ByteFields.h"

#include "sim/Arvo4Objects.h"

#include <algorithm>
#include <array>

namespace arvosim {

using namespace arvo4;

namespace {

constexpr uint32_t kSaveSignature = 0x65766173;  // "save"
constexpr uint32_t kLoadSignature = 0x64616F6C;  // "load"
constexpr uint32_t kLssVendorId = 0x00005A17;

}  // namespace

CArvo4Device::CArvo4Device(const CSimClock& clock, uint8_t nodeId)
    : m_clock(clock),
      m_dictionary(Arvo4ObjectTable()),
      m_drive(m_dictionary),
      m_inputsOutputs(m_dictionary),
      m_recorder(m_dictionary),
      m_errors(m_dictionary),
      m_nodeId(nodeId),
      m_pendingNodeId(nodeId),
      m_program(clock, m_dictionary)
{
    KeepNodeIdObject();
    m_drive.PowerOn(m_clock.Now());
    m_inputsOutputs.Refresh();
}

void CArvo4Device::Advance()
{
    const std::chrono::nanoseconds now = m_clock.Now();
    m_recorder.SkipIdleTime(now);
    while (m_recorder.IsSampleDue(now)) {
        m_drive.Advance(m_recorder.NextSampleTime());
        m_inputsOutputs.Refresh();
        m_recorder.TakeSample();
    }
    m_drive.Advance(now);
    m_inputsOutputs.Refresh();
    m_recorder.WatchTrigger();
}

void CArvo4Device::KeepNodeIdObject()
{
    m_dictionary.Set(kNodeIdObject, 0, m_nodeId);
    m_dictionary.StorePersistent();  // only the node id differs from the kept image here
}

const CArvo4Device::SRequestRule* CArvo4Device::FindRule(uint8_t opCode)
{
    static constexpr SRequestRule kRules[] = {
        {opcode::kReadObject, 4, 8, &CArvo4Device::OnReadObject},
        {opcode::kInitiateSegmentedRead, 4, 9, &CArvo4Device::OnInitiateSegmentedRead},
        {opcode::kSegmentedRead, 2, 6, &CArvo4Device::OnSegmentedRead},
        {opcode::kWriteObject, 8, 4, &CArvo4Device::OnWriteObject},
        {opcode::kInitiateSegmentedWrite, 8, 4, &CArvo4Device::OnInitiateSegmentedWrite},
        {opcode::kSegmentedWrite, 2, 6, &CArvo4Device::OnSegmentedWrite},
        {opcode::kNmtService, 4, 4, &CArvo4Device::OnNmtService},
        {opcode::kSendLssFrame, 8, 4, &CArvo4Device::OnSendLssFrame},
        {opcode::kReadLssFrame, 2, 12, &CArvo4Device::OnReadLssFrame},
    };
    const auto found = std::find_if(std::begin(kRules), std::end(kRules),
                                    [opCode](const SRequestRule& rule) { return rule.opCode == opCode; });
    return found == std::end(kRules) ? nullptr : found;
}

bool CArvo4Device::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    answer.clear();
    const SRequestRule* rule = FindRule(opCode);
    if (!rule) {
        PutLong(answer, devicecode::kIllegalCommand);
        return true;
    }
    Advance();
    std::vector<uint8_t> body;
    const uint32_t code =
        data.size() < rule->minimumLength ? devicecode::kErrorLength : (this->*(rule->handler))(data, body);
    PutLong(answer, code);
    if (code == 0) {
        answer.insert(answer.end(), body.begin(), body.end());
    } else {
        answer.resize(rule->answerLength, 0);  // the answer keeps its layout, fields zero
    }
    if (m_resetPending) {
        Reset();  // after the answer is built: the device answers, then restarts
    }
    return true;
}

uint32_t CArvo4Device::OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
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

uint32_t CArvo4Device::OnWriteObject(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    if (!IsAddressed(request[0])) {
        return devicecode::kNodeIdUnknown;
    }
    const uint16_t index = Word(request, 1);
    const uint8_t subIndex = request[3];
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    std::vector<uint8_t> bytes(request.begin() + 4, request.begin() + 8);
    if (definition && CObjectDictionary::IsNumber(definition->type)) {
        // The request always carries four bytes; set bytes beyond the object mean a larger value.
        const size_t width = NumberWidth(definition->type);
        if (std::any_of(bytes.begin() + width, bytes.end(), [](uint8_t byte) { return byte != 0; })) {
            return m_dictionary.CheckWrite(index, subIndex, 4) == EAbortCode::ReadOnly
                       ? Code(EAbortCode::ReadOnly)
                       : Code(EAbortCode::LengthMismatch);
        }
        bytes.resize(width);
    } else if (definition && definition->type == EDataType::VisibleString) {
        while (!bytes.empty() && bytes.back() == 0) {
            bytes.pop_back();
        }
    } else if (definition && definition->size > 4) {
        return Code(EAbortCode::LengthMismatch);
    }
    return Code(WriteObject(index, subIndex, bytes));
}

uint32_t CArvo4Device::OnInitiateSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    m_read = {};
    if (!IsAddressed(request[0])) {
        return devicecode::kNodeIdUnknown;
    }
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = ReadObject(Word(request, 1), request[3], bytes); code != EAbortCode::None) {
        return Code(code);
    }
    const size_t first = std::min(bytes.size(), m_readSegmentBytes);
    PutLong(answer, static_cast<uint32_t>(bytes.size()));
    answer.push_back(static_cast<uint8_t>(first));
    answer.insert(answer.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(first));
    if (first < bytes.size()) {
        m_read = SSegmentedRead{true, std::move(bytes), first, 0};
    }
    return 0;
}

uint32_t CArvo4Device::OnSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    if (!m_read.open) {
        return devicecode::kNoMoreSegments;
    }
    const uint8_t toggle = request[0] & 0x01;
    if (toggle != m_read.toggle) {
        m_read = {};
        return Code(EAbortCode::ToggleError);
    }
    const size_t count = std::min(m_read.data.size() - m_read.offset, m_readSegmentBytes);
    const bool last = m_read.offset + count >= m_read.data.size();
    answer.push_back(static_cast<uint8_t>(count));
    answer.push_back(static_cast<uint8_t>(toggle | (last ? 0x02 : 0x00)));
    const auto from = m_read.data.begin() + static_cast<std::ptrdiff_t>(m_read.offset);
    answer.insert(answer.end(), from, from + static_cast<std::ptrdiff_t>(count));
    m_read.offset += count;
    m_read.toggle ^= 1;
    if (last) {
        m_read = {};
    }
    return 0;
}

uint32_t CArvo4Device::OnInitiateSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    m_write = {};
    if (!IsAddressed(request[0])) {
        return devicecode::kNodeIdUnknown;
    }
    const uint16_t index = Word(request, 1);
    const uint8_t subIndex = request[3];
    const uint32_t size = Long(request, 4);
    if (const EAbortCode code = CheckWrite(index, subIndex, size); code != EAbortCode::None) {
        return Code(code);
    }
    m_write = SSegmentedWrite{true, index, subIndex, size, {}, 0};
    return 0;
}

uint32_t CArvo4Device::OnSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    const uint8_t count = request[0];
    const uint8_t control = request[1];
    if (request.size() < size_t(count) + 2) {
        m_write = {};
        return devicecode::kErrorLength;
    }
    if (!m_write.open) {
        return devicecode::kNoMoreSegments;
    }
    if ((control & 0x01) != m_write.toggle) {
        m_write = {};
        return Code(EAbortCode::ToggleError);
    }
    // The program image's segments are confirmed by the program model, which may take fewer.
    const uint8_t confirmed = CArvo4ProgramDownload::ConfirmsSegments(m_write.index, m_write.subIndex)
                                  ? m_program.ConfirmSegment(count)
                                  : count;
    const uint8_t taken = std::min(count, confirmed);
    m_write.data.insert(m_write.data.end(), request.begin() + 2, request.begin() + 2 + taken);
    m_write.toggle ^= 1;
    const bool last = (control & 0x02) != 0 && taken == count;
    if (m_write.data.size() > m_write.size || (last && m_write.data.size() != m_write.size)) {
        m_write = {};
        return Code(EAbortCode::LengthMismatch);
    }
    if (last) {
        const SSegmentedWrite done = std::move(m_write);
        m_write = {};
        if (const EAbortCode code = WriteObject(done.index, done.subIndex, done.data); code != EAbortCode::None) {
            return Code(code);
        }
    }
    answer.push_back(confirmed);
    answer.push_back(control & 0x03);
    return 0;
}

uint32_t CArvo4Device::OnNmtService(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    const uint16_t node = Word(request, 0);
    const uint16_t specifier = Word(request, 2);
    if (node != 0 && node != m_nodeId) {
        return 0;  // a command for another node of the network
    }
    switch (specifier) {
    case 0x01:
        m_nmtState = 0x05;  // operational
        return 0;
    case 0x02:
        m_nmtState = 0x04;  // stopped
        return 0;
    case 0x80:
        m_nmtState = 0x7F;  // pre-operational
        return 0;
    case 0x81:
        m_resetPending = true;
        return 0;
    case 0x82:
        m_nodeId = m_pendingNodeId;
        m_nmtState = 0x7F;
        return 0;
    default:
        return devicecode::kIllegalCommand;
    }
}

void CArvo4Device::QueueLssAnswer(std::initializer_list<uint8_t> bytes, uint32_t value, bool withValue)
{
    std::vector<uint8_t> frame(bytes);
    if (withValue) {
        PutLong(frame, value);
    }
    frame.resize(8, 0);
    m_lssAnswers.push_back(std::move(frame));
}

uint32_t CArvo4Device::OnSendLssFrame(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    // The device is the one LSS slave behind its own interface.
    switch (request[0]) {
    case 0x04:  // switch state global
        m_lssConfiguration = request[1] == 1;
        break;
    case 0x11:  // configure node id
        if (m_lssConfiguration) {
            const uint8_t id = request[1];
            const bool valid = (id >= 1 && id <= 127) || id == 255;
            if (valid) {
                m_pendingNodeId = id;
            }
            QueueLssAnswer({0x11, static_cast<uint8_t>(valid ? 0 : 1)});
        }
        break;
    case 0x17:  // store configuration
        if (m_lssConfiguration) {
            QueueLssAnswer({0x17, 0});
        }
        break;
    case 0x5A:
    case 0x5B:
    case 0x5C:
    case 0x5D: {
        if (m_lssConfiguration) {
            static constexpr uint8_t kSubs[] = {1, 2, 3, 4};
            const uint8_t sub = kSubs[request[0] - 0x5A];
            const uint32_t value = sub == 1 ? kLssVendorId : static_cast<uint32_t>(m_dictionary.Get(kIdentity, sub));
            QueueLssAnswer({request[0]}, value, true);
        }
        break;
    }
    case 0x5E:
        if (m_lssConfiguration) {
            QueueLssAnswer({0x5E, m_nodeId});
        }
        break;
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
        OnSwitchStateSelective(request[0] - 0x40u, Long(request, 1));
        break;
    default:
        break;  // services this slave does not know get no answer, as on the bus
    }
    return 0;
}

void CArvo4Device::OnSwitchStateSelective(uint8_t part, uint32_t value)
{
    // Vendor id, product code, revision number and serial number in that order; a part out of
    // order or a value of another device starts the selection anew.
    const uint32_t own = part == 0 ? kLssVendorId : static_cast<uint32_t>(m_dictionary.Get(kIdentity, part + 1));
    const bool matches = value == own && part == m_lssSelectedParts;
    m_lssSelectedParts = matches ? static_cast<uint8_t>(part + 1) : 0;
    if (m_lssSelectedParts == 4) {
        m_lssSelectedParts = 0;
        m_lssConfiguration = true;
        QueueLssAnswer({0x44});
    }
}

uint32_t CArvo4Device::OnReadLssFrame(std::span<const uint8_t>, std::vector<uint8_t>& answer)
{
    if (m_lssAnswers.empty()) {
        return devicecode::kTimeoutError;
    }
    answer = std::move(m_lssAnswers.front());
    m_lssAnswers.pop_front();
    return 0;
}

EAbortCode CArvo4Device::ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    Advance();
    if (CArvo4ProgramDownload::Serves(index, subIndex)) {
        return m_program.Read(index, subIndex, bytes);
    }
    return m_dictionary.Read(index, subIndex, bytes);
}

EAbortCode CArvo4Device::CheckValue(uint16_t index, uint8_t subIndex, int64_t value) const
{
    switch (index) {
    case kModesOfOperation:
        return CCia402Drive::IsSupportedMode(value) ? EAbortCode::None : EAbortCode::ValueRange;
    case kHomingMethod:
        return CCia402Drive::IsSupportedHomingMethod(value) ? EAbortCode::None : EAbortCode::ValueRange;
    case kStoreParameters:
        return value == kSaveSignature ? EAbortCode::None : EAbortCode::TransferOrStore;
    case kRestoreParameters:
        return value == kLoadSignature ? EAbortCode::None : EAbortCode::TransferOrStore;
    case kErrorField:
        return value == 0 ? EAbortCode::None : EAbortCode::ValueRange;
    case kCanBitRate:
        return value <= 9 ? EAbortCode::None : EAbortCode::ValueRange;
    case kRs232BaudRate:
        return value <= 5 ? EAbortCode::None : EAbortCode::ValueRange;
    default:
        (void)subIndex;
        return EAbortCode::None;
    }
}

EAbortCode CArvo4Device::CheckWrite(uint16_t index, uint8_t subIndex, size_t size)
{
    return CArvo4ProgramDownload::Serves(index, subIndex) ? m_program.CheckWrite(index, subIndex, size)
                                                          : m_dictionary.CheckWrite(index, subIndex, size);
}

EAbortCode CArvo4Device::WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    Advance();
    // A recorder channel is emptied with a 2-byte zero as well as with a 4-byte one.
    const std::array<uint8_t, 4> widened{};
    if (index == CArvo4DataRecorder::kChannelObjects && subIndex != 0 && bytes.size() == 2 && bytes[0] == 0 &&
        bytes[1] == 0) {
        bytes = widened;
    }
    if (CArvo4ProgramDownload::Serves(index, subIndex)) {
        const EAbortCode code = m_program.Write(index, subIndex, bytes);
        // A reset by program control restarts the whole device once the answer is out.
        m_resetPending = m_resetPending || (code == EAbortCode::None && index == kProgramControl && bytes[0] == 2);
        return code;
    }
    if (const EAbortCode code = m_dictionary.CheckWrite(index, subIndex, bytes.size()); code != EAbortCode::None) {
        return code;
    }
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    const bool number = CObjectDictionary::IsNumber(definition->type);
    const int64_t previous = m_dictionary.Get(index, subIndex);
    if (number) {
        if (const EAbortCode code = CheckValue(index, subIndex, DecodeNumber(definition->type, bytes));
            code != EAbortCode::None) {
            return code;
        }
        // The input and the output functions hold each function once.
        static constexpr uint16_t kConfigurationObjects[] = {0x3142, 0x3151};
        const int64_t value = DecodeNumber(definition->type, bytes);
        if (const EAbortCode code = CheckAssignment(m_dictionary, kConfigurationObjects, index, subIndex, value);
            code != EAbortCode::None) {
            return code;
        }
    }
    m_dictionary.SetBytes(index, subIndex, bytes);
    AfterWrite(index, subIndex, previous, m_dictionary.Get(index, subIndex));
    return EAbortCode::None;
}

void CArvo4Device::AfterWrite(uint16_t index, uint8_t subIndex, int64_t previous, int64_t value)
{
    switch (index) {
    case kControlword:
        m_drive.OnControlword(static_cast<uint16_t>(previous), static_cast<uint16_t>(value));
        break;
    case kModesOfOperation:
        m_drive.OnModeOfOperation(static_cast<int8_t>(value));
        break;
    case kStoreParameters:
        m_dictionary.StorePersistent();
        m_dictionary.Set(index, subIndex, 1);
        break;
    case kRestoreParameters:
        m_dictionary.RestoreDefaults();
        m_dictionary.Set(index, subIndex, 1);
        if (!m_nodeIdRestoredWithDefaults) {
            KeepNodeIdObject();  // the node id is the device's address, not a setting to restore
        }
        break;
    case kErrorField:
        m_errors.ClearErrorField();
        break;
    case kDiagnosisHistory:
        if (subIndex == 3) {
            m_errors.Acknowledge();
        }
        break;
    case CArvo4DataRecorder::kControl:
        m_recorder.OnControl(static_cast<uint16_t>(value), m_clock.Now());
        break;
    default:
        break;
    }
    m_inputsOutputs.Refresh();
    m_recorder.WatchTrigger();
}

void CArvo4Device::RaiseDeviceError(uint16_t errorCode)
{
    Advance();
    m_errors.Add(errorCode, m_clock.Now());
    m_drive.RaiseFault();
}

void CArvo4Device::Reset()
{
    m_resetPending = false;
    m_dictionary.LoadPersistent();
    m_read = {};
    m_write = {};
    m_lssAnswers.clear();
    m_lssConfiguration = false;
    m_lssSelectedParts = 0;
    // A node id configured over LSS wins; else the kept node id object.
    m_nodeId = m_pendingNodeId != m_nodeId ? m_pendingNodeId : static_cast<uint8_t>(m_dictionary.Get(kNodeIdObject, 0));
    m_pendingNodeId = m_nodeId;
    m_dictionary.Set(kNodeIdObject, 0, m_nodeId);
    m_nmtState = 0x7F;
    m_drive.PowerOn(m_clock.Now());
    m_recorder.Reset();
    m_inputsOutputs.Refresh();
    AfterReset();
}

}  // namespace arvosim
