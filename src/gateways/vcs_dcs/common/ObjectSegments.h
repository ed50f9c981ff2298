// src/gateways/vcs_dcs/common/ObjectSegments.h
#pragma once

// The segment loops of an object transfer above the expedited size, one for each direction, that
// the families' gateways run on their own segment commands: segments go until the device marks
// the last one or the room is full, a device that moves nothing for too long or more than the
// buffer holds is stopped, the host's locking mode ends the transfer at the next segment, and a
// transfer left open is ended. What a family differs in is its values (SSegmentValues: among them
// where its control byte carries a segment's count, its toggle and its last-segment mark) and how
// it runs one segment and the abort on its own commands (SSegmentSteps). The families whose
// segment commands are the drives' (the VOSK, YELVO and ARVO4) share their values and segment steps
// here.

#include "core/ErrorCodes.h"

#include <cstdint>
#include <functional>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
struct DeviceLayerPath;

/// Where a family's segment control byte carries a segment's count, its toggle and the mark of
/// the last segment (or of more to come).
struct SSegmentControl {
    uint8_t countMask = 0;  // the count's bits; 0: the count travels apart
    uint8_t toggleBit = 0;  // 0: no toggle
    uint8_t lastBit = 0;    // set on the last segment (0: `moreBit` marks the others)
    uint8_t moreBit = 0;    // set while more segments follow

    /// The control byte of a segment request (an upload's): the toggle alone.
    constexpr uint8_t Request(bool toggle) const { return toggle ? toggleBit : 0; }
    /// The control byte of a download segment of `count` bytes.
    constexpr uint8_t Download(uint32_t count, bool toggle, bool last) const
    {
        return static_cast<uint8_t>((count & countMask) | Request(toggle) | (last ? lastBit : moreBit));
    }
    /// The count an answer's control byte carries.
    constexpr uint32_t Count(uint8_t control) const { return control & countMask; }
    /// Whether an answer's control byte marks the object's last segment.
    constexpr bool IsLast(uint8_t control) const
    {
        return lastBit != 0 ? (control & lastBit) != 0 : (control & moreBit) == 0;
    }
};

/// The segment control byte the ARVO's newer segment commands and the ARVO2's share: the count in
/// its low six bits, the toggle bit 6, "more to come" bit 7.
inline constexpr SSegmentControl k_ArvoSegmentControl = {.countMask = 0x3F, .toggleBit = 0x40, .moreBit = 0x80};
/// The segment control byte of the drives' segment commands ("SegmentedRead", "SegmentedWrite"
/// of the VOSK, YELVO and ARVO4 groups), on every stack: the toggle bit 0, the last segment bit 1,
/// the count apart.
inline constexpr SSegmentControl k_DriveSegmentControl = {.countMask = 0, .toggleBit = 0x01, .lastBit = 0x02};

