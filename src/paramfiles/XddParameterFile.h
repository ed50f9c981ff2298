// src/paramfiles/XddParameterFile.h
#pragma once

// The ARVO4 device description file (extension "xdd") as a parameter file, read only: loaded
// through the device description reader, it gives the [DeviceInfo] record, the version comment
// lines, fixed file information and the object dictionary converted from the description's
// parameter dictionary.

#include "paramfiles/CANopenParameterFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CApplicationProcess;
class CDeviceHardware;
class CDeviceIdentity;
class CDeviceManager;

/// Parses a device description text and reads its identity, device manager, hardware and
/// application process in the language; the targets keep what was read, also on failure.
bool ReadDescriptionText(const char* text, size_t length, const std::string& language, CDeviceIdentity& identity,
                         CDeviceManager& manager, CDeviceHardware& hardware, CApplicationProcess& process);

// The maker's CANopen vendor number: the VendorNumber of a DCF made from a description.
inline constexpr uint32_t k_DravoVendorNumber = 0x00005A17;

class CXddParameterFile : public CCANopenParameterFile {
public:
    CXddParameterFile();
    ~CXddParameterFile() override;

    void InitClassName() override;
    /// Reads the whole description and parses it; "Failed Opening File" when it cannot be read whole.
    bool Load(IParameterFileProgress* process, CFile& file, const RunningFlag* running) override;
    bool ReadComments(IParameterFileProgress* process, CComments& comments, const RunningFlag* running) override;
    bool ReadDeviceInfo(IParameterFileProgress* process, CDeviceInfo& info, const RunningFlag* running) override;
    bool ReadFileInfo(IParameterFileProgress* process, CFileInfo& info, const RunningFlag* running) override;
    /// The converted entries of the parameter dictionary, sorted by index and sub-index.
    bool ReadObjectDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary,
                              const RunningFlag* running) override;
    void SetFieldbus(std::string fieldbus) override { m_fieldbus = std::move(fieldbus); }
    void SetControllerType(std::string controllerType) override { m_controllerType = std::move(controllerType); }

    /// Parses a description text; the records keep what was read, also on failure.
    bool ParseDescription(const char* text, size_t length);

    const CDeviceIdentity* GetIdentity() const { return m_identity.get(); }
    const CDeviceManager* GetDeviceManager() const { return m_deviceManager.get(); }
    const CApplicationProcess* GetApplicationProcess() const { return m_applicationProcess.get(); }

private:
    std::unique_ptr<CDeviceIdentity> m_identity;                // none until the first Load
    std::unique_ptr<CDeviceManager> m_deviceManager;            // none until the first Load
    std::unique_ptr<CApplicationProcess> m_applicationProcess;  // none until the first Load
    std::string m_fieldbus = "0";
    std::string m_controllerType;
};

}  // namespace arvo
