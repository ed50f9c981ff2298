// src/paramexport/ParameterExportImportNetwork.cpp
#include "paramexport/ParameterExportImportNetwork.h"

#include "constants/ParameterFileTexts.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace arvo {

namespace {

// The order fixes each column's place in the flags array: kFlagIndex is 0 and kFlagNewValue is 7.
// WriteTable accepts only an array of exactly eight, so a further flag also needs a larger bound
// there and in m_columnFlags.
enum ColumnFlag : size_t {
    kFlagIndex,
    kFlagSubIndex,
    kFlagName,
    kFlagValue,
    kFlagErrorCode,
    kFlagDescription,
    kFlagOldValue,
    kFlagNewValue,
};

// One column of a text table: heading, width (unused for the last) and the cell of a record.
template <class Record>
struct STextColumn {
    ParameterFileTextId heading;
    // Distance from the start of this column to the start of the next shown one. One character of
    // it stays blank, so a width of 12 leaves room for 11.
    size_t width;
    ColumnFlag flag;
    bool isAddress;  // index and sub-index: shown only under the address flag
    // An empty string means that the record has nothing for this column; WriteTable hides a column
    // that is empty in all records.
    std::function<std::string(const Record&)> cell;
};

// Scans the records, then writes the header row and one row per record with the shown columns
// moved up to each other.
template <class Record>
void WriteTable(std::string& report, const std::vector<STextColumn<Record>>& columns,
                const std::vector<std::unique_ptr<Record>>& records, int addressFlag, uint32_t (&flags)[8])
{
    for (const auto& column : columns)
        flags[column.flag] = 0;
    for (const auto& record : records)
        for (const auto& column : columns)
            if (!column.cell(*record).empty())
                flags[column.flag] = 1;
    std::vector<std::pair<const STextColumn<Record>*, size_t>> shown;  // column, start
    size_t start = 0;
    // A hidden column does not advance start, so those behind it move left. In the error table,
    // with all columns filled, name, value, code and description start at 14, 54, 66 and 78 under
    // address flag 1, and at 0, 40, 52 and 64 without it.
    for (const auto& column : columns) {
        if (flags[column.flag] == 0 || (column.isAddress && addressFlag != 1))
            continue;
        shown.emplace_back(&column, start);
        start += column.width;
    }
    // Without records no column is shown, and the header goes out as an empty line.
    std::string header;
    for (const auto& [column, at] : shown)
        AppendAtColumn(header, GetParameterFileText(column->heading), at);
    AppendReportLine(report, header);
    for (const auto& record : records) {
        std::string row;
        for (const auto& [column, at] : shown)
            AppendAtColumn(row, column->cell(*record), at);
        AppendReportLine(report, row);
    }
}

template <class Record>
bool KeyLess(const Record& left, const Record& right)
{
    // The sub-index decides only between equal indexes: 0x2000 with sub-index 5 comes before
    // 0x2001 with sub-index 0.
    return left.m_index != right.m_index ? left.m_index < right.m_index : left.m_subIndex < right.m_subIndex;
}

// Inserts behind every record whose key is not above the new one's, so equal keys keep their
// arrival order (one binary search instead of neighbour exchanges).
template <class Record>
void InsertInOrder(std::vector<std::unique_ptr<Record>>& records, std::unique_ptr<Record> record)
{
    // The search needs a list that is already in key order, which holds as long as records enter
    // only through here. It also dereferences the new record, so it must be done before the move
    // below empties the pointer.
    const auto at = std::upper_bound(records.begin(), records.end(), record,
                                     [](const auto& left, const auto& right) { return KeyLess(*left, *right); });
    records.insert(at, std::move(record));
}

}  // namespace

void AppendReportLine(std::string& report, std::string_view line)
{
    report.append(line);
    report.append("\r\n");
}

void AppendAtColumn(std::string& line, std::string_view text, size_t column)
{
    if (line.empty() || line.size() < column) {
        line.append(column - std::min(column, line.size()), ' ');
    } else {
        // Text that reaches the column is cut so that a blank still separates the two: with column
        // 40, a line of 45 characters is cut to 39, gets one blank, and the new text starts at
        // position 40. A line of exactly 40 loses its last character as well. The test for 0 keeps
        // column - 1 from wrapping round, as size_t is unsigned.
        line.resize(column == 0 ? 0 : column - 1);
        line.push_back(' ');
    }
    line.append(text);
}

