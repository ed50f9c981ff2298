// src/gateways/dcs_ps/GatewayArvo3ToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayArvo3ToDravoSerialV2.h"

#include "core/DeviceCommandIds.h"

namespace arvo {

struct CGatewayArvo3ToDravoSerialV2::SFamily {
    static constexpr std::string_view k_ClassName = "CGatewayArvo3ToDravoSerialV2";
    static constexpr uint32_t k_AbortId = k_DcsGroup_Arvo3 | k_DcsEsc_AbortTransfer;
    static constexpr bool k_TracesExchanges = false;
    /// Index, subindex and a zero byte: the head of every object request.
    using Object = Group<U16<0>, U8<1>, Byte<0>>;
    static constexpr uint32_t k_MaxSegmentBytes = 63;

    /// A segment read's control byte: the "toggle" in bit 6, the "dataSize" below it.
    static uint8_t ReadControl(const CCommandRoot& command)
    {
        return static_cast<uint8_t>(((dcs_ps::Argument<uint8_t>(command, 0) & 1) << 6) |
                                    (dcs_ps::Argument<uint32_t>(command, 1) & k_SegmentCount));
    }
    /// A written segment's control byte: "moreSegments" in bit 7, the "toggle" in bit 6, the
    /// "dataSize" below them.
    static uint8_t WriteControl(const CCommandRoot& command)
    {
        const bool more = (dcs_ps::Argument<uint8_t>(command, 1) & 1) != 0;
        return static_cast<uint8_t>((more ? k_SegmentMore : 0) | ((dcs_ps::Argument<uint8_t>(command, 0) & 1) << 6) |
                                    (dcs_ps::Argument<uint32_t>(command, 2) & k_SegmentCount));
    }

    static bool SegmentReadAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
    {
        uint8_t answered = 0;
        Bytes data;
        TakeReadSegment(reply, request[0], answered, data);
        const bool more = (answered & k_SegmentMore) != 0;
        Report(command, reply, {static_cast<uint8_t>(more), static_cast<uint32_t>(data.size()), data});
        return reply.result && more;
    }
    /// "dataWritten" is the count the controller's control byte gives; the sent byte says
    /// whether more segments follow.
    static bool SegmentWriteAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
    {
        uint8_t answered = 0;
        TakeWrittenSegment(reply, request[0], answered);
        Report(command, reply, {static_cast<uint32_t>(answered & k_SegmentCount)});
        return reply.result && (request[0] & k_SegmentMore) != 0;
    }

    static const SExchange k_Exchanges[];
};

// An initiate read learns no size (it comes with the segments); an initiate write reports the
// segment limit.
const CGatewayArvo3ToDravoSerialV2::SExchange CGatewayArvo3ToDravoSerialV2::SFamily::k_Exchanges[] = {
    {k_DcsGroup_Arvo3 | k_DcsEsc_ReadObject, 0x10, EStep::Single, 8, 8, &Request<Object>, &ValueAnswer},
    {k_DcsGroup_Arvo3 | k_DcsEsc_WriteObject, 0x11, EStep::Single, 4, 4, &Request<Object, ExpeditedValue<2, 3>>,
     &CodeAnswer},
    {k_DcsGroup_Arvo3 | k_DcsEsc_InitiateSegmentedRead, 0x12, EStep::Initiate, 4, 4, &Request<Object>, &SizesAnswer<0>},
    {k_DcsGroup_Arvo3 | k_DcsEsc_InitiateSegmentedWrite, 0x13, EStep::Initiate, 4, 4, &Request<Object, U32<2>>,
     &SizesAnswer<k_MaxSegmentBytes>},
    {k_DcsGroup_Arvo3 | k_DcsEsc_SegmentRead, 0x14, EStep::Segment, 5, 68, &Request<Computed<&ReadControl>, Byte<0>>,
     &SegmentReadAnswer},
    {k_DcsGroup_Arvo3 | k_DcsEsc_SegmentWrite, 0x15, EStep::Segment, 6, 6,
     &Request<Computed<&WriteControl>, CountedBytes<3, &MaskedByte<2, 0x3F>>>, &SegmentWriteAnswer},
};

CGatewayArvo3ToDravoSerialV2::CGatewayArvo3ToDravoSerialV2()
    : CGatewayDCStoDravoSerialV2(ProfileOf<CGatewayArvo3ToDravoSerialV2, SFamily>())
{}

}  // namespace arvo
