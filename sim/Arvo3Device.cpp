// sim/Arvo3Device.cpp
#include "sim/Arvo3Device.h"
#include "sim/ByteFields.h"

#include "sim/Arvo3Objects.h"

#include <algorithm>

namespace arvosim {

using namespace arvo3;

namespace {

// Answers serial requests against a simulated object dictionary and drive. HandleRequest looks up
// the opcode in a rule table, moves the drive on to the clock, runs the handler and packs its
// error code and body into the answer. Handlers read and change objects through ReadObject and
// WriteObject, which hold the checks. Segmented transfers keep their state in m_read and m_write
// between requests and must be opened by an initiate request. An accepted write ends in
// AfterWrite, which passes it on to the drive, the error history or the stored parameters.
constexpr size_t kArvo3DeviceMaxSegment = 63;
constexpr uint8_t kMoreSegments = 0x80;
constexpr uint8_t kArvo3DeviceToggle = 0x40;
constexpr uint8_t kLengthBits = 0x3F;
constexpr uint32_t kArvo3DeviceIllegalCommand = 0x0F00FFBF;
constexpr uint32_t kArvo3DeviceErrorLength = 0x0F00FFBD;
constexpr uint32_t kNoMoreSegments = 0x0F00FFBB;

SDriveObjects Arvo3DriveObjects()
{
    return {kSensorConfiguration, kHomePosition, kHomeOffset, kCurrentActual, 0, 0, 0, 0};
}

}  // namespace

// m_drive is built from m_dictionary, so m_dictionary must stay declared before it: members are
// initialized in declaration order, whatever this list says.
CArvo3Device::CArvo3Device(const CSimClock& clock, uint8_t nodeId)
    : m_clock(clock), m_nodeId(nodeId), m_dictionary(Arvo3ObjectTable()), m_drive(m_dictionary, Arvo3DriveObjects())
{
    // Keeps the table's defaults as the stored set, so a Reset before the host's first save has
    // something to reload.
    m_dictionary.StorePersistent();
    m_drive.PowerOn(m_clock.Now());
}

// Drops both open transfers, so a host must initiate again after a restart. The controlword log is
// kept, and m_resets counts on.
void CArvo3Device::Reset()
{
    m_dictionary.LoadPersistent();
    m_read = {};
    m_write = {};
    ClearErrorHistory();
    m_drive.PowerOn(m_clock.Now());
    ++m_resets;
}

const CArvo3Device::SRequestRule* CArvo3Device::FindRule(uint8_t opCode)
{
    // Columns are opcode, least request bytes, least answer bytes and handler. Handlers index
    // their fixed fields without a length check, so the second column must cover them:
    // OnInitiateSegmentedWrite takes a long at byte 4 and needs 8.
    static constexpr SRequestRule kRules[] = {
        {arvo3opcode::kReadObject, 4, 8, &CArvo3Device::OnReadObject},
        {arvo3opcode::kWriteObject, 8, 4, &CArvo3Device::OnWriteObject},
        {arvo3opcode::kInitiateSegmentedRead, 4, 4, &CArvo3Device::OnInitiateSegmentedRead},
        {arvo3opcode::kInitiateSegmentedWrite, 8, 4, &CArvo3Device::OnInitiateSegmentedWrite},
        {arvo3opcode::kSegmentRead, 2, 5, &CArvo3Device::OnSegmentRead},
        {arvo3opcode::kSegmentWrite, 1, 6, &CArvo3Device::OnSegmentWrite},
    };
    const auto found = std::find_if(std::begin(kRules), std::end(kRules),
                                    [opCode](const SRequestRule& rule) { return rule.opCode == opCode; });
    return found == std::end(kRules) ? nullptr : found;
}

bool CArvo3Device::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    answer.clear();
    const SRequestRule* rule = FindRule(opCode);
    if (!rule) {
        PutLong(answer, kArvo3DeviceIllegalCommand);
        return true;
    }
    m_drive.Advance(m_clock.Now());
    std::vector<uint8_t> body;
    const uint32_t code = data.size() < rule->minimumLength ? kArvo3DeviceErrorLength : (this->*(rule->handler))(data, body);
    // Set by AfterWrite when the reset object is written, by a plain or a segmented write. The
    // flag is cleared before the restart, or the next request would restart the device again.
    if (m_resetPending) {
        // The controller restarts on the order and never answers it.
        m_resetPending = false;
        Reset();
        return false;
    }
    PutLong(answer, code);
    if (code == 0) {
        answer.insert(answer.end(), body.begin(), body.end());
    }
    // Refused requests get zeros up to the fixed length: a failed object read returns 4 code bytes
    // and 4 zeros. Longer segment answers keep their size.
    answer.resize(std::max<size_t>(answer.size(), rule->answerLength), 0);
    return true;
}

