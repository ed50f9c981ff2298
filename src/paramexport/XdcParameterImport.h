// src/paramexport/XdcParameterImport.h
#pragma once

// Imports an XDC document into a CANopen-family controller and the devices of its network:
// the document's own object list, converted to the controller's version, then the object list
// of every further device, each written through the controller; stored and reset at the end.

#include "paramexport/CANopenParameterImport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CXdcParameterFile;

class CXdcParameterImport : public CCANopenParameterImport {
public:
    /// Device counts of a document beyond the node ids a network offers are refused.
    static constexpr uint32_t k_MaxNetworkDevices = 253;

    CXdcParameterImport();
    ~CXdcParameterImport() override;

    void InitClassName() override;
    /// An import of an XDC needs no description: true.
    bool LoadDeviceDescription() override { return true; }
    /// The name of the network being written; false without a device.
    bool GetProgressPrefix(std::string& prefix) const override;
    bool GetFileKind(std::string& description, std::string& extension) const override;

protected:
    bool CanRun() override;
    bool RunSteps() override;

private:
    bool ImportDocument();
    bool ImportMainObjectList(bool& proceed);
    bool ImportDeviceObjectList(uint32_t device, bool& proceed);
    // Writes one object list by its plan; a plan its checks refuse wrote nothing and leaves the
    // device untouched by this run.
    bool WriteObjectList(CObjectDictionary& dictionary);
    void UpdateNetworkName();
    void ClearNetworkName();

    std::unique_ptr<CXdcParameterFile> m_file;
    std::string m_networkText;  // the worker's only
    bool m_deviceTouched = false;  // something was written to a device in this run
};

}  // namespace arvo
