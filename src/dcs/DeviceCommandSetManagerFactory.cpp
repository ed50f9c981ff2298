// src/dcs/DeviceCommandSetManagerFactory.cpp
#include "dcs/DeviceCommandSetManagerFactory.h"

#include "dcs/DeviceCommandSetManager.h"

#include <mutex>
#include <new>
#include <utility>

namespace arvo {

namespace {

struct CreatorSlot {
    std::mutex mutex;
    CDeviceCommandSetManagerFactory::Creator creator;
};

CreatorSlot& Slot()
{
    static CreatorSlot slot;
    return slot;
}

}  // namespace

std::unique_ptr<CDeviceCommandSetManagerBase> CDeviceCommandSetManagerFactory::CreateRealManager(int32_t managerId)
{
    try {
        return std::make_unique<CDeviceCommandSetManager>(managerId);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::unique_ptr<CDeviceCommandSetManagerBase> CDeviceCommandSetManagerFactory::CreateManager(int32_t managerId)
{
    Creator creator;
    {
        std::lock_guard<std::mutex> hold(Slot().mutex);
        creator = Slot().creator;
    }
    return creator ? creator(managerId) : nullptr;
}

CDeviceCommandSetManagerFactory::Creator CDeviceCommandSetManagerFactory::SetCreator(Creator creator)
{
    std::lock_guard<std::mutex> hold(Slot().mutex);
    return std::exchange(Slot().creator, std::move(creator));
}

}  // namespace arvo
