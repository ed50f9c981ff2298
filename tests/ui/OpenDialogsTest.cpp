// tests/ui/OpenDialogsTest.cpp
// The open dialogs driven by scripted views as a user would: lists chosen, the timeout typed,
// "&Open" or "&Cancel" pressed; and headless, where they end cancelled.

#include "ui/model/OpenDeviceDlg.h"
#include "ui/model/OpenNodeDlg.h"
#include "ui/model/OpenSubDeviceDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace arvo {
namespace {

using Names = std::vector<std::string>;

// Installs a dialog view for the scope and puts the former one back at its end. The view has to be
// in place before DoModal, since without one the dialog ends cancelled.
class CScriptedDialog {
public:
    explicit CScriptedDialog(CDialogModel::View script) : m_previous(CDialogModel::SetView(std::move(script))) {}
    ~CScriptedDialog() { CDialogModel::SetView(m_previous); }

private:
    CDialogModel::View m_previous;
};

// Chooses the entry with the text, as the user closing the list on it.
void Choose(CDialogModel& dialog, int id, const std::string& text)
{
    // Select takes a position and not a text, so the entry is looked up in the list as it stands
    // now. The lists depend on each other, and a position found earlier may be out of date after
    // another choice.
    const Names entries = dialog.GetEntryTexts(id);
    const auto found = std::find(entries.begin(), entries.end(), text);
    // A missing entry fails the test but leaves only this helper, as the ASSERT macros return from
    // the function they stand in. The caller's script goes on.
    ASSERT_NE(found, entries.end()) << text;
    dialog.Select(id, static_cast<int>(found - entries.begin()));
}

// Builds one path record. The default rate is separate from the offered ones, so a case can name a
// default that the list lacks.
CDeviceSettings Path(const std::string& device, const std::string& port, std::vector<uint32_t> baudrates = {1000000},
                     uint32_t defaultBaudrate = 1000000, uint32_t defaultTimeout = 500)
{
    CDeviceSettings record;
    // An empty device leaves stack and interface empty too, which makes a record with nothing
    // below the virtual device.
    record.SetNames("VAVAD 2", device, device.empty() ? "" : "DRAVO SERIAL V2", device.empty() ? "" : "USB", port);
    record.m_settings = {defaultBaudrate, defaultTimeout};
    // The offered rates are added as given, repeats included; showing each once is left to the
    // dialog under test.
    for (uint32_t baudrate : baudrates)
        record.m_furtherSettings.push_back({baudrate, 0});
    return record;
}

// What the dialog shows and holds after the script.
struct SShown {
    Names devices, stacks, interfaces, ports, baudrates;
    std::string timeoutField;
    // Kept beside the list texts because the two differ: a list may show a filler such as "No
    // Ports" where the choice holds an empty name.
    COpenDeviceDlgInterface::Choice choice;
    int result = 0;
};

// Runs one dialog from Init to OK: the script acts first, then the lists and the timeout field are
// read, and OK is pressed last. The lists are therefore those the user sees after the final
// choice.
SShown RunOpenDevice(std::vector<CDeviceSettings> records, uint32_t timeout,
                     std::function<void(CDialogModel&)> script)
{
    SShown shown;
    // Captures by reference, which is sound because the view is called during DoModal below, while
    // shown and script are alive.
    CScriptedDialog view([&](CDialogModel& dialog) {
        if (script)
            script(dialog);
        shown.devices = dialog.GetEntryTexts(COpenDeviceDlg::k_IdDeviceName);
        shown.stacks = dialog.GetEntryTexts(COpenDeviceDlg::k_IdProtocolStackName);
        shown.interfaces = dialog.GetEntryTexts(COpenDeviceDlg::k_IdInterfaceName);
        shown.ports = dialog.GetEntryTexts(COpenDeviceDlg::k_IdPortName);
        shown.baudrates = dialog.GetEntryTexts(COpenDeviceDlg::k_IdBaudrate);
        shown.timeoutField = dialog.GetWindowText(COpenDeviceDlg::k_IdTimeout);
        // A script may press OK itself and find it refused; this press then has to succeed with
        // the values the script left behind.
        dialog.Command(k_IdOk);
    });
    COpenDeviceDlg dialog;
    COpenDeviceDlgInterface::Input input;
    input.records = std::move(records);
    input.virtualDeviceNames = {"VAVAD 2"};
    // 0 means that no timeout is remembered and the path's default is shown, 500 in most cases. A
    // remembered 250 replaces it until a list is chosen.
    input.timeoutMs = timeout;
    dialog.Init(input);
    shown.result = dialog.DoModal();
    // The choice is read after the window has closed, so it must not depend on the records, which
    // are gone by then.
    shown.choice = dialog.GetChoice();
    EXPECT_EQ(dialog.GetRecordCount(), 0u);  // the copies go with the window
    return shown;
}

TEST(OpenDeviceDlg, EdgeCasesOfTheDependentLists)
{
    // Makes a script that types a text and leaves the field. The inner lambda copies the text,
    // because it runs long after this call has returned.
    auto typeTimeout = [](const std::string& text) {
        return [text](CDialogModel& dialog) {
            dialog.SetEditText(COpenDeviceDlg::k_IdTimeout, text);
            dialog.KillFocus(COpenDeviceDlg::k_IdTimeout);
        };
    };
    // Each row gives the records, the remembered timeout and a script, then what must be shown and
    // chosen. With 1000000 and 500000 offered and 115200 as default, no entry matches and the last
    // one, 500000, is selected. With 500000 as default, that entry is selected by its value.
    const struct {
        const char* name;
        std::vector<CDeviceSettings> records;
        uint32_t timeout;
        std::function<void(CDialogModel&)> script;
        Names devices, ports, baudrates;
        std::string timeoutField;
        std::array<std::string, 5> names;
        uint32_t baudrate, timeoutMs;
    } cases[] = {
        {"one device, two ports in record order", {Path("ARVO2", "COM1"), Path("ARVO2", "COM2")}, 0, nullptr,
         {"ARVO2"}, {"COM1", "COM2"}, {"1000000"}, "500",
         {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "COM1"}, 1000000, 500},
        {"names differ by case", {Path("ARVO2", "COM1"), Path("arvo2", "COM1")}, 0, nullptr,
         {"ARVO2", "arvo2"}, {"COM1"}, {"1000000"}, "500",
         {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "COM1"}, 1000000, 500},
        {"nothing below the virtual device", {Path("", "", {}, 0, 0)}, 0, nullptr,
         {"No Devices"}, {"No Ports"}, {"0"}, "0", {"VAVAD 2", "", "", "", ""}, 0, 0},
        {"repeated rates once, default offered", {Path("ARVO2", "COM1", {1000000, 500000, 1000000}, 500000)}, 0,
         nullptr, {"ARVO2"}, {"COM1"}, {"1000000", "500000"}, "500",
         {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "COM1"}, 500000, 500},
        {"default not offered: the last", {Path("ARVO2", "COM1", {1000000, 500000}, 115200)}, 0, nullptr,
         {"ARVO2"}, {"COM1"}, {"1000000", "500000"}, "500",
         {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "COM1"}, 500000, 500},
        {"remembered timeout shown", {Path("ARVO2", "COM1")}, 250, nullptr, {"ARVO2"}, {"COM1"}, {"1000000"},
         "250", {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "COM1"}, 1000000, 250},
        {"a choice resets to the path's default", {Path("ARVO2", "COM1")}, 250,
         [](CDialogModel& dialog) { Choose(dialog, COpenDeviceDlg::k_IdDeviceName, "ARVO2"); }, {"ARVO2"},
         {"COM1"}, {"1000000"}, "500", {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "COM1"}, 1000000, 500},
        {"another port keeps the upper choices",
         {Path("ARVO2", "COM1"), Path("ARVO2", "COM2", {115200}, 115200, 300)}, 0,
         [](CDialogModel& dialog) { Choose(dialog, COpenDeviceDlg::k_IdPortName, "COM2"); }, {"ARVO2"},
         {"COM1", "COM2"}, {"115200"}, "300", {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "COM2"}, 115200, 300},
        {"a port without baud rates", {Path("ARVO2", "COM1"), Path("ARVO2", "COM2", {}, 0, 300)}, 0,
         [](CDialogModel& dialog) { Choose(dialog, COpenDeviceDlg::k_IdPortName, "COM2"); }, {"ARVO2"},
         {"COM1", "COM2"}, {"0"}, "0", {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "COM2"}, 0, 300},
        {"a typed timeout", {Path("ARVO2", "COM1")}, 0, typeTimeout("750"), {"ARVO2"}, {"COM1"}, {"1000000"},
         "750", {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "COM1"}, 1000000, 750},
        {"the largest 32-bit timeout", {Path("ARVO2", "COM1")}, 0, typeTimeout("4294967295"), {"ARVO2"}, {"COM1"},
         {"1000000"}, "4294967295", {"VAVAD 2", "ARVO2", "DRAVO SERIAL V2", "USB", "COM1"}, 1000000, 4294967295u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No row reuses a dialog, so nothing chosen in one case can reach the next.
        const SShown shown = RunOpenDevice(c.records, c.timeout, c.script);
        EXPECT_EQ(shown.result, k_IdOk);
        // Device names are compared with their case: "ARVO2" and "arvo2" are two entries, while
        // two records of the same name and different ports make one.
        EXPECT_EQ(shown.devices, c.devices);
        // The ports belong to the selected device only. In the case with two spellings both
        // records have COM1, and it is listed once.
        EXPECT_EQ(shown.ports, c.ports);
        EXPECT_EQ(shown.baudrates, c.baudrates);
        // Field and chosen value are checked apart. For the port without baud rates the field
        // shows "0", yet the choice still carries the path's 300.
        EXPECT_EQ(shown.timeoutField, c.timeoutField);
        // The names are the real ones of the path, from the virtual device down to the port.
        // Fillers never get in: "No Devices" on screen is "" here.
        EXPECT_EQ(shown.choice.names, c.names);
        EXPECT_EQ(shown.choice.baudrate, c.baudrate);
        // 4294967295 is the largest value that fits, so it has to come back whole and not be cut
        // or turned negative.
        EXPECT_EQ(shown.choice.timeoutMs, c.timeoutMs);
    }
}

TEST(OpenDeviceDlg, ATimeoutThatIsNoUnsigned32BitNumberKeepsTheDialogOpen)
{
    // 4294967296 is one more than 32 bits hold and 18446744073709551616 one more than 64 bits, so
    // a conversion that wraps would turn both into 0. The empty text must be refused like the
    // letters and the minus sign.
    for (const char* typed : {"abc", "-1", "4294967296", "18446744073709551616", ""}) {
        SCOPED_TRACE(typed);
        bool openAfterOk = false;
        // The script captures typed and the flag by reference; both live until RunOpenDevice has
        // returned.
        const SShown shown = RunOpenDevice({Path("ARVO2", "COM1")}, 0, [&](CDialogModel& dialog) {
            dialog.SetEditText(COpenDeviceDlg::k_IdTimeout, typed);
            dialog.KillFocus(COpenDeviceDlg::k_IdTimeout);  // refused: the previous value stays
            // OK is pressed with the bad text just typed, and the dialog has to stay open.
            dialog.Command(k_IdOk);
            openAfterOk = !dialog.IsDone();
            // The new text is not followed by a KillFocus. The OK that RunOpenDevice sends
            // afterwards has to read the field itself, which the 600 below confirms.
            dialog.SetEditText(COpenDeviceDlg::k_IdTimeout, "600");
        });
        EXPECT_TRUE(openAfterOk);
        EXPECT_EQ(shown.choice.timeoutMs, 600u);
    }
}

TEST(OpenDeviceDlg, ChoosingTheFillerEmptiesTheLevelAndFillsTheLowerListsWithTheirs)
{
    // A device without stack, interface or port. Choosing it leaves the three lists below with
    // nothing but their fillers.
    CDeviceSettings noStack;
    noStack.SetNames("VAVAD 2", "ARVO4", "", "", "");
    // ARVO2 comes first and is selected at the start, so the lower lists hold real names before
    // the choice and must be emptied by it.
    const SShown shown = RunOpenDevice({Path("ARVO2", "COM1"), noStack}, 0, [](CDialogModel& dialog) {
        Choose(dialog, COpenDeviceDlg::k_IdDeviceName, "ARVO4");
    });
    EXPECT_EQ(shown.stacks, Names{"No Protocol Stacks"});
    EXPECT_EQ(shown.interfaces, Names{"No Interfaces"});
    // The upper two names stay; the levels below become empty strings and keep nothing of the
    // ARVO2 path.
    EXPECT_EQ(shown.choice.names, (std::array<std::string, 5>{"VAVAD 2", "ARVO4", "", "", ""}));
}

TEST(OpenDeviceDlg, HeadlessItInitialisesAndEndsCancelled)
{
    COpenDeviceDlg dialog;
    COpenDeviceDlgInterface::Input input;
    input.records = {Path("ARVO2", "COM1")};
    input.virtualDeviceNames = {"VAVAD 2"};
    dialog.Init(input);
    // No view is installed by this test, so nobody can press OK and DoModal answers with Cancel.
    EXPECT_EQ(dialog.DoModal(), k_IdCancel);
    EXPECT_EQ(dialog.GetChoice().names[1], "ARVO2");  // the initialisation ran
}

TEST(DeviceSettings, CopiesAreDeepAndFreshRecordsHoldBlanks)
{
    const CDeviceSettings fresh;
    // A fresh record holds a single space in each of its five names, not an empty string, so a
    // test for emptiness does not recognise it.
    EXPECT_EQ(fresh.m_names, (std::array<std::string, 5>{" ", " ", " ", " ", " "}));
    EXPECT_EQ(fresh.m_settings.baudrate, 0u);
    EXPECT_EQ(fresh.m_settings.timeoutMs, 0u);
    EXPECT_TRUE(fresh.m_furtherSettings.empty());

    const CDeviceSettings source = Path("ARVO2", "COM1", {1000000, 500000, 250000}, 500000, 300);
    // The target starts with two rates and the source has three. The assignment must replace the
    // old list, not append to it or keep its length.
    CDeviceSettings target = Path("ARVO4", "COM9", {125000, 50000});
    target = source;
    // An ASSERT, because the next line reads the third element and must not run on a shorter list.
    ASSERT_EQ(target.m_furtherSettings.size(), 3u);
    EXPECT_EQ(target.m_furtherSettings[2].baudrate, 250000u);
    EXPECT_EQ(target.m_names, source.m_names);
    EXPECT_EQ(target.m_settings.timeoutMs, 300u);
    // Changing the copy must leave the source at 1000000; a shared list would change both.
    target.m_furtherSettings[0].baudrate = 1;
    EXPECT_EQ(source.m_furtherSettings[0].baudrate, 1000000u);
    CDeviceSettings& self = target;
    // Assigning a record to itself must not empty the list before it is copied from. The three
    // rates have to survive.
    target = self;
    EXPECT_EQ(target.m_furtherSettings.size(), 3u);
    target.DeleteBaudrateSettings();
    EXPECT_TRUE(target.m_furtherSettings.empty());
}

struct SNodeCase {
    const char* name;
    // A factory and not a finished dialog, so that each run builds its own; both kinds are handled
    // through the base class.
    std::function<std::unique_ptr<COpenNodeDlg>()> make;
    // The name list has a different id in each dialog, while the node list shares k_IdNodeId.
    int listId;
    const char* caption;
};

TEST(OpenNodeDlg, OffersEachNameOnceWithTheFirstSelectedAndNodes1To127)
{
    const SNodeCase cases[] = {
        {"drive", [] { return std::make_unique<COpenDriveDlg>(); }, 7688, "Open Drive Communication"},
        {"plc", [] { return std::make_unique<COpenPlcDlg>(); }, 7687, "Open PLC Communication"},
    };
    for (const SNodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Names names;
        Names nodes;
        // The names and nodes are copied out while the dialog is open, and OK is pressed without
        // any choice, so the result shows the initial selection.
        CScriptedDialog view([&](CDialogModel& dialog) {
            names = dialog.GetEntryTexts(c.listId);
            nodes = dialog.GetEntryTexts(COpenNodeDlg::k_IdNodeId);
            EXPECT_EQ(dialog.GetCaption(), c.caption);
            dialog.Command(k_IdOk);
        });
        std::unique_ptr<COpenNodeDlg> dialog = c.make();
        dialog->Init({"A", "B"});
        EXPECT_EQ(dialog->DoModal(), k_IdOk);
        EXPECT_EQ(names, (Names{"A", "B"}));
        // An ASSERT, since front and back below need a list that is not empty.
        ASSERT_EQ(nodes.size(), 127u);
        EXPECT_EQ(nodes.front(), "Node 1");
        EXPECT_EQ(nodes.back(), "Node 127");
        EXPECT_EQ(dialog->GetChoice().deviceName, "A");
        // The node list starts at "Node 1", so the entry at position 0 stands for node 1 and
        // position 126 for node 127.
        EXPECT_EQ(dialog->GetChoice().nodeId, 1);
    }
}

TEST(OpenNodeDlg, ChoicesOfNameAndNodeAreRead)
{
    // A null chosenNode or chosenName leaves that list as it opened. With no names offered the
    // list stays empty without a filler, the device name is "" and the node is still 1.
    const struct {
        Names offered;
        const char* chosenNode;
        const char* chosenName;
        std::string deviceName;
        uint8_t nodeId;
        Names shown;
    } cases[] = {
        {{"ARVO2"}, nullptr, nullptr, "ARVO2", 1, {"ARVO2"}},
        {{"ARVO2"}, "Node 127", nullptr, "ARVO2", 127, {"ARVO2"}},
        {{"ARVO2", "ARVO4"}, "Node 42", "ARVO4", "ARVO4", 42, {"ARVO2", "ARVO4"}},
        {{}, nullptr, nullptr, "", 1, {}},
    };
    for (const auto& c : cases) {
        Names shown;
        CScriptedDialog view([&](CDialogModel& dialog) {
            // Read before the choices are made, so this is the list as offered.
            shown = dialog.GetEntryTexts(7688);
            if (c.chosenNode != nullptr)
                Choose(dialog, COpenNodeDlg::k_IdNodeId, c.chosenNode);
            // Chosen after the node: with "Node 42" and then "ARVO4" the result is 42, so changing
            // the name does not set the node back.
            if (c.chosenName != nullptr)
                Choose(dialog, 7688, c.chosenName);
            dialog.Command(k_IdOk);
        });
        COpenDriveDlg dialog;
        dialog.Init(c.offered);
        EXPECT_EQ(dialog.DoModal(), k_IdOk);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(dialog.GetChoice().deviceName, c.deviceName);
        EXPECT_EQ(dialog.GetChoice().nodeId, c.nodeId);
    }
}

TEST(OpenSubDeviceDlg, ShowsTheCallersListsAndReadsEachChoiceAlone)
{
    // The names are not in alphabetical order and the rates run downwards, so a dialog that sorted
    // its lists would fail the comparison.
    const COpenSubDeviceDlgInterface::Input callers{
        {"ARVO4", "ARVO2", "ARVO"}, {"CANopen"}, {"1000000", "800000", "500000", "250000", "125000", "50000", "20000"}};
    // In the last row the device list is empty and the stack list holds two empty texts; both show
    // their filler, and the choice is "" for each. The bit rate beside them is still chosen
    // normally.
    const struct {
        COpenSubDeviceDlgInterface::Input offered;
        const char* bitRate;  // chosen, or none
        Names devices, stacks, bitRates;
        COpenSubDeviceDlgInterface::Choice choice;
    } cases[] = {
        {callers, nullptr, callers.deviceNames, callers.protocolStackNames, callers.bitRates,
         {"ARVO4", "CANopen", "1000000"}},
        {callers, "500000", callers.deviceNames, callers.protocolStackNames, callers.bitRates,
         {"ARVO4", "CANopen", "500000"}},
        {{{}, {"", ""}, {"20000"}}, nullptr, {"No Subdevice"}, {"No Protocol Stack"}, {"20000"}, {"", "", "20000"}},
    };
    for (const auto& c : cases) {
        Names devices, stacks, bitRates;
        CScriptedDialog view([&](CDialogModel& dialog) {
            // Done before the lists are read: choosing a bit rate must leave all three lists as
            // they were, unlike in the Open Device dialog, where a choice refills the lower ones.
            if (c.bitRate != nullptr)
                Choose(dialog, COpenSubDeviceDlg::k_IdBitRate, c.bitRate);
            devices = dialog.GetEntryTexts(COpenSubDeviceDlg::k_IdDeviceName);
            stacks = dialog.GetEntryTexts(COpenSubDeviceDlg::k_IdProtocolStackName);
            bitRates = dialog.GetEntryTexts(COpenSubDeviceDlg::k_IdBitRate);
            dialog.Command(k_IdOk);
        });
        COpenSubDeviceDlg dialog;
        dialog.Init(c.offered);
        EXPECT_EQ(dialog.DoModal(), k_IdOk);
        EXPECT_EQ(devices, c.devices);
        EXPECT_EQ(stacks, c.stacks);
        EXPECT_EQ(bitRates, c.bitRates);
        // With "500000" chosen, device and stack stay at their first entries, as each list is read
        // by itself.
        const COpenSubDeviceDlgInterface::Choice choice = dialog.GetChoice();
        EXPECT_EQ(choice.deviceName, c.choice.deviceName);
        EXPECT_EQ(choice.protocolStackName, c.choice.protocolStackName);
        EXPECT_EQ(choice.bitRate, c.choice.bitRate);
    }
}

TEST(OpenSubDeviceDlg, EscapeCancels)
{
    // Sends the Cancel command, the one the Escape key stands for. Init is not called, so the
    // dialog also has to open and close without any lists from a caller.
    CScriptedDialog view([](CDialogModel& dialog) { dialog.Command(k_IdCancel); });
    COpenSubDeviceDlg dialog;
    EXPECT_EQ(dialog.DoModal(), k_IdCancel);
}

}  // namespace
}  // namespace arvo
