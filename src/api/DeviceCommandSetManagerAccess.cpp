#include "api/DeviceCommandSetManagerAccess.h"

#include "core/LayerManagerBase.h"

#include <mutex>
#include <utility>

namespace arvo {

namespace {

struct ResolverSlot {
    std::mutex mutex;
    CDeviceCommandSetManagerAccess::Resolver resolver;
};

ResolverSlot& GetResolverSlot()
{
    static ResolverSlot slot;
    return slot;
}

}  // namespace

CDeviceCommandSetManagerAccess::~CDeviceCommandSetManagerAccess() = default;

CDeviceCommandSetManagerAccess* CDeviceCommandSetManagerAccess::Of(CLayerManagerBase* manager)
{
    if (manager == nullptr) {
        return nullptr;
    }
    if (auto* access = dynamic_cast<CDeviceCommandSetManagerAccess*>(manager)) {
        return access;
    }
    Resolver resolver;
    {
        ResolverSlot& slot = GetResolverSlot();
        std::lock_guard<std::mutex> guard(slot.mutex);
        resolver = slot.resolver;
    }
    return resolver ? resolver(manager) : nullptr;
}

CDeviceCommandSetManagerAccess::Resolver CDeviceCommandSetManagerAccess::SetResolver(Resolver resolver)
{
    ResolverSlot& slot = GetResolverSlot();
    std::lock_guard<std::mutex> guard(slot.mutex);
    return std::exchange(slot.resolver, std::move(resolver));
}

}  // namespace arvo
