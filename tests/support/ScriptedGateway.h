// tests/support/ScriptedGateway.h
#pragma once

// A concrete gateway for tests: follows the ProcessCommand contract (layer check, lock, prepare,
// dispatch, unlock) and runs a handler the test gives for one command id.

#include "core/CommandRoot.h"
#include "core/Gateway.h"
#include "core/Layer.h"

#include <functional>
#include <memory>

namespace arvo::testing {

class CScriptedGateway : public CGateway {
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

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t /*lowerHandle*/,
                        uint64_t /*transactionHandle*/) override
    {
        ++m_calls;
        if (!AcceptsLayers(command, lowerManager)) {
            return false;
        }
        if (!LockAndPrepareCommand(command)) {
            return false;
        }
        bool result = m_unhandledResult;
        if (command->GetCommandId() == m_handledId && m_handler) {
            result = m_handler(*command);
        }
        if (!m_keepLocked) {
            Unlock();
        }
        return result;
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

private:
    uint32_t m_handledId = 0xFFFFFFFF;
    Handler m_handler;
};

}  // namespace arvo::testing
