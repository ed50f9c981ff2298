// src/gateways/dcs_ps/GatewayDCStoDravoSerialV2.h
#pragma once

// Base of the gateways that carry a controller family's device-layer commands to a
// "DRAVO SERIAL V2" stack: each command becomes one request of an opcode and a little-endian
// data block whose answer starts with the controller's 32-bit error code. It owns the prebuilt
// protocol commands, runs an exchange with the answer's length rule, sets a step's status, and
// keeps or ends a segmented transfer, which holds the gateway's lock and the stack's lock from
// its initiate step to its last segment.

#include "core/CommandRoot.h"
#include "gateways/dcs_ps/GatewayDCStoPS.h"
#include "gateways/dcs_ps/SerialReply.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace arvo {

class CGatewayLockHold;

class CGatewayDCStoDravoSerialV2 : public CGatewayDCStoPS {
public:
    /// `className` names the trace lines (a literal that outlives the gateway).
    explicit CGatewayDCStoDravoSerialV2(std::string_view className);
    ~CGatewayDCStoDravoSerialV2() override;

    /// Hands the command's layer parameters to the protocol and abort commands.
    bool InitLayerParameterStack(CCommandRoot* command) override;

protected:
    using SReply = SSerialReply;
    /// One row of a family's command table: the device-layer command id and its handler.
    template <class Gateway>
    struct THandler {
        uint32_t commandId;
        bool (Gateway::*run)(CCommandRoot&, CLayerManagerBase*, uint64_t, uint64_t);
    };
    /// Runs a command traced before and after: the abort id ends a transfer through `abort`,
    /// any other id the handler of its table row; an id the table lacks fails.
    template <class Gateway, size_t N, class Abort>
    bool Dispatch(Gateway& gateway, const THandler<Gateway> (&table)[N], uint32_t abortId, Abort abort,
                  CCommandRoot* command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction)
    {
        if (command == nullptr || !AcceptsLayers(command, manager)) {
            return false;
        }
        Trace(*command, false);
        bool result = false;
        if (command->GetCommandId() == abortId) {
            result = abort();
        } else {
            for (const THandler<Gateway>& row : table) {
                if (row.commandId == command->GetCommandId()) {
                    result = (gateway.*row.run)(*command, manager, handle, transaction);
                    break;
                }
            }
        }
        Trace(*command, true);
        return result;
    }
    static constexpr uint32_t k_AnyLength = std::numeric_limits<uint32_t>::max();

    /// One exchange with its answer's length rule; when the rule asks for at least the error
    /// code, that code is taken already (an answer not examined has the minimum 0).
    SReply Exchange(CLayerManagerBase* manager, uint64_t handle, uint64_t transaction, uint8_t opCode,
                    const std::vector<uint8_t>& request, uint8_t keepLock, uint32_t minLength, uint32_t maxLength);
    /// The step's status: a nonzero controller code fails it.
    static void Finish(CCommandRoot& command, SReply& reply);
    /// Sends the command's LSS frame (its first argument, eight bytes, zero-padded) by the
    /// family's opcode.
    bool SendLssFrameBy(uint8_t opCode, CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                        uint64_t transaction);
    /// Reads an LSS frame for the COB-ID of the first argument by the family's opcode: eight bytes
    /// in the second return value, zeros when none came.
    bool ReadLssFrameBy(uint8_t opCode, CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                        uint64_t transaction);
    /// Keeps the lock for the transfer's next step, or ends the transfer on the stack.
    void KeepOrEndTransfer(CGatewayLockHold& hold, bool more, CLayerManagerBase* manager, uint64_t handle,
                           uint64_t transaction);
    /// Ends a segmented transfer without a request to the controller: releases the stack's kept
    /// lock, then the gateway's. No status is set.
    bool AbortTransfer(CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    // The object-dictionary requests of the families with 0x10..0x15 opcodes.
    /// Index, subindex and the fourth byte (the node id, or 0 where the request carries none).
    static std::vector<uint8_t> ObjectRequest(uint16_t index, uint8_t subIndex, uint8_t fourthByte);
    /// The four value bytes of an expedited write: the first min(bound, 4) bytes of the data,
    /// zero-padded.
    static void AppendExpeditedValue(std::vector<uint8_t>& request, const std::vector<uint8_t>& data, uint32_t bound);
    /// Reads a segment-read answer behind its code: its control byte and its data bytes, the
    /// count in the control byte lowered to the bytes that came; checks the toggle (bit 6)
    /// against the sent control byte.
    static void TakeReadSegment(SReply& reply, uint8_t sentControl, uint8_t& control, std::vector<uint8_t>& data);
    /// Reads a segment-write answer behind its code (its control byte and one more byte) and
    /// checks the toggle.
    static void TakeWrittenSegment(SReply& reply, uint8_t sentControl, uint8_t& control);

    // The object-dictionary requests of the families with 0x60..0x6A opcodes, whose segments
    // carry a length byte and a control byte of their own.
    /// The node byte, then index and subindex.
    static std::vector<uint8_t> NodeObjectRequest(uint8_t node, uint16_t index, uint8_t subIndex);
    /// Reads the length and control bytes behind a segment answer's code and checks the toggle
    /// (bit 0) against the sent control byte. Nothing is read when the controller failed the
    /// step: its code then stands alone.
    static void TakeSegmentHeader(SReply& reply, uint8_t sentControl, uint8_t& length, uint8_t& control);
    /// A segment-read answer: its header, then its data bytes, the length lowered to the bytes
    /// that came.
    static void TakeLengthSegment(SReply& reply, uint8_t sentControl, uint8_t& length, uint8_t& control,
                                  std::vector<uint8_t>& data);
    /// A step refused before anything is sent: `code` with this gateway's producer.
    SReply Refused(uint32_t code) const;

    static constexpr uint8_t k_LengthSegmentToggle = 0x01;
    static constexpr uint8_t k_LengthSegmentEnd = 0x02;

    static constexpr uint8_t k_SegmentMore = 0x80;
    static constexpr uint8_t k_SegmentToggle = 0x40;
    static constexpr uint8_t k_SegmentCount = 0x3F;

    /// The trace line of a command under the class name.
    void Trace(const CCommandRoot& command, bool outputLine) const;

    SSerialV2Commands m_commands;

private:
    std::string_view m_className;
};

}  // namespace arvo
