// sim/EtherCatSlave.cpp
#include "sim/EtherCatSlave.h"

#include <algorithm>

namespace arvosim {

namespace {

// Models the slave side of an EtherCAT segment on a flat 64 KiB memory in which registers,
// mailboxes and process data share one address space. ProcessFrame walks the datagrams of a frame
// and passes each through the slaves in order; ProcessDatagram decides whether a slave is meant
// and calls the physical or logical access. Effects hang on the addresses touched: Write stores
// the bytes first and then runs the AL state machine, the EEPROM read or the mailbox hand-over,
// which take their input from memory. Read empties the read mailbox and refills it from a waiting
// answer.
constexpr size_t kHeaderSize = 10;
constexpr size_t kWorkingCounterSize = 2;
constexpr uint16_t kLengthMask = 0x07FF;
constexpr uint16_t kMoreFollow = 0x8000;
constexpr uint16_t kErrorFlag = 0x0010;
constexpr uint16_t kEepromReadCommand = 0x0100;

enum : uint8_t {
    kAprd = 1,
    kApwr = 2,
    kAprw = 3,
    kFprd = 4,
    kFpwr = 5,
    kFprw = 6,
    kBrd = 7,
    kBwr = 8,
    kBrw = 9,
    kLrd = 10,
    kLwr = 11,
    kLrw = 12,
};

uint16_t EtherCatSlaveLoad16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t EtherCatSlaveLoad32(const uint8_t* bytes)
{
    return EtherCatSlaveLoad16(bytes) | (static_cast<uint32_t>(EtherCatSlaveLoad16(bytes + 2)) << 16);
}

void Store16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

bool IsAlState(uint16_t state)
{
    return state == 1 || state == 2 || state == 3 || state == 4 || state == 8;
}

// Whether the AL state machine goes from `from` to `to` on request.
bool IsAllowedTransition(uint16_t from, uint16_t to)
{
    // Going to Init or staying put is open from every state. Upwards the steps go one by one, so 2
    // to 8 is refused and must pass through 4; from Bootstrap (3) the sole way out is Init.
    if (from == to || to == 1) {
        return true;
    }
    switch (from) {
    case 1:
        return to == 2 || to == 3;
    case 2:
        return to == 4;
    case 4:
        return to == 2 || to == 8;
    case 8:
        return to == 2 || to == 4;
    default:
        return false;
    }
}

}  // namespace

CEtherCatSlave::CEtherCatSlave(const SEtherCatSlaveIdentity& identity)
{
    m_memory[0x0000] = 0x11;  // ESC type
    // ReadLogical and WriteLogical use this byte as their loop bound.
    m_memory[0x0004] = 8;     // FMMUs
    m_memory[0x0005] = 8;     // sync managers
    SetAlStatus(1, false, 0);
    BuildSii(identity);
}

void CEtherCatSlave::BuildSii(const SEtherCatSlaveIdentity& identity)
{
    // Words not set below read as 0, while addresses from 0x40 on read as 0xFFFF.
    m_sii.assign(0x40, 0);
    // Low word first: product code 0x61500000 puts 0x0000 in word 0x000A and 0x6150 in word
    // 0x000B.
    auto put32 = [this](uint16_t word, uint32_t value) {
        m_sii[word] = static_cast<uint16_t>(value);
        m_sii[word + 1] = static_cast<uint16_t>(value >> 16);
    };
    put32(0x0008, identity.vendorId);
    put32(0x000A, identity.productCode);
    put32(0x000C, identity.revisionNo);
    put32(0x000E, identity.serialNo);
    m_sii[0x0014] = identity.bootOutStart;
    m_sii[0x0015] = identity.bootOutLength;
    m_sii[0x0016] = identity.bootInStart;
    m_sii[0x0017] = identity.bootInLength;
    m_sii[0x0018] = identity.mailboxOutStart;
    m_sii[0x0019] = identity.mailboxOutLength;
    m_sii[0x001A] = identity.mailboxInStart;
    m_sii[0x001B] = identity.mailboxInLength;
    m_sii[0x001C] = 0x000C;  // mailbox protocols: CoE and FoE
}

void CEtherCatSlave::ProcessDatagram(uint8_t* datagram, size_t length)
{
    if (length < kHeaderSize + kWorkingCounterSize) {
        return;
    }
    const uint8_t command = datagram[0];
    const uint16_t adp = EtherCatSlaveLoad16(datagram + 2);
    const uint16_t ado = EtherCatSlaveLoad16(datagram + 4);
    const uint16_t dataLength = EtherCatSlaveLoad16(datagram + 6) & kLengthMask;
    // The length field comes from the frame, so it is checked before data and counter are touched:
    // 2 data bytes need 10 + 2 + 2 = 14 bytes.
    if (kHeaderSize + dataLength + kWorkingCounterSize > length) {
        return;
    }
    uint8_t* data = datagram + kHeaderSize;
    uint8_t* counter = data + dataLength;
    unsigned counted = 0;
    const uint16_t station = EtherCatSlaveLoad16(m_memory.data() + kStationAddress);
    const bool autoIncrement = command == kAprd || command == kApwr || command == kAprw;
    const bool broadcast = command == kBrd || command == kBwr || command == kBrw;
    // An auto-increment command is for the slave that sees address 0. To reach the third slave the
    // master sends 0xFFFE, which the first two raise to 0xFFFF and 0.
    const bool addressed = (autoIncrement && adp == 0) || broadcast ||
                           ((command == kFprd || command == kFpwr || command == kFprw) && adp == station);
    if (addressed) {
        const bool reads = command == kAprd || command == kFprd || command == kBrd;
        const bool writes = command == kApwr || command == kFpwr || command == kBwr;
        if (reads && broadcast) {
            // Broadcast reads OR every slave's bytes together.
            std::vector<uint8_t> own(dataLength);
            if (Read(ado, own.data(), dataLength)) {
                for (uint16_t i = 0; i < dataLength; ++i) {
                    data[i] |= own[i];
                }
                counted = 1;
            }
        } else if (reads) {
            counted = Read(ado, data, dataLength) ? 1 : 0;
        } else if (writes) {
            counted = Write(ado, data, dataLength) ? 1 : 0;
        }
    } else if (command == kLrd || command == kLwr) {
        // Logical commands use the two address fields as one 32-bit address.
        const uint32_t logical = EtherCatSlaveLoad32(datagram + 2);
        counted = command == kLrd ? ReadLogical(logical, data, dataLength) : WriteLogical(logical, data, dataLength);
    }
    if (autoIncrement || broadcast) {
        // Raised after the address was compared, and by slaves that were not meant as well, so
        // that the next slave sees its own position. On a broadcast it counts the slaves passed.
        Store16(datagram + 2, static_cast<uint16_t>(adp + 1));
    }
    // Added to what earlier slaves left there, so the master can compare the sum with the number
    // of slaves it expected to take part.
    Store16(counter, static_cast<uint16_t>(EtherCatSlaveLoad16(counter) + counted));
}

std::vector<uint8_t> CEtherCatSlave::Memory(uint16_t offset, uint16_t length) const
{
    std::vector<uint8_t> bytes(length);
    for (uint16_t i = 0; i < length; ++i) {
        // The cast wraps addresses at 64 KiB: two bytes from 0xFFFF are 0xFFFF and 0x0000.
        bytes[i] = m_memory[static_cast<uint16_t>(offset + i)];
    }
    return bytes;
}

void CEtherCatSlave::SetMemory(uint16_t offset, const std::vector<uint8_t>& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        m_memory[static_cast<uint16_t>(offset + i)] = bytes[i];
    }
}

