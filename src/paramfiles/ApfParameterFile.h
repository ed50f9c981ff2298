// src/paramfiles/ApfParameterFile.h
#pragma once

// The binary parameter file of the ARVO family (extension "apf"), read only: a header with tool,
// node, date, device version and author, then one record per object entry with its value, all in
// the archive's byte form. The header and the entries stay in memory for the readers.

#include "paramfiles/CANopenParameterFile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CObjectDictionary;

class CApfParameterFile : public CCANopenParameterFile {
public:
    CApfParameterFile();
    ~CApfParameterFile() override;

    void InitClassName() override;
    /// Reads the header and every record; a cut-off or malformed file reports "Failed Loading
    /// Binary Format" and keeps what was read before the fault.
    bool Load(IParameterFileProgress* process, CFile& file, const RunningFlag* running) override;
    bool ReadFileInfo(IParameterFileProgress* process, CFileInfo& info, const RunningFlag* running) override;
    bool ReadToolInfos(IParameterFileProgress* process, CToolInfos& infos, const RunningFlag* running) override;
    bool ReadDeviceCommissioning(IParameterFileProgress* process, CDeviceCommissioning& commissioning,
                                 const RunningFlag* running) override;
    /// Copies of the entries read, in file order; false when no body has been read.
    bool ReadObjectDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary,
                              const RunningFlag* running) override;

    /// The device version of the header, in the order software version, hardware version,
    /// application number, application version.
    void GetDeviceVersion(uint16_t* softwareVersion, uint16_t* hardwareVersion, uint16_t* applicationNumber,
                          uint16_t* applicationVersion) const;
    const CObjectDictionary* GetEntries() const { return m_entries.get(); }

    /// One string of the archive's form as UTF-8, up to its first zero; raises the archive's
    /// end-of-file exception when a length reaches beyond the bytes left.
    static std::string ReadString(CArchive& archive);

private:
    void ReadHeader(CArchive& archive);
    bool ReadBody(CArchive& archive, const RunningFlag* running);

    std::string m_toolVersion;
    uint8_t m_nodeId = 0;
    std::string m_dateTime;
    std::string m_spareText;    // read and kept, used nowhere
    uint32_t m_spareNumber = 0;  // read and kept, used nowhere
    uint16_t m_softwareVersion = 0;
    uint16_t m_hardwareVersion = 0;
    uint16_t m_applicationNumber = 0;
    uint16_t m_applicationVersion = 0;
    std::string m_creator;
    std::string m_description;
    std::unique_ptr<CObjectDictionary> m_entries;  // none until a body has been read
};

}  // namespace arvo
