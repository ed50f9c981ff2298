// tests/ui/SearchCommunicationTest.cpp
// The communication search dialogs and their workers against a recording manager: the order of
// the candidates, the scope, the messages of a run and what stays open afterwards.

#include "vcs/VirtualCommandSet_ManagerBase.h"
#include "core/Command_VCS_Device.h"
#include "platform/UiHook.h"
#include "ui/model/SearchCommunicationDlg.h"
#include "ui/model/SearchCommunicationWholeCanIdRangeDlg.h"
#include "ui/model/SearchSubCommunicationThread.h"

#include <gtest/gtest.h>

#include <array>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using SearchCommunicationNames = std::array<std::string, 5>;

// Paths by their five names; opening one gives a new key handle, a probe answers on the paths
// (and node ids) set to answer. Every call that changes a path is written to the log.
class CRecordingManager final : public CVirtualCommandSet_ManagerBase {
public:
    CRecordingManager() : CVirtualCommandSet_ManagerBase(4711) {}

    std::vector<std::string> virtualDevices{"VAVAD 2"};
    std::vector<std::string> devices{"ARVO4"};
    std::vector<std::string> stacks{"DRAVO SERIAL V2"};
    std::vector<std::string> interfaces{"USB"};
    std::vector<std::string> ports{"USB0"};
    std::vector<uint32_t> baudrates{9600, 57600, 115200, 1000000};
    std::set<std::string> refusedPorts;       // OpenDevice fails
    std::set<uint32_t> answeringBaudrates;    // the probe succeeds at these rates
    std::set<uint8_t> answeringNodes;         // ... and, when scanning, at these nodes
    std::function<void()> onProbe;            // runs at each probe
    std::vector<std::string> log;

    struct SOpen {
        SearchCommunicationNames names;
        uint32_t baudrate = 0;
        uint32_t timeoutMs = 0;
    };
    std::map<uint64_t, SOpen> open;

    uint64_t Open(const SearchCommunicationNames& names, uint32_t baudrate, uint32_t timeoutMs)
    {
        open[++m_last] = {names, baudrate, timeoutMs};
        return m_last;
    }

    uint64_t OpenDevice(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                        const std::string& e, CErrorInfo*) override
    {
        log.push_back("open " + e);
        if (refusedPorts.count(e) != 0)
            return 0;
        return Open({a, b, c, d, e}, 0, 0);
    }
    bool CloseDevice(uint64_t keyHandle, CErrorInfo*) override
    {
        log.push_back("close " + std::to_string(keyHandle));
        return open.erase(keyHandle) != 0;
    }
    bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool onlyIfChanged,
                                  CErrorInfo*) override
    {
        log.push_back("set " + std::to_string(keyHandle) + " " + std::to_string(baudrate) +
                      (onlyIfChanged ? " if changed" : ""));
        auto path = open.find(keyHandle);
        if (path == open.end())
            return false;
        path->second.baudrate = baudrate;
        path->second.timeoutMs = timeoutMs;
        return true;
    }
    bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs, CErrorInfo*) override
    {
        auto path = open.find(keyHandle);
        if (path == open.end())
            return false;
        baudrate = path->second.baudrate;
        timeoutMs = path->second.timeoutMs;
        return true;
    }
    bool Name(uint64_t keyHandle, size_t level, std::string& name)
    {
        auto path = open.find(keyHandle);
        if (path == open.end())
            return false;
        name = path->second.names[level];
        return true;
    }
    bool GetVirtualDeviceName(uint64_t k, std::string& n, CErrorInfo*) override { return Name(k, 0, n); }
    bool GetDeviceName(uint64_t k, std::string& n, CErrorInfo*) override { return Name(k, 1, n); }
    bool GetProtocolStackName(uint64_t k, std::string& n, CErrorInfo*) override { return Name(k, 2, n); }
    bool GetInterfaceName(uint64_t k, std::string& n, CErrorInfo*) override { return Name(k, 3, n); }
    bool GetPortName(uint64_t k, std::string& n, CErrorInfo*) override { return Name(k, 4, n); }

    bool GetVirtualDeviceNameSelection(std::vector<std::string>* names, CErrorInfo*) override
    {
        *names = virtualDevices;
        return true;
    }
    bool GetDeviceNameSelection(const std::string&, std::vector<std::string>* names, CErrorInfo*) override
    {
        *names = devices;
        return true;
    }
    bool GetProtocolStackNameSelection(const std::string&, const std::string&, std::vector<std::string>* names,
                                       CErrorInfo*) override
    {
        *names = stacks;
        return true;
    }
    bool GetInterfaceNameSelection(const std::string&, const std::string&, const std::string&,
                                   std::vector<std::string>* names, CErrorInfo*) override
    {
        *names = interfaces;
        return true;
    }
    bool GetPortNameSelection(const std::string&, const std::string&, const std::string&, const std::string&,
                              std::vector<std::string>* names, CErrorInfo*) override
    {
        *names = ports;
        return true;
    }
    bool GetBaudrateSelection(const std::string&, const std::string&, const std::string&, const std::string&,
                              const std::string&, std::vector<uint32_t>* rates, CErrorInfo*) override
    {
        *rates = baudrates;
        return true;
    }
    bool GetProtocolStackSettingsByNames(const std::string&, const std::string&, const std::string&,
                                         const std::string&, uint32_t& baudrate, uint32_t& timeoutMs,
                                         CErrorInfo*) override
    {
        baudrate = 115200;
        timeoutMs = 500;
        return true;
    }

    bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t) override
    {
        auto path = open.find(keyHandle);
        if (path == open.end())
            return false;
        uint8_t node = 0;
        static_cast<void>(command->GetLayerParameterStack().GetParameterData(3, "NodeId", &node, sizeof node));
        if (command->GetCommandId() == 0xD0003) {
            const char name[8] = {'A', 'R', 'V', 'O', '4', 'x', 'y', 'z'};  // not zero-terminated
            static_cast<void>(command->SetReturnParameterData(0, name, 5));
            return true;
        }
        log.push_back("probe " + std::to_string(path->second.baudrate) + " node " + std::to_string(node));
        if (onProbe)
            onProbe();
        return answeringBaudrates.count(path->second.baudrate) != 0 &&
               (answeringNodes.empty() || answeringNodes.count(node) != 0);
    }

