// src/paramfiles/DxcfParameterFile.cpp
#include "paramfiles/DxcfParameterFile.h"

#include "description/ApplicationProcess.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterFilter.h"
#include "paramfiles/ParameterDictionaryParameterFile.h"
#include "util/XmlReader.h"

namespace arvo {

namespace {

// The profile readers with the parameter form of these files: each parameter also brings its
// "defaultValue".
class CDxcfProfileReader : public CParameterDictionaryParameterFile {
public:
    // The language is fixed at construction, so the methods below build a new reader for each call
    // and a changed language takes effect at the next read.
    explicit CDxcfProfileReader(const std::string& language) { SetLanguage(language); }
    bool ReadParameter(CXmlReader& reader, CParameterEntry& entry) override
    {
        ProfileParameterForm form;
        form.defaultValue = true;
        return ReadProfileParameter(reader, entry, GetLanguage(), form);
    }
};

}  // namespace

CDxcfParameterFile::CDxcfParameterFile()
{
    CDxcfParameterFile::InitClassName();
    m_fileKindDescription = "PELIRA Controller Configuration";
    m_extension = "dxcf";
}

// Sets no class name, description or extension: a derived constructor that passes the tag has to
// set all three itself.
CDxcfParameterFile::CDxcfParameterFile(AxisKind) {}

// Defined here because the header only forward-declares CParameterFilter, and deleting the one
// m_filter owns needs the complete type.
CDxcfParameterFile::~CDxcfParameterFile() = default;

void CDxcfParameterFile::InitClassName()
{
    PutClassName("CDxcfParameterFile");
}

void CDxcfParameterFile::SetFilter(const CParameterFilter& filter)
{
    // Starting from a new filter leaves nothing of the one before. A document already pruned stays
    // as it is until PruneDocument runs again.
    m_filter = std::make_unique<CParameterFilter>();
    m_filter->Copy(filter);
}

bool CDxcfParameterFile::PruneDocument()
{
    // A null pointer here means that no filter is set, and the test below then skips the name
    // check.
    const CParameterFilter* filter = m_filter.get();
    return PruneProfile(
        [filter](const XmlNode& parameter, const BackupTemplateNames& backup) {
            std::string uniqueID;
            // With a filter, an element without "uniqueID" is not named and goes.
            if (filter != nullptr && !(GetNodeAttribute(parameter, "uniqueID", uniqueID) && filter->ContainsName(uniqueID)))
                return false;
            // Being named is not enough. With a filter naming A and B, where A and C are backup
            // parameters, only A stays: B fails here, and C has already gone for want of a name in
            // the filter.
            return IsBackupParameter(parameter, backup);
        },
        false, false);
}

bool CDxcfParameterFile::ReadParameterDictionary(CParameterDictionary& dictionary)
{
    CDxcfProfileReader reader(GetLanguage());
    return ReadProfileDictionary(m_document.get(), reader, &ResolveProfileReferences, dictionary);
}

bool CDxcfParameterFile::ReadApplicationProcess(CXmlReader& reader, CApplicationProcess& process)
{
    CDxcfProfileReader profile(GetLanguage());
    return profile.ReadApplicationProcess(reader, process);
}

bool CDxcfParameterFile::ReadParameterList(CXmlReader& reader, CParameterDictionary& dictionary)
{
    CDxcfProfileReader profile(GetLanguage());
    return profile.ReadParameterList(reader, dictionary);
}

// Goes through the profile reader, so a parameter read alone has the same form, default value
// included, as one read by ReadParameterDictionary.
bool CDxcfParameterFile::ReadParameter(CXmlReader& reader, CParameterEntry& entry)
{
    CDxcfProfileReader profile(GetLanguage());
    return profile.ReadParameter(reader, entry);
}

bool CDxcfParameterFile::WriteParameterList(const CParameterDictionary& dictionary, const RunningFlag* running)
{
    // WriteParameterValues has to pass the same scaling, or a value's unit would depend on which
    // of the two methods wrote it.
    return WriteProfileParameterList(dictionary, running, ValueScaling::UnitRecord);
}

bool CDxcfParameterFile::WriteParameterValues(CXmlReader& reader, const CParameterDictionary& dictionary,
                                              const RunningFlag* running)
{
    bool failed = false;
    return WriteProfileParameterValues(reader, dictionary, running, ValueScaling::UnitRecord, failed);
}

// The tag selects the base constructor with the empty body, so the controller's name, description
// and extension are never set on an axis file.
CDxafParameterFile::CDxafParameterFile() : CDxcfParameterFile(AxisKind{})
{
    CDxafParameterFile::InitClassName();
    m_fileKindDescription = "PELIRA Axis Configuration";
    m_extension = "dxaf";
}

CDxafParameterFile::~CDxafParameterFile() = default;

void CDxafParameterFile::InitClassName()
{
    PutClassName("CDxafParameterFile");
}

}  // namespace arvo
