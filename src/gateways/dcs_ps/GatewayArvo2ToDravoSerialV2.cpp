// src/gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.h"

namespace arvo {

struct CGatewayArvo2ToDravoSerialV2::SFamily {
    static constexpr std::string_view k_ClassName = "CGatewayArvo2ToDravoSerialV2";
    static constexpr uint32_t k_AbortId = 0x20016;
    static constexpr bool k_TracesExchanges = false;
    /// Index, subindex and the command's node id: the head of every object request.
    using Object = Group<U16<0>, U8<1>, U8<2>>;
    /// The COB-ID and the length (at most 8) of a CAN-frame request.
    using CanFrame = Group<U16<0>, CanLength<1>>;

    static const SExchange k_Exchanges[];
};

// One request serves RequestCANFrame and ReadCANFrame: the read's timeout is not transmitted.
const CGatewayArvo2ToDravoSerialV2::SExchange CGatewayArvo2ToDravoSerialV2::SFamily::k_Exchanges[] = {
    {0x2000E, 0x0E, EStep::Single, 0, k_AnyLength, &Request<U16<0>, U16<1>>, &NmtAnswer<1, uint16_t>},
    {0x20010, 0x10, EStep::Single, 8, 8, &Request<Object>, &ValueAnswer},
    {0x20011, 0x11, EStep::Single, 4, 4, &Request<Object, ExpeditedValue<3, 4>>, &CodeAnswer},
    {0x20012, 0x12, EStep::Initiate, 4, 4, &Request<Object>, &CodeAnswer},
    {0x20013, 0x13, EStep::Initiate, 4, 4, &Request<Object, U32<3>>, &CodeAnswer},
    {0x20014, 0x14, EStep::Segment, 5, 68, &Request<U8<1>, Byte<0>>, &ReadSegmentAnswer},
    {0x20015, 0x15, EStep::Segment, 6, 6, &Request<U8<1>, CountedBytes<2, &MaskedByte<1, k_SegmentCount>>>,
     &WrittenSegmentAnswer},
    {0x20020, 0x20, EStep::Single, 4, k_AnyLength, &Request<CanFrame, CanData<2, 1>>, &CodeAnswer},
    {0x20021, 0x21, EStep::Single, 4, k_AnyLength, &Request<CanFrame>, &CanFrameAnswer<false>, nullptr, 0x20022},
    {0x20030, 0x30, EStep::Single, 4, k_AnyLength, &Request<FixedBytes<0, 8>>, &CodeAnswer},
    {0x20031, 0x31, EStep::Single, 4, k_AnyLength, &Request<U16<0>>, &LssFrameAnswer},
};

CGatewayArvo2ToDravoSerialV2::CGatewayArvo2ToDravoSerialV2()
    : CGatewayDCStoDravoSerialV2(ProfileOf<CGatewayArvo2ToDravoSerialV2, SFamily>())
{}

}  // namespace arvo
