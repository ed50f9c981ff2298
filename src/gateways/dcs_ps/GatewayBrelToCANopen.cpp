// src/gateways/dcs_ps/GatewayBrelToCANopen.cpp
#include "gateways/dcs_ps/GatewayBrelToCANopen.h"

#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "gateways/dcs_ps/ParameterAccess.h"

#include <algorithm>
#include <vector>

namespace arvo {

namespace {

using namespace dcs_ps;

// The ARVO command set without its LSS frames (nor login, logout and state).
const CGatewayDCStoCANopen::SFamily k_Brel = CGatewayDCStoCANopen::OwnHandlers(
    "CGatewayBrelToCANopen", k_DcsGroup_Brel, CGatewayDCStoCANopen::ArvoRoutes().first(11));

}  // namespace

CGatewayBrelToCANopen::CGatewayBrelToCANopen() : CGatewayCloneOf(k_Brel)
{}

bool CGatewayBrelToCANopen::Run(EHandler handler, CCommandRoot& command, const SStepContext& step)
{
    using H = EHandler;
    switch (handler) {
    case H::ReadObject:
    case H::InitiateSegmentedRead:
        return Upload(command, step, handler == H::InitiateSegmentedRead);
    case H::WriteObject:
    case H::InitiateSegmentedWrite:
        return Download(command, step, handler == H::InitiateSegmentedWrite);
    case H::SegmentRead:
    case H::SegmentWrite:
        return Segment(command, step, handler == H::SegmentRead);
    case H::AbortTransfer: {
        // No lock: the abort goes out at once and ends this thread's transfer, if it has one.
        static_cast<void>(InitLayerParameterStack(&command));
        SOutcome outcome;
        return EndWithAbort(command, step, Argument<uint8_t>(command, 0),  // the low byte of the 16-bit node
                            ObjectAt(command, 1), outcome);
    }
    default:
        return FrameCommand(command, step, handler);
    }
}

void CGatewayBrelToCANopen::BeginTransfer(const CCommandRoot& command)
{
    m_transfer.node = Argument<uint8_t>(command, k_ArgNode);
    m_transfer.object = ObjectAt(command, k_ArgIndex);
    m_transfer.toggle = 0;
}

// ---- NMT and CAN frames ----

bool CGatewayBrelToCANopen::FrameCommand(CCommandRoot& command, const SStepContext& step, EHandler handler)
{
    return RunLocked(command, false, [&] {
        if (handler == EHandler::RequestCANFrame || handler == EHandler::ReadCANFrame) {
            return ReceiveCanFrame(command, step, handler == EHandler::RequestCANFrame, 1);
        }
        SOutcome outcome;
        if (handler == EHandler::SendNMTService) {
            outcome.stepOk =
                RunNmtService(step, Argument<uint8_t>(command, 2), Argument<uint8_t>(command, 1), outcome.error);
        } else {
            const uint32_t length = std::min<uint32_t>(Argument<uint16_t>(command, 2), 8);
            outcome.stepOk =
                RunSendCanFrame(step, Argument<uint16_t>(command, 1), ArgumentBytes(command, 3, length), outcome.error);
        }
        return FinishFrame(command, outcome);
    });
}

// ---- object access and segmented transfers ----

bool CGatewayBrelToCANopen::Upload(CCommandRoot& command, const SStepContext& step, bool segmented)
{
    return RunLocked(command, false, [&](bool& keep) {
        BeginTransfer(command);  // a read leaves no transfer open: it is not continued
        SUploadAnswer answer;
        SOutcome outcome;
        StartUpload(step, m_transfer.node, m_transfer.object, answer, outcome);
        const bool expedited = (answer.expedited & 1U) != 0;
        uint32_t objectLength = Le32(answer.data);
        if (segmented && Answered(outcome) && expedited) {
            objectLength = KeepExpeditedAnswer(answer);
        } else if (!segmented && Answered(outcome) && !expedited) {
            // A segmented answer to a read: the server's side of it ends here.
            Refuse(step, outcome, m_transfer.node, m_transfer.object, k_SdoAbortWithoutCode, k_Error_Internal);
        }
        const bool result = Finish(command, outcome);
        if (segmented) {
            SetReturn(command, 1, objectLength);
        } else {
            command.SetReturnParameterData(1, answer.data.data(), AnsweredCount(answer));
        }
        keep = segmented && result;  // the segments follow on this thread
        return result;
    });
}

bool CGatewayBrelToCANopen::Download(CCommandRoot& command, const SStepContext& step, bool segmented)
{
    return RunLocked(command, false, [&](bool& keep) {
        BeginTransfer(command);
        SOutcome outcome;
        StartDownload(step, m_transfer.node, !segmented, m_transfer.object, InitiateData(command, 4, segmented),
                      command.GetParameterLength(4), outcome);
        const bool result = Finish(command, outcome);
        keep = segmented && result;
        return result;
    });
}

bool CGatewayBrelToCANopen::Segment(CCommandRoot& command, const SStepContext& step, bool upload)
{
    return RunLocked(command, true, [&](bool& keep) {
        const uint8_t node = m_transfer.node;
        const uint32_t toggle = m_transfer.toggle;
        m_transfer.toggle ^= 1U;
        SOutcome outcome;
        SSegment segment;
        bool last = false;
        bool toggleMatched = false;
        if (upload) {
            ReadSegment(step, node, toggle, segment, outcome);
            last = segment.last;
            toggleMatched = segment.toggle == toggle;
        } else {
            // The application never marks its last segment (the transfer ends with the size its
            // initiate announced), nor is it told what was taken: what does not fill a whole SDO
            // segment waits here for its next one.
            const auto control = Argument<uint8_t>(command, 1);
            const CSdoDownloadSegments::SCarried carried =
                WriteDeviceSegment(step, node, toggle, ArgumentBytes(command, 2), control & k_SegmentCount,
                                   (control & k_LastSegment) != 0, CSdoDownloadSegments::ETail::Held, outcome);
            last = carried.last;
            toggleMatched = carried.toggleMatched;
        }
        CheckToggle(outcome, toggleMatched, step, node, m_transfer.object);
        const bool result = Finish(command, outcome);
        if (upload) {
            SetReturn(command, 1, static_cast<uint8_t>(segment.count | (last ? k_LastSegment : 0)));
            command.SetReturnParameterData(2, segment.data.data(), segment.count);
        }
        keep = result && !last;  // the next segment follows on this thread
        return result;
    });
}

}  // namespace arvo
