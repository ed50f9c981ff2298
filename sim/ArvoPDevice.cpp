// sim/ArvoPDevice.cpp
#include "sim/ArvoPDevice.h"
#include "sim/ByteFields.h"

#include "sim/Arvo4Device.h"
#include "sim/InfoteamFrame.h"

#include <algorithm>
#include <string_view>

namespace arvosim {

namespace {

// Where the ARVO P keeps what the first-generation drive holds elsewhere.
constexpr uint16_t kNodeId = 0x5000;
// MappedIndex turns this index into the drive's 0x2001.
constexpr uint16_t kCanBitRate = 0x5001;
constexpr uint16_t kDriveCanBitRate = 0x2001;
constexpr uint16_t kVersions = 0x5003;
constexpr uint16_t kFrameTimeout = 0x5005;  // RS232
constexpr uint16_t kDriveFrameTimeout = 0x2005;
constexpr uint16_t kDriveNodeId = 0x2000;
constexpr uint16_t kDriveVersions = 0x2003;
constexpr uint16_t kArvoPDeviceDeviceName = 0x1008;
// The device name is answered as these 11 characters without a terminator. Being longer than four
// bytes, it can't be read in a single opcode package and needs a segmented read.
constexpr std::string_view kName = "ARVO P 24/5";
// The PLC program's data: a domain the host downloads and uploads in segments.
constexpr uint16_t kProgramData = 0x1F50;
constexpr uint8_t kProgramDataSubIndex = 1;
// Checked twice: against the announced size when a segmented download opens, and again in
// WriteObject, which CANopen accesses reach directly.
constexpr size_t kMaxProgramBytes = 1024;

// Opcodes of the opcode packages.
constexpr uint8_t kNmtService = 0x0E;
constexpr uint8_t kReadObject = 0x10;
constexpr uint8_t kWriteObject = 0x11;
constexpr uint8_t kInitiateSegmentedRead = 0x12;
constexpr uint8_t kInitiateSegmentedWrite = 0x13;
constexpr uint8_t kSegmentRead = 0x14;
constexpr uint8_t kSegmentWrite = 0x15;

constexpr uint8_t kLastSegment = 0x80;
constexpr uint8_t kArvoPDeviceCountMask = 0x7F;
// The count shares a control byte with the last-segment flag, so seven bits bound it: 127 is the
// largest value kArvoPDeviceCountMask lets through.
constexpr size_t kArvoPDeviceMaxSegment = 127;

// Raw packages: 0x01 then the service.
constexpr uint8_t kRawPackage = 0x01;
constexpr uint8_t kRawOk = 0x00;
constexpr uint8_t kRawNotLoggedIn = 0x10;
constexpr uint8_t kRawUnknown = 0xFF;

// Translates an ARVO P index into the one the drive's dictionary uses. Any other index passes
// through unchanged, so 0x2000 and 0x5000 both reach the node id object. Code that goes to the
// drive's dictionary directly must apply this itself.
uint16_t MappedIndex(uint16_t index)
{
    return index == kNodeId         ? kDriveNodeId
           : index == kVersions     ? kDriveVersions
           : index == kFrameTimeout ? kDriveFrameTimeout
           : index == kCanBitRate   ? kDriveCanBitRate
                                    : index;
}

}  // namespace

// The clock is held by reference and also handed to the drive and to a node attached later, so it
// must outlive this object.
CArvoPDevice::CArvoPDevice(const CSimClock& clock, uint8_t nodeId) : m_clock(clock), m_drive(clock, nodeId)
{}

// Object access as CANopen and the opcode packages share it. The name and the program are answered
// here, before the mapping; everything else is the drive's.
EAbortCode CArvoPDevice::ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    if (index == kArvoPDeviceDeviceName && subIndex == 0) {
        bytes.assign(kName.begin(), kName.end());
        return EAbortCode::None;
    }
    if (index == kProgramData && subIndex == kProgramDataSubIndex) {
        bytes = m_program;
        return EAbortCode::None;
    }
    return m_drive.ReadObject(MappedIndex(index), subIndex, bytes);
}

