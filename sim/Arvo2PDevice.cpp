// sim/Arvo2PDevice.cpp
#include "sim/Arvo2PDevice.h"

#include "sim/Arvo4Device.h"
#include "sim/ByteFields.h"

#include <algorithm>
#include <string_view>

namespace arvosim {

namespace {

using enum EDataType;
using enum EAccess;

// OnRead returns this with the object's size for a plain read of more than 4 bytes. The transfer
// is already open by then, so segment reads can follow at once without a separate initiate.
constexpr uint32_t kSegmentedTransferRequired = 0x0F00FFC2;
constexpr uint32_t kUnknownNode = 0x0F00FFB9;  // no node of that address on the network
constexpr uint8_t kToggle = 0x01;
constexpr uint8_t kLast = 0x02;
// The explicit length keeps all eight bytes; built from the literal alone, the view would end at
// the first zero byte and be empty.
constexpr std::string_view kZeros8("\0\0\0\0\0\0\0\0", 8);
// Start size of both process images, not a limit: a write to the image data object replaces the
// input image and its size.
constexpr size_t kImageBytes = 16;

constexpr uint16_t kNmtRequest = 0x1F82;
constexpr uint8_t kNmtAllNodes = 128;
constexpr uint16_t kProgramControl = 0x1F51;
constexpr uint16_t kVariables = 0x2F71;
constexpr uint16_t kImages = 0x2F70;
constexpr uint16_t kControlword = 0x6040;
constexpr uint16_t kStatusword = 0x6041;

// The objects of a node; the process element objects are added per type below.
const SObjectDefinition kArvo2PDeviceObjects[] = {
    {0x1000, 0, U32, ReadOnly, false, 0x00020192, {}},
    {0x1001, 0, U8, ReadOnly, false, 0, {}},
    {0x1003, 0, U8, ReadWrite, false, 0, {}},
    {0x1003, 1, U32, ReadOnly, false, 0, {}},
    {0x1003, 2, U32, ReadOnly, false, 0, {}},
    {0x1008, 0, VisibleString, Const, false, 0, "ARVO2 P 24/2", 32},
    {0x1010, 1, U32, ReadWrite, false, 0, {}},
    {0x1011, 1, U32, ReadWrite, false, 0, {}},
    {0x1011, 4, U32, ReadWrite, false, 0, {}},
    {0x1018, 1, U32, ReadOnly, false, 0x00005A17, {}},
    {0x1018, 2, U32, ReadOnly, false, 0x00007012, {}},
    {0x1018, 3, U32, ReadOnly, false, 0x00030000, {}},
    {0x1018, 4, U32, ReadOnly, false, 0x12345678, {}},
    {0x1F51, 1, U8, ReadWrite, false, 0, {}},
    {0x2000, 0, U8, ReadWrite, true, 1, {}},
    {0x2001, 0, U16, ReadWrite, true, 0, {}},  // CAN bit rate: 1 Mbit/s
    {0x2002, 0, U16, ReadWrite, true, 5, {}},  // RS232 bit rate: 115200
    {0x2003, 1, U16, ReadOnly, false, 0x2126, {}},
    {0x2003, 2, U16, ReadOnly, false, 0x7110, {}},
    {0x2003, 3, U16, ReadOnly, false, 0, {}},
    {0x2003, 4, U16, ReadOnly, false, 0, {}},
    {0x2003, 5, U16, ReadOnly, false, 0x0102, {}},
    {0x2005, 0, U16, ReadWrite, true, 500, {}},
    {0x2006, 0, U16, ReadWrite, true, 500, {}},
    {0x2007, 0, U16, ReadWrite, true, 500, {}},
    {0x2F51, 0, U16, ReadWrite, true, 0, {}},
    {0x2F70, 1, U32, ReadWrite, false, 0, {}},
    {0x2F70, 2, U32, ReadWrite, false, 0, {}},
    {0x2F70, 3, Domain, ReadWrite, false, 0, {}, 1024},
    {0x2F71, 1, Domain, ReadWrite, false, 0, kZeros8, 8},
    {0x2F71, 2, Domain, ReadWrite, false, 0, {}, 1024},
    {0x6040, 0, U16, ReadWrite, false, 0, {}},
    {0x6041, 0, U16, ReadOnly, false, 0x0040, {}},
    // Process elements: elements 1 to 3 of each type's input and output object.
#define ARVO2P_ELEMENTS(index, type, text, size)                                                                      \
    {index, 1, type, ReadWrite, false, 0, text, size}, {index, 2, type, ReadWrite, false, 0, text, size},            \
        {index, 3, type, ReadWrite, false, 0, text, size}
    ARVO2P_ELEMENTS(0xA000, U8, {}, 0),     ARVO2P_ELEMENTS(0xA480, U8, {}, 0),
    ARVO2P_ELEMENTS(0xA040, U8, {}, 0),     ARVO2P_ELEMENTS(0xA4C0, U8, {}, 0),
    ARVO2P_ELEMENTS(0xA0C0, U16, {}, 0),    ARVO2P_ELEMENTS(0xA540, U16, {}, 0),
    ARVO2P_ELEMENTS(0xA100, U16, {}, 0),    ARVO2P_ELEMENTS(0xA580, U16, {}, 0),
    ARVO2P_ELEMENTS(0xA1C0, U32, {}, 0),    ARVO2P_ELEMENTS(0xA640, U32, {}, 0),
    ARVO2P_ELEMENTS(0xA200, U32, {}, 0),    ARVO2P_ELEMENTS(0xA680, U32, {}, 0),
    ARVO2P_ELEMENTS(0xA400, Domain, kZeros8, 8), ARVO2P_ELEMENTS(0xA880, Domain, kZeros8, 8),
    ARVO2P_ELEMENTS(0xA440, Domain, kZeros8, 8), ARVO2P_ELEMENTS(0xA8C0, Domain, kZeros8, 8),
#undef ARVO2P_ELEMENTS
};

// Widening before the shift keeps a network number of 0x8000 or more from reaching the sign bit of
// an int. Network 2, node 5 gives 0x00020500.
int64_t NetworkListEntry(uint16_t network, uint8_t node)
{
    return (int64_t(network) << 16) | (int64_t(node) << 8);
}

// The node on the remote network: a node's objects and a user-data domain of its own.
std::span<const SObjectDefinition> RemoteNodeObjects()
{
    // Built once on first use and kept for the program's lifetime, so the returned span stays
    // valid for every device constructed from it.
    static const std::vector<SObjectDefinition> objects = [] {
        std::vector<SObjectDefinition> all(std::begin(kArvo2PDeviceObjects), std::end(kArvo2PDeviceObjects));
        all.push_back({CArvo2PDevice::kRemoteUserData, 0, Domain, ReadWrite, false, 0, {}, 300});
        return all;
    }();
    return objects;
}

// The controller itself: a node's objects and the network list of the nodes behind it (0x1F2C:
// sub-index 0 the count, then per node the network in bits 16 to 31 and the node in 8 to 15).
std::span<const SObjectDefinition> ControllerObjects()
{
    static const std::vector<SObjectDefinition> objects = [] {
        std::vector<SObjectDefinition> all(std::begin(kArvo2PDeviceObjects), std::end(kArvo2PDeviceObjects));
        // The count starts at 1 although sub-index 2 is defined below; AttachNodeBehind fills that
        // entry and raises the count to 2.
        all.push_back({CArvo2PDevice::kNetworkList, 0, U8, ReadOnly, false, 1, {}});
        all.push_back({CArvo2PDevice::kNetworkList, 1, U32, ReadOnly, false,
                       NetworkListEntry(CArvo2PDevice::kRemoteNetwork, CArvo2PDevice::kRemoteNode), {}});
        all.push_back({CArvo2PDevice::kNetworkList, 2, U32, ReadOnly, false, 0, {}});
        return all;
    }();
    return objects;
}

// Packs an access into one number for the write log: 0x2F71 sub 2 becomes 0x2F7102.
uint32_t Key(uint16_t index, uint8_t subIndex)
{
    return (uint32_t(index) << 8) | subIndex;
}

}  // namespace

// ---- one node ----

CArvo2PNode::CArvo2PNode(uint8_t nodeId, std::span<const SObjectDefinition> objects)
    : m_nodeId(nodeId), m_dictionary(objects), m_inputImage(kImageBytes, 0), m_outputImage(kImageBytes, 0)
{
    // The shared table holds node id 1 for every node, so each instance puts its own id in place
    // here.
    m_dictionary.Set(0x2000, 0, nodeId);
    m_dictionary.Set(kProgramControl, 1, 3);  // no program yet
}

// Assembles the selection address from the bytes last written to 0x2F71/1, lowest byte first: 10
// 02 followed by zeros selects address 0x0210. Fewer than eight bytes leave the upper part zero.
uint64_t CArvo2PNode::SelectedVariable() const
{
    std::vector<uint8_t> bytes;
    m_dictionary.Read(kVariables, 1, bytes);
    uint64_t address = 0;
    // The bound of 8 also keeps the shift below 64 bits.
    for (size_t i = 0; i < bytes.size() && i < 8; ++i) {
        address |= uint64_t(bytes[i]) << (8 * i);
    }
    return address;
}

// Two data objects are answered from the node's own members, the rest from the dictionary. The
// variable data depends on what was written to 0x2F71/1 before, so the selection has to come
// first.
EAbortCode CArvo2PNode::Read(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    if (index == kVariables && subIndex == 2) {
        const auto variable = m_variables.find(SelectedVariable());
        // No variable is registered under the selected address; the read is refused and `bytes`
        // stays as the caller passed it.
        if (variable == m_variables.end()) {
            return EAbortCode::ValueRange;
        }
        bytes = variable->second;
        return EAbortCode::None;
    }
    // One sub-index serves both directions: a read returns the output image, a write fills the
    // input image. Written data therefore does not read back here.
    if (index == kImages && subIndex == 3) {
        bytes = m_outputImage;
        return EAbortCode::None;
    }
    return m_dictionary.Read(index, subIndex, bytes);
}

// Asks Read and not the dictionary, so that the selected variable and the output image report
// their present size. A failed read and an empty object both give 0; the write paths take 0 as
// "size unknown" and do not trim by it.
size_t CArvo2PNode::SizeOf(uint16_t index, uint8_t subIndex)
{
    std::vector<uint8_t> bytes;
    return Read(index, subIndex, bytes) == EAbortCode::None ? bytes.size() : 0;
}

// Objects with special behaviour are handled first and return without touching the dictionary or
// by setting it directly. The others go through the dictionary's checks, and only an accepted
// write triggers the reactions at the end.
EAbortCode CArvo2PNode::Write(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    // Logged before any check, so a refused write appears in Writes() as well.
    m_writes.push_back(Key(index, subIndex));
    if (index == kVariables && subIndex == 2) {
        const auto variable = m_variables.find(SelectedVariable());
        if (variable == m_variables.end()) {
            return EAbortCode::ValueRange;
        }
        // The variable takes the size of the written data, which later reads and SizeOf then
        // report.
        variable->second.assign(bytes.begin(), bytes.end());
        return EAbortCode::None;
    }
    if (index == kImages && subIndex == 3) {
        m_inputImage.assign(bytes.begin(), bytes.end());
        return EAbortCode::None;
    }
    if (index == kNmtRequest) {
        // The node is the NMT master of its network: one node, or every node with subindex 128.
        const uint8_t request = bytes.empty() ? 0 : bytes[0];
        // An empty request counts as 0 and is refused here with the other unlisted values.
        if (request != 4 && request != 5 && request != 6 && request != 7 && request != 127) {
            return EAbortCode::ValueRange;
        }
        // Only requests 6 and 7 count as a reset, and only when the sub-index is 128 or this
        // node's id. For another node's sub-index the request is still accepted, without effect.
        if ((subIndex == kNmtAllNodes || subIndex == m_nodeId) && (request == 6 || request == 7)) {
            CountReset();
        }
        return EAbortCode::None;
    }
    if (index == 0x1003 && subIndex == 0) {
        // The error history can only be cleared: exactly one zero byte is accepted, and it empties
        // the count and both entries.
        if (bytes.size() != 1 || bytes[0] != 0) {
            return EAbortCode::ValueRange;
        }
        m_dictionary.Set(0x1003, 0, 0);
        m_dictionary.Set(0x1003, 1, 0);
        m_dictionary.Set(0x1003, 2, 0);
        return EAbortCode::None;
    }
    // The value is stored first, because the reactions below read it back from the dictionary as a
    // number.
    const EAbortCode code = m_dictionary.Write(index, subIndex, bytes);
    if (code != EAbortCode::None) {
        return code;
    }
    if (index == kImages && subIndex <= 2) {
        m_imageSelections.push_back(static_cast<uint32_t>(m_dictionary.Get(index, subIndex)));
    } else if (index == kProgramControl) {
        // Start: running; stop: stopped; erase: no program.
        const int64_t command = m_dictionary.Get(index, subIndex);
        // The command is replaced by the resulting state, so a read gives the state: 0x82 reads
        // back as 1, 0 as 0, and other accepted values as 3.
        m_dictionary.Set(index, subIndex, command >= 0x81 && command <= 0x83 ? 1 : command == 0 ? 0 : 3);
    } else if (index == kControlword) {
        const int64_t controlword = m_dictionary.Get(index, 0);
        // The first matching test decides. Controlword 0x0F gives 0x0027; 0x00 has bit 1 clear and
        // gives 0x0040; 0x06 has bit 1 set without all four low bits and gives 0x0021.
        m_dictionary.Set(kStatusword, 0, (controlword & 0x0F) == 0x0F ? 0x0027 : (controlword & 0x02) == 0 ? 0x0040 : 0x0021);
    }
    return EAbortCode::None;
}

// ---- the controller with the network behind it ----

CArvo2PDevice::CArvo2PDevice(const CSimClock& clock, uint8_t nodeId)
    : m_clock(clock), m_self(nodeId, ControllerObjects()), m_behind(kRemoteNode, RemoteNodeObjects())
{
}

// A second call replaces and destroys the node attached before, so a pointer taken from
// CanSideNode() must not be kept across it. The list entry carries network 0: node 7 is listed as
// 0x0700.
void CArvo2PDevice::AttachNodeBehind(uint8_t nodeId)
{
    m_canSide = std::make_unique<CCanSideNode>(m_clock, nodeId);
    m_self.Dictionary().Set(kNetworkList, 0, 2);
    m_self.Dictionary().Set(kNetworkList, 2, NetworkListEntry(0, nodeId));
}

bool CArvo2PDevice::SelectSdoTarget(uint16_t network, uint8_t node)
{
    // Lays the address out as in a serial request, low byte of the network first, so that
    // Addressed decides for both access paths.
    const uint8_t request[3] = {static_cast<uint8_t>(network), static_cast<uint8_t>(network >> 8), node};
    // An unknown address also clears an earlier indication; the next host access then goes to the
    // controller itself.
    m_sdoTarget = Addressed(request);
    return m_sdoTarget != nullptr;
}

// Host accesses over CANopen: the controller's own, or the node a network indication named for
// this one transfer.
CArvo2PNode* CArvo2PDevice::SdoNode()
{
    return m_sdoTarget != nullptr ? m_sdoTarget : &m_self;
}

EAbortCode CArvo2PDevice::ReadObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    CArvo2PNode* node = SdoNode();
    // The indication holds for one transfer only, so it is used up here whether or not the read
    // succeeds.
    m_sdoTarget = nullptr;
    return node->Read(index, subIndex, bytes);
}

