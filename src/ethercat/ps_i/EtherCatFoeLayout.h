// src/ethercat/ps_i/EtherCatFoeLayout.h
#pragma once

// Where the fields of each FoE protocol-layer command sit: the FoE header and word after the
// mailbox header, the payload, working counter and "KeepLock" indices, and how the command
// treats the gateway lock. The socket gateway lays the datagrams out by it, the device gateways
// fill the commands by it.

#include "core/ProtocolStackCommandIds.h"

#include <cstddef>
#include <cstdint>

namespace arvo::ethercat {

// Datagram offsets of the FoE part (the mailbox header sits at 10, as for CoE).
inline constexpr size_t k_FoeHeaderOffset = 16;
inline constexpr size_t k_FoeWordOffset = 18;
inline constexpr size_t k_FoePayloadOffset = 22;
// Mailbox header, FoE header and FoE word before the payload of a mailbox message.
inline constexpr uint16_t k_FoeMessageOverhead = 12;
// Bytes after the mailbox header before the payload: FoE header and word.
inline constexpr uint16_t k_FoeHeaderAndWord = 6;
inline constexpr uint8_t k_MailboxTypeFoe = 4;

enum class EFoeOpcode : uint8_t { Read = 1, Write = 2, Data = 3, Ack = 4, Error = 5, Busy = 6 };

enum class EFoeLock : uint8_t {
    Takes,     // opens a transfer: takes the lock
    Requires,  // goes on with a transfer: only while the calling thread holds the lock
};

struct SFoeLayout {
    uint32_t commandId;
    EFoeLock lock;
    bool splitWord;               // busy request: "Done" and "Entire", two 16-bit words
    int32_t payloadIndex;         // -1: no payload (the ack request)
    int32_t workingCounterIndex;
    int32_t keepLockIndex;
    bool payloadOnlyWhenCarried;  // data request: the payload is read only for a mailbox length above 6
    bool carriesPassword;         // read and write requests: the word is the file's password
};

inline constexpr int32_t k_FoeHeaderIndex = 10;
inline constexpr int32_t k_FoeWordIndex = 11;

// clang-format off
inline constexpr SFoeLayout k_FoeLayouts[] = {
    {k_Command_EtherCatFoeReadRequest, EFoeLock::Takes, false, 12, 13, 14, false, true},       // "FoE Read Request"
    {k_Command_EtherCatFoeWriteRequest, EFoeLock::Takes, false, 12, 13, 14, false, true},      // "FoE Write Request"
    {k_Command_EtherCatFoeDataRequest, EFoeLock::Requires, false, 12, 13, 14, true, false},    // "FoE Data Request"
    {k_Command_EtherCatFoeAckRequest, EFoeLock::Requires, false, -1, 13, 14, false, false},    // "FoE Ack Request"
    {k_Command_EtherCatFoeErrorRequest, EFoeLock::Requires, false, 12, 13, 14, false, false},  // "FoE Error Request"
    {k_Command_EtherCatFoeBusyRequest, EFoeLock::Requires, true, 13, 14, 15, false, false},    // "FoE Busy Request"
};
// clang-format on

/// The layout of an FoE command; null for any other id.
inline const SFoeLayout* FindFoeLayout(uint32_t commandId)
{
    for (const SFoeLayout& layout : k_FoeLayouts) {
        if (layout.commandId == commandId) {
            return &layout;
        }
    }
    return nullptr;
}

}  // namespace arvo::ethercat
