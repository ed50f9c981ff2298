// src/paramexport/ParameterExportImportReportHandling.cpp
#include "paramexport/ParameterExportImportReportHandling.h"

#include "constants/ParameterFileTexts.h"
#include "core/ErrorCodes.h"
#include "paramexport/ReportStyleSheet.h"
#include "paramexport/XslTransformer.h"
#include "platform/UiHook.h"
#include "util/LocalTime.h"
#include "util/XmlWriter.h"

#include <algorithm>
#include <cstdio>

namespace arvo {

namespace {

constexpr char k_FailedCreatingReport[] = "Failed Creating Report";
constexpr char k_ReportViewerTitle[] = "Report";
constexpr char k_DirectAddressesConverted[] = "Direct Addresses Converted";

std::string LowerHexVersion(uint16_t version)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%.4x", version);
    return text;
}

std::string UpperHexVersion(uint16_t version)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%.4X", version);
    return text;
}

// Adds a "Label" element naming the column it heads.
bool AddLabel(CXmlWriter& xml, const std::string& column, const std::string& label)
{
    return xml.AddElement("Label") && xml.SetAttribute("element", column) && xml.SetText(label) && xml.CloseElement();
}

bool AddTitledLabel(CXmlWriter& xml, const std::string& element, const std::string& label, const std::string& value)
{
    return xml.AddElement(element) && xml.AddTextElement("Label", label) && xml.AddTextElement("Value", value) &&
           xml.CloseElement();
}

bool AddObjectErrors(CXmlWriter& xml, const CParameterExportImportNetwork& network)
{
    const auto& errors = network.GetObjectErrors();
    const uint32_t kind = errors.front()->m_kind;
    std::string title;
    errors.front()->GetTitle(title);
    bool ok = xml.AddElement(kind == 1 || kind == 3 ? "WriteObjectErrorReport" : "ReadObjectErrorReport") &&
              xml.AddTextElement("Title", title) && AddLabel(xml, "Index", GetParameterFileText(kTextIndex)) &&
              AddLabel(xml, "SubIndex", GetParameterFileText(kTextSub)) &&
              AddLabel(xml, "ParameterName", GetParameterFileText(kTextParameterName)) &&
              AddLabel(xml, "Value", GetParameterFileText(kTextValue)) &&
              AddLabel(xml, "ErrorCode", GetParameterFileText(kTextErrorCode)) &&
              AddLabel(xml, "ErrorDescription", GetParameterFileText(kTextErrorDescription));
    for (const auto& error : errors) {
        ok = ok && xml.AddElement("ObjectError") && xml.AddTextElement("Index", FormatReportIndex(error->m_index)) &&
             xml.AddTextElement("SubIndex", FormatReportSubIndex(error->m_subIndex)) &&
             xml.AddTextElement("ParameterName", error->m_parameterName) &&
             xml.AddTextElement("Value", error->m_value) &&
             xml.AddTextElement("ErrorCode", FormatReportErrorCode(error->m_errorCode)) &&
             xml.AddTextElement("ErrorDescription", error->m_description) && xml.CloseElement();
    }
    return ok && xml.CloseElement();
}

