// src/ps/InfoteamSerialFrame.h
#pragma once

// The two frames of the Infoteam serial packages: a chunk the host sends (an 11-byte head of
// package size, chunk size, last-chunk flag and checksum, then the chunk data), and an answer
// package the device sends (its length L, its checksum, then L data bytes). The checksum is the
// bytewise serial CRC-16 of the data, carried as 32 bits.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arvo {

// A chunk, host to device.
class CInfoteamSerialSendingFrame {
public:
    static constexpr uint32_t k_HeadSize = 11;
    static constexpr uint16_t k_MaxChunkSize = 132;

    /// CRC of the data bytes; 0 for no bytes or more than 0x7AFFFFF.
    static uint16_t CalculateCrc(const uint8_t* data, size_t count);

    /// Lays out a chunk with the caller's head fields and the checksum of the data; the
    /// checksum is handed back.
    uint32_t BuildChunk(uint32_t packageSize, uint16_t chunkSize, uint8_t lastChunkFlag, const uint8_t* data,
                        uint32_t count);
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// An answer package, device to host.
class CInfoteamSerialReceivingFrame {
public:
    static constexpr uint32_t k_LengthSize = 4;
    static constexpr uint32_t k_ChecksumSize = 4;
    /// The most data a device answers with: the host announces its receive size in 16 bits.
    static constexpr uint32_t k_MaxPackageSize = 0xFFFF;

    static uint16_t CalculateCrc(const uint8_t* data, size_t count);

    /// Makes room for a package of `length` data bytes; false, nothing allocated, when the
    /// length is above `limit` (at most the largest package).
    bool BeginPackage(uint32_t length, uint32_t limit);
    /// Where the checksum and the data go, and how many bytes that is.
    uint8_t* GetRest() { return m_bytes.data() + k_LengthSize; }
    uint32_t GetRestSize() const;
    /// The received checksum equals the data's CRC in all 32 bits.
    bool HasGoodChecksum() const;

    uint32_t GetLength() const;
    uint32_t GetChecksum() const;
    std::vector<uint8_t> GetData() const;
    void Clear() { m_bytes.clear(); }

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace arvo
