// sim/PeliraDevice.cpp
#include "sim/PeliraDevice.h"
#include "sim/AssignmentCheck.h"

#include "sim/ByteFields.h"
#include "sim/PeliraObjects.h"

#include <algorithm>

namespace arvosim {

using namespace pelira;

namespace {

constexpr size_t kMaxSegment = 64;
constexpr uint8_t kSegmentToggle = 0x01;
constexpr uint8_t kSegmentLastOrMore = 0x02;  // last segment in a read answer, more to come in a write
constexpr uint32_t kIllegalCommand = 0x0F00FFBF;
constexpr uint32_t kErrorLength = 0x0F00FFBD;
constexpr uint32_t kNoMoreSegments = 0x0F00FFBB;
constexpr uint32_t kPersistenceBusy = 0x4;
constexpr uint32_t kPersistenceDone = 0x1;
constexpr uint32_t kUnitDiagnosisCodeBase = 0xE000;  // the controller's code; axis n has 0xE000 + n

SDriveObjects PeliraDriveObjects()
{
    return {kEncoderLines, kHomePosition, kHomeOffset, kCurrentActual, 0, 0, 0, 0};
}

// The request's four value bytes cut to the object's width; false when set bytes beyond it mean
// a larger value (a sign extension of a negative value excepted).
bool FitExpeditedValue(const SObjectDefinition* definition, std::vector<uint8_t>& bytes)
{
    if (definition == nullptr) {
        return true;  // the write itself reports the missing object
    }
    if (!CObjectDictionary::IsNumber(definition->type)) {
        return definition->size <= 4;
    }
    const size_t width = NumberWidth(definition->type);
    const auto beyond = bytes.begin() + static_cast<std::ptrdiff_t>(width);
    const bool negative = (bytes[width - 1] & 0x80) != 0;
    const bool zeroExtended = std::all_of(beyond, bytes.end(), [](uint8_t byte) { return byte == 0; });
    const bool signExtended = std::all_of(beyond, bytes.end(), [](uint8_t byte) { return byte == 0xFF; });
    if (!zeroExtended && !(negative && signExtended)) {
        return false;
    }
    bytes.resize(width);
    return true;
}

}  // namespace

struct CPeliraDevice::SAxis {
    explicit SAxis() : dictionary(PeliraAxisObjectTable()), drive(dictionary, PeliraDriveObjects()) {}

