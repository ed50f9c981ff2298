// src/firmware/download/EsiFileParameter.cpp
#include "firmware/download/EsiFileParameter.h"

#include "description/EsiDevice.h"
#include "firmware/package/Arvo4FirmwareFile.h"
#include "platform/MemFile.h"
#include "platform/RegularFile.h"

namespace arvo {

namespace {

constexpr size_t k_StreamGrowthStep = 1024;

bool EndsWith(const std::string& text, const char* tail)
{
    const std::string ending(tail);
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

bool CEsiFileParameter::Load(const std::string& fileName)
{
    if (EndsWith(fileName, "bin"))
        return LoadFromPackage(fileName);
    if (!EndsWith(fileName, "xdd"))
        return false;
    std::string contents;
    if (CRegularFile::Read(fileName, CEtherCatDeviceDescriptionFile::k_MaxDescriptionBytes, contents) !=
        FileStatus::Ok)
        return false;
    CMemFile file(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    return m_description.LoadFromMemory(file);
}

bool CEsiFileParameter::LoadFromPackage(const std::string& fileName)
{
    CFirmwareFile package;
    if (!package.OpenPackage(fileName))
        return false;
    CMemFile description(k_StreamGrowthStep);
    const bool read = package.ReadStreamToFile("Arvo4Firmware1\\Parameter\\",
                                               CArvo4FirmwareFile::k_DeviceDescriptionStream, description) ||
                      package.ReadStreamToFile("PeliraFirmware1\\Parameter\\",
                                               CArvo4FirmwareFile::k_DeviceDescriptionStream, description);
    const bool loaded = read && m_description.LoadFromMemory(description);
    package.ClosePackage();
    return loaded;
}

bool CEsiFileParameter::GetIdentity(uint32_t& productCode, uint32_t& revisionNumber) const
{
    const CEsiDevice* esi = m_description.GetEsiDevice();
    if (esi == nullptr)
        return false;
    productCode = esi->GetProductCode();
    revisionNumber = esi->GetRevisionNumber();
    return true;
}

bool CEsiFileParameter::GetSyncManagers(uint64_t& mailboxOut, uint64_t& mailboxIn, uint64_t& outputs,
                                        uint64_t& inputs) const
{
    const CEsiDevice* esi = m_description.GetEsiDevice();
    if (esi == nullptr)
        return false;
    mailboxOut = esi->GetSyncManager(CEsiDevice::kMBoxOut);
    mailboxIn = esi->GetSyncManager(CEsiDevice::kMBoxIn);
    outputs = esi->GetSyncManager(CEsiDevice::kOutputs);
    inputs = esi->GetSyncManager(CEsiDevice::kInputs);
    return true;
}

bool CEsiFileParameter::GetBootStrap(uint64_t& bootStrap) const
{
    const CEsiDevice* esi = m_description.GetEsiDevice();
    if (esi == nullptr)
        return false;
    bootStrap = esi->GetBootStrap();
    return true;
}

}  // namespace arvo