CParameterExportImportNetwork::CParameterExportImportNetwork(std::string name) : m_name(std::move(name))
{}

CParameterExportImportNetwork::~CParameterExportImportNetwork() = default;

bool CParameterExportImportNetwork::AddObjectError(uint32_t kind, uint16_t index, uint8_t subIndex,
                                                   const std::string& parameterName, const std::string& value,
                                                   uint32_t errorCode, const std::string& description)
{
    auto record = std::make_unique<CParameterExportImportObjectError>();
    record->Set(kind, index, subIndex, parameterName, value, errorCode, description);
    // Errors are not merged: two reports for the same object stay two rows, in the order of their
    // arrival.
    InsertInOrder(m_objectErrors, std::move(record));
    return true;
}

bool CParameterExportImportNetwork::AddObjectConversion(uint16_t index, uint8_t subIndex,
                                                        const std::string& parameterName, uint16_t oldVersion,
                                                        uint16_t newVersion, const std::string& oldValue,
                                                        const std::string& newValue)
{
    const auto found = std::find_if(m_objectConversions.begin(), m_objectConversions.end(), [&](const auto& record) {
        return record->m_index == index && record->m_subIndex == subIndex;
    });
    // A further conversion of the same object extends its record: the first old version and old
    // value stay, and only the new side is replaced. After 5 to 10 and then 10 to 5, both values
    // are 5 and the record is removed.
    if (found != m_objectConversions.end()) {
        (*found)->m_newVersion = newVersion;
        (*found)->m_newValue = newValue;
        if ((*found)->m_oldValue == (*found)->m_newValue)
            m_objectConversions.erase(found);  // the conversions cancelled out
        return true;
    }
    auto record = std::make_unique<CParameterExportImportObjectConversion>();
    record->Set(index, subIndex, parameterName, oldVersion, newVersion, oldValue, newValue);
    InsertInOrder(m_objectConversions, std::move(record));
    return true;
}

bool CParameterExportImportNetwork::AddDirectAddressConversion(
    const CParameterExportImportDirectAddressConversion& conversion)
{
    m_directAddressConversions.push_back(std::make_unique<CParameterExportImportDirectAddressConversion>(conversion));
    return true;
}

void CParameterExportImportNetwork::SetVersions(uint16_t oldVersion, uint16_t newVersion)
{
    m_oldVersion = oldVersion;
    m_newVersion = newVersion;
}

bool CParameterExportImportNetwork::GetConversionTitle(std::string& title)
{
    title = GetParameterFileText(kTextParameterValuesConverted);
    return true;
}

bool CParameterExportImportNetwork::HasRecords() const
{
    // Remarks do not count: a network with nothing but remarks has no records.
    return !m_objectErrors.empty() || !m_objectConversions.empty() || !m_directAddressConversions.empty();
}

bool CParameterExportImportNetwork::WriteTextHeader(std::string& report) const
{
    if (m_name.empty())
        return true;
    AppendReportLine(report, k_ReportRule);
    AppendReportLine(report, m_name);
    AppendReportLine(report, k_ReportRule);
    AppendReportLine(report, "");
    return true;
}

std::string CParameterExportImportNetwork::VersionedTitle(const std::string& title) const
{
    // Both versions must be non-zero; a single zero is enough to leave the title without the
    // version part.
    if (m_oldVersion == 0 || m_newVersion == 0)
        return title;
    char versions[32];
    // The closing bracket matches the one opened in the return line. Versions 0x0120 and 0x0130
    // give 18 characters, from the leading blank to the bracket, which with the terminator fit
    // into the 32.
    std::snprintf(versions, sizeof versions, " 0x%.4X to 0x%.4X)", m_oldVersion, m_newVersion);
    return title + " (" + GetParameterFileText(kTextSoftwareVersion) + versions;
}

bool CParameterExportImportNetwork::WriteConversionTitle(std::string& report) const
{
    std::string title;
    GetConversionTitle(title);
    AppendReportLine(report, VersionedTitle(title));
    AppendReportLine(report, "");
    return true;
}

