// tests/fakes/FakeCanDriver.h
#pragma once

// The state that one stand-in CAN driver library keeps for the control entry points: the
// hardware it reports, failing entry points, call counts and arguments, and the virtual-bus
// members of its open channels (shared per channel, so that sessions of one channel do not
// hear each other).

#include "fakes/FakeCanControl.h"
#include "sim/CanVirtualBus.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#define ARVO_FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace arvofake {

struct SChannel {
    std::string bus;
    uint32_t board = 0;
    std::string boardText;
    uint32_t boardType = 0;
    uint32_t channel = 0;
    std::string channelText;
    uint32_t transceiver = 0;
};

class CFakeCanDriver {
public:
    explicit CFakeCanDriver(std::vector<SChannel> defaults);

    // Counts the call and records its arguments; true when the entry point is to fail.
    bool Enter(const char* entryPoint, std::string_view arguments = {});
    void SetChannels(const SFakeCanChannel* channels, uint32_t count);
    void Fail(const char* entryPoint);
    uint32_t Calls(const char* entryPoint);
    const char* LastArguments(const char* entryPoint);

    std::vector<SChannel> Channels();
    // The bus member of that channel, joined on first use; null for a bad index or bus.
    std::shared_ptr<arvosim::CCanBusMember> Member(size_t channelIndex);
    // Boards in order of first appearance (the channels' board values).
    std::vector<uint32_t> Boards();

    std::mutex& Mutex() { return m_mutex; }

private:
    // What the driver keeps of one entry point; never removed, so that it may be found by the
    // address of the name the library passes.
    struct SEntryPoint {
        const std::string* name = nullptr;  // the key in m_entryPoints
        uint32_t calls = 0;
        std::string arguments;
        bool failing = false;
    };
    SEntryPoint& EntryPoint(std::string_view name);
    SEntryPoint& EnteredEntryPoint(const char* name);

    std::recursive_mutex m_stateMutex;
    std::mutex m_mutex;  // for the library's own tables
    std::vector<SChannel> m_channels;
    std::map<std::string, SEntryPoint, std::less<>> m_entryPoints;
    // The entry points by the address of the name the library entered them with (its literals),
    // so that a frequent entry is counted without looking its name up; a library has few.
    std::array<std::pair<const char*, SEntryPoint*>, 64> m_entered{};
    std::map<size_t, std::weak_ptr<arvosim::CCanBusMember>> m_members;
};

// Numbers joined by commas into a small buffer, without a string per number: the arguments of
// the entry points a library enters on every frame.
class CNumberArguments {
public:
    template <class... TNumbers>
    explicit CNumberArguments(TNumbers... numbers)
    {
        (Append(numbers), ...);
    }
    std::string_view View() const { return {m_text, m_size}; }

private:
    template <class TNumber>
    void Append(TNumber number)
    {
        // A full buffer takes no more (to_chars then leaves it at its end).
        if (m_size + 1 >= sizeof m_text) {
            return;
        }
        if (m_size != 0) {
            m_text[m_size++] = ',';
        }
        m_size = static_cast<size_t>(std::to_chars(m_text + m_size, m_text + sizeof m_text, number).ptr - m_text);
    }

    char m_text[96] = {};
    size_t m_size = 0;
};

// The default bus of a library that no test set up: $ARVO_CAN_BUS, else "arvo".
std::string DefaultBus();

}  // namespace arvofake

// Defines the control entry points of one library over its driver object.
#define ARVO_FAKE_CONTROL(driver)                                                                 \
    ARVO_FAKE_EXPORT void arvoFakeCanSetChannels(const SFakeCanChannel* channels, uint32_t count) \
    {                                                                                             \
        ResetLibraryState();                                                                      \
        (driver).SetChannels(channels, count);                                                    \
    }                                                                                             \
    ARVO_FAKE_EXPORT void arvoFakeCanFail(const char* entryPoint)                                 \
    {                                                                                             \
        (driver).Fail(entryPoint);                                                                \
    }                                                                                             \
    ARVO_FAKE_EXPORT uint32_t arvoFakeCanCalls(const char* entryPoint)                            \
    {                                                                                             \
        return (driver).Calls(entryPoint);                                                        \
    }                                                                                             \
    ARVO_FAKE_EXPORT const char* arvoFakeCanLastArguments(const char* entryPoint)                 \
    {                                                                                             \
        return (driver).LastArguments(entryPoint);                                                \
    }