bool AddObjectConversions(CXmlWriter& xml, const CParameterExportImportNetwork& network)
{
    std::string title;
    CParameterExportImportNetwork::GetConversionTitle(title);
    bool ok = xml.AddElement("ObjectConversionReport") && xml.AddTextElement("Title", title) &&
              AddLabel(xml, "Index", GetParameterFileText(kTextIndex)) &&
              AddLabel(xml, "SubIndex", GetParameterFileText(kTextSub)) &&
              AddLabel(xml, "ParameterName", GetParameterFileText(kTextParameterName)) &&
              AddLabel(xml, "Version", GetParameterFileText(kTextSoftwareVersion)) &&
              AddLabel(xml, "OldVersion", "Old Version") && AddLabel(xml, "NewVersion", "New Version") &&
              AddLabel(xml, "OldValue", GetParameterFileText(kTextOldValue)) &&
              AddLabel(xml, "NewValue", GetParameterFileText(kTextNewValue)) &&
              xml.AddTextElement("OldVersion", LowerHexVersion(network.GetOldVersion())) &&
              xml.AddTextElement("NewVersion", LowerHexVersion(network.GetNewVersion()));
    for (const auto& conversion : network.GetObjectConversions()) {
        ok = ok && xml.AddElement("ObjectConversion") &&
             xml.AddTextElement("Index", FormatReportIndex(conversion->m_index)) &&
             xml.AddTextElement("SubIndex", FormatReportSubIndex(conversion->m_subIndex)) &&
             xml.AddTextElement("ParameterName", conversion->m_parameterName) &&
             xml.AddTextElement("OldVersion", conversion->m_oldVersion == k_ReportNoIndex
                                                  ? std::string()
                                                  : UpperHexVersion(conversion->m_oldVersion)) &&
             xml.AddTextElement("NewVersion", conversion->m_newVersion == k_ReportNoIndex
                                                  ? std::string()
                                                  : UpperHexVersion(conversion->m_newVersion)) &&
             xml.AddTextElement("OldValue", conversion->m_oldValue) &&
             xml.AddTextElement("NewValue", conversion->m_newValue) && xml.CloseElement();
    }
    if (!network.GetRemarks().empty()) {
        ok = ok && xml.AddTextElement("RemarkTitle", GetParameterFileText(kTextRemarks) + ":");
        for (const auto& remark : network.GetRemarks())
            ok = ok && xml.AddElement("ObjectConversionRemark") && xml.AddTextElement("Remark", remark) &&
                 xml.CloseElement();
    }
    return ok && xml.CloseElement();
}

bool AddDirectAddressConversions(CXmlWriter& xml, const CParameterExportImportNetwork& network)
{
    bool ok = xml.AddElement("DirectAddressConversionReport") &&
              xml.AddTextElement("Title", k_DirectAddressesConverted) &&
              AddLabel(xml, "Version", GetParameterFileText(kTextSoftwareVersion)) &&
              AddLabel(xml, "OldName", "Old Process Object") && AddLabel(xml, "NewName", "New Process Object") &&
              AddLabel(xml, "OldAddress", "Old Direct Address") && AddLabel(xml, "NewAddress", "New Direct Address") &&
              xml.AddTextElement("OldVersion", LowerHexVersion(network.GetOldVersion())) &&
              xml.AddTextElement("NewVersion", LowerHexVersion(network.GetNewVersion()));
    for (const auto& conversion : network.GetDirectAddressConversions()) {
        ok = ok && xml.AddElement("DirectAddressConversion") && xml.AddTextElement("OldName", conversion->m_oldName) &&
             xml.AddTextElement("OldAddress", conversion->m_oldAddress) &&
             xml.AddTextElement("NewName", conversion->m_newName) &&
             xml.AddTextElement("NewAddress", conversion->m_newAddress) && xml.CloseElement();
    }
    return ok && xml.CloseElement();
}

bool AddErrorReport(CXmlWriter& xml, const char* element, const std::string& title, const std::string& description)
{
    return xml.AddElement(element) && xml.AddTextElement("Title", title) &&
           xml.AddTextElement("Description", description) && xml.CloseElement();
}

// A code a device or a layer answered; 0 and the report's "no code" are none.
bool IsDeviceAnswer(uint32_t errorCode)
{
    return errorCode != k_Error_NoError && errorCode != k_ReportNoErrorCode;
}

// Reading or writing the file (kinds 3 and 4), and the run's own steps, which the report files as
// reading from the file (a version conversion): without a code of the device, the file was refused.
bool IsAboutTheFile(uint32_t kind)
{
    return kind == 3 || kind == 4;
}

// "head: text", or the text alone without a head.
std::string FailureText(const std::string& head, const std::string& text)
{
    return head.empty() ? text : head + ": " + text;
}