EAbortCode CArvo3Device::ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    m_drive.Advance(m_clock.Now());
    return m_dictionary.Read(index, subIndex, bytes);
}

// Limits only what comes through WriteObject; the device's own m_dictionary.Set calls skip it. The
// subindex plays no part, so a restore needs the load signature at 0x2F11 subindex 1 and 4 alike.
EAbortCode CArvo3Device::CheckValue(uint16_t index, uint8_t /*subIndex*/, int64_t value) const
{
    switch (index) {
    case kModesOfOperation:
        return CCia402Drive::IsSupportedMode(value) ? EAbortCode::None : EAbortCode::ValueRange;
    case 0x6098:
        return CCia402Drive::IsSupportedHomingMethod(value) ? EAbortCode::None : EAbortCode::ValueRange;
    case kErrorCount:
        return value == 0 ? EAbortCode::None : EAbortCode::ValueRange;
    case kDigitalInputFunctionality:
        return value <= 15 ? EAbortCode::None : EAbortCode::ValueRange;
    case kAnalogInputFunctionality:
        return value <= 2 || value == 15 ? EAbortCode::None : EAbortCode::ValueRange;
    case kResetObject:
        return value == kResetSignature ? EAbortCode::None : EAbortCode::ValueRange;
    case kStoreParameters:
        return value == kSaveSignature ? EAbortCode::None : EAbortCode::TransferOrStore;
    case kRestoreParameters:
        return value == kLoadSignature ? EAbortCode::None : EAbortCode::TransferOrStore;
    default:
        return EAbortCode::None;
    }
}

// Checks rights and length, then the value, and stores only after both pass, so a refused write
// neither changes the object nor reaches AfterWrite.
EAbortCode CArvo3Device::WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    m_drive.Advance(m_clock.Now());
    if (const EAbortCode code = m_dictionary.CheckWrite(index, subIndex, bytes.size()); code != EAbortCode::None) {
        return code;
    }
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    const int64_t previous = m_dictionary.Get(index, subIndex);
    if (CObjectDictionary::IsNumber(definition->type)) {
        const int64_t value = DecodeNumber(definition->type, bytes);
        if (const EAbortCode code = CheckValue(index, subIndex, value); code != EAbortCode::None) {
            return code;
        }
    }
    m_dictionary.SetBytes(index, subIndex, bytes);
    AfterWrite(index, subIndex, previous, m_dictionary.Get(index, subIndex));
    return EAbortCode::None;
}

void CArvo3Device::AfterWrite(uint16_t index, uint8_t subIndex, int64_t previous, int64_t value)
{
    switch (index) {
    case arvo3::kControlword:
        m_controlwords.push_back(static_cast<uint16_t>(value));
        m_drive.OnControlword(static_cast<uint16_t>(previous), static_cast<uint16_t>(value));
        break;
    case kModesOfOperation:
        m_drive.OnModeOfOperation(static_cast<int8_t>(value));
        break;
    case kErrorCount:
        ClearErrorHistory();
        break;
    case kResetObject:
        m_resetPending = true;
        break;
    case kStoreParameters:
        m_dictionary.StorePersistent();
        // Replaces the signature with 1, the table's default, so that is what a later read
        // returns.
        m_dictionary.Set(index, subIndex, 1);
        break;
    case kRestoreParameters:
        m_dictionary.RestoreDefaults();
        m_dictionary.Set(index, subIndex, 1);
        break;
    case kRecorderControl:
        OnRecorderControl(static_cast<uint16_t>(value));
        break;
    case arvo3::kPvtRecord:
        // One point taken into the buffer.
        m_dictionary.Set(arvo3::kIpmBuffer, 2, std::max<int64_t>(m_dictionary.Get(arvo3::kIpmBuffer, 2) - 1, 0));
        break;
    case arvo3::kIpmBuffer:
        // Writing 0 to subindex 6 empties the buffer by making the free count equal to the size
        // again.
        if (subIndex == 6 && value == 0) {
            m_dictionary.Set(arvo3::kIpmBuffer, 2, m_dictionary.Get(arvo3::kIpmBuffer, 1));
        }
        break;
    default:
        break;
    }
}

