// src/ethercat/ps_i/EtherCatSdoLayout.h
#pragma once

// Where the fields of each CoE SDO protocol-layer command sit: the shape of its SDO part, the
// indices of its SDO arguments, working counter and "KeepLock", and how it treats the
// gateway lock. The socket gateway lays the datagrams out by it, the device gateways fill the
// commands by it.

#include "core/ProtocolStackCommandIds.h"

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
    {k_Command_EtherCatSdoDownloadExpeditedRequest, ESdoShape::EightByte, ESdoLock::Takes, -1, 15, 16},
    {k_Command_EtherCatSdoDownloadExpeditedResponse, ESdoShape::EightByte, ESdoLock::Requires, -1, 15, 16},
    {k_Command_EtherCatSdoUploadExpeditedRequest, ESdoShape::EightByte, ESdoLock::Takes, -1, 15, 16},
    {k_Command_EtherCatSdoUploadExpeditedResponse, ESdoShape::EightByte, ESdoLock::Requires, -1, 15, 16},
    {k_Command_EtherCatSdoDownloadNormalRequest, ESdoShape::Normal, ESdoLock::Takes, 15, 16, 17},
    {k_Command_EtherCatSdoDownloadNormalResponse, ESdoShape::EightByte, ESdoLock::Requires, -1, 15, 16},
    {k_Command_EtherCatSdoDownloadSegmentRequest, ESdoShape::SegmentData, ESdoLock::Requires, 12, 13, 14},
    {k_Command_EtherCatSdoDownloadSegmentResponse, ESdoShape::SegmentReserved, ESdoLock::Requires, 12, 13, 14},
    {k_Command_EtherCatSdoUploadNormalRequest, ESdoShape::EightByte, ESdoLock::Takes, -1, 15, 16},
    {k_Command_EtherCatSdoUploadNormalResponse, ESdoShape::Normal, ESdoLock::Requires, 15, 16, 17},
    {k_Command_EtherCatSdoUploadSegmentRequest, ESdoShape::SegmentReserved, ESdoLock::Requires, 12, 13, 14},
    {k_Command_EtherCatSdoUploadSegmentResponse, ESdoShape::SegmentData, ESdoLock::Requires, 12, 13, 14},
    {k_Command_EtherCatAbortSdoTransferRequest, ESdoShape::EightByte, ESdoLock::ContinuesOrTakes, -1, 15, -1},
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