// A program write replaces the stored bytes as a whole. 1024 bytes are accepted; 1025 are refused
// and leave the previous program in place.
EAbortCode CArvoPDevice::WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    if (index == kProgramData && subIndex == kProgramDataSubIndex) {
        if (bytes.size() > kMaxProgramBytes) {
            return EAbortCode::LengthMismatch;
        }
        m_program.assign(bytes.begin(), bytes.end());
        return EAbortCode::None;
    }
    return m_drive.WriteObject(MappedIndex(index), subIndex, bytes);
}

// A whole Infoteam package is answered in every case, an unknown opcode or a malformed package
// included, hence the fixed true. Other requests keep the drive's own result.
bool CArvoPDevice::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    if (opCode != kInfoteamWholePackage) {
        return m_drive.HandleRequest(opCode, data, answer);  // NMT from the CAN node
    }
    answer = AnswerPackage(data);
    return true;
}

// Splits opcode packages from raw ones. An opcode answer is the package byte, the 32-bit error
// code with its low byte first, then the data; a package of fewer than two bytes counts as raw.
std::vector<uint8_t> CArvoPDevice::AnswerPackage(std::span<const uint8_t> package)
{
    if (package.size() < 2 || package[0] != kInfoteamOpCodePackage) {
        return AnswerRawPackage(package);
    }
    std::vector<uint8_t> body;
    const uint32_t code = OnOpCode(package[1], package.subspan(2), body);
    std::vector<uint8_t> answer{kInfoteamOpCodePackage};
    PutLong(answer, code);
    // An error answer is five bytes long, whatever a handler had already put into the body.
    if (code == 0 && !m_codeAlone) {
        answer.insert(answer.end(), body.begin(), body.end());
    }
    return answer;
}

std::vector<uint8_t> CArvoPDevice::AnswerRawPackage(std::span<const uint8_t> package)
{
    // Recorded before it is decoded, so RawPackages also shows packages that are answered as
    // unknown.
    m_rawPackages.emplace_back(package.begin(), package.end());
    uint8_t code = kRawUnknown;
    // Login: bytes 3 and 4 give the host's receive size, low byte first. 01 01 02 00 02 stores
    // 0x0200, which is 512. A login cut short before those bytes falls through to the unknown
    // code.
    if (package.size() >= 5 && package[0] == kRawPackage && package[1] == 0x01 && package[2] == 0x02) {
        m_loggedIn = true;
        m_maxReceiveSize = Word(package, 3);
        code = kRawOk;
    } else if (package.size() >= 3 && package[0] == kRawPackage && package[1] == 0x01 && package[2] == 0x00) {
        // The code is taken before the flag is cleared, so the first logout succeeds and a second
        // one in a row reports that nobody is logged in.
        code = m_loggedIn ? kRawOk : kRawNotLoggedIn;
        m_loggedIn = false;
    } else if (package.size() >= 4 && package[0] == kRawPackage && package[1] == 0x07 && package[2] == 0x01) {
        // Without a login the package is refused and the run state keeps its value.
        code = m_loggedIn ? kRawOk : kRawNotLoggedIn;
        if (m_loggedIn) {
            m_runState = package[3];
        }
    }
    return {kRawPackage, code};
}

