// src/paramexport/ParameterExport.h
#pragma once

// The base of every parameter export: the file it writes, the description file object it reads
// the device's objects from, and the report title of exports.

#include "paramexport/ParameterProcessBase.h"

#include <string>

namespace arvo {

class CParameterDevice;
class CParameterDictionary;
class CParameterFilterSet;

class CParameterExport : public CParameterProcessBase {
public:
    CParameterExport();
    ~CParameterExport() override;

    void InitClassName() override;
    /// Takes the description file object; the base refuses.
    virtual bool SetParameterFile(CParameterFile* file);
    virtual bool SetParameterDevice(CParameterDevice* device) = 0;
    /// The kind of the file the export writes.
    virtual bool GetFileKind(std::string& description, std::string& extension) const = 0;
    /// The kind of the description file object; none in the base.
    virtual bool GetTargetFileKind(std::string& description, std::string& extension) const;
    virtual bool GetParameterDictionary(CParameterDictionary*& dictionary) const;
    /// Copies the filter set into the export; the base refuses.
    virtual bool SetFilterSet(const CParameterFilterSet& filterSet);
    virtual bool SetParameterDictionary(CParameterDictionary* dictionary);

    /// "Parameter Export Report".
    static bool GetReportTitle(std::string& title);

    void SetTargetFileName(const std::string& fileName) { m_targetFileName = fileName; }
    const std::string& GetTargetFileName() const { return m_targetFileName; }

protected:
    std::string GetRunTitle() const override { return "Parameter Export"; }

private:
    std::string m_targetFileName;
};

}  // namespace arvo
