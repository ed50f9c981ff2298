// src/firmware/package/FirmwareInfo.h
#pragma once

// What one firmware entry of a package says about itself in its "Summary.txt".

#include <cstdint>
#include <list>
#include <string>

namespace arvo {

// The six version numbers of a firmware entry.
class CFirmwareVersion {
public:
    virtual ~CFirmwareVersion() = default;

    uint16_t softwareVersion = 0;
    uint16_t hardwareVersion = 0;
    uint16_t applicationNumber = 0;
    uint16_t applicationVersion = 0;
    uint16_t baseVersion = 0;
    uint16_t minGuiCompatibilityVersion = 0;
};

// The file-system status of a package file.
struct SPackageFileStatus {
    int64_t creationTime = 0;  // Linux keeps no creation time: the status-change time stands in
    int64_t modificationTime = 0;
    int64_t accessTime = 0;
    uint64_t size = 0;
    uint32_t attributes = 0;  // the file's mode bits
    std::string fullPath;
};

// The description of one firmware entry; created and owned by its user, filled by CFirmwareFile.
class CFirmwareInfo {
public:
    // Family storages below an entry that GetFamilyStoragePath knows.
    enum FamilyCode { kFamilyBrel = 2, kFamilyBrel2 = 3, kFamilyArvo = 4, kFamilyArvo2 = 5 };

    virtual ~CFirmwareInfo() = default;

    uint16_t GetSoftwareVersion() const { return version.softwareVersion; }
    uint16_t GetHardwareVersion() const { return version.hardwareVersion; }
    uint16_t GetApplicationNumber() const { return version.applicationNumber; }
    uint16_t GetApplicationVersion() const { return version.applicationVersion; }
    /// Each empties the given list and copies the entries into it; nothing without a list.
    void GetBinaryFiles(std::list<std::string>* files) const { CopyList(binaryFiles, files); }
    void GetParameterFiles(std::list<std::string>* files) const { CopyList(parameterFiles, files); }
    void GetDocFiles(std::list<std::string>* files) const { CopyList(docFiles, files); }
    const std::string& GetPackagePath() const { return packagePath; }
    void SetVisum(const std::string& text) { visum = text; }
    void SetMeaning(const std::string& text) { meaning = text; }
    void SetSampleNumber(const std::string& text) { sampleNumber = text; }
    void SetProductName(const std::string& text) { productName = text; }
    /// The entry storage path with the storage of the family and variant appended, where one is known.
    std::string GetFamilyStoragePath(int familyCode, int variantCode) const;

    int32_t unused = 0;
    SPackageFileStatus packageFileStatus;
    std::string packagePath;
    std::string unusedText;
    std::string entryStoragePath;
    std::string meaning;
    std::string productName;
    std::string sampleNumber;
    std::string visum;
    std::list<std::string> binaryFiles;
    std::list<std::string> docFiles;
    std::list<std::string> parameterFiles;
    std::list<std::string> variousFiles;
    int64_t date = 0;  // seconds since 1970-01-01 00:00 UTC
    CFirmwareVersion version;

private:
    static void CopyList(const std::list<std::string>& from, std::list<std::string>* to);
};

}  // namespace arvo