// Dispatches one opcode. The request starts after the opcode; for object packages it holds the
// port, the index in two bytes, the sub-index, the node, then four bytes of value or size. Each
// length is checked before the fields are read, because Word and Long don't check bounds.
uint32_t CArvoPDevice::OnOpCode(uint8_t opCode, std::span<const uint8_t> request, std::vector<uint8_t>& body)
{
    if (request.empty()) {
        return devicecode::kErrorLength;
    }
    switch (opCode) {
    case kNmtService: {
        if (request.size() < 5) {
            return devicecode::kErrorLength;
        }
        // The node behind gets the service as well, but the code answered comes from the
        // controller's own drive.
        if (m_behind != nullptr) {
            m_behind->NmtService(Word(request, 1), Word(request, 3));
        }
        // The drive expects only the node and command words, so the first byte is cut off. Its
        // answer must hold at least a four-byte code.
        std::vector<uint8_t> answer;
        (void)m_drive.HandleRequest(opcode::kNmtService, request.subspan(1, 4), answer);
        return answer.size() >= 4 ? Long(answer, 0) : devicecode::kErrorLength;
    }
    case kReadObject:
        return request.size() >= 5 ? OnReadObject(request, body) : devicecode::kErrorLength;
    case kWriteObject:
        if (request.size() < 9) {
            return devicecode::kErrorLength;
        }
        m_ports.push_back(request[0]);
        // The node behind is asked first; only then is the package matched against this
        // controller, where node 0 also counts as addressed.
        if (IsBehind(request[4])) {
            return m_behind->WriteExpedited(Word(request, 1), request[3], request.subspan(5, 4));
        }
        if (!IsAddressed(request[4])) {
            return devicecode::kNodeIdUnknown;
        }
        // An expedited write carries no width, so all four value bytes are passed on.
        return Code(WriteObject(Word(request, 1), request[3], request.subspan(5, 4)));
    case kInitiateSegmentedRead:
        return request.size() >= 5 ? OnInitiate(request, true, body) : devicecode::kErrorLength;
    case kInitiateSegmentedWrite:
        return request.size() >= 9 ? OnInitiate(request, false, body) : devicecode::kErrorLength;
    case kSegmentRead:
        return OnSegmentRead(body);
    case kSegmentWrite:
        return request.size() >= 2 ? OnSegmentWrite(request) : devicecode::kErrorLength;
    default:
        return devicecode::kIllegalCommand;
    }
}

// Reads a value of up to four bytes in one package. Longer values are refused with a code that
// tells the host to open a segmented read.
uint32_t CArvoPDevice::OnReadObject(std::span<const uint8_t> request, std::vector<uint8_t>& body)
{
    m_ports.push_back(request[0]);
    if (IsBehind(request[4])) {
        return m_behind->ReadExpedited(Word(request, 1), request[3], body);
    }
    if (!IsAddressed(request[4])) {
        return devicecode::kNodeIdUnknown;
    }
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = ReadObject(Word(request, 1), request[3], bytes); code != EAbortCode::None) {
        return Code(code);
    }
    if (bytes.size() > 4) {
        return devicecode::kSegmentedTransferRequired;
    }
    // The answer has a fixed width: a two-byte value 34 12 goes out as 34 12 00 00.
    bytes.resize(4, 0);
    body = bytes;
    return 0;
}

// Opens a segmented transfer in either direction. An upload reads the whole value now, so later
// segments come from one snapshot; a download only checks the size and collects bytes afterwards.
uint32_t CArvoPDevice::OnInitiate(std::span<const uint8_t> request, bool upload, std::vector<uint8_t>& body)
{
    // Any earlier transfer ends here, even when this request is then refused.
    m_transfer = {};
    m_ports.push_back(request[0]);
    // Segment packages name no node, so the choice made here routes all of them until the next
    // initiate.
    m_transferBehind = IsBehind(request[4]);
    if (m_transferBehind) {
        if (!upload) {
            return m_behind->OpenDownload(Word(request, 1), request[3], Long(request, 5));
        }
        uint32_t size = 0;
        const uint32_t code = m_behind->OpenUpload(Word(request, 1), request[3], size);
        PutLong(body, size);
        return code;
    }
    if (!IsAddressed(request[4])) {
        return devicecode::kNodeIdUnknown;
    }
    STransfer transfer{true, upload, Word(request, 1), request[3], 0, {}, 0};
    if (upload) {
        if (const EAbortCode code = ReadObject(transfer.index, transfer.subIndex, transfer.data);
            code != EAbortCode::None) {
            return Code(code);
        }
        transfer.size = static_cast<uint32_t>(transfer.data.size());
        PutLong(body, transfer.size);
    } else {
        transfer.size = Long(request, 5);
        const bool program = transfer.index == kProgramData && transfer.subIndex == kProgramDataSubIndex;
        // An unsuitable size is refused before any segment is sent. The dictionary belongs to the
        // drive, so the index must be mapped here, while WriteObject later maps it by itself.
        const EAbortCode code =
            program ? (transfer.size > kMaxProgramBytes ? EAbortCode::LengthMismatch : EAbortCode::None)
                    : Dictionary().CheckWrite(MappedIndex(transfer.index), transfer.subIndex, transfer.size);
        if (code != EAbortCode::None) {
            return Code(code);
        }
    }
    // Stored only after every check has passed, so a refused initiate leaves no open transfer.
    m_transfer = std::move(transfer);
    return 0;
}

