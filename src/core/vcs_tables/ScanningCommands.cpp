// Application-layer group 0xD: identity reading and node configuration.
// A table laid out by hand.
// clang-format off
// One table per definition block, in the order the group asks them; rows in id order.

#include "core/vcs_tables/ApplicationCommandTables.h"

#include "core/Command_VCS.h"
#include "core/ParameterTypes.h"

namespace arvo::vcs_tables {

namespace {

constexpr CommandDefinition kIdentityCommands[] = {
    {0xD0001, "ReadVendorId",
     {},
     {{0, "vendorId", kTypeUInt32}}},
    {0xD0002, "ReadDeviceType",
     {},
     {{0, "deviceType", kTypeUInt32}}},
    {0xD0003, "ReadDeviceName",
     {},
     {{0, "deviceName", kTypeText}},
     {{true, 0, 0, 0, {0}}}},
    {0xD0004, "ReadProductCode",
     {},
     {{0, "productCode", kTypeUInt32}}},
    {0xD0005, "ReadRevisionNumber",
     {},
     {{0, "revisionNUmber", kTypeUInt32}}},
    {0xD0006, "ReadSerialNumber",
     {},
     {{0, "serialNumber", kTypeUInt32}}},
    {0xD0031, "IsIdentifySupported",
     {{0, "revisionNumber", kTypeUInt32}},
     {{0, "identifySupported", kTypeUInt8}}},
    {0xD0032, "StartIdentify",
     {{0, "vendorId", kTypeUInt32}, {1, "productCode", kTypeUInt32}, {2, "revisionNumber", kTypeUInt32},
      {3, "serialNumber", kTypeUInt32}, {4, "timeout", kTypeUInt16}, {5, "nodeId", kTypeUInt8}},
     {}},
    {0xD0033, "StopIdentify",
     {{0, "mode", kTypeUInt8}},
     {}},
};

constexpr CommandDefinition kNodeConfigurationCommands[] = {
    {0xD0011, "ReadNodeId",
     {},
     {{0, "nodeId", kTypeUInt32}}},
    {0xD0012, "WriteNodeId",
     {{0, "nodeId", kTypeUInt32}},
     {}},
    {0xD0013, "ReadStationId",
     {},
     {{0, "stationId", kTypeUInt16}}},
    {0xD0014, "WriteStationId",
     {{0, "stationId", kTypeUInt16}},
     {}},
    {0xD0021, "ReadTransferRate",
     {},
     {{0, "transferRate", kTypeUInt32}}},
    {0xD0022, "WriteTransferRate",
     {{0, "transferRate", kTypeUInt32}},
     {}},
    {0xD0023, "Store", {}, {}},
    {0xD0024, "ResetDevice",
     {{0, "broadcast", kTypeBool}, {1, "waitForReboot", kTypeBool}},
     {},
     {}, &CCommand_VCS::InitResetDeviceDefaults},
    {0xD0025, "WaitForReboot", {}, {}},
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
