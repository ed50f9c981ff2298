// sim/ZeltaDevice.cpp
#include "sim/ZeltaDevice.h"
#include "sim/ByteFields.h"

#include <algorithm>

namespace arvosim {

using namespace zelta;

namespace {

using T = EDataType;
using A = EAccess;
constexpr bool ZeltaDeviceP = true;   // persistent
constexpr bool ZeltaDeviceV = false;  // volatile

// Both segment directions use the same control byte: the toggle in bit 0 and the last-segment mark
// in bit 1, so a final segment with toggle 1 carries 0x03.
constexpr uint8_t kZeltaDeviceToggle = 0x01;
constexpr uint8_t kZeltaDeviceLastSegment = 0x02;
constexpr uint16_t kControlEnable = 0x0001;
constexpr uint16_t kControlStop = 0x0004;
constexpr uint16_t kControlClearFault = 0x0008;
// These three go out directly as the 32-bit code at the head of an answer, whereas EAbortCode
// results pass through Code() first.
constexpr uint32_t kIllegalCommand = 0x0F00FFBF;
constexpr uint32_t kErrorLength = 0x0F00FFBD;
constexpr uint32_t kNoMoreSegments = 0x0F00FFBB;

// The serial number, 0x5A17000000C0FFEE little-endian.
constexpr std::string_view kSerial{"\xEE\xFF\xC0\x00\x00\x00\x17\x5A", 8};

// The number behind a string or domain is its size in bytes, which OnWriteObject uses to cut the
// value. The kStore rows stay at 0 because WriteObject hands their signatures to OnStore instead
// of storing them. The device name, serial number and user data are longer than four bytes, so a
// host gets them only by segmented read.
constexpr SObjectDefinition kTable[] = {
    {kControl, 0, T::U16, A::ReadWrite, ZeltaDeviceV, 0x0000, {}},
    {kStatus, 0, T::U16, A::ReadOnly, ZeltaDeviceV, kStatusDisabled, {}},
    {kRebootProbe, 1, T::U8, A::ReadOnly, ZeltaDeviceV, 1, {}},
    {kStore, 1, T::U32, A::WriteOnly, ZeltaDeviceV, 0, {}},
    {kStore, 2, T::U32, A::WriteOnly, ZeltaDeviceV, 0, {}},
    {kStore, 3, T::U32, A::WriteOnly, ZeltaDeviceV, 0, {}},
    {kMaxCurrent, 0, T::U32, A::ReadWrite, ZeltaDeviceP, 2000, {}},
    {zelta::kDigitalInputs, 0, T::U8, A::ReadWrite, ZeltaDeviceV, 0, {}},  // writable, so that tests can set the inputs
    {kInputPolarities, 0, T::U32, A::ReadWrite, ZeltaDeviceP, 0, {}},
    {kInputFunctions, 0, T::U32, A::ReadWrite, ZeltaDeviceP, 0, {}},
    {kInputConfiguration, 1, T::U16, A::ReadWrite, ZeltaDeviceP, 0, {}},
    {kInputConfiguration, 2, T::U16, A::ReadWrite, ZeltaDeviceP, 0x0005, {}},
    {kFirstTuningOutput, 0, T::I32, A::ReadWrite, ZeltaDeviceP, 0, {}},
    {kFirstTuningOutput + 1, 0, T::I32, A::ReadWrite, ZeltaDeviceP, 0, {}},
    {kFirstTuningOutput + 2, 0, T::I32, A::ReadWrite, ZeltaDeviceP, 0, {}},
    {kDeviceName, 0, T::VisibleString, A::Const, ZeltaDeviceV, 0, "ZELTA 50/5", 256},
    {zelta::kSerialNumber, 0, T::Domain, A::ReadOnly, ZeltaDeviceV, 0, kSerial, 8},
    {kVersion, 1, T::U16, A::ReadOnly, ZeltaDeviceV, 0x0215, {}},  // software version
    {kVersion, 2, T::U16, A::ReadOnly, ZeltaDeviceV, 0x6110, {}},  // hardware version
    {kVersion, 3, T::U16, A::ReadOnly, ZeltaDeviceV, 0x0001, {}},  // application number
    {kVersion, 4, T::U16, A::ReadOnly, ZeltaDeviceV, 0x0003, {}},  // application version
    {zelta::kUserData, 0, T::Domain, A::ReadWrite, ZeltaDeviceP, 0, "0123456789", 10},
};

}  // namespace

// The span views a table of static lifetime, so it stays valid for the whole program run.
std::span<const SObjectDefinition> ZeltaObjectTable()
{
    return kTable;
}

CZeltaDevice::CZeltaDevice(const CSimClock& clock, uint8_t nodeId)
    : m_clock(clock), m_nodeId(nodeId), m_dictionary(kTable)
{
    // The table's own values become the stored set before a host can write anything.
    m_dictionary.StorePersistent();
}

// Each rule gives the opcode, the least request length, the fixed answer length with the 4-byte
// error code included, whether byte 0 is a node id, and the handler. Handlers index the request
// without testing its size, so the minimum length must cover each fixed byte they read. Segment
// requests are not addressed: their byte 0 holds the toggle or the count and must not be compared
// with the node id.
const CZeltaDevice::SRequestRule* CZeltaDevice::FindRule(uint8_t opCode)
{
    static constexpr SRequestRule kRules[] = {
        {zeltaopcode::kReadObject, 4, 8, true, &CZeltaDevice::OnReadObject},
        {zeltaopcode::kInitiateSegmentedRead, 4, 8, true, &CZeltaDevice::OnInitiateSegmentedRead},
        {zeltaopcode::kSegmentRead, 2, 6, false, &CZeltaDevice::OnSegmentRead},
        {zeltaopcode::kWriteObject, 8, 4, true, &CZeltaDevice::OnWriteObject},
        {zeltaopcode::kInitiateSegmentedWrite, 8, 4, true, &CZeltaDevice::OnInitiateSegmentedWrite},
        {zeltaopcode::kSegmentWrite, 2, 6, false, &CZeltaDevice::OnSegmentWrite},
    };
    const auto found = std::find_if(std::begin(kRules), std::end(kRules),
                                    [opCode](const SRequestRule& rule) { return rule.opCode == opCode; });
    return found == std::end(kRules) ? nullptr : found;
}

bool CZeltaDevice::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    answer.clear();
    const SRequestRule* rule = FindRule(opCode);
    if (!rule) {
        // An unknown opcode has no rule and therefore no fixed length to pad to, so its answer is
        // the bare 4-byte code.
        PutLong(answer, kIllegalCommand);
        return true;
    }
    Advance();
    // Handlers fill a separate body because the error code has to precede it and is known only
    // when they return. After a refusal the body is dropped.
    std::vector<uint8_t> body;
    uint32_t code = 0;
    if (data.size() < rule->minimumLength) {
        // The length test has to come first, since the node test already reads data[0]. Node id 0
        // is accepted as well as the drive's own.
        code = kErrorLength;
    } else if (rule->addressed && data[0] != m_nodeId && data[0] != 0) {
        code = kNodeIdUnknown;
    } else {
        code = (this->*(rule->handler))(data, body);
    }
    PutLong(answer, code);
    if (code == 0) {
        answer.insert(answer.end(), body.begin(), body.end());
    }
    // Pads a short or refused answer with zeros and never cuts a long one. A refused object read
    // gives 4 code bytes and 4 zeros; a segment with 5 data bytes keeps its 4 + 2 + 5 = 11 bytes.
    answer.resize(std::max<size_t>(answer.size(), rule->answerLength), 0);
    return true;
}

