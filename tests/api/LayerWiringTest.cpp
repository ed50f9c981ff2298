#include "api/LayerWiring.h"
// A table laid out by hand.
// clang-format off

#include "core/Gateway.h"
#include "dcs/LowerLayerFactory.h"
#include "interface/DriverGatewayFactory.h"
#include "ps/ProtocolGatewayFactory.h"
#include "vcs/GatewayFactory_VCS.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace arvo {
namespace {

// The classes (and driver names) that no gateway has been built for yet. Whoever builds one
// installs it at layer wiring and deletes its name here.
// Every seam's names have a creator now; the list stays for whatever a table names next.
const std::vector<std::string> k_NotBuiltYet = {};

// One seam: the names its tables know, and the names that have a creator now.
struct SSeam {
    const char* what;
    std::vector<std::string> known;
    std::vector<std::string> installed;
};

template <class Names>
std::vector<std::string> Strings(const Names& names)
{
    return {names.begin(), names.end()};
}

std::vector<SSeam> Seams()
{
    return {
        {"application", Strings(CGatewayFactory_VCS::GetGatewayClassNames()),
         CGatewayFactory_VCS::Creators().GetNames()},
        {"device-to-protocol", Strings(CLowerLayerFactory::GetGatewayClassNames()),
         CLowerLayerFactory::GatewayCreators().GetNames()},
        {"framing", Strings(CProtocolGatewayFactory::GetInterfaceGatewayClassNames()),
         CProtocolGatewayFactory::InterfaceGatewayCreators().GetNames()},
        {"reverse", Strings(CProtocolGatewayFactory::GetDeviceGatewayClassNames()),
         CProtocolGatewayFactory::DeviceGatewayCreators().GetNames()},
        {"driver", CDriverGatewayFactory::GetDriverNames(), CDriverGatewayFactory::Makers().GetNames()},
    };
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> KnownWithoutCreator()
{
    std::vector<std::string> missing;
    for (const SSeam& seam : Seams()) {
        for (const std::string& name : seam.known) {
            if (!Contains(seam.installed, name)) {
                missing.push_back(name);
            }
        }
    }
    return missing;
}

// "seam: name" for every creator installed under a name its seam does not know.
std::vector<std::string> InstalledButUnknown()
{
    std::vector<std::string> unknown;
    for (const SSeam& seam : Seams()) {
        for (const std::string& name : seam.installed) {
            if (!Contains(seam.known, name)) {
                unknown.push_back(std::string(seam.what) + ": " + name);
            }
        }
    }
    return unknown;
}

// The names of the first list that the second lacks.
std::vector<std::string> Without(const std::vector<std::string>& names, const std::vector<std::string>& removed)
{
    std::vector<std::string> rest;
    std::copy_if(names.begin(), names.end(), std::back_inserter(rest),
                 [&](const std::string& name) { return !Contains(removed, name); });
    return rest;
}

TEST(LayerWiring, EveryKnownClassWithoutCreatorIsListedAsNotBuiltYet)
{
    InstallLayerWiring();
    const std::vector<std::string> missing = KnownWithoutCreator();
    EXPECT_THAT(Without(missing, k_NotBuiltYet), ::testing::IsEmpty())
        << "no creator is installed at layer wiring for these";
    EXPECT_THAT(Without(k_NotBuiltYet, missing), ::testing::IsEmpty())
        << "built now or unknown: delete these from the not-built-yet list";
}

TEST(LayerWiring, EveryInstalledCreatorIsForAKnownName)
{
    InstallLayerWiring();
    EXPECT_THAT(InstalledButUnknown(), ::testing::IsEmpty());
}

TEST(LayerWiring, AMisspeltRegistrationIsReportedNotTakenForNotBuiltYet)
{
    InstallLayerWiring();
    CScopedCreator misspelt(CGatewayFactory_VCS::Creators(), "CGatewayDrive2ToArvo5",
                            [] { return std::unique_ptr<CGateway>(); });
    EXPECT_THAT(InstalledButUnknown(), ::testing::ElementsAre("application: CGatewayDrive2ToArvo5"));
    for (const std::string& name : k_NotBuiltYet) {
        EXPECT_TRUE(Contains(KnownWithoutCreator(), name)) << name;
    }
}

}  // namespace
}  // namespace arvo
