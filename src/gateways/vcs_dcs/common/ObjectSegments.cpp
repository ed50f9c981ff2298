// src/gateways/vcs_dcs/common/ObjectSegments.cpp
#include "gateways/vcs_dcs/common/ObjectSegments.h"

#include "core/CommandRoot.h"
#include "gateways/dcs_ps/SegmentedReadRule.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include <algorithm>

namespace arvo {

namespace {

// True, with "Command aborted by user" recorded, when the locking mode is set and the transfer's
// abort went through (a failed abort lets the segment go, as the transfer is still open); then a
// family that counts the bytes moved before has `total` in `count`.
bool AbortedByUser(const SSegmentValues& values, const SSegmentSteps& steps, uint32_t total, uint32_t& count)
{
    if (!steps.locked()) {
        return false;
    }
    if (values.userAbortAttempts == 0) {
        if (!steps.abort(values.userAbortCode)) {
            return false;
        }
    } else {
        // Given up after a few refused aborts: the host asked to stop, and stopping it is.
        for (uint32_t attempt = 0; attempt < values.userAbortAttempts && !steps.abort(values.userAbortCode);
             ++attempt) {
        }
    }
    if (values.countsAfterUserAbort) {
        count = total;
    }
    steps.report(k_Error_CommandAbortedByUser);
    return true;
}

// Ends a transfer a segment made fail: the abort, then the family's code recorded (`code`, where
// the family has one of its own for the case).
bool FailSegment(const SSegmentValues& values, const SSegmentSteps& steps, uint32_t code = 0)
{
    static_cast<void>(steps.abort(values.failedSegmentAbortsAsUser ? values.userAbortCode : values.faultAbortCode));
    steps.report(code != 0 ? code : values.failedSegmentCode);
    return false;
}

}  // namespace

SUploadSegment ReadDriveSegment(CCommandRoot* command, const DeviceLayerPath& path, bool toggle, uint8_t* position,
                                uint32_t room, CErrorInfo* errorInfo)
{
    SUploadSegment segment;
    if (command == nullptr) {
        return segment;
    }
    const uint8_t control = k_DriveSegmentControl.Request(toggle);
    command->SetParameterData(0, &control, sizeof control);
    command->SetParameterData(1, &room, sizeof room);
    segment.read = RunDeviceCommand(*command, path, errorInfo);
    uint8_t answered = 0;
    command->GetReturnParameterData(1, &answered, sizeof answered);
    segment.last = k_DriveSegmentControl.IsLast(answered);
    command->GetReturnParameterData(2, &segment.carried, sizeof segment.carried);
    if (segment.read && segment.carried <= room) {
        // A count beyond the room fails the read: nothing of such a segment is kept.
        CopyReturnedBytes(*command, 3, position, segment.carried);
    }
    return segment;
}

SDownloadSegment WriteDriveSegment(CCommandRoot* command, const DeviceLayerPath& path, bool toggle,
                                   const uint8_t* position, uint32_t count, bool last, CErrorInfo* errorInfo)
{
    SDownloadSegment segment;
    if (command == nullptr) {
        return segment;
    }
    const uint8_t control = k_DriveSegmentControl.Download(count, toggle, last);
    command->SetParameterData(0, &control, sizeof control);
    command->SetParameterData(1, position, count);
    segment.written = RunDeviceCommand(*command, path, errorInfo);
    command->GetReturnParameterData(2, &segment.taken, sizeof segment.taken);
    return segment;
}

bool FailSegmentedTransfer(const SSegmentValues& values, const SSegmentSteps& steps, uint32_t code, bool open)
{
    if (open) {
        static_cast<void>(steps.abort(values.faultAbortCode));
    }
    steps.report(code);
    return false;
}

bool ReadObjectSegments(const SSegmentValues& values, const SSegmentSteps& steps, uint8_t* buffer, uint32_t room,
                        bool sizeKnown, uint32_t& bytesRead, uint32_t toCome)
{
    uint32_t remaining = room;
    uint32_t total = 0;
    uint32_t idleSegments = 0;
    bool last = false;
    bool toggle = false;  // a failed segment ends the transfer, so the toggle alternates per call

    // The host's stop is looked at once the transfer is open; an opening request goes even for no
    // bytes.
    bool opened = !values.firstSegmentOpens;
    while (!last && (remaining > 0 || !opened) && total < toCome) {
        if (opened && AbortedByUser(values, steps, total, bytesRead)) {
            return false;
        }
        const SUploadSegment segment = steps.readSegment(toggle, buffer + total, remaining);
        toggle = !toggle;
        opened = true;
        last = segment.last;
        if (!segment.read) {
            bytesRead = total;
            if (values.failedUploadSegmentAborts && !last) {
                static_cast<void>(steps.abort(values.faultAbortCode));
            }
            return false;
        }
        if (values.overCarriedFails && segment.carried > remaining) {
            // A count beyond what was asked for is no valid answer: the transfer cannot end well.
            bytesRead = total;
            return FailSegment(values, steps);
        }
        if ((!sizeKnown || values.overCarriedTooSmall) &&
            segmented_read::ExceedsBuffer(0, segment.carried, remaining)) {
            // The segment holds more than the buffer has room for: the object does not fit.
            bytesRead = total;
            return FailSegmentedTransfer(values, steps, k_Error_BufferTooSmall, !last);
        }
        // A segment never fills more than the buffer has left, whatever its count says.
        const uint32_t count = std::min(segment.carried, remaining);
        idleSegments = count == 0 ? idleSegments + 1 : 0;
        if (!last && idleSegments >= values.maxIdleSegments) {
            bytesRead = total;
            return FailSegment(values, steps);
        }
        total += count;
        remaining -= count;
    }
    bytesRead = total;
    if (!sizeKnown && !segmented_read::HoldsWholeObject(0, total, !last)) {
        // The buffer is full while the device has more: what it holds is only the object's start.
        return FailSegmentedTransfer(values, steps, k_Error_BufferTooSmall);
    }
    if (!last) {
        // The object's length came without the last-segment mark: end the transfer, which would
        // otherwise hold the locks below for a segment nobody asks for.
        static_cast<void>(steps.abort(values.faultAbortCode));
    }
    return true;
}

bool ReadSegmentsAfterInitiate(const SSegmentValues& values, const SSegmentSteps& steps, uint8_t* buffer, uint32_t room,
                               uint32_t first, uint32_t announcedSize, uint32_t& bytesRead)
{
    const bool open = !values.openAfterInitiateOnlyBelowSize || first < announcedSize;
    if (segmented_read::ExceedsBuffer(announcedSize, first, room)) {
        // The first answer may hold the whole object: cut to the buffer, it is not the object.
        return FailSegmentedTransfer(values, steps, k_Error_BufferTooSmall, open);
    }
    const bool sizeKnown = announcedSize != 0;
    if (first >= room || (sizeKnown && first >= announcedSize)) {
        // No segment follows: the transfer still open below is ended.
        if (open) {
            static_cast<void>(steps.abort(values.faultAbortCode));
        }
        bytesRead = first;
        return true;
    }
    uint32_t count = 0;
    const bool result = ReadObjectSegments(values, steps, buffer + first, room - first, sizeKnown, count,
                                           sizeKnown ? announcedSize - first : UINT32_MAX);
    bytesRead = first + count;
    return result;
}

bool WriteObjectSegments(const SSegmentValues& values, const SSegmentSteps& steps, const uint8_t* data, uint32_t length,
                         uint32_t& bytesWritten)
{
    uint32_t total = 0;
    uint32_t maxSegment = values.maxSegmentBytes;
    uint32_t count = std::min(length, maxSegment);
    uint32_t idleSegments = 0;
    bool toggle = false;  // as for a read
    bool opened = !values.firstSegmentOpens;
    while (total < length || !opened) {
        if (opened && AbortedByUser(values, steps, total, bytesWritten)) {
            return false;
        }
        const bool last = total + count >= length;
        const SDownloadSegment segment = steps.writeSegment(toggle, data + total, count, last);
        toggle = !toggle;
        opened = true;
        if (!segment.written) {
            bytesWritten = total;
            return false;
        }
        if (values.countsTaken && values.overTakenFails && segment.taken > count) {
            // More than was sent is no valid answer: it would move the position past the data.
            bytesWritten = total;
            return FailSegment(values, steps, values.overTakenCode);
        }
        const uint32_t taken = values.countsTaken ? std::min(segment.taken, count) : count;
        total += taken;
        idleSegments = taken == 0 ? idleSegments + 1 : 0;
        if (total < length && ((last && values.shortLastSegmentFails) || idleSegments >= values.maxIdleSegments)) {
            // The device took less than the last segment, or nothing for too long: the transfer
            // cannot end well.
            bytesWritten = total;
            return FailSegment(values, steps);
        }
        if (segment.maxNext != 0) {
            maxSegment = segment.maxNext;
        }
        // Where the device sets the pace, a later segment carries at most what it took before.
        const uint32_t pace = values.pacedByTaken ? std::max<uint32_t>(taken, 1) : maxSegment;
        count = std::min({length - total, maxSegment, pace});
    }
    bytesWritten = total;
    return true;
}

}  // namespace arvo