private:
    uint64_t m_last = 0;
};

struct SRun {
    std::vector<std::string> log;
    std::vector<CSearchCommunicationDlg::SMessage> messages;
    uint64_t keyHandle = 0;
    bool found = false;
    uint16_t nodeId = 0;
};

template <class Dialog>
SRun RunSearch(CRecordingManager& manager, uint64_t keyHandle, const SearchCommunicationNames& scope = {},
               std::function<void(Dialog&)> prepare = {})
{
    Dialog dialog;
    CCommand_VCS_Device probe(0x40002);
    dialog.Init(&manager, keyHandle, &probe, "Searching communication", 3);
    dialog.SetSearchScope(scope);
    dialog.SetSettleTime(std::chrono::milliseconds(0));
    if (prepare)
        prepare(dialog);
    manager.log.clear();
    EXPECT_EQ(dialog.DoModal(), k_IdOk);
    return {manager.log, dialog.GetHandledMessages(), dialog.GetKeyHandle(), dialog.IsFound(), dialog.GetNodeId()};
}

std::vector<std::string> Ids(const std::vector<CSearchCommunicationDlg::SMessage>& messages)
{
    std::vector<std::string> ids;
    for (const auto& message : messages)
        ids.push_back(std::to_string(message.id) + ":" + std::to_string(message.wParam) + ":" +
                      std::to_string(message.lParam));
    return ids;
}

TEST(SearchCandidateOrder, MoveNameToFrontMatchesWithoutCaseAndKeepsTheRest)
{
    struct SCase {
        std::vector<std::string> names;
        std::string name;
        std::vector<std::string> expected;
    } cases[] = {
        {{"RS232", "USB", "CAN"}, "usb", {"USB", "RS232", "CAN"}},
        {{"RS232", "USB", "CAN"}, "", {"RS232", "USB", "CAN"}},
        {{"RS232", "USB", "CAN"}, "LAN", {"RS232", "USB", "CAN"}},
        {{"a", "B", "b"}, "b", {"B", "a", "b"}},
    };
    for (auto& c : cases) {
        CSearchCommunicationDlg::MoveNameToFront(c.names, c.name);
        EXPECT_EQ(c.names, c.expected) << c.name;
    }
}

