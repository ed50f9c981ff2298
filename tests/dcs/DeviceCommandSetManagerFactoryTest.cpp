#include "dcs/DeviceCommandSetManagerFactory.h"

#include "dcs/DeviceCommandSetManager.h"
#include "dcs/DeviceCommandSetManagerBase.h"

#include <gtest/gtest.h>

#include <utility>

namespace arvo {
namespace {

// Clears the creator slot for one test and puts back whatever it held.
class DeviceCommandSetManagerFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = CDeviceCommandSetManagerFactory::SetCreator(nullptr); }
    void TearDown() override { CDeviceCommandSetManagerFactory::SetCreator(std::move(m_previous)); }

    CDeviceCommandSetManagerFactory::Creator m_previous;
};

TEST_F(DeviceCommandSetManagerFactoryTest, WithoutACreatorNoManagerIsMade)
{
    EXPECT_EQ(CDeviceCommandSetManagerFactory::CreateManager(1), nullptr);
}

TEST_F(DeviceCommandSetManagerFactoryTest, TheInstalledCreatorMakesTheManagersAndIsHandedBackWhenReplaced)
{
    int32_t askedFor = -1;
    CDeviceCommandSetManagerFactory::SetCreator([&askedFor](int32_t managerId) {
        askedFor = managerId;
        return std::make_unique<CDeviceCommandSetManagerBase>(managerId);
    });
    EXPECT_NE(CDeviceCommandSetManagerFactory::CreateManager(7), nullptr);
    EXPECT_EQ(askedFor, 7);
    auto replaced = CDeviceCommandSetManagerFactory::SetCreator(nullptr);
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced(8), nullptr);
    EXPECT_EQ(askedFor, 8);
    EXPECT_EQ(CDeviceCommandSetManagerFactory::CreateManager(9), nullptr);
}

TEST_F(DeviceCommandSetManagerFactoryTest, TheRealCreatorMakesTheDeviceLayersOwnManager)
{
    CDeviceCommandSetManagerFactory::SetCreator(&CDeviceCommandSetManagerFactory::CreateRealManager);
    auto manager = CDeviceCommandSetManagerFactory::CreateManager(3);
    EXPECT_NE(dynamic_cast<CDeviceCommandSetManager*>(manager.get()), nullptr);
}

}  // namespace
}  // namespace arvo
