// tests/description/DeviceManagerTest.cpp
#include "description/ApplicationProcess.h"
#include "description/DeviceManager.h"
#include "description/EdsDevice.h"
#include "description/EsiDevice.h"
#include "description/ParameterCommError.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterFlags.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterUnits.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

// Checks what Clear of a device manager and of an application process removes. Both tests fill
// some of the owned parts, call Clear and look at what is left; the recorder stub merely gives the
// manager a recorder to drop.
class CNullRecorder : public CDataRecorderBase {
public:
    bool LinkChannels() override { return true; }
};

TEST(DeviceManager, ClearEmptiesAllButTheSlaveInformation)
{
    CDeviceManager manager;
    ASSERT_NE(manager.GetEdsDevice(), nullptr);
    ASSERT_NE(manager.GetEsiDevice(), nullptr);
    EXPECT_EQ(manager.GetEsiDevice()->GetSyncManager(CEsiDevice::kMBoxOut), 0u);
    manager.m_commErrors.push_back(std::make_unique<CParameterCommError>());
    manager.m_dataRecorders.push_back(std::make_unique<CNullRecorder>());
    manager.GetEdsDevice()->AddBaudrate(125);
    manager.GetEdsDevice()->m_granularity = 8;
    // Set before Clear and expected to be 5 afterwards: the slave information is the part that
    // Clear leaves alone, while the baud rates and the granularity of the neighbouring device
    // object go back to empty and 0.
    manager.GetEsiDevice()->m_productCode = 5;
    manager.Clear();
    EXPECT_TRUE(manager.m_commErrors.empty());
    EXPECT_TRUE(manager.m_dataRecorders.empty());
    EXPECT_TRUE(manager.GetEdsDevice()->m_baudrates.empty());
    EXPECT_EQ(manager.GetEdsDevice()->m_granularity, 0);
    EXPECT_EQ(manager.GetEsiDevice()->GetProductCode(), 5u);
}

TEST(ApplicationProcess, ClearEmptiesEveryPartAndSkipsAbsentOnes)
{
    CApplicationProcess process;
    process.m_unitsList.push_back(std::make_unique<CParameterUnits>());
    process.m_templates->AddFlags(CParameterFlags());
    CParameterEntry entry;
    entry.SetIdentity("P", 0x2000, CLabels());
    ASSERT_TRUE(process.m_parameterDictionary->AddEntry(&entry));
    process.Clear();
    EXPECT_TRUE(process.m_unitsList.empty());
    EXPECT_TRUE(process.m_templates->m_flags.empty());
    EXPECT_TRUE(process.m_parameterDictionary->GetEntries().empty());
    // The owned parts may be null. With three of them taken away, a second Clear has to pass over
    // them; the test succeeds by getting through this call, so no check follows it.
    process.m_dataTypes.reset();
    process.m_templates.reset();
    process.m_parameterDictionary.reset();
    process.Clear();
}

}  // namespace
}  // namespace arvo
