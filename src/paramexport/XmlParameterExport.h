// src/paramexport/XmlParameterExport.h
#pragma once

// The steps that the exports to the XML parameter files share: the file header of a written
// file, the report header of an XML export, and the reading of persistent values from the device.

#include "paramfiles/ParameterFile.h"

#include <cstdint>
#include <string>

namespace arvo {

class CEddFileInfo;
class CParameterDevice;
class CParameterDictionary;
class CParameterProcessBase;
class CXmlProfileParameterFile;

/// The name of the user the process runs as (at most 256 characters); empty when it cannot be read.
std::string GetProcessUserName();

/// File name (behind the path's last separator, empty without one), creation date (now) and
/// creator (the user name), each only while running; false without the process's description
/// provider.
bool FillFileHeaderInfo(const CParameterProcessBase& process, CEddFileInfo& info, const std::string& path,
                        const RunningFlag* running);

/// Resets the process's report and heads it with the file text, the device's name and the
/// export's title; the device and the file report to it. False without report, device or file.
bool BeginXmlExportReport(CParameterProcessBase& process, CParameterDevice* device, CXmlProfileParameterFile* file,
                          const std::string& fileText);

/// Reads the values of the available entries (only the persistent ones when asked) from the
/// device, one progress step each; the step range is the number of persistent entries. A stop
/// ends the walk. False when a read failed or the run was stopped.
bool ReadDictionaryFromDevice(CParameterProcessBase& process, CParameterDevice& device,
                              CParameterDictionary& dictionary, bool persistentOnly);

/// Limits the value of every available entry to its range.
void LimitDictionaryValues(CParameterDictionary& dictionary);

}  // namespace arvo
