// src/gateways/dcs_ps/GatewayZeltaToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayZeltaToDravoSerialV2.h"

namespace arvo {

struct CGatewayZeltaToDravoSerialV2::SFamily {
    static constexpr std::string_view k_ClassName = "CGatewayZeltaToDravoSerialV2";
    static constexpr uint32_t k_AbortId = 0x40016;
    static constexpr bool k_TracesExchanges = false;
    /// Node id, index and subindex: the head of every object request.
    using Object = Group<U8<0>, U16<1>, U8<2>>;
    // Code, length byte, control byte and at most 255 data bytes, padded to whole words.
    static constexpr uint32_t k_MaxSegmentAnswer = 4 + 2 + 255 + 1;

    /// A refusing controller may answer with its code alone; a success must bring the length.
    static bool InitiateReadAnswer(SReply& reply, CCommandRoot& command, const Bytes& /*request*/)
    {
        uint32_t objectLength = 0;
        if (reply.controllerCode == 0) {
            reply.TakeLittleEndian(objectLength);
        }
        Report(command, reply, {objectLength});
        return reply.result;
    }

    static const SExchange k_Exchanges[];
};

// The application layer puts a segment read's control byte into the second argument.
const CGatewayZeltaToDravoSerialV2::SExchange CGatewayZeltaToDravoSerialV2::SFamily::k_Exchanges[] = {
    {0x40010, 0x60, EStep::Single, 8, 8, &Request<Object>, &ValueAnswer},
    {0x40011, 0x68, EStep::Single, 4, 4, &Request<Object, ExpeditedValue<3, 4>>, &CodeAnswer},
    {0x40012, 0x61, EStep::Initiate, 4, k_AnyLength, &Request<Object>, &InitiateReadAnswer},
    {0x40013, 0x69, EStep::Initiate, 4, 4, &Request<Object, U32<3>>, &CodeAnswer},
    {0x40014, 0x62, EStep::Segment, 4, k_MaxSegmentAnswer, &Request<U8<1>, Byte<0>>, &LengthSegmentAnswer},
    {0x40015, 0x6A, EStep::Segment, 4, 6, &Request<U8<0>, U8<1>, CountedBytes<2, &MaskedByte<0>>>,
     &SegmentHeaderAnswer},
};

CGatewayZeltaToDravoSerialV2::CGatewayZeltaToDravoSerialV2()
    : CGatewayDCStoDravoSerialV2(ProfileOf<CGatewayZeltaToDravoSerialV2, SFamily>())
{}

}  // namespace arvo
