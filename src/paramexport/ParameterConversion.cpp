// src/paramexport/ParameterConversion.cpp
#include "paramexport/ParameterConversion.h"

#include "paramfiles/ApfParameterFile.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/XdcParameterFile.h"

namespace arvo {

namespace {

template <class SourceFile, class TargetFile>
bool GetKindsOf(std::string& sourceDescription, std::string& sourceExtension, std::string& targetDescription,
                std::string& targetExtension)
{
    SourceFile().GetFileKind(sourceDescription, sourceExtension);
    TargetFile().GetFileKind(targetDescription, targetExtension);
    return true;
}

}  // namespace

CParameterConversion::CParameterConversion()
{
    CParameterConversion::InitClassName();
}

CParameterConversion::~CParameterConversion() = default;

void CParameterConversion::InitClassName()
{
    PutClassName("CParameterConversion");
}

bool CParameterConversion::SetParameterDevice(CParameterDevice* device)
{
    if (device == nullptr)
        return false;
    m_device = device;
    return true;
}

bool CParameterConversion::GetReportTitle(std::string& title)
{
    title = "Parameter Conversion Report";
    return true;
}

CDcfToXdcParameterConversion::CDcfToXdcParameterConversion()
{
    CDcfToXdcParameterConversion::InitClassName();
}

CDcfToXdcParameterConversion::~CDcfToXdcParameterConversion()
{
    Stop();
}

void CDcfToXdcParameterConversion::InitClassName()
{
    PutClassName("CDcfToXdcParameterConversion");
}

bool CDcfToXdcParameterConversion::GetFileKinds(std::string& sourceDescription, std::string& sourceExtension,
                                                std::string& targetDescription, std::string& targetExtension) const
{
    return GetKindsOf<CDcfParameterFile, CXdcParameterFile>(sourceDescription, sourceExtension, targetDescription,
                                                            targetExtension);
}

CXdcToDcfParameterConversion::CXdcToDcfParameterConversion()
{
    CXdcToDcfParameterConversion::InitClassName();
}

CXdcToDcfParameterConversion::~CXdcToDcfParameterConversion()
{
    Stop();
}

void CXdcToDcfParameterConversion::InitClassName()
{
    PutClassName("CXdcToDcfParameterConversion");
}

bool CXdcToDcfParameterConversion::GetFileKinds(std::string& sourceDescription, std::string& sourceExtension,
                                                std::string& targetDescription, std::string& targetExtension) const
{
    return GetKindsOf<CXdcParameterFile, CDcfParameterFile>(sourceDescription, sourceExtension, targetDescription,
                                                            targetExtension);
}

CApfToDcfParameterConversion::CApfToDcfParameterConversion()
{
    CApfToDcfParameterConversion::InitClassName();
}

CApfToDcfParameterConversion::~CApfToDcfParameterConversion()
{
    Stop();
}

void CApfToDcfParameterConversion::InitClassName()
{
    PutClassName("CApfToDcfParameterConversion");
}

bool CApfToDcfParameterConversion::GetFileKinds(std::string& sourceDescription, std::string& sourceExtension,
                                                std::string& targetDescription, std::string& targetExtension) const
{
    return GetKindsOf<CApfParameterFile, CDcfParameterFile>(sourceDescription, sourceExtension, targetDescription,
                                                            targetExtension);
}

}  // namespace arvo
