// src/interface/NetworkAdapterInfoHandling.cpp
#include "drivers/NetworkAdapterList.h"
#include "interface/DeviceInfoHandling.h"

namespace arvo {

bool CNetworkAdapterInfoHandling::UpdateAdapters()
{
    std::vector<SNetworkAdapter> adapters;
    const bool listed = ListNetworkAdapters(adapters);
    std::lock_guard<std::mutex> guard(m_mutex);
    m_adapters.clear();
    if (!listed) {
        return false;
    }
    bool anyEthernet = false;
    for (const SNetworkAdapter& adapter : adapters) {
        if (!adapter.ethernet) {
            continue;
        }
        anyEthernet = true;
        CNetworkAdapterInfo record;
        record.index = adapter.index;
        record.adapterName = adapter.name;
        record.description = adapter.name;
        record.friendlyName = adapter.name;
        record.descriptionCopy = adapter.name;
        m_adapters[record.index] = record;
    }
    return anyEthernet;
}

bool CNetworkAdapterInfoHandling::GetPortNames(std::vector<std::string>& names) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const auto& [index, record] : m_adapters) {
        names.push_back(record.friendlyName);
    }
    return true;
}

bool CNetworkAdapterInfoHandling::GetAdapterPortNames(const std::string& friendlyName,
                                                      std::vector<std::string>& names) const
{
    CNetworkAdapterInfo record;
    if (FindAdapter(friendlyName, record)) {
        names.push_back(record.portName);
    }
    return true;
}

bool CNetworkAdapterInfoHandling::FindAdapter(const std::string& friendlyName, CNetworkAdapterInfo& record) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const auto& [index, held] : m_adapters) {
        if (held.friendlyName == friendlyName) {
            record = held;
            return true;
        }
    }
    return false;
}

}  // namespace arvo