bool CParameterExportImportNetwork::WriteConversionTable(std::string& report, int addressFlag)
{
    using Record = CParameterExportImportObjectConversion;
    // Built once, on the first call. The entries hold heading ids and not texts, so the headings
    // are still looked up each time WriteTable runs.
    static const std::vector<STextColumn<Record>> k_Columns = {
        {kTextIndex, 8, kFlagIndex, true, [](const Record& r) { return FormatReportIndex(r.m_index); }},
        {kTextSub, 6, kFlagSubIndex, true, [](const Record& r) { return FormatReportSubIndex(r.m_subIndex); }},
        {kTextParameterName, 40, kFlagName, false, [](const Record& r) { return r.m_parameterName; }},
        {kTextOldValue, 12, kFlagOldValue, false, [](const Record& r) { return r.m_oldValue; }},
        {kTextNewValue, 0, kFlagNewValue, false, [](const Record& r) { return r.m_newValue; }},
    };
    WriteTable(report, k_Columns, m_objectConversions, addressFlag, m_columnFlags);
    // Remarks follow directly under the last row, and their label is left out when there are none.
    if (!m_remarks.empty()) {
        AppendReportLine(report, GetParameterFileText(kTextRemarks) + ":");
        for (const auto& remark : m_remarks)
            AppendReportLine(report, remark);
    }
    AppendReportLine(report, "");
    AppendReportLine(report, "");
    return true;
}

bool CParameterExportImportNetwork::WriteObjectErrorTitle(std::string& report) const
{
    std::string title;
    // The list is in key order, so the title comes from the record with the lowest index and
    // sub-index, not from the one reported first. Without errors an empty title line is written.
    if (!m_objectErrors.empty())
        m_objectErrors.front()->GetTitle(title);
    AppendReportLine(report, title);
    AppendReportLine(report, "");
    return true;
}

bool CParameterExportImportNetwork::WriteObjectErrorTable(std::string& report, int addressFlag)
{
    using Record = CParameterExportImportObjectError;
    static const std::vector<STextColumn<Record>> k_Columns = {
        {kTextIndex, 8, kFlagIndex, true, [](const Record& r) { return FormatReportIndex(r.m_index); }},
        {kTextSub, 6, kFlagSubIndex, true, [](const Record& r) { return FormatReportSubIndex(r.m_subIndex); }},
        {kTextParameterName, 40, kFlagName, false, [](const Record& r) { return r.m_parameterName; }},
        {kTextValue, 12, kFlagValue, false, [](const Record& r) { return r.m_value; }},
        {kTextErrorCode, 12, kFlagErrorCode, false,
         [](const Record& r) { return FormatReportErrorCode(r.m_errorCode); }},
        {kTextErrorDescription, 0, kFlagDescription, false, [](const Record& r) { return r.m_description; }},
    };
    // Also records in m_columnFlags which columns had content, so this method cannot be const as
    // the title methods are.
    WriteTable(report, k_Columns, m_objectErrors, addressFlag, m_columnFlags);
    AppendReportLine(report, "");
    AppendReportLine(report, "");
    return true;
}

bool CParameterExportImportNetwork::WriteDirectAddressTitle(std::string& report) const
{
    AppendReportLine(report, VersionedTitle("Direct Addresses Converted"));
    AppendReportLine(report, "");
    return true;
}

bool CParameterExportImportNetwork::WriteDirectAddressTable(std::string& report) const
{
    // Four fixed columns, always shown.
    const auto row = [&report](std::string_view oldName, std::string_view oldAddress, std::string_view newName,
                               std::string_view newAddress) {
        std::string line;
        // The starts 0, 30, 55 and 85 leave 29, 24 and 29 characters for the first three cells
        // before AppendAtColumn cuts them; the last cell is not cut.
        AppendAtColumn(line, oldName, 0);
        AppendAtColumn(line, oldAddress, 30);
        AppendAtColumn(line, newName, 55);
        AppendAtColumn(line, newAddress, 85);
        AppendReportLine(report, line);
    };
    row("Old Parameter Name", "Old Direct Address", "New Parameter Name", "New Direct Address");
    for (const auto& conversion : m_directAddressConversions)
        row(conversion->m_oldName, conversion->m_oldAddress, conversion->m_newName, conversion->m_newAddress);
    AppendReportLine(report, "");
    AppendReportLine(report, "");
    return true;
}

}  // namespace arvo
