// tests/fakes/d2xx/FakeD2xx.cpp
// A stand-in D2XX library for the tests: devices that the test adds (serial number, ids, location
// id), each a loopback, a queue the test fills or a byte stream linked to a peer (a simulated
// device on the other end of a socket), with every write call's size recorded. Tests reach the
// control calls (FakeD2xx_...) through the library they loaded, so the driver handle and the test
// share one state.

#include "drivers/D2xxApi.h"
#include "fakes/FakeExportSignature.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace arvo::d2xx;

namespace {

constexpr uint32_t k_PurgeReceived = 1;

// Told each rate the library sets on a linked device, so that its peer hears the line as set.
using BaudRateListener = void (*)(void* context, uint32_t baudrate);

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
    int peer = -1;  // owned socket to the peer; -1: none
    BaudRateListener baudRateListener = nullptr;
    void* listenerContext = nullptr;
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

void ClosePeer(SDevice& device)
{
    if (device.peer >= 0)
        ::close(device.peer);
    device.peer = -1;
}

uint32_t PeerBytesWaiting(const SDevice& device)
{
    int waiting = 0;
    return device.peer >= 0 && ::ioctl(device.peer, FIONREAD, &waiting) == 0 && waiting > 0
               ? static_cast<uint32_t>(waiting)
               : 0;
}

bool SendToPeer(int peer, const uint8_t* bytes, uint32_t size)
{
    for (uint32_t sent = 0; sent < size;) {
        const ssize_t count = ::send(peer, bytes + sent, size - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        sent += static_cast<uint32_t>(count);
    }
    return true;
}

// Like the driver, a read waits until all asked for has come or the read timeout has passed
// (a timeout of 0 takes only what is there); the peer's end closing ends it early.
uint32_t ReceiveFromPeer(int peer, uint8_t* bytes, uint32_t size, uint32_t timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint32_t moved = 0;
    while (moved < size) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{peer, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(std::max<int64_t>(0, left.count())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t count = ::recv(peer, bytes + moved, size - moved, MSG_DONTWAIT);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (count <= 0)
            break;
        moved += static_cast<uint32_t>(count);
    }
    return moved;
}

void DiscardPeerBytes(int peer)
{
    std::vector<uint8_t> sink(4096);
    while (::recv(peer, sink.data(), sink.size(), MSG_DONTWAIT) > 0) {
    }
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
    for (SDevice& device : g_devices)
        ClosePeer(device);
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

// Links the device's byte stream to a connected socket, which the stand-in then owns: writes go
// to it, reads and the queue status come from it, and `listener` (may be null) hears each rate
// set from now on, and the one set already.
FAKE_EXPORT void FakeD2xx_SetPeer(const char* serialNumber, int peer, BaudRateListener listener, void* context)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceNamed(serialNumber);
    if (!device) {
        if (peer >= 0)
            ::close(peer);
        return;
    }
    ClosePeer(*device);
    device->peer = peer;
    device->baudRateListener = listener;
    device->listenerContext = context;
    if (listener && device->baudrate != 0)
        listener(context, device->baudrate);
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
    if (device->peer >= 0 && !SendToPeer(device->peer, bytes, moved)) {
        *written = 0;
        return k_IoError;
    }
    if (device->loopback)
        device->received.insert(device->received.end(), bytes, bytes + moved);
    *written = moved;
    return k_Ok;
}

// Gives what is queued at once; an empty queue is a read time-out (no waiting here). A linked
// device then waits for the rest from its peer, without holding the state meanwhile.
FAKE_EXPORT Status FT_Read(Handle handle, void* buffer, uint32_t size, uint32_t* read)
{
    std::unique_lock<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device)
        return k_InvalidHandle;
    const uint32_t wanted = std::min(size, device->moveLimit);
    const uint32_t moved = std::min(wanted, static_cast<uint32_t>(device->received.size()));
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (uint32_t i = 0; i < moved; ++i) {
        bytes[i] = device->received.front();
        device->received.pop_front();
    }
    *read = moved;
    const int peer = device->peer;
    const uint32_t timeoutMs = device->readTimeoutMs;
    guard.unlock();
    if (peer >= 0 && moved < wanted)
        *read += ReceiveFromPeer(peer, bytes + moved, wanted - moved, timeoutMs);
    return k_Ok;
}

FAKE_EXPORT Status FT_GetStatus(Handle handle, uint32_t* received, uint32_t* toSend, uint32_t* events)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device)
        return k_InvalidHandle;
    *received = static_cast<uint32_t>(device->received.size()) + PeerBytesWaiting(*device) + device->phantomBytes;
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
    if (device->baudRateListener)
        device->baudRateListener(device->listenerContext, baudrate);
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

// Purging the receive side drops the queue and what the peer has sent so far.
FAKE_EXPORT Status FT_Purge(Handle handle, uint32_t mask)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    SDevice* device = DeviceOf(handle);
    if (!device)
        return k_InvalidHandle;
    if ((mask & k_PurgeReceived) != 0) {
        device->received.clear();
        if (device->peer >= 0)
            DiscardPeerBytes(device->peer);
    }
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
    // Like the library, fills the structure to its end.
    std::memset(data->laterChips, 0, sizeof(data->laterChips));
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

ARVO_FAKE_SIGNATURE(FT_ListDevices, FnListDevices);
ARVO_FAKE_SIGNATURE(FT_CreateDeviceInfoList, FnCreateDeviceInfoList);
ARVO_FAKE_SIGNATURE(FT_GetDeviceInfoDetail, FnGetDeviceInfoDetail);
ARVO_FAKE_SIGNATURE(FT_Open, FnOpen);
ARVO_FAKE_SIGNATURE(FT_GetDeviceInfo, FnGetDeviceInfo);
ARVO_FAKE_SIGNATURE(FT_OpenEx, FnOpenEx);
ARVO_FAKE_SIGNATURE(FT_Close, FnClose);
ARVO_FAKE_SIGNATURE(FT_Read, FnRead);
ARVO_FAKE_SIGNATURE(FT_Write, FnWrite);
ARVO_FAKE_SIGNATURE(FT_ResetDevice, FnResetDevice);
ARVO_FAKE_SIGNATURE(FT_SetBaudRate, FnSetBaudRate);
ARVO_FAKE_SIGNATURE(FT_SetDivisor, FnSetDivisor);
ARVO_FAKE_SIGNATURE(FT_Purge, FnPurge);
ARVO_FAKE_SIGNATURE(FT_SetTimeouts, FnSetTimeouts);
ARVO_FAKE_SIGNATURE(FT_SetDataCharacteristics, FnSetDataCharacteristics);
ARVO_FAKE_SIGNATURE(FT_SetFlowControl, FnSetFlowControl);
ARVO_FAKE_SIGNATURE(FT_SetChars, FnSetChars);
ARVO_FAKE_SIGNATURE(FT_SetEventNotification, FnSetEventNotification);
ARVO_FAKE_SIGNATURE(FT_GetQueueStatus, FnGetQueueStatus);
ARVO_FAKE_SIGNATURE(FT_GetStatus, FnGetStatus);
ARVO_FAKE_SIGNATURE(FT_GetLatencyTimer, FnGetLatencyTimer);
ARVO_FAKE_SIGNATURE(FT_SetLatencyTimer, FnSetLatencyTimer);
ARVO_FAKE_SIGNATURE(FT_SetUSBParameters, FnSetUSBParameters);
ARVO_FAKE_SIGNATURE(FT_EE_Read, FnEeRead);
ARVO_FAKE_SIGNATURE(FT_EE_Program, FnEeProgram);
