#include "vcs/DeviceManagerLink.h"

#include <mutex>
#include <utility>

namespace arvo {

namespace {

struct CreatorSlot {
    std::mutex mutex;
    CDeviceManagerLink::Creator creator;
};

CreatorSlot& GetCreatorSlot()
{
    static CreatorSlot slot;
    return slot;
}

}  // namespace

CDeviceManagerLink::~CDeviceManagerLink() = default;

std::unique_ptr<CDeviceManagerLink> CDeviceManagerLink::Create(int32_t managerId)
{
    Creator creator;
    {
        CreatorSlot& slot = GetCreatorSlot();
        std::lock_guard<std::mutex> guard(slot.mutex);
        creator = slot.creator;
    }
    return creator ? creator(managerId) : nullptr;
}

CDeviceManagerLink::Creator CDeviceManagerLink::SetCreator(Creator creator)
{
    CreatorSlot& slot = GetCreatorSlot();
    std::lock_guard<std::mutex> guard(slot.mutex);
    return std::exchange(slot.creator, std::move(creator));
}

}  // namespace arvo
