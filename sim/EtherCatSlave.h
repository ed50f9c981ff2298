// sim/EtherCatSlave.h
#pragma once

// A simulated EtherCAT slave controller (ESC): 64 KiB of register and process memory, the AL
// state machine behind AL Control and AL Status, the SII EEPROM behind the EEPROM interface,
// FMMUs for logical addressing and the two mailbox sync managers. A segment strings slaves
// together the way a frame passes them, so that auto-increment addresses count positions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace arvosim {

// What the slave's SII EEPROM says about it.
struct SEtherCatSlaveIdentity {
    uint32_t vendorId = 0x000000FB;
    uint32_t productCode = 0x61500000;
    uint32_t revisionNo = 0x01400000;
    uint32_t serialNo = 0x00000001;
    // Mailbox areas (start, length) of the standard and the bootstrap mailbox.
    uint16_t mailboxOutStart = 0x1000, mailboxOutLength = 16;
    uint16_t mailboxInStart = 0x1080, mailboxInLength = 16;
    uint16_t bootOutStart = 0x1000, bootOutLength = 244;
    uint16_t bootInStart = 0x10F4, bootInLength = 244;
};

class CEtherCatSlave {
public:
    // Register offsets the model gives meaning to.
    static constexpr uint16_t kStationAddress = 0x0010;
    static constexpr uint16_t kAlControl = 0x0120;
    static constexpr uint16_t kAlStatus = 0x0130;
    static constexpr uint16_t kAlStatusCode = 0x0134;
    static constexpr uint16_t kEepromConfig = 0x0500;
    static constexpr uint16_t kEepromControl = 0x0502;
    static constexpr uint16_t kEepromAddress = 0x0504;
    static constexpr uint16_t kEepromData = 0x0508;
    static constexpr uint16_t kFmmu = 0x0600;
    static constexpr uint16_t kSyncManager = 0x0800;
    // AL status codes.
    static constexpr uint16_t kInvalidStateChange = 0x0011;
    static constexpr uint16_t kInvalidMailboxConfiguration = 0x0016;

    // Handles one mailbox message the master wrote; the answer (empty: none) goes to the read
    // mailbox. Messages are whole mailbox areas, header first.
    using MailboxHandler = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& message)>;

    explicit CEtherCatSlave(const SEtherCatSlaveIdentity& identity = {});

    // One datagram (header, data, working counter) as it passes this slave: served in place
    // when it addresses the slave, its address counted on for auto-increment commands.
    void ProcessDatagram(uint8_t* datagram, size_t length);

    // Direct access for tests and the mailbox services, without side effects.
    std::vector<uint8_t> Memory(uint16_t offset, uint16_t length) const;
    void SetMemory(uint16_t offset, const std::vector<uint8_t>& bytes);
    uint16_t AlState() const;
    // Lengths of the write (SM0) and read (SM1) mailbox as the sync managers stand.
    uint16_t MailboxOutLength() const { return SyncManager(0).length; }
    uint16_t MailboxInLength() const { return SyncManager(1).length; }
    uint16_t SiiWord(uint16_t wordAddress) const;
    void SetMailboxHandler(MailboxHandler handler) { m_mailboxHandler = std::move(handler); }
    // Requests for this state are taken but never carried out: the slave stays where it is.
    void HoldBackState(std::optional<uint16_t> state) { m_heldBack = state; }
    // Leaving Bootstrap for Init boots the slave's new program: once the master has taken
    // back the mailbox sync managers, the slave answers none of the next `frames` frames.
    void SetRebootSilence(unsigned frames) { m_rebootSilence = frames; }
    // True (and one frame fewer to go) while the slave reboots: the frame is lost.
    bool TakeSilentFrame();

private:
    struct SSyncManager {
        uint16_t start = 0;
        uint16_t length = 0;
        bool active = false;
    };

    // Every access is one of these; the working counter rises by what they return.
    bool Read(uint16_t offset, uint8_t* data, uint16_t length);
    bool Write(uint16_t offset, const uint8_t* data, uint16_t length);
    unsigned ReadLogical(uint32_t address, uint8_t* data, uint16_t length);
    unsigned WriteLogical(uint32_t address, const uint8_t* data, uint16_t length);

    SSyncManager SyncManager(unsigned index) const;
    static bool IsReadOnly(uint16_t offset);
    static bool Covers(uint16_t offset, uint16_t length, uint16_t target);
    void RequestAlState(uint16_t control);
    void SetAlStatus(uint16_t state, bool error, uint16_t code);
    bool MailboxesConfigured() const;
    void RunEepromCommand();
    void TakeMailboxMessage(const SSyncManager& out);
    void BuildSii(const SEtherCatSlaveIdentity& identity);

    std::array<uint8_t, 0x10000> m_memory{};
    std::vector<uint16_t> m_sii;  // by word address
    MailboxHandler m_mailboxHandler;
    std::vector<uint8_t> m_pendingAnswer;  // waits while the read mailbox is full
    bool m_outFull = false;
    bool m_inFull = false;
    std::optional<uint16_t> m_heldBack;
    unsigned m_rebootSilence = 0;
    bool m_rebootPending = false;  // left Bootstrap for Init; the mailboxes are still set up
    unsigned m_silentFrames = 0;
};

// Slaves in the order a frame passes them.
class CEtherCatSegment {
public:
    // Appends a slave; the returned one stays owned by the segment.
    CEtherCatSlave& AddSlave(const SEtherCatSlaveIdentity& identity = {});
    CEtherCatSlave& Slave(size_t position) { return *m_slaves.at(position); }
    size_t SlaveCount() const { return m_slaves.size(); }

    // Runs every datagram of a frame's payload through the slaves in turn; false (payload
    // untouched beyond the walk) when the datagrams overrun the payload or a slave reboots.
    bool ProcessFrame(std::vector<uint8_t>& payload);

private:
    std::vector<std::unique_ptr<CEtherCatSlave>> m_slaves;
};

}  // namespace arvosim
