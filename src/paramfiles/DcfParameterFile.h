// src/paramfiles/DcfParameterFile.h
#pragma once

// A CANopen device configuration file (INI syntax, extension "dcf") held as one INI tree: loaded,
// read section by section, changed in place with its comments and layout kept, or written new
// through the writers of its base, and stored.

#include "paramfiles/CANopenParameterFile.h"

#include <cstdint>

namespace arvo {

class CDcfParameterFile : public CCANopenParameterFile {
public:
    CDcfParameterFile();
    ~CDcfParameterFile() override;

    void InitClassName() override;
    bool Load(IParameterFileProgress* process, CFile& file, const RunningFlag* running) override;
    bool Store(IParameterFileProgress* process, CFile& file, const RunningFlag* running) override;
    bool ReadComments(IParameterFileProgress* process, CComments& comments, const RunningFlag* running) override;
    bool ReadDeviceInfo(IParameterFileProgress* process, CDeviceInfo& info, const RunningFlag* running) override;
    bool WriteDeviceInfo(IParameterFileProgress* process, const CDeviceInfo& info, const RunningFlag* running) override;
    bool ReadFileInfo(IParameterFileProgress* process, CFileInfo& info, const RunningFlag* running) override;
    bool WriteFileInfo(IParameterFileProgress* process, CFileInfo& info, const RunningFlag* running) override;
    bool ReadToolInfos(IParameterFileProgress* process, CToolInfos& infos, const RunningFlag* running) override;
    bool WriteToolInfos(IParameterFileProgress* process, const CToolInfos& infos, const RunningFlag* running) override;
    bool ReadDeviceCommissioning(IParameterFileProgress* process, CDeviceCommissioning& commissioning,
                                 const RunningFlag* running) override;
    bool WriteDeviceCommissioning(IParameterFileProgress* process, const CDeviceCommissioning& commissioning,
                                  const RunningFlag* running) override;

    /// Software version, hardware version, application number and application version from the
    /// "... Version:" comment lines; false, outputs unchanged, without a "Comments" section.
    bool ReadVersionsFromComments(uint16_t* softwareVersion, uint16_t* hardwareVersion, uint16_t* applicationNumber,
                                  uint16_t* applicationVersion);
    bool ReportDictionaryError(const std::string& text) const;

private:
    // The section of that name, created after the anchor (first in the file without it) when missing.
    CIniFileParser::CSection* FindOrAddSection(const char* name, const std::string& anchor);
};

}  // namespace arvo
