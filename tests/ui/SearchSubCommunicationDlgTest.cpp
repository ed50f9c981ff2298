// tests/ui/SearchSubCommunicationDlgTest.cpp
// The sub-device search dialog against a gateway stand-in: what it reads of the gateway, the
// bit rates and node ids it hands its worker, the result box, the sub-device it opens (or asks for
// by an empty name when no node answered), and an Exit that waits until the worker has set the
// gateway back.

#include "vcs/VirtualCommandSet_ManagerBase.h"
#include "core/CommandRoot.h"
#include "core/LayerParameterStack.h"
#include "platform/UiHook.h"
#include "ui/model/SearchSubCommunicationDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Runs the sub-device search dialog on an in-memory gateway whose answers depend on the node id,
// the object index and its current bit rate. The dialog reads the gateway, probes nodes rate by
// rate and changes the rate through ExecuteCommand, while the manager logs each reset and each
// sub-device opening. The tests compare the dialog's getters with that log, where the order of
// entries shows whether the gateway was set back before something else happened. Each run goes
// through Init, DoModal and OpenFoundSubDevice in that order.
constexpr uint64_t k_Gateway = 0x40001;
constexpr uint64_t k_SubDevice = 0x40003;

// A gateway device with its own node id, bit rate and interface, and nodes behind it that
// answer at one bit rate. The bit rate changes as a device does: written, stored, then reset.
class CGatewayManager final : public CVirtualCommandSet_ManagerBase {
public:
    CGatewayManager() : CVirtualCommandSet_ManagerBase(4712) {}

    uint8_t ownNode = 1;
    uint32_t rate = 2;
    std::string interfaceName = "RS232";
    uint8_t answeringNode = 0;  // 0: none
    uint32_t answeringRate = 3;
    std::string nodeName = std::string(60, 'N');  // longer than the 50 bytes read, no zero
    // Called on the thread that is probing, before a silent node's failure is returned, so a
    // blocking hook holds the search inside that probe.
    std::function<void()> onProbe;
    std::vector<std::string> log;
    // Guards log, because the search's resets and a test's own thread can add lines at the same
    // time.
    std::mutex logMutex;

    bool GetVirtualDeviceName(uint64_t, std::string& n, CErrorInfo*) override { return n = "VAVAD 2", true; }
    bool GetDeviceName(uint64_t, std::string& n, CErrorInfo*) override { return n = "ARVO4", true; }
    bool GetInterfaceName(uint64_t, std::string& n, CErrorInfo*) override { return n = interfaceName, true; }
    // Logs the request before judging it, so a request with an empty device name still leaves a
    // line in the log although it yields handle 0.
    uint64_t OpenSubDevice(const std::string& virtualDevice, const std::string& device, const std::string& stack,
                           uint64_t gateway, CErrorInfo*) override
    {
        Log("open " + virtualDevice + "/" + device + "/" + stack + " on " + std::to_string(gateway));
        return device.empty() ? 0 : k_SubDevice;
    }

    bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t) override
    {
        if (keyHandle != k_Gateway)
            return false;
        // Stays 0 when the command's stack carries no node id at layer 3, and 0 is then treated as
        // the gateway itself.
        uint8_t node = 0;
        static_cast<void>(command->GetLayerParameterStack().GetParameterData(3, "NodeId", &node, sizeof node));
        const bool gateway = node == 0 || node == ownNode;
        switch (command->GetCommandId()) {
        case 0x10001:
            return gateway ? ReadGateway(*command) : ReadNode(*command, node);
        // The object index is not looked at: whatever is written counts as the new bit rate. It
        // changes nothing yet, so probes still see the old rate.
        case 0x10002:
            static_cast<void>(command->GetParameterData(2, &m_written, sizeof m_written));
            return true;
        case 0x10004:
            m_stored = m_written;
            return true;
        // The reset loads the stored value, not the written one. A reset without a store before it
        // would bring back the last stored rate, which is 0 at first and not the 2 that rate
        // starts with.
        case 0x50001:
            rate = m_stored;
            Log("rate " + std::to_string(rate));
            return true;
        default:
            return false;
        }
    }

    void Log(const std::string& line)
    {
        std::lock_guard<std::mutex> guard(logMutex);
        log.push_back(line);
    }