void CArvo3Device::OnRecorderControl(uint16_t control)
{
    // The model records nothing; it shows the running and triggered bits a host polls.
    int64_t status = m_dictionary.Get(kRecorderStatus, 0);
    // Starting replaces the whole status, while the other two change one bit each: 0x0001, 0x0002
    // and 0xFFFE in turn give status 0x0001, 0x0003 and 0x0002. Other values write the status back
    // as it was.
    switch (control) {
    case 0x0001:
        status = 0x0001;
        break;
    case 0x0002:
        status |= 0x0002;
        break;
    case 0xFFFE:
        status &= ~int64_t{0x0001};
        break;
    default:
        break;
    }
    m_dictionary.Set(kRecorderStatus, 0, status);
}

void CArvo3Device::RaiseDeviceError(uint16_t errorCode)
{
    // Shifts from the oldest end, so no entry is overwritten before it is copied. A sixth error
    // drops the first one, and the count stays at 5.
    for (uint8_t entry = kErrorHistorySize; entry > 1; --entry) {
        m_dictionary.Set(kErrorHistory, entry, m_dictionary.Get(kErrorHistory, entry - 1));
    }
    m_dictionary.Set(kErrorHistory, 1, errorCode);
    const int64_t count = m_dictionary.Get(kErrorCount, 0);
    m_dictionary.Set(kErrorCount, 0, std::min<int64_t>(count + 1, kErrorHistorySize));
    m_dictionary.Set(kErrorRegister, 0, 0x01);  // generic error
    m_drive.RaiseFault();
}

void CArvo3Device::ClearErrorHistory()
{
    for (uint8_t entry = 1; entry <= kErrorHistorySize; ++entry) {
        m_dictionary.Set(kErrorHistory, entry, 0);
    }
    m_dictionary.Set(kErrorCount, 0, 0);
}

uint32_t CArvo3Device::OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = ReadObject(Word(request, 0), request[2], bytes); code != EAbortCode::None) {
        return Code(code);
    }
    // This request's answer has room for four bytes; longer objects need the segmented read.
    // Shorter ones are filled with zeros at the high end, so a 16-bit 0x1234 goes out as 34 12 00
    // 00.
    if (bytes.size() > 4) {
        return Code(EAbortCode::LengthMismatch);
    }
    bytes.resize(4, 0);
    answer = bytes;
    return 0;
}

uint32_t CArvo3Device::OnWriteObject(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    const uint16_t index = Word(request, 0);
    const uint8_t subIndex = request[2];
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    std::vector<uint8_t> bytes(request.begin() + 4, request.begin() + 8);
    if (definition && CObjectDictionary::IsNumber(definition->type)) {
        // The request always carries four bytes; set bytes beyond the object mean a larger value
        // (a sign extension of a negative value excepted).
        const size_t width = NumberWidth(definition->type);
        // Numbers are little-endian, so the last byte of the object's width holds the sign. For a
        // signed 8-bit object, FF FF FF FF is accepted as -1 and 04 01 00 00 is refused; for a
        // 32-bit object nothing lies beyond the width and both tests hold.
        const bool negative = (bytes[width - 1] & 0x80) != 0;
        const bool signExtended = std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(width), bytes.end(),
                                              [](uint8_t byte) { return byte == 0xFF; });
        const bool zeroExtended = std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(width), bytes.end(),
                                              [](uint8_t byte) { return byte == 0; });
        if (!zeroExtended && !(negative && signExtended)) {
            return Code(EAbortCode::LengthMismatch);
        }
        bytes.resize(width);
    } else if (definition && definition->size > 4) {
        return Code(EAbortCode::LengthMismatch);
    }
    return Code(WriteObject(index, subIndex, bytes));
}

