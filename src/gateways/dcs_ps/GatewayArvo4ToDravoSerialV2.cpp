// src/gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h"

#include "core/DeviceCommandIds.h"

namespace arvo {

struct CGatewayArvo4ToDravoSerialV2::SFamily {
    static constexpr std::string_view k_ClassName = "CGatewayArvo4ToDravoSerialV2";
    static constexpr uint32_t k_AbortId = k_DcsGroup_Arvo4 | k_DcsDrive_AbortTransfer;
    static constexpr bool k_TracesExchanges = true;
    /// The "NodeId", index and subindex: the head of every object request.
    using Object = Group<Node, U16<0>, U8<1>>;

    static const SExchange k_Exchanges[];
};

// A failed step returns what its answer carried; a written segment may be answered by the code
// alone.
const CGatewayArvo4ToDravoSerialV2::SExchange CGatewayArvo4ToDravoSerialV2::SFamily::k_Exchanges[] = {
    {k_DcsGroup_Arvo4 | k_DcsDrive_ReadObject, 0x60, EStep::Single, 8, 8, &Request<Object>, &ValueAnswer},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedRead, 0x81, EStep::Initiate, 8, k_AnyLength, &Request<Object>,
     &FirstDataAnswer},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SegmentedRead, 0x62, EStep::Segment, 6, 262, &Request<U8<0>, Byte<0>>,
     &CountedSegmentAnswer},
    {k_DcsGroup_Arvo4 | k_DcsDrive_WriteObject, 0x68, EStep::Single, 4, 4, &Request<Object, ExpeditedValue<2, 3>>,
     &CodeAnswer},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedWrite, 0x69, EStep::Initiate, 4, 4, &Request<Object, U32<2>>,
     &CodeAnswer},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SegmentedWrite, 0x6A, EStep::Segment, 4, 6, &Request<SizedSegment<0, 1>>,
     &SizedSegmentAnswer<false>},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SendNMTService, 0x70, EStep::Single, 0, k_AnyLength, &Request<U16<0>, U16<1>>,
     &NmtAnswer<1, uint16_t>},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SendLSSFrame, 0x7A, EStep::Single, 4, k_AnyLength, &Request<FixedBytes<0, 8>>,
     &CodeAnswer},
    {k_DcsGroup_Arvo4 | k_DcsDrive_ReadLSSFrame, 0x7B, EStep::Single, 4, k_AnyLength, &Request<U16<0>>,
     &LssFrameAnswer},
};

CGatewayArvo4ToDravoSerialV2::CGatewayArvo4ToDravoSerialV2()
    : CGatewayDCStoDravoSerialV2(ProfileOf<CGatewayArvo4ToDravoSerialV2, SFamily>())
{}

}  // namespace arvo