    CObjectDictionary dictionary;
    CCia402Drive drive;
    std::vector<uint16_t> controlwords;
};

CPeliraDevice::CPeliraDevice(const CSimClock& clock, uint8_t nodeId, uint8_t axes)
    : m_clock(clock), m_nodeId(nodeId), m_dictionary(PeliraDriveObjectTable())
{
    for (uint8_t axis = 0; axis < std::max<uint8_t>(axes, 1); ++axis) {
        m_axes.push_back(std::make_unique<SAxis>());
    }
    m_dictionary.StorePersistent();
    for (const auto& axis : m_axes) {
        axis->dictionary.StorePersistent();
        axis->drive.PowerOn(m_clock.Now());
    }
}

CPeliraDevice::~CPeliraDevice() = default;

void CPeliraDevice::Reset()
{
    m_dictionary.LoadPersistent();
    m_read = {};
    m_write = {};
    m_store = {};
    m_restore = {};
    for (const auto& axis : m_axes) {
        axis->dictionary.LoadPersistent();
        axis->drive.PowerOn(m_clock.Now());
    }
    ++m_resets;
}

CObjectDictionary& CPeliraDevice::AxisDictionary(uint8_t axis)
{
    return m_axes.at(axis - 1u)->dictionary;
}

CCia402Drive& CPeliraDevice::Drive(uint8_t axis)
{
    return m_axes.at(axis - 1u)->drive;
}

const std::vector<uint16_t>& CPeliraDevice::ControlwordLog(uint8_t axis) const
{
    return m_axes.at(axis - 1u)->controlwords;
}

SEtherCatSlaveIdentity CPeliraDevice::SlaveIdentity() const
{
    constexpr uint16_t kIdentity = 0x1018;
    constexpr uint16_t kMailboxLength = 1024;
    SEtherCatSlaveIdentity identity;
    identity.vendorId = static_cast<uint32_t>(m_dictionary.Get(kIdentity, 1));
    identity.productCode = static_cast<uint32_t>(m_dictionary.Get(kIdentity, 2));
    identity.revisionNo = static_cast<uint32_t>(m_dictionary.Get(kIdentity, 3));
    identity.serialNo = static_cast<uint32_t>(m_dictionary.Get(kIdentity, 4));
    identity.mailboxOutStart = identity.bootOutStart = 0x1000;
    identity.mailboxInStart = identity.bootInStart = 0x1400;
    identity.mailboxOutLength = identity.mailboxInLength = kMailboxLength;
    identity.bootOutLength = identity.bootInLength = kMailboxLength;
    return identity;
}

CPeliraDevice::SObjectAddress CPeliraDevice::Locate(uint16_t index)
{
    for (size_t n = 0; n < m_axes.size(); ++n) {
        const uint32_t cia402 = kCia402First + n * kCia402Stride;
        const uint32_t axisObjects = kAxisObjectsFirst + n * kAxisObjectsStride;
        if (index >= cia402 && index <= cia402 + (kCia402Last - kCia402First)) {
            return {&m_axes[n]->dictionary, m_axes[n].get(), static_cast<uint16_t>(index - n * kCia402Stride)};
        }
        if (index >= axisObjects && index <= axisObjects + (kAxisObjectsLast - kAxisObjectsFirst)) {
            return {&m_axes[n]->dictionary, m_axes[n].get(), static_cast<uint16_t>(index - n * kAxisObjectsStride)};
        }
    }
    return {&m_dictionary, nullptr, index};
}

void CPeliraDevice::AdvanceAxes()
{
    for (const auto& axis : m_axes) {
        axis->drive.Advance(m_clock.Now());
    }
}

const CPeliraDevice::SRequestRule* CPeliraDevice::FindRule(uint8_t opCode)
{
    static constexpr SRequestRule kRules[] = {
        {peliraopcode::kReadObject, 4, 8, &CPeliraDevice::OnReadObject},
        {peliraopcode::kWriteObject, 8, 4, &CPeliraDevice::OnWriteObject},
        {peliraopcode::kInitiateSegmentedRead, 4, 9, &CPeliraDevice::OnInitiateSegmentedRead},
        {peliraopcode::kSegmentRead, 2, 6, &CPeliraDevice::OnSegmentRead},
        {peliraopcode::kInitiateSegmentedWrite, 8, 4, &CPeliraDevice::OnInitiateSegmentedWrite},
        {peliraopcode::kSegmentWrite, 2, 6, &CPeliraDevice::OnSegmentWrite},
    };
    const auto found = std::find_if(std::begin(kRules), std::end(kRules),
                                    [opCode](const SRequestRule& rule) { return rule.opCode == opCode; });
    return found == std::end(kRules) ? nullptr : found;
}

bool CPeliraDevice::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    answer.clear();
    const SRequestRule* rule = FindRule(opCode);
    if (!rule) {
        PutLong(answer, kIllegalCommand);
        return true;
    }
    std::vector<uint8_t> body;
    const uint32_t code = data.size() < rule->minimumLength ? kErrorLength : (this->*(rule->handler))(data, body);
    if (m_resetPending) {
        // The drive restarts on the order and never answers it.
        m_resetPending = false;
        Reset();
        return false;
    }
    PutLong(answer, code);
    if (code == 0) {
        answer.insert(answer.end(), body.begin(), body.end());
    }
    answer.resize(std::max<size_t>(answer.size(), rule->answerLength), 0);
    return true;
}

void CPeliraDevice::StartPersistence(SPersistence& state, const SPersistenceAnswer& answer)
{
    state.busyReadsLeft = answer.busyReads;
    state.finalBits = answer.finalBits;
}

int64_t CPeliraDevice::PollPersistence(SPersistence& state)
{
    if (state.busyReadsLeft > 0) {
        --state.busyReadsLeft;
        return kPersistenceBusy;
    }
    return state.finalBits;
}

EAbortCode CPeliraDevice::ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    AdvanceAxes();
    if (std::find(m_refusedReads.begin(), m_refusedReads.end(), index) != m_refusedReads.end()) {
        return EAbortCode::UnsupportedAccess;
    }
    const SObjectAddress address = Locate(index);
    if (address.axis == nullptr && (index == kStoreParameters || index == kRestoreParameters) &&
        m_dictionary.Definition(index, subIndex) != nullptr) {
        SPersistence& state = index == kStoreParameters ? m_store : m_restore;
        m_dictionary.Set(index, subIndex, PollPersistence(state));
    }
    return address.dictionary->Read(address.index, subIndex, bytes);
}

