// src/gateways/vcs_dcs/brel/BrelUploadSegments.h
#pragma once

// The segment loop of an object upload on the ARVO P of both generations: segments are read
// until the device marks the last one or the room is full, a device that sends nothing for too
// long or more than the buffer holds is stopped, and a transfer left open is ended. How one
// segment is read, aborted and reported is the generation's (its segment commands differ).

#include <cstdint>
#include <functional>

namespace arvo {

/// What one device segment of an upload brought.
struct SBrelUploadSegment {
    bool read = false;     // the segment read worked
    uint32_t carried = 0;  // the bytes the device says the segment carries
    bool last = false;     // the device marked the object's last segment
};

/// A generation's steps of one upload.
struct SBrelUploadSteps {
    /// True, with "Command aborted by user" recorded, when the host stopped the transfer.
    std::function<bool()> abortedByUser;
    /// Reads the next segment; copies at most `room` of its bytes to `position`.
    std::function<SBrelUploadSegment(uint8_t* position, uint32_t room)> readSegment;
    /// Ends the transfer on the device; its answer is not reported.
    std::function<void()> abort;
    /// Records a code of the gateway's.
    std::function<void(uint32_t code)> report;
};

/// Reads segments into `buffer` (`room` bytes) until the device's last one; with `sizeKnown`
/// false the object's size is unknown and the room is the buffer's. Returns true with the count
/// in `bytesRead`; false when a segment read failed (its code stands), when the host stopped the
/// transfer ("Command aborted by user", `bytesRead` not written), when the object does not fit
/// ("Buffer too small") or when the device sent nothing for too long ("Command failed").
bool ReadBrelUploadSegments(const SBrelUploadSteps& steps, uint8_t* buffer, uint32_t room, bool sizeKnown,
                            uint32_t& bytesRead);

}  // namespace arvo
