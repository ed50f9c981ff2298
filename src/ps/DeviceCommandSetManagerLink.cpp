// src/ps/DeviceCommandSetManagerLink.cpp
#include "ps/DeviceCommandSetManagerLink.h"

#include "ps/LinkCreator.h"

namespace arvo {

namespace {

CLinkCreator<CDeviceCommandSetManagerLink>& InstalledCreator()
{
    static CLinkCreator<CDeviceCommandSetManagerLink> creator;
    return creator;
}

}  // namespace

CDeviceCommandSetManagerLink::~CDeviceCommandSetManagerLink() = default;

std::unique_ptr<CDeviceCommandSetManagerLink> CDeviceCommandSetManagerLink::Create(int32_t instanceId)
{
    return InstalledCreator().Create(instanceId);
}

CDeviceCommandSetManagerLink::Creator CDeviceCommandSetManagerLink::SetCreator(Creator creator)
{
    return InstalledCreator().Set(std::move(creator));
}

}  // namespace arvo
