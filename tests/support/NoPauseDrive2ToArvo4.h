// tests/support/NoPauseDrive2ToArvo4.h
#pragma once

// The ARVO4 application gateway whose restart pauses pass at once, in its clones as well: a
// search that resets a simulated gateway for each bit rate need not wait for a real reboot.

#include "gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.h"
#include "support/FakeArvo4DeviceLayer.h"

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

}  // namespace arvo::test