uint16_t CEtherCatSlave::AlState() const
{
    // The mask drops the error flag, so a status of 0x0012 is still state 2.
    return EtherCatSlaveLoad16(m_memory.data() + kAlStatus) & 0x000F;
}

uint16_t CEtherCatSlave::SiiWord(uint16_t wordAddress) const
{
    return wordAddress < m_sii.size() ? m_sii[wordAddress] : 0xFFFF;
}

bool CEtherCatSlave::Read(uint16_t offset, uint8_t* data, uint16_t length)
{
    const SSyncManager in = SyncManager(1);
    // Any overlap with an active read mailbox counts as touching it. Without an active sync
    // manager the same addresses are plain memory.
    const bool touchesIn =
        in.active && in.length > 0 && offset < in.start + in.length && offset + length > in.start;
    if (touchesIn && !m_inFull) {
        return false;  // an empty read mailbox does not count the access
    }
    for (uint16_t i = 0; i < length; ++i) {
        data[i] = m_memory[static_cast<uint16_t>(offset + i)];
    }
    // Reading the last byte frees the mailbox, 0x108F for 16 bytes at 0x1080; a read that stops
    // short leaves it full. The bytes were copied above, so refilling the area now does not alter
    // the answer just read.
    if (touchesIn && Covers(offset, length, static_cast<uint16_t>(in.start + in.length - 1))) {
        m_inFull = false;
        if (!m_pendingAnswer.empty()) {
            SetMemory(in.start, m_pendingAnswer);
            m_pendingAnswer.clear();
            m_inFull = true;
        }
    }
    return true;
}

