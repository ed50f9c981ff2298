// sim/TiRomBootLoader.h
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace arvosim {

// One section the boot loader took: its load address in words and its bytes.
struct SBootLoaderSection {
    uint32_t loadAddress = 0;
    std::vector<uint8_t> bytes;
};

// The processor's ROM boot loader of an ARVO2 without firmware, as it answers bytes that arrive
// at a boot-loader baud rate: it echoes every byte while it takes the baud detection "A", the key
// 0x08AA, eight reserved words, the entry point and the sections of a program (word count, load
// address, data) up to a word count of 0; then the loaded flash algorithm runs and serves the
// download object at the transfer rate.
class CTiRomBootLoader {
public:
    // Takes bytes received at `baudrate` and appends the echoes.
    void Feed(std::span<const uint8_t> bytes, uint32_t baudrate, std::vector<uint8_t>& out);
    // Notes a rate the port was at when bytes came.
    void NoteRate(uint32_t baudrate);

    // The baud detection answers this byte instead of "A".
    void SetAutoBaudAnswer(uint8_t answer) { m_autoBaudAnswer = answer; }
    // The echo of the byte with this number (counted from 0 over the program's sections) is wrong.
    void CorruptEchoOfSectionByte(uint32_t index) { m_corruptIndex = index; }

    bool AlgorithmRunning() const { return m_state == EState::Running; }
    bool KeyTaken() const { return m_keyTaken; }
    uint32_t EntryPoint() const { return m_entryPoint; }
    const std::vector<SBootLoaderSection>& Sections() const { return m_sections; }
    // Every byte received at a boot-loader rate, in order.
    const std::vector<uint8_t>& Trace() const { return m_trace; }
    // The distinct rates bytes came at, in the order first seen.
    const std::vector<uint32_t>& RatesSeen() const { return m_rates; }

private:
    enum class EState { AutoBaud, Key, Reserved, EntryPoint, Size, Address, Data, Running };

    uint8_t Take(uint8_t byte);
    static uint32_t AddressOf(const std::vector<uint8_t>& bytes);

    EState m_state = EState::AutoBaud;
    std::vector<uint8_t> m_field;
    uint32_t m_remaining = 0;
    uint8_t m_autoBaudAnswer = 'A';
    uint32_t m_corruptIndex = 0xFFFFFFFF;
    uint32_t m_sectionBytes = 0;
    bool m_keyTaken = false;
    uint32_t m_entryPoint = 0;
    std::vector<SBootLoaderSection> m_sections;
    std::vector<uint8_t> m_trace;
    std::vector<uint32_t> m_rates;
};

}  // namespace arvosim
