// src/paramexport/ParameterConversion.h
#pragma once

// The base of the processes that turn a parameter file of one kind into a file of another kind,
// and the three conversions the families offer. A conversion reads the source file into the
// records of a device (object dictionary, file, device and commissioning information) and writes
// the target file from them, objects, values and access types unchanged; no device is touched.

#include "paramexport/ParameterProcessBase.h"

#include <memory>
#include <string>

namespace arvo {

class CApfParameterFile;
class CCANopenParameterFile;
class CDcfParameterFile;
class CParameterDevice;
class CXdcParameterFile;
struct SConversionRecords;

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
    /// A conversion between two files that describe the device themselves needs no description.
    bool LoadDeviceDescription() override { return true; }

    /// "Parameter Conversion Report".
    static bool GetReportTitle(std::string& title);

    void SetSourceFileName(const std::string& fileName) { m_sourceFileName = fileName; }
    void SetTargetFileName(const std::string& fileName) { m_targetFileName = fileName; }
    const std::string& GetSourceFileName() const { return m_sourceFileName; }
    const std::string& GetTargetFileName() const { return m_targetFileName; }
    CParameterDevice* GetParameterDevice() const { return m_device; }

protected:
    std::string GetRunTitle() const override { return "Parameter conversion"; }
    /// Both file names are needed.
    bool CanRun() override;
    /// Loads the source file, its errors going to the run's report.
    bool LoadSource(CParameterFile& source);
    /// Reads the records of the source's own device; only the object dictionary must be there,
    /// a section the file lacks leaves its record empty. A stop gives false.
    bool ReadRecords(CCANopenParameterFile& source, SConversionRecords& records);
    /// Stores the target file, its errors going to the run's report.
    bool StoreTarget(CParameterFile& target);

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
    /// The network the report files the entries that follow under; empty for none.
    bool SetNetworkName(const std::string& name);
    const std::string& GetNetworkName() const { return m_networkName; }

protected:
    /// The DCF's device becomes the main device of a new XDC document.
    bool RunSteps() override;

private:
    bool WriteMainDevice(CXdcParameterFile& target, SConversionRecords& records);

    std::string m_networkName;
};

class CXdcToDcfParameterConversion : public CParameterConversion {
public:
    CXdcToDcfParameterConversion();
    ~CXdcToDcfParameterConversion() override;
    void InitClassName() override;
    bool GetFileKinds(std::string& sourceDescription, std::string& sourceExtension, std::string& targetDescription,
                      std::string& targetExtension) const override;

protected:
    /// The XDC's own device (its slave profile) becomes a new DCF; a DCF holds one device, so the
    /// further devices of a network document are not carried over.
    bool RunSteps() override;
};

class CApfToDcfParameterConversion : public CParameterConversion {
public:
    CApfToDcfParameterConversion();
    ~CApfToDcfParameterConversion() override;
    void InitClassName() override;
    bool GetFileKinds(std::string& sourceDescription, std::string& sourceExtension, std::string& targetDescription,
                      std::string& targetExtension) const override;
    /// An Apf holds values only: their descriptions come from the device's default DCF.
    bool LoadDeviceDescription() override;
    /// The device version the Apf's header names, which selects the default DCF.
    bool GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                          uint16_t& applicationVersion) override;

protected:
    bool CanRun() override;
    /// The Apf's values are written into the default DCF, which is stored as the target with the
    /// Apf's file, tool and commissioning information: the objects an Apf import would write.
    bool RunSteps() override;

private:
    bool WriteInto(CDcfParameterFile& target, CApfParameterFile& source);
};

}  // namespace arvo