bool CEtherCatSlave::Write(uint16_t offset, const uint8_t* data, uint16_t length)
{
    const SSyncManager out = SyncManager(0);
    const bool touchesOut =
        out.active && out.length > 0 && offset < out.start + out.length && offset + length > out.start;
    if (touchesOut && m_outFull) {
        return false;  // a full write mailbox refuses the access
    }
    for (uint16_t i = 0; i < length; ++i) {
        const auto at = static_cast<uint16_t>(offset + i);
        // Read-only bytes are skipped one by one; the rest of the write goes through and the
        // access still counts.
        if (!IsReadOnly(at)) {
            m_memory[at] = data[i];
        }
    }
    // The low byte, which holds the state and the acknowledge bit, is what triggers the request.
    if (Covers(offset, length, kAlControl)) {
        RequestAlState(EtherCatSlaveLoad16(m_memory.data() + kAlControl));
    }
    // The command bits sit in the high byte at 0x0503. A single write from 0x0502 may bring
    // command and address together, as the address is in memory by now.
    if (Covers(offset, length, kEepromControl + 1)) {
        RunEepromCommand();
    }
    // Looked at after each write because the master may release the two sync managers in separate
    // ones. The count starts with the next frame; the rest of this one is still served.
    if (m_rebootPending && AlState() == 1 && !SyncManager(0).active && !SyncManager(1).active) {
        m_rebootPending = false;
        m_silentFrames = m_rebootSilence;
    }
    // Writing the last byte hands the message over, so the master may fill the area in pieces but
    // must finish with that byte, 0x100F for 16 bytes at 0x1000.
    if (touchesOut && Covers(offset, length, static_cast<uint16_t>(out.start + out.length - 1))) {
        TakeMailboxMessage(out);
    }
    return true;
}

unsigned CEtherCatSlave::ReadLogical(uint32_t address, uint8_t* data, uint16_t length)
{
    unsigned counted = 0;
    for (unsigned index = 0; index < m_memory[0x0004]; ++index) {
        const uint8_t* fmmu = m_memory.data() + kFmmu + 16 * index;
        const uint32_t start = EtherCatSlaveLoad32(fmmu);
        const uint16_t size = EtherCatSlaveLoad16(fmmu + 4);
        const uint16_t physical = EtherCatSlaveLoad16(fmmu + 8);
        // Byte 12 bit 0 switches the FMMU on and byte 11 bit 0 lets it serve reads; writes need
        // bit 1 there.
        if ((fmmu[12] & 1) == 0 || (fmmu[11] & 1) == 0) {
            continue;
        }
        for (uint16_t i = 0; i < length; ++i) {
            const uint32_t logical = address + i;
            if (logical >= start && logical < start + size) {
                // With start 0x00010000, size 4 and physical 0x1100, logical 0x00010002 reads
                // 0x1102. Bytes that no FMMU maps keep what the datagram brought.
                data[i] = m_memory[static_cast<uint16_t>(physical + (logical - start))];
                // Set, not added up: one slave counts once however many bytes or FMMUs match.
                counted = 1;
            }
        }
    }
    return counted;
}

