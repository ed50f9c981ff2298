// src/constants/DriverNames.h
#pragma once

// Fixed texts that units compare with, or join to, texts met at run time: the name prefixes of
// the NI and Kvaser CAN device records, the boolean and hexadecimal value texts of parameter
// values, and the storage, stream and kind names inside ARVO4 firmware packages. Comparisons
// are exact (same length, same bytes, letter case counts) unless a comment says otherwise.

#include <string>
#include <string_view>

namespace arvo {

// CAN device records.
extern const char k_NiDeviceNamePrefix[];      // "NI_"
extern const char k_KvaserDeviceNamePrefix[];  // "Kvaser_"

// Record name of an NI-XNET device: "NI_" and the reported name, from which a leading word
// beginning with "NI" is dropped up to and including the first blank (kept whole without one).
std::string NiXnetDeviceRecordName(std::string_view reportedName);
// Record name of an NI-CAN board: "NI_" and the board type name.
std::string NiCanDeviceRecordName(std::string_view boardTypeName);
// Record name of a Kvaser channel: "Kvaser_" and the description, from which a leading word
// beginning with "Kvaser" is dropped up to and including the first blank.
std::string KvaserDeviceRecordName(std::string_view channelDescription);

// Value texts of parameter values.
extern const char k_TrueText[];        // "True": a nonzero BOOLEAN
extern const char k_FalseText[];       // "False": a zero BOOLEAN
extern const char k_HexValuePrefix[];  // "0x": lower-case x only

// A BOOLEAN text that is no number: "True" reads 1, "False" 0, anything else fails.
bool ParseBooleanText(std::string_view text, bool& value);
// True for a value text written in hexadecimal ("0x" at its start).
bool IsHexValueText(std::string_view text);

// ARVO4 firmware packages.
extern const char k_Arvo4FirmwareStorage[];            // "Arvo4Firmware1": ends the storage's path
extern const char k_Arvo4CodeImage[];                  // "Arvo4Code.qsd" (case ignored in file lists)
extern const char k_Arvo4CodeImageCompressed[];        // "Arvo4Code.qsdc", accepted in its place
extern const char k_DeviceDescriptionFileName[];       // "DeviceDescription.xdd" (case ignored in file lists)
extern const char k_ReadmeFileName[];                  // "README": a doc file whose upper-case name holds it
extern const char k_ParameterStorageSuffix[];          // "\Parameter": joined to the firmware storage's path
extern const char k_ObjectDictionaryStream[];          // "ObjectDictionary.eds"
extern const char k_EthercatSlaveInformationStream[];  // "EthercatSlaveInformation.xml"
extern const char k_ExportKindEds[];                   // "EDS": export the object dictionary
extern const char k_ExportKindEsi[];                   // "ESI": export the EtherCAT slave information

// True when a storage path ends in the ARVO4 firmware storage name (exact, case counts).
bool IsArvo4FirmwareStoragePath(std::string_view path);

}  // namespace arvo
