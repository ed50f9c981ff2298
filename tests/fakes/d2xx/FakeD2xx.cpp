// tests/fakes/d2xx/FakeD2xx.cpp
// A stand-in D2XX library for the tests: devices that the test adds (serial number, ids, location
// id), each a loopback or a queue the test fills, with every write call's size recorded. Tests
// reach the control calls (FakeD2xx_...) through the library they loaded, so the driver handle
// and the test share one state.

#include "drivers/D2xxApi.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace arvo::d2xx;

namespace {

struct SDevice {
    std::string serialNumber;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint32_t locationId = 0;
    bool present = true;
    bool open = false;
    bool loopback = false;
    uint32_t moveLimit = 0xFFFFFFFF;  // most bytes one read or write call moves
    uint32_t phantomBytes = 0;        // queued bytes the status reports but reads never give
    uint32_t baudrate = 0;
    uint32_t readTimeoutMs = 0;
    std::deque<uint8_t> received;      // what reads give
    std::vector<uint32_t> writeSizes;  // bytes asked for by each write call
    std::vector<uint8_t> written;
    uint16_t eepromVendorId = 0x0403;
    uint16_t eepromProductId = 0x6001;
    std::string manufacturer = "Dravo";
    std::string description = "Dravo bridge";
    uint8_t useD2xxDriver = 1;
};

std::mutex g_mutex;
std::vector<SDevice> g_devices;  // a handle is the device's position + 1

SDevice* DeviceOf(Handle handle)
{
    const auto index = reinterpret_cast<uintptr_t>(handle);
    if (index == 0 || index > g_devices.size() || !g_devices[index - 1].open) {
        return nullptr;
    }
    return &g_devices[index - 1];
}

SDevice* DeviceNamed(const char* serialNumber)
{
    for (SDevice& device : g_devices) {
        if (device.serialNumber == serialNumber)
            return &device;
    }
    return nullptr;
}

std::vector<SDevice*> PresentDevices()
{
    std::vector<SDevice*> present;
    for (SDevice& device : g_devices) {
        if (device.present)
            present.push_back(&device);
    }
    return present;
}

void CopyText(char* target, const std::string& text, size_t size)
{
    std::memset(target, 0, size);
    std::memcpy(target, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

// ---- control calls of the tests ----

FAKE_EXPORT void FakeD2xx_Reset()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_devices.clear();
}

FAKE_EXPORT void FakeD2xx_AddDevice(const char* serialNumber, uint16_t vendorId, uint16_t productId,
                                    uint32_t locationId)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice device;
    device.serialNumber = serialNumber;
    device.vendorId = vendorId;
    device.productId = productId;
    device.locationId = locationId;
    g_devices.push_back(device);
}

FAKE_EXPORT void FakeD2xx_SetPresent(const char* serialNumber, int present)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    if (SDevice* device = DeviceNamed(serialNumber))
        device->present = present != 0;
}

FAKE_EXPORT void FakeD2xx_SetLoopback(const char* serialNumber, int loopback)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    if (SDevice* device = DeviceNamed(serialNumber))
        device->loopback = loopback != 0;
}

FAKE_EXPORT void FakeD2xx_SetMoveLimit(const char* serialNumber, uint32_t limit)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    if (SDevice* device = DeviceNamed(serialNumber))
        device->moveLimit = limit;
}

FAKE_EXPORT void FakeD2xx_SetPhantomBytes(const char* serialNumber, uint32_t count)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    if (SDevice* device = DeviceNamed(serialNumber))
        device->phantomBytes = count;
}

FAKE_EXPORT void FakeD2xx_PushReceived(const char* serialNumber, const uint8_t* data, uint32_t size)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    if (SDevice* device = DeviceNamed(serialNumber))
        device->received.insert(device->received.end(), data, data + size);
}

// The sizes of the write calls so far, at most capacity of them; returns their number.
FAKE_EXPORT uint32_t FakeD2xx_GetWriteSizes(const char* serialNumber, uint32_t* sizes, uint32_t capacity)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceNamed(serialNumber);
    if (!device)
        return 0;
    for (uint32_t i = 0; i < capacity && i < device->writeSizes.size(); ++i)
        sizes[i] = device->writeSizes[i];
    return static_cast<uint32_t>(device->writeSizes.size());
}

FAKE_EXPORT int FakeD2xx_IsOpen(const char* serialNumber)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceNamed(serialNumber);
    return device && device->open ? 1 : 0;
}

FAKE_EXPORT uint32_t FakeD2xx_GetBaudRate(const char* serialNumber)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceNamed(serialNumber);
    return device ? device->baudrate : 0;
}

// ---- the driver's calls ----

FAKE_EXPORT Status FT_CreateDeviceInfoList(uint32_t* count)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    if (!count)
        return k_InvalidParameter;
    *count = static_cast<uint32_t>(PresentDevices().size());
    return k_Ok;
}

FAKE_EXPORT Status FT_GetDeviceInfoDetail(uint32_t index, uint32_t* flags, uint32_t* type, uint32_t* id,
                                          uint32_t* locationId, char* serialNumber, char* description, Handle* handle)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    const std::vector<SDevice*> present = PresentDevices();
    if (index >= present.size())
        return k_DeviceNotFound;
    const SDevice& device = *present[index];
    *flags = device.open ? k_FlagOpened : 0;
    *type = 5;
    *id = (static_cast<uint32_t>(device.vendorId) << 16) | device.productId;
    *locationId = device.locationId;
    CopyText(serialNumber, device.serialNumber, 16);
    CopyText(description, device.description, 64);
    *handle = nullptr;
    return k_Ok;
}

