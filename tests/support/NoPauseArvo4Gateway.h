// tests/support/NoPauseArvo4Gateway.h
#pragma once

// The ARVO4 application gateway whose restart pauses and reboot waits pass at once (in its clones
// as well), for tests that reset a simulated ARVO4 through the real layers. Install it for a
// test's scope:
//
//     CScopedCreator<CGatewayFactory_VCS::Creator> m_drive = ScopedNoPauseArvo4Gateway();

#include "core/CreatorRegistry.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.h"
#include "support/FakeArvo4DeviceLayer.h"
#include "vcs/GatewayFactory_VCS.h"

#include <memory>

namespace arvo::test {

class CNoPauseDrive2ToArvo4 final : public CGatewayDrive2ToArvo4 {
public:
    CNoPauseDrive2ToArvo4() { SetWaitClock(std::make_shared<CTestWaitClock>()); }
    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<CNoPauseDrive2ToArvo4>();
        clone->CopyLayersAndSettings(*this);
        return clone;
    }
};

inline CScopedCreator<CGatewayFactory_VCS::Creator> ScopedNoPauseArvo4Gateway()
{
    return {CGatewayFactory_VCS::Creators(), "CGatewayDrive2ToArvo4",
            []() -> std::unique_ptr<CGateway> { return std::make_unique<CNoPauseDrive2ToArvo4>(); }};
}

}  // namespace arvo::test
