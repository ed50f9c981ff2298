// tests/fakes/FakeCanDriver.cpp
#include "fakes/FakeCanDriver.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace arvofake {

std::string DefaultBus()
{
    const char* bus = std::getenv("ARVO_CAN_BUS");
    return bus != nullptr && *bus != '\0' ? bus : "arvo";
}

CFakeCanDriver::CFakeCanDriver(std::vector<SChannel> defaults) : m_channels(std::move(defaults))
{}

bool CFakeCanDriver::Enter(const char* entryPoint, std::string_view arguments)
{
    std::lock_guard lock(m_stateMutex);
    SEntryPoint& entered = EnteredEntryPoint(entryPoint);
    ++entered.calls;
    entered.arguments.assign(arguments);
    return entered.failing;
}

CFakeCanDriver::SEntryPoint& CFakeCanDriver::EntryPoint(std::string_view name)
{
    auto found = m_entryPoints.find(name);
    if (found == m_entryPoints.end()) {
        found = m_entryPoints.emplace(std::string(name), SEntryPoint{}).first;
        found->second.name = &found->first;
    }
    return found->second;
}

CFakeCanDriver::SEntryPoint& CFakeCanDriver::EnteredEntryPoint(const char* name)
{
    // One place per address, picked from the address's bits: a frequent entry is found at once,
    // and two names that share a place take it in turns.
    const auto address = reinterpret_cast<uintptr_t>(name);
    auto& [placedName, placed] = m_entered[(address ^ (address >> 6)) % m_entered.size()];
    // The address alone could be a buffer reused for another name: the text must agree too.
    if (placedName != name || std::strcmp(placed->name->c_str(), name) != 0) {
        placedName = name;
        placed = &EntryPoint(name);
    }
    return *placed;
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
    for (auto& [name, entryPoint] : m_entryPoints) {
        entryPoint.calls = 0;
        entryPoint.arguments.clear();
        entryPoint.failing = false;
    }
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
        EntryPoint(entryPoint).failing = true;
    }
}

uint32_t CFakeCanDriver::Calls(const char* entryPoint)
{
    std::lock_guard lock(m_stateMutex);
    const auto found = m_entryPoints.find(std::string_view(entryPoint));
    return found == m_entryPoints.end() ? 0 : found->second.calls;
}

const char* CFakeCanDriver::LastArguments(const char* entryPoint)
{
    std::lock_guard lock(m_stateMutex);
    return EntryPoint(entryPoint).arguments.c_str();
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
    if (auto member = m_members[channelIndex].lock()) {
        return member;
    }
    auto member = std::make_shared<arvosim::CCanBusMember>();
    if (!member->Join(m_channels[channelIndex].bus)) {
        return nullptr;
    }
    m_members[channelIndex] = member;
    return member;
}

}  // namespace arvofake
