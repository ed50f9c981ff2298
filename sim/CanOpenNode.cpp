// sim/CanOpenNode.cpp
#include "sim/CanOpenNode.h"

#include <algorithm>
#include <cstring>

namespace arvosim {

namespace {

// Presents a simulated device as a CANopen node: each frame is sorted by its identifier into
// network management, LSS or SDO handling, and the replies are collected in a vector. NMT and LSS
// frames become requests to the device, while SDO frames read and write its objects. Values that
// don't fit one frame travel in segments, and m_transfer holds the progress between frames, so
// only one transfer can be open at a time. A segmented download reaches the device only after its
// last segment.
constexpr uint32_t kNmtId = 0x000;
// The node id is added to the base: node 5 listens on 0x605 and answers on 0x585.
constexpr uint32_t kSdoRequestBase = 0x600;
constexpr uint32_t kSdoAnswerBase = 0x580;
constexpr uint32_t kBootUpBase = 0x700;
constexpr uint32_t kLssRequestId = 0x7E5;
constexpr uint32_t kLssAnswerId = 0x7E4;

constexpr uint8_t kNmtStop = 0x02;
constexpr uint8_t kNmtResetNode = 0x81;
constexpr uint8_t kNmtResetCommunication = 0x82;

constexpr uint32_t kAbortCommandUnknown = 0x05040001;
constexpr uint32_t kAbortLengthTooHigh = 0x06070012;

constexpr uint8_t kSegmentBytes = 7;

// Each byte is widened before its shift, because the top byte would otherwise reach the sign bit
// of an int.
uint32_t Long(const uint8_t* bytes)
{
    return bytes[0] | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

void PutLong(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

SCanBusFrame Frame(uint32_t identifier, uint8_t length)
{
    SCanBusFrame frame;
    frame.identifier = identifier;
    frame.dataLengthCode = length;
    return frame;
}

}  // namespace

// The caller's vector is cleared first, so afterwards it holds the replies to this frame alone,
// and stays empty when the frame is ignored. The node id is asked from the device for every frame,
// so a changed id counts from the next one.
void CCanOpenNode::HandleFrame(const SCanBusFrame& frame, std::vector<SCanBusFrame>& answers)
{
    answers.clear();
    if (frame.extended || frame.remote) {
        return;
    }
    if (frame.identifier == kNmtId) {
        OnNmt(frame, answers);
    } else if (frame.identifier == kLssRequestId) {
        OnLss(frame, answers);
    } else if (frame.identifier == kSdoRequestBase + m_device.NodeId() && !m_stopped) {
        OnSdo(frame, answers);  // a stopped node serves NMT and LSS only
    }
}

// Passes a network management command to the device and follows its effect on the SDO side. The
// service itself is never answered; only a reset produces a frame, the boot-up message.
void CCanOpenNode::OnNmt(const SCanBusFrame& frame, std::vector<SCanBusFrame>& answers)
{
    if (frame.dataLengthCode < 2) {
        return;
    }
    const uint8_t command = frame.data[0];
    const uint8_t node = frame.data[1];
    // Node 0 addresses all nodes on the bus.
    if (node != 0 && node != m_device.NodeId()) {
        return;
    }
    // Node and command as two words, low byte first: a reset of node 5 becomes 05 00 81 00.
    const uint8_t request[] = {node, 0, command, 0};
    std::vector<uint8_t> answer;
    (void)m_device.HandleRequest(opcode::kNmtService, request, answer);
    // The device decides which commands are valid. A refused one leaves both the stop state and an
    // open transfer untouched.
    if (answer.size() < 4 || Long(answer.data()) != 0) {
        return;  // a command the node does not know
    }
    // Any other accepted command ends the stop, and SDO requests are served again.
    m_stopped = command == kNmtStop;
    // Both resets drop a half-finished transfer, so a segment sent afterwards is aborted.
    if (command == kNmtResetNode || command == kNmtResetCommunication) {
        m_transfer = STransfer{};
        // The id is read after the device has handled the reset, so the boot-up message carries
        // the one it has now.
        SCanBusFrame bootUp = Frame(kBootUpBase + m_device.NodeId(), 1);
        answers.push_back(bootUp);
    }
}

// Hands the frame to the device, then fetches replies until there are none left. One request can
// thus yield no frame, one, or several, in the order the device gives them.
void CCanOpenNode::OnLss(const SCanBusFrame& frame, std::vector<SCanBusFrame>& answers)
{
    if (frame.dataLengthCode < 8) {
        return;
    }
    std::vector<uint8_t> answer;
    (void)m_device.HandleRequest(opcode::kSendLssFrame, std::span<const uint8_t>(frame.data, 8), answer);
    const uint8_t none[2] = {0, 0};
    for (;;) {
        (void)m_device.HandleRequest(opcode::kReadLssFrame, none, answer);
        // A reply is a four-byte error code followed by the eight frame bytes. A shorter answer or
        // a nonzero code ends the loop.
        if (answer.size() < 12 || Long(answer.data()) != 0) {
            return;
        }
        SCanBusFrame reply = Frame(kLssAnswerId, 8);
        std::memcpy(reply.data, answer.data() + 4, 8);
        answers.push_back(reply);
    }
}

void CCanOpenNode::OnSdo(const SCanBusFrame& frame, std::vector<SCanBusFrame>& answers)
{
    if (frame.dataLengthCode < 8) {
        return;  // SDO frames always carry 8 bytes
    }
    const uint8_t command = frame.data[0];
    const uint16_t index = static_cast<uint16_t>(frame.data[1] | (frame.data[2] << 8));
    const uint8_t subIndex = frame.data[3];
    // The top three bits select the service: 0x40 gives 2, an upload, and 0x2B gives 1, a
    // download.
    switch (command >> 5) {
    case 1:
        answers.push_back(InitiateDownload(frame, index, subIndex));
        break;
    case 0:
        answers.push_back(DownloadSegment(frame));
        break;
    case 2:
        answers.push_back(InitiateUpload(index, subIndex));
        break;
    case 3:
        answers.push_back(UploadSegment(command));
        break;
    case 4:
        m_transfer = STransfer{};  // the client aborted: nothing is answered
        break;
    case 7: {
        // A network indication: echoed when the controller routes there, else refused.
        const auto network = static_cast<uint16_t>(frame.data[1] | (frame.data[2] << 8));
        if (!m_device.SelectSdoTarget(network, frame.data[3])) {
            answers.push_back(Abort(0, 0, kAbortCommandUnknown));
            break;
        }
        SCanBusFrame answer = Frame(kSdoAnswerBase + m_device.NodeId(), 8);
        // The echo repeats the command, the network and the node; the device has already taken
        // over the new target.
        std::memcpy(answer.data, frame.data, 4);
        answers.push_back(answer);
        break;
    }
    default:
        answers.push_back(Abort(index, subIndex, kAbortCommandUnknown));
        break;
    }
}

// Builds the common head of an SDO answer: command, index with its low byte first, and sub-index.
// The caller fills the last four bytes.
SCanBusFrame CCanOpenNode::SdoAnswer(uint8_t command, uint16_t index, uint8_t subIndex) const
{
    SCanBusFrame answer = Frame(kSdoAnswerBase + m_device.NodeId(), 8);
    answer.data[0] = command;
    answer.data[1] = static_cast<uint8_t>(index);
    answer.data[2] = static_cast<uint8_t>(index >> 8);
    answer.data[3] = subIndex;
    return answer;
}

// Refuses a request and ends the open transfer with it. Index and sub-index are taken by value, so
// callers can pass those of m_transfer although it is reset here.
SCanBusFrame CCanOpenNode::Abort(uint16_t index, uint8_t subIndex, uint32_t code)
{
    m_transfer = STransfer{};
    SCanBusFrame answer = SdoAnswer(0x80, index, subIndex);
    PutLong(answer.data + 4, code);
    return answer;
}

// Reads the whole value at once. One to four bytes go back in the answer itself; a longer value is
// kept in m_transfer and fetched by UploadSegment.
SCanBusFrame CCanOpenNode::InitiateUpload(uint16_t index, uint8_t subIndex)
{
    m_transfer = STransfer{};
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = m_device.ReadObject(index, subIndex, bytes); code != EAbortCode::None) {
        return Abort(index, subIndex, static_cast<uint32_t>(code));
    }
    // An empty value takes the segmented way, because the two-bit unused count reaches only 3 and
    // can't express zero bytes.
    if (!bytes.empty() && bytes.size() <= 4) {
        // Expedited: the size is given by the unused byte count n in bits 2..3.
        const uint8_t unused = static_cast<uint8_t>(4 - bytes.size());
        // Two bytes leave two unused, which gives command 0x4B; four bytes give 0x43.
        SCanBusFrame answer = SdoAnswer(static_cast<uint8_t>(0x43 | (unused << 2)), index, subIndex);
        std::copy(bytes.begin(), bytes.end(), answer.data + 4);
        return answer;
    }
    m_transfer.open = true;
    m_transfer.upload = true;
    m_transfer.index = index;
    m_transfer.subIndex = subIndex;
    m_transfer.data = std::move(bytes);
    SCanBusFrame answer = SdoAnswer(0x41, index, subIndex);
    // A segmented answer carries the total size in place of the data.
    PutLong(answer.data + 4, static_cast<uint32_t>(m_transfer.data.size()));
    return answer;
}

SCanBusFrame CCanOpenNode::UploadSegment(uint8_t command)
{
    if (!m_transfer.open || !m_transfer.upload) {
        return Abort(m_transfer.index, m_transfer.subIndex, kAbortCommandUnknown);
    }
    const uint8_t toggle = command & 0x10;
    // The toggle bit starts at 0 and must alternate with each segment. A repeated or skipped
    // request therefore aborts the transfer instead of shifting the data.
    if (toggle != m_transfer.toggle) {
        return Abort(m_transfer.index, m_transfer.subIndex, static_cast<uint32_t>(EAbortCode::ToggleError));
    }
    const size_t left = m_transfer.data.size() - m_transfer.offset;
    const size_t count = std::min<size_t>(left, kSegmentBytes);
    const bool last = count == left;
    SCanBusFrame answer = Frame(kSdoAnswerBase + m_device.NodeId(), 8);
    // Ten bytes go out as seven with command 0x00, then three with 0x19: toggle set, four bytes
    // unused, last segment.
    answer.data[0] = static_cast<uint8_t>(toggle | ((kSegmentBytes - count) << 1) | (last ? 1 : 0));
    std::memcpy(answer.data + 1, m_transfer.data.data() + m_transfer.offset, count);
    m_transfer.offset += count;
    m_transfer.toggle ^= 0x10;
    if (last) {
        m_transfer = STransfer{};
    }
    return answer;
}

// Finds how many of the four data bytes belong to the value. For a two-byte object, 34 12 00 00
// gives 2, while 34 12 01 00 gives 4, so the write is made with all four bytes. An object that
// can't be peeked also gets 4.
size_t CCanOpenNode::ExpeditedWidth(uint16_t index, uint8_t subIndex, const uint8_t* data)
{
    // A client that leaves the size open means the object's own width; set bytes beyond it
    // still make a value too long for the object.
    std::vector<uint8_t> current;
    if (m_device.PeekObject(index, subIndex, current) != EAbortCode::None || current.empty() || current.size() >= 4) {
        return 4;
    }
    return std::all_of(data + current.size(), data + 4, [](uint8_t byte) { return byte == 0; }) ? current.size() : 4;
}

// Starts a write. An expedited request carries its value and is written at once; otherwise only
// the transfer is opened, and the data follow in segments.
SCanBusFrame CCanOpenNode::InitiateDownload(const SCanBusFrame& frame, uint16_t index, uint8_t subIndex)
{
    m_transfer = STransfer{};
    const uint8_t command = frame.data[0];
    const bool expedited = (command & 0x02) != 0;
    const bool sizeIndicated = (command & 0x01) != 0;
    if (expedited) {
        // Bits 2 and 3 count the unused bytes: 0x2B leaves two of the four, 0x2F leaves one.
        const size_t size = sizeIndicated ? 4 - ((command >> 2) & 0x03) : ExpeditedWidth(index, subIndex, frame.data + 4);
        const EAbortCode code = m_device.WriteObject(index, subIndex, std::span<const uint8_t>(frame.data + 4, size));
        return code == EAbortCode::None ? SdoAnswer(0x60, index, subIndex)
                                        : Abort(index, subIndex, static_cast<uint32_t>(code));
    }
    if (sizeIndicated) {
        const uint32_t size = Long(frame.data + 4);
        // With an announced size, a bad index or length is refused before any segment. Without
        // one, the object is first checked by the write after the last segment.
        if (const EAbortCode code = m_device.CheckWrite(index, subIndex, size); code != EAbortCode::None) {
            return Abort(index, subIndex, static_cast<uint32_t>(code));
        }
        m_transfer.sizeKnown = true;
        m_transfer.size = size;
    }
    m_transfer.open = true;
    m_transfer.index = index;
    m_transfer.subIndex = subIndex;
    return SdoAnswer(0x60, index, subIndex);
}

SCanBusFrame CCanOpenNode::DownloadSegment(const SCanBusFrame& frame)
{
    // Copied because m_transfer is reset before the final write, and a failure there still has to
    // name the object.
    const uint16_t index = m_transfer.index;
    const uint8_t subIndex = m_transfer.subIndex;
    if (!m_transfer.open || m_transfer.upload) {
        return Abort(index, subIndex, kAbortCommandUnknown);
    }
    const uint8_t command = frame.data[0];
    const uint8_t toggle = command & 0x10;
    if (toggle != m_transfer.toggle) {
        return Abort(index, subIndex, static_cast<uint32_t>(EAbortCode::ToggleError));
    }
    // The command gives the number of unused bytes: 0 means seven data bytes, 4 means three.
    const size_t count = kSegmentBytes - ((command >> 1) & 0x07);
    m_transfer.data.insert(m_transfer.data.end(), frame.data + 1, frame.data + 1 + count);
    // Checked on every segment, so the collected data can't run far past the announced size.
    if (m_transfer.sizeKnown && m_transfer.data.size() > m_transfer.size) {
        return Abort(index, subIndex, kAbortLengthTooHigh);
    }
    m_transfer.toggle ^= 0x10;
    SCanBusFrame answer = Frame(kSdoAnswerBase + m_device.NodeId(), 8);
    // The answer repeats the toggle of the request, not the one just flipped for the next segment.
    answer.data[0] = static_cast<uint8_t>(0x20 | toggle);  // a segment answer carries no index
    if ((command & 0x01) == 0) {
        return answer;
    }
    // Too many bytes were caught above, so this finds a transfer that ended too early.
    if (m_transfer.sizeKnown && m_transfer.data.size() != m_transfer.size) {
        return Abort(index, subIndex, static_cast<uint32_t>(EAbortCode::LengthMismatch));
    }
    const std::vector<uint8_t> data = std::move(m_transfer.data);
    m_transfer = STransfer{};
    // The device's verdict on the value arrives only now, so a refusal comes back as the answer to
    // the last segment.
    if (const EAbortCode code = m_device.WriteObject(index, subIndex, data); code != EAbortCode::None) {
        return Abort(index, subIndex, static_cast<uint32_t>(code));
    }
    return answer;
}

}  // namespace arvosim
