// src/ps/StackPlugInManager.cpp
#include "ps/StackPlugInManager.h"

#include "drivers/UsbTree.h"
#include "interface/PortClasses.h"
#include "platform/QorSingleLock.h"
#include "ps/ProtocolStackBase.h"
#include "util/Log.h"

#include <algorithm>

namespace arvo {

namespace {

struct SCreatorSlot {
    std::mutex mutex;
    CStackPlugInManager::Creator creator;
};

SCreatorSlot& CreatorSlot()
{
    static SCreatorSlot slot;
    return slot;
}

}  // namespace

CStackPlugInManager::CStackPlugInManager(CProtocolStackBase& owner)
    : m_owner(owner), m_updateSemaphore(k_PlugInUpdateSemaphoreName, SemaphoreScope::AllProcesses)
{}

CStackPlugInManager::~CStackPlugInManager() = default;

bool CStackPlugInManager::AddInterface(const std::string& interfaceName)
{
    return AddEntry({interfaceName, {}, {}});
}

bool CStackPlugInManager::AddInterfaceDriver(const std::string& interfaceName, const std::string& driverName)
{
    Entry entry{interfaceName, {}, {}};
    SplitAtFirstBlank(driverName, entry.driverName, entry.driverNameTail);
    return AddEntry(std::move(entry));
}

bool CStackPlugInManager::AddInterfacePort(const std::string& interfaceName, const std::string& /*portName*/)
{
    return AddInterface(interfaceName);
}

bool CStackPlugInManager::AddEntry(Entry entry)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        const auto same = [&](const Entry& watched) { return watched.interfaceName == entry.interfaceName; };
        if (std::any_of(m_entries.begin(), m_entries.end(), same)) {
            return true;
        }
        m_entries.push_back(std::move(entry));
    }
    return StartMonitor();
}

bool CStackPlugInManager::FindInterface(const std::string& interfaceName, size_t* index) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (size_t position = 0; position < m_entries.size(); ++position) {
        if (m_entries[position].interfaceName == interfaceName) {
            if (index != nullptr) {
                *index = position;
            }
            return true;
        }
    }
    return false;
}

bool CStackPlugInManager::Update()
{
    if (CUsbTree* tree = GetGlobalUsbTree()) {
        tree->Invalidate();
    }
    bool result = true;
    for (const std::string& interfaceName : GetWatchedInterfaces()) {
        result = m_owner.UpdateInterfacePorts(interfaceName, nullptr);
    }
    return result;
}

bool CStackPlugInManager::RunUnderUpdateSemaphore(const std::function<bool()>& work)
{
    std::chrono::milliseconds bound;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        bound = m_updateWaitBound;
    }
    CQorSingleLock hold(&m_updateSemaphore);
    if (!hold.Lock(static_cast<uint32_t>(bound.count()))) {
        const CUserDefinedMessageLevel level("HotPlugIn");
        if (IsLogEnabled(LogMessageType::Warning, level)) {
            WriteLog(LogMessageType::Warning, level,
                     std::string("Update semaphore ") + k_PlugInUpdateSemaphoreName + " not free within " +
                         std::to_string(bound.count()) + " ms: updating without it");
        }
    }
    return work();
}

bool CStackPlugInManager::StopMonitor()
{
    return true;
}

bool CStackPlugInManager::StartMonitor()
{
    return true;
}

bool CStackPlugInManager::HasWatchedInterfaces() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return !m_entries.empty();
}

void CStackPlugInManager::SetUpdateWaitBound(std::chrono::milliseconds bound)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_updateWaitBound = bound;
}

void CStackPlugInManager::SetSettleTime(uint32_t settleTimeMs)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_settleTimeMs = settleTimeMs;
}

uint32_t CStackPlugInManager::GetSettleTime() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_settleTimeMs;
}

void CStackPlugInManager::SetInstanceId(int32_t instanceId)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_instanceId = instanceId;
}

int32_t CStackPlugInManager::GetInstanceId() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_instanceId;
}

std::vector<std::string> CStackPlugInManager::GetWatchedInterfaces() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    std::vector<std::string> names;
    for (const Entry& entry : m_entries) {
        names.push_back(entry.interfaceName);
    }
    return names;
}

std::vector<CStackPlugInManager::Entry> CStackPlugInManager::GetEntries() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_entries;
}

std::unique_ptr<CStackPlugInManager> CStackPlugInManager::Create(CProtocolStackBase& owner)
{
    Creator creator;
    {
        std::lock_guard<std::mutex> guard(CreatorSlot().mutex);
        creator = CreatorSlot().creator;
    }
    std::unique_ptr<CStackPlugInManager> manager = creator ? creator(owner) : nullptr;
    return manager ? std::move(manager) : std::make_unique<CStackPlugInManager>(owner);
}

CStackPlugInManager::Creator CStackPlugInManager::SetCreator(Creator creator)
{
    std::lock_guard<std::mutex> guard(CreatorSlot().mutex);
    std::swap(CreatorSlot().creator, creator);
    return creator;
}

}  // namespace arvo
