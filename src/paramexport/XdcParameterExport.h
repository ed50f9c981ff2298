// src/paramexport/XdcParameterExport.h
#pragma once

// Exports the parameters of a CANopen-family controller as an XDC document: the main device,
// then, one after the other, the further devices the description lists for the controller's
// network, each addressed through the controller and filed under its network's name.

#include "paramexport/CANopenParameterExport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CXdcParameterFile;

class CXdcParameterExport : public CCANopenParameterExport {
public:
    /// Device counts of a document beyond the node ids a network offers are refused.
    static constexpr uint32_t k_MaxNetworkDevices = 253;

    CXdcParameterExport();
    ~CXdcParameterExport() override;

    void InitClassName() override;
    /// The name of the network being exported, when a device is set.
    bool GetProgressPrefix(std::string& prefix) const override;
    /// "CANopen Device Configuration", "xdc".
    bool GetFileKind(std::string& description, std::string& extension) const override;

protected:
    bool CanRun() override;
    bool RunSteps() override;

private:
    bool ExportDocument(CXdcParameterFile& target, bool sourceIsTarget);
    /// The device the controller's own node stands for; may clear `proceed`.
    bool ExportMainDevice(CXdcParameterFile& target, bool sourceIsTarget, bool& proceed);
    /// Network device n of the description; may clear `proceed`.
    bool ExportDevice(CXdcParameterFile& target, uint32_t device, bool& proceed);
    void UpdateNetworkName();
    void ClearNetworkName();

    std::unique_ptr<CXdcParameterFile> m_targetFile;
    std::string m_networkText;  // the worker's only; read by its own progress texts
};

}  // namespace arvo
