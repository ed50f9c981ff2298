// src/gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.h"

#include "core/DeviceCommandIds.h"

#include <algorithm>

namespace arvo {

struct CGatewayBrel2ToDravoSerialV2::SFamily {
    static constexpr std::string_view k_ClassName = "CGatewayBrel2ToDravoSerialV2";
    static constexpr uint32_t k_AbortId = k_DcsGroup_Brel2 | k_DcsArvo_AbortSegmentedTransfer;
    static constexpr bool k_TracesExchanges = false;
    /// Network, node, index and subindex: the head of every object request.
    using Object = Group<U16<0>, U8<1>, U16<2>, U8<3>>;
    /// The network, the COB-ID and the length (at most 8) of a CAN-frame request.
    using CanFrame = Group<U16<0>, U16<1>, CanLength<2>>;
    static constexpr size_t k_FrameBytes = 8;

    /// The 16-bit ids of the history elements, as many as the first argument counts.
    struct HistoryIds {
        template <class Gateway>
        static void Append(Bytes& request, const Gateway& /*gateway*/, const CCommandRoot& command)
        {
            const Bytes ids = dcs_ps::ArgumentBytes(command, 1, size_t{2} * dcs_ps::Argument<uint16_t>(command, 0));
            request.insert(request.end(), ids.begin(), ids.end());
        }
    };

    /// Both the request and the read of a frame: the answer must hold the code and the frame's
    /// bytes (the read's timeout is the stack's).
    static bool NetworkCanAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
    {
        const uint16_t length = LastWord(request);
        reply.CheckLength(size_t{4} + length, k_AnyLength);
        reply.TakeLittleEndian(reply.controllerCode);
        Bytes data;
        reply.TakeBytes(length, data);
        Report(command, reply, {});
        if (length > 0) {
            dcs_ps::SetReturnBytes(command, 1, data);
        }
        return false;
    }
    /// The frame's eight bytes behind the code (zeros when they did not come).
    static bool NetworkLssAnswer(SReply& reply, CCommandRoot& command, const Bytes& /*request*/)
    {
        Bytes data;
        reply.TakeBytes(k_FrameBytes, data);
        Report(command, reply, {data});
        return false;
    }
    /// The answer is cut to the code and the history data asked for; it is padded only behind
    /// the controller's refusal, as a zero code without the data asked for (a write's answer,
    /// late, or a short controller) is no answer of this request.
    static bool HistoryDataAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
    {
        const auto size = static_cast<uint16_t>(request[4] | (request[5] << 8));
        Bytes data;
        Bytes padded;
        if (reply.result && reply.bytes.size() < size_t{4} + size && !IsControllerRefusal(reply.bytes)) {
            reply.Fail(reply.badDataCode);
        }
        if (reply.result) {
            // The answer is read in place; the cut or padded copy stands in for it from here.
            padded.assign(size_t{4} + size, 0);
            std::copy_n(reply.bytes.begin(), std::min(reply.bytes.size(), padded.size()), padded.begin());
            reply.bytes = padded;
            reply.TakeLittleEndian(reply.controllerCode);
            reply.TakeBytes(size, data);
        }
        Report(command, reply, {data});
        return false;
    }

    static const SExchange k_Exchanges[];
};

// An object read keeps the stack's lock: answered "segmented transfer required", its segments
// follow on this thread.
const CGatewayBrel2ToDravoSerialV2::SExchange CGatewayBrel2ToDravoSerialV2::SFamily::k_Exchanges[] = {
    {k_DcsGroup_Brel2 | k_DcsArvo_SendNMTService, 0x4B, EStep::Single, 0, k_AnyLength, &Request<U16<0>, U8<1>, U8<2>>,
     &NmtAnswer<2, uint8_t>},
    {k_DcsGroup_Brel2 | k_DcsArvo_ReadObject, 0x40, EStep::Initiate, 8, 8, &Request<Object>, &ValueAnswer},
    {k_DcsGroup_Brel2 | k_DcsArvo_WriteObject, 0x48, EStep::Single, 4, 4, &Request<Object, ExpeditedValue<4>>,
     &CodeAnswer},
    {k_DcsGroup_Brel2 | k_DcsArvo_InitiateSegmentedRead, 0x41, EStep::Initiate, 8, 8, &Request<Object>, &WordAnswer},
    {k_DcsGroup_Brel2 | k_DcsArvo_InitiateSegmentedWrite, 0x49, EStep::Initiate, 4, 4, &Request<Object, U32<4>>,
     &CodeAnswer},
    {k_DcsGroup_Brel2 | k_DcsArvo_SegmentRead, 0x42, EStep::Segment, 6, 262, &Request<U8<0>, U8<1>>,
     &LengthSegmentAnswer},
    {k_DcsGroup_Brel2 | k_DcsArvo_SegmentWrite, 0x4A, EStep::Segment, 6, 6,
     &Request<U8<0>, U8<1>, CountedBytes<2, &MaskedByte<0>>>, &SegmentHeaderAnswer},
    {k_DcsGroup_Brel2 | k_DcsArvo_SendCANFrame, 0x50, EStep::Single, 4, k_AnyLength, &Request<CanFrame, CanData<3, 2>>,
     &CodeAnswer},
    {k_DcsGroup_Brel2 | k_DcsArvo_RequestCANFrame, 0x51, EStep::Single, 0, k_AnyLength, &Request<CanFrame>,
     &NetworkCanAnswer, nullptr, k_DcsGroup_Brel2 | k_DcsArvo_ReadCANFrame},
    {k_DcsGroup_Brel2 | k_DcsArvo_SendLSSFrame, 0x54, EStep::Single, 4, k_AnyLength,
     &Request<U16<0>, FixedBytes<1, k_FrameBytes>>, &CodeAnswer},
    {k_DcsGroup_Brel2 | k_DcsArvo_ReadLSSFrame, 0x55, EStep::Single, 12, k_AnyLength, &Request<U16<0>, U16<1>>,
     &NetworkLssAnswer},
    {k_DcsGroup_Brel2 | k_DcsArvo_OpcsHistGetRange, 0x80, EStep::Single, 8, k_AnyLength, &Request<U16<0>, HistoryIds>,
     &WordAnswer},
    {k_DcsGroup_Brel2 | k_DcsArvo_OpcsHistGetRangeResult, 0x81, EStep::Single, 0, k_AnyLength,
     &Request<U32<0>, U16<1>, U8<2>>, &HistoryDataAnswer},
};

CGatewayBrel2ToDravoSerialV2::CGatewayBrel2ToDravoSerialV2()
    : CGatewayDCStoDravoSerialV2(ProfileOf<CGatewayBrel2ToDravoSerialV2, SFamily>())
{}

}  // namespace arvo
