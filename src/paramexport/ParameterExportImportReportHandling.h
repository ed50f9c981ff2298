// src/paramexport/ParameterExportImportReportHandling.h
#pragma once

// The report of one parameter export, import or conversion run: its header texts, the first file
// error, the first device error and one record per network, filled by the run's files, devices
// and processes, and built as text (the form users see), or while the HTML switch is on as an XML
// document turned into HTML by the compiled-in style sheet.

#include "paramexport/ParameterExportImportNetwork.h"
#include "paramexport/ParameterExportImportRecords.h"
#include "paramfiles/ParameterFile.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

// The run's owner as the report sees it: only its language text.
class IParameterExportImportReportOwner {
public:
    virtual ~IParameterExportImportReportOwner() = default;
    virtual std::string GetLanguage() const = 0;
};

class CParameterExportImportReportHandling : public IParameterFileReport {
public:
    using Networks = std::vector<std::unique_ptr<CParameterExportImportNetwork>>;
    using Clock = std::function<std::time_t()>;

    explicit CParameterExportImportReportHandling(const IParameterExportImportReportOwner* owner = nullptr);
    ~CParameterExportImportReportHandling() override;
    CParameterExportImportReportHandling(const CParameterExportImportReportHandling&) = delete;
    CParameterExportImportReportHandling& operator=(const CParameterExportImportReportHandling&) = delete;

    void SetHeader(const std::string& fileText, const std::string& deviceText, const std::string& title);
    /// Deletes every record; the header and the current network name stay.
    bool Reset();
    bool SetNetworkName(const std::string& name);
    /// The network of the current name, appended empty when there is none yet.
    CParameterExportImportNetwork* GetCurrentNetwork();

    /// The first file error stays; a later one is refused.
    bool AddFileError(int kind, const std::string& fileName, const std::string& description) override;
    /// The first device error stays; its code (the device's answer, or none) is the run's code
    /// when no file or object error says more.
    bool AddDeviceError(int kind, const std::string& description, uint32_t errorCode = k_ReportNoErrorCode);
    bool AddObjectError(int kind, uint16_t index, uint8_t subIndex, const std::string& parameterName,
                        const std::string& valueText, uint32_t errorCode, const std::string& description) override;
    bool AddObjectConversion(uint16_t index, uint8_t subIndex, const std::string& parameterName, uint16_t oldVersion,
                             uint16_t newVersion, const std::string& oldValue, const std::string& newValue);
    bool AddDirectAddressConversion(const std::string& oldName, uint16_t oldIndex, uint8_t oldSubIndex,
                                    const std::string& oldAddress, const std::string& newName, uint16_t newIndex,
                                    uint8_t newSubIndex, const std::string& newAddress);
    void SetVersions(uint16_t oldVersion, uint16_t newVersion);
    std::string GetLanguage() const;

    /// A file error, a device error or a network with a record: what makes a report worth showing.
    bool HoldsRecords() const;
    bool HasFileError() const { return m_fileError != nullptr; }
    /// The code of the first object error of the first network that has one; false without one.
    bool GetFirstObjectErrorCode(uint32_t& errorCode) const;
    /// Why a failed run failed, as the code its call returns and the reason its log line gives:
    /// a file error is a refused file, 0x1000000C "Bad parameter"; else the first object error
    /// of the first network that has one gives its code, and one without a code (0 or none) is a
    /// refused file when it was about the file (reading or writing it, or a step of the run such as
    /// a version conversion), else a command that failed, 0x1000000A; else the device error's
    /// code (0x1000000A without one); a report without a record gives 0x1000000A and false.
    bool GetRunFailure(uint32_t& errorCode, std::string& reason) const;
    /// Whether a record says why the file was refused: a file error, or an object error about
    /// reading or writing the file.
    bool HoldsFileRefusal() const;

    bool BuildTextReport(std::string& text) const;
    bool BuildXmlReport(std::string& xml) const;
    /// The XML form through the compiled-in style sheet.
    bool BuildHtmlReport(std::string& html) const;
    /// Shows the text form in the text viewer, or "Failed Creating Report".
    void ShowTextReport();
    /// Shows the HTML form in the HTML viewer, or "Failed Creating Report".
    void ShowHtmlReport();
    /// Builds and shows the form the HTML switch selects.
    void ShowReport();

    void SetHtmlView(bool on) { m_htmlView = on; }
    bool IsHtmlView() const { return m_htmlView; }
    /// The time the report's date shows; the system clock when none is set.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    const Networks& GetNetworks() const { return m_networks; }
    const CParameterExportImportFileError* GetFileError() const { return m_fileError.get(); }
    const CParameterExportImportDeviceError* GetDeviceError() const { return m_deviceError.get(); }
    const std::string& GetReportTitle() const { return m_reportTitle; }

private:
    std::string GetDateText() const;
    // The first object error of the first network that has one, and that network; null without one.
    const CParameterExportImportObjectError* FirstObjectError(const CParameterExportImportNetwork** network) const;

    const IParameterExportImportReportOwner* m_reportOwner = nullptr;  // not owned
    std::string m_fileText;
    std::string m_deviceText;
    std::string m_reportTitle;
    Networks m_networks;
    std::unique_ptr<CParameterExportImportFileError> m_fileError;
    std::unique_ptr<CParameterExportImportDeviceError> m_deviceError;
    std::string m_currentNetworkName;
    bool m_htmlView = false;
    int m_addressFlag = 1;  // index and sub-index columns may appear
    Clock m_clock;
};

}  // namespace arvo