TEST(SearchCandidateOrder, CurrentBaudRateFirstThenDescendingOrInTheManagersOrder)
{
    struct SCase {
        bool wholeCanIdRange;
        std::vector<uint32_t> offered;
        uint32_t current;
        std::vector<uint32_t> expected;
    } cases[] = {
        {false, {9600, 57600, 115200, 1000000}, 115200, {115200, 1000000, 57600, 9600}},
        {false, {9600, 57600, 115200, 1000000}, 0, {1000000, 115200, 57600, 9600}},
        {true, {9600, 1000000, 115200}, 115200, {115200, 9600, 1000000}},
    };
    for (const auto& c : cases) {
        CRecordingManager manager;
        manager.baudrates = c.offered;
        const uint64_t current = c.current != 0 ? manager.Open({"VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "USB0"},
                                                               c.current, 500)
                                                : 0;
        std::vector<uint32_t> order;
        auto collect = [&](CSearchCommunicationDlg& dialog) {
            dialog.BuildCandidates();
            for (const auto& candidate : dialog.GetCandidates())
                order.push_back(candidate->m_baudrate);
        };
        if (c.wholeCanIdRange)
            RunSearch<CSearchCommunicationWholeCanIdRangeDlg>(manager, current, {}, collect);
        else
            RunSearch<CSearchCommunicationDlg>(manager, current, {}, collect);
        EXPECT_EQ(order, c.expected);
    }
}

TEST(SearchCandidateOrder, CurrentPathFirstAtEveryLevel)
{
    CRecordingManager manager;
    manager.interfaces = {"RS232", "USB"};
    manager.ports = {"USB0", "usb1"};
    manager.baudrates = {115200};
    const uint64_t current = manager.Open({"VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "usb", "USB1"}, 115200, 500);
    std::vector<std::string> order;
    RunSearch<CSearchCommunicationDlg>(manager, current, {}, [&](CSearchCommunicationDlg& dialog) {
        dialog.BuildCandidates();
        for (const auto& candidate : dialog.GetCandidates())
            order.push_back(candidate->m_interfaceName + "/" + candidate->m_portName);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"USB/usb1", "USB/USB0", "RS232/usb1", "RS232/USB0"}));
}

TEST(SearchCommunication, EmptyListReopensTheInitialPathAndReportsNotFound)
{
    CRecordingManager manager;
    manager.baudrates = {};
    const uint64_t start = manager.Open({"VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "USB0"}, 57600, 300);
    const SRun run = RunSearch<CSearchCommunicationDlg>(manager, start);
    EXPECT_EQ(run.log, (std::vector<std::string>{"close 1", "open USB0", "set 2 57600 if changed"}));
    EXPECT_EQ(Ids(run.messages), (std::vector<std::string>{"1026:0:0"}));
    EXPECT_FALSE(run.found);
    EXPECT_EQ(run.keyHandle, 2u);
    EXPECT_EQ(manager.open.at(2).timeoutMs, 300u);
}

TEST(SearchCommunication, WithoutStartingHandleNothingStaysOpenWhenNothingAnswers)
{
    CRecordingManager manager;
    manager.baudrates = {115200, 9600};
    const SRun run = RunSearch<CSearchCommunicationDlg>(manager, 0);
    EXPECT_EQ(run.log, (std::vector<std::string>{"open USB0", "set 1 115200 if changed", "probe 115200 node 0",
                                                 "set 1 9600 if changed", "probe 9600 node 0", "close 1"}));
    EXPECT_EQ(Ids(run.messages), (std::vector<std::string>{"1025:0:0", "1025:1:0", "1026:0:0"}));
    EXPECT_EQ(run.keyHandle, 0u);
    EXPECT_TRUE(manager.open.empty());
}

TEST(SearchCommunication, CaseOnlyDifferencesReuseThePathAndAFailedOpenIsRetried)
{
    CRecordingManager manager;
    manager.ports = {"USB0", "usb0", "COM9", "usb0"};
    manager.baudrates = {9600};
    manager.refusedPorts = {"COM9"};
    manager.answeringBaudrates = {};
    const SRun run = RunSearch<CSearchCommunicationDlg>(manager, 0);
    EXPECT_EQ(run.log, (std::vector<std::string>{"open USB0", "set 1 9600 if changed", "probe 9600 node 0",
                                                 "set 1 9600 if changed", "probe 9600 node 0", "close 1",
                                                 "open COM9", "open usb0", "set 2 9600 if changed",
                                                 "probe 9600 node 0", "close 2"}));
}

TEST(SearchCommunication, FindLeavesThePathOpenAndTheResultTextNamesIt)
{
    CRecordingManager manager;
    manager.baudrates = {115200, 9600};
    manager.answeringBaudrates = {9600};
    std::vector<std::string> shown;
    const MessageDialogHandler previous =
        SetMessageDialogHandler([&](int, const MessageDialogText& text) { shown.push_back(text.main); return 1; });
    CSearchCommunicationDlg dialog;
    CCommand_VCS_Device probe(0x40002);
    dialog.Init(&manager, 0, &probe, "Searching communication", 2);
    dialog.SetSettleTime(std::chrono::milliseconds(0));
    EXPECT_EQ(dialog.DoModal(), k_IdOk);
    SetMessageDialogHandler(previous);
    EXPECT_TRUE(dialog.IsFound());
    EXPECT_EQ(dialog.GetKeyHandle(), 1u);
    EXPECT_EQ(manager.open.at(1).baudrate, 9600u);
    const std::string expected =
        "Correct communication setting found.\n\n   Device\t\tARVO4\n   Protocol\tDRAVO SERIAL V2\n"
        "   Interface\tUSB\n   Port\t\tUSB0\n   Baudrate\t9600 bps\n   Timeout\t500 ms\n";
    EXPECT_EQ(shown, (std::vector<std::string>{expected}));
}

TEST(SearchWholeCanIdRange, ScansNodesOneTo127AndTakesTheNodeThatNamesThePathsDevice)
{
    CRecordingManager manager;
    manager.stacks = {"CANopen", "canopen"};
    manager.baudrates = {1000000};
    manager.answeringBaudrates = {1000000};
    manager.answeringNodes = {5};
    const SRun run = RunSearch<CSearchCommunicationWholeCanIdRangeDlg>(manager, 0, {"", "ARVO4", "CANopen", "", ""});
    EXPECT_TRUE(run.found);
    EXPECT_EQ(run.nodeId, 5u);
    EXPECT_EQ(Ids(run.messages), (std::vector<std::string>{"1027:0:0", "1025:0:0", "1027:1:0", "1027:2:0", "1027:3:0",
                                                           "1027:4:0", "1027:5:0", "1026:1:5"}));
}

TEST(SearchWholeCanIdRange, ScopeIsExactAndOtherStacksAreProbedOnceAtNodeZero)
{
    CRecordingManager manager;
    manager.stacks = {"CANopen", "canopen"};
    manager.baudrates = {1000000};
    const SRun run = RunSearch<CSearchCommunicationWholeCanIdRangeDlg>(manager, 0, {"", "", "canopen", "", ""});
    EXPECT_EQ(run.log, (std::vector<std::string>{"open USB0", "set 1 1000000 if changed", "probe 1000000 node 0",
                                                 "close 1"}));
    EXPECT_FALSE(run.found);
}

TEST(SearchWholeCanIdRange, StopDuringTheNodeScanEndsAfterTheNodeBeingProbed)
{
    CRecordingManager manager;
    manager.stacks = {"CANopen"};
    manager.baudrates = {1000000, 500000};
    CSearchCommunicationWholeCanIdRangeDlg* running = nullptr;
    int probes = 0;
    manager.onProbe = [&] {
        if (++probes == 3)
            running->StopSearch();  // what Exit does; on the worker thread it only asks
    };
    const SRun run = RunSearch<CSearchCommunicationWholeCanIdRangeDlg>(
        manager, 0, {}, [&](CSearchCommunicationWholeCanIdRangeDlg& dialog) { running = &dialog; });
    EXPECT_EQ(probes, 3);
    EXPECT_FALSE(run.found);
    EXPECT_EQ(run.messages.back().id, k_MsgSearchFinished);
    EXPECT_EQ(run.messages.back().wParam, 0u);
    EXPECT_TRUE(manager.open.empty());
}

}  // namespace
}  // namespace arvo::test

namespace arvo::test {
namespace {

// The sub-device worker's side of its dialog: a gateway that takes some rates and nodes that
// answer at one rate.
class CScriptedGateway final : public CSubSearchThreadDialog {
public:
    std::set<uint32_t> refusedRates;
    uint32_t answeringRate = 0;
    uint8_t answeringNode = 0;
    uint32_t rate = 2;
    std::vector<std::string> log;

    void PostMessage(uint32_t id, uint64_t wParam, int64_t lParam) override
    {
        log.push_back(std::to_string(id) + ":" + std::to_string(wParam) + ":" + std::to_string(lParam));
        if (id == k_MsgSearchStep)
            ended.set_value();
    }
    std::promise<void> ended;  // the worker's last message
    bool SetGatewayBitRate(uint32_t bitRate) override
    {
        log.push_back("rate " + std::to_string(bitRate));
        if (refusedRates.count(bitRate) != 0)
            return false;
        rate = bitRate;
        return true;
    }
    bool GetObject(uint8_t nodeId, uint16_t, uint8_t, void*, uint32_t) override
    {
        return rate == answeringRate && nodeId == answeringNode;
    }
    bool RestoreGatewayBitRate() override
    {
        log.push_back("restore");
        rate = 2;
        return true;
    }
};

std::vector<std::string> RunSubSearch(CScriptedGateway& gateway)
{
    CRecordingManager manager;
    CSearchSubCommunicationThread worker;
    worker.SetDialog(&gateway);
    worker.SetManager(&manager);
    worker.SetBitRates({2, 3});
    worker.SetNodeIds({1, 5});
    worker.SetSettleTime(std::chrono::milliseconds(0));
    EXPECT_TRUE(worker.Start());
    EXPECT_EQ(gateway.ended.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    worker.Stop();
    return gateway.log;
}

TEST(SearchSubCommunication, MessageSequences)
{
    struct SCase {
        const char* what;
        std::set<uint32_t> refused;
        uint32_t answeringRate;
        std::vector<std::string> expected;
    } cases[] = {
        {"node 5 at the second rate stays there",
         {},
         3,
         {"rate 2", "1025:0:2", "2:1:1", "2:2:5", "rate 3", "1025:3:3", "2:4:1", "2:5:5", "1027:1:5"}},
        {"no node sets the rate back",
         {},
         0,
         {"rate 2", "1025:0:2", "2:1:1", "2:2:5", "rate 3", "1025:3:3", "2:4:1", "2:5:5", "restore", "1027:0:5"}},
        {"a refused rate ends after one 1025 and restores", {2}, 3, {"rate 2", "1025:0:2", "restore", "1027:0:0"}},
    };
    for (const auto& c : cases) {
        CScriptedGateway gateway;
        gateway.refusedRates = c.refused;
        gateway.answeringRate = c.answeringRate;
        gateway.answeringNode = 5;
        EXPECT_EQ(RunSubSearch(gateway), c.expected) << c.what;
    }
}

TEST(SearchSubCommunication, ARefusedRateStillWaitsTheSettleTimeBeforeItsMessage)
{
    CScriptedGateway gateway;
    gateway.refusedRates = {2};
    CRecordingManager manager;
    CSearchSubCommunicationThread worker;
    worker.SetDialog(&gateway);
    worker.SetManager(&manager);
    worker.SetBitRates({2, 3});
    worker.SetNodeIds({1});
    constexpr auto k_Settle = std::chrono::milliseconds(200);
    worker.SetSettleTime(k_Settle);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(worker.Start());
    ASSERT_EQ(gateway.ended.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_GE(std::chrono::steady_clock::now() - start, k_Settle);
    worker.Stop();
    EXPECT_EQ(gateway.log, (std::vector<std::string>{"rate 2", "1025:0:2", "restore", "1027:0:0"}));
}

}  // namespace
}  // namespace arvo::test

namespace arvo::test {
namespace {

struct SRowCase {
    const char* what;
    bool wholeCanIdRange;
    int mode;
    SearchCommunicationNames scope;
    std::vector<std::string> labels;  // the shown rows from row 0 down; the others hidden
    int shrinkPixels;
};

// What the window shows of the search: the searched levels as rows, the baud rate and timeout,
// and the window shortened for the rows not used.
TEST(SearchDialogRows, SearchedLevelsFromTheTopAndTheWindowShortenedForTheRest)
{
    const std::vector<std::string> all{"Device", "ProtocolStack", "Interface", "Port", "Baudrate", "Timeout"};
    const SRowCase cases[] = {
        {"all five names empty", false, 0, {}, all, 15},
        {"only the device given", false, 0, {"", "ARVO4"}, {"ProtocolStack", "Interface", "Port", "Baudrate", "Timeout"}, 30},
        {"device to port given", false, 0, {"", "ARVO4", "DRAVO SERIAL V2", "USB", "USB0"}, {"Baudrate", "Timeout"}, 75},
        {"a stack below an empty device is searched", false, 0, {"", "", "DRAVO SERIAL V2"}, all, 15},
        {"hidden, shortened all the same", false, 3, {"", "ARVO4"}, {"ProtocolStack", "Interface", "Port", "Baudrate", "Timeout"}, 30},
        {"whole range, all empty: six rows, not shortened", true, 0, {}, all, 0},
        {"whole range, device given", true, 1, {"", "ARVO4"}, {"ProtocolStack", "Interface", "Port", "Baudrate", "Timeout"}, 15},
        {"whole range, device to port given", true, 0, {"", "ARVO4", "DRAVO SERIAL V2", "USB", "USB0"}, {"Baudrate", "Timeout"}, 60},
        {"whole range hidden: nothing written", true, 2, {"", "ARVO4"}, {"Device", "ProtocolStack", "Interface", "Port", "Baudrate", "Timeout", "Node-ID"}, 0},
    };
    for (const SRowCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingManager manager;
        manager.baudrates = {9600};
        std::unique_ptr<CSearchCommunicationDlg> dialog;
        if (c.wholeCanIdRange)
            dialog = std::make_unique<CSearchCommunicationWholeCanIdRangeDlg>();
        else
            dialog = std::make_unique<CSearchCommunicationDlg>();
        CCommand_VCS_Device probe(0x40002);
        dialog->Init(&manager, 0, &probe, "", c.mode);
        dialog->SetSearchScope(c.scope);
        dialog->SetSettleTime(std::chrono::milliseconds(0));
        const MessageDialogHandler previous = SetMessageDialogHandler([](int, const MessageDialogText&) { return 1; });
        EXPECT_EQ(dialog->DoModal(), k_IdOk);
        SetMessageDialogHandler(previous);
        const CSearchDialogDisplay& display = dialog->GetDisplay();
        std::vector<std::string> shown;
        for (const CSearchDialogDisplay::SRow& row : display.GetRows()) {
            if (row.visible)
                shown.push_back(row.label);
        }
        EXPECT_EQ(shown, c.labels);
        EXPECT_EQ(display.m_shrinkPixels, c.shrinkPixels);
        EXPECT_EQ(display.GetTitle(), "Searching communication ...");
        if (c.labels.size() < 7) {
            EXPECT_EQ(display.GetRows()[c.labels.size() - 2].value, "9600 bps");
            EXPECT_EQ(display.GetRows()[c.labels.size() - 1].value, "500 ms");
        }
    }
}

TEST(SearchDialogRows, ProgressStandsAtTheCandidateTriedAndFullAtTheEnd)
{
    CRecordingManager manager;
    manager.baudrates = {9600, 57600, 115200};
    manager.answeringBaudrates = {57600};
    CSearchCommunicationDlg dialog;
    CCommand_VCS_Device probe(0x40002);
    dialog.Init(&manager, 0, &probe, "Looking", 0);
    dialog.SetSettleTime(std::chrono::milliseconds(0));
    EXPECT_EQ(dialog.DoModal(), k_IdOk);
    EXPECT_EQ(dialog.GetDisplay().m_progressRange, 3);
    EXPECT_EQ(dialog.GetDisplay().m_progressPosition, 3);
    EXPECT_EQ(dialog.GetDisplay().GetTitle(), "Looking");
    // Descending order: 115200, 57600, 9600; the find was the second candidate.
    EXPECT_EQ(dialog.GetDisplay().GetRows()[4].value, "57600 bps");
}

}  // namespace
}  // namespace arvo::test
