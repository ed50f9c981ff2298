// src/recorder/RecorderConfigurationMap.h
#pragma once

// The recorder's configurations, one per device key and layer parameter stack: a device reached
// under other layer parameters (another node behind the same key) has a configuration of its own.

#include "core/LayerParameterStack.h"
#include "recorder/RecorderCmdConfiguration.h"

#include <memory>
#include <vector>

namespace arvo {

class CRecorderCmdManager;
class CCommunicationModelInterface;

// Ties a device key to a copy of the device's layer parameter stack and to the configuration
// kept for it; empty until Init, initialised once.
class CRecorderConfigurationEntry {
public:
    CRecorderConfigurationEntry() = default;
    CRecorderConfigurationEntry(const CRecorderConfigurationEntry&) = delete;
    CRecorderConfigurationEntry& operator=(const CRecorderConfigurationEntry&) = delete;
    virtual ~CRecorderConfigurationEntry();

    /// Stores the key and a copy of the stack and creates the configuration (with the same key and
    /// its own copy of the stack): 1. An entry that already holds a stack stays unchanged: 0.
    int Init(void* keyHandle, const CLayerParameterStack& layerParameterStack);

    void* GetKeyHandle() const { return m_keyHandle; }
    /// Null until Init.
    const CLayerParameterStack* GetLayerParameterStack() const { return m_layerParameterStack.get(); }
    /// Null until Init.
    CRecorderCmdConfiguration* GetConfiguration() const { return m_configuration.get(); }

    /// True for the entry of that key (by identity) whose stack equals the given one.
    bool Matches(void* keyHandle, const CLayerParameterStack& layerParameterStack) const;

private:
    void* m_keyHandle = nullptr;
    std::unique_ptr<CLayerParameterStack> m_layerParameterStack;
    std::unique_ptr<CRecorderCmdConfiguration> m_configuration;
};

class CRecorderConfigurationMap {
public:
    CRecorderConfigurationMap() = default;
    CRecorderConfigurationMap(const CRecorderConfigurationMap&) = delete;
    CRecorderConfigurationMap& operator=(const CRecorderConfigurationMap&) = delete;
    virtual ~CRecorderConfigurationMap();

    /// The configuration of that key and stack, created on first use. False, *configuration
    /// null, when no out pointer is given or the new entry could not be initialised.
    bool FindOrCreate(void* keyHandle, const CLayerParameterStack& layerParameterStack,
                      CRecorderCmdConfiguration** configuration);

    size_t GetCount() const { return m_entries.size(); }

    /// The model and manager every configuration made from now on is bound to.
    void SetCommunicationModel(CCommunicationModelInterface* model) { m_model = model; }
    void SetManager(CRecorderCmdManager* manager) { m_manager = manager; }

private:
    CRecorderConfigurationEntry* Find(void* keyHandle, const CLayerParameterStack& layerParameterStack) const;

    std::vector<std::unique_ptr<CRecorderConfigurationEntry>> m_entries;
    CCommunicationModelInterface* m_model = nullptr;  // not owned
    CRecorderCmdManager* m_manager = nullptr;                 // not owned
};

}  // namespace arvo
