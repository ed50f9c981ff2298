// src/drivers/deviceinfo/DeviceInfoClassChain.h
#pragma once

// What every device-info record shares, whatever its family: the class chain
// ("-CMostDerived-...-CRoot-") that tells its kind and type name without run-time type
// information, and record lists that own their records in insertion order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

/// Puts "-" and the class name in front of the chain (the chain starts as "-").
void PrependClassName(std::string& classChain, std::string_view className);
/// True when the chain holds "-name-" (exact, case counts; false for an empty name).
bool ClassChainIsKindOf(const std::string& classChain, std::string_view name);
/// The chain's first entry, the most derived class; empty for a chain without entries.
std::string ClassChainTypeName(const std::string& classChain);

/// The device name of a numbered CAN record: the name alone for the number -1, else the name,
/// a blank and the number in decimal.
std::string NumberedDeviceName(const std::string& name, int32_t number);

/// Records found by an enumeration or kept by a handler; the list owns them.
template <class Record>
using DeviceInfoList = std::vector<std::unique_ptr<Record>>;

/// Deletes every record of the list, in list order, and empties it.
template <class Record>
void DeleteListRecords(DeviceInfoList<Record>& list)
{
    for (std::unique_ptr<Record>& record : list) {
        record.reset();
    }
    list.clear();
}

/// True when the record's type name is the template record's (records of one class).
template <class Record>
bool IsOfTemplateType(const Record& record, const Record& templateRecord)
{
    return record.DeviceInfoTypeName() == templateRecord.DeviceInfoTypeName();
}

}  // namespace arvo
