// src/firmware/package/ArvoFirmwareFile.h
#pragma once

// The firmware file of the first-generation ARVO and of the Vub servo amplifier, whose firmware
// travels in the same packages: checks that an entry lists the files the family needs, and writes
// an entry's object dictionary into a folder the user picks.

#include "firmware/package/FirmwareFile.h"

namespace arvo {

class CARVOFirmwareFile : public CFirmwareFile {
public:
    static constexpr const char* k_ArvoEntry = "ArvoFirmware1";
    static constexpr const char* k_VubEntry = "VubFirmware1";

    bool LoadFiles(const std::string& entryStoragePath, bool showMessages) override;
    bool SelectParameterFile(const std::string& text, CFirmwareInfo* info, bool showMessages) override;

    /// The folder the chooser starts in for a package path: up to its last '/' when the path ends
    /// with a three-letter extension, else the path itself.
    static std::string StartFolderOf(const std::string& packagePath);
    /// "ObjectDictionary_%.4Xh_%.4Xh_%.4Xh_%.4Xh.eds" of the entry's four version numbers.
    static std::string ObjectDictionaryFileName(const CFirmwareInfo& info);

private:
    bool WriteObjectDictionary(const std::string& folder, const CFirmwareInfo& info);
};

}  // namespace arvo
