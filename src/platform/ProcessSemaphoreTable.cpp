// src/platform/ProcessSemaphoreTable.cpp
#include "platform/ProcessSemaphoreTable.h"

#include "platform/ProcessInfo.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace arvo {

namespace {

// Keeps one map from name to weakly held semaphore, so that callers passing the same name share
// one object while somebody holds it. Lookup, creation and counting run under the table's mutex;
// expired entries are swept when a name is added or counted.
struct STable {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<CQorSemaphore>> semaphores;
};

STable& Table()
{
    static STable table;
    return table;
}

// The caller holds the table's mutex.
void ForgetUnusedNames(STable& table)
{
    std::erase_if(table.semaphores, [](const auto& entry) { return entry.second.expired(); });
}

}  // namespace

std::string CProcessSemaphoreTable::FormatPortSemaphoreName(const std::string& interfaceName,
                                                            const std::string& portName)
{
    char prefix[32];
    // Process id 4660 gives "Process-0x00001234_", 19 characters, so the buffer has room to spare.
    std::snprintf(prefix, sizeof prefix, "Process-0x%.8X_", static_cast<unsigned>(GetCurrentProcessId()));
    return prefix + interfaceName + "_" + portName;
}

std::shared_ptr<CQorSemaphore> CProcessSemaphoreTable::Acquire(const std::string& name)
{
    if (name.empty()) {
        return std::make_shared<CQorSemaphore>(name, SemaphoreScope::ThisProcess);
    }
    STable& table = Table();
    std::lock_guard<std::mutex> guard(table.mutex);
    if (auto found = table.semaphores.find(name); found != table.semaphores.end()) {
        if (auto semaphore = found->second.lock()) {
            return semaphore;
        }
    }
    // Reached for a new name and for one whose last holder has gone; the assignment then replaces
    // the expired entry.
    auto semaphore = std::make_shared<CQorSemaphore>(name, SemaphoreScope::ThisProcess);
    table.semaphores[name] = semaphore;
    // The local pointer keeps the new entry from being swept here.
    ForgetUnusedNames(table);
    return semaphore;
}

size_t CProcessSemaphoreTable::GetNameCount()
{
    STable& table = Table();
    std::lock_guard<std::mutex> guard(table.mutex);
    ForgetUnusedNames(table);
    return table.semaphores.size();
}

}  // namespace arvo
