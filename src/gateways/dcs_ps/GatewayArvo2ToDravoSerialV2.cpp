// src/gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.h"

#include "core/DeviceCommandIds.h"

namespace arvo {

struct CGatewayArvo2ToDravoSerialV2::SFamily {
    static constexpr std::string_view k_ClassName = "CGatewayArvo2ToDravoSerialV2";
    static constexpr uint32_t k_AbortId = k_DcsGroup_Arvo2 | k_DcsArvo_AbortSegmentedTransfer;
    static constexpr bool k_TracesExchanges = false;
    /// Index, subindex and the command's node id: the head of every object request.
    using Object = Group<U16<0>, U8<1>, U8<2>>;
    /// The COB-ID and the length (at most 8) of a CAN-frame request.
    using CanFrame = Group<U16<0>, CanLength<1>>;

    static const SExchange k_Exchanges[];
};

// One request serves RequestCANFrame and ReadCANFrame: the read's timeout is not transmitted.
const CGatewayArvo2ToDravoSerialV2::SExchange CGatewayArvo2ToDravoSerialV2::SFamily::k_Exchanges[] = {
    {k_DcsGroup_Arvo2 | k_DcsArvo_SendNMTService, 0x0E, EStep::Single, 0, k_AnyLength, &Request<U16<0>, U16<1>>,
     &NmtAnswer<1, uint16_t>},
    {k_DcsGroup_Arvo2 | k_DcsArvo_ReadObject, 0x10, EStep::Single, 8, 8, &Request<Object>, &ValueAnswer},
    {k_DcsGroup_Arvo2 | k_DcsArvo_WriteObject, 0x11, EStep::Single, 4, 4, &Request<Object, ExpeditedValue<3, 4>>,
     &CodeAnswer},
    {k_DcsGroup_Arvo2 | k_DcsArvo_InitiateSegmentedRead, 0x12, EStep::Initiate, 4, 4, &Request<Object>, &CodeAnswer},
    {k_DcsGroup_Arvo2 | k_DcsArvo_InitiateSegmentedWrite, 0x13, EStep::Initiate, 4, 4, &Request<Object, U32<3>>,
     &CodeAnswer},
    {k_DcsGroup_Arvo2 | k_DcsArvo_SegmentRead, 0x14, EStep::Segment, 5, 68, &Request<U8<1>, Byte<0>>,
     &ReadSegmentAnswer},
    {k_DcsGroup_Arvo2 | k_DcsArvo_SegmentWrite, 0x15, EStep::Segment, 6, 6,
     &Request<U8<1>, CountedBytes<2, &MaskedByte<1, k_SegmentCount>>>, &WrittenSegmentAnswer},
    {k_DcsGroup_Arvo2 | k_DcsArvo_SendCANFrame, 0x20, EStep::Single, 4, k_AnyLength, &Request<CanFrame, CanData<2, 1>>,
     &CodeAnswer},
    {k_DcsGroup_Arvo2 | k_DcsArvo_RequestCANFrame, 0x21, EStep::Single, 4, k_AnyLength, &Request<CanFrame>,
     &CanFrameAnswer<false>, nullptr, k_DcsGroup_Arvo2 | k_DcsArvo_ReadCANFrame},
    {k_DcsGroup_Arvo2 | k_DcsArvo_SendLSSFrame, 0x30, EStep::Single, 4, k_AnyLength, &Request<FixedBytes<0, 8>>,
     &CodeAnswer},
    {k_DcsGroup_Arvo2 | k_DcsArvo_ReadLSSFrame, 0x31, EStep::Single, 4, k_AnyLength, &Request<U16<0>>, &LssFrameAnswer},
};

CGatewayArvo2ToDravoSerialV2::CGatewayArvo2ToDravoSerialV2()
    : CGatewayDCStoDravoSerialV2(ProfileOf<CGatewayArvo2ToDravoSerialV2, SFamily>())
{}

}  // namespace arvo