EAbortCode CArvo2PDevice::PeekObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    CArvo2PNode* node = SdoNode();
    return node->Read(index, subIndex, bytes);  // the indication stays for the access that follows
}

EAbortCode CArvo2PDevice::WriteObject(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    CArvo2PNode* node = SdoNode();
    m_sdoTarget = nullptr;
    // An expedited write without its size brings four bytes; a shorter object takes the first ones.
    const size_t size = node->SizeOf(index, subIndex);
    // A one-byte object written with 05 00 00 00 gets just 05. Size 0 leaves the four bytes as
    // they are, and the node's Write decides on them.
    if (bytes.size() == 4 && size > 0 && size < 4) {
        bytes = bytes.first(size);
    }
    return node->Write(index, subIndex, bytes);
}

EAbortCode CArvo2PDevice::CheckWrite(uint16_t index, uint8_t subIndex, size_t size)
{
    CArvo2PNode* node = SdoNode();
    // Checks without writing. When it passes, the indication is kept, so that the WriteObject
    // ending the transfer reaches the same node.
    const EAbortCode code = node->Dictionary().CheckWrite(index, subIndex, size);
    if (code != EAbortCode::None) {
        m_sdoTarget = nullptr;  // the refused start ends the transfer the indication was for
    }
    return code;
}

