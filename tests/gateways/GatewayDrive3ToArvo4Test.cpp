// tests/gateways/GatewayDrive3ToArvo4Test.cpp
#include "Arvo4GatewayFixture.h"

#include "api/LayerWiring.h"
#include "constants/GlobalLocks.h"
#include "core/ErrorHandling.h"
#include "platform/DebugOutput.h"
#include "platform/Registry.h"
#include "support/ScopedTempRegistry.h"
#include "util/Log.h"
#include "vcs/GatewayFactory_VCS.h"

#include <atomic>
#include <thread>
#include <typeinfo>

namespace arvo::test {
namespace {

using Drive3Gateway = Arvo4GatewayTest<CGatewayDrive3ToArvo4>;

std::string ProducerName(const CGateway& gateway)
{
    const CErrorProducer* producer = gateway.GetErrorHandling()->GetErrorProducer();
    return producer ? producer->GetProducerName() : std::string();
}

TEST(Arvo4GatewayWiring, TheVirtualDevicesGetTheFourGatewaysWithTheirNames)
{
    InstallLayerWiring();
    struct Case {
        const char* className;
        const std::type_info& type;
        const char* producer;
    };
    const Case cases[] = {
        {"CGatewayDrive2ToArvo4", typeid(CGatewayDrive2ToArvo4), "GatewayDrive2ToArvo4"},
        {"CGatewayDrive2ToOrbik", typeid(CGatewayDrive2ToOrbik), "GatewayDrive2ToArvo4"},
        {"CGatewayDrive3ToArvo4", typeid(CGatewayDrive3ToArvo4), "GatewayDrive3ToArvo4"},
        {"CGatewayDrive3ToOrbik", typeid(CGatewayDrive3ToOrbik), "GatewayDrive3ToArvo4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<CGateway> gateway = CGatewayFactory_VCS::CreateGateway(c.className);
        ASSERT_NE(gateway, nullptr);
        EXPECT_EQ(typeid(*gateway), c.type);
        EXPECT_EQ(ProducerName(*gateway), c.producer);
        std::unique_ptr<CGateway> clone = gateway->Clone();
        EXPECT_EQ(typeid(*clone), c.type);
    }
}

TEST(Arvo4GatewayWiring, AStandInInstalledFirstStaysInPlace)
{
    CGatewayFactory_VCS::SetCreator("CGatewayDrive3ToOrbik",
                                    [] { return std::unique_ptr<CGateway>(std::make_unique<CGatewayDriveToArvo4>()); });
    InstallLayerWiring();
    EXPECT_EQ(typeid(*CGatewayFactory_VCS::CreateGateway("CGatewayDrive3ToOrbik")), typeid(CGatewayDriveToArvo4));
    CGatewayFactory_VCS::SetCreator("CGatewayDrive3ToOrbik", nullptr);
    InstallLayerWiring();
}

class Drive3Trace : public Drive3Gateway {
protected:
    void SetUp() override
    {
        ResetGlobalLogForTesting();
        CRegistryKey key;
        ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
        ASSERT_EQ(key.SetString("Level", "+VCS"), RegistryStatus::Ok);
        ASSERT_EQ(key.SetString("Type", "*"), RegistryStatus::Ok);
    }
    void TearDown() override { ResetGlobalLogForTesting(); }

    size_t CountLines(const std::string& mark) const
    {
        size_t count = 0;
        for (const std::string& line : capture.GetTexts())
            count += line.find(mark) != std::string::npos;
        return count;
    }

    CScopedTempRegistry registry;
    CScopedDebugOutputCapture capture;
};

TEST_F(Drive3Trace, AMotionCommandIsServedBelowWithOneTracePairUnderTheDrive3Name)
{
    device.SetValue<int32_t>(0x6064, 0, 4711);
    CGatewayDrive3ToOrbik orbik;
    for (CGateway* level : {static_cast<CGateway*>(&gateway), static_cast<CGateway*>(&orbik)}) {
        capture.Sink().Clear();
        CCommand_VCS_Motion command(0x90004);
        ASSERT_TRUE(command.ExecuteThrough(level, nullptr, &device, CFakeArvo4DeviceLayer::kHandle, 0));
        EXPECT_EQ(Return<int32_t>(command, 0), 4711);
        EXPECT_EQ(capture.GetTexts().size(), 2u);
        EXPECT_EQ(CountLines("Cmd;IN;"), 1u);
        EXPECT_EQ(CountLines("Cmd;OUT;"), 1u);
        EXPECT_EQ(CountLines("CGatewayDrive3ToArvo4"), 2u);
    }
}

TEST_F(Drive3Gateway, EscRegistersAndTheStateMachineGoToTheDeviceLayer)
{
    device.registers[0x0130] = {0x08, 0x00};
    CCommand_VCS_EtherCat status(0x60013);
    ASSERT_TRUE(Run(status));
    EXPECT_EQ(Return<uint16_t>(status, 0), 0x0008);

    CCommand_VCS_EtherCat write(0x60002);
    const uint16_t address = 0x0120;
    const uint16_t length = 2;
    const uint8_t data[] = {0x04};
    write.SetParameterData(0, &address, 2);
    write.SetParameterData(1, &length, 2);
    write.SetParameterData(2, data, 1);
    ASSERT_TRUE(Run(write));
    EXPECT_EQ(device.registers[0x0120], (std::vector<uint8_t>{0x04, 0x00}));
    EXPECT_EQ(Return<uint16_t>(write, 0), 2);

    CCommand_VCS_EtherCat change(0x60012);
    const uint16_t operational = 8;
    change.SetParameterData(0, &operational, 2);
    ASSERT_TRUE(Run(change));
    EXPECT_EQ(ErrorCode(change), 0u);
    CCommand_VCS_EtherCat get(0x60015);
    ASSERT_TRUE(Run(get));
    EXPECT_EQ(Return<uint16_t>(get, 0), 8);
    EXPECT_EQ(Return<uint32_t>(get, 1), 0u);

    CCommand_VCS_EtherCat noDevice(0x60012);
    EXPECT_FALSE(Run(noDevice, false));
    EXPECT_EQ(ErrorCode(noDevice), k_Error_Internal);
}

TEST(Arvo4RegisterAccess, EveryRegisterCommandOfEveryGatewayRunsUnderTheOneProcessWideLock)
{
    // Two gateways have two gateway locks; only the process-wide one keeps their register
    // commands apart, so each access must find it held by the thread that runs it.
    auto clock = std::make_shared<CTestWaitClock>();
    CFakeArvo4DeviceLayer device{clock};
    device.registers[0x0130] = {0x08, 0x00};
    std::atomic<int> accesses{0};
    std::atomic<int> unlocked{0};
    device.onRegisterAccess = [&] {
        ++accesses;
        unlocked += RegisterAccessLock->IsHeldByCurrentThread() ? 0 : 1;
    };
    auto readAndWrite = [&device] {
        CGatewayDrive3ToArvo4 gateway;
        for (int round = 0; round < 50; ++round) {
            CCommand_VCS_EtherCat status(0x60013);
            EXPECT_TRUE(status.ExecuteThrough(&gateway, nullptr, &device, CFakeArvo4DeviceLayer::kHandle, 0));
            CCommand_VCS_EtherCat write(0x60002);
            const uint16_t address = 0x0120;
            const uint16_t length = 1;
            const uint8_t data = 0x02;
            write.SetParameterData(0, &address, 2);
            write.SetParameterData(1, &length, 2);
            write.SetParameterData(2, &data, 1);
            EXPECT_TRUE(write.ExecuteThrough(&gateway, nullptr, &device, CFakeArvo4DeviceLayer::kHandle, 0));
        }
    };
    std::thread other(readAndWrite);
    readAndWrite();
    other.join();
    EXPECT_EQ(accesses.load(), 200);
    EXPECT_EQ(unlocked.load(), 0);
}

TEST_F(Drive3Gateway, AnApplicationLayerStatusOfOneByteIsAnInternalError)
{
    device.registerReadLimit = 1;
    CCommand_VCS_EtherCat status(0x60014);
    EXPECT_FALSE(Run(status));
    EXPECT_EQ(ErrorCode(status), k_Error_Internal);
}

TEST_F(Drive3Gateway, IdentityComesFromTheSiiEepromOnlyOnEtherCat)
{
    device.stack = "EtherCAT-CoE";
    const uint8_t vendor[] = {0x78, 0x56, 0x34, 0x12};
    std::copy(std::begin(vendor), std::end(vendor), device.siiEeprom.begin() + 0x08 * 2);
    device.siiEeprom[0x0D * 2] = 0x21;
    CCommand_VCS_EtherCat vendorId(0x60025);
    ASSERT_TRUE(Run(vendorId));
    EXPECT_EQ(Return<uint32_t>(vendorId, 0), 0x12345678u);
    CCommand_VCS_EtherCat software(0x60021);
    ASSERT_TRUE(Run(software));
    EXPECT_EQ(Return<uint16_t>(software, 0), 0x0021);

    device.stack = "CANopen";
    CCommand_VCS_EtherCat onCan(0x60025);
    EXPECT_FALSE(Run(onCan));
    EXPECT_EQ(ErrorCode(onCan), k_Error_CommandFailed);  // a failure always carries a code
}

TEST_F(Drive3Gateway, ItsOwnIdsAreListedInTheCommandInfoAndOthersAreHandedDown)
{
    for (uint32_t id : {0x60001u, 0x60002u, 0x60011u, 0x60012u, 0x60013u, 0x60014u, 0x60015u, 0x90004u}) {
        auto command = MakeVcsCommand(id);
        gateway.ProcessCommand(command.get(), nullptr, 0, 0);
        EXPECT_NE(command->GetStatus(), k_CommandStatus_Idle) << std::hex << id;
    }
    for (uint32_t id : {0x60021u, 0x60025u, 0x30022u}) {  // the SII reads need a device layer
        auto command = MakeVcsCommand(id);
        gateway.ProcessCommand(command.get(), nullptr, 0, 0);
        EXPECT_EQ(command->GetStatus(), k_CommandStatus_Idle) << std::hex << id;
    }
}

}  // namespace
}  // namespace arvo::test
