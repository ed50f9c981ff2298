// src/ethercat/ps_i/EtherCatSdoLayout.h
#pragma once

// Where the fields of each CoE SDO protocol-layer command sit: the shape of its SDO part, the
// indices of its SDO arguments, working counter and "KeepLock", and how it treats the
// gateway lock. The socket gateway lays the datagrams out by it, the device gateways fill the
// commands by it.

#include <cstdint>

namespace arvo::ethercat {

// Datagram offsets of the mailbox part.
inline constexpr size_t k_MailboxHeaderOffset = 10;
inline constexpr size_t k_CoeHeaderOffset = 16;
inline constexpr size_t k_SdoOffset = 18;
inline constexpr size_t k_MailboxHeaderSize = 6;
inline constexpr uint16_t k_MaxSdoPart = 1450;
inline constexpr uint16_t k_MaxMailboxLength = k_MaxSdoPart + 2;

enum class ESdoShape : uint8_t {
    EightByte,        // command byte, index, subindex, 4 bytes
    Normal,           // command byte, index, subindex, complete size, ML - 10 data bytes
    SegmentData,      // command byte, ML - 3 data bytes
    SegmentReserved,  // command byte, 7 reserved bytes
};

enum class ESdoLock : uint8_t {
    Takes,              // an initiating request
    Requires,           // a continuation: only while the calling thread holds the lock
    ContinuesOrTakes,   // the abort: under a held lock, else takes it; always releases it
};

struct SSdoLayout {
    uint32_t commandId;
    ESdoShape shape;
    ESdoLock lock;
    int32_t dataIndex;            // "SDO Data"/"SDO Reserved" of the variable shapes, else -1
    int32_t workingCounterIndex;
    int32_t keepLockIndex;        // -1: the command has none
};

inline constexpr int32_t k_SdoCommandByteIndex = 11;
inline constexpr int32_t k_SdoIndexIndex = 12;
inline constexpr int32_t k_SdoSubIndexIndex = 13;
inline constexpr int32_t k_SdoWordIndex = 14;  // data, reserved, complete size or abort code

// clang-format off
inline constexpr SSdoLayout k_SdoLayouts[] = {
    {0x40010, ESdoShape::EightByte, ESdoLock::Takes, -1, 15, 16},
    {0x40011, ESdoShape::EightByte, ESdoLock::Requires, -1, 15, 16},
    {0x40012, ESdoShape::EightByte, ESdoLock::Takes, -1, 15, 16},
    {0x40013, ESdoShape::EightByte, ESdoLock::Requires, -1, 15, 16},
    {0x40015, ESdoShape::Normal, ESdoLock::Takes, 15, 16, 17},
    {0x40016, ESdoShape::EightByte, ESdoLock::Requires, -1, 15, 16},
    {0x40017, ESdoShape::SegmentData, ESdoLock::Requires, 12, 13, 14},
    {0x40018, ESdoShape::SegmentReserved, ESdoLock::Requires, 12, 13, 14},
    {0x40019, ESdoShape::EightByte, ESdoLock::Takes, -1, 15, 16},
    {0x40020, ESdoShape::Normal, ESdoLock::Requires, 15, 16, 17},
    {0x40021, ESdoShape::SegmentReserved, ESdoLock::Requires, 12, 13, 14},
    {0x40022, ESdoShape::SegmentData, ESdoLock::Requires, 12, 13, 14},
    {0x40023, ESdoShape::EightByte, ESdoLock::ContinuesOrTakes, -1, 15, -1},
};
// clang-format on

/// The layout of a CoE SDO command; null for any other id.
inline const SSdoLayout* FindSdoLayout(uint32_t commandId)
{
    for (const SSdoLayout& layout : k_SdoLayouts) {
        if (layout.commandId == commandId) {
            return &layout;
        }
    }
    return nullptr;
}

/// Bytes of the SDO part for a mailbox length ML (the header-bound shapes: always 8).
inline uint16_t SdoPartSize(ESdoShape shape, uint16_t mailboxLength)
{
    return shape == ESdoShape::EightByte || shape == ESdoShape::SegmentReserved
               ? uint16_t{8}
               : static_cast<uint16_t>(mailboxLength >= 2 ? mailboxLength - 2 : 0);
}

}  // namespace arvo::ethercat
