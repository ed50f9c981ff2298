// tests/core/GatewayTest.cpp
#include "core/Gateway.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/LayerManagerBase.h"
#include "support/ScriptedGateway.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace arvo {
namespace {

using namespace std::chrono_literals;
using testing::CScriptedGateway;

class CDeviceManager : public CLayerManagerBase {
public:
    explicit CDeviceManager(int32_t layer) { SetLayer(layer); }
};

TEST(Gateway, RefusesACommandOfAnotherLayerAndLeavesItUntouched)
{
    CScriptedGateway gateway(k_Layer_Application, k_Layer_Device);
    gateway.Handle(7, [](CCommandRoot& command) {
        command.SetStatus(true, nullptr);
        return true;
    });
    CCommandRoot command;
    command.SetCommand("Device command", k_Layer_Device, 7);
    CErrorInfo earlier;
    earlier.SetErrorCode(k_Error_Timeout);
    command.SetStatus(false, &earlier);
    EXPECT_FALSE(gateway.ProcessCommand(&command, nullptr, 0, 0));
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Failed);
    EXPECT_EQ(command.GetStoredErrorInfo()->GetErrorCode(), k_Error_Timeout);

    CDeviceManager protocolManager(k_Layer_Protocol);
    command.SetLayer(k_Layer_Application);
    EXPECT_FALSE(gateway.ProcessCommand(&command, &protocolManager, 0, 0));
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Failed);

    CDeviceManager deviceManager(k_Layer_Device);
    EXPECT_TRUE(gateway.ProcessCommand(&command, &deviceManager, 0, 0));
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Successful);
}

TEST(Gateway, BaseProcessCommandAcceptsAndCloneIsNull)
{
    CGateway base;
    EXPECT_TRUE(base.ProcessCommand(nullptr, nullptr, 0, 0));
    EXPECT_EQ(base.Clone(), nullptr);
    EXPECT_EQ(base.GetSourceLayer(), 0);
    EXPECT_EQ(base.GetTargetLayer(), 0);
    EXPECT_EQ(base.GetLockingMode(), 0);
    std::string owner = "unchanged";
    EXPECT_FALSE(base.GetLockOwnerName(owner));  // error handling without producer
    EXPECT_EQ(owner, "unchanged");
}

TEST(Gateway, CloneKeepsLayersAndCopiesTheSettings)
{
    CScriptedGateway gateway(k_Layer_Protocol, k_Layer_Interface);
    ASSERT_TRUE(gateway.DefineParameterText("PortName", ""));
    ASSERT_TRUE(gateway.SetParameterText("PortName", "USB0"));
    std::unique_ptr<CGateway> clone = gateway.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetSourceLayer(), k_Layer_Protocol);
    EXPECT_EQ(clone->GetTargetLayer(), k_Layer_Interface);
    EXPECT_TRUE(gateway.SetParameterText("portname", "USB1"));
    std::string text;
    EXPECT_TRUE(clone->GetParameterText("PortName", text));
    EXPECT_EQ(text, "USB0");
    EXPECT_NE(clone->GetSettings(), gateway.GetSettings());
}

TEST(Gateway, LockIsNotCountedOnItsThread)
{
    CScriptedGateway gateway;
    std::string owner;
    EXPECT_TRUE(gateway.GetLockOwnerName(owner));
    EXPECT_EQ(owner, "ScriptedGateway");
    EXPECT_TRUE(gateway.Lock());
    EXPECT_TRUE(gateway.Lock());
    EXPECT_TRUE(gateway.IsLocked());
    EXPECT_TRUE(gateway.Unlock());
    EXPECT_FALSE(gateway.IsLocked());
    EXPECT_FALSE(gateway.Unlock());
}

