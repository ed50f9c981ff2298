// src/firmware/download/CommFirmwareDownloadManager.h
#pragma once

// The download manager on the communication model: the families' managers derive from it and
// hand it their factory, communication and error handler.

#include "firmware/download/FirmwareDownloadManager.h"

namespace arvo {

class CLayerParameterStack;
class CCommunicationModelInterface;

class CCommFirmwareDownloadManager : public CFirmwareDownloadManager {
public:
    CCommFirmwareDownloadManager();
    ~CCommFirmwareDownloadManager() override;

    /// The model of the communication (when it is a model adapter); the factory gets the adapter
    /// again in every case.
    bool SetCommunicationModel(CCommunicationModelInterface* model);
    /// The key handle and a copy of the target's layer parameters for the adapter.
    bool SetKeyHandle(uint64_t keyHandle, const CLayerParameterStack& parameters);
};

}  // namespace arvo
