// src/firmware/package/FirmwareInfo.cpp
#include "firmware/package/FirmwareInfo.h"

namespace arvo {

void CFirmwareInfo::CopyList(const std::list<std::string>& from, std::list<std::string>* to)
{
    if (to != nullptr)
        *to = from;
}

std::string CFirmwareInfo::GetFamilyStoragePath(int familyCode, int variantCode) const
{
    if (familyCode == kFamilyBrel)
        return entryStoragePath + "\\BrelFirmware1";
    if (familyCode == kFamilyBrel2)
        return entryStoragePath + "\\Brel2Firmware1";
    if (familyCode == kFamilyArvo && variantCode == 2)
        return entryStoragePath + "\\ArvoFirmware1";
    if (familyCode == kFamilyArvo2 && variantCode == 3)
        return entryStoragePath + "\\Arvo2Firmware1";
    return entryStoragePath;
}

}  // namespace arvo