uint32_t CArvo3Device::OnInitiateSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    // Closed first, so a refused initiate leaves no earlier transfer to go on with.
    m_read = {};
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = ReadObject(Word(request, 0), request[2], bytes); code != EAbortCode::None) {
        return Code(code);
    }
    // Holds the bytes read now, so all segments come from one moment even when the drive moves on
    // between them.
    m_read.open = true;
    m_read.size = static_cast<uint32_t>(bytes.size());
    m_read.data = std::move(bytes);
    return 0;
}

uint32_t CArvo3Device::OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    if (!m_read.open) {
        return kNoMoreSegments;
    }
    const uint8_t toggle = request[0] & kArvo3DeviceToggle;
    if (toggle != m_read.toggle) {
        m_read = {};
        return Code(EAbortCode::ToggleError);
    }
    // The request's length field bounds the segment; 0 asks for a full one.
    const size_t asked = (request[0] & kLengthBits) != 0 ? (request[0] & kLengthBits) : kArvo3DeviceMaxSegment;
    const size_t count = std::min(m_read.data.size() - m_read.offset, asked);
    const bool last = m_read.offset + count >= m_read.data.size();
    // A 300-byte value asked for in full segments goes out as four of 63 and one of 48, with
    // control bytes BF, FF, BF, FF and 30. An empty value gives one segment with count 0.
    answer.push_back(static_cast<uint8_t>(count | toggle | (last ? 0 : kMoreSegments)));
    const auto from = m_read.data.begin() + static_cast<std::ptrdiff_t>(m_read.offset);
    answer.insert(answer.end(), from, from + static_cast<std::ptrdiff_t>(count));
    m_read.offset += count;
    m_read.toggle ^= kArvo3DeviceToggle;
    if (last) {
        m_read = {};
    }
    return 0;
}

uint32_t CArvo3Device::OnInitiateSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    m_write = {};
    const uint16_t index = Word(request, 0);
    const uint8_t subIndex = request[2];
    const uint32_t size = Long(request, 4);
    if (const EAbortCode code = m_dictionary.CheckWrite(index, subIndex, size); code != EAbortCode::None) {
        return Code(code);
    }
    m_write.open = true;
    m_write.index = index;
    m_write.subIndex = subIndex;
    m_write.size = size;
    return 0;
}

uint32_t CArvo3Device::OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    const uint8_t control = request[0];
    const size_t count = control & kLengthBits;
    // The bytes that came must cover the count in the control byte; a short request ends the
    // transfer, and bytes beyond the count are ignored.
    if (request.size() < count + 1) {
        m_write = {};
        return kArvo3DeviceErrorLength;
    }
    if (!m_write.open) {
        return kNoMoreSegments;
    }
    if ((control & kArvo3DeviceToggle) != m_write.toggle) {
        m_write = {};
        return Code(EAbortCode::ToggleError);
    }
    m_write.data.insert(m_write.data.end(), request.begin() + 1,
                        request.begin() + 1 + static_cast<std::ptrdiff_t>(count));
    m_write.toggle ^= kArvo3DeviceToggle;
    const bool last = (control & kMoreSegments) == 0;
    // Too much data is refused at once, too little only at the last segment. With 100 bytes
    // announced, segments of 63 and 37 carry control bytes BF and 65.
    if (m_write.data.size() > m_write.size || (last && m_write.data.size() != m_write.size)) {
        m_write = {};
        return Code(EAbortCode::LengthMismatch);
    }
    if (last) {
        // Moved out first, so the transfer is closed whether or not the write is accepted; until
        // here no byte of it has reached the dictionary.
        const STransfer done = std::move(m_write);
        m_write = {};
        if (const EAbortCode code = WriteObject(done.index, done.subIndex, done.data); code != EAbortCode::None) {
            return Code(code);
        }
    }
    answer.push_back(static_cast<uint8_t>((control & kArvo3DeviceToggle) | count));
    answer.push_back(0);
    return 0;
}

}  // namespace arvosim
