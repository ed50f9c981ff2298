// src/gateways/dcs_ps/GatewayDCStoDravoSerialV2.h
#pragma once

// Base of the gateways that carry a controller family's device-layer commands to a
// "DRAVO SERIAL V2" stack: each command becomes one request of an opcode and a little-endian
// data block whose answer starts with the controller's 32-bit error code. A family hands in its
// exchange table (one row per device-layer command: opcode, step, the answer's length rule, the
// request's field layout, the answer's reader and the family's check); this base dispatches on
// it, traces, takes the gateway lock, runs the exchange, and keeps or ends a segmented transfer,
// which holds the gateway's lock and the stack's lock from its initiate step to its last segment.

#include "core/CommandRoot.h"
#include "gateways/dcs_ps/GatewayDCStoPS.h"
#include "gateways/dcs_ps/SerialV2Exchange.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace arvo {

class CGatewayLockHold;

class CGatewayDCStoDravoSerialV2 : public CGatewayDCStoPS {
public:
    ~CGatewayDCStoDravoSerialV2() override;

    /// Runs a command traced before and after: the abort id ends a transfer, any other id the
    /// exchange of its table row; an id the table lacks fails with the status left Idle.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// The producer of layer 3 named after the class without its leading "C".
    bool InitErrorHandling() override;
    /// Hands the command's layer parameters to the protocol and abort commands.
    bool InitLayerParameterStack(CCommandRoot* command) override;
    /// A new gateway of the same class with this one's layers and settings.
    std::unique_ptr<CGateway> Clone() const override;
    /// The node byte of the requests that carry the gateway's own node: the command's "NodeId".
    virtual uint8_t RequestNodeId(const CCommandRoot& command) const;
    /// Whether each exchange writes its two Debug lines (the opcode sent, the result), as the
    /// family's table says.
    bool TracesExchanges() const { return m_tracesExchanges; }

protected:
    using SReply = SSerialReply;
    using Bytes = std::vector<uint8_t>;
    using SExchange = SSerialV2Exchange;
    using EStep = ESerialV2Step;
    static constexpr uint32_t k_AnyLength = k_SerialV2AnyLength;

    using Create = std::unique_ptr<CGatewayDCStoDravoSerialV2> (*)();
    /// A new gateway of the family's class, for Clone.
    template <class Family>
    static std::unique_ptr<CGatewayDCStoDravoSerialV2> CreateAs()
    {
        return std::make_unique<Family>();
    }
    /// What a family hands in: `className` names the trace lines and the producer; it and the
    /// exchange table outlive the gateway; `create` builds a gateway of the same class;
    /// `tracesExchanges`: each exchange writes its two Debug lines (opcode sent, result).
    struct SProfile {
        std::string_view className;
        std::span<const SExchange> exchanges;
        uint32_t abortId;
        Create create;
        bool tracesExchanges;
    };
    explicit CGatewayDCStoDravoSerialV2(const SProfile& profile);
    /// The profile of a family class whose `Family` holds k_ClassName, k_Exchanges, k_AbortId and
    /// k_TracesExchanges.
    template <class Gateway, class Family>
    static SProfile ProfileOf()
    {
        return {Family::k_ClassName, Family::k_Exchanges, Family::k_AbortId, &CreateAs<Gateway>,
                Family::k_TracesExchanges};
    }

