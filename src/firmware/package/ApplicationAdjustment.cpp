// src/firmware/package/ApplicationAdjustment.cpp
#include "firmware/package/ApplicationAdjustment.h"

#include "constants/DriverNames.h"
#include "firmware/package/Arvo2FirmwareFile.h"
#include "firmware/package/Arvo4FirmwareFile.h"
#include "firmware/package/ArvoFirmwareFile.h"

namespace arvo {

void CApplicationAdjustment::SetDescriptionKinds(int32_t /*firstValue*/, int32_t /*secondValue*/) {}

bool CApplicationAdjustment::GetObjectDictionaryByVersion(uint16_t, uint16_t, uint16_t, uint16_t, CFile&)
{
    return false;
}

bool CApplicationAdjustment::GetObjectDictionary(const std::string&, CFile&)
{
    return false;
}

bool CApplicationAdjustment::GetSlaveInformationByVersion(uint16_t, uint16_t, uint16_t, uint16_t, CFile&)
{
    return false;
}

bool CApplicationAdjustment::GetSlaveInformation(const std::string&, CFile&)
{
    return false;
}

bool CApplicationAdjustment::GetDeviceDescriptionByVersion(uint16_t, uint16_t, uint16_t, uint16_t, CFile&)
{
    return false;
}

bool CApplicationAdjustment::GetDeviceDescription(const std::string&, CFile&)
{
    return false;
}

bool CApplicationAdjustment::GetReservedByVersion(uint16_t, uint16_t, uint16_t, uint16_t)
{
    return false;
}

bool CApplicationAdjustment::CheckReservedPackage(const std::string&)
{
    return false;
}

template <class FirmwareFile>
bool CApplicationAdjustment::CopyParameterStream(const std::string& packagePath, const char* streamName, CFile& file)
{
    if (packagePath.empty())
        return false;
    FirmwareFile package;
    if (!package.OpenPackage(packagePath))
        return false;
    std::string entry;
    bool copied = false;
    if (package.Open(entry, false)) {
        file.SetLength(0);
        copied = package.ReadStreamToFile(entry + k_ParameterStorageSuffix + "\\", streamName, file);
    }
    package.ClosePackage();
    return copied;
}

bool CArvoApplicationAdjustment::GetObjectDictionary(const std::string& packagePath, CFile& file)
{
    return CopyParameterStream<CARVOFirmwareFile>(packagePath, "ObjectDictionary.eds", file);
}

bool CArvo2ApplicationAdjustment::GetObjectDictionary(const std::string& packagePath, CFile& file)
{
    return CopyParameterStream<CArvo2FirmwareFile>(packagePath, CArvo2FirmwareFile::k_ObjectDictionaryFile, file);
}

void CArvo4ApplicationAdjustment::SetDescriptionKinds(int32_t firstValue, int32_t secondValue)
{
    m_objectDictionaryWanted = firstValue;
    m_slaveInformationWanted = secondValue;
}

bool CArvo4ApplicationAdjustment::GetObjectDictionary(const std::string& packagePath, CFile& file)
{
    return m_objectDictionaryWanted != 0 &&
           CopyParameterStream<CArvo4FirmwareFile>(packagePath, CArvo4FirmwareFile::k_ObjectDictionaryStream, file);
}

bool CArvo4ApplicationAdjustment::GetSlaveInformation(const std::string& packagePath, CFile& file)
{
    return m_slaveInformationWanted != 0 &&
           CopyParameterStream<CArvo4FirmwareFile>(packagePath, CArvo4FirmwareFile::k_SlaveInformationStream, file);
}

bool CArvo4ApplicationAdjustment::GetDeviceDescription(const std::string& packagePath, CFile& file)
{
    return CopyParameterStream<CArvo4FirmwareFile>(packagePath, CArvo4FirmwareFile::k_DeviceDescriptionStream, file);
}

std::unique_ptr<CApplicationAdjustment> CreateApplicationAdjustment(const std::string& deviceName)
{
    if (deviceName == "ARVO4")
        return std::make_unique<CArvo4ApplicationAdjustment>();
    if (deviceName == "ARVO2")
        return std::make_unique<CArvo2ApplicationAdjustment>();
    if (deviceName == "ARVO")
        return std::make_unique<CArvoApplicationAdjustment>();
    return nullptr;
}

}  // namespace arvo
