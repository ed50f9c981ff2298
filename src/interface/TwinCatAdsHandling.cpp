// src/interface/TwinCatAdsHandling.cpp
#include "interface/DeviceInfoHandling.h"

namespace arvo {

bool CTwinCatAdsHandling::AddEntry()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto key = static_cast<uint16_t>(m_entries.size());
    SAdsEntry entry;
    entry.portName = "ETH" + std::to_string(key);
    (void)m_entries.emplace(key, std::move(entry));  // a key that is taken keeps its entry
    return true;
}

std::string CTwinCatAdsHandling::CreatePortName()
{
    (void)AddEntry();
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto key = static_cast<uint16_t>(m_entries.size() - 1);
    const auto found = m_entries.find(key);
    // After a removal the key may belong to no entry; then no name was made.
    return found != m_entries.end() ? found->second.portName : std::string();
}

bool CTwinCatAdsHandling::GetPortNames(std::vector<std::string>& names) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    names.clear();
    for (const auto& [key, entry] : m_entries) {
        names.push_back(entry.portName);
    }
    return !names.empty();
}

bool CTwinCatAdsHandling::RemovePortName(const std::string& portName)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->second.portName == portName) {
            m_entries.erase(entry);
            break;
        }
    }
    return false;
}

}  // namespace arvo
