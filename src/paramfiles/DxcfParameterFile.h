// src/paramfiles/DxcfParameterFile.h
#pragma once

// The controller and axis configuration files of the PELIRA drives ("dxcf", "dxaf"): the drive's
// description pruned at load to its backup parameters (those the filter names, when there is a
// filter), with a file header and the saved value of every persistent parameter, written in the
// units of the parameter's unit record and read back into a parameter dictionary.

#include "paramfiles/XmlProfileParameterFile.h"

#include <memory>
#include <string>

namespace arvo {

class CApplicationProcess;
class CParameterDictionary;
class CParameterEntry;
class CParameterFilter;
class CXmlReader;

class CDxcfParameterFile : public CXmlProfileParameterFile {
public:
    CDxcfParameterFile();
    ~CDxcfParameterFile() override;

    void InitClassName() override;
    /// Keeps the backup parameters; with a filter only those it names.
    bool PruneDocument() override;
    /// The filter of the next loads becomes a copy of the given one (no filter keeps every backup parameter).
    void SetFilter(const CParameterFilter& filter);
    void ClearFilter() { m_filter.reset(); }

    /// The dictionary of the document with the saved values; unchanged on failure.
    bool ReadParameterDictionary(CParameterDictionary& dictionary);
    /// Cursor on "ProfileBody" / "ApplicationProcess" / "parameter".
    bool ReadApplicationProcess(CXmlReader& reader, CApplicationProcess& process);
    bool ReadParameterList(CXmlReader& reader, CParameterDictionary& dictionary);
    bool ReadParameter(CXmlReader& reader, CParameterEntry& entry);

    /// The values of the persistent entries into their elements; false when one could not be written.
    bool WriteParameterList(const CParameterDictionary& dictionary, const RunningFlag* running);
    /// Cursor on "ApplicationProcess".
    bool WriteParameterValues(CXmlReader& reader, const CParameterDictionary& dictionary, const RunningFlag* running);

protected:
    /// For the axis file, which differs only in its kind.
    struct AxisKind {};
    explicit CDxcfParameterFile(AxisKind);

private:
    std::unique_ptr<CParameterFilter> m_filter;  // none: every backup parameter stays
};

class CDxafParameterFile : public CDxcfParameterFile {
public:
    CDxafParameterFile();
    ~CDxafParameterFile() override;

    void InitClassName() override;
};

}  // namespace arvo