// Only the controller's own history is changed, never the remote node's.
void CArvo2PDevice::RaiseDeviceError(uint16_t errorCode)
{
    CObjectDictionary& dictionary = m_self.Dictionary();
    // The older entry must be moved before sub-index 1 is overwritten. After errors A, B and C,
    // sub-index 1 holds C, sub-index 2 holds B, and the count stays at 2.
    dictionary.Set(0x1003, 2, dictionary.Get(0x1003, 1));
    dictionary.Set(0x1003, 1, errorCode);
    dictionary.Set(0x1003, 0, std::min<int64_t>(dictionary.Get(0x1003, 0) + 1, 2));
}

// Needs at least three bytes, which callers check beforehand. Network 0 gives the controller for
// any node number, network 2 only node 5; anything else gives null, which the callers must handle.
CArvo2PNode* CArvo2PDevice::Addressed(std::span<const uint8_t> request)
{
    const uint16_t network = Word(request, 0);
    if (network == 0) {
        return &m_self;
    }
    return network == kRemoteNetwork && request[2] == m_behind.NodeId() ? &m_behind : nullptr;
}

// Answers every opcode and returns true: the error code in four bytes, then the body, padded with
// zeros to the opcode's fixed length. Failures travel in the error code, not in the return value.
bool CArvo2PDevice::HandleRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    namespace op = arvo2popcode;
    std::vector<uint8_t> body;
    // Stays in force for opcodes without a case and for NMT requests that are too short.
    uint32_t code = Code(EAbortCode::UnsupportedAccess);
    size_t answerLength = 4;
    // The CAN side is asked first, since Addressed would take any request for network 0 as the
    // controller's. A request served there goes to case 0, with code and body already filled in.
    switch (ServeCanSide(opCode, data, body, code) ? uint8_t{0} : opCode) {
    case 0:
        break;  // answered by the node on the controller's CAN network
    case op::kReadObject:
    case op::kInitiateSegmentedRead:
        answerLength = 8;
        // The handlers index the request without checks of their own, so the length is tested
        // here: six bytes for the address and object, ten when four bytes of value or size follow.
        code = data.size() >= 6 ? OnRead(data, opCode == op::kInitiateSegmentedRead, body) : Code(EAbortCode::LengthMismatch);
        break;
    case op::kWriteObject:
        code = data.size() >= 10 ? OnWrite(data) : Code(EAbortCode::LengthMismatch);
        break;
    case op::kInitiateSegmentedWrite:
        code = data.size() >= 10 ? OnInitiateWrite(data) : Code(EAbortCode::LengthMismatch);
        break;
    case op::kSegmentRead:
        answerLength = 6;
        code = data.size() >= 2 ? OnSegmentRead(data, body) : Code(EAbortCode::LengthMismatch);
        break;
    case op::kSegmentWrite:
        answerLength = 6;
        code = data.size() >= 2 ? OnSegmentWrite(data, body) : Code(EAbortCode::LengthMismatch);
        break;
    case op::kNmtService:
        if (data.size() >= 4) {
            OnNmt(data);
            code = 0;
        }
        break;
    case opcode::kNmtService: {
        // An NMT frame on the controller's own CAN bus: node and command specifier, 16 bits each.
        const uint8_t specifier = data.size() >= 4 ? data[2] : 0;
        const bool resets = specifier == 0x81 || specifier == 0x82;
        if (resets || specifier == 0x01 || specifier == 0x02 || specifier == 0x80) {
            if (resets) {
                m_self.CountReset();
            }
            code = 0;
        }
        break;
    }
    default:
        break;
    }
    answer.clear();
    PutLong(answer, code);
    answer.insert(answer.end(), body.begin(), body.end());
    // Pads but never shortens: a one-byte object read without segments still fills 8 bytes, while
    // a long segment keeps its full length.
    answer.resize(std::max(answer.size(), answerLength), 0);
    return true;
}

