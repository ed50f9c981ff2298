// tests/fakes/FakeCanDriver.cpp
#include "fakes/FakeCanDriver.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace arvofake {

std::string DefaultBus()
{
    const char* bus = std::getenv("ARVO_CAN_BUS");
    return bus != nullptr && *bus != '\0' ? bus : "arvo";
}

CFakeCanDriver::CFakeCanDriver(std::vector<SChannel> defaults) : m_channels(std::move(defaults))
{}

std::string CNumberArguments::Text() const
{
    char text[96];
    size_t size = 0;
    for (size_t i = 0; i < m_count; ++i) {
        // A full buffer takes no more (to_chars then leaves it at its end).
        if (size + 1 >= sizeof text) {
            break;
        }
        if (size != 0) {
            text[size++] = ',';
        }
        const SNumber& number = m_numbers[i];
        // Bits are widened to 64 on entry, so a signed number must be cast back: an int of -1
        // would otherwise print as 18446744073709551615.
        char* const end = number.isSigned
                              ? std::to_chars(text + size, text + sizeof text, static_cast<int64_t>(number.bits)).ptr
                              : std::to_chars(text + size, text + sizeof text, number.bits).ptr;
        size = static_cast<size_t>(end - text);
    }
    return {text, size};
}

template <class TRecord>
bool CFakeCanDriver::Record(CEntryPointName entryPoint, TRecord record)
{
    SEntryPoint& entered = EnteredEntryPoint(entryPoint);
    // Counted before the failure flag is read, so a call that is made to fail still shows up in
    // Calls.
    entered.calls.fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard hold(entered.argumentsLock);
        record(entered);
    }
    return entered.failing.load(std::memory_order_relaxed);
}

bool CFakeCanDriver::Enter(CEntryPointName entryPoint, std::string_view arguments)
{
    if (arguments.empty()) {
        SEntryPoint& entered = EnteredEntryPoint(entryPoint);
        if (entered.blank.load(std::memory_order_acquire)) {
            entered.calls.fetch_add(1, std::memory_order_relaxed);
            return entered.failing.load(std::memory_order_relaxed);
        }
    }
    return Record(entryPoint, [arguments](SEntryPoint& entered) {
        entered.numeric = false;
        // Text from an earlier call is cleared here too: after "0,4", a call without arguments
        // leaves nothing for LastArguments to repeat.
        if (!arguments.empty() || !entered.text.empty()) {
            entered.text.assign(arguments);
        }
        entered.blank.store(arguments.empty(), std::memory_order_release);
    });
}

bool CFakeCanDriver::Enter(CEntryPointName entryPoint, const CNumberArguments& arguments)
{
    return Record(entryPoint, [&arguments](SEntryPoint& entered) {
        // An older text may stay behind, since numeric decides which one is shown. Clearing blank
        // sends the next call without arguments through the recording path, which resets numeric.
        entered.numeric = true;
        entered.numbers = arguments;
        entered.blank.store(false, std::memory_order_release);
    });
}

CFakeCanDriver::SEntryPoint& CFakeCanDriver::EntryPoint(std::string_view name)
{
    // The caller holds m_stateMutex. Map nodes do not move, so the returned reference outlasts
    // later insertions.
    auto found = m_entryPoints.find(name);
    if (found == m_entryPoints.end()) {
        found = m_entryPoints.try_emplace(std::string(name)).first;
    }
    return found->second;
}

CFakeCanDriver::SEntryPoint& CFakeCanDriver::EnteredEntryPoint(CEntryPointName name)
{
    // One place per address, picked from the address's bits: a frequent entry is found at once,
    // and two names that share a place take it in turns.
    const auto address = reinterpret_cast<uintptr_t>(name.Text());
    // For example, address 0x1040 gives 0x1040 ^ 0x41 = 0x1001, and modulo 64 that is place 1.
    std::atomic<const SPlace*>& slot = m_entered[(address ^ (address >> 6)) % m_entered.size()];
    const SPlace* placed = slot.load(std::memory_order_acquire);
    if (placed != nullptr && placed->address == name.Text()) {
        return *placed->entryPoint;
    }
    return PlaceEntryPoint(name.Text(), slot);
}

