// src/constants/DriverNames.cpp
#include "constants/DriverNames.h"

namespace arvo {

extern const char k_NiDeviceNamePrefix[] = "NI_";
extern const char k_KvaserDeviceNamePrefix[] = "Kvaser_";

extern const char k_TrueText[] = "True";
extern const char k_FalseText[] = "False";
extern const char k_HexValuePrefix[] = "0x";

extern const char k_Arvo4FirmwareStorage[] = "Arvo4Firmware1";
extern const char k_Arvo4CodeImage[] = "Arvo4Code.qsd";
extern const char k_Arvo4CodeImageCompressed[] = "Arvo4Code.qsdc";
extern const char k_DeviceDescriptionFileName[] = "DeviceDescription.xdd";
extern const char k_ReadmeFileName[] = "README";
extern const char k_ParameterStorageSuffix[] = "\\Parameter";
extern const char k_ObjectDictionaryStream[] = "ObjectDictionary.eds";
extern const char k_EthercatSlaveInformationStream[] = "EthercatSlaveInformation.xml";
extern const char k_ExportKindEds[] = "EDS";
extern const char k_ExportKindEsi[] = "ESI";

namespace {

// The name without a leading word that begins with the vendor's name, when a blank ends it.
std::string_view WithoutVendorWord(std::string_view name, std::string_view vendor)
{
    if (!name.starts_with(vendor)) {
        return name;
    }
    const size_t blank = name.find(' ');
    return blank == std::string_view::npos ? name : name.substr(blank + 1);
}

std::string Joined(std::string_view prefix, std::string_view name)
{
    std::string joined(prefix);
    joined.append(name);
    return joined;
}

}  // namespace

std::string NiXnetDeviceRecordName(std::string_view reportedName)
{
    return Joined(k_NiDeviceNamePrefix, WithoutVendorWord(reportedName, "NI"));
}

std::string NiCanDeviceRecordName(std::string_view boardTypeName)
{
    return Joined(k_NiDeviceNamePrefix, boardTypeName);
}

std::string KvaserDeviceRecordName(std::string_view channelDescription)
{
    return Joined(k_KvaserDeviceNamePrefix, WithoutVendorWord(channelDescription, "Kvaser"));
}

bool ParseBooleanText(std::string_view text, bool& value)
{
    if (text == k_TrueText) {
        value = true;
        return true;
    }
    if (text == k_FalseText) {
        value = false;
        return true;
    }
    return false;
}

bool IsHexValueText(std::string_view text)
{
    return text.starts_with(k_HexValuePrefix);
}

bool IsArvo4FirmwareStoragePath(std::string_view path)
{
    return path.ends_with(k_Arvo4FirmwareStorage);
}

}  // namespace arvo
