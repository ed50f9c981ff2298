// src/ps/GatewayPStoDCS.h
#pragma once

// Base of the reverse gateways through which the "CANopen" stack reaches CAN nodes behind a
// device that is itself reached on another path. The base handles no command; the concrete
// gateways set layers 2 and 3 and keep the device's frame timeout in step with the path's.

#include "core/Gateway.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayPStoDCS : public CGateway {
public:
    CGatewayPStoDCS();
    ~CGatewayPStoDCS() override;

    /// None here: every concrete gateway clones itself.
    std::unique_ptr<CGateway> Clone() const override;
    /// Handles nothing: false, command untouched.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitLayerParameterStack(CCommandRoot* command) override;
    /// Called when the timeout of the path over the device changes; true and nothing here.
    virtual bool UpdateFrameTimeout(CLayerManagerBase* deviceManager, uint64_t deviceKeyHandle, uint32_t timeoutMs);

    /// Clone as a gateway of this kind; null when the clone is of another kind or missing.
    std::unique_ptr<CGatewayPStoDCS> CloneGatewayPStoDCS() const;
};

}  // namespace arvo
