// Application-layer group 0xD: identity reading and node configuration.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kIdentityCommands[] = {
    {k_Vcs_ScanningReadVendorId, "ReadVendorId",
     {},
     {{0, "vendorId", kTypeUInt32}}},
    {k_Vcs_ReadDeviceType, "ReadDeviceType",
     {},
     {{0, "deviceType", kTypeUInt32}}},
    {k_Vcs_ReadDeviceName, "ReadDeviceName",
     {},
     {{0, "deviceName", kTypeText}},
     {{true, 0, 0, 0, {0}}}},
    {k_Vcs_ReadProductCode, "ReadProductCode",
     {},
     {{0, "productCode", kTypeUInt32}}},
    {k_Vcs_ReadRevisionNumber, "ReadRevisionNumber",
     {},
     {{0, "revisionNUmber", kTypeUInt32}}},
    {k_Vcs_ReadSerialNumber, "ReadSerialNumber",
     {},
     {{0, "serialNumber", kTypeUInt32}}},
    {k_Vcs_IsIdentifySupported, "IsIdentifySupported",
     {{0, "revisionNumber", kTypeUInt32}},
     {{0, "identifySupported", kTypeUInt8}}},
    {k_Vcs_StartIdentify, "StartIdentify",
     {{0, "vendorId", kTypeUInt32}, {1, "productCode", kTypeUInt32}, {2, "revisionNumber", kTypeUInt32},
      {3, "serialNumber", kTypeUInt32}, {4, "timeout", kTypeUInt16}, {5, "nodeId", kTypeUInt8}},
     {}},
    {k_Vcs_StopIdentify, "StopIdentify",
     {{0, "mode", kTypeUInt8}},
     {}},
};

constexpr CommandDefinition kNodeConfigurationCommands[] = {
    {k_Vcs_ReadNodeId, "ReadNodeId",
     {},
     {{0, "nodeId", kTypeUInt32}}},
    {k_Vcs_WriteNodeId, "WriteNodeId",
     {{0, "nodeId", kTypeUInt32}},
     {}},
    {k_Vcs_ReadStationId, "ReadStationId",
     {},
     {{0, "stationId", kTypeUInt16}}},
    {k_Vcs_WriteStationId, "WriteStationId",
     {{0, "stationId", kTypeUInt16}},
     {}},
    {k_Vcs_ReadTransferRate, "ReadTransferRate",
     {},
     {{0, "transferRate", kTypeUInt32}}},
    {k_Vcs_WriteTransferRate, "WriteTransferRate",
     {{0, "transferRate", kTypeUInt32}},
     {}},
    {k_Vcs_ScanningStore, "Store", {}, {}},
    {k_Vcs_ScanningResetDevice, "ResetDevice",
     {{0, "broadcast", kTypeBool}, {1, "waitForReboot", kTypeBool}},
     {},
     {}, &CCommand_VCS::InitResetDeviceDefaults},
    {k_Vcs_ScanningWaitForReboot, "WaitForReboot", {}, {}},
};

}  // namespace

std::span<const CommandDefinition> ScanningIdentityCommands()
{
    return kIdentityCommands;
}

std::span<const CommandDefinition> ScanningNodeConfigurationCommands()
{
    return kNodeConfigurationCommands;
}

}  // namespace arvo::vcs_tables
