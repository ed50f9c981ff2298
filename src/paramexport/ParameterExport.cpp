// src/paramexport/ParameterExport.cpp
#include "paramexport/ParameterExport.h"

#include "constants/ParameterFileTexts.h"

namespace arvo {

CParameterExport::CParameterExport()
{
    CParameterExport::InitClassName();
}

CParameterExport::~CParameterExport() = default;

void CParameterExport::InitClassName()
{
    PutClassName("CParameterExport");
}

bool CParameterExport::SetParameterFile(CParameterFile*)
{
    return false;
}

bool CParameterExport::GetTargetFileKind(std::string&, std::string&) const
{
    return false;
}

bool CParameterExport::GetParameterDictionary(CParameterDictionary*&) const
{
    return false;
}

bool CParameterExport::SetFilterSet(const CParameterFilterSet&)
{
    return false;
}

bool CParameterExport::SetParameterDictionary(CParameterDictionary*)
{
    return false;
}

bool CParameterExport::GetReportTitle(std::string& title)
{
    title = "Parameter Export Report";
    return true;
}

}  // namespace arvo
