// src/recorder/RecorderConfigurationMap.cpp
#include "recorder/RecorderConfigurationMap.h"

namespace arvo {

// Keeps one recorder configuration for each pair of key handle and layer parameter stack, made on
// first request. FindOrCreate searches the entries in order through Find and Matches; on a miss it
// lets Init fill a new entry, binds its configuration to the model and manager, and only then adds
// it to the vector. Each entry sits behind its own pointer and none is ever removed, so a
// configuration handed out stays valid while the vector grows and until the map is destroyed.
CRecorderConfigurationEntry::~CRecorderConfigurationEntry() = default;

int CRecorderConfigurationEntry::Init(void* keyHandle, const CLayerParameterStack& layerParameterStack)
{
    // The stored stack doubles as the mark of an initialised entry.
    if (m_layerParameterStack) {
        return 0;
    }
    m_keyHandle = keyHandle;
    m_layerParameterStack = std::make_unique<CLayerParameterStack>();
    m_layerParameterStack->AssignLayerStack(layerParameterStack);
    if (m_configuration) {
        return 0;
    }
    m_configuration = std::make_unique<CRecorderCmdConfiguration>();
    m_configuration->SetKeyHandle(m_keyHandle);
    m_configuration->GetLayerParameterStack().AssignLayerStack(*m_layerParameterStack);
    return 1;
}

bool CRecorderConfigurationEntry::Matches(void* keyHandle, const CLayerParameterStack& layerParameterStack) const
{
    // The stack test comes first: an entry before Init matches nothing, not even a null key, and
    // IsEqual is never reached through a null pointer.
    return m_layerParameterStack && m_keyHandle == keyHandle && m_layerParameterStack->IsEqual(layerParameterStack);
}

CRecorderConfigurationMap::~CRecorderConfigurationMap() = default;

bool CRecorderConfigurationMap::FindOrCreate(void* keyHandle, const CLayerParameterStack& layerParameterStack,
                                             CRecorderCmdConfiguration** configuration)
{
    if (configuration == nullptr) {
        return false;
    }
    *configuration = nullptr;
    CRecorderConfigurationEntry* entry = Find(keyHandle, layerParameterStack);
    if (entry == nullptr) {
        auto created = std::make_unique<CRecorderConfigurationEntry>();
        if (created->Init(keyHandle, layerParameterStack) != 1) {
            return false;
        }
        // Taken before the move below; moving the unique_ptr passes on ownership but leaves the
        // object where it is.
        entry = created.get();
        entry->GetConfiguration()->SetCommunicationModel(m_model);
        entry->GetConfiguration()->SetManager(m_manager);
        m_entries.push_back(std::move(created));
    }
    *configuration = entry->GetConfiguration();
    return *configuration != nullptr;
}

CRecorderConfigurationEntry* CRecorderConfigurationMap::Find(void* keyHandle,
                                                             const CLayerParameterStack& layerParameterStack) const
{
    for (const auto& entry : m_entries) {
        if (entry->Matches(keyHandle, layerParameterStack)) {
            return entry.get();
        }
    }
    return nullptr;
}

}  // namespace arvo
