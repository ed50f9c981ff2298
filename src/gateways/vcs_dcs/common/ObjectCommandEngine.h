// src/gateways/vcs_dcs/common/ObjectCommandEngine.h
#pragma once

// The one engine of the commands that only move values between their parameters and objects: a
// command is a list of rows (object, sub-index, size, the argument or return it fills), read or
// written in order over the family's object access. The refusals every family shares stand here
// once: an argument wider than its object fails "Bad parameter" before the first write, and the
// first failed access ends the command with its code. A command whose objects the family cannot
// address (CObjectAccess::AddressObjects: no node, no axis) fails with the family's code before
// any access.

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/ParameterInfo.h"
#include "core/ReturnParameter.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace arvo {

class CObjectCommandEngine {
public:
    /// Reads the rows' objects in order, stopping at the first failure, sets the command's status,
    /// then fills every row's return value (0 for one not read; a return wider than its object
    /// zero-extended). Returns whether every read worked; the status carries the first failure's
    /// code, or "Command failed" for a failure without one.
    static bool ReadRows(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path,
                         std::span<const SObjectRow> rows);
    /// Writes the rows in order (each its argument, or its own value for a k_RowFixed row),
    /// stopping at the first failure, and sets the command's status. Once the objects are
    /// addressed, an argument wider than its object fails the command with "Bad parameter" before
    /// anything is written. Returns whether every write worked.
    static bool WriteRows(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path,
                          std::span<const SObjectRow> rows);
    /// Reads the 16-bit word at the object, sets the status and returns each listed bit as a Bool
    /// return value, in list order (0 after a failed read). Returns the read's result.
    static bool ReadBits(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path, uint16_t index,
                         uint8_t subIndex, std::span<const uint8_t> bits);
    /// Fills every row's return value from `values` (one per row, in row order): a return wider
    /// than its object zero-extended.
    static void SetRowReturns(CCommandRoot& command, std::span<const SObjectRow> rows,
                              std::span<const uint32_t> values);
    /// "GetObject": arguments index, sub-index and count; returns "data" (the count's bytes,
    /// zero after what was read, read in place where the return can hold them) and
    /// "nbOfBytesRead". A count that cannot be held, or is above the family's
    /// CObjectAccess::ObjectBufferLimit, fails with "Internal error" before anything is sent;
    /// otherwise the read's code. A family that takes the buffer first
    /// (CObjectAccess::TakesObjectBufferFirst) has it before the address.
    static bool GetObject(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path);
    /// "SetObject": arguments index, sub-index, "data" and count (a shorter "data" zero-padded, a
    /// longer one cut); returns "nbOfBytesWritten". A failure without a code fails "Command failed"
    /// (so does a count above the family's ObjectBufferLimit, unsent); a family that takes the
    /// buffer first fails "Internal error" for one the memory cannot hold.
    static bool SetObject(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path);

    /// The most rows one command may have: a longer list is read or written no further.
    static constexpr size_t k_MaxRows = 8;

    /// The read of a device's name object on the addressed objects: up to 256 bytes and, when
    /// that fails (a device without segmented transfer), its first four. `name` gets the text up
    /// to the first zero byte (empty after a failure). Returns whether either read worked;
    /// `errorInfo` gets the short read's code.
    static bool ReadNameObject(CObjectAccess& access, const DeviceLayerPath& path, const SObjectAddress& address,
                               uint16_t index, uint8_t subIndex, std::string& name, CErrorInfo& errorInfo);

    /// The frame of a family's handler that is more than rows: addresses the command's objects
    /// (CObjectAccess::AddressObjects), then runs `step(address, errorInfo)`, then sets the
    /// command's status from the result and `errorInfo`. Returns the step's result; false, the
    /// step not run, when the objects cannot be addressed (the status carries the family's code).
    /// A failure without a code gets "Command failed".
    template <class Step>
    static bool RunAddressed(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path,
                             const Step& step)
    {
        CErrorInfo errorInfo;
        SObjectAddress address;
        const bool result = access.AddressObjects(command, path, address, errorInfo) && step(address, errorInfo);
        SetHandledCommandStatus(command, result, errorInfo);
        return result;
    }

