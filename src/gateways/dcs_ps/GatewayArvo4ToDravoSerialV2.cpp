// src/gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h"

namespace arvo {

struct CGatewayArvo4ToDravoSerialV2::SFamily {
    static constexpr std::string_view k_ClassName = "CGatewayArvo4ToDravoSerialV2";
    static constexpr uint32_t k_AbortId = 0x70016;
    static constexpr bool k_TracesExchanges = true;
    /// The "NodeId", index and subindex: the head of every object request.
    using Object = Group<Node, U16<0>, U8<1>>;

    static const SExchange k_Exchanges[];
};

// A failed step returns what its answer carried; a written segment may be answered by the code
// alone.
const CGatewayArvo4ToDravoSerialV2::SExchange CGatewayArvo4ToDravoSerialV2::SFamily::k_Exchanges[] = {
    {0x70010, 0x60, EStep::Single, 8, 8, &Request<Object>, &ValueAnswer},
    {0x70011, 0x81, EStep::Initiate, 8, k_AnyLength, &Request<Object>, &FirstDataAnswer},
    {0x70012, 0x62, EStep::Segment, 6, 262, &Request<U8<0>, Byte<0>>, &CountedSegmentAnswer},
    {0x70013, 0x68, EStep::Single, 4, 4, &Request<Object, ExpeditedValue<2, 3>>, &CodeAnswer},
    {0x70014, 0x69, EStep::Initiate, 4, 4, &Request<Object, U32<2>>, &CodeAnswer},
    {0x70015, 0x6A, EStep::Segment, 4, 6, &Request<SizedSegment<0, 1>>, &SizedSegmentAnswer<false>},
    {0x70020, 0x70, EStep::Single, 0, k_AnyLength, &Request<U16<0>, U16<1>>, &NmtAnswer<1, uint16_t>},
    {0x70040, 0x7A, EStep::Single, 4, k_AnyLength, &Request<FixedBytes<0, 8>>, &CodeAnswer},
    {0x70041, 0x7B, EStep::Single, 4, k_AnyLength, &Request<U16<0>>, &LssFrameAnswer},
};

CGatewayArvo4ToDravoSerialV2::CGatewayArvo4ToDravoSerialV2()
    : CGatewayDCStoDravoSerialV2(ProfileOf<CGatewayArvo4ToDravoSerialV2, SFamily>())
{}

}  // namespace arvo