EAbortCode CPeliraDevice::WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    AdvanceAxes();
    const SObjectAddress address = Locate(index);
    CObjectDictionary& dictionary = *address.dictionary;
    if (const EAbortCode code = dictionary.CheckWrite(address.index, subIndex, bytes.size()); code != EAbortCode::None) {
        return code;
    }
    const SObjectDefinition* definition = dictionary.Definition(address.index, subIndex);
    const int64_t previous = dictionary.Get(address.index, subIndex);
    if (CObjectDictionary::IsNumber(definition->type)) {
        const int64_t value = DecodeNumber(definition->type, bytes);
        const bool signatureObject =
            address.axis == nullptr &&
            (index == kStoreParameters || index == kRestoreParameters || index == kResetObject);
        const uint32_t signature = index == kStoreParameters   ? kSaveSignature
                                   : index == kRestoreParameters ? kLoadSignature
                                                                 : kResetSignature;
        if (signatureObject && value != signature) {
            return EAbortCode::TransferOrStore;
        }
        if (address.axis != nullptr && address.index == kModesOfOperation && !CCia402Drive::IsSupportedMode(value)) {
            return EAbortCode::ValueRange;
        }
        if (address.axis != nullptr && address.index == kHomingMethod &&
            !CCia402Drive::IsSupportedHomingMethod(value)) {
            return EAbortCode::ValueRange;
        }
        // The input and the output functions hold each function once.
        static constexpr uint16_t kAssignedObjects[] = {0x3142, 0x3151};
        if (const EAbortCode code = CheckAssignment(dictionary, kAssignedObjects, address.index, subIndex, value);
            code != EAbortCode::None) {
            return code;
        }
    }
    dictionary.SetBytes(address.index, subIndex, bytes);
    AfterWrite(address, subIndex, previous, dictionary.Get(address.index, subIndex));
    return EAbortCode::None;
}

void CPeliraDevice::AfterWrite(const SObjectAddress& address, uint8_t subIndex, int64_t previous, int64_t value)
{
    if (address.axis != nullptr) {
        if (address.index == kControlword) {
            address.axis->controlwords.push_back(static_cast<uint16_t>(value));
            address.axis->drive.OnControlword(static_cast<uint16_t>(previous), static_cast<uint16_t>(value));
        } else if (address.index == kModesOfOperation) {
            address.axis->drive.OnModeOfOperation(static_cast<int8_t>(value));
        }
        return;
    }
    switch (address.index) {
    case kStoreParameters:
        StartPersistence(m_store, m_storeAnswer);
        if ((m_storeAnswer.finalBits & (kPersistenceDone | kPersistenceBusy)) == kPersistenceDone) {
            ForEachPersistedDictionary(subIndex, [](CObjectDictionary& dictionary) { dictionary.StorePersistent(); });
            ++m_stores;
        }
        break;
    case kRestoreParameters:
        StartPersistence(m_restore, m_restoreAnswer);
        if ((m_restoreAnswer.finalBits & (kPersistenceDone | kPersistenceBusy)) == kPersistenceDone) {
            ForEachPersistedDictionary(subIndex, [](CObjectDictionary& dictionary) { dictionary.RestoreDefaults(); });
        }
        break;
    case kResetObject:
        m_resetPending = true;
        break;
    default:
        break;
    }
}

void CPeliraDevice::ForEachPersistedDictionary(uint8_t subIndex, const std::function<void(CObjectDictionary&)>& action)
{
    if (subIndex == kPersistAll || subIndex == kPersistDrive) {
        action(m_dictionary);
    }
    for (uint8_t axis = 1; axis <= Axes(); ++axis) {
        if (subIndex == kPersistAll || subIndex == kPersistAxisOffset + axis) {
            action(AxisDictionary(axis));
        }
    }
}

void CPeliraDevice::AddDiagnosisMessage(uint32_t diagnosisCode)
{
    const int64_t maximum = std::min<int64_t>(m_dictionary.Get(kDiagnosisHistory, 1),
                                              kLastMessageSubIndex - kFirstMessageSubIndex + 1);
    const int64_t newest = m_dictionary.Get(kDiagnosisHistory, 2);
    const int64_t next =
        newest < kFirstMessageSubIndex || newest >= kFirstMessageSubIndex + maximum - 1 ? kFirstMessageSubIndex
                                                                                         : newest + 1;
    std::vector<uint8_t> message;
    PutLong(message, diagnosisCode);
    message.resize(kMessageBytes, 0);  // flags, text id and time stamp stay 0
    m_dictionary.SetBytes(kDiagnosisHistory, static_cast<uint8_t>(next), message);
    m_dictionary.Set(kDiagnosisHistory, 2, next);
}