uint32_t CArvo2PDevice::OnRead(std::span<const uint8_t> request, bool initiate, std::vector<uint8_t>& body)
{
    // The device has one transfer at a time; a new read or write drops the open one, even if it
    // then fails.
    m_transfer = STransfer{};
    CArvo2PNode* node = Addressed(request);
    if (node == nullptr) {
        return kUnknownNode;
    }
    const uint16_t index = Word(request, 3);
    const uint8_t subIndex = request[5];
    std::vector<uint8_t> bytes;
    const EAbortCode code = node->Read(index, subIndex, bytes);
    if (code != EAbortCode::None) {
        return Code(code);
    }
    if (!initiate && bytes.size() <= 4) {
        body = bytes;
        return 0;
    }
    // The data is copied at the start, so a write to the object during the upload does not change
    // the segments still to come.
    m_transfer = STransfer{true, true, node, index, subIndex, static_cast<uint32_t>(bytes.size()), bytes, 0, 0};
    PutLong(body, static_cast<uint32_t>(bytes.size()));
    return initiate ? 0 : kSegmentedTransferRequired;
}

uint32_t CArvo2PDevice::OnWrite(std::span<const uint8_t> request)
{
    m_transfer = STransfer{};
    CArvo2PNode* node = Addressed(request);
    if (node == nullptr) {
        return kUnknownNode;
    }
    const uint16_t index = Word(request, 3);
    const uint8_t subIndex = request[5];
    // The four value bytes carry the object's size: a shorter object takes the first ones.
    size_t size = node->SizeOf(index, subIndex);
    // An unknown, empty or longer object gets all four bytes, and the node's Write accepts or
    // refuses them. A two-byte object gets the first two.
    size = size == 0 || size > 4 ? 4 : size;
    return Code(node->Write(index, subIndex, request.subspan(6, size)));
}

