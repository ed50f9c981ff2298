// tests/support/FakeCanLibrary.h
#pragma once

// Reaches the control entry points of one stand-in CAN driver library (tests/fakes) from a
// test: opens the same file the handles load from $ARVO_DRIVER_PATH, so that both see one
// library state, and sets up its hardware for the test's scope. Also names buses that no other
// test process uses.

#include "fakes/FakeCanControl.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace arvo::test {

class CFakeCanLibrary {
public:
    explicit CFakeCanLibrary(const std::string& fileName)
    {
        const char* folder = std::getenv("ARVO_DRIVER_PATH");
        if (folder == nullptr)
            throw std::runtime_error("ARVO_DRIVER_PATH is not set");
        m_module = ::dlopen((std::string(folder) + "/" + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_module == nullptr)
            throw std::runtime_error(::dlerror());
    }
    CFakeCanLibrary(const CFakeCanLibrary&) = delete;
    CFakeCanLibrary& operator=(const CFakeCanLibrary&) = delete;
    ~CFakeCanLibrary()
    {
        SetChannels({});
        ::dlclose(m_module);
    }

    template <class Fn>
    Fn Symbol(const char* name) const
    {
        void* entry = ::dlsym(m_module, name);
        if (entry == nullptr)
            throw std::runtime_error(name);
        return reinterpret_cast<Fn>(entry);
    }

    void SetChannels(const std::vector<SFakeCanChannel>& channels) const
    {
        Symbol<FakeCanSetChannelsFn>("arvoFakeCanSetChannels")(channels.data(), static_cast<uint32_t>(channels.size()));
    }
    void Fail(const char* entryPoint) const { Symbol<FakeCanFailFn>("arvoFakeCanFail")(entryPoint); }
    uint32_t Calls(const char* entryPoint) const { return Symbol<FakeCanCallsFn>("arvoFakeCanCalls")(entryPoint); }
    std::string LastArguments(const char* entryPoint) const
    {
        return Symbol<FakeCanLastArgumentsFn>("arvoFakeCanLastArguments")(entryPoint);
    }

private:
    void* m_module = nullptr;
};

/// A bus name of this process that no earlier call returned.
inline std::string UniqueBusName()
{
    static std::atomic<unsigned> count{0};
    return "test-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
}

}  // namespace arvo::test
