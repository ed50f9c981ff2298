// src/ethercat/ps_i/EtherCatValueBytes.h
#pragma once

// A parameter's bytes in place, as the EtherCAT gateways pass the fields of their pre-built
// commands: read by the rule of CParameterBase::GetValue (the first bytes, zeros where the value
// is shorter) without the copy through a sized buffer, and set only when they change (such a
// command keeps its values from call to call, and most fields of one message repeat the last's).
// Inlined at every field, where sizes are mostly constants: a call per field cost more than the
// copy (the gateways access some hundred fields a call).

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/ReturnParameter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace arvo::ethercat {

// Copies `size` bytes of `value` into `out`, zeros beyond its end.
[[gnu::always_inline]] inline void CopyValueBytes(std::span<const uint8_t> value, uint8_t* out, size_t size)
{
    if (size == 0) {
        return;
    }
    if (value.size() >= size) {
        std::memcpy(out, value.data(), size);  // of a constant size where inlined: no call
        return;
    }
    if (!value.empty()) {
        std::memcpy(out, value.data(), value.size());
    }
    std::fill(out + value.size(), out + size, uint8_t{0});
}

// The SDO part of the header-bound shapes: command byte, index, subindex, the 32-bit word.
inline constexpr size_t k_SdoHeaderBytes = 8;

// The eight header bytes at `from` as the whole of `to`: in one word where `to` holds eight bytes
// already (the last message's of the same shape), else assigned.
template <class Bytes>
[[gnu::always_inline]] inline void AssignSdoHeaderBytes(Bytes& to, const uint8_t* from)
{
    if (to.size() == k_SdoHeaderBytes) {
        std::memcpy(to.data(), from, k_SdoHeaderBytes);
    } else {
        to.assign(from, from + k_SdoHeaderBytes);
    }
}

// Whether `value` holds exactly these bytes. A compare of the whole, which for a field of a
// constant width folds to one load and compare where inlined (a byte loop stayed a loop).
[[gnu::always_inline]] inline bool HoldsValueBytes(std::span<const uint8_t> value, const uint8_t* data, size_t length)
{
    return value.size() == length && (length == 0 || std::memcmp(value.data(), data, length) == 0);
}

// The value read into a Value, as GetValue into one would give it.
template <class Value>
[[gnu::always_inline]] inline Value LoadValueBytes(std::span<const uint8_t> value)
{
    Value number{};
    CopyValueBytes(value, reinterpret_cast<uint8_t*>(&number), sizeof(number));
    return number;
}

// A return value's bytes in place; none without that return value.
[[gnu::always_inline]] inline std::span<const uint8_t> ReturnValueBytes(CCommandRoot& command, int32_t index)
{
    return command.GetReturnParameterBytes(index);
}

// The value set to these bytes unless it holds them already (nothing without the value): one
// lookup of the value for the compare and the set.
[[gnu::always_inline]] inline void SetValueBytesIfChanged(CParameterBase* value, const uint8_t* data, size_t length)
{
    if (value != nullptr && !HoldsValueBytes(value->GetValueBytes(), data, length)) {
        value->SetValue(data, static_cast<uint32_t>(length));
    }
}

// SetParameterData / SetReturnParameterData unless the value holds these bytes already.
[[gnu::always_inline]] inline void SetArgumentBytes(CCommandRoot& command, int32_t index, const uint8_t* data, size_t length)
{
    SetValueBytesIfChanged(command.GetParameter(index), data, length);
}
[[gnu::always_inline]] inline void SetReturnBytes(CCommandRoot& command, int32_t index, const uint8_t* data, size_t length)
{
    SetValueBytesIfChanged(command.GetReturnParameter(index), data, length);
}

// Typed forms of the above for the fields of an EtherCAT command, by value.
template <class Value>
[[gnu::always_inline]] inline Value Argument(const CCommandRoot& command, int32_t index)
{
    return LoadValueBytes<Value>(command.GetParameterBytes(index));
}
[[gnu::always_inline]] inline void CopyArgument(const CCommandRoot& command, int32_t index, uint8_t* out, size_t size)
{
    CopyValueBytes(command.GetParameterBytes(index), out, size);
}
template <class Value>
[[gnu::always_inline]] inline void SetArgument(CCommandRoot& command, int32_t index, Value value)
{
    SetArgumentBytes(command, index, reinterpret_cast<const uint8_t*>(&value), sizeof(value));
}
template <class Value>
[[gnu::always_inline]] inline void Return(CCommandRoot& command, int32_t index, Value value)
{
    SetReturnBytes(command, index, reinterpret_cast<const uint8_t*>(&value), sizeof(value));
}

// The command's error info into `errorInfo`, as GetErrorInfo gives it. A command that ran
// without error, handing its error to an empty error info (nearly every command of a call), has
// nothing to copy: that is told inline here, where GetErrorInfo's own test would take the path
// to the release of a non-empty error info, which the compiler lays out as unlikely.
[[gnu::always_inline]] inline void TakeErrorInfo(const CCommandRoot& command, CErrorInfo& errorInfo)
{
    uint32_t storedCode = 0;
    if (!errorInfo.IsEmpty() || command.GetErrorCode(&storedCode)) {
        command.GetErrorInfo(&errorInfo);
    }
}

// The returns every mailbox answer shares: its datagram header (0 to 5), then its mailbox
// header's length, address, priority and type count (6 to 9).
template <class Header, class Fields>
[[gnu::always_inline]] inline void ReturnMailboxHead(CCommandRoot& command, const Header& header, const Fields& fields)
{
    Return(command, 0, header.command);
    Return(command, 1, header.index);
    Return(command, 2, header.adp);
    Return(command, 3, header.ado);
    Return(command, 4, header.lengthWord);
    Return(command, 5, header.irq);
    Return(command, 6, fields.mailboxLength);
    Return(command, 7, fields.mailboxAddress);
    Return(command, 8, fields.priority);
    Return(command, 9, fields.typeCount);
}

}  // namespace arvo::ethercat
