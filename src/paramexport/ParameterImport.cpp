// src/paramexport/ParameterImport.cpp
#include "paramexport/ParameterImport.h"

namespace arvo {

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

}  // namespace arvo
