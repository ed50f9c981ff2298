// tests/support/SimulatedArvo4.h
#pragma once

// An ARVO4 as a host reaches it: the built libArvoCmd64.so loaded with dlopen, and a simulated
// controller served in-process on a pseudo-terminal, opened as "ARVO4" / "DRAVO SERIAL V2" /
// "RS232" on that terminal. Tests derive their fixture from CSimulatedArvo4Test and call the
// exports through ARVO_EXPORT:
//
//     class Arvo4Homing : public arvo::test::CSimulatedArvo4Test {};
//     TEST_F(Arvo4Homing, ...) {
//         int32_t position = 0;
//         unsigned int code = 0;
//         ASSERT_TRUE(ARVO_EXPORT(VCS_GetPositionIs)(Handle(), 1, &position, &code));
//         Device().WithDevice([](arvosim::CArvo4Device& d) { ... });
//     }

#include "api/ExportTestSupport.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace arvo::test {

// The built shared library, loaded once per process as a host loads it and kept loaded.
class CArvoLibrary {
public:
    static CArvoLibrary& Instance()
    {
        static CArvoLibrary library;
        return library;
    }

    // The export of that name with the type the public header gives it; throws when missing.
    template <typename Function>
    Function* Find(const char* name) const
    {
        if (m_handle == nullptr) {
            throw std::runtime_error("libArvoCmd64.so not loaded: " + m_loadError);
        }
        void* symbol = ::dlsym(m_handle, name);
        if (symbol == nullptr) {
            throw std::runtime_error(std::string("no export ") + name);
        }
        return reinterpret_cast<Function*>(symbol);
    }

    bool IsLoaded() const { return m_handle != nullptr; }
    const std::string& LoadError() const { return m_loadError; }

private:
    CArvoLibrary() : m_handle(::dlopen(SharedLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (m_handle == nullptr) {
            const char* error = ::dlerror();
            m_loadError = error != nullptr ? error : SharedLibraryPath().string();
        }
    }

    void* m_handle;
    std::string m_loadError;
};

// Calls an export of the loaded library by its header name: ARVO_EXPORT(VCS_GetObject)(...).
#define ARVO_EXPORT(name) (::arvo::test::CArvoLibrary::Instance().Find<decltype(name)>(#name))

// The text the library gives for an error code.
inline std::string ArvoErrorText(unsigned int code)
{
    char text[256] = {};
    ARVO_EXPORT(VCS_GetErrorInfo)(code, text, sizeof text);
    return text;
}

// A simulated ARVO4 on a pseudo-terminal, opened through the loaded library for each test and
// closed after it. Settings of the library go to a temporary registry folder.
class CSimulatedArvo4Test : public ::testing::Test {
protected:
    static constexpr uint32_t k_Baudrate = 115200;
    static constexpr uint32_t k_TimeoutMs = 500;  // an answer takes well under a millisecond

    // A device on node `nodeId` whose simulated time runs `timeScale` times as fast as real time.
    explicit CSimulatedArvo4Test(uint8_t nodeId = 1, double timeScale = 1.0)
        : m_device(std::make_unique<arvosim::CSimulatedDevice>(nodeId, timeScale))
    {}
    // A device whose simulated time moves only through ManualClock(), so that motion is exact.
    struct SManualClock {};
    explicit CSimulatedArvo4Test(SManualClock, uint8_t nodeId = 1) : m_device(OnManualClock(nodeId, m_manualClock)) {}

    void SetUp() override
    {
        ASSERT_TRUE(CArvoLibrary::Instance().IsLoaded()) << CArvoLibrary::Instance().LoadError();
        ASSERT_TRUE(m_device->StartOnPty());
        unsigned int code = 0;
        ASSERT_TRUE(Open(code)) << std::hex << code << " " << ArvoErrorText(code);
    }

    void TearDown() override
    {
        unsigned int code = 0;
        EXPECT_TRUE(m_handle == nullptr || Close(code)) << std::hex << code;
        m_device->Stop();
    }

    // Opens the device on the simulator's terminal with the fixture's answer timeout.
    bool Open(unsigned int& code)
    {
        m_handle = ARVO_EXPORT(VCS_OpenDevice)("ARVO4", "DRAVO SERIAL V2", "RS232", PortName().c_str(), &code);
        return m_handle != nullptr && SetTimeout(k_TimeoutMs, code);
    }
    bool Close(unsigned int& code)
    {
        const bool closed = ARVO_EXPORT(VCS_CloseDevice)(m_handle, &code) != 0;
        m_handle = nullptr;
        return closed;
    }
    // The protocol stack's answer timeout in milliseconds.
    bool SetTimeout(uint32_t timeoutMs, unsigned int& code)
    {
        return ARVO_EXPORT(VCS_SetProtocolStackSettings)(m_handle, k_Baudrate, timeoutMs, &code) != 0;
    }

    ArvoHandle Handle() const { return m_handle; }
    arvosim::CSimulatedDevice& Device() { return *m_device; }
    const std::string& PortName() const { return m_device->PtyPath(); }
    // The device's clock when the fixture was made with SManualClock, else null.
    arvosim::CManualClock* ManualClock() const { return m_manualClock; }

private:
    static std::unique_ptr<arvosim::CSimulatedDevice> OnManualClock(uint8_t nodeId, arvosim::CManualClock*& clock)
    {
        auto owned = std::make_unique<arvosim::CManualClock>();
        clock = owned.get();
        return std::make_unique<arvosim::CSimulatedDevice>(std::move(owned), nodeId);
    }

    CScopedTempRegistry m_registry;
    arvosim::CManualClock* m_manualClock = nullptr;  // owned by the device; set before it is made
    std::unique_ptr<arvosim::CSimulatedDevice> m_device;
    ArvoHandle m_handle = nullptr;
};

}  // namespace arvo::test
