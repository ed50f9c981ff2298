// src/paramexport/ParameterExportImportRecords.cpp
#include "paramexport/ParameterExportImportRecords.h"

#include "constants/ParameterFileTexts.h"

#include <cstdio>

namespace arvo {

namespace {

std::string FormatHex(const char* format, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Sets the text of the kind's entry; false for a kind outside the table.
bool TakeKindTitle(uint32_t kind, const ParameterFileTextId* ids, uint32_t count, std::string& title)
{
    if (kind < 1 || kind > count)
        return false;
    title = GetParameterFileText(ids[kind - 1]);
    return true;
}

}  // namespace

std::string FormatReportIndex(uint16_t index)
{
    return index == k_ReportNoIndex ? std::string() : FormatHex("0x%.4X", index);
}

std::string FormatReportSubIndex(uint8_t subIndex)
{
    return subIndex == k_ReportNoSubIndex ? std::string() : FormatHex("0x%.2X", subIndex);
}

std::string FormatReportErrorCode(uint32_t errorCode)
{
    return errorCode == k_ReportNoErrorCode ? std::string() : FormatHex("0x%.8X", errorCode);
}

bool CParameterExportImportDeviceError::GetTitle(std::string& title) const
{
    static constexpr ParameterFileTextId k_Titles[] = {kTextErrorSavingParameters, kTextErrorRestoringParameters};
    return m_kind > 0 && TakeKindTitle(static_cast<uint32_t>(m_kind), k_Titles, 2, title);
}

bool CParameterExportImportFileError::GetTitle(std::string& title) const
{
    static constexpr ParameterFileTextId k_Titles[] = {kTextErrorLoadingFile, kTextErrorStoringFile};
    return m_kind > 0 && TakeKindTitle(static_cast<uint32_t>(m_kind), k_Titles, 2, title);
}

bool CParameterExportImportObjectError::Set(uint32_t kind, uint16_t index, uint8_t subIndex,
                                            const std::string& parameterName, const std::string& value,
                                            uint32_t errorCode, const std::string& description)
{
    m_kind = kind;
    m_index = index;
    m_subIndex = subIndex;
    m_parameterName = parameterName;
    m_value = value;
    m_errorCode = errorCode;
    m_description = description;
    return true;
}

bool CParameterExportImportObjectError::GetTitle(std::string& title) const
{
    static constexpr ParameterFileTextId k_Titles[] = {kTextErrorWritingToDevice, kTextErrorReadingFromDevice,
                                                       kTextErrorWritingToFile, kTextErrorReadingFromFile};
    return TakeKindTitle(m_kind, k_Titles, 4, title);
}

bool CParameterExportImportObjectConversion::Set(uint16_t index, uint8_t subIndex, const std::string& parameterName,
                                                 uint16_t oldVersion, uint16_t newVersion, const std::string& oldValue,
                                                 const std::string& newValue)
{
    m_index = index;
    m_subIndex = subIndex;
    m_parameterName = parameterName;
    m_oldVersion = oldVersion;
    m_newVersion = newVersion;
    m_oldValue = oldValue;
    m_newValue = newValue;
    return true;
}

}  // namespace arvo
