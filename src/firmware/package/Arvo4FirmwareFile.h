// src/firmware/package/Arvo4FirmwareFile.h
#pragma once

// The firmware file of the ARVO4 family: checks that an entry lists the files a download needs,
// reads the product name and family from the entry's device description, exports the entry's
// object dictionary (EDS) or slave information (ESI) into a folder, and reads from the code image
// which description kinds the application wants.

#include "constants/DriverNames.h"
#include "firmware/package/FirmwareFile.h"

#include <string>

namespace arvo {

class CApplicationAdjustment;
class CXmlReader;

class CArvo4FirmwareFile : public CFirmwareFile {
public:
    // The package's names, defined once with the library's other fixed names.
    static constexpr const char* k_Entry = k_Arvo4FirmwareStorage;
    static constexpr const char* k_DeviceDescriptionStream = k_DeviceDescriptionFileName;
    static constexpr const char* k_ObjectDictionaryStream = arvo::k_ObjectDictionaryStream;
    static constexpr const char* k_SlaveInformationStream = k_EthercatSlaveInformationStream;
    static constexpr const char* k_DefaultProductFamily = "Controller";
    /// Image id of the application's code image inside the package's code file.
    static constexpr uint32_t k_ApplicationImageId = 0x10201;

    bool LoadFiles(const std::string& entryStoragePath, bool showMessages) override;
    /// The base's summary, then the product name of the device description.
    bool ReadSummary(const std::string& entryStoragePath, CFirmwareInfo* info) override;
    /// Writes the entry's "EDS" or "ESI" (exact kinds) into the folder, or one the user picks
    /// when the folder is empty.
    virtual bool ExportParameterFile(const std::string& kind, const std::string& folder, CFirmwareInfo* info,
                                     bool showMessages);
    /// Hands the two application values of the code image (image 0x10201 for choice 1, else
    /// image 0) to the adjustment as its description kinds. The package must be open.
    virtual bool ReadApplicationFlags(int imageChoice, CApplicationAdjustment* adjustment);
    /// Copies the entry's code file ("Arvo4Code.qsdc", else "Arvo4Code.qsd") into the file; the
    /// package must be open.
    bool ReadCodeFile(const std::string& entryStoragePath, CFile& code) const;

    /// "productFamily" of the device description; "Controller" when absent or when it holds a
    /// character a file name should not (anything but letters, digits, blank, '_', '.', '-').
    std::string ReadProductFamily(const std::string& entryStoragePath);
    bool ReadProductName(const std::string& entryStoragePath, CFirmwareInfo* info);
    static std::string GetPackageFolder(const CFirmwareInfo& info);
    /// "Dravo_<family>_<sw>h_<hw>h_<appnr>h_<appver>h.eds", or "..._ESI.xml" for the slave information.
    static std::string ParameterFileName(bool slaveInformation, const std::string& productFamily,
                                         const CFirmwareInfo& info);

private:
    // Parses the entry's device description and puts the cursor on its "DeviceIdentity".
    bool OpenDeviceIdentity(const std::string& entryStoragePath, CXmlReader& reader) const;
    bool WriteParameterFile(bool slaveInformation, const std::string& folder, const CFirmwareInfo& info);
};

}  // namespace arvo
