// src/firmware/package/EtherCatDeviceDescriptionFile.h
#pragma once

// Reads the EtherCAT slave information of a device description (a package's
// "DeviceDescription.xdd" or a separate .xdd file), which the download needs to start the
// controller's EtherCAT state machine again.

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CApplicationProcess;
class CDeviceManager;
class CEsiDevice;
class CFile;

class CEtherCatDeviceDescriptionFile {
public:
    /// Largest description read; a bigger file is not a description of ours.
    static constexpr uint64_t k_MaxDescriptionBytes = 64u * 1024 * 1024;

    CEtherCatDeviceDescriptionFile();
    CEtherCatDeviceDescriptionFile(const CEtherCatDeviceDescriptionFile&) = delete;
    CEtherCatDeviceDescriptionFile& operator=(const CEtherCatDeviceDescriptionFile&) = delete;
    virtual ~CEtherCatDeviceDescriptionFile();

    /// Parses the whole file and reads its slave information into the device manager.
    bool LoadFromMemory(CFile& file);
    /// The file from its start as UTF-8 text, a leading byte order mark skipped; false when
    /// fewer bytes than its length arrive (or it is too big).
    static bool ReadText(CFile& file, std::string& text);
    /// The slave information read last; null without device manager.
    CEsiDevice* GetEsiDevice() const;

private:
    std::unique_ptr<CDeviceManager> m_deviceManager;
    std::unique_ptr<CApplicationProcess> m_applicationProcess;
};

}  // namespace arvo