uint32_t CArvoPDevice::OnSegmentReadBehind(std::vector<uint8_t>& body)
{
    std::vector<uint8_t> bytes;
    bool last = false;
    // On failure the body stays empty and no segment size is recorded.
    if (const uint32_t code = m_behind->UploadSegment(kArvoPDeviceMaxSegment, bytes, last); code != 0) {
        return code;
    }
    body.push_back(static_cast<uint8_t>((last ? kLastSegment : 0) | bytes.size()));
    body.insert(body.end(), bytes.begin(), bytes.end());
    m_segmentCounts.push_back(static_cast<uint8_t>(bytes.size()));
    return 0;
}

uint32_t CArvoPDevice::OnSegmentWriteBehind(std::span<const uint8_t> request)
{
    const size_t count = request[1] & kArvoPDeviceCountMask;
    // The announced bytes must really be there before subspan takes them; otherwise the transfer
    // on the node behind is aborted too.
    if (request.size() < count + 2) {
        m_behind->Abort();
        return Code(EAbortCode::LengthMismatch);
    }
    m_segmentCounts.push_back(static_cast<uint8_t>(count));
    return m_behind->DownloadSegment(request.subspan(2, count), false);
}

uint32_t CArvoPDevice::OnSegmentRead(std::vector<uint8_t>& body)
{
    if (m_transferBehind) {
        return OnSegmentReadBehind(body);
    }
    if (!m_transfer.open || !m_transfer.upload) {
        return devicecode::kNoMoreSegments;
    }
    // A 300-byte value goes out as 127, 127 and 46 bytes, with control bytes 0x7F, 0x7F and 0xAE.
    // An empty value gives one segment with control byte 0x80 and no data.
    const size_t count = std::min(m_transfer.data.size() - m_transfer.offset, kArvoPDeviceMaxSegment);
    const bool last = m_transfer.offset + count >= m_transfer.data.size();
    body.push_back(static_cast<uint8_t>((last ? kLastSegment : 0) | count));
    const auto from = m_transfer.data.begin() + static_cast<std::ptrdiff_t>(m_transfer.offset);
    body.insert(body.end(), from, from + static_cast<std::ptrdiff_t>(count));
    m_transfer.offset += count;
    m_segmentCounts.push_back(static_cast<uint8_t>(count));
    // Closing after the last segment makes a further read answer kNoMoreSegments.
    if (last) {
        m_transfer = {};
    }
    return 0;
}

uint32_t CArvoPDevice::OnSegmentWrite(std::span<const uint8_t> request)
{
    if (m_transferBehind) {
        return OnSegmentWriteBehind(request);
    }
    if (!m_transfer.open || m_transfer.upload) {
        return devicecode::kNoMoreSegments;
    }
    const size_t count = request[1] & kArvoPDeviceCountMask;
    // A segment shorter than its count, or one that would exceed the announced size, ends the
    // transfer, and nothing is written.
    if (request.size() < count + 2 || m_transfer.data.size() + count > m_transfer.size) {
        m_transfer = {};
        return Code(EAbortCode::LengthMismatch);
    }
    m_transfer.data.insert(m_transfer.data.end(), request.begin() + 2,
                           request.begin() + 2 + static_cast<std::ptrdiff_t>(count));
    m_segmentCounts.push_back(static_cast<uint8_t>(count));
    if (m_transfer.data.size() < m_transfer.size) {
        return 0;
    }
    // The host marks no segment as the last: the transfer is complete when all bytes came.
    const STransfer done = std::move(m_transfer);
    // Moving the struct leaves its open flag set, so this reset is what closes the transfer,
    // whether or not the write then succeeds.
    m_transfer = {};
    return Code(WriteObject(done.index, done.subIndex, done.data));
}

}  // namespace arvosim
