// src/drivers/UsbTree.cpp
#include "drivers/UsbTree.h"

#include "platform/DeviceRoot.h"
#include "platform/QorTickCount.h"
#include "util/Log.h"

namespace arvo {

namespace {

std::atomic<CUsbTree*> g_globalUsbTree{nullptr};

}  // namespace

CUsbTree::CUsbTree(std::string sysfsRoot, TickSource ticks)
    : m_sysfsRoot(std::move(sysfsRoot)), m_ticks(ticks ? std::move(ticks) : TickSource(&QorGetTickCount))
{}

CUsbTree::~CUsbTree()
{
    Lock();
    DeleteAllNodes();
    Unlock();
}

bool CUsbTree::Refresh()
{
    Lock();
    // A tree of another root is stale however young: the device root may change between builds.
    const std::string root = m_sysfsRoot.empty() ? DeviceRootPath(CUsbTreeFactory::k_SystemRoot) : m_sysfsRoot;
    const uint32_t stamp = m_buildStamp.load();
    if (stamp != 0 && root == m_builtRoot && static_cast<uint32_t>(m_ticks() - stamp) <= k_ReuseMs) {
        Unlock();
        return true;
    }
    CUsbTreeFactory factory(root);
    DeleteAllNodes();
    const bool built = factory.BuildTree(m_roots);
    m_builtRoot = root;
    // Stamped also after a failed build, so the next 100 ms reuse the empty tree. A tick of 0
    // would read as "no tree"; it is taken as 1.
    const uint32_t now = m_ticks();
    m_buildStamp.store(now != 0 ? now : 1);
    Unlock();
    return built;
}

void CUsbTree::Invalidate()
{
    Lock();
    m_buildStamp.store(0);
    Unlock();
}

bool CUsbTree::FindPortChains(uint16_t vendorId, uint16_t productId, std::vector<std::string>& chains)
{
    Lock();
    chains.clear();
    bool result = true;
    for (const std::unique_ptr<CUsbHostController>& root : m_roots) {
        result = root->FindPortChainsByIds(vendorId, productId, chains) && result;
    }
    Unlock();
    return result;
}

bool CUsbTree::FindByPortChain(const std::string& portChain, std::string& path, uint16_t& vendorId, uint16_t& productId,
                               std::string& serialNumber)
{
    Lock();
    bool found = false;
    for (const std::unique_ptr<CUsbHostController>& root : m_roots) {
        if (root->FindByPortChain(portChain, path, vendorId, productId, serialNumber)) {
            found = true;
            break;
        }
    }
    Unlock();
    return found;
}

void CUsbTree::SetSysfsRoot(std::string sysfsRoot)
{
    Lock();
    m_sysfsRoot = std::move(sysfsRoot);
    m_buildStamp.store(0);
    Unlock();
}

CUsbTree* GetGlobalUsbTree()
{
    return g_globalUsbTree.load();
}

CUsbTree* SetGlobalUsbTree(CUsbTree* tree)
{
    return g_globalUsbTree.exchange(tree);
}

const CUserDefinedMessageLevel& UsbEnumLevel()
{
    static const CUserDefinedMessageLevel level("UsbEnum");
    return level;
}

}  // namespace arvo
