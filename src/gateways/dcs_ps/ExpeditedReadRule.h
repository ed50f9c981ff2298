// src/gateways/dcs_ps/ExpeditedReadRule.h
#pragma once

// The one rule by which every family's read of up to four bytes (one expedited device-layer
// "ReadObject") tells its caller how many bytes came, whatever the path below: the bytes of the
// device's answer, at most the caller's room. The device-to-protocol gateways put exactly those
// into the command's "data": over CANopen the size that the server's answer indicates (four when
// it indicates none), on the serial lines the bytes the device sent. A buffer larger than the
// object thus never counts bytes that never came.

#include "core/CommandRoot.h"

#include <algorithm>
#include <cstdint>

namespace arvo::expedited_read {

/// The bytes read: of the "data" return value at `dataIndex` of the read command that ran, at most
/// `room`.
inline uint32_t Count(const CCommandRoot& command, int32_t dataIndex, uint32_t room)
{
    return std::min(room, command.GetReturnParameterLength(dataIndex));
}

}  // namespace arvo::expedited_read