    // ---- request layouts: a row's request is Request<fields...>, the fields in their order ----
    template <class... Layout>
    static void Request(const CGatewayDCStoDravoSerialV2& gateway, const CCommandRoot& command, Bytes& request)
    {
        using Whole = serial_v2::Group<Layout...>;
        if constexpr (serial_v2::FixedWidthField<Whole>) {
            serial_v2::FixedWidth<Whole>::Assign(request, gateway, command);
        } else {
            request.clear();
            Whole::Append(request, gateway, command);
        }
    }
    template <class... Layout>
    using Group = serial_v2::Group<Layout...>;
    template <int32_t Index>
    using U8 = serial_v2::Argument<uint8_t, Index>;
    template <int32_t Index>
    using U16 = serial_v2::Argument<uint16_t, Index>;
    template <int32_t Index>
    using U32 = serial_v2::Argument<uint32_t, Index>;
    template <uint8_t Value>
    using Byte = serial_v2::Constant<Value>;
    using Node = serial_v2::Node<uint8_t>;
    using Node16 = serial_v2::Node<uint16_t>;
    template <int32_t Data, int32_t Bound = -1>
    using ExpeditedValue = serial_v2::ExpeditedValue<Data, Bound>;
    template <int32_t Data, size_t Count>
    using FixedBytes = serial_v2::FixedBytes<Data, Count>;
    template <uint8_t (*Make)(const CCommandRoot&)>
    using Computed = serial_v2::Computed<Make>;
    /// The byte argument at `Index` under `Mask` (a count for CountedBytes).
    template <int32_t Index, uint8_t Mask = 0xFF>
    static uint8_t MaskedByte(const CCommandRoot& command)
    {
        return static_cast<uint8_t>(dcs_ps::Argument<uint8_t>(command, Index) & Mask);
    }
    template <int32_t Data, uint8_t (*Count)(const CCommandRoot&)>
    using CountedBytes = serial_v2::CountedBytes<Data, Count>;
    template <int32_t Length>
    using CanLength = serial_v2::CanLength<Length>;
    template <int32_t Data, int32_t Length>
    using CanData = serial_v2::CanData<Data, Length>;
    template <int32_t Control, int32_t Data>
    using SizedSegment = serial_v2::SizedSegment<Control, Data>;

    // ---- answers: each parses behind the code, sets the status and the return values, and
    // tells whether a transfer goes on (a single exchange's answer is not asked) ----
    /// Four value bytes. An object that needs a segmented transfer keeps it open.
    static bool ValueAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);
    /// The code alone.
    static bool CodeAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);
    /// A 32-bit word behind the code.
    static bool WordAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);
    /// The code; then the sizes a family reports without asking: `First` and 0.
    template <uint32_t First>
    static bool SizesAnswer(SReply& reply, CCommandRoot& command, const Bytes& /*request*/)
    {
        Report(command, reply, {First, uint32_t{0}});
        return reply.result;
    }
    /// Not examined: the exchange's outcome, except that a controller told to reset
    /// (`k_Nmt_ResetNode` or `k_Nmt_ResetCommunication`, the argument at `Specifier`) may not answer at all.
    template <int32_t Specifier, class Value>
    static bool NmtAnswer(SReply& reply, CCommandRoot& command, const Bytes& /*request*/)
    {
        return SettleNmt(reply, command, dcs_ps::Argument<Value>(command, Specifier));
    }
    /// Eight LSS frame bytes behind a zero code (zeros otherwise).
    static bool LssFrameAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);
    /// RequestCANFrame and ReadCANFrame: the frame's bytes (as many as the request's length)
    /// behind a zero code, none otherwise. `Strict`: a short frame fails with the short-answer
    /// code and the data are returned only when the step succeeded with a length.
    template <bool Strict>
    static bool CanFrameAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);
    /// A segment of the 0x14 opcodes; its control byte (bit 7: more) returned as it came.
    static bool ReadSegmentAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);
    /// The answer to a segment of the 0x15 opcodes; its control byte (bit 7: more) returned.
    static bool WrittenSegmentAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);
    /// A length-byte segment: length, control byte and data returned; bit 1 ends the transfer.
    static bool LengthSegmentAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);
    /// The answer to a length-byte segment sent with its control byte second: length written
    /// and control byte returned; bit 1 of the sent control byte ends the transfer.
    static bool SegmentHeaderAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);

    // The answers of the families with a count byte in their segments and first data in their
    // initiate read (0x81). A failed read returns what its answer carried.
    /// The complete size, a count and that many first bytes of the object; the transfer goes on
    /// while the object is not complete.
    static bool FirstDataAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);
    /// A counted segment (count, control byte, data); bit 1 of its control byte ends the transfer.
    static bool CountedSegmentAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);
    /// The answer to a counted segment: the code alone (control byte and count 0), or the code,
    /// the count taken and the control byte; bit 1 of the sent control byte ends the transfer.
    template <bool Strict>
    static bool SizedSegmentAnswer(SReply& reply, CCommandRoot& command, const Bytes& request);

    /// One return value behind "errorCode": a byte, a 32-bit word or a block of bytes.
    class CReturned {
    public:
        CReturned(uint8_t value) : m_word(value), m_width(1) {}   // NOLINT: read as a list of values
        CReturned(uint32_t value) : m_word(value), m_width(4) {}  // NOLINT
        CReturned(const Bytes& bytes) : m_bytes(bytes) {}         // NOLINT
        CReturned(std::span<const uint8_t> bytes) : m_bytes(bytes) {}  // NOLINT
        void WriteTo(CCommandRoot& command, int32_t index) const;

    private:
        uint32_t m_word = 0;
        std::span<const uint8_t> m_bytes;
        uint8_t m_width = 0;  // 0 for a block of bytes
    };
    /// "errorCode" (the controller's code as far as it was read), then the values in order.
    static void Returns(CCommandRoot& command, const SReply& reply, std::initializer_list<CReturned> values);
    /// The step's status (a nonzero controller code fails it), then the return values.
    static void Report(CCommandRoot& command, SReply& reply, std::initializer_list<CReturned> values);
    /// The step's status: a nonzero controller code fails it.
    static void Finish(CCommandRoot& command, SReply& reply);
    /// The 16-bit field that ends a request (the length of a CAN-frame request, for one).
    static uint16_t LastWord(const Bytes& request);

    /// Reads a segment-read answer behind its code: its control byte and its data bytes, the
    /// count in the control byte lowered to the bytes that came; checks the toggle (bit 6)
    /// against the sent control byte.
    static void TakeReadSegment(SReply& reply, uint8_t sentControl, uint8_t& control, Bytes& data);
    /// Reads a segment-write answer behind its code (its control byte and one more byte) and
    /// checks the toggle.
    static void TakeWrittenSegment(SReply& reply, uint8_t sentControl, uint8_t& control);
    /// Reads the length and control bytes behind a segment answer's code and checks the toggle
    /// (bit 0) against the sent control byte. Nothing is read when the controller failed the
    /// step: its code then stands alone.
    static void TakeSegmentHeader(SReply& reply, uint8_t sentControl, uint8_t& length, uint8_t& control);
    /// A segment-read answer: its header, then its data bytes, the length lowered to the bytes
    /// that came.
    static void TakeLengthSegment(SReply& reply, uint8_t sentControl, uint8_t& length, uint8_t& control, Bytes& data);

    static constexpr uint8_t k_LengthSegmentToggle = 0x01;
    static constexpr uint8_t k_LengthSegmentEnd = 0x02;

    static constexpr uint8_t k_SegmentMore = 0x80;
    static constexpr uint8_t k_SegmentToggle = 0x40;
    static constexpr uint8_t k_SegmentCount = 0x3F;