CFakeCanDriver::SEntryPoint& CFakeCanDriver::PlaceEntryPoint(const char* name, std::atomic<const SPlace*>& slot)
{
    std::lock_guard lock(m_stateMutex);
    SEntryPoint& entryPoint = EntryPoint(name);
    // A name pushed out of its slot by another finds its old place again; without this search, two
    // names taking turns would add to m_places on every call.
    const auto known = std::find_if(m_places.begin(), m_places.end(), [&](const SPlace& place) {
        return place.address == name && place.entryPoint == &entryPoint;
    });
    const SPlace* place = known != m_places.end() ? &*known : &m_places.emplace_back(SPlace{name, &entryPoint});
    slot.store(place, std::memory_order_release);
    return entryPoint;
}

void CFakeCanDriver::SetChannels(const SFakeCanChannel* channels, uint32_t count)
{
    std::lock_guard lock(m_stateMutex);
    m_channels.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const SFakeCanChannel& given = channels[i];
        const auto text = [](const char* value) { return std::string(value != nullptr ? value : ""); };
        m_channels.push_back({text(given.bus), given.board, text(given.boardText), given.boardType, given.channel,
                              text(given.channelText), given.transceiver});
    }
    // Records are reset and not erased, because m_places keeps pointers to them.
    for (auto& [name, entryPoint] : m_entryPoints) {
        entryPoint.calls = 0;
        entryPoint.failing = false;
        std::lock_guard hold(entryPoint.argumentsLock);
        entryPoint.numeric = false;
        entryPoint.text.clear();
        entryPoint.blank.store(true, std::memory_order_release);
    }
    // Members are kept by channel index, so an old entry could put a new channel on the former
    // bus.
    m_members.clear();
}

void CFakeCanDriver::Fail(const char* entryPoint)
{
    std::lock_guard lock(m_stateMutex);
    if (entryPoint == nullptr) {
        for (auto& [name, entry] : m_entryPoints) {
            entry.failing = false;
        }
    } else {
        // A name not entered yet gets its record now, so that its first call already fails.
        // Failures add up until Fail(nullptr) or SetChannels.
        EntryPoint(entryPoint).failing = true;
    }
}

uint32_t CFakeCanDriver::Calls(const char* entryPoint)
{
    std::lock_guard lock(m_stateMutex);
    const auto found = m_entryPoints.find(std::string_view(entryPoint));
    return found == m_entryPoints.end() ? 0 : found->second.calls.load();
}

const char* CFakeCanDriver::LastArguments(const char* entryPoint)
{
    std::lock_guard lock(m_stateMutex);
    SEntryPoint& entered = EntryPoint(entryPoint);
    std::string shown;
    {
        std::lock_guard hold(entered.argumentsLock);
        shown = entered.numeric ? entered.numbers.Text() : entered.text;
    }
    // The copy belongs to the record, so the returned pointer holds until the next LastArguments
    // for the same entry point, whatever calls come in between.
    entered.shown = std::move(shown);
    return entered.shown.c_str();
}

std::vector<SChannel> CFakeCanDriver::Channels()
{
    std::lock_guard lock(m_stateMutex);
    return m_channels;
}

std::vector<uint32_t> CFakeCanDriver::Boards()
{
    std::lock_guard lock(m_stateMutex);
    std::vector<uint32_t> boards;
    for (const SChannel& channel : m_channels) {
        if (std::find(boards.begin(), boards.end(), channel.board) == boards.end()) {
            boards.push_back(channel.board);
        }
    }
    return boards;
}

std::shared_ptr<arvosim::CCanBusMember> CFakeCanDriver::Member(size_t channelIndex)
{
    std::lock_guard lock(m_stateMutex);
    if (channelIndex >= m_channels.size()) {
        return nullptr;
    }
    // Only a weak reference is kept: once the last session lets go, the next call joins a new
    // member.
    if (auto member = m_members[channelIndex].lock()) {
        return member;
    }
    auto member = std::make_shared<arvosim::CCanBusMember>();
    // A failed join is not remembered, so a later call tries again.
    if (!member->Join(m_channels[channelIndex].bus)) {
        return nullptr;
    }
    m_members[channelIndex] = member;
    return member;
}

}  // namespace arvofake
