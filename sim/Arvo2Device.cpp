// sim/Arvo2Device.cpp
#include "sim/Arvo2Device.h"
#include "sim/AssignmentCheck.h"
#include "sim/ByteFields.h"

#include "sim/Arvo4Objects.h"

#include <algorithm>

namespace arvosim {

namespace {

using T = EDataType;
using A = EAccess;

// The answer to op codes that nothing in HandleRequest takes. kErrorLength answers requests that
// are too short and, with the same code, those for a node that is not served here.
constexpr uint32_t kIllegalCommand = 0x0F00FFBF;
constexpr uint32_t kErrorLength = 0x0F00FFBD;
// The control byte of a segment: bit 7 says that more segments follow, bit 6 is the toggle and the
// low six bits count the data bytes, which is why a segment holds at most 63.
constexpr uint8_t kSegmentMore = 0x80;
constexpr uint8_t kSegmentToggle = 0x40;
constexpr uint8_t kSegmentCount = 0x3F;
constexpr size_t kMaxSegment = 63;
constexpr uint8_t kNmtResetNode = 0x81;
constexpr uint8_t kNmtResetCommunication = 0x82;
// The CiA 301 signatures, the ASCII letters of save and load with the first letter in the lowest
// byte. CheckDeviceWrite demands them so that a stray write neither stores nor restores
// parameters.
constexpr uint32_t kSave = 0x65766173;
constexpr uint32_t kLoad = 0x64616F6C;
constexpr uint32_t kTimeoutError = 0x0F00FFFE;
constexpr uint16_t kIdentity = 0x1018;
constexpr uint16_t kDeviceName = 0x1008;
constexpr uint8_t kLssSwitchStateGlobal = 0x04;
constexpr uint8_t kLssSelectiveFirst = 0x40;  // vendor id; then product, revision, serial number
constexpr uint8_t kLssSelectiveLast = 0x43;
constexpr uint8_t kLssSelectiveAnswer = 0x44;
constexpr size_t kLssFrameBytes = 8;

constexpr uint16_t kDigitalInputFunctions = 0x2070;
constexpr uint16_t kDigitalOutputFunctions = 0x2079;
constexpr uint16_t kPvtRecord = 0x20C1;
constexpr uint16_t kIpmStatus = 0x20C4;
constexpr uint16_t kIpmBuffer = 0x60C4;
constexpr uint8_t kIpmBufferClear = 6;
// Bits of the status in 0x20C4/1: bit 15 follows the controlword, bit 9 is set when a record
// arrives at a full buffer.
constexpr int64_t kIpmRunning = 0x8000;
constexpr int64_t kIpmOverflowError = 0x0200;
constexpr int64_t kInterpolatedPositionMode = 7;
constexpr uint16_t kNewSetPoint = 0x0010;
constexpr uint16_t kHalt = 0x0100;

// The ARVO2's own objects; the CiA 301 and CiA 402 ones come from the ARVO4's table.
const SObjectDefinition kArvo2Objects[] = {
    {0x1008, 0, T::VisibleString, A::Const, false, 0, "ARVO2", 32},
    {0x2000, 0, T::U8, A::ReadWrite, true, 1, {}},       // node id
    {0x2001, 0, T::U16, A::ReadWrite, true, 0, {}},      // CAN bit-rate index
    {0x2002, 0, T::U16, A::ReadWrite, true, 5, {}},      // RS232 baud-rate index
    {0x2003, 5, T::U16, A::ReadOnly, false, 0x0101, {}},  // base-sector version
    {0x2004, 0, T::Domain, A::ReadOnly, false, 0, "\x01\x02\x03\x04\x05\x06\x07\x08", 8},  // serial number
    {0x2005, 0, T::U16, A::ReadWrite, true, 500, {}},    // RS232 frame timeout, ms
    {0x2006, 0, T::U16, A::ReadWrite, true, 500, {}},    // USB frame timeout, ms
    {0x2074, 4, T::U16, A::ReadWrite, false, 0, {}},     // position marker counter
    {0x2100, 1, T::Domain, A::ReadWrite, false, 0, {}, 512},  // data buffer
    {0x2027, 0, T::I16, A::ReadOnly, false, 0, {}},      // averaged current
    {0x2028, 0, T::I32, A::ReadOnly, false, 0, {}},      // averaged velocity
    {0x2030, 0, T::I16, A::ReadWrite, false, 0, {}},     // current mode set value
    {0x2062, 0, T::I32, A::ReadWrite, false, 0, {}},     // position mode set value
    {0x206B, 0, T::I32, A::ReadWrite, false, 0, {}},     // velocity mode set value
    {0x207B, 1, T::U16, A::ReadWrite, true, 15, {}},     // analog input 1 configuration
    {0x207B, 2, T::U16, A::ReadWrite, true, 15, {}},     // analog input 2 configuration
    {0x207D, 0, T::U16, A::ReadWrite, true, 0, {}},      // analog input execution mask
    {0x2080, 0, T::U16, A::ReadWrite, true, 500, {}},    // homing current threshold
    {0x2081, 0, T::I32, A::ReadWrite, true, 0, {}},      // home position
    {0x2301, 1, T::I16, A::ReadWrite, true, 1, {}},      // analog current set point: scaling
    {0x2301, 2, T::I16, A::ReadWrite, true, 0, {}},      // offset
    {0x2301, 3, T::I8, A::ReadWrite, true, 0, {}},       // notation index
    {0x2302, 1, T::I16, A::ReadWrite, true, 1, {}},
    {0x2302, 2, T::I32, A::ReadWrite, true, 0, {}},
    {0x2302, 3, T::I8, A::ReadWrite, true, 0, {}},
    {0x2303, 1, T::I16, A::ReadWrite, true, 1, {}},
    {0x2303, 2, T::I32, A::ReadWrite, true, 0, {}},
    {0x2303, 3, T::I8, A::ReadWrite, true, 0, {}},
    {0x6067, 0, T::U32, A::ReadWrite, true, 1000, {}},   // position window
    {0x6068, 0, T::U16, A::ReadWrite, true, 10, {}},     // position window time
    {0x606D, 0, T::U32, A::ReadWrite, true, 100, {}},    // velocity window
    {0x606E, 0, T::U16, A::ReadWrite, true, 10, {}},     // velocity window time
    {0x6078, 0, T::I16, A::ReadOnly, false, 0, {}},      // current actual value
    {0x607C, 0, T::I32, A::ReadWrite, true, 0, {}},      // home offset
    // Regulators, motor and position sensors.
    {0x60F6, 1, T::U16, A::ReadWrite, true, 600, {}},    // current regulator P, I
    {0x60F6, 2, T::U16, A::ReadWrite, true, 300, {}},
    {0x60F9, 1, T::U16, A::ReadWrite, true, 800, {}},    // velocity regulator P, I, feed forwards
    {0x60F9, 2, T::U16, A::ReadWrite, true, 90, {}},
    {0x60F9, 4, T::U16, A::ReadWrite, true, 0, {}},
    {0x60F9, 5, T::U16, A::ReadWrite, true, 0, {}},
    {0x60FB, 1, T::U16, A::ReadWrite, true, 300, {}},    // position regulator P, I, D, feed forwards
    {0x60FB, 2, T::U16, A::ReadWrite, true, 2, {}},
    {0x60FB, 3, T::U16, A::ReadWrite, true, 500, {}},
    {0x60FB, 4, T::U16, A::ReadWrite, true, 0, {}},
    {0x60FB, 5, T::U16, A::ReadWrite, true, 0, {}},
    {0x6410, 1, T::U16, A::ReadWrite, true, 1000, {}},   // continuous current, mA
    {0x6410, 2, T::U16, A::ReadWrite, true, 2000, {}},   // peak current, mA
    {0x6410, 3, T::U8, A::ReadWrite, true, 1, {}},       // pole pairs
    {0x6410, 5, T::U16, A::ReadWrite, true, 40, {}},     // thermal time constant
    {0x608B, 0, T::U8, A::ReadWrite, true, 0, {}},       // velocity notation index
    {0x608C, 0, T::U8, A::ReadWrite, true, 0xA4, {}},    // velocity dimension index
    {0x2210, 1, T::U32, A::ReadWrite, true, 500, {}},    // encoder resolution
    {0x2210, 2, T::U16, A::ReadWrite, true, 1, {}},      // position sensor type
    {0x2210, 4, T::U16, A::ReadWrite, true, 0, {}},      // polarity bits
    {0x2211, 1, T::U16, A::ReadWrite, true, 1000, {}},   // SSI data rate
    {0x2211, 2, T::U16, A::ReadWrite, true, 0x0C0D, {}}, // SSI multi-turn and single-turn bits
    {0x2211, 4, T::U16, A::ReadWrite, true, 0, {}},      // SSI variant
    {0x2300, 2, T::U16, A::ReadWrite, true, 1, {}},      // master encoder scaling numerator
    {0x2300, 3, T::U16, A::ReadWrite, true, 1, {}},      // denominator
    {0x2300, 4, T::U8, A::ReadWrite, true, 0, {}},       // polarity
    // Version, inputs and outputs, position marker and position compare.
    {0x2003, 1, T::U16, A::ReadOnly, false, 0x2126, {}},  // software version
    {0x2003, 2, T::U16, A::ReadOnly, false, 0x6220, {}},  // hardware version
    {0x2003, 3, T::U16, A::ReadOnly, false, 0x0000, {}},  // application number
    {0x2003, 4, T::U16, A::ReadOnly, false, 0x0000, {}},  // application version
    {0x2070, 1, T::U16, A::ReadWrite, true, 0, {}},      // digital input functions
    {0x2070, 2, T::U16, A::ReadWrite, true, 1, {}},
    {0x2070, 3, T::U16, A::ReadWrite, true, 4, {}},      // each input its own function
    {0x2070, 4, T::U16, A::ReadWrite, true, 5, {}},
    {0x2071, 1, T::U16, A::ReadOnly, false, 0, {}},      // digital input states
    {0x2071, 2, T::U16, A::ReadWrite, true, 0, {}},      // mask
    {0x2071, 3, T::U16, A::ReadWrite, true, 0, {}},      // polarity
    {0x2071, 4, T::U16, A::ReadWrite, true, 0, {}},      // execution mask
    {0x2074, 1, T::I32, A::ReadOnly, false, 0, {}},      // captured position
    {0x2074, 2, T::U8, A::ReadWrite, true, 0, {}},       // edge type
    {0x2074, 3, T::U8, A::ReadWrite, true, 0, {}},       // mode
    {0x2074, 5, T::I32, A::ReadOnly, false, 0, {}},      // older captured positions
    {0x2074, 6, T::I32, A::ReadOnly, false, 0, {}},
    {0x2078, 1, T::U16, A::ReadWrite, false, 0, {}},     // digital output states
    {0x2078, 2, T::U16, A::ReadWrite, true, 0, {}},      // mask
    {0x2078, 3, T::U16, A::ReadWrite, true, 0, {}},      // polarity
    {0x2079, 1, T::U16, A::ReadWrite, true, 15, {}},     // digital output functions
    {0x2079, 2, T::U16, A::ReadWrite, true, 15, {}},
    {0x2079, 3, T::U16, A::ReadWrite, true, 15, {}},
    {0x2079, 4, T::U16, A::ReadWrite, true, 15, {}},
    {0x207A, 1, T::U16, A::ReadWrite, true, 0, {}},      // position compare configuration
    {0x207A, 2, T::I32, A::ReadWrite, false, 0, {}},     // reference position
    {0x207A, 3, T::U16, A::ReadWrite, true, 0, {}},      // interval width, repetitions, pulse width
    {0x207A, 4, T::U16, A::ReadWrite, true, 0, {}},
    {0x207A, 5, T::U16, A::ReadWrite, true, 0, {}},
    {0x207C, 1, T::U16, A::ReadOnly, false, 1234, {}},   // analog input values
    {0x207C, 2, T::U16, A::ReadOnly, false, 0xFFFF, {}},
    {0x207E, 0, T::U16, A::ReadWrite, false, 0, {}},     // analog output 1
    {0x207E, 1, T::U16, A::ReadWrite, false, 0, {}},     // analog output 2
    {0x2301, 4, T::I16, A::ReadOnly, false, 0, {}},      // analog set points as read
    {0x2302, 4, T::I32, A::ReadOnly, false, 0, {}},
    {0x2303, 4, T::I32, A::ReadOnly, false, 0, {}},
    // Interpolated position buffer.
    {0x20C1, 0, T::Domain, A::WriteOnly, false, 0, {}, 8},  // one position-velocity-time record
    {0x20C4, 1, T::U16, A::ReadOnly, false, 0, {}},      // status
    {0x20C4, 2, T::U16, A::ReadWrite, true, 8, {}},      // underflow warning limit
    {0x20C4, 3, T::U16, A::ReadWrite, true, 56, {}},     // overflow warning limit
    {0x60C4, 1, T::U32, A::ReadOnly, false, CArvo2Device::kIpmBufferSize, {}},
    {0x60C4, 2, T::U32, A::ReadOnly, false, CArvo2Device::kIpmBufferSize, {}},  // free
    {0x60C4, 6, T::U8, A::ReadWrite, false, 1, {}},      // 0 clears, 1 enables
};

// Joins the shared ARVO4 rows, the ARVO2's own rows and the recorder's rows. Apart from 0x1008
// nothing is checked for duplicates, so a row added to kArvo2Objects should not repeat one that is
// taken over from the ARVO4.
std::vector<SObjectDefinition> BuildTable()
{
    std::vector<SObjectDefinition> table;
    for (const SObjectDefinition& definition : Arvo4ObjectTable()) {
        // Taken over are 0x1000 to 0x1FFF and everything from 0x6000 up: 0x6040 would pass, while
        // 0x2070 is left to the ARVO2's own rows. The device name 0x1008 lies in the shared range
        // but differs, so it is skipped below.
        const bool shared = (definition.index >= 0x1000 && definition.index < 0x2000) || definition.index >= 0x6000;
        if (shared && definition.index != 0x1008) {
            table.push_back(definition);
        }
    }
    table.insert(table.end(), std::begin(kArvo2Objects), std::end(kArvo2Objects));
    const std::span<const SObjectDefinition> recorder = CArvo2DataRecorder::ObjectTable();
    table.insert(table.end(), recorder.begin(), recorder.end());
    return table;
}

// Lowest byte first: 0x0F00FFBF is appended as BF FF 00 0F.
void AppendLong(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

std::span<const SObjectDefinition> Arvo2ObjectTable()
{
    // Built on the first call and kept for the rest of the program, so the returned span stays
    // valid for each device made from it.
    static const std::vector<SObjectDefinition> table = BuildTable();
    return table;
}

// The drive, the recorder and the errors all work on the one dictionary of the device. Members are
// initialised in the order of their declaration, so the dictionary has to be declared before the
// three that are given it.
CArvo2Device::CArvo2Device(const CSimClock& clock, uint8_t nodeId)
    : m_clock(clock),
      m_dictionary(Arvo2ObjectTable()),
      m_drive(m_dictionary),
      m_recorder(m_dictionary),
      m_errors(m_dictionary),
      m_nodeId(nodeId)
{
    // Set before the store, so that the stored parameters hold this node id and not the table's
    // default of 1. A node reset loads the stored parameters again.
    m_dictionary.Set(0x2000, 0, nodeId);
    m_dictionary.StorePersistent();
    m_drive.PowerOn(m_clock.Now());
}

// Node 0 stands for the controller itself, like its own id. Requests for another node are counted
// in m_otherNodes; those that ServeBehind has answered do not get this far.
bool CArvo2Device::IsAddressed(uint8_t nodeId)
{
    if (nodeId == 0 || nodeId == m_nodeId) {
        return true;
    }
    ++m_otherNodes;
    return false;
}

// Offers a request to the node behind the controller. True means that code and answer are filled
// in and the request is done; false lets HandleRequest go on with the controller's own handling.
bool CArvo2Device::ServeBehind(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer,
                               uint32_t& code)
{
    if (m_behind == nullptr) {
        return false;
    }
    // Object requests carry the index in bytes 0 and 1, the sub-index in byte 2 and the node id in
    // byte 3. In segment and NMT requests byte 3 means something else, so those cases do not look
    // at this flag.
    const bool named = data.size() >= 4 && m_behind->Addresses(data[3]);
    switch (opCode) {
    case arvo2opcode::kReadObject:
        if (named) {
            code = m_behind->ReadExpedited(Word(data, 0), data[2], answer);
        }
        return named;
    case arvo2opcode::kWriteObject:
        if (named) {
            code = data.size() >= 8 ? m_behind->WriteExpedited(Word(data, 0), data[2], data.subspan(4, 4)) : kErrorLength;
        }
        return named;
    case arvo2opcode::kInitiateSegmentedRead:
    case arvo2opcode::kInitiateSegmentedWrite: {
        // Segments carry no node id, so the initiate decides where they go. An initiate for any
        // other node clears the flag, and the segments after it belong to the controller's own
        // transfer.
        m_transferBehind = named;
        uint32_t size = 0;
        if (named) {
            // The size that OpenUpload reports is not passed on: the client learns the end of the
            // data from the last segment. A download needs 8 bytes, because its total size is in
            // bytes 4 to 7.
            code = opCode == arvo2opcode::kInitiateSegmentedRead ? m_behind->OpenUpload(Word(data, 0), data[2], size)
                   : data.size() >= 8 ? m_behind->OpenDownload(Word(data, 0), data[2], Long(data, 4))
                                      : kErrorLength;
        }
        return named;
    }
    case arvo2opcode::kSegmentRead: {
        if (!m_transferBehind || data.empty()) {
            return false;
        }
        std::vector<uint8_t> bytes;
        bool last = false;
        code = m_behind->UploadSegment(kMaxSegment, bytes, last);
        if (code == 0) {
            // The toggle is echoed from the request. The control byte and the data are added only
            // on success, so a failed read answers with the code alone.
            answer.push_back(static_cast<uint8_t>((last ? 0 : kSegmentMore) | (data[0] & kSegmentToggle) | bytes.size()));
            answer.insert(answer.end(), bytes.begin(), bytes.end());
        }
        return true;
    }
    case arvo2opcode::kSegmentWrite: {
        if (!m_transferBehind || data.empty()) {
            return false;
        }
        const uint8_t control = data[0];
        // The count is cut to the bytes that really came: a control byte announcing 10 with 8
        // bytes behind it passes on 8, and the answer reports 8. The check for empty data above
        // keeps the subtraction from wrapping around.
        const size_t count = std::min<size_t>(control & kSegmentCount, data.size() - 1);
        // A clear more bit marks the last segment.
        code = m_behind->DownloadSegment(data.subspan(1, count), (control & kSegmentMore) == 0);
        answer = {static_cast<uint8_t>((control & (kSegmentMore | kSegmentToggle)) | count), 0};
        return true;
    }
    case arvo2opcode::kNmtService:
        if (data.size() >= 4) {
            m_behind->NmtService(Word(data, 0), Word(data, 2));
        }
        return false;  // the controller sees it too
    default:
        return false;
    }
}

// Serves one request in a fixed order: time is brought up to date, then the node behind may take
// the request, then the firmware part, and last the controller's own switch. Each way out builds
// the same answer, the 4-byte code followed by any data collected in rest. The result is true even
// for failures, which are told by the code.
bool CArvo2Device::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    // Simulated time moves on only here, when a request comes. Doing it first means that samples
    // already due are taken before this request can change an object.
    Advance();
    std::vector<uint8_t> rest;
    // Stays in place for op codes that no case below handles.
    uint32_t code = kIllegalCommand;
    if (ServeBehind(opCode, data, rest, code)) {
        answer.clear();
        AppendLong(answer, code);
        answer.insert(answer.end(), rest.begin(), rest.end());
        return true;
    }
    if (m_firmware.Handle(opCode, data, rest, code)) {
        answer.clear();
        AppendLong(answer, code);
        answer.insert(answer.end(), rest.begin(), rest.end());
        return true;
    }
    switch (opCode) {
    case arvo2opcode::kReadObject:
        // The size is tested before data[3] is read, so a request that is too short is not counted
        // as one for another node either.
        code = data.size() >= 4 && IsAddressed(data[3]) ? OnReadObject(data, rest) : kErrorLength;
        break;
    case arvo2opcode::kWriteObject:
        code = data.size() >= 8 && IsAddressed(data[3]) ? OnWriteObject(data) : kErrorLength;
        break;
    case arvo2opcode::kInitiateSegmentedRead:
        code = data.size() >= 4 && IsAddressed(data[3]) ? OnInitiateSegmentedRead(data) : kErrorLength;
        break;
    case arvo2opcode::kInitiateSegmentedWrite:
        // 8 bytes are needed here because bytes 4 to 7 hold the total size.
        code = data.size() >= 8 && IsAddressed(data[3]) ? OnInitiateSegmentedWrite(data) : kErrorLength;
        break;
    case arvo2opcode::kSegmentRead:
        // One byte, the control byte, is enough; the node was settled by the initiate.
        code = data.size() >= 1 ? OnSegmentRead(data, rest) : kErrorLength;
        break;
    case arvo2opcode::kSegmentWrite:
        code = data.size() >= 1 ? OnSegmentWrite(data, rest) : kErrorLength;
        break;
    case arvo2opcode::kNmtService:
        if (data.size() >= 4) {
            OnNmtService(data);
        }
        // An NMT service reports success even when it is too short or meant for another node.
        code = 0;
        break;
    case arvo2opcode::kSendCanFrame:
        code = 0;  // nothing listens on the simulated bus
        break;
    case arvo2opcode::kSendLssFrame:
        if (data.size() >= kLssFrameBytes) {
            OnSendLssFrame(data);
        }
        code = 0;
        break;
    case arvo2opcode::kReadLssFrame:
        code = OnReadLssFrame(rest);
        break;
    case arvo2opcode::kRequestCanFrame:
        code = 0;
        // Answers with as many zero bytes as the request asks for in bytes 2 and 3, at most the 8
        // of a CAN frame: 12 gives 8, and a request under 4 bytes gives none.
        rest.assign(data.size() >= 4 ? std::min<size_t>(Word(data, 2), 8) : 0, 0);
        break;
    default:
        break;
    }
    answer.clear();
    AppendLong(answer, code);
    answer.insert(answer.end(), rest.begin(), rest.end());
    return true;
}

// The drive goes first, so the recorder samples the values the drive has reached by now. Samples
// that fell due together in one call therefore all read the same state of the drive.
void CArvo2Device::Advance()
{
    const std::chrono::nanoseconds now = m_clock.Now();
    m_drive.Advance(now);
    m_recorder.Advance(now);
    SyncRecorderBuffer();
}

// Must follow whatever can change the published recording, so it runs after the recorder's Advance
// and OnControl. After a node reset the Advance of the next request does it. The key is the index
// shifted by 8 with the sub-index in the low byte, here 0x201B00.
void CArvo2Device::SyncRecorderBuffer()
{
    // The data buffer reads back as long as the recording is.
    m_domainLengths[(uint32_t{CArvo2DataRecorder::kDataBuffer} << 8)] = m_recorder.PublishedBytes();
}

// For errors that arise in the device rather than from a write. The error list gets the code and
// the simulated time; the drive is only told that there is a fault.
void CArvo2Device::RaiseDeviceError(uint16_t errorCode)
{
    m_errors.Add(errorCode, m_clock.Now());
    m_drive.RaiseFault();
}

// The device's own rules, checked before the dictionary is written, so that a refused write leaves
// the object's value alone. The one trace a refusal can leave is the overflow bit in the buffer
// status.
EAbortCode CArvo2Device::CheckDeviceWrite(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    // The length is tested first, since Long needs four bytes.
    if (index == 0x1010 && subIndex == 1 && (bytes.size() < 4 || Long(bytes, 0) != kSave)) {
        return EAbortCode::TransferOrStore;
    }
    if (index == 0x1011 && (bytes.size() < 4 || Long(bytes, 0) != kLoad)) {
        return EAbortCode::TransferOrStore;
    }
    if ((index == kDigitalInputFunctions || index == kDigitalOutputFunctions) && bytes.size() >= 2 &&
        Word(bytes, 0) > m_highestFunctionCode) {
        return EAbortCode::ValueRange;
    }
    // The inputs hold each function once.
    static constexpr uint16_t kAssignedObjects[] = {kDigitalInputFunctions};
    // The list holds only the digital inputs. Digital outputs may share a function, and their four
    // rows all start with 15.
    if (bytes.size() >= 2) {
        if (const EAbortCode code = CheckAssignment(m_dictionary, kAssignedObjects, index, subIndex, Word(bytes, 0));
            code != EAbortCode::None) {
            return code;
        }
    }
    // A full buffer refuses the record instead of dropping an older one. The overflow bit is added
    // to the status and survives changes of the controlword; clearing the buffer removes it.
    if (index == kPvtRecord && m_ipmBuffer.size() >= CArvo2Device::kIpmBufferSize) {
        m_dictionary.Set(kIpmStatus, 1, m_dictionary.Get(kIpmStatus, 1) | kIpmOverflowError);
        return EAbortCode::GeneralError;
    }
    return EAbortCode::None;
}

// The one way for a client's write to reach an own object, used by expedited writes and by the
// last segment of a segmented one. Both therefore meet the same checks and set off the same
// effects. The effects run only after the dictionary has accepted the value.
EAbortCode CArvo2Device::WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    // Read before the write, because the drive is given the old controlword beside the new one and
    // it would be lost afterwards.
    const int64_t previous = m_dictionary.Get(index, subIndex);
    if (const EAbortCode refused = CheckDeviceWrite(index, subIndex, bytes); refused != EAbortCode::None) {
        return refused;
    }
    const EAbortCode code = m_dictionary.Write(index, subIndex, bytes);
    if (code != EAbortCode::None) {
        return code;
    }
    const SObjectDefinition* definition = m_dictionary.Definition(index, subIndex);
    if (definition != nullptr && definition->type == EDataType::Domain) {
        // Remembers how much of a domain was filled. After 100 bytes are written to the 512-byte
        // buffer 0x2100/1, a segmented read returns 100 bytes, even if the dictionary hands out
        // all 512.
        m_domainLengths[(uint32_t{index} << 8) | subIndex] = bytes.size();
    }
    AfterWrite(index, subIndex, previous, m_dictionary.Get(index, subIndex), bytes);
    return EAbortCode::None;
}

// Carries out what an accepted write sets off. The value comes from the dictionary; bytes holds
// the raw data, which the interpolation record needs because it is 8 bytes long and is kept as it
// came.
void CArvo2Device::AfterWrite(uint16_t index, uint8_t subIndex, int64_t previous, int64_t value,
                              std::span<const uint8_t> bytes)
{
    switch (index) {
    case arvo4::kControlword:
        m_drive.OnControlword(static_cast<uint16_t>(previous), static_cast<uint16_t>(value));
        OnIpmControlword(static_cast<uint16_t>(value));
        break;
    case arvo4::kModesOfOperation:
        m_drive.OnModeOfOperation(static_cast<int8_t>(value));
        break;
    case 0x1010:
        m_dictionary.StorePersistent();
        break;
    case 0x1011:
        m_dictionary.RestoreDefaults();
        // The defaults would make the node id 1, while the device goes on answering to m_nodeId,
        // so the object is set back to match it.
        m_dictionary.Set(0x2000, 0, m_nodeId);
        break;
    case arvo4::kErrorField:
        // Only a 0 written to sub-index 0, the number of entries, clears the error history.
        if (subIndex == 0 && value == 0) {
            m_errors.ClearErrorField();
        }
        break;
    case CArvo2DataRecorder::kControl:
        m_recorder.OnControl(static_cast<uint16_t>(value), m_clock.Now());
        // A start empties the recording and a stop publishes one, so the readable length changes
        // here too, not just in Advance.
        SyncRecorderBuffer();
        break;
    case kPvtRecord: {
        // Starts zeroed: a shorter write leaves zeros at the end, a longer one is cut to the
        // record's size.
        PvtRecord record{};
        std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
        m_ipmBuffer.push_back(record);
        // The free count cannot fall below 0, because CheckDeviceWrite refuses the record while
        // the buffer is full.
        m_dictionary.Set(kIpmBuffer, 2, static_cast<int64_t>(kIpmBufferSize - m_ipmBuffer.size()));
        break;
    }
    case kIpmBuffer:
        // Writing 0 to sub-index 6 empties the buffer, makes all places free and keeps only the
        // running bit of the status, which drops an overflow error. Writing 1 has no effect here
        // beyond the stored value.
        if (subIndex == kIpmBufferClear && value == 0) {
            m_ipmBuffer.clear();
            m_dictionary.Set(kIpmBuffer, 2, kIpmBufferSize);
            m_dictionary.Set(kIpmBuffer, 2, kIpmBufferSize);
            m_dictionary.Set(kIpmStatus, 1, m_dictionary.Get(kIpmStatus, 1) & kIpmRunning);
        }
        break;
    default:
        break;
    }
}

// Keeps the running bit in step with the controlword, judged by the mode the drive displays and
// not by the one last requested. In other modes the status stays as it is.
void CArvo2Device::OnIpmControlword(uint16_t controlword)
{
    if (m_dictionary.Get(arvo4::kModesDisplay, 0) != kInterpolatedPositionMode) {
        return;
    }
    // Bit 4 must be set and bit 8 clear: 0x001F runs, 0x011F halts. Halting neither empties the
    // buffer nor touches the other status bits.
    const bool running = (controlword & kNewSetPoint) != 0 && (controlword & kHalt) == 0;
    const int64_t status = m_dictionary.Get(kIpmStatus, 1);
    m_dictionary.Set(kIpmStatus, 1, running ? (status | kIpmRunning) : (status & ~kIpmRunning));
}

// An expedited read answers with exactly four data bytes. Shorter values are filled up with zeros,
// longer ones are cut, so the device name ARVO2 comes back as ARVO, and a failed read gives four
// zeros with its abort code.
uint32_t CArvo2Device::OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    std::vector<uint8_t> bytes;
    const EAbortCode code = m_dictionary.Read(Word(request, 0), request[2], bytes);
    answer.assign(4, 0);
    if (code == EAbortCode::None) {
        std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), 4), answer.begin());
    }
    return static_cast<uint32_t>(code);
}