/// A family's values of its segment loops.
struct SSegmentValues {
    /// Its segment control byte.
    SSegmentControl control;
    /// The most bytes one download segment carries.
    uint32_t maxSegmentBytes = 0;
    /// Whether the device answers each download segment with the bytes it took (else a segment
    /// counts whole).
    bool countsTaken = false;
    /// Whether, on a device that counts them, what it took sets the pace: a later segment carries
    /// at most what it took before (else the most a segment carries).
    bool pacedByTaken = true;
    /// Segments in a row that move no byte before the transfer is given up (1: the first).
    uint32_t maxIdleSegments = 1;
    /// The family's code of a transfer given up on a segment: one that moved nothing for too
    /// long, a download's last one the device took in part (`shortLastSegmentFails`), one whose
    /// count says more than was sent or asked for (`overTakenFails`, `overCarriedFails`).
    uint32_t failedSegmentCode = k_Error_CommandFailed;
    /// The family's code of a download segment the device says it took more of than it carried
    /// (`overTakenFails`), where it has one of its own (0: `failedSegmentCode`).
    uint32_t overTakenCode = 0;
    /// Whether a download whose last segment the device took only in part fails (else the rest
    /// goes in further segments).
    bool shortLastSegmentFails = false;
    /// Whether a download segment the device says it took more of than it carried fails (else the
    /// count is cut to the segment's).
    bool overTakenFails = false;
    /// Whether an upload segment whose count says more than the buffer has left fails with the
    /// family's code (else an object of no announced size does not fit, "Buffer too small", and
    /// one of an announced size gives what the buffer holds).
    bool overCarriedFails = false;
    /// Whether an upload segment whose count says more than the buffer has left means "Buffer too
    /// small" also where the object's size was announced.
    bool overCarriedTooSmall = false;
    /// Whether an upload segment that failed ends the transfer with the fault abort, where its
    /// answer did not mark the last segment.
    bool failedUploadSegmentAborts = false;
    /// Whether a transfer the host stopped reports the bytes moved before (else the count is not
    /// written).
    bool countsAfterUserAbort = false;
    /// The abort codes the family sends: the host stopped the transfer (locking mode), and the
    /// transfer cannot end well (a buffer too small, a segment that failed).
    uint32_t userAbortCode = 0xFFFFFFFF;
    uint32_t faultAbortCode = 0xFFFFFFFF;
    /// Whether the device layer holds an upload open after its initiate only while the size it
    /// announced is more than the initiate's answer carried (else until the last segment): an
    /// upload that answer ended, or showed too long for the buffer, is then aborted only so.
    bool openAfterInitiateOnlyBelowSize = false;
    /// Whether a transfer a segment ended (the family's code) is aborted with the host's code
    /// rather than the fault code.
    bool failedSegmentAbortsAsUser = false;
    /// How often the abort of the host's stop is tried before the transfer stops anyway (0: a
    /// refused abort lets the transfer go on).
    uint32_t userAbortAttempts = 0;
    /// Whether the first segment step opens the transfer (its request names the object and already
    /// moves data): the host's locking mode is then looked at before each later segment only, so
    /// that an object of one segment goes as a single request does; it goes also for no bytes.
    bool firstSegmentOpens = false;
};

/// What one upload segment brought.
struct SUploadSegment {
    bool read = false;     // the segment read worked
    uint32_t carried = 0;  // the bytes the device says the segment carries
    bool last = false;     // the device marked the object's last segment
};

/// What one download segment did.
struct SDownloadSegment {
    bool written = false;  // the segment write worked
    uint32_t taken = 0;    // the bytes the device says it took (families that count them)
    uint32_t maxNext = 0;  // the most a segment carries from now on, where the device says (0: as before)
};

/// The segment values of the drives' segment commands (k_DriveSegmentControl) as the VOSK and
/// YELVO gateways run them: a write segment carries up to 255 bytes and the device answers it with
/// the bytes it took, which sets the pace. A segment that moves nothing, or that the device says it
/// took more of than it carried, ends the transfer "Bad data size received" at once; a read segment
/// beyond the buffer means the object does not fit, announced size or not, and a failed one not
/// marked the last is aborted. A stop of the host's reports the bytes moved before. Both aborts
/// carry 0xFFFFFFFF.
inline constexpr SSegmentValues k_DriveSegmentValues = {.control = k_DriveSegmentControl,
                                                        .maxSegmentBytes = 255,
                                                        .countsTaken = true,
                                                        .maxIdleSegments = 1,
                                                        .failedSegmentCode = k_Error_BadDataSizeReceived,
                                                        .overTakenFails = true,
                                                        .overCarriedTooSmall = true,
                                                        .failedUploadSegmentAborts = true,
                                                        .countsAfterUserAbort = true};

