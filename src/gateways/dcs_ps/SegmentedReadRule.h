// src/gateways/dcs_ps/SegmentedReadRule.h
#pragma once

// The one rule by which every family's segmented read decides what its caller gets, whatever
// the path below (serial V1, serial V2, INFOTEAM, CANopen, EtherCAT) and whichever step showed
// the object's size: the whole object, or "buffer too small". A buffer's worth of an object is
// never passed as the object, be it cut from the initiate's answer (which may carry the whole
// object), from a segment, or left when the buffer filled while the device had more.

#include <cstdint>

namespace arvo::segmented_read {

/// True when the device has shown an object longer than the buffer's `room`: by the size it
/// announced (0: none) or by the bytes one answer carried (`sent`).
constexpr bool ExceedsBuffer(uint32_t announcedSize, uint32_t sent, uint32_t room)
{
    return sent > room || announcedSize > room;
}

/// True when the `taken` bytes are the whole object once the segments stop: the announced size
/// reached, or, where none was announced, the device's last segment came.
constexpr bool HoldsWholeObject(uint32_t announcedSize, uint32_t taken, bool deviceHasMore)
{
    return announcedSize != 0 ? taken >= announcedSize : !deviceHasMore;
}

}  // namespace arvo::segmented_read
