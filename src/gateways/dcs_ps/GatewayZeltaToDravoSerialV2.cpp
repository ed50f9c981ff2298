// src/gateways/dcs_ps/GatewayZeltaToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayZeltaToDravoSerialV2.h"

#include "core/DeviceCommandIds.h"

namespace arvo {

struct CGatewayZeltaToDravoSerialV2::SFamily {
    static constexpr std::string_view k_ClassName = "CGatewayZeltaToDravoSerialV2";
    static constexpr uint32_t k_AbortId = k_DcsGroup_Zelta | k_DcsArvo_AbortSegmentedTransfer;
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
    {k_DcsGroup_Zelta | k_DcsArvo_ReadObject, 0x60, EStep::Single, 8, 8, &Request<Object>, &ValueAnswer},
    {k_DcsGroup_Zelta | k_DcsArvo_WriteObject, 0x68, EStep::Single, 4, 4, &Request<Object, ExpeditedValue<3, 4>>,
     &CodeAnswer},
    {k_DcsGroup_Zelta | k_DcsArvo_InitiateSegmentedRead, 0x61, EStep::Initiate, 4, k_AnyLength, &Request<Object>,
     &InitiateReadAnswer},
    {k_DcsGroup_Zelta | k_DcsArvo_InitiateSegmentedWrite, 0x69, EStep::Initiate, 4, 4, &Request<Object, U32<3>>,
     &CodeAnswer},
    {k_DcsGroup_Zelta | k_DcsArvo_SegmentRead, 0x62, EStep::Segment, 4, k_MaxSegmentAnswer, &Request<U8<1>, Byte<0>>,
     &LengthSegmentAnswer},
    {k_DcsGroup_Zelta | k_DcsArvo_SegmentWrite, 0x6A, EStep::Segment, 4, 6,
     &Request<U8<0>, U8<1>, CountedBytes<2, &MaskedByte<0>>>, &SegmentHeaderAnswer},
};

CGatewayZeltaToDravoSerialV2::CGatewayZeltaToDravoSerialV2()
    : CGatewayDCStoDravoSerialV2(ProfileOf<CGatewayZeltaToDravoSerialV2, SFamily>())
{}

}  // namespace arvo
