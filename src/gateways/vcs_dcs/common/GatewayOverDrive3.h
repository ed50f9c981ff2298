// src/gateways/vcs_dcs/common/GatewayOverDrive3.h
#pragma once

// What the gateways of the virtual devices "CONTROLLER" and "AXIS" share across the controller
// families: each takes its family's Drive3 gateway (or a level built on it) whole and puts its own
// identity on it, an error producer of its own name and a Clone of its own class. The families
// whose controller and axis gateways serve no command of their own add only a status test.

#include "core/CommandRoot.h"
#include "core/Layer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CGateway;
class CLayerManagerBase;

/// TBase with the identity of TSelf, which names its error producer in `k_ProducerName`.
template <class TBase, class TSelf>
class TGatewayIdentity : public TBase {
public:
    /// The bases have run their own InitErrorHandling in turn; this level's producer is the one left.
    TGatewayIdentity() { TGatewayIdentity::InitErrorHandling(); }

    /// A fresh gateway of the same class with the same layers and a copy of the settings; the
    /// rest starts as the constructor leaves it.
    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<TSelf>();
        clone->CopyLayersAndSettings(*this);
        return clone;
    }
    /// The producer of TSelf at the application layer; false without error handling.
    bool InitErrorHandling() override
    {
        return this->InitErrorProducer(k_Layer_Application, std::string(TSelf::k_ProducerName));
    }
};

/// A controller or axis gateway that serves nothing itself: a command of the right layers that
/// is still Idle goes to the Drive3 gateway; one already Successful or Failed is refused untouched.
template <class TDrive3, class TSelf>
class TGatewayOverDrive3 : public TGatewayIdentity<TDrive3, TSelf> {
public:
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override
    {
        if (command == nullptr || !this->AcceptsLayers(command, lowerManager) ||
            command->GetStatus() != k_CommandStatus_Idle) {
            return false;
        }
        return TDrive3::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    }
};

}  // namespace arvo
