// tests/fakes/FakeCanDriver.h
#pragma once

// The state that one stand-in CAN driver library keeps for the control entry points: the
// hardware it reports, failing entry points, call counts and arguments, and the virtual-bus
// members of its open channels (shared per channel, so that sessions of one channel do not
// hear each other).

#include "fakes/FakeCanControl.h"
#include "fakes/SpinLock.h"
#include "sim/CanVirtualBus.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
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

// Numbers of an entry point's call, kept as they came: a library enters some entry points on
// every frame, and their text (joined by commas) is written only when a test reads it.
class CNumberArguments {
public:
    static constexpr size_t k_MaxNumbers = 6;

    CNumberArguments() = default;
    template <class... TNumbers>
    explicit CNumberArguments(TNumbers... numbers)
    {
        static_assert(sizeof...(TNumbers) <= k_MaxNumbers, "more numbers than an entry point records");
        (Keep(numbers), ...);
    }
    // The numbers joined by commas, at most 96 characters (a full text takes no more).
    std::string Text() const;

private:
    struct SNumber {
        uint64_t bits = 0;
        bool isSigned = false;
    };
    template <class TNumber>
    void Keep(TNumber number)
    {
        static_assert(std::is_integral_v<TNumber> && !std::is_same_v<TNumber, bool>);
        m_numbers[m_count++] = {static_cast<uint64_t>(number), std::is_signed_v<TNumber>};
    }

    std::array<SNumber, k_MaxNumbers> m_numbers{};
    size_t m_count = 0;
};

// The name an entry point enters the driver with: a constant (the library's own literal), so
// that its address alone tells it from every other name and never comes to hold another one.
class CEntryPointName {
public:
    consteval CEntryPointName(const char* text) : m_text(text) {}  // NOLINT: taken from a literal
    const char* Text() const { return m_text; }

private:
    const char* m_text;
};

class CFakeCanDriver {
public:
    explicit CFakeCanDriver(std::vector<SChannel> defaults);

    // Counts the call and records its arguments; true when the entry point is to fail. An
    // entry point seen before is entered without a lock.
    bool Enter(CEntryPointName entryPoint, std::string_view arguments = {});
    bool Enter(CEntryPointName entryPoint, const CNumberArguments& arguments);
    void SetChannels(const SFakeCanChannel* channels, uint32_t count);
    void Fail(const char* entryPoint);
    uint32_t Calls(const char* entryPoint);
    const char* LastArguments(const char* entryPoint);

    std::vector<SChannel> Channels();
    // The bus member of that channel, joined on first use; null for a bad index or bus.
    std::shared_ptr<arvosim::CCanBusMember> Member(size_t channelIndex);
    // Boards in order of first appearance (the channels' board values).
    std::vector<uint32_t> Boards();

    // Guards the library's own tables (open channels and the like).
    CSpinLock& Mutex() { return m_tablesLock; }

private:
    // What the driver keeps of one entry point; never removed, so that it may be found by the
    // address of the name the library passes. Counts and flags are atomic and the arguments
    // have a lock of their own, so that entering takes no mutex.
    struct SEntryPoint {
        std::atomic<uint32_t> calls{0};
        std::atomic<bool> failing{false};
        // The last call's arguments are no numbers and an empty text: a call without arguments
        // (a library enters several so on every frame) then records nothing and takes no lock.
        std::atomic<bool> blank{true};
        CSpinLock argumentsLock;  // over the four fields below
        bool numeric = false;  // the last call's arguments are the numbers, else the text
        std::string text;
        CNumberArguments numbers;
        std::string shown;  // the text LastArguments last handed out
    };
    // One entry point entered under a name at one address; never removed either.
    struct SPlace {
        const char* address;
        SEntryPoint* entryPoint;
    };
    // Counts a call of the entry point and lets the caller record its arguments under their lock.
    template <class TRecord>
    bool Record(CEntryPointName entryPoint, TRecord record);
    SEntryPoint& EntryPoint(std::string_view name);
    SEntryPoint& EnteredEntryPoint(CEntryPointName name);
    // The entry point of a name not found at its address's place, put there (out of line, so
    // that a frequent entry runs only the look at its place).
    [[gnu::noinline]] SEntryPoint& PlaceEntryPoint(const char* name, std::atomic<const SPlace*>& slot);

    std::recursive_mutex m_stateMutex;
    CSpinLock m_tablesLock;
    std::vector<SChannel> m_channels;
    std::map<std::string, SEntryPoint, std::less<>> m_entryPoints;
    // The entry points by the address of the name the library entered them with (its literals),
    // so that a frequent entry is counted without looking its name up or reading it; a library
    // has few.
    std::deque<SPlace> m_places;
    std::array<std::atomic<const SPlace*>, 64> m_entered{};
    std::map<size_t, std::weak_ptr<arvosim::CCanBusMember>> m_members;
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
