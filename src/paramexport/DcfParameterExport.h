// src/paramexport/DcfParameterExport.h
#pragma once

// Exports the parameters of a CANopen-family controller as a DCF: the objects of the device
// description filled with the controller's values, written back into a description that is
// itself a DCF or EDS, or built as a fresh INI document section by section otherwise.

#include "paramexport/CANopenParameterExport.h"

#include <memory>
#include <string>

namespace arvo {

class CDcfParameterFile;

class CDcfParameterExport : public CCANopenParameterExport {
public:
    CDcfParameterExport();
    ~CDcfParameterExport() override;

    void InitClassName() override;
    /// "Device Configuration File", "dcf".
    bool GetFileKind(std::string& description, std::string& extension) const override;

protected:
    bool CanRun() override;
    bool RunSteps() override;
    std::string GetResultText(bool success) const override;

private:
    struct SRecords;

    /// Reads the records and values and writes them into the target, then stores it.
    bool ExportInto(CDcfParameterFile& target, bool writeBack);
    bool ReadRecords(SRecords& records);
    bool WriteBack(CDcfParameterFile& target, SRecords& records);
    /// The sections in file order: header comment, FileInfo, ToolInfos, Comments, DeviceInfo,
    /// DeviceComissioning, DummyUsage, then the objects; false at the first failure.
    bool BuildFreshDocument(CDcfParameterFile& target, SRecords& records);
    /// Hands the device's fieldbus and controller type to a description that chooses by them.
    void PassDeviceChoices(CCANopenParameterFile& source);

    std::unique_ptr<CDcfParameterFile> m_targetFile;
};

}  // namespace arvo
