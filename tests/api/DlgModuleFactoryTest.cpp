// tests/api/DlgModuleFactoryTest.cpp
//
// The dialog module factory on a scripted model: the device-name check by object 0x1008 (5, 4,
// then 3 bytes, byte-exact), the fieldbus choice by object 0x2010 on an "ARVO4", the per-family
// table of adjustments and firmware download managers, and its place beside the module factory.

#include "api/DlgModuleFactory.h"
#include "api/FakeCommunicationModel.h"
#include "core/ErrorCodes.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/FirmwareDownloadManager.h"
#include "firmware/package/ApplicationAdjustment.h"
#include "recorder/ui/RecorderCmdDlgManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

class DlgModuleFactoryOnModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_moduleFactory = GetDllApp().GetModuleFactory();
        ASSERT_TRUE(m_moduleFactory->GetCommunicationModel()->OpenDevice("VAVAD 2", "ARVO4", "CANopen", "USB", "USB0",
                                                                         &m_key, nullptr));
        m_fake.script.commandHandler = [this](CCommandRoot& command) { return Answer(command); };
        m_factory.Init(m_moduleFactory, m_key);
    }

    // GetObject: the node's name for 0x1008 (failing for the byte counts listed), the fieldbus
    // word for 0x2010.
    bool Answer(CCommandRoot& command)
    {
        uint16_t index = 0;
        uint32_t bytes = 0;
        command.GetParameterData(0, &index, sizeof index);
        command.GetParameterData(2, &bytes, sizeof bytes);
        m_reads.push_back(bytes);
        CErrorInfo failure;
        failure.SetErrorCode(0x06020000 + bytes);
        if (index == 0x2010 && m_fieldbus >= 0) {
            const uint32_t value = static_cast<uint32_t>(m_fieldbus);
            command.SetReturnParameterData(0, &value, sizeof value);
            command.SetStatus(true, nullptr);
            return true;
        }
        if (index != 0x1008 || std::find(m_failing.begin(), m_failing.end(), bytes) != m_failing.end()) {
            command.SetStatus(false, &failure);
            return false;
        }
        std::vector<char> answer(bytes, '\0');
        std::memcpy(answer.data(), m_nodeName.data(), std::min<size_t>(bytes, m_nodeName.size()));
        command.SetReturnParameterData(0, answer.data(), bytes);
        command.SetReturnParameterData(1, &bytes, sizeof bytes);
        command.SetStatus(true, nullptr);
        return true;
    }

    CFakeModelScope m_fake;
    std::shared_ptr<CModuleFactory> m_moduleFactory;
    uint64_t m_key = 0;
    CDlgModuleFactory m_factory;
    CLayerParameterStack m_stack;
    std::string m_nodeName = "ARVO4";
    std::vector<uint32_t> m_failing;
    std::vector<uint32_t> m_reads;
    int m_fieldbus = -1;  // -1: the read fails
};

struct NameCase {
    const char* keyDevice;
    const char* nodeName;
    std::vector<uint32_t> failingReads;
    bool passes;
    uint32_t code;
    std::vector<uint32_t> reads;
};

const NameCase k_NameCases[] = {
    {"ARVO4", "ARVO4", {}, true, 0, {5}},
    {"ARVO4", "ORBIK", {}, true, 0, {5}},
    {"ARVO2", "ORBIK", {}, false, k_Error_BadDeviceName, {5}},
    {"ARVO4", "arvo4", {}, false, k_Error_BadDeviceName, {5}},
    {"ARVO", "ARVO", {5}, true, 0, {5, 4}},
    {"ARVO", "ARVO", {5, 4}, false, k_Error_BadDeviceName, {5, 4, 3}},  // "ARV" read
    {"ARVO4", "ARVO4", {5, 4, 3}, false, 0x06020003, {5, 4, 3}},
};

TEST_F(DlgModuleFactoryOnModel, ChecksTheNodesNameByteForByte)
{
    for (const NameCase& c : k_NameCases) {
        m_fake.script.deviceName = c.keyDevice;
        m_nodeName = c.nodeName;
        m_failing = c.failingReads;
        m_reads.clear();
        uint32_t code = 0x5A5A;
        EXPECT_EQ(m_factory.CheckDeviceName(m_key, m_stack, &code), c.passes) << c.keyDevice << " " << c.nodeName;
        EXPECT_EQ(code, c.code) << c.keyDevice << " " << c.nodeName;
        EXPECT_EQ(m_reads, c.reads) << c.keyDevice << " " << c.nodeName;
    }
}

TEST_F(DlgModuleFactoryOnModel, AnUnknownKeyHandleFailsWithTheModelsCode)
{
    uint32_t code = 0;
    EXPECT_FALSE(m_factory.CheckDeviceName(m_key + 100, m_stack, &code));
    EXPECT_EQ(code, k_Error_HandleNotValid);
    EXPECT_TRUE(m_reads.empty());
}

