// tests/dcs/DeviceFamiliesTest.cpp
#include "support/FakeProtocolStackManager.h"

#include "core/ErrorHandling.h"
#include "core/ParameterSet.h"
#include "dcs/CommandGroupBase_DCS.h"
#include "dcs/CommandSetBase_DCS.h"
#include "dcs/DeviceFactory.h"
#include "dcs/DeviceFamilies.h"
#include "dcs/Device_Arvo4.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <typeinfo>

namespace arvo::testing {
namespace {

struct SSetting {
    std::string name;
    std::vector<uint8_t> initialValue;  // its width is the setting's width
};

struct SDefaultCase {
    std::string stack;
    std::string interfaceName;
    std::optional<uint32_t> baudrate;  // none: no default is set
};

struct SFamilyCase {
    std::string deviceName;
    std::string producerName;
    std::vector<std::pair<std::string, std::string>> stacks;  // stack -> gateway class, in order
    std::vector<SSetting> settings;
    std::vector<SDefaultCase> defaults;
};

const std::vector<SSetting> k_NodeIdOnly = {{"NodeId", {1}}};

const std::vector<SFamilyCase>& FamilyCases()
{
    static const std::vector<SFamilyCase> cases = {
        {"ARVO",
         "DeviceArvo",
         {{"DRAVO_RS232", "CGatewayArvoToDravoSerialV1"}, {"CANopen", "CGatewayArvoToCANopen"}},
         k_NodeIdOnly,
         {{"DRAVO_RS232", "RS232", 38400}, {"DRAVO_RS232", "USB", std::nullopt}, {"CANopen", "RS232", 1000000}}},
        {"ARVO2",
         "Device_Arvo2",
         {{"DRAVO_RS232", "CGatewayArvo2ToDravoSerialV1"},
          {"DRAVO SERIAL V2", "CGatewayArvo2ToDravoSerialV2"},
          {"CANopen", "CGatewayArvo2ToCANopen"}},
         {{"NodeId", {1}}, {"GatewayNodeId", {0}}},
         {{"DRAVO SERIAL V2", "RS232", 115200},
          {"DRAVO SERIAL V2", "USB", 1000000},
          {"CANopen", "IXXAT", 1000000},
          {"DRAVO SERIAL V2", "IXXAT", std::nullopt}}},
        {"ARVO3",
         "Device_Arvo3",
         {{"DRAVO SERIAL V2", "CGatewayArvo3ToDravoSerialV2"}, {"EtherCAT-CoE", "CGatewayArvo3ToEtherCAT"}},
         k_NodeIdOnly,
         {{"DRAVO SERIAL V2", "USB", 1000000},
          {"DRAVO SERIAL V2", "RS232", std::nullopt},
          {"EtherCAT-CoE", "RS232", 100000000}}},
        {"ARVO4",
         "Device_Arvo4",
         {{"DRAVO SERIAL V2", "CGatewayArvo4ToDravoSerialV2"},
          {"CANopen", "CGatewayArvo4ToCANopen"},
          {"EtherCAT-CoE", "CGatewayArvo4ToEtherCAT"}},
         {{"NodeId", {1}}, {"GatewayNodeId", {0}}, {"StationId", {0, 0}}, {"PositionAddr", {0, 0}}},
         {{"DRAVO SERIAL V2", "RS232", 115200},
          {"DRAVO SERIAL V2", "USB", 1000000},
          {"DRAVO SERIAL V2", "IXXAT", std::nullopt},
          {"CANopen", "RS232", 1000000},
          {"EtherCAT-CoE", "Ethernet", 100000000},
          {"EtherCAT-CoE", "USB", 1000000},
          {"canopen", "IXXAT", std::nullopt}}},
        {"ORBIK",
         "Device_Arvo4",
         {{"DRAVO SERIAL V2", "CGatewayArvo4ToDravoSerialV2"},
          {"CANopen", "CGatewayArvo4ToCANopen"},
          {"EtherCAT-CoE", "CGatewayArvo4ToEtherCAT"}},
         {{"NodeId", {1}}, {"GatewayNodeId", {0}}, {"StationId", {0, 0}}, {"PositionAddr", {0, 0}}},
         {{"canopen", "USB", 1000000}, {"CANopen", "USB", 1000000}}},
        {"ARVO P",
         "DeviceBrel",
         {{"INFOTEAM SERIAL", "CGatewayBrelToInfoteamSerial"}, {"CANopen", "CGatewayBrelToCANopen"}},
         {{"NodeId", {1}}, {"PortNumber", {1}}},
         {{"INFOTEAM SERIAL", "RS232", 115200}, {"CANopen", "RS232", 115200}, {"CANopen", "IXXAT", std::nullopt}}},
        {"ARVO2 P",
         "DeviceBrel2",
         {{"DRAVO SERIAL V2", "CGatewayBrel2ToDravoSerialV2"}, {"CANopen", "CGatewayBrel2ToCANopen"}},
         {{"NodeId", {1}}, {"RemoteNetworkId", {0, 0}}, {"RemoteNodeId", {0}}},
         {{"DRAVO SERIAL V2", "RS232", 115200}, {"DRAVO SERIAL V2", "USB", 1000000}, {"CANopen", "USB", 1000000}}},
        {"ZELTA",
         "DeviceZelta",
         {{"DRAVO SERIAL V2", "CGatewayZeltaToDravoSerialV2"}},
         k_NodeIdOnly,
         {{"DRAVO SERIAL V2", "USB", 1000000},
          {"DRAVO SERIAL V2", "RS232", std::nullopt},
          {"CANopen", "USB", std::nullopt}}},
        {"PELIRA",
         "Device_Pelira",
         {{"DRAVO SERIAL V2", "CGatewayPeliraToDravoSerialV2"}, {"EtherCAT-CoE", "CGatewayPeliraToEtherCAT"}},
         {{"StationId", {0, 0}}, {"PositionAddr", {0, 0}}},
         {{"DRAVO SERIAL V2", "USB", 1000000},
          {"DRAVO SERIAL V2", "RS232", std::nullopt},
          {"EtherCAT-CoE", "USB", 100000000}}},
        {"VOSK",
         "Device_Vosk",
         {{"CANopen", "CGatewayVoskToCANopen"}, {"DRAVO SERIAL V2", "CGatewayVoskToDravoSerialV2"}},
         k_NodeIdOnly,
         {{"CANopen", "RS232", 1000000}, {"DRAVO SERIAL V2", "RS232", 115200}, {"DRAVO SERIAL V2", "USB", 1000000}}},
        {"YELVO",
         "Device_Yelvo",
         {{"CANopen", "CGatewayYelvoToCANopen"}, {"DRAVO SERIAL V2", "CGatewayYelvoToDravoSerialV2"}},
         k_NodeIdOnly,
         {{"CANopen", "Kvaser", 1000000}, {"DRAVO SERIAL V2", "RS232", 115200}}},
    };
    return cases;
}

std::string Lowered(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::unique_ptr<CDeviceBase> MakeDevice(const std::string& name)
{
    std::unique_ptr<CDeviceBase> device;
    EXPECT_TRUE(CreateDevice(name, device)) << name;
    return device;
}

class DeviceFamilies : public ::testing::TestWithParam<SFamilyCase> {
protected:
    CFakeLowerLayer m_lower;
};

TEST_P(DeviceFamilies, NamesItselfAndReportsWithItsProducer)
{
    const SFamilyCase& family = GetParam();
    auto device = MakeDevice(family.deviceName);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->GetName(), family.deviceName);
    ASSERT_NE(device->GetErrorHandling()->GetErrorProducer(), nullptr);
    EXPECT_EQ(device->GetErrorHandling()->GetErrorProducer()->GetProducerName(), family.producerName);
    EXPECT_EQ(device->GetErrorHandling()->GetErrorProducer()->GetLayer(), k_Layer_Device);
}

TEST_P(DeviceFamilies, InitialisesItsStacksInOrder)
{
    const SFamilyCase& family = GetParam();
    auto device = MakeDevice(family.deviceName);
    ASSERT_TRUE(device->InitProtocolStacks(nullptr));
    ASSERT_EQ(m_lower.managers.size(), 1u) << "one manager holds every stack";
    std::vector<std::string> expected;
    for (const auto& [stack, gatewayClass] : family.stacks) {
        expected.push_back(stack);
    }
    EXPECT_EQ(m_lower.managers[0]->stacks, expected);
}

TEST_P(DeviceFamilies, PicksTheGatewayClassPerStackNameInAnyCase)
{
    const SFamilyCase& family = GetParam();
    auto device = MakeDevice(family.deviceName);
    for (const auto& [stack, gatewayClass] : family.stacks) {
        for (const std::string& spelling : {stack, Lowered(stack)}) {
            ASSERT_TRUE(device->InitGateway(spelling)) << spelling;
            auto* gateway = dynamic_cast<CFakeGateway*>(device->GetGateway());
            ASSERT_NE(gateway, nullptr);
            EXPECT_EQ(gateway->GetClassName(), gatewayClass) << spelling;
            EXPECT_TRUE(device->IsProtocolStackNameSupported(spelling));
        }
    }
    EXPECT_FALSE(device->IsProtocolStackNameSupported("DRAVO SERIAL V3"));
}

TEST_P(DeviceFamilies, DefinesItsGatewaySettingsInOrderWithInitialValuesOnly)
{
    const SFamilyCase& family = GetParam();
    auto device = MakeDevice(family.deviceName);
    ASSERT_TRUE(device->InitGateway(family.stacks.front().first));
    CParameterSet* settings = device->GetGateway()->GetSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->GetEntryCount(), family.settings.size());
    for (size_t i = 0; i < family.settings.size(); ++i) {
        const CParameterSetEntry* entry = settings->GetEntry(i);
        EXPECT_EQ(entry->GetName(), family.settings[i].name);
        EXPECT_EQ(entry->GetDefaultValue(), family.settings[i].initialValue) << entry->GetName();
        EXPECT_FALSE(entry->HasValue()) << entry->GetName();
        EXPECT_EQ(entry->GetAttribute(), 0);
    }
}

TEST_P(DeviceFamilies, GivesItsDefaultBitRatesByCaseSensitiveRules)
{
    const SFamilyCase& family = GetParam();
    auto device = MakeDevice(family.deviceName);
    CFakeProtocolStackManager manager(0);
    for (const SDefaultCase& pair : family.defaults) {
        manager.defaults.clear();
        const bool given = device->InitDefaultProtocolStackSettings(&manager, pair.stack, pair.interfaceName);
        if (pair.baudrate) {
            EXPECT_TRUE(given) << pair.stack << " / " << pair.interfaceName;
            EXPECT_EQ(manager.defaults,
                      (std::vector<SDefaultCall>{{pair.stack, pair.interfaceName, *pair.baudrate, 500}}));
        } else {
            EXPECT_FALSE(given) << pair.stack << " / " << pair.interfaceName;
            EXPECT_TRUE(manager.defaults.empty()) << pair.stack << " / " << pair.interfaceName;
        }
    }
    EXPECT_FALSE(device->InitDefaultProtocolStackSettings(nullptr, "CANopen", "USB"));
}

TEST_P(DeviceFamilies, AnUnsupportedStackLeavesNoGatewayInDeviceOrCommands)
{
    auto device = MakeDevice(GetParam().deviceName);
    ASSERT_TRUE(device->InitGateway(GetParam().stacks.front().first));
    auto* family = dynamic_cast<CDeviceFamilyBase*>(device.get());
    ASSERT_NE(family, nullptr);

    EXPECT_FALSE(device->InitGateway("NO SUCH STACK"));

    EXPECT_EQ(device->GetGateway(), nullptr);
    for (size_t slot = 0; slot < CCommandGroupStandard_DCS::kSetSlotCount; ++slot) {
        const CCommandSetBase_DCS* set =
            family->GetCommandGroup()->GetSet(static_cast<CCommandGroupStandard_DCS::SetSlot>(slot));
        if (set == nullptr) {
            continue;
        }
        for (const auto& command : set->GetCommands()) {
            EXPECT_EQ(command->GetGateway(), nullptr) << command->GetName();
        }
    }
}

TEST_P(DeviceFamilies, CloneKeepsClassNameAndAGatewayOfItsOwn)
{
    auto device = MakeDevice(GetParam().deviceName);
    device->SetManagerId(4);
    ASSERT_TRUE(device->InitGateway(GetParam().stacks.back().first));
    auto clone = device->Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(typeid(*clone), typeid(*device));
    EXPECT_EQ(clone->GetName(), device->GetName());
    EXPECT_TRUE(clone->IsEqual(device.get()));
    ASSERT_NE(clone->GetGateway(), nullptr);
    EXPECT_NE(clone->GetGateway(), device->GetGateway());
    EXPECT_EQ(clone->GetProtocolStackManagerCount(), 0u);
    auto* family = dynamic_cast<CDeviceFamilyBase*>(clone.get());
    const CCommandSetBase_DCS* set = family->GetCommandGroup()->GetSet(CCommandGroupStandard_DCS::kObjectDictionary);
    EXPECT_EQ(set->GetCommands().front()->GetGateway(), clone->GetGateway());
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, DeviceFamilies, ::testing::ValuesIn(FamilyCases()), [](const auto& info) {
    std::string name = info.param.deviceName;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
});

TEST(DeviceFamilyStacks, Arvo2StopsAtTheFirstFailingStackWhileArvoTriesEvery)
{
    CFakeLowerLayer lower;
    lower.prepareManager = [](CFakeProtocolStackManager& manager) { manager.failingStacks = {"DRAVO_RS232"}; };

    auto arvo = MakeDevice("ARVO");
    EXPECT_FALSE(arvo->InitProtocolStacks(nullptr));
    auto arvo2 = MakeDevice("ARVO2");
    EXPECT_FALSE(arvo2->InitProtocolStacks(nullptr));

    // Each failing set-up drops the manager it made; the ARVO then makes a new one for CANopen.
    ASSERT_EQ(lower.managers.size(), 3u);
    EXPECT_EQ(lower.managers[1]->stacks, (std::vector<std::string>{"CANopen"}));
    EXPECT_EQ(arvo->GetProtocolStackManagerCount(), 1u);
    EXPECT_EQ(arvo2->GetProtocolStackManagerCount(), 0u);
}

TEST(DeviceFamilyStacks, Arvo4StopsAfterAFailingSerialStack)
{
    CFakeLowerLayer lower;
    lower.prepareManager = [](CFakeProtocolStackManager& manager) { manager.failingStacks = {"DRAVO SERIAL V2"}; };
    auto arvo4 = MakeDevice("ARVO4");
    EXPECT_FALSE(arvo4->InitProtocolStacks(nullptr));
    ASSERT_EQ(lower.managers.size(), 1u);
    EXPECT_EQ(arvo4->GetProtocolStackManagerCount(), 0u);
}

TEST(DeviceFamilyStacks, WholeStackGetsTheDefaultsOfEachOfItsInterfaces)
{
    CFakeLowerLayer lower;
    auto arvo4 = MakeDevice("ARVO4");
    ASSERT_TRUE(arvo4->InitProtocolStack("DRAVO SERIAL V2", nullptr));
    ASSERT_EQ(lower.managers.size(), 1u);
    EXPECT_EQ(lower.managers[0]->defaults, (std::vector<SDefaultCall>{{"DRAVO SERIAL V2", "RS232", 115200, 500},
                                                                      {"DRAVO SERIAL V2", "USB", 1000000, 500}}));
}

TEST(DeviceFamilyStacks, WithoutGatewayClassesInitGatewayFailsCleanly)
{
    auto arvo4 = MakeDevice("ARVO4");
    EXPECT_FALSE(arvo4->InitGateway("CANopen"));
    EXPECT_EQ(arvo4->GetGateway(), nullptr);
}

TEST(DeviceFamilyStacks, OrbikCloneIsAnOrbik)
{
    CFakeLowerLayer lower;
    auto orbik = MakeDevice("orbik");
    ASSERT_NE(dynamic_cast<CDevice_Orbik*>(orbik.get()), nullptr);
    auto clone = orbik->Clone();
    EXPECT_NE(dynamic_cast<CDevice_Orbik*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetName(), "ORBIK");
}

TEST(DeviceFamilyStacks, StaticHelpersListAndBuildTheFamilyTable)
{
    CFakeLowerLayer lower;
    std::vector<std::string> names{"kept"};
    EXPECT_TRUE(CDevice_Arvo4::GetProtocolStackNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "DRAVO SERIAL V2", "CANopen", "EtherCAT-CoE"}));
    std::unique_ptr<CGateway> gateway;
    EXPECT_FALSE(CDevice_Arvo2::CreateGateway("EtherCAT-CoE", gateway));
    EXPECT_FALSE(gateway);
    EXPECT_TRUE(CDevice_Arvo2::CreateGateway("dravo_rs232", gateway));
    EXPECT_EQ(dynamic_cast<CFakeGateway*>(gateway.get())->GetClassName(), "CGatewayArvo2ToDravoSerialV1");
}

}  // namespace
}  // namespace arvo::testing
