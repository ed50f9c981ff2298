// tests/api/DlgModuleFactoryTest.cpp
//
// The dialog module factory on a scripted model: the device-name check by object 0x1008 (5, 4,
// then 3 bytes, byte-exact), the fieldbus choice by object 0x2010 on an "ARVO4", the per-family
// table of adjustments and firmware download managers, and its place beside the module factory.

#include "api/DlgModuleFactory.h"
#include "api/FakeCommunicationModel.h"
#include "core/ErrorCodes.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo2FirmwareDownloadManager.h"
#include "firmware/download/Arvo4FirmwareDownloadManager.h"
#include "firmware/download/FirmwareDownloadManager.h"
#include "firmware/package/ApplicationAdjustment.h"
#include "paramexport/ParameterExportImportManager.h"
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

TEST_F(DlgModuleFactoryOnModel, AnExportImportManagerHasItsFamilysAdjustmentListedForItsRun)
{
    const struct {
        const char* keyDevice;
        int fieldbusWord;
        bool made;
        uint32_t code;
        int32_t objectDictionaryWanted;  // ARVO4 only
    } cases[] = {
        {"ARVO4", 1, true, 0, 1},
        {"ARVO4", 2, true, 0, 0},  // "EtherCAT-CoE": the slave information instead
        {"ARVO4", -1, true, 0, 1},
        {"ARVO2", -1, true, 0, -1},
        {"ARVO", -1, true, 0, -1},
        {"ORBIK", -1, false, k_Error_Internal, -1},  // the name check passes, no adjustment
    };
    for (const auto& c : cases) {
        m_fake.script.deviceName = c.keyDevice;
        m_nodeName = c.keyDevice;
        m_fieldbus = c.fieldbusWord;
        uint32_t code = 0x5A5A;
        std::unique_ptr<CParameterExportImportManager> manager = m_factory.CreateExportImportManager(m_key, m_stack, &code);
        EXPECT_EQ(manager != nullptr, c.made) << c.keyDevice;
        EXPECT_EQ(code, c.code) << c.keyDevice;
        EXPECT_EQ(m_factory.GetAdjustmentCount(), c.made ? 1u : 0u) << c.keyDevice;
        if (manager && c.objectDictionaryWanted >= 0) {
            std::unique_ptr<CApplicationAdjustment> listed = m_factory.RemoveApplicationAdjustment(manager.get());
            const auto* arvo4 = dynamic_cast<CArvo4ApplicationAdjustment*>(listed.get());
            ASSERT_NE(arvo4, nullptr);
            EXPECT_EQ(arvo4->GetObjectDictionaryWanted(), c.objectDictionaryWanted) << c.fieldbusWord;
            EXPECT_EQ(arvo4->GetSlaveInformationWanted(), 1 - c.objectDictionaryWanted) << c.fieldbusWord;
            EXPECT_TRUE(m_factory.AddApplicationAdjustment(manager.get(), std::move(listed)));
        }
        m_factory.DeleteExportImportManager(std::move(manager));
        EXPECT_EQ(m_factory.GetAdjustmentCount(), 0u);
    }
}

TEST_F(DlgModuleFactoryOnModel, NoExportImportManagerForANodeOfAnotherName)
{
    m_nodeName = "ARVO2";
    uint32_t code = 0;
    EXPECT_EQ(m_factory.CreateExportImportManager(m_key, m_stack, &code), nullptr);
    EXPECT_EQ(code, k_Error_BadDeviceName);
    EXPECT_EQ(m_factory.CreateExportImportManager(m_key + 100, m_stack, &code), nullptr);
    EXPECT_EQ(code, k_Error_HandleNotValid);
    EXPECT_EQ(m_factory.GetAdjustmentCount(), 0u);
}

TEST_F(DlgModuleFactoryOnModel, FirmwareManagersFollowTheFamilyTable)
{
    enum class EManager { None, Arvo4, Arvo2 };
    const struct {
        const char* keyDevice;
        const char* nodeName;
        int32_t mode;
        EManager manager;
        uint32_t code;
    } cases[] = {
        {"ARVO", "ARVO", 1, EManager::None, k_Error_FunctionNotSupported},
        {"ARVO4", "ARVO4", 1, EManager::Arvo4, 0},
        {"ARVO4", "ARVO2", 1, EManager::None, k_Error_BadDeviceName},
        {"ARVO2", "ARVO2", 1, EManager::Arvo2, 0},
        // Recovery goes on after the failed check, with the check's code kept.
        {"ARVO2", "xx", 2, EManager::Arvo2, k_Error_BadDeviceName},
        {"ARVO2", "xx", 1, EManager::None, k_Error_BadDeviceName},
    };
    for (const auto& c : cases) {
        m_fake.script.deviceName = c.keyDevice;
        m_nodeName = c.nodeName;
        uint32_t code = 0;
        const std::unique_ptr<CFirmwareDownloadManager> manager =
            m_factory.CreateFirmwareDownloadManager(m_key, m_stack, c.mode, &code);
        const EManager made = dynamic_cast<CArvo4FirmwareDownloadManager*>(manager.get()) != nullptr ? EManager::Arvo4
                              : dynamic_cast<CArvo2FirmwareDownloadManager*>(manager.get()) != nullptr
                                  ? EManager::Arvo2
                                  : EManager::None;
        EXPECT_EQ(made, c.manager) << c.keyDevice << " " << c.nodeName << " " << c.mode;
        EXPECT_EQ(code, c.code) << c.keyDevice << " " << c.nodeName << " " << c.mode;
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
