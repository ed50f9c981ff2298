// sim/TiRomBootLoader.cpp
#include "sim/TiRomBootLoader.h"

#include <algorithm>

namespace arvosim {

namespace {

constexpr uint8_t kKeyLow = 0xAA;
constexpr uint8_t kKeyHigh = 0x08;
constexpr uint32_t kReservedBytes = 16;

}  // namespace

void CTiRomBootLoader::NoteRate(uint32_t baudrate)
{
    if (std::find(m_rates.begin(), m_rates.end(), baudrate) == m_rates.end())
        m_rates.push_back(baudrate);
}

void CTiRomBootLoader::Feed(std::span<const uint8_t> bytes, uint32_t baudrate, std::vector<uint8_t>& out)
{
    NoteRate(baudrate);
    for (uint8_t byte : bytes) {
        if (m_state == EState::Running)
            return;  // the flash algorithm listens at the transfer rate only
        m_trace.push_back(byte);
        out.push_back(Take(byte));
    }
}

uint32_t CTiRomBootLoader::AddressOf(const std::vector<uint8_t>& bytes)
{
    // High half first, each half low byte first.
    return (uint32_t{bytes[0]} << 16) | (uint32_t{bytes[1]} << 24) | bytes[2] | (uint32_t{bytes[3]} << 8);
}

uint8_t CTiRomBootLoader::Take(uint8_t byte)
{
    switch (m_state) {
    case EState::AutoBaud:
        if (byte != 'A')
            return byte;
        m_state = EState::Key;
        m_field.clear();
        return m_autoBaudAnswer;
    case EState::Key:
        m_field.push_back(byte);
        if (m_field.size() == 2) {
            m_keyTaken = m_field[0] == kKeyLow && m_field[1] == kKeyHigh;
            m_state = m_keyTaken ? EState::Reserved : EState::AutoBaud;
            m_remaining = kReservedBytes;
            m_field.clear();
        }
        return byte;
    case EState::Reserved:
        if (--m_remaining == 0)
            m_state = EState::EntryPoint;
        return byte;
    case EState::EntryPoint:
        m_field.push_back(byte);
        if (m_field.size() == 4) {
            m_entryPoint = AddressOf(m_field);
            m_state = EState::Size;
            m_field.clear();
        }
        return byte;
    case EState::Size:
        m_field.push_back(byte);
        if (m_field.size() == 2) {
            m_remaining = 2u * (m_field[0] | (m_field[1] << 8));
            m_state = m_remaining == 0 ? EState::Running : EState::Address;
            m_field.clear();
        }
        return byte;
    case EState::Address:
        m_field.push_back(byte);
        if (m_field.size() == 4) {
            m_sections.push_back({AddressOf(m_field), {}});
            m_state = EState::Data;
            m_field.clear();
        }
        return byte;
    case EState::Data: {
        m_sections.back().bytes.push_back(byte);
        if (--m_remaining == 0)
            m_state = EState::Size;
        const bool corrupt = m_sectionBytes++ == m_corruptIndex;
        return corrupt ? static_cast<uint8_t>(byte ^ 0xFF) : byte;
    }
    case EState::Running:
        break;
    }
    return byte;
}

}  // namespace arvosim
