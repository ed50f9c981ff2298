// src/gateways/vcs_dcs/common/ObjectCommandEngine.cpp
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <vector>

namespace arvo {

namespace {

bool IsFixed(const SObjectRow& row)
{
    return row.parameter == k_RowFixed;
}

// Whether every argument fits its row's object; checked whole before the first write, so that a
// refusal writes nothing.
bool ArgumentsFitRows(const CCommandRoot& command, std::span<const SObjectRow> rows)
{
    return std::all_of(rows.begin(), rows.end(), [&command](const SObjectRow& row) {
        return IsFixed(row) || ArgumentFitsObject(command, row.parameter, row.size);
    });
}

// The bytes "SetObject" writes: "data" itself where it holds the count (a longer one cut), else
// a copy zero-padded to the count.
class CObjectWriteBytes {
public:
    /// Takes them; false for a count above the family's limit or a copy the memory cannot hold.
    bool Take(const CObjectAccess& access, const CCommandRoot& command, uint32_t length)
    {
        if (length > access.ObjectBufferLimit()) {
            return false;
        }
        const std::span<const uint8_t> data = command.GetParameterBytes(2);
        if (length == 0 || data.size() >= length) {
            m_data = length == 0 ? nullptr : data.data();
            return true;
        }
        try {
            m_own.assign(length, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        std::copy(data.begin(), data.end(), m_own.begin());  // fewer bytes than the count
        m_data = m_own.data();
        return true;
    }
    const uint8_t* Data() const { return m_data; }

private:
    const uint8_t* m_data = nullptr;
    std::vector<uint8_t> m_own;
};

}  // namespace

bool object_rows::Refuse(const CObjectAccess& access, CErrorInfo& errorInfo)
{
    access.ReportObjectError(errorInfo, k_Error_Internal);
    return false;
}

bool CObjectCommandEngine::WriteRows(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path,
                                     std::span<const SObjectRow> rows)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    bool result = access.AddressObjects(command, path, address, errorInfo);
    if (result && !ArgumentsFitRows(command, rows)) {
        access.ReportObjectError(errorInfo, k_Error_BadParameter);
        result = false;
    }
    for (auto row = rows.begin(); result && row != rows.end(); ++row) {
        if (!object_rows::HasValueSize(*row)) {
            result = object_rows::Refuse(access, errorInfo);
            break;
        }
        uint32_t value = row->value;
        if (!IsFixed(*row)) {
            value = 0;
            command.GetParameterData(row->parameter, &value, row->size);
        }
        result = access.WriteRowValue(path, address, *row, value, errorInfo);
    }
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

bool CObjectCommandEngine::ReadBits(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path,
                                    uint16_t index, uint8_t subIndex, std::span<const uint8_t> bits)
{
    CErrorInfo errorInfo;
    uint32_t word = 0;
    SObjectAddress address;
    const bool result = access.AddressObjects(command, path, address, errorInfo) &&
                        access.ReadObjectValue(path, address, index, subIndex, 2, word, errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    for (size_t i = 0; i < bits.size(); ++i) {
        const uint32_t flag = (word >> bits[i]) & 1;
        command.SetReturnParameterData(static_cast<int32_t>(i), &flag, sizeof flag);
    }
    return result;
}

bool CObjectCommandEngine::GetObject(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint32_t length = 0;
    command.GetParameterData(0, &index, sizeof index);
    command.GetParameterData(1, &subIndex, sizeof subIndex);
    command.GetParameterData(2, &length, sizeof length);
    // The family's buffer rules, read once.
    const bool bufferFirst = access.TakesObjectBufferFirst();
    const uint32_t limit = access.ObjectBufferLimit();
    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer;
    uint8_t* data = nullptr;  // where the read goes: "data" itself where it can hold the bytes
    // The zeroed bytes the read fills; false when the memory cannot hold them.
    const auto takeBuffer = [&]() {
        if (length > limit) {
            return false;
        }
        try {
            data = ZeroedReturnValue(command, 0, length);
            if (data == nullptr) [[unlikely]] {
                buffer.assign(length, 0);
                data = buffer.data();
            }
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    };
    uint32_t bytesRead = 0;
    bool result = false;
    SObjectAddress address;
    if (bufferFirst && !takeBuffer()) {
        access.ReportObjectError(errorInfo, k_Error_Internal);
    } else if (access.AddressObjects(command, path, address, errorInfo)) {
        if (!bufferFirst && !takeBuffer()) {
            access.ReportObjectError(errorInfo, k_Error_Internal);
        } else {
            try {
                result = access.ReadObjectBytes(path, address, index, subIndex, data, length, bytesRead, errorInfo);
            } catch (const std::bad_alloc&) {
                access.ReportObjectError(errorInfo, k_Error_Internal);
            }
        }
    }
    SetHandledCommandStatus(command, result, errorInfo);
    if (data == nullptr || data == buffer.data()) {
        command.SetReturnParameterData(0, buffer.data(), static_cast<uint32_t>(buffer.size()));
    }
    command.SetReturnParameterData(1, &bytesRead, sizeof bytesRead);
    return result;
}

bool CObjectCommandEngine::SetObject(CObjectAccess& access, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint32_t length = 0;
    command.GetParameterData(0, &index, sizeof index);
    command.GetParameterData(1, &subIndex, sizeof subIndex);
    command.GetParameterData(3, &length, sizeof length);
    CErrorInfo errorInfo;
    uint32_t bytesWritten = 0;
    bool result = false;
    SObjectAddress address;
    CObjectWriteBytes bytes;
    const bool bufferFirst = access.TakesObjectBufferFirst();
    if (bufferFirst && !bytes.Take(access, command, length)) {
        access.ReportObjectError(errorInfo, k_Error_Internal);
    } else if (access.AddressObjects(command, path, address, errorInfo)) {
        // Without the bytes (a count above the limit, or a copy the memory cannot hold) the
        // command fails without a code of its own: "Command failed".
        if (bufferFirst || bytes.Take(access, command, length)) {
            try {
                result = access.WriteObjectBytes(path, address, index, subIndex, bytes.Data(), length, bytesWritten,
                                                 errorInfo);
            } catch (const std::bad_alloc&) {
                result = false;
            }
        }
    }
    SetHandledCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &bytesWritten, sizeof bytesWritten);
    return result;
}

bool CObjectCommandEngine::ReadNameObject(CObjectAccess& access, const DeviceLayerPath& path,
                                          const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                                          std::string& name, CErrorInfo& errorInfo)
{
    constexpr uint32_t kLongName = 256;
    constexpr uint32_t kShortName = 4;
    const auto readName = [&](uint32_t length, CErrorInfo& readError) {
        std::vector<uint8_t> buffer(length + 1, 0);  // a zero byte after the longest name
        uint32_t count = 0;
        if (!access.ReadObjectBytes(path, address, index, subIndex, buffer.data(), length, count, readError) ||
            count > length) {
            return false;
        }
        name.assign(reinterpret_cast<const char*>(buffer.data()));
        return true;
    };
    name.clear();
    CErrorInfo longReadError;
    return readName(kLongName, longReadError) || readName(kShortName, errorInfo);
}

}  // namespace arvo
