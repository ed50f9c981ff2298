// src/api/CommunicationModelDeviceSearch.h
#pragma once

// The communication search of export and import on the library's communication model: the names
// of a key handle's path (or of the current device) and the model's search dialogs.

#include "paramexport/ExportImportDeviceSearch.h"

namespace arvo {

class CVirtualDeviceCommunicationModel;

class CCommunicationModelDeviceSearch final : public CExportImportDeviceSearch {
public:
    /// The model is not owned and outlives this object.
    explicit CCommunicationModelDeviceSearch(CVirtualDeviceCommunicationModel& model) : m_model(model) {}

    bool GetSearchNames(uint64_t keyHandle, SNames& names) override;
    int SearchCommunication(uint64_t& keyHandle, const CLayerParameterStack& probeParameters,
                            const std::string& title, const SNames& names, int mode) override;
    int SearchCurrentCommunication(const std::string& title, const SNames& names, int mode) override;

private:
    CVirtualDeviceCommunicationModel& m_model;
};

}  // namespace arvo
