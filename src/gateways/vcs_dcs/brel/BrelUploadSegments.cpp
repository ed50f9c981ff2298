// src/gateways/vcs_dcs/brel/BrelUploadSegments.cpp
#include "gateways/vcs_dcs/brel/BrelUploadSegments.h"

#include "core/ErrorCodes.h"
#include "gateways/dcs_ps/SegmentedReadRule.h"
#include "gateways/vcs_dcs/brel/BrelFamily.h"

#include <algorithm>

namespace arvo {

namespace {

// An object larger than the buffer: the transfer still `open` is ended, and the read fails
// rather than pass the object's start as the whole.
bool FailBufferTooSmall(const SBrelUploadSteps& steps, bool open)
{
    if (open) {
        steps.abort();
    }
    steps.report(k_Error_BufferTooSmall);
    return false;
}

}  // namespace

bool ReadBrelUploadSegments(const SBrelUploadSteps& steps, uint8_t* buffer, uint32_t room, bool sizeKnown,
                            uint32_t& bytesRead)
{
    uint32_t remaining = room;
    uint32_t total = 0;
    uint32_t idleSegments = 0;
    bool last = false;
    while (!last && remaining > 0) {
        if (steps.abortedByUser()) {
            return false;
        }
        const SBrelUploadSegment segment = steps.readSegment(buffer + total, remaining);
        last = segment.last;
        if (!segment.read) {
            bytesRead = total;
            return false;
        }
        if (!sizeKnown && segmented_read::ExceedsBuffer(0, segment.carried, remaining)) {
            // The segment holds more than the buffer has room for: the object does not fit.
            bytesRead = total;
            return FailBufferTooSmall(steps, !last);
        }
        // A segment never fills more than the buffer has left, whatever its count says.
        const uint32_t count = std::min(segment.carried, remaining);
        idleSegments = count == 0 ? idleSegments + 1 : 0;
        if (!last && idleSegments >= k_Brel_MaxIdleSegments) {
            steps.abort();
            steps.report(k_Error_CommandFailed);
            bytesRead = total;
            return false;
        }
        total += count;
        remaining -= count;
    }
    bytesRead = total;
    if (!sizeKnown && !segmented_read::HoldsWholeObject(0, total, !last)) {
        // The buffer is full while the device has more: what it holds is only the object's start.
        return FailBufferTooSmall(steps, true);
    }
    if (!last) {
        // The object's length came without the last-segment mark: end the transfer, which would
        // otherwise hold the locks below for a segment nobody asks for.
        steps.abort();
    }
    return true;
}

}  // namespace arvo
