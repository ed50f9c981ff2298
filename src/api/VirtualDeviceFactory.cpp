#include "api/VirtualDeviceFactory.h"

#include "util/NameSelection.h"
#include "vcs/VirtualDeviceBase.h"
#include "vcs/VirtualDeviceFactory.h"

#include <algorithm>
#include <new>

namespace arvo {

bool CreateVirtualDevice(std::string_view name, std::unique_ptr<CVirtualDeviceBase>& virtualDevice)
{
    const auto names = CVirtualDeviceFactory::GetVirtualDeviceNames();
    const bool known =
        std::any_of(names.begin(), names.end(), [name](std::string_view kind) { return IsSameName(kind, name); });
    if (!known) {
        return false;
    }
    try {
        virtualDevice = CVirtualDeviceFactory::CreateVirtualDevice(name);
    } catch (const std::bad_alloc&) {
        virtualDevice.reset();
    }
    return true;
}

}  // namespace arvo
