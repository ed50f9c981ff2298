// src/firmware/package/FirmwareFile.h
#pragma once

// A firmware package: opens it, lets the user pick one of its entries when there are several,
// reads an entry's "Summary.txt" into a CFirmwareInfo and copies streams out. The base of the
// family firmware files, which add loading and checking an entry's files.
//
// Calling order: OpenPackage, Open (choose the entry), ReadSummary / LoadFiles / stream reads,
// ClosePackage. Packages are opened exclusively; the object does not close one when destroyed.

#include "firmware/package/FirmwareInfo.h"
#include "firmware/package/IniFile.h"
#include "firmware/package/StructuredFile.h"
#include "platform/File.h"

#include <list>
#include <string>

namespace arvo {

class CFirmwareFile {
public:
    static constexpr const char* k_SummaryStream = "Summary.txt";
    /// Longest "Summary.txt" read: a summary is a few hundred bytes, and every reader of a
    /// package's summary takes it whole into memory.
    static constexpr uint64_t k_MaxSummaryBytes = 1024 * 1024;

    CFirmwareFile() = default;
    CFirmwareFile(const CFirmwareFile&) = delete;
    CFirmwareFile& operator=(const CFirmwareFile&) = delete;
    virtual ~CFirmwareFile();

    /// Chooses the entry (by the selection dialog when there are several) and answers its name.
    virtual bool Open(std::string& entryName, bool showMessages);
    /// Appends the names of the entries that begin with the chosen entry (all while none is chosen).
    virtual bool ReadFirmwareInfos(std::list<std::string>& entryNames);
    /// Reserved check of an entry's description; no firmware file accepts one.
    virtual bool IsFirmwareInfoAccepted(CFirmwareInfo info);
    /// Loads and checks the files the family needs from the entry.
    virtual bool LoadFiles(const std::string& entryStoragePath, bool showMessages);
    /// Reads the entry's "Summary.txt" into the info.
    virtual bool ReadSummary(const std::string& entryStoragePath, CFirmwareInfo* info);
    /// Writes a parameter file of the entry where the user chooses.
    virtual bool SelectParameterFile(const std::string& text, CFirmwareInfo* info, bool showMessages);
    /// Reserved comparison with an entry's description; no firmware file accepts one.
    virtual bool IsFirmwareInfoCompatible(CFirmwareInfo info);

    bool OpenPackage(const std::string& filePath);
    bool ClosePackage();
    bool IsPackageOpen() const;
    bool ReadStreamToFile(const std::string& storagePath, const std::string& streamName, CFile& file) const;
    /// Copies a stream of the open package whole and only then stores it at the target path, so
    /// that a failed copy leaves no half file.
    bool StoreStream(const std::string& storagePath, const std::string& streamName,
                     const std::string& targetPath) const;
    /// The first storage, depth first, whose path ends with the first occurrence of the text.
    std::string FindStorageBySuffix(const std::string& text) const;
    static std::string GetParentPath(const std::string& path);

    /// Reads the keys and file lists of a summary into the info; false when a required key is
    /// missing or malformed.
    static bool ReadSummaryKeys(CIniFile& summary, CFirmwareInfo& info);

    const std::string& GetChosenEntry() const { return m_chosenEntry; }
    const CStructuredFile& GetPackage() const { return m_package; }

protected:
    CStructuredFile m_package;
    std::string m_chosenEntry;

private:
    bool ChooseEntryByDialog(std::string& choice);
};

}  // namespace arvo
