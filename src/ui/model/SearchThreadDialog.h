// src/ui/model/SearchThreadDialog.h
#pragma once

// What a communication search worker needs of its dialog: a place to post its progress messages
// (queued, never waited for) and, for the path searches, the hand-over of the result; for the
// sub-device search the gateway reads and bit-rate changes.

#include <cstdint>

namespace arvo {

class CCommunicationSetting;

// Message ids of the search progress; plain numbers with no meaning outside these dialogs.
inline constexpr uint32_t k_MsgSearchProgress = 1025;  // candidate index, or bit rate in lParam
inline constexpr uint32_t k_MsgSearchFinished = 1026;  // found flag, node id
inline constexpr uint32_t k_MsgSearchStep = 1027;      // step count; the sub-device search's end
inline constexpr uint32_t k_MsgSubSearchNode = 2;      // the sub-device search probes a node id

class CSearchThreadDialog {
public:
    virtual ~CSearchThreadDialog();
    /// Queues the message for the dialog's thread; never blocks.
    virtual void PostMessage(uint32_t id, uint64_t wParam, int64_t lParam) = 0;
    /// The candidate found (or, without a find, the last one tried; may be null) and the key
    /// handle that stays open. Called on the worker thread before its last message.
    virtual void SetFoundSetting(const CCommunicationSetting* setting, uint64_t keyHandle) = 0;
};

class CSubSearchThreadDialog {
public:
    virtual ~CSubSearchThreadDialog();
    virtual void PostMessage(uint32_t id, uint64_t wParam, int64_t lParam) = 0;
    virtual bool SetGatewayBitRate(uint32_t bitRate) = 0;
    /// Reads an object of a node behind the gateway.
    virtual bool GetObject(uint8_t nodeId, uint16_t index, uint8_t subIndex, void* data, uint32_t size) = 0;
    /// Sets the bit rate the gateway had when the dialog opened.
    virtual bool RestoreGatewayBitRate() = 0;
};

}  // namespace arvo