uint32_t CArvo2PDevice::OnInitiateWrite(std::span<const uint8_t> request)
{
    m_transfer = STransfer{};
    CArvo2PNode* node = Addressed(request);
    if (node == nullptr) {
        return kUnknownNode;
    }
    // Only the announced size is noted. Whether the object exists and takes that many bytes shows
    // when the last segment is written.
    m_transfer = STransfer{true, false, node, Word(request, 3), request[5], Long(request, 6), {}, 0, 0};
    return 0;
}

uint32_t CArvo2PDevice::OnSegmentRead(std::span<const uint8_t> request, std::vector<uint8_t>& body)
{
    const uint8_t control = request[0];
    if (!m_transfer.open || !m_transfer.upload) {
        return Code(EAbortCode::InvalidSequence);
    }
    // The expected toggle starts at 0 and flips with every segment served: 0, 1, 0. A mismatch
    // closes the transfer, so the host has to initiate again.
    if ((control & kToggle) != m_transfer.toggle) {
        m_transfer = STransfer{};
        return Code(EAbortCode::ToggleError);
    }
    // Counts segments that passed the checks above, stalled ones included; segments served by the
    // node on the CAN side are not counted.
    ++m_uploadSegments;
    m_transfer.toggle ^= kToggle;
    const size_t left = m_transfer.data.size() - m_transfer.offset;
    // A stalled segment is a valid answer without data: the toggle flips, but the offset stays and
    // the transfer remains open. Otherwise 300 bytes at the limit of 255 go out as 255 and 45, the
    // second marked last.
    const size_t count = m_stalling ? 0 : std::min<size_t>(left, m_segmentLimit);
    const bool last = !m_stalling && count == left;
    body.push_back(static_cast<uint8_t>(count));
    body.push_back(static_cast<uint8_t>((control & kToggle) | (last ? kLast : 0)));
    body.insert(body.end(), m_transfer.data.begin() + static_cast<std::ptrdiff_t>(m_transfer.offset),
                m_transfer.data.begin() + static_cast<std::ptrdiff_t>(m_transfer.offset + count));
    m_transfer.offset += count;
    if (last) {
        m_transfer = STransfer{};
    }
    return 0;
}

