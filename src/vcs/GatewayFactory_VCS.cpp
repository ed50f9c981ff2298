// src/vcs/GatewayFactory_VCS.cpp
#include "vcs/GatewayFactory_VCS.h"

#include "core/Gateway.h"

#include <algorithm>
#include <iterator>

namespace arvo {

namespace {

// Every class a virtual device asks for.
constexpr std::string_view kGatewayClassNames[] = {
    "CGatewayDriveToArvo",      "CGatewayDriveToBrel",       "CGatewayDrive2ToArvo",       "CGatewayDrive2ToArvo2",
    "CGatewayDrive2ToArvo4",    "CGatewayDrive2ToOrbik",     "CGatewayDrive2ToVosk",       "CGatewayDrive2ToYelvo",
    "CGatewayDrive3ToArvo3",    "CGatewayDrive3ToArvo4",     "CGatewayDrive3ToOrbik",      "CGatewayDrive3ToVosk",
    "CGatewayDrive3ToYelvo",    "CGatewayDrive3ToPelira",    "CGatewayControllerToArvo3",  "CGatewayControllerToArvo4",
    "CGatewayControllerToVosk", "CGatewayControllerToYelvo", "CGatewayControllerToPelira", "CGatewayAxisToArvo3",
    "CGatewayAxisToArvo4",      "CGatewayAxisToVosk",        "CGatewayAxisToPelira",       "CGatewayPlcToBrel",
    "CGatewayPlc2ToBrel2",      "CGatewayServoToZelta",
};

}  // namespace

std::unique_ptr<CGateway> CGatewayFactory_VCS::CreateGateway(std::string_view className)
{
    if (!IsKnownGatewayClass(className)) {
        return nullptr;
    }
    Creator creator = Creators().Find(className);
    return creator ? creator() : nullptr;
}

bool CGatewayFactory_VCS::IsKnownGatewayClass(std::string_view className)
{
    return std::find(std::begin(kGatewayClassNames), std::end(kGatewayClassNames), className) !=
           std::end(kGatewayClassNames);
}

std::span<const std::string_view> CGatewayFactory_VCS::GetGatewayClassNames()
{
    return kGatewayClassNames;
}

CGatewayFactory_VCS::Creator CGatewayFactory_VCS::SetCreator(std::string_view className, Creator creator)
{
    return Creators().Set(className, std::move(creator));
}

CCreatorRegistry<CGatewayFactory_VCS::Creator>& CGatewayFactory_VCS::Creators()
{
    static CCreatorRegistry<Creator> creators;
    return creators;
}

}  // namespace arvo
