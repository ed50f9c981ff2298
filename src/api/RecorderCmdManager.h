// src/api/RecorderCmdManager.h
#pragma once

// The data recorder's command sender of the module factory: one per process, made for the first
// recorder call on a key handle the communication model knows, and gone with the factory. It keeps
// the channel layout of each device and node it configured, so releasing the factory forgets them.

#include "core/RecorderConfigurationMap.h"

namespace arvo {

class CVirtualDeviceCommunicationModelBase;

class CRecorderCmdManager {
public:
    CRecorderCmdManager();
    virtual ~CRecorderCmdManager();

    /// The model the recorder commands go through; false for a null model.
    bool SetCommunicationModel(CVirtualDeviceCommunicationModelBase* model);
    CVirtualDeviceCommunicationModelBase* GetCommunicationModel() const { return m_model; }

    /// The channel layouts, one per key handle and node.
    CRecorderConfigurationMap& GetConfigurations() { return m_configurations; }

private:
    CVirtualDeviceCommunicationModelBase* m_model = nullptr;  // not owned; the factory's model
    CRecorderConfigurationMap m_configurations;
};

}  // namespace arvo