TEST_F(DlgModuleFactoryOnModel, ChoosesEtherCatOnlyForFieldbusWordTwo)
{
    const struct {
        int word;
        const char* stack;
    } cases[] = {{2, "EtherCAT-CoE"}, {1, "CANopen"}, {0, "CANopen"}, {-1, "CANopen"}};
    for (const auto& c : cases) {
        m_fieldbus = c.word;
        std::string name;
        EXPECT_EQ(m_factory.GetFieldbusProtocolStackName(m_key, m_stack, &name), c.word >= 0);
        EXPECT_EQ(name, c.stack) << c.word;
    }
}

TEST_F(DlgModuleFactoryOnModel, HasAnAdjustmentForTheThreeFamiliesOnly)
{
    EXPECT_NE(dynamic_cast<CArvo4ApplicationAdjustment*>(m_factory.CreateApplicationAdjustment("ARVO4").get()), nullptr);
    EXPECT_NE(dynamic_cast<CArvo2ApplicationAdjustment*>(m_factory.CreateApplicationAdjustment("ARVO2").get()), nullptr);
    EXPECT_NE(dynamic_cast<CArvoApplicationAdjustment*>(m_factory.CreateApplicationAdjustment("ARVO").get()), nullptr);
    EXPECT_EQ(m_factory.CreateApplicationAdjustment("ORBIK"), nullptr);
    EXPECT_EQ(m_factory.CreateApplicationAdjustment("arvo4"), nullptr);
}

TEST_F(DlgModuleFactoryOnModel, ListsOneAdjustmentPerManagerAndOwnsIt)
{
    const auto* manager = reinterpret_cast<const CParameterExportImportManager*>(&m_key);
    EXPECT_TRUE(m_factory.AddApplicationAdjustment(manager, m_factory.CreateApplicationAdjustment("ARVO4")));
    EXPECT_FALSE(m_factory.AddApplicationAdjustment(manager, m_factory.CreateApplicationAdjustment("ARVO2")));
    EXPECT_NE(dynamic_cast<CArvo4ApplicationAdjustment*>(m_factory.RemoveApplicationAdjustment(manager).get()), nullptr);
    EXPECT_EQ(m_factory.RemoveApplicationAdjustment(manager), nullptr);
    // One left listed is freed with the factory (the sanitizer would report a leak).
    EXPECT_TRUE(m_factory.AddApplicationAdjustment(manager, m_factory.CreateApplicationAdjustment("ARVO")));
}

TEST_F(DlgModuleFactoryOnModel, FirmwareManagersFollowTheFamilyTable)
{
    const struct {
        const char* keyDevice;
        const char* nodeName;
        uint32_t mode;
        uint32_t code;
    } cases[] = {
        {"ARVO", "ARVO", 1, k_Error_FunctionNotSupported},
        {"ARVO4", "ARVO2", 1, k_Error_BadDeviceName},
        // Recovery goes on after the failed check; no family's manager is built yet.
        {"ARVO2", "xx", 2, k_Error_FunctionNotSupported},
        {"ARVO2", "xx", 1, k_Error_BadDeviceName},
    };
    for (const auto& c : cases) {
        m_fake.script.deviceName = c.keyDevice;
        m_nodeName = c.nodeName;
        uint32_t code = 0;
        EXPECT_EQ(m_factory.CreateFirmwareDownloadManager(m_key, m_stack, c.mode, &code), nullptr);
        EXPECT_EQ(code, c.code) << c.keyDevice << " " << c.mode;
    }
}

TEST_F(DlgModuleFactoryOnModel, BindsTheRecorderDialogManagerToTheFirstKeyHandle)
{
    CRecorderCmdDlgManager* manager = m_factory.GetRecorderCmdDlgManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetRecorderCmdManager(), m_moduleFactory->GetRecorderCmdManager(m_key));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(manager->GetKeyHandle()), m_key);
}

TEST(DlgModuleFactory, WithoutModelMakesNothingAndWritesNoCode)
{
    CDlgModuleFactory factory;
    factory.Init(nullptr, 1);
    uint32_t code = 0x5A5A;
    CLayerParameterStack stack;
    EXPECT_EQ(factory.CreateFirmwareDownloadManager(1, stack, 1, &code), nullptr);
    EXPECT_FALSE(factory.CheckDeviceName(1, stack, &code));
    EXPECT_EQ(factory.CreateApplicationAdjustment("ARVO4"), nullptr);
    EXPECT_EQ(code, 0x5A5Au);
    ASSERT_NE(factory.GetRecorderCmdDlgManager(), nullptr);
    EXPECT_EQ(factory.GetRecorderCmdDlgManager()->GetRecorderCmdManager(), nullptr);
}

TEST(DlgModuleFactory, IsBuiltOnceAndReleasedWithTheModuleFactory)
{
    CFakeModelScope fake;
    const auto first = GetDllApp().GetDlgModuleFactory(7);
    EXPECT_EQ(GetDllApp().GetDlgModuleFactory(8), first);
    EXPECT_EQ(first->GetModuleFactory(), GetDllApp().GetModuleFactory().get());
    GetDllApp().DeleteFactories();
    EXPECT_FALSE(GetDllApp().HasModuleFactory());
    EXPECT_NE(GetDllApp().GetDlgModuleFactory(9), first);
}

}  // namespace
}  // namespace arvo::test