unsigned CEtherCatSlave::WriteLogical(uint32_t address, const uint8_t* data, uint16_t length)
{
    unsigned counted = 0;
    for (unsigned index = 0; index < m_memory[0x0004]; ++index) {
        const uint8_t* fmmu = m_memory.data() + kFmmu + 16 * index;
        const uint32_t start = EtherCatSlaveLoad32(fmmu);
        const uint16_t size = EtherCatSlaveLoad16(fmmu + 4);
        const uint16_t physical = EtherCatSlaveLoad16(fmmu + 8);
        if ((fmmu[12] & 1) == 0 || (fmmu[11] & 2) == 0) {
            continue;
        }
        for (uint16_t i = 0; i < length; ++i) {
            const uint32_t logical = address + i;
            if (logical >= start && logical < start + size) {
                // Goes straight to memory, so it starts none of the register or mailbox actions
                // that Write does.
                m_memory[static_cast<uint16_t>(physical + (logical - start))] = data[i];
                counted = 1;
            }
        }
    }
    return counted;
}

CEtherCatSlave::SSyncManager CEtherCatSlave::SyncManager(unsigned index) const
{
    // Each sync manager has 8 bytes: start, length, and the activation bit in byte 6. The second
    // one begins at 0x0808.
    const uint8_t* block = m_memory.data() + kSyncManager + 8 * index;
    return {EtherCatSlaveLoad16(block), EtherCatSlaveLoad16(block + 2), (block[6] & 1) != 0};
}

bool CEtherCatSlave::IsReadOnly(uint16_t offset)
{
    // The ESC information block, and AL Status up to the end of its status code (0x0130 to
    // 0x0135). The slave itself changes these through m_memory directly.
    return offset < 0x0010 || (offset >= kAlStatus && offset < kAlStatus + 6);
}

bool CEtherCatSlave::Covers(uint16_t offset, uint16_t length, uint16_t target)
{
    // The sum is formed in 32 bits so that a range ending at the top of memory does not wrap. A
    // length of 0 covers nothing.
    return target >= offset && static_cast<uint32_t>(target) < static_cast<uint32_t>(offset) + length;
}

void CEtherCatSlave::RequestAlState(uint16_t control)
{
    const uint16_t status = EtherCatSlaveLoad16(m_memory.data() + kAlStatus);
    const uint16_t current = status & 0x000F;
    const uint16_t requested = control & 0x000F;
    const bool acknowledge = (control & kErrorFlag) != 0;
    if ((status & kErrorFlag) != 0 && !acknowledge) {
        return;  // an indicated error holds the state until the master acknowledges it
    }
    if (!IsAlState(requested) || !IsAllowedTransition(current, requested)) {
        // The slave keeps its state and raises the error flag: asking for 8 in state 2 gives
        // status 0x0012 with code 0x0011.
        SetAlStatus(current, true, kInvalidStateChange);
        return;
    }
    // No error is raised, so the master just sees the state not arriving. A request for the
    // current state passes on, which keeps acknowledging possible.
    if (m_heldBack && *m_heldBack == requested && requested != current) {
        SetAlStatus(current, false, 0);
        return;
    }
    // Checked on the way up from Init alone; both mailbox sync managers must be set up before the
    // request.
    if ((requested == 2 || requested == 3) && current == 1 && !MailboxesConfigured()) {
        SetAlStatus(current, true, kInvalidMailboxConfiguration);
        return;
    }
    if (requested == 1) {
        // Uses the state from before the change, as SetAlStatus below overwrites it.
        m_rebootPending = current == 3 && m_rebootSilence > 0;
        m_outFull = false;
        m_inFull = false;
        // An answer the master has not fetched is dropped with the mailbox state, so it cannot
        // turn up after the next start.
        m_pendingAnswer.clear();
    }
    SetAlStatus(requested, false, 0);
}

void CEtherCatSlave::SetAlStatus(uint16_t state, bool error, uint16_t code)
{
    Store16(m_memory.data() + kAlStatus, static_cast<uint16_t>(state | (error ? kErrorFlag : 0)));
    Store16(m_memory.data() + kAlStatusCode, code);
}

bool CEtherCatSlave::MailboxesConfigured() const
{
    const SSyncManager out = SyncManager(0);
    const SSyncManager in = SyncManager(1);
    return out.active && in.active && out.length >= 8 && in.length >= 8;
}

