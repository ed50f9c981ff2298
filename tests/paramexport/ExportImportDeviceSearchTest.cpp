// tests/paramexport/ExportImportDeviceSearchTest.cpp
// The wrapper finds a device again that stopped answering: a simulated ARVO4 on a pseudo-terminal
// whose node id is a setting goes back to its default node id when its defaults are restored, and
// the communication search of the library's model finds it on the key handle's path.

#include "api/CommunicationModel.h"
#include "api/CommunicationModelDeviceSearch.h"
#include "api/LayerWiring.h"
#include "ui/model/SearchDialogs.h"
#include "api/VirtualCommandSet_Manager.h"
#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/CANopenSimSession.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ExportImportDeviceSearch.h"
#include "sim/Arvo4Device.h"
#include "sim/SimulatedDevice.h"
#include "support/NoPauseArvo4Gateway.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint8_t k_ConfiguredNode = 5;
constexpr uint8_t k_DefaultNode = 1;  // the device's default, and the key handle's own node id
constexpr uint8_t k_SilentNode = 7;   // no device answers there
constexpr uint16_t k_NodeIdObject = 0x2000;

// One call of the search as the wrapper made it.
struct SSearchCall {
    std::string form;  // "key handle" or "current"
    uint64_t keyHandle = 0;
    size_t probeParameterSets = 0;
    std::string title;
    std::vector<std::string> names;
    int mode = 0;
};

// Records each call and hands it to the search of the library's model, or answers `answer`
// with the key handle `settlesOn` when it has none.
class CRecordingSearch final : public CExportImportDeviceSearch {
public:
    explicit CRecordingSearch(CCommunicationModel* model = nullptr)
    {
        if (model != nullptr)
            m_search = std::make_unique<CCommunicationModelDeviceSearch>(*model);
    }
    bool GetSearchNames(uint64_t keyHandle, SNames& names) override
    {
        if (m_search)
            return m_search->GetSearchNames(keyHandle, names);
        names = {"VD", "ARVO4", "DRAVO SERIAL V2"};
        return true;
    }
    int SearchCommunication(uint64_t& keyHandle, const CLayerParameterStack& probeParameters,
                            const std::string& title, const SNames& names, int mode) override
    {
        calls.push_back({"key handle", keyHandle, probeParameters.GetCount(), title, Names(names), mode});
        if (m_search)
            return m_search->SearchCommunication(keyHandle, probeParameters, title, names, mode);
        keyHandle = settlesOn;
        return answer;
    }
    int SearchCurrentCommunication(const std::string& title, const SNames& names, int mode) override
    {
        calls.push_back({"current", 0, 0, title, Names(names), mode});
        return m_search ? m_search->SearchCurrentCommunication(title, names, mode) : answer;
    }

    std::vector<SSearchCall> calls;
    int answer = 0;
    uint64_t settlesOn = 0;

private:
    static std::vector<std::string> Names(const SNames& names)
    {
        return {names.virtualDeviceName, names.deviceName, names.protocolStackName};
    }
    std::unique_ptr<CCommunicationModelDeviceSearch> m_search;
};

// The plain search as far as this test needs it: the starting path, which the library's dialog
// tries first, probed with the model's probe command. (The library's dialog takes its ports from
// the machine's serial device list, which holds no pseudo-terminal.)
class CStartingPathSearchDlg final : public CSearchDialogInterface {
public:
    int Search(const Input& input) override
    {
        std::unique_ptr<CCommandRoot> probe = CloneCommandRoot(*input.probe);
        m_keyHandle = input.keyHandle;
        m_found = input.manager->ExecuteCommand(probe.get(), input.keyHandle, 0);
        return m_found ? 1 : 0;
    }
    uint64_t GetKeyHandle() const override { return m_keyHandle; }
    uint16_t GetNodeId() const override { return 0; }
    bool IsFound() const override { return m_found; }

private:
    uint64_t m_keyHandle = 0;
    bool m_found = false;
};

class WrapperSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallLayerWiring();
        m_previousDialogs = CSearchDialogs::SetCreator([](CSearchDialogs::Kind) {
            return std::unique_ptr<CSearchDialogInterface>(std::make_unique<CStartingPathSearchDlg>());
        });
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(k_ConfiguredNode, 1.0);
        m_sim->WithDevice([](arvosim::CArvo4Device& d) { d.SetNodeIdRestoredWithDefaults(true); });
        ASSERT_TRUE(m_sim->StartOnPty());
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(m_model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", m_sim->PtyPath(), &m_keyHandle,
                                       nullptr));
        m_wrapper.SetCommunicationModel(&m_model);
        m_wrapper.SetDeviceSearch(&m_search);
        m_wrapper.SetKeyHandle(m_keyHandle, StackWithNode(k_ConfiguredNode));
        m_device.SetCommunication(&m_wrapper);
    }
    void TearDown() override
    {
        m_model.CloseAllDevices(nullptr);
        m_sim->Stop();
        CSearchDialogs::SetCreator(m_previousDialogs);
    }
    uint8_t AnsweringNodeId()
    {
        return m_sim->WithDevice([](arvosim::CArvo4Device& d) { return d.NodeId(); });
    }
    // The node id object read at that node over the wrapper's key handle; 0 when none answers.
    uint8_t NodeIdObjectAt(uint8_t nodeId)
    {
        EXPECT_TRUE(m_wrapper.SetLayerParameterStack(StackWithNode(nodeId)));
        uint8_t value = 0;
        uint32_t code = 0;
        const bool read = m_wrapper.ReadObject(k_NodeIdObject, 0, &value, 1, &code) && code == 0;
        m_wrapper.ClearLayerParameterStack();
        return read ? value : 0;
    }

    CScopedTempRegistry m_registry;
    CSearchDialogs::Creator m_previousDialogs;
    // The restore resets the device; its reboot wait passes at once here.
    CScopedCreator<CGatewayFactory_VCS::Creator> m_drive = ScopedNoPauseArvo4Gateway();
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    CCommunicationModel m_model;
    CRecordingSearch m_search{&m_model};
    uint64_t m_keyHandle = 0;
    CExportImportCommunicationWrapper m_wrapper;
    CCANopenParameterDevice m_device;
};

TEST_F(WrapperSearch, ARestoreThatMovesTheDeviceToItsDefaultNodeIdFindsItAgainAndSucceeds)
{
    ASSERT_EQ(NodeIdObjectAt(k_ConfiguredNode), k_ConfiguredNode);
    EXPECT_TRUE(m_device.RestoreDefaultParameters(nullptr, false));
    EXPECT_EQ(AnsweringNodeId(), k_DefaultNode);
    ASSERT_EQ(m_search.calls.size(), 1u);
    const SSearchCall& call = m_search.calls.front();
    EXPECT_EQ(call.form, "key handle");
    EXPECT_EQ(call.keyHandle, m_keyHandle);
    EXPECT_EQ(call.probeParameterSets, 0u) << "the probe goes out with the key handle's own node id";
    EXPECT_EQ(call.title, "Searching Communication");
    EXPECT_EQ(call.names, (std::vector<std::string>{"VAVAD 2", "ARVO4", "DRAVO SERIAL V2"}));
    EXPECT_EQ(call.mode, 1);
    EXPECT_NE(m_wrapper.GetKeyHandle(), 0u);
    EXPECT_EQ(NodeIdObjectAt(k_DefaultNode), k_DefaultNode) << "the key handle found reaches the device";
}

TEST_F(WrapperSearch, ADeviceThatAnswersIsNotSearched)
{
    EXPECT_TRUE(m_wrapper.SearchCommunication(true));
    EXPECT_TRUE(m_search.calls.empty());
}

TEST_F(WrapperSearch, WithoutAKeyHandleTheCurrentDeviceIsSearchedWithItsNames)
{
    ASSERT_TRUE(m_model.SetCurrentKeyHandle(m_keyHandle));
    m_wrapper.SetKeyHandle(0, StackWithNode(k_SilentNode));
    // This model has no layer parameters of its current device to probe with: not found.
    EXPECT_FALSE(m_wrapper.SearchCommunication(false));
    ASSERT_EQ(m_search.calls.size(), 1u);
    EXPECT_EQ(m_search.calls.front().form, "current");
    EXPECT_EQ(m_search.calls.front().title, "Searching Communication");
    EXPECT_EQ(m_search.calls.front().names, (std::vector<std::string>{"VAVAD 2", "ARVO4", "DRAVO SERIAL V2"}));
    EXPECT_EQ(m_search.calls.front().mode, 1);
}

TEST_F(WrapperSearch, ASearchThatLeavesNoPathOpenKeepsTheKeyHandle)
{
    CRecordingSearch nothingFound;
    m_wrapper.SetDeviceSearch(&nothingFound);
    m_wrapper.SetKeyHandle(m_keyHandle, StackWithNode(k_SilentNode));
    EXPECT_FALSE(m_wrapper.SearchCommunication(false));
    ASSERT_EQ(nothingFound.calls.size(), 1u);
    // Key handle 0 would send what follows to the model's current device, whichever that is.
    EXPECT_EQ(m_wrapper.GetKeyHandle(), m_keyHandle);

    nothingFound.answer = 1;
    nothingFound.settlesOn = m_keyHandle + 1;
    EXPECT_TRUE(m_wrapper.SearchCommunication(false));
    EXPECT_EQ(m_wrapper.GetKeyHandle(), m_keyHandle + 1);
}

TEST(WrapperSearchWithoutModel, FailsAtOnceAndSearchesNothing)
{
    CExportImportCommunicationWrapper wrapper;
    CRecordingSearch search;
    search.answer = 1;
    wrapper.SetDeviceSearch(&search);
    EXPECT_FALSE(wrapper.SearchCommunication(true));
    EXPECT_TRUE(search.calls.empty());
    CCANopenParameterDevice device;
    device.SetCommunication(&wrapper);
    EXPECT_FALSE(device.RestoreDefaultParameters(nullptr, false));
}

}  // namespace
}  // namespace arvo::test
