// src/gateways/dcs_ps/GatewayPeliraToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayPeliraToDravoSerialV2.h"

#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"

#include <algorithm>

namespace arvo {

struct CGatewayPeliraToDravoSerialV2::SFamily {
    static constexpr std::string_view k_ClassName = "CGatewayPeliraToDravoSerialV2";
    static constexpr uint32_t k_AbortId = k_DcsGroup_Pelira | k_DcsEsc_AbortTransfer;
    static constexpr bool k_TracesExchanges = false;
    /// A node byte (0; 1 in the initiate read), index and subindex: the head of an object request.
    template <uint8_t NodeByte>
    using Object = Group<Byte<NodeByte>, U16<0>, U8<1>>;
    // Code, length byte, control byte and at most 255 data bytes, padded to whole words.
    static constexpr uint32_t k_MaxSegmentBytes = 255;
    static constexpr uint32_t k_MaxSegmentAnswer = 4 + 2 + k_MaxSegmentBytes + 1;

    /// Complete access is not offered: the hidden "completeAccess" argument must be 0.
    static uint32_t RefuseCompleteAccess(const CCommandRoot& command)
    {
        return dcs_ps::Argument<uint8_t>(command, 3) != 0 ? k_Error_FunctionNotSupported : 0;
    }
    static uint8_t ReadToggle(const CCommandRoot& command)
    {
        return static_cast<uint8_t>(dcs_ps::Argument<uint8_t>(command, 0) & k_LengthSegmentToggle);
    }
    static uint8_t WriteLength(const CCommandRoot& command)
    {
        return static_cast<uint8_t>(std::min<uint32_t>(dcs_ps::Argument<uint32_t>(command, 2), k_MaxSegmentBytes));
    }
    /// Bit 1 carries the more-segments flag, as this controller reads it in a written segment.
    static uint8_t WriteControl(const CCommandRoot& command)
    {
        const bool more = (dcs_ps::Argument<uint8_t>(command, 1) & 1) != 0;
        return static_cast<uint8_t>((more ? k_LengthSegmentEnd : 0) |
                                    (dcs_ps::Argument<uint8_t>(command, 0) & k_LengthSegmentToggle));
    }

    /// A refusing controller may answer with its code alone; a success brings the complete size,
    /// then optionally a count byte and the object's first data.
    static bool InitiateReadAnswer(SReply& reply, CCommandRoot& command, const Bytes& /*request*/)
    {
        uint32_t completeSize = 0;
        uint8_t count = 0;
        Bytes data;
        if (reply.controllerCode == 0 && reply.TakeLittleEndian(completeSize) && reply.Remaining() > 0) {
            reply.Take(&count, 1);
            count = static_cast<uint8_t>(std::min<size_t>(count, reply.Remaining()));  // only the bytes that came
            reply.TakeBytes(count, data);
        }
        Report(command, reply, {completeSize, uint32_t{count}, data});
        return reply.result && count < completeSize;
    }
    static bool SegmentReadAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
    {
        uint8_t length = 0;
        uint8_t answered = 0;
        Bytes data;
        TakeLengthSegment(reply, request[0], length, answered, data);
        const bool more = (answered & k_LengthSegmentEnd) == 0;
        Report(command, reply, {static_cast<uint8_t>(more), uint32_t{length}, data});
        return reply.result && more;
    }
    static bool SegmentWriteAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
    {
        uint8_t written = 0;
        uint8_t answered = 0;
        TakeSegmentHeader(reply, request[1], written, answered);
        Report(command, reply, {uint32_t{written}});
        return reply.result && (request[1] & k_LengthSegmentEnd) != 0;
    }

    static const SExchange k_Exchanges[];
};

const CGatewayPeliraToDravoSerialV2::SExchange CGatewayPeliraToDravoSerialV2::SFamily::k_Exchanges[] = {
    {k_DcsGroup_Pelira | k_DcsEsc_ReadObject, 0x60, EStep::Single, 8, 8, &Request<Object<0>>, &ValueAnswer,
     &RefuseCompleteAccess},
    {k_DcsGroup_Pelira | k_DcsEsc_WriteObject, 0x68, EStep::Single, 4, 4, &Request<Object<0>, ExpeditedValue<2, 3>>,
     &CodeAnswer},
    {k_DcsGroup_Pelira | k_DcsEsc_InitiateSegmentedRead, 0x61, EStep::Initiate, 4, k_AnyLength, &Request<Object<1>>,
     &InitiateReadAnswer, &RefuseCompleteAccess},
    {k_DcsGroup_Pelira | k_DcsEsc_InitiateSegmentedWrite, 0x69, EStep::Initiate, 4, 4, &Request<Object<0>, U32<2>>,
     &SizesAnswer<k_MaxSegmentBytes>},
    {k_DcsGroup_Pelira | k_DcsEsc_SegmentRead, 0x62, EStep::Segment, 4, k_MaxSegmentAnswer,
     &Request<Computed<&ReadToggle>, Byte<0>>, &SegmentReadAnswer},
    {k_DcsGroup_Pelira | k_DcsEsc_SegmentWrite, 0x6A, EStep::Segment, 4, 6,
     &Request<Computed<&WriteLength>, Computed<&WriteControl>, CountedBytes<3, &WriteLength>>, &SegmentWriteAnswer},
};

CGatewayPeliraToDravoSerialV2::CGatewayPeliraToDravoSerialV2()
    : CGatewayDCStoDravoSerialV2(ProfileOf<CGatewayPeliraToDravoSerialV2, SFamily>())
{}

}  // namespace arvo
