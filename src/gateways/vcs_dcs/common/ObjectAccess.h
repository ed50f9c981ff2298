// src/gateways/vcs_dcs/common/ObjectAccess.h
#pragma once

// How a family reaches one object of its device, the part of a family that the object-command
// engine and the CiA 402 profile run on: a command becomes rows of objects (SObjectRow), and the
// family says where a row's object is (no address, a node id or an axis taken from the command)
// and how one value travels to it (expedited, its count checked or not).

#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include <cstdint>

namespace arvo {

class CCommandRoot;
class CErrorInfo;

/// One object of a command: read into a return value, or written from an argument or with a
/// value of its own. A command's rows run in order.
struct SObjectRow {
    uint16_t index;
    uint8_t subIndex;
    uint8_t size;       // bytes, 1 to 4 (a wider row fails "Internal error" unread, unwritten)
    uint8_t parameter;  // the argument (writes) or return value (reads); k_RowFixed: `value` is written
    uint32_t value = 0;
    bool isSigned = false;  // a write the family's protocol marks as signed data
};
/// The parameter of a row that writes its own value.
inline constexpr uint8_t k_RowFixed = 0xFF;

/// Where a command's objects are, beyond the device path: what a family takes from the command
/// (its node, its axis) before the first access. Families that address the device itself leave it
/// empty.
struct SObjectAddress {
    uint8_t node = 0;
    uint8_t axis = 0;
    // The CAN network behind the device that the node is on: the device's CAN port or network
    // id, for the families that reach nodes behind a controller; 0 for the others.
    uint16_t network = 0;
};
/// The address of the device's own objects: no node, no axis.
inline constexpr SObjectAddress k_DeviceObjects{};
/// The address of the objects of node `node` (on the device's own network).
constexpr SObjectAddress ObjectsOfNode(uint8_t node)
{
    return SObjectAddress{.node = node};
}

class CObjectAccess {
public:
    virtual ~CObjectAccess() = default;

    /// Where the command's objects are. Takes the command and its device path; fills `address`. Returns false, with
    /// the family's code in `errorInfo` ("Bad parameter" for a node or axis out of range), when
    /// the command names no object of the device. The default: no address, always true.
    virtual bool AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path, SObjectAddress& address,
                                CErrorInfo& errorInfo) const;
    /// Reads one object of `size` (1 to 4) bytes into `value`, zero-extended; `value` is 0 after a
    /// failure. Returns the read's result; `errorInfo` gets the device's or the family's code
    /// ("Internal error" without a device path).
    virtual bool ReadObjectValue(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                 uint8_t subIndex, uint8_t size, uint32_t& value, CErrorInfo& errorInfo) = 0;
    /// Writes the low `size` (1 to 4) bytes of `value` to one object. Returns the write's result;
    /// `errorInfo` gets the device's or the family's code ("Internal error" without a device path,
    /// "Bad data size received" where the family checks the count written).
    virtual bool WriteObjectValue(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                  uint8_t subIndex, uint8_t size, uint32_t value, CErrorInfo& errorInfo) = 0;
    /// Writes the value of one row: WriteObjectValue of the row's object, unless the family's
    /// protocol carries more of the row (the ARVO's signed-data mark). Returns and reports as
    /// WriteObjectValue.
    virtual bool WriteRowValue(const DeviceLayerPath& path, const SObjectAddress& address, const SObjectRow& row,
                               uint32_t value, CErrorInfo& errorInfo);
    /// Reads an object of any size into `buffer` (at most `length` bytes), segmented above four;
    /// `bytesRead` gets the count. Returns the read's result; "Buffer too small" for an object
    /// larger than the buffer, "Command aborted by user" while the locking mode is set.
    virtual bool ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                 uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                 CErrorInfo& errorInfo) = 0;
    /// Writes `length` bytes of `data` to an object, segmented above four; `bytesWritten` gets the
    /// count. Returns the write's result; "Command aborted by user" while the locking mode is set.
    virtual bool WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                  uint8_t subIndex, const void* data, uint32_t length, uint32_t& bytesWritten,
                                  CErrorInfo& errorInfo) = 0;
    /// Records `code` in `errorInfo` with the family's error producer.
    virtual void ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const = 0;
    /// Whether "GetObject" and "SetObject" take their transfer buffer before they address the
    /// object: then a buffer the memory cannot hold fails "Internal error" before anything else,
    /// and "GetObject" returns the whole zeroed buffer also when the object cannot be addressed.
    /// Takes nothing; the default, false: the buffer after the address.
    virtual bool TakesObjectBufferFirst() const;

    /// The largest byte count a host may give "GetObject" or "SetObject": a larger one is refused
    /// before a buffer is taken or anything is sent, as a buffer that cannot be had is. The
    /// default: any count.
    virtual uint32_t ObjectBufferLimit() const { return UINT32_MAX; }
};

}  // namespace arvo
