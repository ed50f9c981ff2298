// tests/fakes/FakeCanDriver.cpp
#include "fakes/FakeCanDriver.h"

#include <algorithm>
#include <cstdlib>

namespace arvofake {

std::string DefaultBus()
{
    const char* bus = std::getenv("ARVO_CAN_BUS");
    return bus != nullptr && *bus != '\0' ? bus : "arvo";
}

CFakeCanDriver::CFakeCanDriver(std::vector<SChannel> defaults) : m_channels(std::move(defaults))
{}

bool CFakeCanDriver::Enter(const char* entryPoint, const std::string& arguments)
{
    std::lock_guard lock(m_stateMutex);
    ++m_calls[entryPoint];
    m_arguments[entryPoint] = arguments;
    return m_failing.count(entryPoint) != 0;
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
    m_failing.clear();
    m_calls.clear();
    m_arguments.clear();
    m_members.clear();
}

void CFakeCanDriver::Fail(const char* entryPoint)
{
    std::lock_guard lock(m_stateMutex);
    if (entryPoint == nullptr) {
        m_failing.clear();
    } else {
        m_failing.insert(entryPoint);
    }
}

uint32_t CFakeCanDriver::Calls(const char* entryPoint)
{
    std::lock_guard lock(m_stateMutex);
    const auto found = m_calls.find(entryPoint);
    return found == m_calls.end() ? 0 : found->second;
}

const char* CFakeCanDriver::LastArguments(const char* entryPoint)
{
    std::lock_guard lock(m_stateMutex);
    return m_arguments[entryPoint].c_str();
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