uint32_t CArvo2PDevice::OnSegmentWrite(std::span<const uint8_t> request, std::vector<uint8_t>& body)
{
    const uint8_t length = request[0];
    const uint8_t control = request[1];
    // Set before the checks, so that a refused segment confirms 0 bytes and still echoes its
    // control byte.
    body = {0, control};
    if (!m_transfer.open || m_transfer.upload) {
        return Code(EAbortCode::InvalidSequence);
    }
    // A segment with fewer bytes than its length field says would be read past its end below; it
    // ends the transfer with the same code as a wrong toggle.
    if ((control & kToggle) != m_transfer.toggle || request.size() < size_t{2} + length) {
        m_transfer = STransfer{};
        return Code(EAbortCode::ToggleError);
    }
    m_transfer.toggle ^= kToggle;
    const size_t taken = std::min<size_t>(length, m_segmentLimit);
    m_transfer.data.insert(m_transfer.data.end(), request.begin() + 2, request.begin() + 2 + static_cast<std::ptrdiff_t>(taken));
    body[0] = static_cast<uint8_t>(taken);
    // The last mark counts only when the whole segment was taken. With a limit of 100, a last
    // segment of 200 bytes confirms 100 and leaves the transfer open for the rest, which must
    // carry the flipped toggle.
    if ((control & kLast) != 0 && taken == length) {
        STransfer done = std::move(m_transfer);
        // The transfer is closed before the size check and the write, so it is over whatever they
        // return. If the size differs from the one announced, nothing is written.
        m_transfer = STransfer{};
        if (done.data.size() != done.size) {
            return Code(EAbortCode::LengthMismatch);
        }
        return Code(done.node->Write(done.index, done.subIndex, done.data));
    }
    return 0;
}

