// src/core/RecorderCmdConfiguration.h
#pragma once

// The data-recorder configuration kept for one device: which device it belongs to (its key
// handle) and the layer parameters (node id, ...) under which the recorder commands are sent.
// The recorder's own settings (channels, trigger, sampling) join it with the data recorder.

#include "core/LayerParameterStack.h"

namespace arvo {

class CRecorderCmdConfiguration {
public:
    CRecorderCmdConfiguration();
    virtual ~CRecorderCmdConfiguration();

    /// The device key: opaque, stored unchanged, compared by identity only.
    void SetKeyHandle(void* keyHandle) { m_keyHandle = keyHandle; }
    void* GetKeyHandle() const { return m_keyHandle; }

    /// The configuration's own copy of the device's layer parameters.
    CLayerParameterStack& GetLayerParameterStack() { return m_layerParameterStack; }
    const CLayerParameterStack& GetLayerParameterStack() const { return m_layerParameterStack; }

private:
    void* m_keyHandle = nullptr;
    CLayerParameterStack m_layerParameterStack;
};

}  // namespace arvo
