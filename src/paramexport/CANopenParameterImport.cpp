// src/paramexport/CANopenParameterImport.cpp
#include "paramexport/CANopenParameterImport.h"

#include "paramexport/CANopenParameterExport.h"
#include "paramexport/ParameterDevice.h"
#include "dictionary/ObjectDictionary.h"

namespace arvo {

CCANopenParameterImport::CCANopenParameterImport()
{
    CCANopenParameterImport::InitClassName();
}

CCANopenParameterImport::~CCANopenParameterImport() = default;

void CCANopenParameterImport::InitClassName()
{
    PutClassName("CCANopenParameterImport");
}

bool CCANopenParameterImport::SetParameterDevice(CParameterDevice* device)
{
    if (!IsCANopenParameterDevice(device))
        return false;
    m_device = device;
    return true;
}

bool CCANopenParameterImport::RestoreDefaultParameters(bool showMessages)
{
    return m_device != nullptr && m_device->RestoreDefaultParameters(this, showMessages);
}

bool CCANopenParameterImport::BeginReport(CParameterFile* sourceFile)
{
    std::string title;
    GetReportTitle(title);
    return BeginCANopenReport(*this, m_device, sourceFile, GetSourceFileName(), title);
}

CExportImportCommunicationWrapperBase* CCANopenParameterImport::Wrapper() const
{
    return CommunicationOf(m_device);
}

bool CCANopenParameterImport::WriteIntoDevice(CObjectDictionary& dictionary, const SVersionRecord& versions)
{
    const RunningFlag* running = GetRunningFlag();
    if (arvo::IsRunning(running) && !m_device->ConvertObjectDictionary(dictionary, versions))
        return false;
    bool result = true;
    if (arvo::IsRunning(running))
        result = m_device->WriteObjectDictionary(this, dictionary, running) && result;
    return StoreAndResetOrReset() && result;
}

bool CCANopenParameterImport::StoreAndResetOrReset()
{
    return arvo::IsRunning(GetRunningFlag()) ? m_device->StoreAndResetDevice() : m_device->ResetDevice();
}

}  // namespace arvo