bool CArvo2PDevice::ServeCanSide(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& body,
                                 uint32_t& code)
{
    namespace op = arvo2popcode;
    if (m_canSide == nullptr) {
        return false;
    }
    // A request too short to hold an address counts as not named and falls through to
    // HandleRequest, which answers the length error.
    const bool named = data.size() >= 6 && Word(data, 0) == 0 && m_canSide->Addresses(data[2]);
    switch (opCode) {
    case op::kReadObject:
    case op::kInitiateSegmentedRead: {
        if (!named) {
            m_transferOnCanSide = false;
            return false;
        }
        m_transfer = STransfer{};
        const uint16_t index = Word(data, 3);
        const uint8_t subIndex = data[5];
        std::vector<uint8_t> four;
        // An initiate skips the plain read and takes the code that leads into the segmented
        // branch; a plain read gets there only if the node asks for it.
        code = opCode == op::kReadObject ? m_canSide->ReadExpedited(index, subIndex, four)
                                         : devicecode::kSegmentedTransferRequired;
        m_transferOnCanSide = code == devicecode::kSegmentedTransferRequired;
        if (m_transferOnCanSide) {
            // The device opens the segmented read itself and answers the object's size.
            uint32_t size = 0;
            const uint32_t opened = m_canSide->OpenUpload(index, subIndex, size);
            // A failure to open wins. Otherwise a plain read keeps "segmented transfer required"
            // and an initiate reports success.
            code = opened != 0 ? opened : opCode == op::kReadObject ? code : 0;
            four.clear();
            PutLong(four, size);
        }
        body = four;
        // HandleRequest pads answers from here only to 4 bytes in all, so the body is brought to
        // its four bytes here.
        body.resize(4, 0);
        return true;
    }
    case op::kWriteObject:
    case op::kInitiateSegmentedWrite:
        // Segment requests carry no address, so this flag decides who gets them. A plain write, or
        // a start addressed elsewhere, hands later segments back to the controller.
        m_transferOnCanSide = named && opCode == op::kInitiateSegmentedWrite;
        if (!named) {
            return false;
        }
        m_transfer = STransfer{};
        if (data.size() < 10) {
            code = Code(EAbortCode::LengthMismatch);
        } else if (opCode == op::kWriteObject) {
            code = m_canSide->WriteExpedited(Word(data, 3), data[5], data.subspan(6, 4));
        } else {
            code = m_canSide->OpenDownload(Word(data, 3), data[5], Long(data, 6));
        }
        return true;
    case op::kSegmentRead: {
        if (!m_transferOnCanSide || data.size() < 2) {
            return false;
        }
        std::vector<uint8_t> bytes;
        bool last = false;
        code = m_canSide->UploadSegment(m_segmentLimit, bytes, last);
        body = {static_cast<uint8_t>(bytes.size()), static_cast<uint8_t>((data[0] & kToggle) | (last ? kLast : 0))};
        body.insert(body.end(), bytes.begin(), bytes.end());
        // After the last segment or an error, further segments go to the controller, which refuses
        // them as out of sequence because its own transfer was cleared at the start.
        m_transferOnCanSide = code == 0 && !last;
        return true;
    }
    case op::kSegmentWrite: {
        if (!m_transferOnCanSide || data.size() < 2) {
            return false;
        }
        const uint8_t length = data[0];
        const uint8_t control = data[1];
        // Limited by the bytes really present too, so a length field larger than the data cannot
        // read past the request. A shortened segment does not count as last.
        const size_t taken = std::min<size_t>({length, m_segmentLimit, data.size() - 2});
        const bool last = (control & kLast) != 0 && taken == length;
        code = m_canSide->DownloadSegment(data.subspan(2, taken), last);
        body = {static_cast<uint8_t>(taken), control};
        m_transferOnCanSide = code == 0 && !last;
        return true;
    }
    case op::kNmtService:
        if (data.size() >= 4 && Word(data, 0) == 0) {
            m_canSide->NmtService(data[2], data[3]);
        }
        return false;  // the controller sees it too
    default:
        return false;
    }
}

void CArvo2PDevice::OnNmt(std::span<const uint8_t> request)
{
    const uint16_t network = Word(request, 0);
    const uint8_t node = request[2];
    const uint8_t specifier = request[3];
    // Other specifiers have no effect here, yet HandleRequest still answers them with success.
    if (specifier != 0x81 && specifier != 0x82) {
        return;
    }
    // On the remote network, node 0 addresses all nodes and so reaches node 5 as well; on network
    // 0 the node number is not looked at. An unknown network is ignored without an error.
    CArvo2PNode* target = network == 0 ? &m_self : network == kRemoteNetwork && (node == 0 || node == kRemoteNode) ? &m_behind : nullptr;
    if (target != nullptr) {
        target->CountReset();
    }
}

}  // namespace arvosim
