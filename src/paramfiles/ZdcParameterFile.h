// src/paramfiles/ZdcParameterFile.h
#pragma once

// The device configuration file of the ZELTA servo controllers ("zdc"): the controller's
// description pruned at load to its persistent parameters (templates, parameter groups and the
// display formats gone), with a file header and the saved values written in each value's own
// scaling; read back into a parameter dictionary with the access of each parameter and the
// four version numbers of the device it was written for.

#include "paramfiles/XmlProfileParameterFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CApplicationProcess;
class CParameterDictionary;
class CParameterEntry;
class CXmlReader;

class CZdcParameterFile : public CXmlProfileParameterFile {
public:
    CZdcParameterFile();
    ~CZdcParameterFile() override;

    void InitClassName() override;
    /// LoadDocument without reading the description.
    bool Load(IParameterFileProgress* process, CFile& file, const RunningFlag* running) override;
    /// Loads and prunes the document; with the flag also reads the description out of the same
    /// text, whose result is then the result.
    bool LoadDocument(IParameterFileProgress* process, CFile& file, bool readDescription);
    /// Keeps the parameters whose "persistent" is exactly "true".
    bool PruneDocument() override;
    /// Fills the file's application process from a description text; false when it already has one.
    bool ReadDeviceDescription(const char* text, size_t length);
    const CApplicationProcess* GetApplicationProcess() const { return m_applicationProcess.get(); }

    /// The dictionary of the document with the saved values, data types resolved; unchanged on failure.
    bool ReadParameterDictionary(CParameterDictionary& dictionary);
    /// Cursor on "ProfileBody" / "ApplicationProcess" / "parameter".
    bool ReadApplicationProcess(CXmlReader& reader, CApplicationProcess& process);
    bool ReadParameterList(CXmlReader& reader, CParameterDictionary& dictionary);
    bool ReadParameter(CXmlReader& reader, CParameterEntry& entry);
    /// The "version" elements of "DeviceIdentity" (hexadecimal texts); false (outputs unchanged)
    /// without one, else the result of the last one.
    bool ReadVersions(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                      uint16_t& applicationVersion);

    /// The values of the persistent entries into their elements; false when one could not be written.
    bool WriteParameterList(const CParameterDictionary& dictionary, const RunningFlag* running);
    /// Cursor on "ApplicationProcess".
    bool WriteParameterValues(CXmlReader& reader, const CParameterDictionary& dictionary, const RunningFlag* running);

private:
    std::unique_ptr<CApplicationProcess> m_applicationProcess;  // the first description read; kept
};

}  // namespace arvo
