// src/constants/UsbIdList.cpp
#include "constants/UsbIdList.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace arvo {

namespace {

constexpr std::string_view k_VendorPrefix = "VID_";
constexpr std::string_view k_ProductPrefix = "PID_";
constexpr char k_IdSeparator = '&';
constexpr std::string_view k_HexPrefix = "0x";

bool IsWhiteSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A whole text of hexadecimal digits (an optional "0x" before them) that fits 16 bits.
bool ParseHex16(std::string_view text, uint16_t& value)
{
    if (text.starts_with(k_HexPrefix)) {
        text.remove_prefix(k_HexPrefix.size());
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(),
                                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
        return false;
    }
    uint32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, 16);
    if (error != std::errc{} || end != text.data() + text.size() || parsed > 0xFFFF) {
        return false;
    }
    value = static_cast<uint16_t>(parsed);
    return true;
}

// One id "VID_<hex>&PID_<hex>", already cut out of the text.
bool ParseUsbDeviceId(std::string_view id, uint16_t& vendorId, uint16_t& productId)
{
    id.remove_prefix(k_VendorPrefix.size());
    const size_t separator = id.find(k_IdSeparator);
    if (separator == std::string_view::npos) {
        return false;
    }
    std::string_view product = id.substr(separator + 1);
    if (!product.starts_with(k_ProductPrefix)) {
        return false;
    }
    product.remove_prefix(k_ProductPrefix.size());
    return ParseHex16(id.substr(0, separator), vendorId) && ParseHex16(product, productId);
}

// Cuts the next id (from "VID_" up to white space or the end) out of the remaining text.
bool CutNextUsbDeviceId(std::string_view& remaining, std::string_view& id)
{
    remaining = Trimmed(remaining);
    const size_t start = remaining.find(k_VendorPrefix);
    if (start == std::string_view::npos) {
        return false;
    }
    remaining.remove_prefix(start);
    const auto end = std::find_if(remaining.begin(), remaining.end(), IsWhiteSpace);
    const size_t length = static_cast<size_t>(end - remaining.begin());
    id = remaining.substr(0, length);
    remaining.remove_prefix(length);
    return true;
}

}  // namespace

bool CRegisteredUsbDeviceIdList::RegisterUsbDeviceId(std::string_view driverName, std::string_view idText)
{
    std::lock_guard lock(m_mutex);
    std::string_view remaining = idText;
    std::string_view id;
    while (CutNextUsbDeviceId(remaining, id)) {
        uint16_t vendorId = 0;
        uint16_t productId = 0;
        if (!ParseUsbDeviceId(id, vendorId, productId)) {
            break;
        }
        if (!ContainsLocked(driverName, vendorId, productId)) {
            m_entries.push_back(UsbDeviceId{std::string(driverName), vendorId, productId});
        }
    }
    return true;
}

bool CRegisteredUsbDeviceIdList::GetRegisteredUsbDeviceIds(std::vector<UsbDeviceId>& list) const
{
    std::lock_guard lock(m_mutex);
    list.insert(list.end(), m_entries.begin(), m_entries.end());
    return true;
}

bool CRegisteredUsbDeviceIdList::IsUsbDeviceIdRegistered(std::string_view driverName, uint16_t vendorId,
                                                         uint16_t productId) const
{
    std::lock_guard lock(m_mutex);
    return ContainsLocked(driverName, vendorId, productId);
}

bool CRegisteredUsbDeviceIdList::ContainsLocked(std::string_view driverName, uint16_t vendorId,
                                                uint16_t productId) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const UsbDeviceId& entry) {
        return entry.driverName == driverName && entry.vendorId == vendorId && entry.productId == productId;
    });
}

namespace {

// Highest construction priority: built before and destroyed after the library object and every
// other global, so gateways torn down while the library unloads still find a valid list.
__attribute__((init_priority(101))) CRegisteredUsbDeviceIdList g_registeredUsbDeviceIdList;

}  // namespace

CRegisteredUsbDeviceIdList& RegisteredUsbDeviceIdList()
{
    return g_registeredUsbDeviceIdList;
}

bool RegisterUsbDeviceId(std::string_view driverName, std::string_view idText)
{
    return RegisteredUsbDeviceIdList().RegisterUsbDeviceId(driverName, idText);
}

bool GetRegisteredUsbDeviceIds(std::vector<UsbDeviceId>& list)
{
    return RegisteredUsbDeviceIdList().GetRegisteredUsbDeviceIds(list);
}

bool IsUsbDeviceIdRegistered(std::string_view driverName, uint16_t vendorId, uint16_t productId)
{
    return RegisteredUsbDeviceIdList().IsUsbDeviceIdRegistered(driverName, vendorId, productId);
}

bool SetUsbIgnoreSerialNumberFlags()
{
    return false;
}

}  // namespace arvo