private:
    bool ReadGateway(CCommandRoot& command)
    {
        uint16_t index = 0;
        static_cast<void>(command.GetParameterData(0, &index, sizeof index));
        // Indexed by the distance from 0x2005, so 0x2005 gives 15 and 0x2006 gives 25. Both
        // objects answer whatever interfaceName says, which leaves the choice between them to the
        // dialog.
        const uint32_t timeouts[2] = {15, 25};  // RS232, USB
        switch (index) {
        case 0x2000:
            return command.SetReturnParameterData(0, &ownNode, 1);
        case 0x2001:
            return command.SetReturnParameterData(0, &rate, 4);
        case 0x2005:
        case 0x2006:
            return command.SetReturnParameterData(0, &timeouts[index - 0x2005], 4);
        default:
            return false;
        }
    }
    bool ReadNode(CCommandRoot& command, uint8_t node)
    {
        // A node is silent unless both its id and the gateway's current rate match. With the
        // defaults, node 5 set as answering stays silent at rates 2, 0 and 1 and answers at 3.
        if (node != answeringNode || rate != answeringRate) {
            if (onProbe)
                onProbe();
            return false;
        }
        uint16_t index = 0;
        static_cast<void>(command.GetParameterData(0, &index, sizeof index));
        // Hands over all 60 characters without a terminator, so the reader has to bound the name
        // itself.
        if (index == 0x1008)
            return command.SetReturnParameterData(0, nodeName.data(), static_cast<uint32_t>(nodeName.size()));
        return index == 0x1000 || index == 0x2001 ? command.SetReturnParameterData(0, &rate, 4) : false;
    }

    uint32_t m_written = 0;
    uint32_t m_stored = 0;
};

void SearchSubCommunicationDlgRunSearch(CSearchSubCommunicationDlg& dialog, CGatewayManager& manager, int mode)
{
    // Init comes first because it gives the dialog its manager and gateway handle. The settle time
    // is set to zero before DoModal so that the switches of the bit rate cost no waiting.
    dialog.Init(&manager, k_Gateway, "", mode);
    dialog.SetSettleTime(std::chrono::milliseconds(0));
    dialog.DoModal();
    dialog.OpenFoundSubDevice();
}

// The progress range is the number of bit rates times the number of node ids: 7 x 126 = 882 when
// the gateway's own node is left out, 7 x 127 = 889 when its node id is 0. A gateway rate outside
// the tried list, such as 5 or 8, is not added to it, yet must still be restored at the end.
TEST(SearchSubCommunicationDlg, ReadsTheGatewayAndSetsItBackWhenNoNodeAnswers)
{
    struct SCase {
        const char* what;
        uint8_t ownNode;
        uint32_t rate;
        std::string interfaceName;
        std::vector<uint32_t> bitRates;
        size_t nodeCount;
        int progressRange;
        uint32_t timeout;
    } cases[] = {
        {"own rate first, own node left out", 1, 2, "RS232", {2, 0, 1, 3, 4, 6, 7}, 126, 882, 15},
        {"a rate never tried, USB by letter case", 1, 5, "usb", {0, 1, 2, 3, 4, 6, 7}, 126, 882, 25},
        {"node 0 leaves all nodes, no timeout off RS232 and USB", 0, 8, "CAN", {0, 1, 2, 3, 4, 6, 7}, 127, 889, 0},
    };
    for (const SCase& c : cases) {
        // A new manager for each case, since the log and the stored rate would otherwise carry
        // over from the case before.
        CGatewayManager manager;
        manager.ownNode = c.ownNode;
        manager.rate = c.rate;
        manager.interfaceName = c.interfaceName;
        CSearchSubCommunicationDlg dialog;
        SearchSubCommunicationDlgRunSearch(dialog, manager, 1 /* shown */);
        EXPECT_EQ(dialog.GetBitRates(), c.bitRates) << c.what;
        EXPECT_EQ(dialog.GetNodeIds().size(), c.nodeCount) << c.what;
        EXPECT_EQ(dialog.GetProgressRange(), c.progressRange) << c.what;
        EXPECT_EQ(dialog.GetGatewayTimeout(), c.timeout) << c.what;
        EXPECT_FALSE(dialog.IsFound()) << c.what;
        EXPECT_EQ(dialog.GetSubDeviceKeyHandle(), 0u) << c.what;
        EXPECT_EQ(dialog.GetNodeId(), 127) << c.what << ": the last node probed";
        EXPECT_EQ(manager.rate, c.rate) << c.what << ": the gateway is back at its own rate";
        ASSERT_GE(manager.log.size(), 1u) << c.what;
        // Nothing answered: no sub-device is asked for, by the empty name the silent node gave or
        // any other.
        EXPECT_EQ(manager.log.back(), "rate " + std::to_string(c.rate)) << c.what;
    }
}