// "object 0x6081/0 "Profile velocity" = 1234 (0x06090030): Value range error", each part only
// where the record has it.
std::string ObjectErrorText(const CParameterExportImportObjectError& error)
{
    std::string text;
    if (error.m_index != k_ReportNoIndex) {
        char address[32];
        std::snprintf(address, sizeof address, "object 0x%.4X/%u", error.m_index, error.m_subIndex);
        text = address;
        if (!error.m_parameterName.empty())
            text += " \"" + error.m_parameterName + "\"";
        if (!error.m_value.empty())
            text += " = " + error.m_value;
    }
    if (IsDeviceAnswer(error.m_errorCode))
        text += (text.empty() ? "(" : " (") + FormatReportErrorCode(error.m_errorCode) + ")";
    return FailureText(text, error.m_description);
}

}  // namespace

CParameterExportImportReportHandling::CParameterExportImportReportHandling(
    const IParameterExportImportReportOwner* owner)
    : m_reportOwner(owner)
{}

CParameterExportImportReportHandling::~CParameterExportImportReportHandling() = default;

void CParameterExportImportReportHandling::SetHeader(const std::string& fileText, const std::string& deviceText,
                                                     const std::string& title)
{
    m_fileText = fileText;
    m_deviceText = deviceText;
    m_reportTitle = title;
}

bool CParameterExportImportReportHandling::Reset()
{
    m_networks.clear();
    m_fileError.reset();
    m_deviceError.reset();
    return true;
}

bool CParameterExportImportReportHandling::SetNetworkName(const std::string& name)
{
    m_currentNetworkName = name;
    return true;
}

CParameterExportImportNetwork* CParameterExportImportReportHandling::GetCurrentNetwork()
{
    for (const auto& network : m_networks)
        if (network->GetName() == m_currentNetworkName)
            return network.get();
    m_networks.push_back(std::make_unique<CParameterExportImportNetwork>(m_currentNetworkName));
    return m_networks.back().get();
}

bool CParameterExportImportReportHandling::AddFileError(int kind, const std::string& fileName,
                                                        const std::string& description)
{
    if (m_fileError != nullptr)
        return false;
    m_fileError = std::make_unique<CParameterExportImportFileError>();
    m_fileError->m_kind = kind;
    m_fileError->m_fileName = fileName;
    m_fileError->m_description = description;
    return true;
}

bool CParameterExportImportReportHandling::AddDeviceError(int kind, const std::string& description,
                                                          uint32_t errorCode)
{
    if (m_deviceError != nullptr)
        return false;
    m_deviceError = std::make_unique<CParameterExportImportDeviceError>();
    m_deviceError->m_kind = kind;
    m_deviceError->m_description = description;
    m_deviceError->m_errorCode = errorCode;
    return true;
}

bool CParameterExportImportReportHandling::AddObjectError(int kind, uint16_t index, uint8_t subIndex,
                                                          const std::string& parameterName,
                                                          const std::string& valueText, uint32_t errorCode,
                                                          const std::string& description)
{
    return GetCurrentNetwork()->AddObjectError(static_cast<uint32_t>(kind), index, subIndex, parameterName, valueText,
                                               errorCode, description);
}

bool CParameterExportImportReportHandling::AddObjectConversion(uint16_t index, uint8_t subIndex,
                                                               const std::string& parameterName, uint16_t oldVersion,
                                                               uint16_t newVersion, const std::string& oldValue,
                                                               const std::string& newValue)
{
    return GetCurrentNetwork()->AddObjectConversion(index, subIndex, parameterName, oldVersion, newVersion, oldValue,
                                                    newValue);
}

bool CParameterExportImportReportHandling::AddDirectAddressConversion(
    const std::string& oldName, uint16_t oldIndex, uint8_t oldSubIndex, const std::string& oldAddress,
    const std::string& newName, uint16_t newIndex, uint8_t newSubIndex, const std::string& newAddress)
{
    CParameterExportImportDirectAddressConversion conversion;
    conversion.m_oldName = oldName;
    conversion.m_oldIndex = oldIndex;
    conversion.m_oldSubIndex = oldSubIndex;
    conversion.m_oldAddress = oldAddress;
    conversion.m_newName = newName;
    conversion.m_newIndex = newIndex;
    conversion.m_newSubIndex = newSubIndex;
    conversion.m_newAddress = newAddress;
    return GetCurrentNetwork()->AddDirectAddressConversion(conversion);
}

