// src/ps/InterfaceManagerCreator.cpp
#include "ps/InterfaceManagerCreator.h"

#include "interface/InterfaceManager.h"

#include <mutex>
#include <new>
#include <utility>

namespace arvo {

namespace {

struct SInstalledCreator {
    std::mutex mutex;
    CInterfaceManagerCreator::Creator creator;
};

SInstalledCreator& Installed()
{
    static SInstalledCreator installed;
    return installed;
}

}  // namespace

std::unique_ptr<CInterfaceManagerBase> CInterfaceManagerCreator::Create(int32_t instanceId)
{
    Creator creator;
    {
        std::lock_guard<std::mutex> guard(Installed().mutex);
        creator = Installed().creator;
    }
    return creator ? creator(instanceId) : CreateRealManager(instanceId);
}

CInterfaceManagerCreator::Creator CInterfaceManagerCreator::SetCreator(Creator creator)
{
    std::lock_guard<std::mutex> guard(Installed().mutex);
    std::swap(Installed().creator, creator);
    return creator;
}

std::unique_ptr<CInterfaceManagerBase> CInterfaceManagerCreator::CreateRealManager(int32_t instanceId)
{
    try {
        return std::make_unique<CInterfaceManager>(instanceId);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace arvo
