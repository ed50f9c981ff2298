#include "vcs/GatewayFactory_VCS.h"

#include "core/Gateway.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

namespace arvo {

namespace {

using BuiltInCreator = std::unique_ptr<CGateway> (*)();

struct GatewayEntry {
    std::string_view className;
    BuiltInCreator create;  // null while the family's gateways are not part of the library
};

// One row per class a virtual device asks for; a family's gateway issue fills in its builders.
constexpr GatewayEntry kGatewayEntries[] = {
    {"CGatewayDriveToArvo", nullptr},
    {"CGatewayDriveToBrel", nullptr},
    {"CGatewayDrive2ToArvo", nullptr},
    {"CGatewayDrive2ToArvo2", nullptr},
    {"CGatewayDrive2ToArvo4", nullptr},
    {"CGatewayDrive2ToOrbik", nullptr},
    {"CGatewayDrive2ToVosk", nullptr},
    {"CGatewayDrive2ToYelvo", nullptr},
    {"CGatewayDrive3ToArvo3", nullptr},
    {"CGatewayDrive3ToArvo4", nullptr},
    {"CGatewayDrive3ToOrbik", nullptr},
    {"CGatewayDrive3ToVosk", nullptr},
    {"CGatewayDrive3ToYelvo", nullptr},
    {"CGatewayDrive3ToPelira", nullptr},
    {"CGatewayControllerToArvo3", nullptr},
    {"CGatewayControllerToArvo4", nullptr},
    {"CGatewayControllerToVosk", nullptr},
    {"CGatewayControllerToYelvo", nullptr},
    {"CGatewayControllerToPelira", nullptr},
    {"CGatewayAxisToArvo3", nullptr},
    {"CGatewayAxisToArvo4", nullptr},
    {"CGatewayAxisToVosk", nullptr},
    {"CGatewayAxisToPelira", nullptr},
    {"CGatewayPlcToBrel", nullptr},
    {"CGatewayPlc2ToBrel2", nullptr},
    {"CGatewayServoToZelta", nullptr},
};

constexpr auto kGatewayClassNames = [] {
    std::array<std::string_view, std::size(kGatewayEntries)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = kGatewayEntries[i].className;
    }
    return names;
}();

const GatewayEntry* FindEntry(std::string_view className)
{
    const auto* end = std::end(kGatewayEntries);
    const auto* entry = std::find_if(std::begin(kGatewayEntries), end,
                                     [&](const GatewayEntry& row) { return row.className == className; });
    return entry != end ? entry : nullptr;
}

struct CreatorOverrides {
    std::mutex mutex;
    std::map<std::string, CGatewayFactory_VCS::Creator, std::less<>> creators;
};

CreatorOverrides& GetOverrides()
{
    static CreatorOverrides overrides;
    return overrides;
}

CGatewayFactory_VCS::Creator FindOverride(std::string_view className)
{
    CreatorOverrides& overrides = GetOverrides();
    std::lock_guard<std::mutex> guard(overrides.mutex);
    auto found = overrides.creators.find(className);
    return found != overrides.creators.end() ? found->second : CGatewayFactory_VCS::Creator{};
}

}  // namespace

std::unique_ptr<CGateway> CGatewayFactory_VCS::CreateGateway(std::string_view className)
{
    const GatewayEntry* entry = FindEntry(className);
    if (entry == nullptr) {
        return nullptr;
    }
    if (Creator creator = FindOverride(className)) {
        return creator();
    }
    return entry->create != nullptr ? entry->create() : nullptr;
}

bool CGatewayFactory_VCS::IsKnownGatewayClass(std::string_view className)
{
    return FindEntry(className) != nullptr;
}

std::span<const std::string_view> CGatewayFactory_VCS::GetGatewayClassNames()
{
    return kGatewayClassNames;
}

CGatewayFactory_VCS::Creator CGatewayFactory_VCS::SetCreator(std::string_view className, Creator creator)
{
    if (FindEntry(className) == nullptr) {
        return {};
    }
    CreatorOverrides& overrides = GetOverrides();
    std::lock_guard<std::mutex> guard(overrides.mutex);
    auto found = overrides.creators.find(className);
    Creator previous = found != overrides.creators.end() ? std::move(found->second) : Creator{};
    if (creator) {
        overrides.creators.insert_or_assign(std::string(className), std::move(creator));
    } else if (found != overrides.creators.end()) {
        overrides.creators.erase(found);
    }
    return previous;
}

}  // namespace arvo
