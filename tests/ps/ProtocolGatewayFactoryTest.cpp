// tests/ps/ProtocolGatewayFactoryTest.cpp
#include "ps/ProtocolGatewayFactory.h"

#include "support/FakeInterfaceManager.h"
#include "core/CommandRoot.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(ProtocolGatewayFactory, NameListsReplaceWhatTheListHeld)
{
    std::vector<std::string> names = {"old"};
    ASSERT_TRUE(GetDravoSerialV2InterfaceNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"RS232", "USB", "IPC"}));
    ASSERT_TRUE(GetCANopenInterfaceNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"CANopen", "NI", "IXXAT", "Vector", "Kvaser"}));
    ASSERT_TRUE(GetCANopenDeviceNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"ARVO", "ARVO2", "ARVO4", "ARVO P", "ARVO2 P"}));
}

TEST(ProtocolGatewayFactory, MatchesWholeNamesWithoutRegardToCase)
{
    auto shared = std::make_shared<testing::CFakeGatewayPStoI::SShared>();
    testing::CScopedInterfaceGateway ixxat(k_GatewayCANopenToIXXAT, shared);
    testing::CScopedInterfaceGateway rs232(k_GatewayDravoSerialV2ToRS232, shared);
    struct SCase {
        bool (*create)(const std::string&, std::unique_ptr<CGatewayPStoI>&);
        const char* name;
        bool made;
    };
    const SCase cases[] = {
        {CreateCANopenGateway, "ixxat", true},       {CreateCANopenGateway, "IXXAT ", false},
        {CreateCANopenGateway, "Kvaser", false},  // known name, class not installed yet
        {CreateDravoSerialV2Gateway, "rs232", true}, {CreateDravoSerialV2Gateway, "TwinCAT", false},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<CGatewayPStoI> gateway;
        EXPECT_EQ(entry.create(entry.name, gateway), entry.made);
        EXPECT_EQ(gateway != nullptr, entry.made);
    }
}

TEST(ProtocolGatewayFactory, ReverseGatewaysByDeviceName)
{
    CScopedCreator reverse(CProtocolGatewayFactory::DeviceGatewayCreators(), std::string(k_GatewayCANopenToBrel),
                           [] { return std::make_unique<testing::CFakeGatewayPStoDCS>(); });
    std::unique_ptr<CGatewayPStoDCS> gateway;
    EXPECT_FALSE(CreateCANopenReverseGateway("ARVO3", gateway));
    EXPECT_TRUE(CreateCANopenReverseGateway("arvo p", gateway));
    EXPECT_NE(gateway, nullptr);
}

TEST(ProtocolGatewayBases, HandleNoCommand)
{
    CGatewayPStoI toInterface;
    CGatewayPStoDCS toDevice;
    CCommandRoot command;
    command.SetCommand("any", 2, 1);
    EXPECT_FALSE(toInterface.ProcessCommand(&command, nullptr, 0, 0));
    EXPECT_FALSE(toDevice.ProcessCommand(&command, nullptr, 0, 0));
    EXPECT_TRUE(toDevice.UpdateFrameTimeout(nullptr, 0, 100));
    EXPECT_EQ(toInterface.CloneGatewayPStoI(), nullptr);
}

}  // namespace
}  // namespace arvo