TEST(Gateway, LockIsHeldPerThread)
{
    CScriptedGateway gateway;
    ASSERT_TRUE(gateway.Lock());
    ASSERT_TRUE(gateway.Lock());  // a second, uncounted hold
    auto otherSeesIt =
        std::async(std::launch::async, [&] { return std::make_pair(gateway.IsLocked(), gateway.Unlock()); });
    EXPECT_EQ(otherSeesIt.get(), std::make_pair(false, false));

    std::promise<void> locked;
    auto other = std::async(std::launch::async, [&] {
        const bool result = gateway.Lock();
        locked.set_value();
        const bool held = gateway.IsLocked();
        gateway.Unlock();
        return result && held;
    });
    auto lockedFuture = locked.get_future();
    EXPECT_EQ(lockedFuture.wait_for(50ms), std::future_status::timeout);  // waits while we hold it
    EXPECT_TRUE(gateway.Unlock());                                        // one release suffices
    EXPECT_EQ(lockedFuture.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(other.get());
}

TEST(Gateway, LockOperationsFollowTheLockItHas)
{
    CScriptedGateway gateway;
    EXPECT_FALSE(gateway.CreateLock());
    EXPECT_TRUE(gateway.HasLock());
    EXPECT_TRUE(gateway.DeleteLock());
    EXPECT_FALSE(gateway.DeleteLock());
    EXPECT_FALSE(gateway.Lock());
    EXPECT_FALSE(gateway.IsLocked());
    EXPECT_FALSE(gateway.Unlock());
    CCommandRoot command;
    command.SetCommand("c", k_Layer_Application, 1);
    EXPECT_FALSE(gateway.ProcessCommand(&command, nullptr, 0, 0));  // handlers refuse to run
    EXPECT_TRUE(gateway.CreateLock());
    EXPECT_TRUE(gateway.Lock());
    EXPECT_TRUE(gateway.Unlock());
}

TEST(Gateway, PreparesCommandsOnlyWhileLockedByTheCaller)
{
    CScriptedGateway gateway;
    CCommandRoot command;
    EXPECT_FALSE(gateway.PrepareCommandIfLocked(&command));
    EXPECT_EQ(gateway.m_preparations, 0);
    EXPECT_FALSE(gateway.LockAndPrepareCommand(nullptr));
    EXPECT_TRUE(gateway.LockAndPrepareCommand(&command));
    EXPECT_TRUE(gateway.PrepareCommandIfLocked(&command));
    EXPECT_EQ(gateway.m_preparations, 2);
    EXPECT_TRUE(gateway.Unlock());
}

TEST(Gateway, LockingModeOneSetsTheLocksFlag)
{
    struct Case {
        int32_t mode;
        bool flag;
    };
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {1, true}, {-1, false}};
    CScriptedGateway gateway;
    for (const Case& c : cases) {
        EXPECT_TRUE(gateway.SetLockingMode(c.mode));
        EXPECT_EQ(gateway.GetLockingMode(), c.mode);
        EXPECT_EQ(gateway.GetLockLockingModeFlag(), c.flag) << c.mode;
    }
}

TEST(Gateway, SettingsNeedTheExactSizeAndReportBadParameter)
{
    CScriptedGateway gateway;
    ASSERT_NE(gateway.GetSettings(), nullptr);
    const uint32_t baud = 115200;
    ASSERT_TRUE(gateway.GetSettings()->AddParameter("Baudrate", &baud, 4, 0));
    uint32_t read = 0;
    EXPECT_TRUE(gateway.GetParameterData("BAUDRATE", &read, 4, nullptr));
    EXPECT_EQ(read, baud);
    uint8_t shortBuffer[3] = {};
    CErrorInfo error;
    EXPECT_FALSE(gateway.GetParameterData("Baudrate", shortBuffer, 3, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadParameter);
    EXPECT_EQ(error.GetProducer(), nullptr);
    EXPECT_FALSE(gateway.DefineParameterText("baudrate", "x"));

    EXPECT_TRUE(gateway.DeleteParameterSet());
    EXPECT_FALSE(gateway.SetParameterData("Baudrate", &baud, 4));
    EXPECT_FALSE(gateway.GetParameterData("Baudrate", &read, 4, &error));
    EXPECT_TRUE(gateway.InitParameterSet());
    EXPECT_FALSE(gateway.GetParameterData("Baudrate", &read, 4, nullptr));
}

TEST(Gateway, BaseInitErrorHandlingDropsTheProducer)
{
    CScriptedGateway gateway;
    ASSERT_NE(gateway.GetErrorHandling()->GetErrorProducer(), nullptr);
    EXPECT_EQ(gateway.GetErrorHandling()->GetErrorProducer()->GetLayer(), k_Layer_Application);
    EXPECT_TRUE(gateway.CGateway::InitErrorHandling());
    ASSERT_NE(gateway.GetErrorHandling(), nullptr);
    EXPECT_EQ(gateway.GetErrorHandling()->GetErrorProducer(), nullptr);
    EXPECT_TRUE(gateway.DeleteErrorHandling());
    std::string owner;
    EXPECT_FALSE(gateway.GetLockOwnerName(owner));
    EXPECT_TRUE(gateway.Lock());  // the label falls back to "Gateway"
    EXPECT_TRUE(gateway.Unlock());
}

}  // namespace
}  // namespace arvo