// The gateway starts at rate 2 and node 5 answers at 3, so the search has to pass through silent
// rates before it finds the node. Afterwards the gateway must not go back to 2, because the opened
// node can be reached at 3 alone.
TEST(SearchSubCommunicationDlg, OpensTheNodeThatAnsweredAndShowsIt)
{
    CGatewayManager manager;
    manager.answeringNode = 5;
    std::vector<MessageDialogText> shown;
    const MessageDialogHandler previous = SetMessageDialogHandler([&](int, const MessageDialogText& text) {
        shown.push_back(text);
        return 1;
    });
    CSearchSubCommunicationDlg dialog;
    SearchSubCommunicationDlgRunSearch(dialog, manager, 1);
    // Put back before the checks: the handler refers to the local list, and a failing ASSERT
    // leaves the test early.
    SetMessageDialogHandler(previous);

    // The first 50 of the 60 characters sent; the same cut name must appear in the open request
    // and in the result box.
    const std::string name(50, 'N');  // bounded: no terminator came with it
    EXPECT_TRUE(dialog.IsFound());
    EXPECT_EQ(dialog.GetNodeId(), 5);
    EXPECT_EQ(dialog.GetSubDeviceKeyHandle(), k_SubDevice);
    EXPECT_EQ(manager.rate, 3u) << "the gateway stays at the node's rate";
    EXPECT_EQ(manager.log.back(), "open VAVAD 2/" + name + "/CANopen on " + std::to_string(k_Gateway));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].lines[3], "Device Setting");
    EXPECT_EQ(shown[0].main, "Correct communication setting found.\n\n   Device\t\t" + name +
                                 "\n   Protocol\tCANopen\n   Baudrate\t250 kBit/s\n   Node-ID\t5\n");
    EXPECT_EQ(dialog.GetLabelText(), "Searching communication ...");
    const auto& rows = dialog.GetRows();
    EXPECT_EQ(rows[0].value, "ARVO4 (Node 1)");
    EXPECT_EQ(rows[1].value, "CANopen-Gateway");
    EXPECT_EQ(rows[2].value, "250 kBit/s");
    EXPECT_EQ(rows[3].value, "15 ms");
    EXPECT_EQ(rows[4].value, "5");
    EXPECT_FALSE(rows[5].visible);
}

TEST(SearchSubCommunicationDlg, ExitWaitsUntilTheWorkerHasSetTheGatewayBack)
{
    CGatewayManager manager;  // at rate 2, and no node answers
    CSearchSubCommunicationDlg dialog;
    std::mutex mutex;
    std::condition_variable changed;
    bool stopReturned = false;
    std::future<void> exit;
    manager.onProbe = [&] {
        // Starts one Exit at most, and not during the pass at the gateway's own rate 2, where
        // there would be nothing to set back. The first silent probe at rate 0 therefore triggers
        // it.
        if (exit.valid() || manager.rate == 2)
            return;
        // Exit while the worker probes at another rate than the gateway's own: the stop may not
        // come back before the worker has left the probe, set the gateway back and ended.
        exit = std::async(std::launch::async, [&] {
            dialog.StopSearch();
            manager.Log("stop returned");
            std::lock_guard<std::mutex> guard(mutex);
            stopReturned = true;
            changed.notify_all();
        });
        std::unique_lock<std::mutex> lock(mutex);
        // Gives a stop that returns too early 200 ms to show itself while the worker is still held
        // here. A correct stop cannot return yet, so the wait runs out and the probe goes on.
        changed.wait_for(lock, std::chrono::milliseconds(200), [&] { return stopReturned; });
    };
    SearchSubCommunicationDlgRunSearch(dialog, manager, 3);
    // DoModal can come back before the other thread has logged its line, so the log is read,
    // without its lock, after that thread is done.
    exit.wait();
    const auto stopped = std::find(manager.log.begin(), manager.log.end(), "stop returned");
    ASSERT_NE(stopped, manager.log.end());
    ASSERT_NE(stopped, manager.log.begin());
    // Expected at the end of the log: "rate 0", "rate 2", "stop returned". An early stop would
    // stand directly behind "rate 0".
    EXPECT_EQ(*(stopped - 1), "rate 2") << "set back to the gateway's own rate first";
    EXPECT_FALSE(dialog.IsFound());
}

// A code can have a name without being tried by the search, as 8 and 9 do. The gap at 5, the first
// code past the end and the largest value must all give an empty name.
TEST(SearchSubCommunicationDlg, NamesOnlyKnownBitRateCodes)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "1 MBit/s"}, {3, "250 kBit/s"}, {7, "20 kBit/s"}, {8, "10 kBit/s"}, {9, "Automatic bit rate detection"},
        {5, ""},         {10, ""},          {0xFFFFFFFF, ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(CSearchSubCommunicationDlg::GetCanBitRateName(code), name) << code;
}

}  // namespace
}  // namespace arvo::test
