// src/paramexport/ParameterExportImportFactory.cpp
#include "paramexport/ParameterExportImportFactory.h"

#include "firmware/package/ApplicationAdjustment.h"
#include "paramexport/ApfParameterImport.h"
#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/DcfParameterExport.h"
#include "paramexport/DcfParameterImport.h"
#include "paramexport/DxcfParameterExport.h"
#include "paramexport/FamilyParameterDevices.h"
#include "paramexport/ParameterConversion.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterDictionaryParameterExport.h"
#include "paramexport/ParameterExport.h"
#include "paramexport/ParameterImport.h"
#include "paramexport/XdcParameterExport.h"
#include "paramexport/XdcParameterImport.h"
#include "paramexport/XmlParameterImport.h"
#include "paramexport/ZdcParameterExport.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/EsiParameterFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "platform/MemFile.h"
#include "util/StdStr.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace arvo {

namespace {

template <class T, class Base>
std::unique_ptr<Base> Make()
{
    return std::make_unique<T>();
}

using ExportMaker = std::unique_ptr<CParameterExport> (*)();
using FileMaker = std::unique_ptr<CParameterFile> (*)();
using ImportMaker = std::unique_ptr<CParameterImport> (*)();
using ConversionMaker = std::unique_ptr<CParameterConversion> (*)();

// A row whose name is null stands for every name the table does not list.
struct SExportRow {
    const char* name;
    ExportMaker make;
    FileMaker descriptionFile;  // null: none
};
struct SImportRow {
    const char* name;
    ImportMaker make;
};
struct SConversionRow {
    const char* name;
    ConversionMaker make;
};

constexpr SExportRow k_Exports[] = {
    {"PELIRA", &Make<CParameterDictionaryParameterExport, CParameterExport>, nullptr},
    {"PELIRA", &Make<CDxcfParameterExport, CParameterExport>, nullptr},
    {"PELIRA", &Make<CDxafParameterExport, CParameterExport>, nullptr},
    {"ZELTA", &Make<CZdcParameterExport, CParameterExport>, nullptr},
    {"ARVO2 P", &Make<CXdcParameterExport, CParameterExport>, &Make<CXdcParameterFile, CParameterFile>},
    {"ARVO3", &Make<CXdcParameterExport, CParameterExport>, &Make<CEsiParameterFile, CParameterFile>},
    {"ARVO3", &Make<CDcfParameterExport, CParameterExport>, &Make<CEsiParameterFile, CParameterFile>},
    {"ARVO4", &Make<CDcfParameterExport, CParameterExport>, &Make<CXddParameterFile, CParameterFile>},
    {nullptr, &Make<CDcfParameterExport, CParameterExport>, &Make<CDcfParameterFile, CParameterFile>},
};

constexpr SImportRow k_Imports[] = {
    {"PELIRA", &Make<CParameterDictionaryParameterImport, CParameterImport>},
    {"PELIRA", &Make<CDxcfParameterImport, CParameterImport>},
    {"PELIRA", &Make<CDxafParameterImport, CParameterImport>},
    {"ZELTA", &Make<CZdcParameterImport, CParameterImport>},
    {"ARVO2 P", &Make<CXdcParameterImport, CParameterImport>},
    {"ARVO3", &Make<CXdcParameterImport, CParameterImport>},
    {"ARVO3", &Make<CDcfParameterImport, CParameterImport>},
    {"ARVO4", &Make<CDcfParameterImport, CParameterImport>},
    {nullptr, &Make<CDcfParameterImport, CParameterImport>},
    {nullptr, &Make<CApfParameterImport, CParameterImport>},
};

constexpr SConversionRow k_Conversions[] = {
    {"PELIRA", nullptr},
    {"ARVO2 P", &Make<CDcfToXdcParameterConversion, CParameterConversion>},
    {"ARVO2 P", &Make<CXdcToDcfParameterConversion, CParameterConversion>},
    {nullptr, &Make<CApfToDcfParameterConversion, CParameterConversion>},
};

std::string ToLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool SameName(const std::string& a, const std::string& b)
{
    return StringCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// The rows of the name, or the rows for every other name when the table does not list it.
template <class Row, size_t N>
std::vector<const Row*> RowsOf(const Row (&table)[N], const std::string& deviceName)
{
    std::vector<const Row*> named;
    std::vector<const Row*> others;
    for (const Row& row : table) {
        if (row.name == nullptr)
            others.push_back(&row);
        else if (SameName(row.name, deviceName))
            named.push_back(&row);
    }
    return named.empty() ? others : named;
}

}  // namespace

CParameterExportImportFactory::CParameterExportImportFactory() = default;

CParameterExportImportFactory::~CParameterExportImportFactory()
{
    ClearSelection();
    m_parameterDevice.reset();
    m_exports.clear();
    m_imports.clear();
    m_conversions.clear();
}

void CParameterExportImportFactory::ClearSelection()
{
    m_selectedExport = nullptr;
    m_selectedImport = nullptr;
    m_selectedConversion = nullptr;
}

bool CParameterExportImportFactory::CreateParameterDevice(const std::string& deviceName)
{
    m_parameterDevice.reset();
    m_parameterDevice = CreateFamilyParameterDevice(deviceName);
    m_parameterDevice->SetCommunication(m_communicationWrapper);
    m_parameterDevice->SetReportHandling(m_reportHandling);
    return true;
}

bool CParameterExportImportFactory::CreateExports(const std::string& deviceName, const std::string& /*fieldbusName*/)
{
    ClearSelection();
    m_exports.clear();
    for (const SExportRow* row : RowsOf(k_Exports, deviceName)) {
        std::unique_ptr<CParameterExport> process = row->make();
        process->SetDescriptionProvider(this);
        if (row->descriptionFile != nullptr) {
            std::unique_ptr<CParameterFile> file = row->descriptionFile();
            if (process->SetParameterFile(file.get()))
                file.release();  // the export owns it now
        }
        m_exports.push_back(std::move(process));
    }
    for (const auto& process : m_exports)
        process->SetReportHandling(m_reportHandling);
    return true;
}

bool CParameterExportImportFactory::CreateImports(const std::string& deviceName, const std::string& /*fieldbusName*/)
{
    ClearSelection();
    m_imports.clear();
    for (const SImportRow* row : RowsOf(k_Imports, deviceName)) {
        m_imports.push_back(row->make());
        m_imports.back()->SetDescriptionProvider(this);
    }
    for (const auto& process : m_imports)
        process->SetReportHandling(m_reportHandling);
    return true;
}

bool CParameterExportImportFactory::CreateConversions(const std::string& deviceName)
{
    ClearSelection();
    m_conversions.clear();
    for (const SConversionRow* row : RowsOf(k_Conversions, deviceName)) {
        if (row->make == nullptr)
            continue;  // the family has none
        m_conversions.push_back(row->make());
        m_conversions.back()->SetDescriptionProvider(this);
    }
    for (const auto& process : m_conversions)
        process->SetReportHandling(m_reportHandling);
    return true;
}

bool CParameterExportImportFactory::GetFileExtension(const std::string& fileName, std::string& extension)
{
    const size_t n = fileName.size();
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return false;
    if (n > 3 && dot == n - 4) {
        extension = fileName.substr(n - 3);
        return true;
    }
    if (n >= 5 && dot == n - 5) {
        extension = fileName.substr(n - 4);
        return true;
    }
    return false;
}

bool CParameterExportImportFactory::SelectExport(const std::string& fileName)
{
    ClearSelection();
    std::string wanted;
    if (!GetFileExtension(fileName, wanted))
        return false;
    for (const auto& process : m_exports) {
        std::string description;
        std::string extension;
        if (process->GetFileKind(description, extension) && !extension.empty() && SameName(extension, wanted)) {
            m_selectedExport = process.get();
            return true;
        }
    }
    return false;
}

bool CParameterExportImportFactory::SelectImport(const std::string& fileName)
{
    ClearSelection();
    std::string wanted;
    if (!GetFileExtension(fileName, wanted))
        return false;
    for (const auto& process : m_imports) {
        std::string description;
        std::string extension;
        if (process->GetFileKind(description, extension) && !extension.empty() && SameName(extension, wanted)) {
            m_selectedImport = process.get();
            return true;
        }
    }
    return false;
}

bool CParameterExportImportFactory::SelectConversion(const std::string& sourceFileName,
                                                     const std::string& targetFileName)
{
    ClearSelection();
    std::string source;
    std::string target;
    if (!GetFileExtension(sourceFileName, source) || !GetFileExtension(targetFileName, target))
        return false;
    for (const auto& process : m_conversions) {
        std::string sourceDescription;
        std::string sourceExtension;
        std::string targetDescription;
        std::string targetExtension;
        if (process->GetFileKinds(sourceDescription, sourceExtension, targetDescription, targetExtension) &&
            SameName(sourceExtension, source) && SameName(targetExtension, target)) {
            m_selectedConversion = process.get();
            return true;
        }
    }
    return false;
}

bool CParameterExportImportFactory::SetReportHandling(CParameterExportImportReportHandling* report)
{
    m_reportHandling = report;
    for (const auto& process : m_exports)
        process->SetReportHandling(report);
    for (const auto& process : m_imports)
        process->SetReportHandling(report);
    for (const auto& process : m_conversions)
        process->SetReportHandling(report);
    if (m_parameterDevice)
        m_parameterDevice->SetReportHandling(report);
    return true;
}

bool CParameterExportImportFactory::SetCommunication(CExportImportCommunicationWrapperBase* wrapper)
{
    m_communicationWrapper = wrapper;
    if (m_parameterDevice)
        m_parameterDevice->SetCommunication(wrapper);
    return true;
}

bool CParameterExportImportFactory::SetApplicationAdjustment(CApplicationAdjustment* adjustment)
{
    m_applicationAdjustment = adjustment;
    return true;
}

bool CParameterExportImportFactory::SetCreatedBy(const std::string& text)
{
    m_createdBy = text;
    return true;
}

bool CParameterExportImportFactory::SetDescription(const std::string& text)
{
    m_description = text;
    return true;
}

bool CParameterExportImportFactory::SetFirmwareFileName(const std::string& fileName)
{
    m_firmwareFileName = fileName;
    return true;
}

bool CParameterExportImportFactory::GetCreatedByText(std::string& text) const
{
    text = m_createdBy;
    return true;
}

bool CParameterExportImportFactory::GetDescriptionText(std::string& text) const
{
    text = m_description;
    return true;
}

bool CParameterExportImportFactory::SetProcessState(int state)
{
    if (m_selectedExport != nullptr)
        m_selectedExport->SetState(state);
    if (m_selectedImport != nullptr)
        m_selectedImport->SetState(state);
    if (m_selectedConversion != nullptr)
        m_selectedConversion->SetState(state);
    m_storedState = state;
    return true;
}

bool CParameterExportImportFactory::DescriptionFromFirmware(DescriptionKind kind, CMemFile& file) const
{
    if (m_applicationAdjustment == nullptr || m_firmwareFileName.empty())
        return false;
    switch (kind) {
    case DescriptionKind::Dcf:
        return m_applicationAdjustment->GetObjectDictionary(m_firmwareFileName, file);
    case DescriptionKind::Xml:
        return m_applicationAdjustment->GetSlaveInformation(m_firmwareFileName, file);
    case DescriptionKind::Xdd:
        return m_applicationAdjustment->GetDeviceDescription(m_firmwareFileName, file);
    }
    return false;
}

bool CParameterExportImportFactory::DescriptionByVersion(DescriptionKind kind, const uint16_t (&v)[4],
                                                         CMemFile& file) const
{
    if (m_applicationAdjustment == nullptr)
        return false;
    switch (kind) {
    case DescriptionKind::Dcf:
        return m_applicationAdjustment->GetObjectDictionaryByVersion(v[0], v[1], v[2], v[3], file);
    case DescriptionKind::Xml:
        return m_applicationAdjustment->GetSlaveInformationByVersion(v[0], v[1], v[2], v[3], file);
    case DescriptionKind::Xdd:
        return m_applicationAdjustment->GetDeviceDescriptionByVersion(v[0], v[1], v[2], v[3], file);
    }
    return false;
}

bool CParameterExportImportFactory::ProvideDeviceDescription(uint16_t softwareVersion, uint16_t hardwareVersion,
                                                             uint16_t applicationNumber,
                                                             uint16_t applicationVersion, CMemFile& file)
{
    const uint16_t versions[4] = {softwareVersion, hardwareVersion, applicationNumber, applicationVersion};
    std::string description;
    std::string extension;
    if (m_selectedExport != nullptr && m_selectedExport->GetTargetFileKind(description, extension)) {
        const std::string kind = ToLower(extension);
        std::optional<DescriptionKind> chosen;
        if (kind == "dcf")
            chosen = DescriptionKind::Dcf;
        else if (kind == "xml")
            chosen = DescriptionKind::Xml;
        else if (kind == "xdd")
            chosen = DescriptionKind::Xdd;
        if (!chosen)
            return false;  // for example an XDC description: none exists
        return DescriptionFromFirmware(*chosen, file) || DescriptionByVersion(*chosen, versions, file);
    }
    // An import, a conversion or an export without a description file object: any kind will do.
    constexpr DescriptionKind k_Order[] = {DescriptionKind::Xdd, DescriptionKind::Dcf, DescriptionKind::Xml};
    for (DescriptionKind kind : k_Order) {
        if (DescriptionFromFirmware(kind, file))
            return true;
    }
    for (DescriptionKind kind : k_Order) {
        if (DescriptionByVersion(kind, versions, file))
            return true;
    }
    return false;
}

}  // namespace arvo