uint32_t CArvo2Device::OnWriteObject(std::span<const uint8_t> request)
{
    const uint16_t index = Word(request, 0);
    const uint8_t subIndex = request[2];
    const size_t size = m_dictionary.SizeOf(index, subIndex);
    // The request has room for four bytes whatever the object's size, so only the object's own
    // share is passed on: one byte for a U8. With size 0 all four go on, and WriteObject decides
    // on the abort code. HandleRequest has made sure of the 8 bytes that subspan relies on.
    const std::span<const uint8_t> value = request.subspan(4, std::min<size_t>(size == 0 ? 4 : size, 4));
    return static_cast<uint32_t>(WriteObject(index, subIndex, value));
}

// Copies the whole object when the transfer opens, so the segments fit together even if the object
// changes between them. Any earlier transfer is dropped first, also when this request is then
// refused.
uint32_t CArvo2Device::OnInitiateSegmentedRead(std::span<const uint8_t> request)
{
    m_transfer = SSegmented{};
    // With this switch on, the name can still be read expedited, through OnReadObject.
    if (m_nameExpeditedOnly && Word(request, 0) == kDeviceName) {
        return static_cast<uint32_t>(EAbortCode::UnsupportedAccess);
    }
    std::vector<uint8_t> bytes;
    const EAbortCode code = m_dictionary.Read(Word(request, 0), request[2], bytes);
    if (code != EAbortCode::None) {
        return static_cast<uint32_t>(code);
    }
    const auto written = m_domainLengths.find((uint32_t{Word(request, 0)} << 8) | request[2]);
    // Cuts the data to the length last written or recorded, and never lengthens it. Objects
    // without an entry are sent whole.
    if (written != m_domainLengths.end() && written->second < bytes.size()) {
        bytes.resize(written->second);
    }
    m_transfer.open = true;
    m_transfer.data = std::move(bytes);
    return 0;
}

