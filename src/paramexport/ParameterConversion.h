// src/paramexport/ParameterConversion.h
#pragma once

// The base of the processes that turn a parameter file of one kind into a file of another kind,
// and the three conversions the families offer. Their conversion work does not exist in this
// library yet: a started conversion ends failed.

#include "paramexport/ParameterProcessBase.h"

#include <memory>
#include <string>

namespace arvo {

class CParameterDevice;

class CParameterConversion : public CParameterProcessBase {
public:
    CParameterConversion();
    ~CParameterConversion() override;

    void InitClassName() override;
    /// Takes the device whose description the conversion reads (not owned).
    virtual bool SetParameterDevice(CParameterDevice* device);
    /// The kinds of the file read and of the file written.
    virtual bool GetFileKinds(std::string& sourceDescription, std::string& sourceExtension,
                              std::string& targetDescription, std::string& targetExtension) const = 0;

    /// "Parameter Conversion Report".
    static bool GetReportTitle(std::string& title);

    void SetSourceFileName(const std::string& fileName) { m_sourceFileName = fileName; }
    void SetTargetFileName(const std::string& fileName) { m_targetFileName = fileName; }
    const std::string& GetSourceFileName() const { return m_sourceFileName; }
    const std::string& GetTargetFileName() const { return m_targetFileName; }
    CParameterDevice* GetParameterDevice() const { return m_device; }

protected:
    /// No conversion is done: false.
    bool RunSteps() override { return false; }

private:
    CParameterDevice* m_device = nullptr;  // not owned
    std::string m_sourceFileName;
    std::string m_targetFileName;
};

class CDcfToXdcParameterConversion : public CParameterConversion {
public:
    CDcfToXdcParameterConversion();
    ~CDcfToXdcParameterConversion() override;
    void InitClassName() override;
    bool GetFileKinds(std::string& sourceDescription, std::string& sourceExtension, std::string& targetDescription,
                      std::string& targetExtension) const override;
};

class CXdcToDcfParameterConversion : public CParameterConversion {
public:
    CXdcToDcfParameterConversion();
    ~CXdcToDcfParameterConversion() override;
    void InitClassName() override;
    bool GetFileKinds(std::string& sourceDescription, std::string& sourceExtension, std::string& targetDescription,
                      std::string& targetExtension) const override;
};

class CApfToDcfParameterConversion : public CParameterConversion {
public:
    CApfToDcfParameterConversion();
    ~CApfToDcfParameterConversion() override;
    void InitClassName() override;
    bool GetFileKinds(std::string& sourceDescription, std::string& sourceExtension, std::string& targetDescription,
                      std::string& targetExtension) const override;
};

}  // namespace arvo
