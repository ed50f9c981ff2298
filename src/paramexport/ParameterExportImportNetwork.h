// src/paramexport/ParameterExportImportNetwork.h
#pragma once

// All report records of one network of nodes: its object errors and converted object values,
// each kept in ascending order of index and sub-index (equal keys in arrival order), the
// direct addresses a conversion moved, the converters' remarks and the software versions the
// conversion went between; and the fixed-column text tables that show them.

#include "paramexport/ParameterExportImportRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

// A line of 117 asterisks that frames the headings of the text report.
inline constexpr std::string_view k_ReportRule =
    "******************************************************************************************************************"
    "***";

// Appends the text and a carriage return and line feed.
void AppendReportLine(std::string& report, std::string_view line);

// Places the text at the column: pads a shorter line with blanks up to it, or cuts a line that
// reaches into it to column - 1 characters and adds one blank, then appends the text.
void AppendAtColumn(std::string& line, std::string_view text, size_t column);

class CParameterExportImportNetwork {
public:
    using ObjectErrors = std::vector<std::unique_ptr<CParameterExportImportObjectError>>;
    using ObjectConversions = std::vector<std::unique_ptr<CParameterExportImportObjectConversion>>;
    using DirectAddressConversions = std::vector<std::unique_ptr<CParameterExportImportDirectAddressConversion>>;

    explicit CParameterExportImportNetwork(std::string name = {});
    virtual ~CParameterExportImportNetwork();

    /// Inserts the record behind every record of the same or a lower index and sub-index.
    bool AddObjectError(uint32_t kind, uint16_t index, uint8_t subIndex, const std::string& parameterName,
                        const std::string& value, uint32_t errorCode, const std::string& description);
    /// A second conversion of one object replaces its new version and value, and removes the
    /// record when the value is back at its old text; otherwise the record is inserted in order.
    bool AddObjectConversion(uint16_t index, uint8_t subIndex, const std::string& parameterName, uint16_t oldVersion,
                             uint16_t newVersion, const std::string& oldValue, const std::string& newValue);
    bool AddDirectAddressConversion(const CParameterExportImportDirectAddressConversion& conversion);
    void AddRemark(const std::string& remark) { m_remarks.push_back(remark); }
    void SetVersions(uint16_t oldVersion, uint16_t newVersion);
    /// "Parameter Values Converted".
    static bool GetConversionTitle(std::string& title);

    /// True when the network holds an object error, a conversion or a direct-address conversion.
    bool HasRecords() const;

    // The text form, in the order the report writes them; each appends whole lines.
    bool WriteTextHeader(std::string& report) const;
    bool WriteConversionTitle(std::string& report) const;
    bool WriteConversionTable(std::string& report, int addressFlag);
    bool WriteObjectErrorTitle(std::string& report) const;
    bool WriteObjectErrorTable(std::string& report, int addressFlag);
    bool WriteDirectAddressTitle(std::string& report) const;
    bool WriteDirectAddressTable(std::string& report) const;
    /// The title line of a conversion block with its " (Software Version 0x.. to 0x..)" ending.
    std::string VersionedTitle(const std::string& title) const;

    const std::string& GetName() const { return m_name; }
    const ObjectErrors& GetObjectErrors() const { return m_objectErrors; }
    const ObjectConversions& GetObjectConversions() const { return m_objectConversions; }
    const DirectAddressConversions& GetDirectAddressConversions() const { return m_directAddressConversions; }
    const std::vector<std::string>& GetRemarks() const { return m_remarks; }
    uint16_t GetOldVersion() const { return m_oldVersion; }
    uint16_t GetNewVersion() const { return m_newVersion; }

private:
    std::string m_name;
    ObjectErrors m_objectErrors;
    ObjectConversions m_objectConversions;
    DirectAddressConversions m_directAddressConversions;
    std::vector<std::string> m_remarks;
    uint16_t m_oldVersion = 0;
    uint16_t m_newVersion = 0;
    // Whether a column of the table being written has a non-empty cell: index, sub-index, name,
    // value, error code, description, old value, new value.
    uint32_t m_columnFlags[8] = {};
};

}  // namespace arvo
