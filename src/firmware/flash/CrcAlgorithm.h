// src/firmware/flash/CrcAlgorithm.h
#pragma once

// The CRCs of flash images, chosen by the CRC kind of a flash stream, and the address ranges that
// a named CRC section covers. The caller owns the register: it fills each of its GetSize() bytes
// with GetInitialByte(), calls Update once or more, then Finalize, and stores the register bytes
// (a little-endian value).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CFlashSectionList;

// Base of the CRC algorithms: no CRC of its own, the range lookups shared by all.
class CCrcAlgorithm {
public:
    virtual ~CCrcAlgorithm();

    /// Address of the first section that the CRC section of the name covers (the section
    /// itself when nothing comes before it); false when no CRC section has that name.
    virtual bool GetRangeStart(const CFlashSectionList& sections, const std::string& crcSectionName,
                               uint32_t& address) const;
    /// Address after the data of the last covered section, data lengths counted in units of
    /// addressUnit bytes (0 counts as 1); false when no CRC section has that name.
    virtual bool GetRangeEnd(const CFlashSectionList& sections, const std::string& crcSectionName, uint32_t& address,
                             uint32_t addressUnit) const;
    /// Takes 2 * wordCount bytes into the register (an odd last byte of a block never counts).
    /// False, register unchanged, without data or register or with a register size other
    /// than GetSize().
    virtual bool Update(const uint8_t* data, uint32_t wordCount, uint8_t* crcRegister, uint32_t registerSize) const;
    /// Turns the register into the finished CRC; same refusals as Update.
    virtual bool Finalize(uint8_t* crcRegister, uint32_t registerSize) const;
    /// Register size in bytes (0: no CRC).
    virtual uint32_t GetSize() const;
    /// Byte that every register byte starts with.
    virtual uint8_t GetInitialByte() const;
};

// CRC-16 with polynomial 0x1021 over little-endian 16-bit words, the high byte first: the
// serial frames' CRC, so it is the same routine.
class CCrc16CcittAlgorithm : public CCrcAlgorithm {
public:
    bool Update(const uint8_t* data, uint32_t wordCount, uint8_t* crcRegister, uint32_t registerSize) const override;
    bool Finalize(uint8_t* crcRegister, uint32_t registerSize) const override;
    uint32_t GetSize() const override;
};

// The CRC-32 of IEEE 802.3 (reflected, initial and final inversion).
class CCrc32EthernetAlgorithm : public CCrcAlgorithm {
public:
    bool Update(const uint8_t* data, uint32_t wordCount, uint8_t* crcRegister, uint32_t registerSize) const override;
    bool Finalize(uint8_t* crcRegister, uint32_t registerSize) const override;
    uint32_t GetSize() const override;
    uint8_t GetInitialByte() const override;
};

// The ARVO2 controllers' CRC-16: ranges end at the CRC section's own address.
class CCrc16Arvo2Algorithm : public CCrc16CcittAlgorithm {
public:
    bool GetRangeEnd(const CFlashSectionList& sections, const std::string& crcSectionName, uint32_t& address,
                     uint32_t addressUnit) const override;
};

/// The CRC-32 table routine on the reflected register (no inversions), byte by byte:
/// ~UpdateReflectedCrc32(0xFFFFFFFF, data, n) is the CRC-32 of n bytes.
uint32_t UpdateReflectedCrc32(uint32_t reflectedRegister, const uint8_t* data, size_t byteCount);

/// The algorithm of a CRC kind: 0 CRC-16, 1 CRC-32, 2 ARVO2 CRC-16; none for any other kind.
std::unique_ptr<CCrcAlgorithm> CreateCrcAlgorithm(uint32_t crcKind);

}  // namespace arvo
