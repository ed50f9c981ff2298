// tests/support/FakeD2xx.h
#pragma once

// Drives the stand-in D2XX library (tests/fakes/d2xx): puts its folder first on $ARVO_DRIVER_PATH
// for the object's life, loads it the way the FTDI handle does (so both share its state) and
// forwards its control calls. Starts and ends with no devices.

#include "drivers/D2xxApi.h"
#include "platform/DriverLibrary.h"
#include "support/BuildPaths.h"
#include "support/ScopedEnvironment.h"

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <vector>

namespace arvo::test {

class CFakeD2xx {
public:
    // Hears each rate the library sets on a linked device.
    using BaudRateListener = void (*)(void* context, uint32_t baudrate);

    CFakeD2xx()
    {
        m_library = ::dlopen(
            (std::string(arvo::test::FakeDriverDir()) + "/" + CDriverLibrary::FileNameOf(d2xx::k_LibraryName)).c_str(),
            RTLD_NOW | RTLD_LOCAL);
        if (!m_library)
            throw std::runtime_error("stand-in D2XX library not found");
        Call<void()>("FakeD2xx_Reset");
    }
    CFakeD2xx(const CFakeD2xx&) = delete;
    CFakeD2xx& operator=(const CFakeD2xx&) = delete;
    ~CFakeD2xx()
    {
        Call<void()>("FakeD2xx_Reset");
        ::dlclose(m_library);
    }

    void AddDevice(const std::string& serial, uint16_t vendorId = 0x0403, uint16_t productId = 0x6001,
                   uint32_t locationId = 0)
    {
        Call<void(const char*, uint16_t, uint16_t, uint32_t)>("FakeD2xx_AddDevice", serial.c_str(), vendorId, productId,
                                                              locationId);
    }
    void SetPresent(const std::string& serial, bool present)
    {
        Call<void(const char*, int)>("FakeD2xx_SetPresent", serial.c_str(), present ? 1 : 0);
    }
    void SetLoopback(const std::string& serial, bool on)
    {
        Call<void(const char*, int)>("FakeD2xx_SetLoopback", serial.c_str(), on ? 1 : 0);
    }
    // Links the device's byte stream to a connected socket, which the stand-in owns from now on;
    // `listener` hears the rates the library sets (and the one set already).
    void SetPeer(const std::string& serial, int socket, BaudRateListener listener = nullptr, void* context = nullptr)
    {
        Call<void(const char*, int, BaudRateListener, void*)>("FakeD2xx_SetPeer", serial.c_str(), socket, listener,
                                                              context);
    }
    void SetMoveLimit(const std::string& serial, uint32_t limit)
    {
        Call<void(const char*, uint32_t)>("FakeD2xx_SetMoveLimit", serial.c_str(), limit);
    }
    void SetPhantomBytes(const std::string& serial, uint32_t count)
    {
        Call<void(const char*, uint32_t)>("FakeD2xx_SetPhantomBytes", serial.c_str(), count);
    }
    void PushReceived(const std::string& serial, const std::vector<uint8_t>& bytes)
    {
        Call<void(const char*, const uint8_t*, uint32_t)>("FakeD2xx_PushReceived", serial.c_str(), bytes.data(),
                                                          static_cast<uint32_t>(bytes.size()));
    }
    std::vector<uint32_t> WriteSizes(const std::string& serial)
    {
        std::vector<uint32_t> sizes(64);
        const uint32_t count = Call<uint32_t(const char*, uint32_t*, uint32_t)>(
            "FakeD2xx_GetWriteSizes", serial.c_str(), sizes.data(), static_cast<uint32_t>(sizes.size()));
        sizes.resize(count < sizes.size() ? count : sizes.size());
        return sizes;
    }
    bool IsOpen(const std::string& serial) { return Call<int(const char*)>("FakeD2xx_IsOpen", serial.c_str()) != 0; }
    uint32_t BaudRate(const std::string& serial)
    {
        return Call<uint32_t(const char*)>("FakeD2xx_GetBaudRate", serial.c_str());
    }

private:
    template <class Signature, class... Args>
    std::invoke_result_t<Signature*, Args...> Call(const char* name, Args... args)
    {
        auto* function = reinterpret_cast<Signature*>(::dlsym(m_library, name));
        if (!function)
            throw std::runtime_error(std::string("stand-in D2XX lacks ") + name);
        return function(args...);
    }

    // The folder first on the path before the library is loaded, the path back after it is closed.
    CScopedEnvironment m_driverPath{"ARVO_DRIVER_PATH", FakeDriverDir()};
    void* m_library = nullptr;
};

}  // namespace arvo::test
