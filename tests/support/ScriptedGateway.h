// tests/support/ScriptedGateway.h
#pragma once

// The test gateways of every layer. TScriptedGatewayBase gives any gateway base the command path
// of a real gateway: a command or lower manager of another layer is refused, the gateway's lock is
// held for the command by CGatewayLockHold, and the derived double's step runs under it and says
// whether its sequence goes on (the lock stays with the thread). CScriptedGateway is the plain one:
// it runs a handler the test gives for one command id.

#include "core/CommandRoot.h"
#include "core/Gateway.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"

#include <functional>
#include <memory>

namespace arvo::testing {

// What one scripted step of a command did.
struct SScriptedStep {
    bool result = false;
    bool keepLocked = false;  // the sequence goes on: the calling thread keeps the gateway's lock
};

template <class Base>
class TScriptedGatewayBase : public Base {
public:
    using Base::Base;

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t /*lowerHandle*/,
                        uint64_t /*transactionHandle*/) override
    {
        if (command == nullptr || !this->AcceptsLayers(command, lowerManager)) {
            return false;
        }
        CGatewayLockHold hold(*this, command);
        if (!hold.IsHeld()) {
            return false;
        }
        const SScriptedStep step = RunStep(*command, lowerManager);
        if (step.keepLocked) {
            hold.Keep();
        }
        return step.result;
    }

protected:
    /// The double's work for one command, under the gateway's lock.
    virtual SScriptedStep RunStep(CCommandRoot& command, CLayerManagerBase* lowerManager) = 0;
};

class CScriptedGateway : public TScriptedGatewayBase<CGateway> {
public:
    using Handler = std::function<bool(CCommandRoot&)>;

    CScriptedGateway(int32_t sourceLayer = k_Layer_Application, int32_t targetLayer = k_Layer_Device)
    {
        SetLayers(sourceLayer, targetLayer);
        CScriptedGateway::InitErrorHandling();
    }

    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<CScriptedGateway>();
        clone->CopyLayersAndSettings(*this);
        clone->m_handledId = m_handledId;
        clone->m_handler = m_handler;
        return clone;
    }

    bool InitErrorHandling() override { return InitErrorProducer(GetSourceLayer(), "ScriptedGateway"); }

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override
    {
        ++m_calls;
        return TScriptedGatewayBase::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    }

    bool InitLayerParameterStack(CCommandRoot* /*command*/) override
    {
        ++m_preparations;
        return true;
    }

    void Handle(uint32_t id, Handler handler)
    {
        m_handledId = id;
        m_handler = std::move(handler);
    }

    using CGateway::DefineParameterText;
    using CGateway::LockAndPrepareCommand;

    bool m_unhandledResult = false;  // what an unknown id answers
    bool m_keepLocked = false;       // end the command with the lock still held
    int m_calls = 0;
    int m_preparations = 0;

protected:
    SScriptedStep RunStep(CCommandRoot& command, CLayerManagerBase* /*lowerManager*/) override
    {
        bool result = m_unhandledResult;
        if (command.GetCommandId() == m_handledId && m_handler) {
            result = m_handler(command);
        }
        return {result, m_keepLocked};
    }

private:
    uint32_t m_handledId = 0xFFFFFFFF;
    Handler m_handler;
};

}  // namespace arvo::testing