// ---- the controller's state ----

void CZeltaDevice::Advance()
{
    // No timer runs in the background: a due enable takes effect only when some access calls this,
    // so code that looks at the status must advance first.
    if (m_enableDue && m_clock.Now() >= *m_enableDue) {
        m_enableDue.reset();
        SetStatus(kStatusEnabled);
    }
}

// The dictionary entry is the only place the status is kept, so device logic and a host reading
// kStatus see the same value.
uint16_t CZeltaDevice::Status()
{
    Advance();
    return static_cast<uint16_t>(m_dictionary.Get(kStatus, 0));
}

void CZeltaDevice::SetStatus(uint16_t status)
{
    m_dictionary.Set(kStatus, 0, status);
}

void CZeltaDevice::RaiseDeviceError(uint16_t /*errorCode*/)
{
    // Without cancelling the pending enable, Advance would turn the fault into enabled once the
    // delay ran out.
    m_enableDue.reset();
    SetStatus(kStatusFault);
}

// Runs after the control word is stored and decides by the current status. In fault only the clear
// bit counts, and it leads to disabled even if enable is set too: 0x0009 clears the fault, and a
// further write of 0x0001 starts the enable delay.
EAbortCode CZeltaDevice::OnControl(uint16_t control)
{
    const uint16_t status = Status();
    if (status == kStatusFault) {
        if ((control & kControlClearFault) != 0) {
            SetStatus(kStatusDisabled);
        }
        return EAbortCode::None;
    }
    // Stop wins over enable, so 0x0005 disables. This also cancels an enable still waiting for its
    // delay.
    if ((control & kControlStop) != 0 || (control & kControlEnable) == 0) {
        m_enableDue.reset();
        SetStatus(kStatusDisabled);
        return EAbortCode::None;
    }
    // Repeating the enable while one is pending keeps the first due time, so a host that polls
    // with writes cannot postpone it.
    if (status == kStatusDisabled && !m_enableDue) {
        m_enableDue = m_clock.Now() + std::chrono::nanoseconds(kEnableDelay);
    }
    return EAbortCode::None;
}

