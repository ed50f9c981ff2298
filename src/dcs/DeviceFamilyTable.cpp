// src/dcs/DeviceFamilyTable.cpp
// The family tables: names, stacks with their gateway classes, gateway settings, default rules.
#include "dcs/DeviceFamilyBase.h"

#include "constants/ParameterNames.h"
#include "dcs/CommandGroupsStandard_DCS.h"

namespace arvo {

namespace {

using Rule = SDefaultSettingsRule;
constexpr Rule::Test kStack = Rule::Test::kProtocolStack;
constexpr Rule::Test kInterface = Rule::Test::kInterface;

// Stack names as the protocol-stack layer knows them.
constexpr const char* k_DravoRs232 = "DRAVO_RS232";
constexpr const char* k_DravoSerialV2 = "DRAVO SERIAL V2";
constexpr const char* k_CANopen = "CANopen";
constexpr const char* k_EtherCatCoe = "EtherCAT-CoE";
constexpr const char* k_InfoteamSerial = "INFOTEAM SERIAL";

constexpr uint32_t k_Baud38400 = 38400;
constexpr uint32_t k_Baud115200 = 115200;
constexpr uint32_t k_Baud1M = 1000000;
constexpr uint32_t k_Baud100M = 100000000;
constexpr uint32_t k_NoDefault = 0;

template <class TGroup>
std::unique_ptr<CCommandGroupStandard_DCS> MakeGroup()
{
    return std::make_unique<TGroup>();
}

const SDeviceGatewaySetting k_NodeIdSetting{k_NodeId, 1, 1};

const SDeviceStack k_StacksArvo[] = {{k_DravoRs232, "CGatewayArvoToDravoSerialV1"},
                                     {k_CANopen, "CGatewayArvoToCANopen"}};
const SDeviceStack k_StacksArvo2[] = {{k_DravoRs232, "CGatewayArvo2ToDravoSerialV1"},
                                      {k_DravoSerialV2, "CGatewayArvo2ToDravoSerialV2"},
                                      {k_CANopen, "CGatewayArvo2ToCANopen"}};
const SDeviceStack k_StacksArvo3[] = {{k_DravoSerialV2, "CGatewayArvo3ToDravoSerialV2"},
                                      {k_EtherCatCoe, "CGatewayArvo3ToEtherCAT"}};
const SDeviceStack k_StacksArvo4[] = {{k_DravoSerialV2, "CGatewayArvo4ToDravoSerialV2"},
                                      {k_CANopen, "CGatewayArvo4ToCANopen"},
                                      {k_EtherCatCoe, "CGatewayArvo4ToEtherCAT"}};
const SDeviceStack k_StacksBrel[] = {{k_InfoteamSerial, "CGatewayBrelToInfoteamSerial"},
                                     {k_CANopen, "CGatewayBrelToCANopen"}};
const SDeviceStack k_StacksBrel2[] = {{k_DravoSerialV2, "CGatewayBrel2ToDravoSerialV2"},
                                      {k_CANopen, "CGatewayBrel2ToCANopen"}};
const SDeviceStack k_StacksZelta[] = {{k_DravoSerialV2, "CGatewayZeltaToDravoSerialV2"}};
const SDeviceStack k_StacksPelira[] = {{k_DravoSerialV2, "CGatewayPeliraToDravoSerialV2"},
                                       {k_EtherCatCoe, "CGatewayPeliraToEtherCAT"}};
const SDeviceStack k_StacksVosk[] = {{k_CANopen, "CGatewayVoskToCANopen"},
                                     {k_DravoSerialV2, "CGatewayVoskToDravoSerialV2"}};
const SDeviceStack k_StacksYelvo[] = {{k_CANopen, "CGatewayYelvoToCANopen"},
                                      {k_DravoSerialV2, "CGatewayYelvoToDravoSerialV2"}};

const SDeviceGatewaySetting k_SettingsNodeId[] = {k_NodeIdSetting};
const SDeviceGatewaySetting k_SettingsArvo2[] = {k_NodeIdSetting, {k_GatewayNodeId, 1, 0}};
const SDeviceGatewaySetting k_SettingsArvo4[] = {
    k_NodeIdSetting, {k_GatewayNodeId, 1, 0}, {"StationId", 2, 0}, {"PositionAddr", 2, 0}};
const SDeviceGatewaySetting k_SettingsBrel[] = {k_NodeIdSetting, {"PortNumber", 1, 1}};
const SDeviceGatewaySetting k_SettingsBrel2[] = {k_NodeIdSetting, {"RemoteNetworkId", 2, 0}, {"RemoteNodeId", 1, 0}};
const SDeviceGatewaySetting k_SettingsPelira[] = {{"StationId", 2, 0}, {"PositionAddr", 2, 0}};

const Rule k_RulesArvo[] = {{kStack, k_CANopen, k_Baud1M}, {kInterface, "RS232", k_Baud38400}};
const Rule k_RulesArvo2[] = {
    {kStack, k_CANopen, k_Baud1M}, {kInterface, "RS232", k_Baud115200}, {kInterface, "USB", k_Baud1M}};
const Rule k_RulesArvo3[] = {{kStack, k_EtherCatCoe, k_Baud100M}, {kInterface, "USB", k_Baud1M}};
const Rule k_RulesArvo4[] = {{kStack, k_CANopen, k_Baud1M},
                             {kInterface, "RS232", k_Baud115200},
                             {kInterface, "USB", k_Baud1M},
                             {kStack, k_EtherCatCoe, k_Baud100M}};
const Rule k_RulesBrel[] = {{kInterface, "RS232", k_Baud115200}};
const Rule k_RulesZelta[] = {
    {kStack, k_CANopen, k_NoDefault}, {kInterface, "RS232", k_NoDefault}, {kInterface, "USB", k_Baud1M}};

const SDeviceFamily k_Families[] = {
    {"ARVO", "DeviceArvo", k_StacksArvo, k_SettingsNodeId, k_RulesArvo, false, false,
     &MakeGroup<CCommandGroupStandard_DCS_Arvo>},
    {"ARVO2", "Device_Arvo2", k_StacksArvo2, k_SettingsArvo2, k_RulesArvo2, true, false,
     &MakeGroup<CCommandGroupStandard_DCS_Arvo2>},
    {"ARVO3", "Device_Arvo3", k_StacksArvo3, k_SettingsNodeId, k_RulesArvo3, false, false,
     &MakeGroup<CCommandGroupStandard_DCS_Arvo3>},
    {"ARVO4", "Device_Arvo4", k_StacksArvo4, k_SettingsArvo4, k_RulesArvo4, true, false,
     &MakeGroup<CCommandGroupStandard_DCS_Arvo4>},
    {"ARVO P", "DeviceBrel", k_StacksBrel, k_SettingsBrel, k_RulesBrel, false, false,
     &MakeGroup<CCommandGroupStandard_DCS_Brel>},
    {"ARVO2 P", "DeviceBrel2", k_StacksBrel2, k_SettingsBrel2, k_RulesArvo2, false, false,
     &MakeGroup<CCommandGroupStandard_DCS_Brel2>},
    {"ZELTA", "DeviceZelta", k_StacksZelta, k_SettingsNodeId, k_RulesZelta, false, false,
     &MakeGroup<CCommandGroupStandard_DCS_Zelta>},
    {"PELIRA", "Device_Pelira", k_StacksPelira, k_SettingsPelira, k_RulesArvo3, false, true,
     &MakeGroup<CCommandGroupStandard_DCS_Pelira>},
    {"VOSK", "Device_Vosk", k_StacksVosk, k_SettingsNodeId, k_RulesArvo2, false, false,
     &MakeGroup<CCommandGroupStandard_DCS_Vosk>},
    {"YELVO", "Device_Yelvo", k_StacksYelvo, k_SettingsNodeId, k_RulesArvo2, false, false,
     &MakeGroup<CCommandGroupStandard_DCS_Yelvo>},
};

}  // namespace

const SDeviceFamily& GetDeviceFamily(EDeviceFamily family)
{
    return k_Families[static_cast<size_t>(family)];
}

std::span<const SDeviceFamily> GetDeviceFamilies()
{
    return k_Families;
}

}  // namespace arvo