// Asks the dictionary about the object and the announced size before any data is sent, so a
// hopeless transfer ends here. The device's own rules need the value itself and are checked in
// WriteObject after the last segment.
uint32_t CArvo2Device::OnInitiateSegmentedWrite(std::span<const uint8_t> request)
{
    m_transfer = SSegmented{};
    const uint16_t index = Word(request, 0);
    const uint8_t subIndex = request[2];
    const uint32_t size = Long(request, 4);
    const EAbortCode code = m_dictionary.CheckWrite(index, subIndex, size);
    if (code != EAbortCode::None) {
        return static_cast<uint32_t>(code);
    }
    // The toggle starts at 0, so the first segment must come with its toggle bit clear.
    m_transfer = SSegmented{true, true, index, subIndex, size, {}, 0, 0};
    return 0;
}

// Sends the next piece of the copy made by the initiate. 100 bytes go out as 63 with control byte
// 0xBF, then 37 with 0x65. An empty object gives one segment without data, control byte 0x00.
uint32_t CArvo2Device::OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    const uint8_t toggle = (request[0] & kSegmentToggle) != 0 ? 1 : 0;
    if (!m_transfer.open || m_transfer.writing) {
        return static_cast<uint32_t>(EAbortCode::InvalidSequence);
    }
    if (toggle != m_transfer.toggle) {
        // A wrong toggle ends the transfer; the client has to initiate it again.
        m_transfer.open = false;
        return static_cast<uint32_t>(EAbortCode::ToggleError);
    }
    const size_t count = std::min(kMaxSegment, m_transfer.data.size() - m_transfer.offset);
    // Compared with less-than, so that exactly 63 bytes make a single last segment and no empty
    // one follows.
    const bool more = m_transfer.offset + count < m_transfer.data.size();
    answer.push_back(static_cast<uint8_t>((more ? kSegmentMore : 0) | (toggle << 6) | count));
    answer.insert(answer.end(), m_transfer.data.begin() + static_cast<std::ptrdiff_t>(m_transfer.offset),
                  m_transfer.data.begin() + static_cast<std::ptrdiff_t>(m_transfer.offset + count));
    m_transfer.offset += count;
    m_transfer.toggle ^= 1;
    // Closes after the last segment; one more segment read is then answered with InvalidSequence.
    m_transfer.open = more;
    return 0;
}

