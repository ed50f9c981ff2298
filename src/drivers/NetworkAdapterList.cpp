// src/drivers/NetworkAdapterList.cpp
#include "drivers/NetworkAdapterList.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace arvo {

namespace {

std::mutex& SourceMutex()
{
    static std::mutex mutex;
    return mutex;
}

NetworkAdapterSource& InstalledSource()
{
    static NetworkAdapterSource source;
    return source;
}

void TakeEntry(const ifaddrs& entry, std::map<std::string, SNetworkAdapter>& byName)
{
    if (entry.ifa_name == nullptr || entry.ifa_addr == nullptr) {
        return;
    }
    SNetworkAdapter& adapter = byName[entry.ifa_name];
    adapter.name = entry.ifa_name;
    adapter.index = if_nametoindex(entry.ifa_name);
    if (entry.ifa_addr->sa_family == AF_PACKET) {
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry.ifa_addr);
        adapter.ethernet = link->sll_hatype == ARPHRD_ETHER;
        const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
        adapter.hardwareAddress.assign(link->sll_addr, link->sll_addr + length);
    } else if (entry.ifa_addr->sa_family == AF_INET && adapter.address == 0) {
        // The first IPv4 address of the adapter counts, as the first row of an address table.
        adapter.address = reinterpret_cast<const sockaddr_in*>(entry.ifa_addr)->sin_addr.s_addr;
        if (entry.ifa_netmask != nullptr) {
            adapter.netmask = reinterpret_cast<const sockaddr_in*>(entry.ifa_netmask)->sin_addr.s_addr;
        }
    }
}

bool ListSystemAdapters(std::vector<SNetworkAdapter>& adapters)
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return false;
    }
    std::map<std::string, SNetworkAdapter> byName;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        TakeEntry(*entry, byName);
    }
    ::freeifaddrs(list);
    for (auto& [name, adapter] : byName) {
        adapters.push_back(std::move(adapter));
    }
    return true;
}

}  // namespace

bool ListNetworkAdapters(std::vector<SNetworkAdapter>& adapters)
{
    adapters.clear();
    NetworkAdapterSource source;
    {
        std::lock_guard<std::mutex> guard(SourceMutex());
        source = InstalledSource();
    }
    const bool listed = source ? source(adapters) : ListSystemAdapters(adapters);
    std::stable_sort(adapters.begin(), adapters.end(),
                     [](const SNetworkAdapter& a, const SNetworkAdapter& b) { return a.index < b.index; });
    return listed;
}

CScopedNetworkAdapterSource::CScopedNetworkAdapterSource(NetworkAdapterSource source)
{
    std::lock_guard<std::mutex> guard(SourceMutex());
    m_previous = std::exchange(InstalledSource(), std::move(source));
}

CScopedNetworkAdapterSource::~CScopedNetworkAdapterSource()
{
    std::lock_guard<std::mutex> guard(SourceMutex());
    InstalledSource() = std::move(m_previous);
}

}  // namespace arvo
