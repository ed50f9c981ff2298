// src/paramexport/ParameterImport.cpp
#include "paramexport/ParameterImport.h"

#include "constants/ParameterFileTexts.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramfiles/ParameterFile.h"

namespace arvo {

// Gives every import its refusing defaults, its report title and one way to file why a step
// failed. The refusing operations return false and leave their arguments untouched, so a derived
// import overrides those it supports.
CParameterImport::CParameterImport()
{
    CParameterImport::InitClassName();
}

CParameterImport::~CParameterImport() = default;

void CParameterImport::InitClassName()
{
    PutClassName("CParameterImport");
}

bool CParameterImport::RestoreDefaultParameters(bool)
{
    return false;
}

bool CParameterImport::GetParameterDictionary(CParameterDictionary*&) const
{
    return false;
}

bool CParameterImport::SetFilterSet(const CParameterFilterSet&)
{
    return false;
}

bool CParameterImport::SetParameterDictionary(CParameterDictionary*)
{
    return false;
}

bool CParameterImport::GetReportTitle(std::string& title) const
{
    title.clear();
    if (GetReportHandling() != nullptr)
        title = "Parameter Import Report";
    return true;
}

bool CParameterImport::RefuseWhileRunning(const std::string& reason) const
{
    // The reason goes under the bare file name, not the whole path. Without a report it is
    // dropped, and the false result alone tells the caller that the step failed.
    CParameterExportImportReportHandling* report = GetReportHandling();
    if (report != nullptr && IsRunFlagSet() && !report->HoldsFileRefusal())
        report->AddFileError(CParameterFile::k_FileErrorLoad, GetFileNameOfPath(m_fileName), reason);
    return false;
}

std::string CParameterImport::LoadRefusalText()
{
    return GetParameterFileText(kTextFailedParsingFile);
}

}  // namespace arvo