FAKE_EXPORT Status FT_OpenEx(void* argument, uint32_t flags, Handle* handle)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    for (size_t i = 0; i < g_devices.size(); ++i) {
        SDevice& device = g_devices[i];
        const bool named =
            flags == k_OpenByLocation
                ? device.locationId != 0 && device.locationId == reinterpret_cast<uintptr_t>(argument)
                : flags == k_OpenBySerialNumber && device.serialNumber == static_cast<const char*>(argument);
        if (named && device.present) {
            if (device.open)
                return k_DeviceNotOpened;
            device.open = true;
            *handle = reinterpret_cast<Handle>(i + 1);
            return k_Ok;
        }
    }
    return k_DeviceNotFound;
}

FAKE_EXPORT Status FT_Close(Handle handle)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device)
        return k_InvalidHandle;
    device->open = false;
    return k_Ok;
}

FAKE_EXPORT Status FT_Write(Handle handle, void* buffer, uint32_t size, uint32_t* written)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device)
        return k_InvalidHandle;
    device->writeSizes.push_back(size);
    const uint32_t moved = std::min(size, device->moveLimit);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    device->written.insert(device->written.end(), bytes, bytes + moved);
    if (device->loopback)
        device->received.insert(device->received.end(), bytes, bytes + moved);
    *written = moved;
    return k_Ok;
}

// Gives what is queued at once; an empty queue is a read time-out (no waiting here).
FAKE_EXPORT Status FT_Read(Handle handle, void* buffer, uint32_t size, uint32_t* read)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device)
        return k_InvalidHandle;
    const uint32_t moved = std::min({size, device->moveLimit, static_cast<uint32_t>(device->received.size())});
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (uint32_t i = 0; i < moved; ++i) {
        bytes[i] = device->received.front();
        device->received.pop_front();
    }
    *read = moved;
    return k_Ok;
}

FAKE_EXPORT Status FT_GetStatus(Handle handle, uint32_t* received, uint32_t* toSend, uint32_t* events)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device)
        return k_InvalidHandle;
    *received = static_cast<uint32_t>(device->received.size()) + device->phantomBytes;
    *toSend = 0;
    *events = 0;
    return k_Ok;
}

FAKE_EXPORT Status FT_GetQueueStatus(Handle handle, uint32_t* received)
{
    uint32_t toSend = 0;
    uint32_t events = 0;
    return FT_GetStatus(handle, received, &toSend, &events);
}

FAKE_EXPORT Status FT_SetBaudRate(Handle handle, uint32_t baudrate)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device)
        return k_InvalidHandle;
    device->baudrate = baudrate;
    return k_Ok;
}

FAKE_EXPORT Status FT_SetTimeouts(Handle handle, uint32_t readMs, uint32_t /*writeMs*/)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device)
        return k_InvalidHandle;
    device->readTimeoutMs = readMs;
    return k_Ok;
}

FAKE_EXPORT Status FT_EE_Read(Handle handle, SProgramData* data)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device || !data)
        return k_InvalidHandle;
    data->vendorId = device->eepromVendorId;
    data->productId = device->eepromProductId;
    CopyText(data->manufacturer, device->manufacturer, k_EepromTextSize);
    CopyText(data->manufacturerId, "DR", k_EepromTextSize);
    CopyText(data->description, device->description, k_EepromTextSize);
    CopyText(data->serialNumber, device->serialNumber, k_EepromTextSize);
    data->useD2xxDriver = device->useD2xxDriver;
    return k_Ok;
}

FAKE_EXPORT Status FT_EE_Program(Handle handle, SProgramData* data)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device || !data)
        return k_InvalidHandle;
    device->eepromVendorId = data->vendorId;
    device->eepromProductId = data->productId;
    device->manufacturer = std::string(data->manufacturer, strnlen(data->manufacturer, k_EepromTextSize));
    device->description = std::string(data->description, strnlen(data->description, k_EepromTextSize));
    device->useD2xxDriver = data->useD2xxDriver;
    return k_Ok;
}

// Calls the handle requires but does not use, and configuration calls the fake only accepts.
FAKE_EXPORT Status FT_ListDevices(void*, void*, uint32_t)
{
    return k_Ok;
}
FAKE_EXPORT Status FT_Open(int, Handle*)
{
    return k_DeviceNotFound;
}
FAKE_EXPORT Status FT_GetDeviceInfo(Handle, uint32_t*, uint32_t*, char*, char*, void*)
{
    return k_OtherError;
}
FAKE_EXPORT Status FT_ResetDevice(Handle)
{
    return k_Ok;
}
FAKE_EXPORT Status FT_SetDivisor(Handle, uint16_t)
{
    return k_Ok;
}
FAKE_EXPORT Status FT_Purge(Handle, uint32_t)
{
    return k_Ok;
}
FAKE_EXPORT Status FT_SetDataCharacteristics(Handle handle, uint8_t, uint8_t, uint8_t)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    return DeviceOf(handle) ? k_Ok : k_InvalidHandle;
}
FAKE_EXPORT Status FT_SetFlowControl(Handle, uint16_t, uint8_t, uint8_t)
{
    return k_Ok;
}
FAKE_EXPORT Status FT_SetChars(Handle, uint8_t, uint8_t, uint8_t, uint8_t)
{
    return k_Ok;
}
FAKE_EXPORT Status FT_SetEventNotification(Handle, uint32_t, void*)
{
    return k_Ok;
}
FAKE_EXPORT Status FT_GetLatencyTimer(Handle, uint8_t* ms)
{
    *ms = 1;
    return k_Ok;
}
FAKE_EXPORT Status FT_SetLatencyTimer(Handle, uint8_t)
{
    return k_Ok;
}
FAKE_EXPORT Status FT_SetUSBParameters(Handle, uint32_t, uint32_t)
{
    return k_Ok;
}
// Like the Linux library, the stand-in has no FT_Rescan and no FT_Reload.
