// src/paramfiles/DcfParameterFile.h
#pragma once

// A CANopen device configuration file (INI syntax, extension "dcf") held as one INI tree: loaded,
// read section by section, changed in place with its comments and layout kept, or written new
// through the writers of its base, and stored.

#include "paramfiles/CANopenParameterFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

    /// Empties the dictionary and reads the objects of "MandatoryObjects", "OptionalObjects" and
    /// "ManufacturerObjects" in list order; a stop before a list begins gives true.
    bool ReadObjectDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary,
                              const RunningFlag* running) override;
    /// Turns every compact object into sub-object sections, then writes the value of every entry
    /// as "ParameterValue" into its section. An object the read leaves out keeps its sections as
    /// they are, and an entry of it in the dictionary is reported, not written.
    bool WriteObjectDictionary(IParameterFileProgress* process, const CObjectDictionary& dictionary,
                               const RunningFlag* running) override;
    /// One list and its objects; the counter counts the list entries handled over all lists.
    /// An object that a list names once more, here or in a list before, is the object read at
    /// its first listing: `listed` holds a flag per index, set for each object read.
    bool ReadObjectList(IParameterFileProgress* process, const std::string& listName, CObjectDictionary& dictionary,
                        uint32_t& listCounter, std::vector<bool>& listed, const RunningFlag* running);
    /// The entry's value into "%.4Xsub%X", for sub-index 0 into "%.4X" without that section.
    bool WriteParameterValue(const CObjectEntry& entry);
    /// Every compact object that the object lists name, as the read takes them, or none when they
    /// make more than the file's budget: then the file is as it was, and the reason kept. A compact
    /// section that no list names is no object of the file, and one the read left out (refused by
    /// the reading of the compact form) no object of its dictionary: both stay as they are.
    bool ExtractCompactObjects(const RunningFlag* running);
    /// Replaces that compact section, and the value, name and denotation sections beside it, by
    /// the object's section and its sub-object sections, at the compact section's place.
    bool ExtractCompactObject(CIniFileParser::CSection* compact, const CCompactObject& object,
                              const RunningFlag* running);

    /// Software version, hardware version, application number and application version from the
    /// "... Version:" comment lines; false, outputs unchanged, without a "Comments" section.
    bool ReadVersionsFromComments(uint16_t* softwareVersion, uint16_t* hardwareVersion, uint16_t* applicationNumber,
                                  uint16_t* applicationVersion);
    bool ReportDictionaryError(const std::string& text) const;
    /// Replaces the tree by a new document of the records, written in the order of a DCF, the
    /// object dictionary last.
    bool WriteNewDocument(CFileInfo& fileInfo, const CToolInfos& toolInfos, const CComments& comments,
                          const CDeviceInfo& deviceInfo, const CDeviceCommissioning& commissioning,
                          const CDummyUsage& dummyUsage, const CObjectDictionary& dictionary,
                          const RunningFlag* running);

private:
    // Calls `visit` for the keys 1 to "SupportedObjects" of the list, with the index a key names
    // when no key of this list or one visited before with the same `listed` named it (nullptr
    // for a key that is missing, names none or names an object again, which the log tells);
    // false when the list or its count is missing or too large, or a visit gives false.
    bool VisitObjectList(const std::string& listName, std::vector<bool>& listed,
                         const std::function<bool(const uint16_t*)>& visit);
    // The section of that name, created after the anchor (first in the file without it) when missing.
    CIniFileParser::CSection* FindOrAddSection(const char* name, const std::string& anchor);
};

}  // namespace arvo