private:
    /// One row's exchange under the gateway lock; its end keeps or releases the transfer.
    bool Run(const SExchange& exchange, CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
             uint64_t transaction);
    /// One exchange with its answer's length rule; when the rule asks for at least the error
    /// code, that code is taken already (an answer not examined has the minimum 0).
    /// Inline into Run, its one caller.
    [[gnu::always_inline]] inline void Exchange(SReply& reply, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction, uint8_t opCode, const Bytes& request,
                                                uint8_t keepLock, uint32_t minLength, uint32_t maxLength);
    /// The Debug lines around an exchange, out of line: the log mostly lets them pass by.
    static const CCommunicationMessageLevel& ExchangeTraceLevel() { return CCommunicationMessageLevel::ForLayer(1); }
    [[gnu::noinline, gnu::cold]] void TraceRequest(uint8_t opCode, const Bytes& request) const;
    [[gnu::noinline, gnu::cold]] void TraceAnswer(bool result) const;
    /// Keeps the lock for the transfer's next step, or ends the transfer on the stack.
    void KeepOrEndTransfer(CGatewayLockHold& hold, bool more, CLayerManagerBase* manager, uint64_t handle,
                           uint64_t transaction);
    /// Ends a segmented transfer without a request to the controller: releases the stack's kept
    /// lock, then the gateway's. No status is set.
    bool AbortTransfer(CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    static bool SettleNmt(SReply& reply, CCommandRoot& command, uint32_t specifier);
    /// The trace line of a command under the class name.
    void Trace(const CCommandRoot& command, bool outputLine) const;

    SSerialV2Commands m_commands;
    // The request and reply of the step that Run is in, kept for their storage: Run builds and
    // reads them only under the gateway lock.
    Bytes m_request;
    SReply m_reply;
    std::string_view m_className;
    std::span<const SExchange> m_exchanges;
    uint32_t m_abortId;
    Create m_create;
    bool m_tracesExchanges;
};

}  // namespace arvo