void CEtherCatSlave::RunEepromCommand()
{
    const uint16_t control = EtherCatSlaveLoad16(m_memory.data() + kEepromControl);
    // Other commands leave the control and data registers as written.
    if ((control & kEepromReadCommand) == 0) {
        return;
    }
    const uint32_t word = EtherCatSlaveLoad32(m_memory.data() + kEepromAddress);
    for (uint16_t i = 0; i < 2; ++i) {
        // Each read yields two words, four data bytes. Past the end of the EEPROM they are 0xFFFF,
        // as in SiiWord.
        const uint16_t value = word + i < m_sii.size() ? m_sii[word + i] : 0xFFFF;
        Store16(m_memory.data() + kEepromData + 2 * i, value);
    }
    // The read is done at once: busy and command bits clear.
    Store16(m_memory.data() + kEepromControl, static_cast<uint16_t>(control & ~0x8700));
}

void CEtherCatSlave::TakeMailboxMessage(const SSyncManager& out)
{
    const SSyncManager in = SyncManager(1);
    // Without a usable read mailbox the message is dropped before the handler sees it.
    if (!in.active || in.length < 6) {
        return;
    }
    std::vector<uint8_t> message = Memory(out.start, out.length);
    std::vector<uint8_t> answer;
    if (m_mailboxHandler) {
        answer = m_mailboxHandler(message);
    } else {
        // No service behind the mailbox: a mailbox error "unsupported protocol".
        const uint8_t counter = message.size() > 5 ? static_cast<uint8_t>(message[5] & 0x70) : 0;
        answer = {0x04, 0x00, 0x00, 0x00, 0x00, counter, 0x01, 0x00, 0x02, 0x00};
    }
    if (answer.empty()) {
        return;
    }
    // Brought to the full mailbox length, so that zeros replace leftovers of an earlier, longer
    // answer. Anything beyond the mailbox is cut off.
    answer.resize(in.length, 0);
    if (m_inFull) {
        // Overwriting the area now would destroy an answer not yet read; Read moves this one in
        // when the mailbox is emptied.
        m_pendingAnswer = answer;
    } else {
        SetMemory(in.start, answer);
        m_inFull = true;
    }
}

CEtherCatSlave& CEtherCatSegment::AddSlave(const SEtherCatSlaveIdentity& identity)
{
    // Held by pointer, so the returned reference stays valid when later slaves make the vector
    // grow.
    m_slaves.push_back(std::make_unique<CEtherCatSlave>(identity));
    return *m_slaves.back();
}

// Changes state: call it once per frame and slave, since each call uses up one silent frame.
bool CEtherCatSlave::TakeSilentFrame()
{
    if (m_silentFrames == 0) {
        return false;
    }
    --m_silentFrames;
    return true;
}

bool CEtherCatSegment::ProcessFrame(std::vector<uint8_t>& payload)
{
    bool silent = false;
    for (auto& slave : m_slaves) {
        // The call stands left of the || so that it runs for each slave. The other way round, the
        // first silent slave would stop the countdown of those behind it; with 3 and 5 frames to
        // go, the ring is silent for 5.
        silent = slave->TakeSilentFrame() || silent;
    }
    if (silent) {
        return false;  // a rebooting slave breaks the ring: the frame does not come back
    }
    size_t offset = 0;
    for (;;) {
        // Makes sure the length word lies inside the payload before it is read; an empty payload
        // fails here.
        if (offset + kHeaderSize + kWorkingCounterSize > payload.size()) {
            return false;
        }
        const uint16_t lengthWord = EtherCatSlaveLoad16(payload.data() + offset + 6);
        // The low 11 bits are the data length and the top bit says another datagram follows:
        // 0x8002 means 14 bytes and more to come.
        const size_t size = kHeaderSize + (lengthWord & kLengthMask) + kWorkingCounterSize;
        if (offset + size > payload.size()) {
            return false;
        }
        // One datagram passes all slaves before the next starts, so a later datagram sees what an
        // earlier one changed.
        for (auto& slave : m_slaves) {
            slave->ProcessDatagram(payload.data() + offset, size);
        }
        offset += size;
        if ((lengthWord & kMoreFollow) == 0) {
            // Bytes left behind the last datagram make the result false, although the datagrams
            // were served.
            return offset == payload.size();
        }
    }
}

}  // namespace arvosim
