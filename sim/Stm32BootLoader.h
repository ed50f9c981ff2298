// sim/Stm32BootLoader.h
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace arvosim {

// The serial boot loader of the STM32 processor on the ARVO4's EtherCAT card (a medium-density
// chip, product id 0x410): synchronisation by 0x7F, then Get, Get Version, Get ID, Read Memory,
// Go, Write Memory, Erase or Extended Erase, each acknowledged with 0x79 or refused with 0x1F.
// Takes the host's bytes in pieces of any size. Go ends the session: the chip runs what it was
// sent to, and the next 0x7F starts a new session.
class CStm32BootLoader {
public:
    static constexpr uint8_t kAck = 0x79;
    static constexpr uint8_t kNack = 0x1F;
    static constexpr uint16_t kProductId = 0x410;
    static constexpr uint8_t kVersion = 0x22;
    static constexpr uint32_t kFlashStart = 0x08000000;
    static constexpr uint32_t kFlashSize = 128 * 1024;
    static constexpr uint32_t kPageSize = 1024;
    static constexpr uint32_t kRamStart = 0x20000000;
    static constexpr uint32_t kRamSize = 20 * 1024;
    // The boot loader keeps the first 512 bytes of RAM for itself.
    static constexpr uint32_t kRamFree = 0x20000200;

    CStm32BootLoader();

    // Answers with Extended Erase (0x44, the default) or with Erase (0x43).
    void SetExtendedErase(bool extended) { m_extendedErase = extended; }
    void Feed(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);

    // Between a sync and a Go.
    bool InSession() const { return m_state != EState::Unsynced; }
    // The flash contents (0xFF where erased).
    const std::vector<uint8_t>& Flash() const { return m_flash; }
    // Count bytes at the address of the flash or the RAM; empty outside them.
    std::vector<uint8_t> Read(uint32_t address, uint32_t count) const;
    // The address of the last Go, and how many Go commands were taken.
    uint32_t LastGoAddress() const { return m_goAddress; }
    uint32_t GoCount() const { return m_goCount; }
    uint32_t EraseCount() const { return m_eraseCount; }

private:
    enum class EState : uint8_t {
        Unsynced,
        Command,     // waiting for a command code
        Complement,  // waiting for its complement
        Address,     // 4 address bytes and their XOR
        ReadCount,   // the count of a read and its complement
        WriteCount,  // the count of a write
        WriteData,   // the data and the checksum of a write
        EraseCount,  // Erase: the page count (0xFF global) then pages and checksum
        EraseData,
        ExtendedEraseCount,
        ExtendedEraseData,
    };

    void Take(uint8_t byte, std::vector<uint8_t>& out);
    void StartCommand(uint8_t code, std::vector<uint8_t>& out);
    void TakeAddress(std::vector<uint8_t>& out);
    void TakeWrite(std::vector<uint8_t>& out);
    void TakeErase(std::vector<uint8_t>& out);
    void TakeExtendedErase(std::vector<uint8_t>& out);
    bool ErasePage(uint32_t page);
    // The memory of the range, none when it leaves the flash and the RAM.
    uint8_t* Memory(uint32_t address, uint32_t count);
    void Refuse(std::vector<uint8_t>& out);

    EState m_state = EState::Unsynced;
    bool m_extendedErase = true;
    uint8_t m_command = 0;
    std::vector<uint8_t> m_collected;  // the bytes of the current phase
    size_t m_expected = 0;             // how many the phase needs
    uint32_t m_address = 0;
    std::vector<uint8_t> m_flash;
    std::vector<uint8_t> m_ram;
    uint32_t m_goAddress = 0;
    uint32_t m_goCount = 0;
    uint32_t m_eraseCount = 0;
};

}  // namespace arvosim
