// src/ps/InterfaceManagerLink.cpp
#include "ps/InterfaceManagerLink.h"

#include "ps/LinkCreator.h"

namespace arvo {

namespace {

CLinkCreator<CInterfaceManagerLink>& InstalledCreator()
{
    static CLinkCreator<CInterfaceManagerLink> creator;
    return creator;
}

}  // namespace

CInterfaceManagerLink::~CInterfaceManagerLink() = default;

std::unique_ptr<CInterfaceManagerLink> CInterfaceManagerLink::Create(int32_t instanceId)
{
    return InstalledCreator().Create(instanceId);
}

CInterfaceManagerLink::Creator CInterfaceManagerLink::SetCreator(Creator creator)
{
    return InstalledCreator().Set(std::move(creator));
}

}  // namespace arvo
