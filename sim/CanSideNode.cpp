// sim/CanSideNode.cpp
#include "sim/CanSideNode.h"

#include "sim/Arvo4Device.h"
#include "sim/ByteFields.h"

#include <algorithm>

namespace arvosim {

namespace {

// Carries object reads, writes and segmented transfers through to a second controller model,
// handing its abort codes back through Code. Expedited calls finish in one step. Segmented ones
// start with OpenUpload or OpenDownload, which fill the single m_transfer, and the segment calls
// work it off until its end or a failure clears it.
constexpr size_t kExpeditedBytes = 4;

}  // namespace

CCanSideNode::CCanSideNode(const CSimClock& clock, uint8_t nodeId) : m_node(std::make_unique<CArvo4Device>(clock, nodeId))
{}

uint32_t CCanSideNode::ReadExpedited(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& four)
{
    // Zero-filled first, so a two-byte object holding 34 12 is answered as 34 12 00 00.
    four.assign(kExpeditedBytes, 0);
    std::vector<uint8_t> bytes;
    if (const EAbortCode code = m_node->ReadObject(index, subIndex, bytes); code != EAbortCode::None) {
        return Code(code);
    }
    if (bytes.size() > kExpeditedBytes) {
        return devicecode::kSegmentedTransferRequired;
    }
    std::copy(bytes.begin(), bytes.end(), four.begin());
    return 0;
}

uint32_t CCanSideNode::WriteExpedited(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    const size_t size = m_node->Dictionary().SizeOf(index, subIndex);
    // A size of 0 leaves four bytes as the limit. With four bytes given for a two-byte object,
    // only the first two are written.
    const size_t count = std::min(bytes.size(), size == 0 ? kExpeditedBytes : std::min(size, kExpeditedBytes));
    return Code(m_node->WriteObject(index, subIndex, bytes.first(count)));
}

uint32_t CCanSideNode::OpenUpload(uint16_t index, uint8_t subIndex, uint32_t& size)
{
    // Cleared before the read, so a refused open leaves no older transfer behind for later
    // segments to continue.
    m_transfer = {};
    STransfer transfer{true, true, index, subIndex, 0, {}, 0};
    if (const EAbortCode code = m_node->ReadObject(index, subIndex, transfer.data); code != EAbortCode::None) {
        return Code(code);
    }
    size = transfer.size = static_cast<uint32_t>(transfer.data.size());
    m_transfer = std::move(transfer);
    return 0;
}

uint32_t CCanSideNode::OpenDownload(uint16_t index, uint8_t subIndex, uint32_t size)
{
    m_transfer = {};
    if (const EAbortCode code = m_node->Dictionary().CheckWrite(index, subIndex, size); code != EAbortCode::None) {
        return Code(code);
    }
    m_transfer = STransfer{true, false, index, subIndex, size, {}, 0};
    return 0;
}

uint32_t CCanSideNode::UploadSegment(size_t most, std::vector<uint8_t>& bytes, bool& last)
{
    bytes.clear();
    if (!m_transfer.open || !m_transfer.upload) {
        return devicecode::kNoMoreSegments;
    }
    // The offset never passes the data's end, so this cannot wrap. Ten bytes read with a `most` of
    // 7 come as 7 and then 3, the latter with `last` set; an empty object gives `last` at once.
    const size_t count = std::min(m_transfer.data.size() - m_transfer.offset, most);
    const auto from = m_transfer.data.begin() + static_cast<std::ptrdiff_t>(m_transfer.offset);
    bytes.assign(from, from + static_cast<std::ptrdiff_t>(count));
    m_transfer.offset += count;
    last = m_transfer.offset >= m_transfer.data.size();
    if (last) {
        m_transfer = {};
    }
    return 0;
}

uint32_t CCanSideNode::DownloadSegment(std::span<const uint8_t> bytes, bool last)
{
    if (!m_transfer.open || m_transfer.upload) {
        return devicecode::kNoMoreSegments;
    }
    m_transfer.data.insert(m_transfer.data.end(), bytes.begin(), bytes.end());
    const bool complete = m_transfer.data.size() == m_transfer.size;
    // With 10 bytes announced, 7 and then 3 complete the write. A first 7 marked `last` falls
    // short, and 7 and 7 run over; both end the transfer with nothing written.
    if (m_transfer.data.size() > m_transfer.size || (last && !complete)) {
        m_transfer = {};
        return Code(EAbortCode::LengthMismatch);
    }
    if (!complete) {
        return 0;
    }
    // Moved out and closed before the write, so the transfer is over even when the object refuses
    // the data.
    const STransfer done = std::move(m_transfer);
    m_transfer = {};
    return Code(m_node->WriteObject(done.index, done.subIndex, done.data));
}

void CCanSideNode::NmtService(uint16_t nodeId, uint16_t commandSpecifier)
{
    if (nodeId != 0 && !Addresses(nodeId)) {
        return;
    }
    std::vector<uint8_t> request;
    // Both fields go low byte first: node 2 with command 1 becomes 02 00 01 00.
    request.push_back(static_cast<uint8_t>(nodeId));
    request.push_back(static_cast<uint8_t>(nodeId >> 8));
    request.push_back(static_cast<uint8_t>(commandSpecifier));
    request.push_back(static_cast<uint8_t>(commandSpecifier >> 8));
    std::vector<uint8_t> ignored;
    static_cast<void>(m_node->HandleRequest(opcode::kNmtService, request, ignored));
}

}  // namespace arvosim