void CParameterExportImportReportHandling::SetVersions(uint16_t oldVersion, uint16_t newVersion)
{
    GetCurrentNetwork()->SetVersions(oldVersion, newVersion);
}

std::string CParameterExportImportReportHandling::GetLanguage() const
{
    return m_reportOwner != nullptr ? m_reportOwner->GetLanguage() : std::string();
}

bool CParameterExportImportReportHandling::HoldsRecords() const
{
    return m_fileError != nullptr || m_deviceError != nullptr ||
           std::any_of(m_networks.begin(), m_networks.end(), [](const auto& network) { return network->HasRecords(); });
}

bool CParameterExportImportReportHandling::GetFirstObjectErrorCode(uint32_t& errorCode) const
{
    const CParameterExportImportObjectError* error = FirstObjectError(nullptr);
    if (error == nullptr)
        return false;
    errorCode = error->m_errorCode;
    return true;
}

const CParameterExportImportObjectError* CParameterExportImportReportHandling::FirstObjectError(
    const CParameterExportImportNetwork** network) const
{
    for (const auto& candidate : m_networks) {
        if (candidate->GetObjectErrors().empty())
            continue;
        if (network != nullptr)
            *network = candidate.get();
        return candidate->GetObjectErrors().front().get();
    }
    return nullptr;
}

bool CParameterExportImportReportHandling::HoldsFileRefusal() const
{
    return m_fileError != nullptr || std::any_of(m_networks.begin(), m_networks.end(), [](const auto& network) {
               const auto& errors = network->GetObjectErrors();
               return std::any_of(errors.begin(), errors.end(),
                                  [](const auto& error) { return IsAboutTheFile(error->m_kind); });
           });
}

bool CParameterExportImportReportHandling::GetRunFailure(uint32_t& errorCode, std::string& reason) const
{
    std::string title;
    if (m_fileError != nullptr) {
        m_fileError->GetTitle(title);
        errorCode = k_Error_BadParameter;
        reason = title + (title.empty() ? "\"" : " \"") + m_fileError->m_fileName + "\": " + m_fileError->m_description;
        return true;
    }
    const CParameterExportImportNetwork* network = nullptr;
    if (const CParameterExportImportObjectError* error = FirstObjectError(&network)) {
        error->GetTitle(title);
        errorCode = error->m_errorCode;
        if (!IsDeviceAnswer(errorCode))
            errorCode = IsAboutTheFile(error->m_kind) ? k_Error_BadParameter : k_Error_CommandFailed;
        reason = FailureText(network->GetName(), FailureText(title, ObjectErrorText(*error)));
        return true;
    }
    if (m_deviceError != nullptr) {
        m_deviceError->GetTitle(title);
        errorCode = IsDeviceAnswer(m_deviceError->m_errorCode) ? m_deviceError->m_errorCode : k_Error_CommandFailed;
        reason = FailureText(title, m_deviceError->m_description);
        return true;
    }
    errorCode = k_Error_CommandFailed;
    reason.clear();
    return false;
}

std::string CParameterExportImportReportHandling::GetDateText() const
{
    const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
    return FormatLocalTime(now, "%d.%m.%Y %H:%M");
}

