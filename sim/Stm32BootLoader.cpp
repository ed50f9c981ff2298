// sim/Stm32BootLoader.cpp
#include "sim/Stm32BootLoader.h"

#include <algorithm>

namespace arvosim {

namespace {

constexpr uint8_t kSync = 0x7F;
constexpr uint8_t kGet = 0x00;
constexpr uint8_t kGetVersion = 0x01;
constexpr uint8_t kGetId = 0x02;
constexpr uint8_t kReadMemory = 0x11;
constexpr uint8_t kGo = 0x21;
constexpr uint8_t kWriteMemory = 0x31;
constexpr uint8_t kErase = 0x43;
constexpr uint8_t kExtendedErase = 0x44;
constexpr uint8_t kWriteProtect = 0x63;
constexpr uint8_t kWriteUnprotect = 0x73;
constexpr uint8_t kReadoutProtect = 0x82;
constexpr uint8_t kReadoutUnprotect = 0x92;

uint8_t XorOf(std::span<const uint8_t> bytes)
{
    uint8_t sum = 0;
    for (const uint8_t byte : bytes) {
        sum ^= byte;
    }
    return sum;
}

}  // namespace

CStm32BootLoader::CStm32BootLoader() : m_flash(kFlashSize, 0xFF), m_ram(kRamSize, 0)
{}

void CStm32BootLoader::Feed(std::span<const uint8_t> bytes, std::vector<uint8_t>& out)
{
    for (const uint8_t byte : bytes) {
        Take(byte, out);
    }
}

std::vector<uint8_t> CStm32BootLoader::Read(uint32_t address, uint32_t count) const
{
    const uint8_t* memory = const_cast<CStm32BootLoader*>(this)->Memory(address, count);
    return memory == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(memory, memory + count);
}

uint8_t* CStm32BootLoader::Memory(uint32_t address, uint32_t count)
{
    const uint64_t end = uint64_t{address} + count;
    if (address >= kFlashStart && end <= uint64_t{kFlashStart} + kFlashSize) {
        return m_flash.data() + (address - kFlashStart);
    }
    if (address >= kRamStart && end <= uint64_t{kRamStart} + kRamSize) {
        return m_ram.data() + (address - kRamStart);
    }
    return nullptr;
}

void CStm32BootLoader::Refuse(std::vector<uint8_t>& out)
{
    out.push_back(kNack);
    m_state = EState::Command;
}

void CStm32BootLoader::Take(uint8_t byte, std::vector<uint8_t>& out)
{
    switch (m_state) {
    case EState::Unsynced:
        if (byte == kSync) {
            out.push_back(kAck);
            m_state = EState::Command;
        }
        return;
    case EState::Command:
        m_command = byte;
        m_state = EState::Complement;
        return;
    case EState::Complement:
        if (byte != static_cast<uint8_t>(m_command ^ 0xFF)) {
            Refuse(out);
            return;
        }
        StartCommand(m_command, out);
        return;
    default:
        break;
    }
    m_collected.push_back(byte);
    switch (m_state) {
    case EState::Address:
        if (m_collected.size() == 5) {
            TakeAddress(out);
        }
        return;
    case EState::ReadCount:
        if (m_collected.size() == 2) {
            const uint8_t count = m_collected[0];
            const uint8_t* memory = Memory(m_address, count + 1u);
            if (m_collected[1] != static_cast<uint8_t>(count ^ 0xFF) || memory == nullptr) {
                Refuse(out);
                return;
            }
            out.push_back(kAck);
            out.insert(out.end(), memory, memory + count + 1);
            m_state = EState::Command;
        }
        return;
    case EState::WriteCount:
        m_expected = m_collected[0] + 1u + 1u;  // the data, then the checksum
        m_state = EState::WriteData;
        return;
    case EState::WriteData:
        if (m_collected.size() == m_expected + 1) {
            TakeWrite(out);
        }
        return;
    case EState::EraseCount:
        if (m_collected[0] == 0xFF) {
            m_expected = 2;  // the complement 0x00
        } else {
            m_expected = 1u + m_collected[0] + 1u + 1u;  // count, pages, checksum
        }
        m_state = EState::EraseData;
        [[fallthrough]];
    case EState::EraseData:
        if (m_collected.size() == m_expected) {
            TakeErase(out);
        }
        return;
    case EState::ExtendedEraseCount:
        if (m_collected.size() == 2) {
            const uint16_t count = static_cast<uint16_t>(m_collected[0] << 8 | m_collected[1]);
            m_expected = count >= 0xFFF0 ? 3 : 2u + 2u * (count + 1u) + 1u;
            m_state = EState::ExtendedEraseData;
        }
        return;
    case EState::ExtendedEraseData:
        if (m_collected.size() == m_expected) {
            TakeExtendedErase(out);
        }
        return;
    default:
        return;
    }
}

void CStm32BootLoader::StartCommand(uint8_t code, std::vector<uint8_t>& out)
{
    m_collected.clear();
    const uint8_t eraseCode = m_extendedErase ? kExtendedErase : kErase;
    switch (code) {
    case kGet:
        out.insert(out.end(), {kAck, 11, kVersion, kGet, kGetVersion, kGetId, kReadMemory, kGo, kWriteMemory, eraseCode,
                               kWriteProtect, kWriteUnprotect, kReadoutProtect, kReadoutUnprotect, kAck});
        m_state = EState::Command;
        return;
    case kGetVersion:
        out.insert(out.end(), {kAck, kVersion, 0x00, 0x00, kAck});
        m_state = EState::Command;
        return;
    case kGetId:
        out.insert(out.end(), {kAck, 1, static_cast<uint8_t>(kProductId >> 8), static_cast<uint8_t>(kProductId), kAck});
        m_state = EState::Command;
        return;
    case kReadMemory:
    case kGo:
    case kWriteMemory:
        out.push_back(kAck);
        m_state = EState::Address;
        return;
    case kErase:
    case kExtendedErase:
        if (code != eraseCode) {
            Refuse(out);
            return;
        }
        out.push_back(kAck);
        m_state = code == kErase ? EState::EraseCount : EState::ExtendedEraseCount;
        return;
    default:
        Refuse(out);
        return;
    }
}

void CStm32BootLoader::TakeAddress(std::vector<uint8_t>& out)
{
    const uint32_t address = static_cast<uint32_t>(m_collected[0]) << 24 | static_cast<uint32_t>(m_collected[1]) << 16 |
                             static_cast<uint32_t>(m_collected[2]) << 8 | m_collected[3];
    const bool valid =
        XorOf(std::span<const uint8_t>(m_collected.data(), 4)) == m_collected[4] && Memory(address, 1) != nullptr;
    m_collected.clear();
    if (!valid) {
        Refuse(out);
        return;
    }
    m_address = address;
    out.push_back(kAck);
    if (m_command == kGo) {
        m_goAddress = address;
        ++m_goCount;
        m_state = EState::Unsynced;  // the chip now runs the program
        return;
    }
    m_state = m_command == kReadMemory ? EState::ReadCount : EState::WriteCount;
}

void CStm32BootLoader::TakeWrite(std::vector<uint8_t>& out)
{
    // m_collected: count byte, count + 1 data bytes, checksum over both.
    const size_t length = m_collected.size() - 2;
    const std::span<const uint8_t> data(m_collected.data() + 1, length);
    const bool checked =
        XorOf(std::span<const uint8_t>(m_collected.data(), m_collected.size() - 1)) == m_collected.back();
    uint8_t* memory = Memory(m_address, static_cast<uint32_t>(length));
    if (!checked || length % 4 != 0 || memory == nullptr) {
        m_collected.clear();
        Refuse(out);
        return;
    }
    std::copy(data.begin(), data.end(), memory);
    m_collected.clear();
    out.push_back(kAck);
    m_state = EState::Command;
}

bool CStm32BootLoader::ErasePage(uint32_t page)
{
    if (page >= kFlashSize / kPageSize) {
        return false;
    }
    std::fill_n(m_flash.begin() + static_cast<std::ptrdiff_t>(page * kPageSize), kPageSize, 0xFF);
    return true;
}

void CStm32BootLoader::TakeErase(std::vector<uint8_t>& out)
{
    std::vector<uint8_t> collected;
    collected.swap(m_collected);
    if (collected[0] == 0xFF) {
        if (collected[1] != 0x00) {
            Refuse(out);
            return;
        }
        std::fill(m_flash.begin(), m_flash.end(), 0xFF);
    } else {
        if (XorOf(std::span<const uint8_t>(collected.data(), collected.size() - 1)) != collected.back()) {
            Refuse(out);
            return;
        }
        for (size_t i = 1; i + 1 < collected.size(); ++i) {
            if (!ErasePage(collected[i])) {
                Refuse(out);
                return;
            }
        }
    }
    ++m_eraseCount;
    out.push_back(kAck);
    m_state = EState::Command;
}

void CStm32BootLoader::TakeExtendedErase(std::vector<uint8_t>& out)
{
    std::vector<uint8_t> collected;
    collected.swap(m_collected);
    if (XorOf(std::span<const uint8_t>(collected.data(), collected.size() - 1)) != collected.back()) {
        Refuse(out);
        return;
    }
    const uint16_t count = static_cast<uint16_t>(collected[0] << 8 | collected[1]);
    if (count >= 0xFFF0) {
        if (count < 0xFFFD) {
            Refuse(out);
            return;
        }
        std::fill(m_flash.begin(), m_flash.end(), 0xFF);  // mass erase or a bank erase
    } else {
        for (size_t i = 2; i + 1 < collected.size(); i += 2) {
            if (!ErasePage(static_cast<uint32_t>(collected[i] << 8 | collected[i + 1]))) {
                Refuse(out);
                return;
            }
        }
    }
    ++m_eraseCount;
    out.push_back(kAck);
    m_state = EState::Command;
}

}  // namespace arvosim
