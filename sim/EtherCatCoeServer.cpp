// sim/EtherCatCoeServer.cpp
#include "sim/EtherCatCoeServer.h"

#include "sim/Arvo4Device.h"

#include <algorithm>

namespace arvosim {

namespace {

constexpr size_t kMailboxHeader = 6;
constexpr size_t kCoeHeader = 2;
constexpr uint16_t kCoeSdoRequest = 0x2000;
constexpr uint16_t kCoeSdoResponse = 0x3000;
constexpr uint8_t kTypeCoe = 3;
constexpr uint32_t kToggleError = 0x05030000;
constexpr uint32_t kUnknownCommand = 0x05040001;
constexpr uint32_t kGeneralError = 0x08000000;

uint16_t Load16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t Load32(const uint8_t* bytes)
{
    return Load16(bytes) | (static_cast<uint32_t>(Load16(bytes + 2)) << 16);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

std::vector<uint8_t> Header(uint8_t command, uint16_t index, uint8_t subIndex)
{
    return {command, static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), subIndex, 0, 0, 0, 0};
}

}  // namespace

CEtherCatCoeServer::CEtherCatCoeServer(uint16_t mailboxInLength, const ControllerFactory& model)
    : m_clock(std::make_unique<CScaledClock>()),
      m_device(model ? model(*m_clock, 1) : std::make_unique<CArvo4Device>(*m_clock)),
      m_mailboxInLength(mailboxInLength)
{}

CEtherCatCoeServer::~CEtherCatCoeServer() = default;

std::vector<uint8_t> CEtherCatCoeServer::Handle(const std::vector<uint8_t>& message)
{
    if (message.size() < kMailboxHeader + kCoeHeader + 1) {
        return {};
    }
    const uint16_t length = Load16(message.data());
    const uint8_t type = message[5] & 0x0F;
    const uint16_t coe = Load16(message.data() + kMailboxHeader);
    if (type != kTypeCoe || (coe & 0xF000) != kCoeSdoRequest || length < kCoeHeader + 1 ||
        kMailboxHeader + length > message.size()) {
        return {};
    }
    ++m_requests;
    const std::vector<uint8_t> sdo(message.begin() + kMailboxHeader + kCoeHeader,
                                   message.begin() + kMailboxHeader + length);
    const std::vector<uint8_t> answerSdo = Answer(sdo);
    if (answerSdo.empty()) {
        return {};
    }
    m_counter = static_cast<uint8_t>(m_counter % 7 + 1);
    const auto answerLength = static_cast<uint16_t>(kCoeHeader + answerSdo.size());
    std::vector<uint8_t> answer = {static_cast<uint8_t>(answerLength),
                                   static_cast<uint8_t>(answerLength >> 8),
                                   0,
                                   0,
                                   0,
                                   static_cast<uint8_t>(kTypeCoe | (m_counter << 4)),
                                   static_cast<uint8_t>(kCoeSdoResponse),
                                   static_cast<uint8_t>(kCoeSdoResponse >> 8)};
    answer.insert(answer.end(), answerSdo.begin(), answerSdo.end());
    return answer;
}

size_t CEtherCatCoeServer::Room(size_t headerBytes) const
{
    const size_t used = kMailboxHeader + kCoeHeader + headerBytes;
    return m_mailboxInLength > used ? m_mailboxInLength - used : 0;
}

std::vector<uint8_t> CEtherCatCoeServer::Answer(const std::vector<uint8_t>& sdo)
{
    const uint8_t command = sdo[0];
    const uint16_t index = sdo.size() >= 4 ? Load16(sdo.data() + 1) : 0;
    const uint8_t subIndex = sdo.size() >= 4 ? sdo[3] : 0;
    switch (command >> 5) {
    case 2:  // initiate upload
        return sdo.size() >= 8 ? InitiateUpload(index, subIndex) : std::vector<uint8_t>{};
    case 3:  // upload segment
        return UploadSegment(command);
    case 1:  // initiate download
        return sdo.size() >= 8 ? InitiateDownload(sdo) : std::vector<uint8_t>{};
    case 0:  // download segment
        return DownloadSegment(sdo);
    case 4:  // the master aborts
        m_transfer = ETransfer::None;
        return {};
    default:
        return Abort(index, subIndex, kUnknownCommand);
    }
}

std::vector<uint8_t> CEtherCatCoeServer::Abort(uint16_t index, uint8_t subIndex, uint32_t code)
{
    m_transfer = ETransfer::None;
    std::vector<uint8_t> answer = Header(0x80, index, subIndex);
    Put32(answer, 4, code);
    return answer;
}

std::vector<uint8_t> CEtherCatCoeServer::InitiateUpload(uint16_t index, uint8_t subIndex)
{
    std::vector<uint8_t> value;
    const auto code = static_cast<uint32_t>(m_device->ReadObject(index, subIndex, value));
    if (code != 0) {
        return Abort(index, subIndex, code);
    }
    if (value.size() <= 4) {
        std::vector<uint8_t> answer = Header(static_cast<uint8_t>(0x43 | ((4 - value.size()) << 2)), index, subIndex);
        std::copy(value.begin(), value.end(), answer.begin() + 4);
        m_transfer = ETransfer::None;
        return answer;
    }
    // Normal upload: the size and what fits now; the rest in segments.
    std::vector<uint8_t> answer = Header(0x41, index, subIndex);
    Put32(answer, 4, static_cast<uint32_t>(value.size()));
    const size_t now = std::min(Room(8), value.size());
    answer.insert(answer.end(), value.begin(), value.begin() + static_cast<std::ptrdiff_t>(now));
    m_data.assign(value.begin() + static_cast<std::ptrdiff_t>(now), value.end());
    m_transfer = ETransfer::Upload;
    m_index = index;
    m_subIndex = subIndex;
    m_toggle = 0;
    return answer;
}

std::vector<uint8_t> CEtherCatCoeServer::UploadSegment(uint8_t command)
{
    const uint8_t toggle = command & 0x10;
    if (m_transfer != ETransfer::Upload) {
        return Abort(m_index, m_subIndex, kUnknownCommand);
    }
    if (toggle != m_toggle) {
        return Abort(m_index, m_subIndex, kToggleError);
    }
    m_toggle ^= 0x10;
    const size_t count = std::min(std::max<size_t>(Room(1), 7), m_data.size());
    const bool last = count == m_data.size();
    // Segments of up to 7 bytes say how many of the 7 are unused; longer ones fill the mailbox.
    const auto unused = static_cast<uint8_t>(count < 7 ? 7 - count : 0);
    std::vector<uint8_t> answer = {static_cast<uint8_t>(toggle | (unused << 1) | (last ? 1 : 0))};
    answer.insert(answer.end(), m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(count));
    answer.resize(std::max<size_t>(answer.size(), 8), 0);
    m_data.erase(m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(count));
    if (last) {
        m_transfer = ETransfer::None;
    }
    return answer;
}

std::vector<uint8_t> CEtherCatCoeServer::InitiateDownload(const std::vector<uint8_t>& sdo)
{
    const uint8_t command = sdo[0];
    const uint16_t index = Load16(sdo.data() + 1);
    const uint8_t subIndex = sdo[3];
    if ((command & 0x02) != 0) {  // expedited
        const size_t count = (command & 0x01) != 0 ? 4 - ((command >> 2) & 0x03) : 4;
        const auto code = static_cast<uint32_t>(
            m_device->WriteObject(index, subIndex, std::span<const uint8_t>(sdo.data() + 4, count)));
        m_transfer = ETransfer::None;
        return code != 0 ? Abort(index, subIndex, code) : Header(0x60, index, subIndex);
    }
    m_completeSize = Load32(sdo.data() + 4);
    m_data.assign(sdo.begin() + 8, sdo.end());
    m_data.resize(std::min(m_data.size(), m_completeSize));
    m_index = index;
    m_subIndex = subIndex;
    m_toggle = 0;
    if (m_data.size() == m_completeSize) {
        const auto code = static_cast<uint32_t>(m_device->WriteObject(index, subIndex, m_data));
        m_transfer = ETransfer::None;
        return code != 0 ? Abort(index, subIndex, code) : Header(0x60, index, subIndex);
    }
    m_transfer = ETransfer::Download;
    return Header(0x60, index, subIndex);
}

std::vector<uint8_t> CEtherCatCoeServer::DownloadSegment(const std::vector<uint8_t>& sdo)
{
    const uint8_t command = sdo[0];
    const uint8_t toggle = command & 0x10;
    if (m_transfer != ETransfer::Download) {
        return Abort(m_index, m_subIndex, kUnknownCommand);
    }
    if (toggle != m_toggle) {
        return Abort(m_index, m_subIndex, kToggleError);
    }
    m_toggle ^= 0x10;
    const bool last = (command & 0x01) != 0;
    const size_t carried = sdo.size() - 1;
    // A segment of the minimum size says how many of its 7 bytes are unused.
    const size_t count = carried <= 7 ? 7 - ((command >> 1) & 0x07) : carried;
    m_data.insert(m_data.end(), sdo.begin() + 1, sdo.begin() + 1 + static_cast<std::ptrdiff_t>(std::min(count, carried)));
    std::vector<uint8_t> answer = {static_cast<uint8_t>(0x20 | toggle), 0, 0, 0, 0, 0, 0, 0};
    if (!last) {
        return answer;
    }
    m_transfer = ETransfer::None;
    if (m_data.size() != m_completeSize) {
        return Abort(m_index, m_subIndex, kGeneralError);
    }
    const auto code = static_cast<uint32_t>(m_device->WriteObject(m_index, m_subIndex, m_data));
    return code != 0 ? Abort(m_index, m_subIndex, code) : answer;
}

}  // namespace arvosim
