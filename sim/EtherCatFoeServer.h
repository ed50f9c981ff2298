// sim/EtherCatFoeServer.h
#pragma once

// The FoE server of a simulated EtherCAT slave: files held in memory, read and written in data
// packets as large as the slave's mailboxes allow at the time (so the boot mailbox of the Boot
// state gives packets of its own size), with BUSY answers to data packets and error answers to
// requests on demand.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace arvosim {

class CEtherCatSlave;

class CEtherCatFoeServer {
public:
    // FoE error codes the server answers with.
    static constexpr uint32_t kNotFound = 0x8001;
    static constexpr uint32_t kAccessDenied = 0x8002;
    static constexpr uint32_t kIllegal = 0x8004;
    static constexpr uint32_t kPacketNumberWrong = 0x8005;
    static constexpr uint32_t kBootstrapOnly = 0x8008;
    static constexpr uint32_t kBusyWithoutEnd = 0xFFFFFFFF;

    // A server for the slave whose mailbox areas size its packets (the slave outlives it).
    explicit CEtherCatFoeServer(const CEtherCatSlave& slave) : m_slave(slave) {}

    // The answer to one mailbox message (header first); empty when it is no FoE message or
    // none is due.
    std::vector<uint8_t> Handle(const std::vector<uint8_t>& message);

    // Files by name; a password other than 0 must come with every request for the file.
    void SetFile(const std::string& name, std::vector<uint8_t> bytes, uint32_t password = 0);
    std::optional<std::vector<uint8_t>> File(const std::string& name) const;
    // The next `count` data packets of a write (kBusyWithoutEnd: all) are answered BUSY with
    // Done and Entire and not taken.
    void AnswerBusy(uint32_t count, uint16_t done, uint16_t entire);
    // A program file: written only while the slave is in Bootstrap, else the write request is
    // answered ERR "Bootstrap only", as a controller that takes its firmware in its boot loader.
    void RequireBootstrapFor(const std::string& name) { m_bootstrapOnly.push_back(name); }
    // The next read or write request is answered ERR with the code and text.
    void FailNextRequest(uint32_t code, std::string text);
    // Data bytes per packet with the slave's mailboxes as they stand.
    size_t PacketSize() const;
    // Names of the requests so far, as they came.
    const std::vector<std::string>& RequestedNames() const { return m_requestedNames; }
    // Data packets of writes received and answered BUSY so far.
    uint64_t BusyAnswers() const { return m_busyAnswers; }

private:
    struct SFile {
        std::vector<uint8_t> bytes;
        uint32_t password = 0;
    };
    std::vector<uint8_t> Answer(uint8_t opcode, uint32_t word, const std::vector<uint8_t>& payload);
    std::vector<uint8_t> Error(uint32_t code, const std::string& text);
    std::vector<uint8_t> OpenRead(const std::string& name, uint32_t password);
    std::vector<uint8_t> OpenWrite(const std::string& name, uint32_t password);
    std::vector<uint8_t> NextDataPacket();
    std::vector<uint8_t> TakeDataPacket(uint32_t packet, const std::vector<uint8_t>& data);

    const CEtherCatSlave& m_slave;
    std::map<std::string, SFile> m_files;
    std::vector<std::string> m_requestedNames;
    uint8_t m_counter = 0;
    // The transfer in progress.
    enum class ETransfer { None, Read, Write } m_transfer = ETransfer::None;
    std::string m_name;
    std::vector<uint8_t> m_data;  // read: the file; write: what came so far
    size_t m_offset = 0;          // read: bytes sent
    uint32_t m_packet = 0;        // read: last packet sent; write: last packet taken
    bool m_lastSent = false;
    // Answers on demand.
    uint32_t m_busyCount = 0;
    uint16_t m_busyDone = 0;
    uint16_t m_busyEntire = 0;
    uint64_t m_busyAnswers = 0;
    std::optional<std::pair<uint32_t, std::string>> m_failNext;
    std::vector<std::string> m_bootstrapOnly;  // files written only in Bootstrap
};

}  // namespace arvosim