EAbortCode CZeltaDevice::OnStore(uint8_t subIndex, uint32_t signature)
{
    // Subindex 1 saves and expects the save signature; the others restore defaults and expect the
    // load signature. The signature is checked before the state, so a wrong one is reported as
    // such even while enabled.
    const uint32_t wanted = subIndex == 1 ? zelta::kSaveSignature : zelta::kLoadSignature;
    if (signature != wanted) {
        return EAbortCode::TransferOrStore;
    }
    if (Status() == kStatusEnabled) {
        return EAbortCode::WrongDeviceState;
    }
    if (subIndex == 1) {
        m_dictionary.StorePersistent();
    } else {
        m_dictionary.RestoreDefaults();
    }
    return EAbortCode::None;
}

// ---- object access as a host sees it ----

EAbortCode CZeltaDevice::ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    Advance();
    return m_dictionary.Read(index, subIndex, bytes);
}

EAbortCode CZeltaDevice::WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    Advance();
    // The control word also takes its low byte alone, as the input check before an import writes it.
    const uint8_t lowByteOnly[2] = {bytes.size() == 1 ? bytes[0] : uint8_t(0), 0};
    // One byte 0x01 becomes the word 0x0001, which then passes as a full-width write. The buffer
    // is declared outside this block because bytes still points to it below.
    if (index == kControl && subIndex == 0 && bytes.size() == 1) {
        bytes = lowByteOnly;
    }
    // Must precede the lookup below, whose result is used without a null test.
    if (const EAbortCode code = m_dictionary.CheckWrite(index, subIndex, bytes.size()); code != EAbortCode::None) {
        return code;
    }
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    const int64_t value = CObjectDictionary::IsNumber(definition->type) ? DecodeNumber(definition->type, bytes) : 0;
    if (index == kStore) {
        return OnStore(subIndex, static_cast<uint32_t>(value));
    }
    m_dictionary.SetBytes(index, subIndex, bytes);
    return index == kControl ? OnControl(static_cast<uint16_t>(value)) : EAbortCode::None;
}

// ---- serial V2 requests ----

uint32_t CZeltaDevice::OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = ReadObject(Word(request, 1), request[3], bytes); code != EAbortCode::None) {
        return Code(code);
    }
    // The answer has four value bytes; longer objects are refused here rather than truncated.
    if (bytes.size() > 4) {
        return Code(EAbortCode::LengthMismatch);
    }
    bytes.resize(4, 0);
    answer = bytes;
    return 0;
}

uint32_t CZeltaDevice::OnWriteObject(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    const uint16_t index = Word(request, 1);
    const uint8_t subIndex = request[3];
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    if (definition == nullptr) {
        return Code(m_dictionary.CheckWrite(index, subIndex, 4));
    }
    // The request always carries four value bytes; a number takes the bytes of its width.
    const size_t width = CObjectDictionary::IsNumber(definition->type) ? NumberWidth(definition->type)
                                                                       : std::min<size_t>(definition->size, 4);
    // A U16 passes on 2 of the 4 value bytes, the 10-byte user data all 4.
    return Code(WriteObject(index, subIndex, request.subspan(4, width)));
}