// Collects segments and writes the object only when the last one has come, so an aborted transfer
// leaves the object unchanged.
uint32_t CArvo2Device::OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    const uint8_t control = request[0];
    const uint8_t toggle = (control & kSegmentToggle) != 0 ? 1 : 0;
    // The answer is two bytes in every case. They stay 0 when the segment is refused for its
    // sequence or toggle; otherwise the first repeats the control bits with the count taken.
    answer.assign(2, 0);
    if (!m_transfer.open || !m_transfer.writing) {
        return static_cast<uint32_t>(EAbortCode::InvalidSequence);
    }
    if (toggle != m_transfer.toggle) {
        m_transfer.open = false;
        return static_cast<uint32_t>(EAbortCode::ToggleError);
    }
    // Cut to the bytes that came with the request. If that loses data, the comparison with the
    // announced size fails at the end.
    const size_t count = std::min<size_t>(control & kSegmentCount, request.size() - 1);
    m_transfer.data.insert(m_transfer.data.end(), request.begin() + 1, request.begin() + 1 + static_cast<std::ptrdiff_t>(count));
    m_transfer.toggle ^= 1;
    const bool more = (control & kSegmentMore) != 0;
    answer[0] = static_cast<uint8_t>((control & (kSegmentMore | kSegmentToggle)) | count);
    if (more) {
        return 0;
    }
    m_transfer.open = false;
    // Too much data is noticed only here as well, as the segments before are not measured against
    // the announced size.
    if (m_transfer.data.size() != m_transfer.size) {
        return static_cast<uint32_t>(EAbortCode::LengthMismatch);
    }
    // A refusal by the checks in WriteObject reaches the client as the code of this last segment.
    return static_cast<uint32_t>(WriteObject(m_transfer.index, m_transfer.subIndex, m_transfer.data));
}

