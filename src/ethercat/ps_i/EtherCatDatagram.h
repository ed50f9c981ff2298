// src/ethercat/ps_i/EtherCatDatagram.h
#pragma once

// The layout of one EtherCAT datagram as it travels in a frame: a 10-byte header (command,
// index, slave address, register offset, length word, IRQ), the data and a 16-bit working
// counter, all little-endian. Unfilled bytes of a datagram are sent as 0xBA.

#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <span>
#include <vector>

namespace arvo::ethercat {

inline constexpr size_t k_DatagramHeaderSize = 10;
inline constexpr size_t k_WorkingCounterSize = 2;
inline constexpr size_t k_DatagramOverhead = k_DatagramHeaderSize + k_WorkingCounterSize;
inline constexpr uint8_t k_FillByte = 0xBA;
inline constexpr uint16_t k_LengthMask = 0x07FF;    // data length in the length word
inline constexpr uint16_t k_MoreDatagrams = 0x8000;  // M: another datagram follows
/// The most datagram bytes one UDP frame carries (the socket transport refuses more).
inline constexpr size_t k_MaxFramePayload = 1470;
/// The most data bytes a single datagram of one frame can carry.
inline constexpr size_t k_MaxDatagramData = k_MaxFramePayload - k_DatagramOverhead;

// EtherCAT command codes.
enum class EDatagramCommand : uint8_t {
    Aprd = 1,
    Apwr = 2,
    Fprd = 4,
    Fpwr = 5,
    Brd = 7,
    Bwr = 8,
    Lrd = 10,
    Lwr = 11,
};

// Inline: every field of every datagram goes through them.
inline uint16_t LoadLe16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}
inline uint32_t LoadLe32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(LoadLe16(bytes)) | (static_cast<uint32_t>(LoadLe16(bytes + 2)) << 16);
}
inline void StoreLe16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}
inline void StoreLe32(uint8_t* bytes, uint32_t value)
{
    StoreLe16(bytes, static_cast<uint16_t>(value));
    StoreLe16(bytes + 2, static_cast<uint16_t>(value >> 16));
}
// Eight bytes as one little-endian word: a header's fields move in one load or store.
inline uint64_t LoadLe64(const uint8_t* bytes)
{
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof(word));
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}
inline void StoreLe64(uint8_t* bytes, uint64_t word)
{
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    std::memcpy(bytes, &word, sizeof(word));
}

// The header fields of one datagram; for logical commands Adp and Ado hold the low and high
// halves of the 32-bit logical address.
struct SDatagramHeader {
    uint8_t command = 0;
    uint8_t index = 0;
    uint16_t adp = 0;
    uint16_t ado = 0;
    uint16_t lengthWord = 0;
    uint16_t irq = 0;

    uint16_t DataLength() const { return lengthWord & k_LengthMask; }
    bool MoreFollow() const { return (lengthWord & k_MoreDatagrams) != 0; }
    // Inline, as the loads and stores above: each exchange reads and writes headers both ways.
    /// The header at the start of `bytes` (at least 10 bytes).
    static SDatagramHeader Load(const uint8_t* bytes)
    {
        const uint64_t word = LoadLe64(bytes);
        SDatagramHeader header;
        header.command = static_cast<uint8_t>(word);
        header.index = static_cast<uint8_t>(word >> 8);
        header.adp = static_cast<uint16_t>(word >> 16);
        header.ado = static_cast<uint16_t>(word >> 32);
        header.lengthWord = static_cast<uint16_t>(word >> 48);
        header.irq = LoadLe16(bytes + 8);
        return header;
    }
    void Store(uint8_t* bytes) const
    {
        StoreLe64(bytes, uint64_t{command} | uint64_t{index} << 8 | uint64_t{adp} << 16 | uint64_t{ado} << 32 |
                             uint64_t{lengthWord} << 48);
        StoreLe16(bytes + 8, irq);
    }
};

/// A datagram of n + 12 bytes (n from the length word): filled with 0xBA, then the header, the
/// first n bytes of `data` when given (else the data area stays 0xBA) and the working counter.
std::vector<uint8_t> BuildDatagramImage(const SDatagramHeader& header, const std::vector<uint8_t>* data,
                                        uint16_t workingCounter);
/// The same into `image`, whose storage is reused: a gateway's one image allocates once.
void BuildDatagramImageInto(std::vector<uint8_t>& image, const SDatagramHeader& header,
                            const std::vector<uint8_t>* data, uint16_t workingCounter);

}  // namespace arvo::ethercat
