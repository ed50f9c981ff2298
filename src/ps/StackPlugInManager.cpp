// src/ps/StackPlugInManager.cpp
#include "ps/StackPlugInManager.h"

#include "platform/QorSingleLock.h"
#include "ps/ProtocolNames.h"
#include "ps/ProtocolStackBase.h"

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

void CStackPlugInManager::AddInterface(const std::string& interfaceName)
{
    bool first = false;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (ContainsProtocolName(m_watchedInterfaces, interfaceName)) {
            return;
        }
        first = m_watchedInterfaces.empty();
        m_watchedInterfaces.push_back(interfaceName);
    }
    if (first) {
        StartMonitor();
    }
}

void CStackPlugInManager::AddInterfacePort(const std::string& interfaceName, const std::string& /*portName*/)
{
    AddInterface(interfaceName);
}

bool CStackPlugInManager::Update()
{
    CQorSingleLock hold(&m_updateSemaphore, true);
    if (!hold.IsLocked()) {
        return false;
    }
    for (const std::string& interfaceName : GetWatchedInterfaces()) {
        m_owner.UpdateInterfacePorts(interfaceName, nullptr);
    }
    return true;
}

void CStackPlugInManager::StopMonitor()
{}

void CStackPlugInManager::StartMonitor()
{}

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
    return m_watchedInterfaces;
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