uint32_t CZeltaDevice::OnInitiateSegmentedRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    // A new initiate drops any read still running, even if it is then refused itself.
    m_read = {};
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = ReadObject(Word(request, 1), request[3], bytes); code != EAbortCode::None) {
        return Code(code);
    }
    m_read.open = true;
    m_read.size = static_cast<uint32_t>(bytes.size());
    // Segments are served from this copy, so writes made during the transfer do not mix into it.
    m_read.data = std::move(bytes);
    PutLong(answer, m_read.size);
    return 0;
}

uint32_t CZeltaDevice::OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    if (!m_read.open) {
        return kNoMoreSegments;
    }
    const uint8_t toggle = request[0] & kZeltaDeviceToggle;
    if (toggle != m_read.toggle) {
        m_read = {};
        return Code(EAbortCode::ToggleError);
    }
    // The count travels in one byte, so kUploadSegment must not exceed 255. An empty object still
    // yields one segment, with count 0 and the last bit set.
    const size_t count = std::min(m_read.data.size() - m_read.offset, kUploadSegment);
    const bool last = m_read.offset + count >= m_read.data.size();
    answer.push_back(static_cast<uint8_t>(count));
    answer.push_back(static_cast<uint8_t>(toggle | (last ? kZeltaDeviceLastSegment : 0)));
    const auto from = m_read.data.begin() + static_cast<std::ptrdiff_t>(m_read.offset);
    answer.insert(answer.end(), from, from + static_cast<std::ptrdiff_t>(count));
    m_read.offset += count;
    m_read.toggle ^= kZeltaDeviceToggle;
    if (last) {
        m_read = {};
    }
    return 0;
}

uint32_t CZeltaDevice::OnInitiateSegmentedWrite(std::span<const uint8_t> request, std::vector<uint8_t>&)
{
    m_write = {};
    const uint16_t index = Word(request, 1);
    const uint8_t subIndex = request[3];
    const uint32_t size = Long(request, 4);
    // Checks the announced size before any data arrives; WriteObject checks again with the
    // collected bytes.
    if (const EAbortCode code = m_dictionary.CheckWrite(index, subIndex, size); code != EAbortCode::None) {
        return Code(code);
    }
    m_write.open = true;
    m_write.index = index;
    m_write.subIndex = subIndex;
    m_write.size = size;
    return 0;
}

uint32_t CZeltaDevice::OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    const size_t count = request[0];
    const uint8_t control = request[1];
    // A segment shorter than its count byte claims ends the running transfer, and this test guards
    // the copy below.
    if (request.size() < count + 2) {
        m_write = {};
        return kErrorLength;
    }
    if (!m_write.open) {
        return kNoMoreSegments;
    }
    if ((control & kZeltaDeviceToggle) != m_write.toggle) {
        m_write = {};
        return Code(EAbortCode::ToggleError);
    }
    const auto from = request.begin() + 2;
    m_write.data.insert(m_write.data.end(), from, from + static_cast<std::ptrdiff_t>(count));
    m_write.toggle ^= kZeltaDeviceToggle;
    const bool last = (control & kZeltaDeviceLastSegment) != 0;
    // With 10 bytes announced, 6 and then a last 4 fit; 6 and 5 overrun, and a last segment ending
    // at 9 falls short. Reaching 10 without the last bit keeps the transfer open.
    if (m_write.data.size() > m_write.size || (last && m_write.data.size() != m_write.size)) {
        m_write = {};
        return Code(EAbortCode::LengthMismatch);
    }
    if (last) {
        const STransfer done = std::move(m_write);
        // Closed before the object is written, so a refused write also ends the transfer.
        m_write = {};
        if (const EAbortCode code = WriteObject(done.index, done.subIndex, done.data); code != EAbortCode::None) {
            return Code(code);
        }
    }
    answer.push_back(static_cast<uint8_t>(count));
    answer.push_back(control & kZeltaDeviceToggle);
    return 0;
}

}  // namespace arvosim