bool CParameterExportImportReportHandling::BuildTextReport(std::string& text) const
{
    std::string report;
    AppendReportLine(report, k_ReportRule);
    AppendReportLine(report, m_reportTitle);
    AppendReportLine(report, "Date: " + GetDateText());
    if (!m_fileText.empty())
        AppendReportLine(report, "File: " + m_fileText);
    if (!m_deviceText.empty())
        AppendReportLine(report, "Device: " + m_deviceText);
    AppendReportLine(report, k_ReportRule);
    AppendReportLine(report, "");
    const auto writeError = [&report](const std::string& title, const std::string& description) {
        AppendReportLine(report, title + ": " + description);
        AppendReportLine(report, "");
        AppendReportLine(report, "");
    };
    std::string title;
    if (m_fileError != nullptr) {
        if (!m_fileError->GetTitle(title))
            return false;
        writeError(title, m_fileError->m_description);
    }
    if (m_deviceError != nullptr) {
        if (!m_deviceError->GetTitle(title))
            return false;
        writeError(title, m_deviceError->m_description);
    }
    for (const auto& network : m_networks) {
        if (!network->HasRecords())
            continue;
        bool ok = network->WriteTextHeader(report);
        if (!network->GetObjectConversions().empty())
            ok = ok && network->WriteConversionTitle(report) && network->WriteConversionTable(report, m_addressFlag);
        if (!network->GetObjectErrors().empty())
            ok = ok && network->WriteObjectErrorTitle(report) && network->WriteObjectErrorTable(report, m_addressFlag);
        if (!network->GetDirectAddressConversions().empty())
            ok = ok && network->WriteDirectAddressTitle(report) && network->WriteDirectAddressTable(report);
        if (!ok)
            return false;
    }
    text = std::move(report);
    return true;
}

bool CParameterExportImportReportHandling::BuildXmlReport(std::string& xmlText) const
{
    CXmlWriter xml;
    bool ok = xml.NewDocument() && xml.AddElement("ParameterExportImportReport") && xml.AddElement("ReportHeader") &&
              xml.AddTextElement("Title", m_reportTitle) && AddTitledLabel(xml, "Date", "Date", GetDateText()) &&
              AddTitledLabel(xml, "File", "File", m_fileText) &&
              AddTitledLabel(xml, "Device", "Device", m_deviceText) && xml.CloseElement();
    std::string title;
    if (ok && m_fileError != nullptr)
        ok = m_fileError->GetTitle(title) && AddErrorReport(xml, "FileErrorReport", title, m_fileError->m_description);
    if (ok && m_deviceError != nullptr)
        ok = m_deviceError->GetTitle(title) &&
             AddErrorReport(xml, "DeviceErrorReport", title, m_deviceError->m_description);
    for (const auto& network : m_networks) {
        if (!ok)
            break;
        if (!network->HasRecords())
            continue;
        ok = xml.AddElement("Network") && xml.AddTextElement("Name", network->GetName());
        if (ok && !network->GetObjectErrors().empty())
            ok = AddObjectErrors(xml, *network);
        if (ok && !network->GetObjectConversions().empty())
            ok = AddObjectConversions(xml, *network);
        if (ok && !network->GetDirectAddressConversions().empty())
            ok = AddDirectAddressConversions(xml, *network);
        ok = ok && xml.CloseElement();
    }
    return ok && xml.GetParser()->SaveToString(&xmlText);
}

bool CParameterExportImportReportHandling::BuildHtmlReport(std::string& html) const
{
    std::string xml;
    if (!BuildXmlReport(xml))
        return false;
    // Text-only sources: a report text that happened to name a file must not pick that file.
    CXslTransformer transformer;
    transformer.SetSourceTexts(GetParameterReportStyleSheet(), xml);
    return transformer.Prepare() && transformer.Transform(html);
}

void CParameterExportImportReportHandling::ShowTextReport()
{
    std::string text;
    if (!BuildTextReport(text)) {
        ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), k_FailedCreatingReport);
        return;
    }
    ShowTextViewer(k_ReportViewerTitle, text);
}

void CParameterExportImportReportHandling::ShowHtmlReport()
{
    std::string html;
    if (!BuildHtmlReport(html)) {
        ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), k_FailedCreatingReport);
        return;
    }
    ShowHtmlViewer(k_ReportViewerTitle, html, 800, 500);
}

void CParameterExportImportReportHandling::ShowReport()
{
    if (m_htmlView)
        ShowHtmlReport();
    else
        ShowTextReport();
}

}  // namespace arvo
