// src/constants/UsbIdList.h
#pragma once

// The USB vendor and product ids that the USB driver gateways look for. A gateway registers the
// ids of its driver when it is given its driver name and reads the list back when it builds or
// refreshes its device list. The list lives as long as the library, only grows, keeps insertion
// order and holds no (driver name, vendor id, product id) twice.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

// One registered id of one driver.
struct UsbDeviceId {
    std::string driverName;  // compared byte for byte, letter case included
    uint16_t vendorId = 0;
    uint16_t productId = 0;

    bool operator==(const UsbDeviceId&) const = default;
};

// The list with its guard: gateways may take their driver names on several threads at once.
class CRegisteredUsbDeviceIdList {
public:
    // Registers every id of a text such as "VID_0403&PID_6001 VID_0403&PID_6010" (ids separated
    // by white space, hexadecimal numbers) that the driver has not registered yet. Stops at the
    // first id that does not parse or when no "VID_" is left; what came before stays. Returns 1.
    bool RegisterUsbDeviceId(std::string_view driverName, std::string_view idText);

    // Appends a copy of every entry, in list order, to the caller's list. Returns 1.
    bool GetRegisteredUsbDeviceIds(std::vector<UsbDeviceId>& list) const;

    // True when exactly this driver name has registered both ids.
    bool IsUsbDeviceIdRegistered(std::string_view driverName, uint16_t vendorId, uint16_t productId) const;

private:
    bool ContainsLocked(std::string_view driverName, uint16_t vendorId, uint16_t productId) const;

    mutable std::mutex m_mutex;
    std::vector<UsbDeviceId> m_entries;
};

// The process-wide list, built before and torn down after every other global of the library.
CRegisteredUsbDeviceIdList& RegisteredUsbDeviceIdList();

// The operations of the USB driver gateways on the process-wide list.
bool RegisterUsbDeviceId(std::string_view driverName, std::string_view idText);
bool GetRegisteredUsbDeviceIds(std::vector<UsbDeviceId>& list);
bool IsUsbDeviceIdRegistered(std::string_view driverName, uint16_t vendorId, uint16_t productId);

// Asking the operating system not to tell devices apart by serial number is a machine-wide
// setting elsewhere; on Linux there is no such setting and the library never writes system
// configuration, so this does nothing and reports false (its callers ignore the result).
bool SetUsbIgnoreSerialNumberFlags();

}  // namespace arvo
