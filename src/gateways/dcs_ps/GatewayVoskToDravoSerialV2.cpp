// src/gateways/dcs_ps/GatewayVoskToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayVoskToDravoSerialV2.h"

#include "core/DeviceCommandIds.h"

namespace arvo {

struct CGatewayVoskToDravoSerialV2::SFamily {
    static constexpr uint32_t k_AbortId = k_DcsGroup_Vosk | k_DcsDrive_AbortTransfer;
    static constexpr bool k_TracesExchanges = true;  // YELVO too
    /// The node id byte, index and subindex: the head of every object request.
    using Object = Group<Node, U16<0>, U8<1>>;
    /// The COB-ID and the length (at most 8) of a CAN-frame request.
    using CanFrame = Group<U16<0>, CanLength<1>>;
    // Code, count, control byte and the data, rounded up to the whole 16-bit words a frame carries.
    static constexpr uint32_t k_MaxSegmentAnswer = 6 + 255 + 1;

    static const SExchange k_Exchanges[];
};

// A failed segmented read returns what its answer carried, as ARVO4's does; any other failed step
// hands back no data. A written segment is always answered by the code, the count taken and the
// control byte. "ReadCANFrame" has a "timeout" as well; the request carries none.
const CGatewayVoskToDravoSerialV2::SExchange CGatewayVoskToDravoSerialV2::SFamily::k_Exchanges[] = {
    {k_DcsGroup_Vosk | k_DcsDrive_ReadObject, 0x60, EStep::Single, 8, 8, &Request<Object>, &ValueAnswer},
    {k_DcsGroup_Vosk | k_DcsDrive_InitiateSegmentedRead, 0x81, EStep::Initiate, 8, k_AnyLength, &Request<Object>,
     &FirstDataAnswer},
    {k_DcsGroup_Vosk | k_DcsDrive_SegmentedRead, 0x62, EStep::Segment, 6, k_MaxSegmentAnswer, &Request<U8<0>, Byte<0>>,
     &CountedSegmentAnswer},
    {k_DcsGroup_Vosk | k_DcsDrive_WriteObject, 0x68, EStep::Single, 4, 4, &Request<Object, ExpeditedValue<2, 3>>,
     &CodeAnswer},
    {k_DcsGroup_Vosk | k_DcsDrive_InitiateSegmentedWrite, 0x69, EStep::Initiate, 4, 4, &Request<Object, U32<2>>,
     &CodeAnswer},
    {k_DcsGroup_Vosk | k_DcsDrive_SegmentedWrite, 0x6A, EStep::Segment, 6, 6, &Request<SizedSegment<0, 1>>,
     &SizedSegmentAnswer<true>},
    {k_DcsGroup_Vosk | k_DcsDrive_SendNMTService, 0x70, EStep::Single, 0, k_AnyLength, &Request<Node16, U16<0>>,
     &NmtAnswer<0, uint16_t>},
    {k_DcsGroup_Vosk | k_DcsDrive_SendCANFrame, 0x71, EStep::Single, 4, k_AnyLength, &Request<CanFrame, CanData<2, 1>>,
     &CodeAnswer},
    {k_DcsGroup_Vosk | k_DcsDrive_RequestCANFrame, 0x72, EStep::Single, 4, k_AnyLength, &Request<CanFrame>,
     &CanFrameAnswer<true>, nullptr, k_DcsGroup_Vosk | k_DcsDrive_ReadCANFrame},
    {k_DcsGroup_Vosk | k_DcsDrive_SendLSSFrame, 0x7A, EStep::Single, 4, k_AnyLength, &Request<FixedBytes<0, 8>>,
     &CodeAnswer},
    {k_DcsGroup_Vosk | k_DcsDrive_ReadLSSFrame, 0x7B, EStep::Single, 4, k_AnyLength, &Request<U16<0>>, &LssFrameAnswer},
};

CGatewayVoskToDravoSerialV2::CGatewayVoskToDravoSerialV2()
    : CGatewayVoskToDravoSerialV2("CGatewayVoskToDravoSerialV2", &CreateAs<CGatewayVoskToDravoSerialV2>)
{}

CGatewayVoskToDravoSerialV2::CGatewayVoskToDravoSerialV2(std::string_view className, Create create)
    : CGatewayDCStoDravoSerialV2(
          {className, SFamily::k_Exchanges, SFamily::k_AbortId, create, SFamily::k_TracesExchanges})
{}

}  // namespace arvo