void CPeliraDevice::RaiseUnitError(uint8_t unit, uint16_t errorCode)
{
    AdvanceAxes();
    AddDiagnosisMessage(uint32_t{errorCode} << 16 | (kUnitDiagnosisCodeBase + unit));
    m_dictionary.Set(0x1001, 0, 0x01);  // generic error
    for (uint8_t axis = 1; axis <= Axes(); ++axis) {
        if (unit == 0 || unit == axis) {
            Drive(axis).RaiseFault();
        }
    }
}

void CPeliraDevice::RaiseDeviceError(uint16_t errorCode)
{
    AdvanceAxes();
    AddDiagnosisMessage(uint32_t{errorCode} << 16);
    m_dictionary.Set(0x1001, 0, 0x01);  // generic error
    for (const auto& axis : m_axes) {
        axis->drive.RaiseFault();
    }
}

uint32_t CPeliraDevice::OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = ReadObject(Word(request, 1), request[3], bytes); code != EAbortCode::None) {
        return Code(code);
    }
    if (bytes.size() > 4) {
        return Code(EAbortCode::LengthMismatch);
    }
    bytes.resize(4, 0);
    answer = bytes;
    return 0;
}

uint32_t CPeliraDevice::OnWriteObject(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    const uint16_t index = Word(request, 1);
    const uint8_t subIndex = request[3];
    const SObjectAddress address = Locate(index);
    std::vector<uint8_t> bytes(request.begin() + 4, request.begin() + 8);
    if (!FitExpeditedValue(address.dictionary->Definition(address.index, subIndex), bytes)) {
        return Code(EAbortCode::LengthMismatch);
    }
    return Code(WriteObject(index, subIndex, bytes));
}

uint32_t CPeliraDevice::OnInitiateSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    m_read = {};
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = ReadObject(Word(request, 1), request[3], bytes); code != EAbortCode::None) {
        return Code(code);
    }
    // The answer brings the size only; the data follow in segments.
    m_read.open = !bytes.empty();
    m_read.size = static_cast<uint32_t>(bytes.size());
    m_read.data = std::move(bytes);
    PutLong(answer, m_read.size);
    answer.push_back(0);
    return 0;
}

uint32_t CPeliraDevice::OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    if (!m_read.open) {
        return kNoMoreSegments;
    }
    const uint8_t toggle = request[0] & kSegmentToggle;
    if (toggle != m_read.toggle) {
        m_read = {};
        return Code(EAbortCode::ToggleError);
    }
    const size_t count = std::min(m_read.data.size() - m_read.offset, kMaxSegment);
    const bool last = m_read.offset + count >= m_read.data.size();
    answer.push_back(static_cast<uint8_t>(count));
    answer.push_back(static_cast<uint8_t>(toggle | (last ? kSegmentLastOrMore : 0)));
    const auto from = m_read.data.begin() + static_cast<std::ptrdiff_t>(m_read.offset);
    answer.insert(answer.end(), from, from + static_cast<std::ptrdiff_t>(count));
    m_read.offset += count;
    m_read.toggle ^= kSegmentToggle;
    if (last) {
        m_read = {};
    }
    return 0;
}

uint32_t CPeliraDevice::OnInitiateSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    m_write = {};
    const uint16_t index = Word(request, 1);
    const uint8_t subIndex = request[3];
    const uint32_t size = Long(request, 4);
    const SObjectAddress address = Locate(index);
    if (const EAbortCode code = address.dictionary->CheckWrite(address.index, subIndex, size);
        code != EAbortCode::None) {
        return Code(code);
    }
    m_write.open = true;
    m_write.index = index;
    m_write.subIndex = subIndex;
    m_write.size = size;
    return 0;
}

uint32_t CPeliraDevice::OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    const size_t count = request[0];
    const uint8_t control = request[1];
    if (request.size() < count + 2) {
        m_write = {};
        return kErrorLength;
    }
    if (!m_write.open) {
        return kNoMoreSegments;
    }
    if ((control & kSegmentToggle) != m_write.toggle) {
        m_write = {};
        return Code(EAbortCode::ToggleError);
    }
    m_write.data.insert(m_write.data.end(), request.begin() + 2, request.begin() + 2 + static_cast<std::ptrdiff_t>(count));
    m_write.toggle ^= kSegmentToggle;
    const bool last = (control & kSegmentLastOrMore) == 0;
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
    answer.push_back(static_cast<uint8_t>(count));
    answer.push_back(static_cast<uint8_t>(control & kSegmentToggle));
    return 0;
}

}  // namespace arvosim
