// src/paramexport/ParameterExportImportRecords.h
#pragma once

// The single records of an export/import report: the device error, the file error, one object
// that could not be read or written, one object value a version conversion changed, and one
// process object whose direct address a conversion moved.

#include <cstdint>
#include <string>

namespace arvo {

// "No value" markers of the report's numbers; their cells stay empty.
inline constexpr uint16_t k_ReportNoIndex = 0xFFFF;
inline constexpr uint8_t k_ReportNoSubIndex = 0xFF;
inline constexpr uint32_t k_ReportNoErrorCode = 0xFFFFFFFF;

// Cell texts: "0x%.4X", "0x%.2X", "0x%.8X", each empty for its "no value" marker.
std::string FormatReportIndex(uint16_t index);
std::string FormatReportSubIndex(uint8_t subIndex);
std::string FormatReportErrorCode(uint32_t errorCode);

// The report's device error: saving (kind 1) or restoring (kind 2) the device's parameters failed.
class CParameterExportImportDeviceError {
public:
    virtual ~CParameterExportImportDeviceError() = default;
    /// "Error Saving Parameters" or "Error Restoring Parameters"; false, text kept, for another kind.
    bool GetTitle(std::string& title) const;

    int32_t m_kind = 1;
    std::string m_description;
    uint32_t m_errorCode = k_ReportNoErrorCode;  // the device's answer, kept for the run's result
};

// The report's file error: loading (kind 1) or storing (kind 2) the parameter file failed.
class CParameterExportImportFileError {
public:
    virtual ~CParameterExportImportFileError() = default;
    /// "Error Loading File" or "Error Storing File"; false, text kept, for another kind.
    bool GetTitle(std::string& title) const;

    int32_t m_kind = 1;
    std::string m_fileName;  // kept, not shown
    std::string m_description;
};

// One object whose value could not be written to or read from the device or the file.
class CParameterExportImportObjectError {
public:
    virtual ~CParameterExportImportObjectError() = default;
    bool Set(uint32_t kind, uint16_t index, uint8_t subIndex, const std::string& parameterName,
             const std::string& value, uint32_t errorCode, const std::string& description);
    /// The heading of the kind (1 to 4); false, text kept, for another kind.
    bool GetTitle(std::string& title) const;

    uint32_t m_kind = 1;  // 1 writing to the device, 2 reading from it, 3 writing to the file, 4 reading from it
    uint16_t m_index = 0;
    uint8_t m_subIndex = 0;
    std::string m_parameterName;
    std::string m_value;
    uint32_t m_errorCode = 0;
    std::string m_description;
};

// One object value that a firmware-version conversion changed.
class CParameterExportImportObjectConversion {
public:
    virtual ~CParameterExportImportObjectConversion() = default;
    bool Set(uint16_t index, uint8_t subIndex, const std::string& parameterName, uint16_t oldVersion,
             uint16_t newVersion, const std::string& oldValue, const std::string& newValue);

    uint16_t m_index = 0;
    uint8_t m_subIndex = 0;
    std::string m_parameterName;
    uint16_t m_oldVersion = 0;
    uint16_t m_newVersion = 0;
    std::string m_oldValue;
    std::string m_newValue;
};

// One process object whose direct address a conversion moved; the indices are kept, not shown.
class CParameterExportImportDirectAddressConversion {
public:
    virtual ~CParameterExportImportDirectAddressConversion() = default;

    std::string m_oldName;
    uint16_t m_oldIndex = 0;
    uint8_t m_oldSubIndex = 0;
    std::string m_oldAddress;
    std::string m_newName;
    uint16_t m_newIndex = 0;
    uint8_t m_newSubIndex = 0;
    std::string m_newAddress;
};

}  // namespace arvo
