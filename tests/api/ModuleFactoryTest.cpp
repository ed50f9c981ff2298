// tests/api/ModuleFactoryTest.cpp

#include "api/FakeCommunicationModel.h"

#include "api/ModuleFactory.h"
#include "recorder/RecorderCmdManager.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

// Drives a module factory over the fake communication model and checks how key handles decide
// whether a recorder manager is made, and what happens to the model at the end. A handle becomes
// known by opening a device through the factory's model. The fake scope is created before the
// factory, so its counters remain readable after the factory is destroyed.
TEST(ModuleFactory, MakesNoRecorderManagerForAKeyHandleTheModelDoesNotKnow)
{
    CFakeModelScope fake;
    CModuleFactory factory;
    EXPECT_EQ(factory.GetRecorderCmdManager(0x40001), nullptr);
    uint32_t code = 0;
    EXPECT_FALSE(factory.IsKeyHandleValid(0x40001, nullptr, &code));
    EXPECT_EQ(code, 0x10000003u);
}

TEST(ModuleFactory, TheFirstKnownKeyHandleMakesTheRecorderManagerThatServesEveryHandle)
{
    CFakeModelScope fake;
    CModuleFactory factory;
    uint64_t keyHandle = 0;
    ASSERT_TRUE(
        factory.GetCommunicationModel()->OpenDevice("VAVAD 2", "ARVO4", "CANopen", "USB", "USB0", &keyHandle, nullptr));
    std::string deviceName;
    uint32_t code = 7;
    EXPECT_TRUE(factory.IsKeyHandleValid(keyHandle, &deviceName, &code));
    EXPECT_EQ(deviceName, "ARVO4");
    EXPECT_EQ(code, 0u);
    CRecorderCmdManager* manager = factory.GetRecorderCmdManager(keyHandle);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetCommunicationModel(), factory.GetCommunicationModel());
    // Once the manager exists, even a handle that was never opened gets the same one: the handle
    // matters for making it, not for finding it.
    EXPECT_EQ(factory.GetRecorderCmdManager(0x4FFFF), manager);
}

TEST(ModuleFactory, DestroyingItClosesEveryDeviceBeforeTheModelGoes)
{
    CFakeModelScope fake;
    {
        CModuleFactory factory;
        // The constructor already makes the model, before any call to the factory.
        EXPECT_EQ(fake.script.created, 1);
    }
    EXPECT_EQ(fake.script.closeAllCalls, 1);
    EXPECT_EQ(fake.script.destroyed, 1);
}

}  // namespace
}  // namespace arvo::test
