// src/paramfiles/CANopenFileRecords.h
#pragma once

// The general information that every parameter file format reads into and writes from: who made
// the file and when, the device's identity and CANopen features, its commissioning, free comment
// lines, the dummy objects it may map and the tool that wrote it. Plain value holders: they own
// their texts and lists and check nothing. Times are seconds since 1970-01-01 00:00 UTC.

#include "description/CanBaudrate.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

// The seconds of now.
int64_t CurrentCalendarTime();

// The [FileInfo] of a DCF: file name, versions, description, authors and times.
class CFileInfo {
public:
    CFileInfo();
    virtual ~CFileInfo() = default;

    void SetFileName(const std::string& text) { FileName = text; }
    void SetEdsVersion(const std::string& text) { EDSVersion = text; }
    void SetDescription(const std::string& text) { Description = text; }
    void SetCreatedBy(const std::string& text) { CreatedBy = text; }
    void SetModifiedBy(const std::string& text) { ModifiedBy = text; }
    /// Keeps the date and takes hour and minute of the time; seconds become 0.
    void SetCreationTime(int64_t time);
    /// Keeps the time of day and takes the date of the time.
    void SetCreationDate(int64_t time);
    void SetModificationTime(int64_t time);
    void SetModificationDate(int64_t time);

    uint8_t FileRevision = 0;
    uint8_t FileVersion = 0;
    std::string CreatedBy;
    std::string Description;
    std::string EDSVersion = "0.0";
    std::string FileName;
    std::string ModifiedBy;
    int64_t CreationTime;
    int64_t ModificationTime;
};

// The [DeviceInfo] of a DCF: identity and CANopen features of the device.
class CDeviceInfo {
public:
    CDeviceInfo() = default;
    virtual ~CDeviceInfo() = default;

    void SetVendorName(const std::string& text) { VendorName = text; }
    void SetProductName(const std::string& text) { ProductName = text; }
    void SetOrderCode(const std::string& text) { OrderCode = text; }
    void DeleteBaudrates() { Baudrates.clear(); }
    bool HasBaudrate(uint32_t baudrate) const;
    void AddBaudrate(uint32_t baudrate);
    /// Removes the first entry of that bit rate, if any.
    void RemoveBaudrate(uint32_t baudrate);

    uint32_t VendorNumber = 0;
    uint32_t DynamicChannelsSupported = 0;
    uint32_t GroupMessaging = 0;
    uint32_t LSS_Supported = 0;
    uint32_t SimpleBootUpMaster = 0;
    uint32_t SimpleBootUpSlave = 0;
    uint8_t Granularity = 0;
    uint16_t NrOfRXPDO = 0;
    uint16_t NrOfTXPDO = 0;
    std::string OrderCode;
    std::string ProductName;
    std::string VendorName;
    std::list<std::unique_ptr<CCanBaudrate>> Baudrates;
    uint32_t ProductNumber = 0;   // hardware version (high half), application number (low half)
    uint32_t RevisionNumber = 0;  // software version (high half), application version (low half)
};

// The commissioning of the device in its network.
class CDeviceCommissioning {
public:
    CDeviceCommissioning() = default;
    virtual ~CDeviceCommissioning() = default;

    void SetNetworkName(const std::string& text) { NetworkName = text; }
    void SetNodeName(const std::string& text) { NodeName = text; }

    uint8_t CANopenManager = 0;
    uint8_t NodeID = 0;
    std::string NetworkName;
    std::string NodeName;
    uint32_t LSS_SerialNumber = 0;
    uint32_t NetNumber = 0;
    uint32_t Baudrate = 0;  // kbit/s
};

// Free comment lines and the number of lines the file announces.
class CComments {
public:
    CComments() = default;
    virtual ~CComments() = default;

    /// Deletes every line; the declared line count stays.
    void DeleteLines() { m_lines.clear(); }
    void AddLine(const std::string& text) { m_lines.push_back(text); }
    /// The line at that place; empty when there is none.
    std::string GetLine(uint16_t number) const;
    uint16_t GetNumberOfLines() const { return static_cast<uint16_t>(m_lines.size()); }
    /// The first line holding the label, without as many leading characters as the label has and
    /// trimmed; false, value unchanged, when no line holds it.
    bool FindLineValue(const std::string& label, std::string* value) const;

    uint16_t DeclaredLineCount = 0;

private:
    std::vector<std::string> m_lines;
};

// Which dummy objects of the data types 0x0001 to 0x0007 may be mapped into PDOs.
class CDummyUsage {
public:
    virtual ~CDummyUsage() = default;

    uint8_t Dummy0001 = 0;
    uint8_t Dummy0002 = 0;
    uint8_t Dummy0003 = 0;
    uint8_t Dummy0004 = 0;
    uint8_t Dummy0005 = 0;
    uint8_t Dummy0006 = 0;
    uint8_t Dummy0007 = 0;

    /// The flag of Dummy000n, n from 1 to 7.
    uint8_t* Flag(int number);
};

// The tool that wrote the file.
class CToolInfos {
public:
    virtual ~CToolInfos() = default;
    void SetToolVersion(const std::string& text) { ToolVersion = text; }

    std::string ToolVersion;
};

// The file information of a device description and of the XML parameter files.
class CEddFileInfo {
public:
    CEddFileInfo();
    virtual ~CEddFileInfo() = default;

    void SetFileCreator(const std::string& text) { fileCreator = text; }
    void SetFileName(const std::string& text) { fileName = text; }
    /// Keeps the time of day and takes the date of the time.
    void SetFileCreationDate(int64_t time);

    std::string fileCreator;
    std::string fileName;
    int64_t fileCreationDate;
};

// The date of one calendar time with the time of day of another (seconds 0 when zeroSeconds),
// as a local time; the stored time when either cannot be split.
int64_t CombineDateAndTime(int64_t dateFrom, int64_t timeFrom, bool zeroSeconds);

}  // namespace arvo