// Node 0 addresses all nodes. Both kinds of reset drop an open segmented transfer; only the node
// reset also restarts the device. Other specifiers are ignored.
void CArvo2Device::OnNmtService(std::span<const uint8_t> request)
{
    const uint16_t node = Word(request, 0);
    const uint16_t specifier = Word(request, 2);
    if ((node == 0 || node == m_nodeId) && (specifier == kNmtResetNode || specifier == kNmtResetCommunication)) {
        m_transfer = SSegmented{};
        if (specifier == kNmtResetNode) {
            ++m_resets;
            m_lssConfiguration = false;
            m_recorder.Reset();
            m_ipmBuffer.clear();
            m_dictionary.Set(kIpmBuffer, 2, kIpmBufferSize);
            // Loaded before the drive powers on, so that the drive starts from the stored
            // parameters and not from values written since.
            m_dictionary.LoadPersistent();
            m_drive.PowerOn(m_clock.Now());
        }
    }
}

// Follows the two ways into LSS configuration: the global switch, which sends no answer, and the
// selective one, which takes four frames and answers the last. HandleRequest has checked that the
// frame has 8 bytes.
void CArvo2Device::OnSendLssFrame(std::span<const uint8_t> frame)
{
    const uint8_t specifier = frame[0];
    if (specifier == kLssSwitchStateGlobal) {
        // A mode of 1 enters configuration and any other value leaves it. A selection that was
        // under way is forgotten.
        m_lssConfiguration = frame[1] == 1;
        m_lssSelectedParts = 0;
        return;
    }
    if (specifier < kLssSelectiveFirst || specifier > kLssSelectiveLast) {
        return;  // services this slave does not know get no answer, as on the bus
    }
    // The identity in its order; a part out of order or of another device starts anew.
    const uint8_t part = specifier - kLssSelectiveFirst;
    // Parts count from 0 and the sub-indexes of 0x1018 from 1. Specifier 0x42 is part 2: it is
    // compared with 0x1018/3 and counts only if parts 0 and 1 have matched just before.
    const bool matches = part == m_lssSelectedParts &&
                         Long(frame, 1) == static_cast<uint32_t>(m_dictionary.Get(kIdentity, part + 1));
    m_lssSelectedParts = matches ? static_cast<uint8_t>(part + 1) : 0;
    if (m_lssSelectedParts == 4) {
        // Back to 0, so that the next selection has to give all four parts again.
        m_lssSelectedParts = 0;
        m_lssConfiguration = true;
        std::vector<uint8_t> answer(kLssFrameBytes, 0);
        answer[0] = kLssSelectiveAnswer;
        m_lssAnswers.push_back(std::move(answer));
    }
}

// Hands out the waiting LSS answers one per call, oldest first. With none waiting it reports a
// timeout at once and leaves the answer empty.
uint32_t CArvo2Device::OnReadLssFrame(std::vector<uint8_t>& answer)
{
    if (m_lssAnswers.empty()) {
        return kTimeoutError;
    }
    answer = std::move(m_lssAnswers.front());
    m_lssAnswers.pop_front();
    return 0;
}

}  // namespace arvosim
