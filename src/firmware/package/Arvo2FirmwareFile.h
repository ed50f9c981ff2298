// src/firmware/package/Arvo2FirmwareFile.h
#pragma once

// The firmware file of the ARVO2 family: checks that a package storage holds a complete ARVO2
// firmware (code file, object dictionary, read-me) and writes the storage's object dictionary
// into a folder.

#include "firmware/package/FirmwareFile.h"

#include <string>

namespace arvo {

class CArvo2FirmwareFile : public CFirmwareFile {
public:
    static constexpr const char* k_Storage = "Arvo2Firmware1";
    static constexpr const char* k_CodeFile = "Arvo2Code.out";
    static constexpr const char* k_BootCodeFile = "Arvo2BootCode.out";
    static constexpr const char* k_ObjectDictionaryFile = "ObjectDictionary.eds";
    static constexpr const char* k_ReadMeFile = "ReadMe.txt";

    /// True when the storage's summary lists the code file, the object dictionary and the
    /// read-me, and the storage is the ARVO2 one; with showMessages a failure is shown.
    bool LoadFiles(const std::string& entryStoragePath, bool showMessages) override;
    /// Exports the entry's object dictionary into targetFolder; an empty folder is asked for
    /// (starting in the package's folder; a cancelled choice keeps that folder).
    bool SelectParameterFile(const std::string& targetFolder, CFirmwareInfo* info, bool showMessages) override;

    /// "Dravo_ARVO2_%.4Xh_%.4Xh_%.4Xh_%.4Xh.eds" of the entry's four version numbers.
    static std::string ObjectDictionaryFileName(const CFirmwareInfo& info);

private:
    bool WriteObjectDictionary(const std::string& folder, const CFirmwareInfo& info);
};

}  // namespace arvo