    /// The return value `index` made `length` zero bytes for a read to fill in place (no buffer of
    /// its own, no copy after). Returns where they go; null where the return cannot hold them so
    /// (no such return, a fixed-size one, length 0). Throws std::bad_alloc when the memory cannot
    /// be had. Inline: a family's object read takes it on every call.
    static uint8_t* ZeroedReturnValue(CCommandRoot& command, int32_t index, uint32_t length)
    {
        // The stand-in of a missing return is told apart with one compare, a null test spared.
        CReturnParameter* parameter = command.GetParameterInfo().FindReturnParameterOrNone(index);
        return !CParameterInfo::IsNone(parameter) ? parameter->MakeZeroedValue(length) : nullptr;
    }
};

namespace object_rows {

/// Whether the row's value travels in 32 bits: a wider (or empty) object is no row of the engine.
constexpr bool HasValueSize(const SObjectRow& row)
{
    return row.size >= 1 && row.size <= sizeof(uint32_t);
}
/// A row the engine cannot carry: "Internal error" recorded in `errorInfo`, nothing read or
/// written for it. Returns false.
bool Refuse(const CObjectAccess& access, CErrorInfo& errorInfo);

}  // namespace object_rows

// Inline: the reads of a family's value commands run it on every call, their rows often known
// when the program is built.
inline bool CObjectCommandEngine::ReadRows(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path,
                                           std::span<const SObjectRow> rows)
{
    CErrorInfo errorInfo;
    std::array<uint32_t, k_MaxRows> values{};
    const size_t count = std::min(rows.size(), values.size());
    SObjectAddress address;
    bool result = access.AddressObjects(command, path, address, errorInfo);
    for (size_t i = 0; i < count && result; ++i) {
        result = object_rows::HasValueSize(rows[i]) || object_rows::Refuse(access, errorInfo);
        result = result && access.ReadObjectValue(path, address, rows[i].index, rows[i].subIndex, rows[i].size,
                                                  values[i], errorInfo);
    }
    SetHandledCommandStatus(command, result, errorInfo);
    SetRowReturns(command, rows.first(count), std::span<const uint32_t>(values).first(count));
    return result;
}

inline void CObjectCommandEngine::SetRowReturns(CCommandRoot& command, std::span<const SObjectRow> rows,
                                                std::span<const uint32_t> values)
{
    for (size_t i = 0; i < rows.size() && i < values.size(); ++i) {
        // A 4-byte object fills its return whole: its width a constant, the copy folds.
        if (rows[i].size >= sizeof values[i]) {
            command.SetReturnParameterData(rows[i].parameter, &values[i], sizeof values[i]);
            continue;
        }
        // A return value wider than its object (a 2-byte count returned as UInt32) is zero-extended.
        const uint32_t width =
            std::clamp<uint32_t>(command.GetReturnParameterLength(rows[i].parameter), rows[i].size, sizeof values[i]);
        command.SetReturnParameterData(rows[i].parameter, &values[i], width);
    }
}

/// Table handlers of a family's dispatch over the engine: `Rows` read into the returns, or
/// written from the arguments (and fixed values). Gateway derives from CObjectAccess.
template <class Gateway, const auto& Rows>
bool ReadsRows(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::ReadRows(gateway, command, path, Rows);
}
template <class Gateway, const auto& Rows>
bool WritesRows(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::WriteRows(gateway, command, path, Rows);
}

/// A table handler over ReadBits: the 16-bit word at Index/SubIndex read into one Bool return
/// per listed bit of `Bits`. Takes and returns as ReadBits; Gateway derives from CObjectAccess.
template <class Gateway, uint16_t Index, uint8_t SubIndex, const auto& Bits>
bool ReadsBits(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::ReadBits(gateway, command, path, Index, SubIndex, Bits);
}

}  // namespace arvo