/// A family's steps of one object's segments, each on its own device-layer command.
struct SSegmentSteps {
    /// Reads the next segment, `toggle` its toggle (false for the first, then alternating); copies
    /// at most `room` of its bytes to `position`. Where the first segment opens the transfer
    /// (`firstSegmentOpens`), the first call is the opening request; so for a write.
    std::function<SUploadSegment(bool toggle, uint8_t* position, uint32_t room)> readSegment;
    /// Writes `count` bytes from `position` as the next segment, `toggle` as for a read, marked last
    /// when `last`.
    std::function<SDownloadSegment(bool toggle, const uint8_t* position, uint32_t count, bool last)> writeSegment;
    /// Ends the transfer on the device with an abort code; true when the abort went through. Its
    /// error is not reported.
    std::function<bool(uint32_t code)> abort;
    /// Whether the host's locking mode is set; read before each segment, so that a change on
    /// another thread stops a long transfer.
    std::function<bool()> locked;
    /// Records a code of the gateway's.
    std::function<void(uint32_t code)> report;
};

/// Reads one upload segment on a drive's "SegmentedRead" command that the caller prepared
/// (`command`, status reset; null: nothing sent, not read): the control byte of `toggle`
/// (k_DriveSegmentControl) and the `room` asked for; the answer's count and last-segment mark,
/// and its bytes to `position`, zero-filled to the count, where the count fits the room (of a
/// segment beyond it nothing is kept). The command's error goes into `errorInfo` (may be null).
SUploadSegment ReadDriveSegment(CCommandRoot* command, const DeviceLayerPath& path, bool toggle, uint8_t* position,
                                uint32_t room, CErrorInfo* errorInfo);
/// Writes one download segment on a drive's "SegmentedWrite" command that the caller prepared
/// (`command`, status reset; null: nothing sent, not written): the control byte of `toggle` and
/// `last` (k_DriveSegmentControl), `count` bytes from `position`; the bytes the device took from
/// its answer. The command's error goes into `errorInfo` (may be null).
SDownloadSegment WriteDriveSegment(CCommandRoot* command, const DeviceLayerPath& path, bool toggle,
                                   const uint8_t* position, uint32_t count, bool last, CErrorInfo* errorInfo);

/// Ends a transfer that cannot end well: the abort with the family's fault code when the
/// transfer is `open`, then `code` recorded. Returns false, the transfer's result.
bool FailSegmentedTransfer(const SSegmentValues& values, const SSegmentSteps& steps, uint32_t code, bool open = true);

/// Reads segments into `buffer` (`room` bytes) until the device's last one; with `sizeKnown`
/// false the object's size is unknown and the room is the buffer's. Where the device announced
/// fewer bytes still to come (`toCome`) than the room holds, the segments stop once they came,
/// each asking for the room. Returns true with the count in `bytesRead`; false when a segment read
/// failed (its code stands), when the host stopped the transfer ("Command aborted by user",
/// `bytesRead` written only where the family counts then), when the object does not fit ("Buffer
/// too small") or when a segment ended the transfer (the family's code).
bool ReadObjectSegments(const SSegmentValues& values, const SSegmentSteps& steps, uint8_t* buffer, uint32_t room,
                        bool sizeKnown, uint32_t& bytesRead, uint32_t toCome = UINT32_MAX);

/// Reads the segments that follow an initiate whose answer carried the object's first `first`
/// bytes, already at the start of `buffer` (`room` bytes), and announced the object's size
/// (`announcedSize`; 0: none). A size or a first part beyond the room fails "Buffer too small",
/// `bytesRead` not written; a first part that is the object, or fills the room where no size was
/// announced, ends the transfer with the family's fault abort and succeeds. Else as
/// ReadObjectSegments, with the first part's bytes in `bytesRead`.
bool ReadSegmentsAfterInitiate(const SSegmentValues& values, const SSegmentSteps& steps, uint8_t* buffer, uint32_t room,
                               uint32_t first, uint32_t announcedSize, uint32_t& bytesRead);

/// Writes `length` bytes of `data` in segments of at most the family's size. Returns true with
/// the count in `bytesWritten`; false when a segment write failed (its code stands, the bytes
/// taken before in `bytesWritten`), when the host stopped the transfer ("Command aborted by
/// user", `bytesWritten` written only where the family counts then) or when a segment ended the
/// transfer (the family's code).
bool WriteObjectSegments(const SSegmentValues& values, const SSegmentSteps& steps, const uint8_t* data, uint32_t length,
                         uint32_t& bytesWritten);

}  // namespace arvo
