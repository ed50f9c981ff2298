// sim/EtherCatFoeServer.cpp
#include "sim/EtherCatFoeServer.h"

#include "sim/EtherCatSlave.h"

#include <algorithm>

namespace arvosim {

namespace {

// Serves FoE reads and writes from an in-memory map of files, with one mailbox message in and at
// most one out. Handle checks the message, splits it into opcode, 32-bit word and payload, and
// passes a request to OpenRead or OpenWrite, which set up the single transfer state. From there a
// read advances on each ACK through NextDataPacket and a write on each data packet through
// TakeDataPacket. Both count packets from 1 in m_packet and finish with a packet shorter than
// PacketSize. An error answer drops the transfer, so the master has to open the file again.
constexpr size_t kMailboxHeader = 6;
constexpr size_t kFoeOverhead = 12;  // mailbox header, FoE header and word
constexpr uint8_t kTypeFoe = 4;
constexpr uint16_t kStateBootstrap = 3;
enum : uint8_t { kRead = 1, kWrite = 2, kData = 3, kAck = 4, kError = 5, kBusy = 6 };

uint16_t Load16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t Load32(const uint8_t* bytes)
{
    // The upper half is widened before the shift, since 0xFFFF shifted by 16 as an int would
    // overflow.
    return Load16(bytes) | (static_cast<uint32_t>(Load16(bytes + 2)) << 16);
}

}  // namespace

std::vector<uint8_t> CEtherCatFoeServer::Handle(const std::vector<uint8_t>& message)
{
    if (message.size() < kFoeOverhead || (message[5] & 0x0F) != kTypeFoe) {
        return {};
    }
    const uint16_t length = Load16(message.data());
    // The length counts the bytes behind the 6-byte mailbox header. Below 6 the payload range
    // would end before it begins; beyond the message it would run past the buffer.
    if (length < kFoeOverhead - kMailboxHeader || kMailboxHeader + length > message.size()) {
        return {};
    }
    const uint8_t opcode = message[6];
    const uint32_t word = Load32(message.data() + 8);
    // Cut by the length field, not by the message size, because a mailbox area may be padded:
    // length 10 gives the four bytes 12 to 15.
    const std::vector<uint8_t> payload(message.begin() + kFoeOverhead, message.begin() + kMailboxHeader + length);
    switch (opcode) {
    case kRead:
    case kWrite: {
        const std::string name(payload.begin(), payload.end());
        m_requestedNames.push_back(name);
        if (m_failNext) {
            // Copied before the reset, which destroys the stored code and text.
            const auto [code, text] = *m_failNext;
            m_failNext.reset();
            return Error(code, text);
        }
        return opcode == kRead ? OpenRead(name, word) : OpenWrite(name, word);
    }
    case kAck:
        if (m_transfer != ETransfer::Read) {
            return Error(kIllegal, "no read");
        }
        // NextDataPacket has already counted the packet it sent, so the ACK for the first one
        // carries 1.
        if (word != m_packet) {
            return Error(kPacketNumberWrong, "packet number");
        }
        if (m_lastSent) {
            m_transfer = ETransfer::None;  // the short packet was the last: done
            return {};
        }
        return NextDataPacket();
    case kData:
        if (m_transfer != ETransfer::Write) {
            return Error(kIllegal, "no write");
        }
        return TakeDataPacket(word, payload);
    case kError:
        m_transfer = ETransfer::None;
        return {};
    default:
        return Error(kIllegal, "opcode");
    }
}

void CEtherCatFoeServer::SetFile(const std::string& name, std::vector<uint8_t> bytes, uint32_t password)
{
    m_files[name] = {std::move(bytes), password};
}

std::optional<std::vector<uint8_t>> CEtherCatFoeServer::File(const std::string& name) const
{
    const auto found = m_files.find(name);
    if (found == m_files.end()) {
        return std::nullopt;
    }
    return found->second.bytes;
}

void CEtherCatFoeServer::AnswerBusy(uint32_t count, uint16_t done, uint16_t entire)
{
    m_busyCount = count;
    m_busyDone = done;
    m_busyEntire = entire;
}

void CEtherCatFoeServer::FailNextRequest(uint32_t code, std::string text)
{
    m_failNext.emplace(code, std::move(text));
}

size_t CEtherCatFoeServer::PacketSize() const
{
    // The smaller mailbox limits both directions: 244 bytes leave 232 for data, 16 leave 4.
    // TakeDataPacket and NextDataPacket ask again for each packet, so the size follows the sync
    // managers.
    const size_t mailbox = std::min(m_slave.MailboxOutLength(), m_slave.MailboxInLength());
    return mailbox > kFoeOverhead ? mailbox - kFoeOverhead : 0;
}

std::vector<uint8_t> CEtherCatFoeServer::Answer(uint8_t opcode, uint32_t word, const std::vector<uint8_t>& payload)
{
    // Runs 1 to 7 and back to 1; 0 is never sent.
    m_counter = static_cast<uint8_t>(m_counter % 7 + 1);
    const auto length = static_cast<uint16_t>(kFoeOverhead - kMailboxHeader + payload.size());
    std::vector<uint8_t> answer = {static_cast<uint8_t>(length),
                                   static_cast<uint8_t>(length >> 8),
                                   0,
                                   0,
                                   0,
                                   static_cast<uint8_t>(kTypeFoe | (m_counter << 4)),
                                   opcode,
                                   0};
    for (int i = 0; i < 4; ++i) {
        answer.push_back(static_cast<uint8_t>(word >> (8 * i)));
    }
    answer.insert(answer.end(), payload.begin(), payload.end());
    return answer;
}

std::vector<uint8_t> CEtherCatFoeServer::Error(uint32_t code, const std::string& text)
{
    m_transfer = ETransfer::None;
    return Answer(kError, code, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> CEtherCatFoeServer::OpenRead(const std::string& name, uint32_t password)
{
    const auto found = m_files.find(name);
    if (found == m_files.end()) {
        return Error(kNotFound, "not found");
    }
    if (found->second.password != 0 && found->second.password != password) {
        return Error(kAccessDenied, "access denied");
    }
    m_transfer = ETransfer::Read;
    // A copy, so that SetFile during the read does not change what is being sent.
    m_data = found->second.bytes;
    m_offset = 0;
    m_packet = 0;
    m_lastSent = false;
    return NextDataPacket();
}

std::vector<uint8_t> CEtherCatFoeServer::OpenWrite(const std::string& name, uint32_t password)
{
    const auto found = m_files.find(name);
    if (found != m_files.end() && found->second.password != 0 && found->second.password != password) {
        return Error(kAccessDenied, "access denied");
    }
    if (std::find(m_bootstrapOnly.begin(), m_bootstrapOnly.end(), name) != m_bootstrapOnly.end() &&
        m_slave.AlState() != kStateBootstrap) {
        return Error(kBootstrapOnly, "bootstrap only");
    }
    m_transfer = ETransfer::Write;
    m_name = name;
    m_data.clear();
    m_packet = 0;
    // The ACK for packet 0 accepts the request; the first data packet must then be number 1.
    return Answer(kAck, 0, {});
}

std::vector<uint8_t> CEtherCatFoeServer::NextDataPacket()
{
    const size_t size = PacketSize();
    const size_t count = std::min(size, m_data.size() - m_offset);
    const std::vector<uint8_t> packet(m_data.begin() + static_cast<std::ptrdiff_t>(m_offset),
                                      m_data.begin() + static_cast<std::ptrdiff_t>(m_offset + count));
    m_offset += count;
    ++m_packet;
    // A file that fills its last packet needs an empty one to end it: at 232 bytes per packet, 464
    // bytes go out as 232, 232 and 0.
    m_lastSent = count < size;
    return Answer(kData, m_packet, packet);
}

std::vector<uint8_t> CEtherCatFoeServer::TakeDataPacket(uint32_t packet, const std::vector<uint8_t>& data)
{
    // Comes before the number check and leaves m_packet alone, so the master can send the same
    // packet again. Done travels in the low half of the word and Entire in the high half: 50 and
    // 100 give 0x00640032.
    if (m_busyCount > 0) {
        if (m_busyCount != kBusyWithoutEnd) {
            --m_busyCount;
        }
        ++m_busyAnswers;
        return Answer(kBusy, m_busyDone | (static_cast<uint32_t>(m_busyEntire) << 16), {});
    }
    if (packet != m_packet + 1) {
        return Error(kPacketNumberWrong, "packet number");
    }
    m_packet = packet;
    // Data gathers here and reaches m_files with the short packet, so a write broken off earlier
    // leaves the old file as it was.
    m_data.insert(m_data.end(), data.begin(), data.end());
    if (data.size() < PacketSize()) {
        // A short packet ends the file; a file written anew keeps the password it had.
        const auto found = m_files.find(m_name);
        m_files[m_name] = {m_data, found != m_files.end() ? found->second.password : 0};
        m_transfer = ETransfer::None;
    }
    return Answer(kAck, packet, {});
}

}  // namespace arvosim
