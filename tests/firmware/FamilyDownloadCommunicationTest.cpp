// tests/firmware/FamilyDownloadCommunicationTest.cpp
// The ARVO4 and ARVO2 download communications: what their commands carry and how they read the
// answers, on a model that answers each command by a script, and on the state-change polls with
// a clock that moves only when the communication sleeps.

#include "api/VirtualDeviceCommunicationModel.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo2FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo2UsbInhibitTimeHandler.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo4UsbInhibitTimeHandler.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/download/EsiFileParameter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace arvo {
namespace {

// A model whose commands are answered by the test; it records every command it gets.
class CScriptedModel : public CVirtualDeviceCommunicationModel {
public:
    using Answer = std::function<bool(CCommandRoot& command)>;

    bool GetInterfaceName(uint64_t, std::string* name, CErrorInfo*) override
    {
        *name = interfaceName;
        return true;
    }
    // Logs the command before looking for an answer, so failed commands appear in `sent` too. An
    // id without a scripted answer fails, which means a test has to script each command it expects
    // to succeed.
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        sent.push_back(command->GetCommandId());
        uint8_t control = 0;
        // Command 0x20015 carries its control byte in parameter 1; for other commands parameter 0
        // is tried. A command from which no such byte can be read adds nothing to the list.
        if (command->GetParameterData(command->GetCommandId() == 0x20015 ? 1 : 0, &control, 1))
            controlBytes.push_back(control);
        const auto found = answers.find(command->GetCommandId());
        return found != answers.end() && found->second(*command);
    }
    bool GetParameterData(int32_t layer, uint64_t, std::string name, void* buffer, uint32_t size,
                          CErrorInfo*) override
    {
        // Only a one-byte "NodeId" on layer 3 is known, and only once a test has set modelNodeId.
        // Until then the read fails, which is how the tests reach the fallback values.
        if (layer != 3 || name != "NodeId" || !modelNodeId || size != 1)
            return false;
        *static_cast<uint8_t*>(buffer) = *modelNodeId;
        return true;
    }
    bool SetParameterData(int32_t layer, uint64_t, std::string name, const void* data, uint32_t size,
                          CErrorInfo*) override
    {
        // Other parameters are accepted and dropped, so only the inhibit time leaves a trace.
        if (layer == 0 && name == "WriteInhibitTimeInMicroSeconds" && size == 4)
            std::memcpy(&inhibitTime, data, 4);
        return true;
    }

    std::string interfaceName = "RS232";
    std::optional<uint8_t> modelNodeId;
    std::map<uint32_t, Answer> answers;
    std::vector<uint32_t> sent;
    std::vector<uint8_t> controlBytes;
    // Means "not set yet". Zero can't serve for that, because handlers do write 0 as a real value.
    uint32_t inhibitTime = 0xFFFFFFFF;
};

// Fails the command with the code.
bool FailWith(CCommandRoot& command, uint32_t code)
{
    // Stores the code in the command's status and returns false, so a scripted answer can return
    // this call's result directly.
    CErrorInfo error;
    error.SetErrorCode(code);
    command.SetStatus(false, &error);
    return false;
}

class CFamilyDownloadCommunicationSteppingClock : public CDownloadClock {
public:
    uint32_t GetTickCount() override { return now; }
    void Sleep(uint32_t milliseconds) override { now += milliseconds; }
    // The start lies 4096 ms before the 32-bit wrap: a wait of 5000 ms from here ends at 904. Code
    // that compares absolute ticks instead of differences would fail.
    uint32_t now = 0xFFFFF000;  // wraps during the poll
};

class Arvo4Communication : public ::testing::Test {
protected:
    // The key handle comes with an empty parameter stack, so no node id is known from it. The
    // clock is shared with the fixture, which lets the tests read the time the communication has
    // slept.
    void SetUp() override
    {
        m_communication.SetCommunicationModel(&m_model);
        m_communication.SetKeyHandle(1, CLayerParameterStack());
        m_communication.SetClock(m_clock);
    }
    // The AL status answers: the state changes to `state` at `afterMs` on the clock; before that
    // reads fail with `earlyError` (0: they give `earlyStatus`).
    void ScriptAlStatus(uint16_t state, uint32_t afterMs, uint32_t earlyError, uint16_t earlyStatus = 2)
    {
        // The request to change state succeeds at once; whether the change took place is decided
        // only by the status reads of 0x60013.
        m_model.answers[0x60012] = [](CCommandRoot&) { return true; };
        const uint32_t start = m_clock->now;
        // The values are captured by copy because the answer runs after this function has
        // returned; `this` is needed to read the clock at each call.
        m_model.answers[0x60013] = [=, this](CCommandRoot& command) {
            // Unsigned subtraction stays right across the wrap: from 0xFFFFF000 to 904 it gives
            // 5000.
            if (m_clock->now - start < afterMs) {
                if (earlyError != 0)
                    return FailWith(command, earlyError);
                command.SetReturnParameterData(0, &earlyStatus, 2);
                return true;
            }
            command.SetReturnParameterData(0, &state, 2);
            return true;
        };
    }
    uint32_t Elapsed(uint32_t start) const { return m_clock->now - start; }

    CScriptedModel m_model;
    std::shared_ptr<CFamilyDownloadCommunicationSteppingClock> m_clock = std::make_shared<CFamilyDownloadCommunicationSteppingClock>();
    CArvo4FirmwareDownloadCommunication m_communication;
};

TEST_F(Arvo4Communication, ChangeToInitWaitsOutLostFramesAfterTheChange)
{
    // Reads fail with the lost-frame code for 3000 ms and then report state 1. ChangeToInit has to
    // poll on through these failures; the 100 ms allowed above 3000 leave room for its sleep
    // between polls.
    ScriptAlStatus(1, 3000, CArvo4FirmwareDownloadCommunication::k_FrameNotReceived);
    const uint32_t start = m_clock->now;
    EXPECT_TRUE(m_communication.ChangeToInit());
    EXPECT_GE(Elapsed(start), 3000u);
    EXPECT_LT(Elapsed(start), 3100u);
}

TEST_F(Arvo4Communication, ChangeToBootstrapGivesUpAfterFiveSecondsOrAtAFailedRead)
{
    const struct {
        const char* name;
        uint32_t earlyError;
        uint32_t elapsed;
    } cases[] = {{"status stays 2", 0, 5000}, {"a read fails", CArvo4FirmwareDownloadCommunication::k_FrameNotReceived, 0}};
    for (const auto& c : cases) {
        // 100000 ms is far beyond the time limit, so the wanted state is not reached and only the
        // early answer counts.
        ScriptAlStatus(3, 100000, c.earlyError);
        const uint32_t start = m_clock->now;
        uint32_t code = 0;
        EXPECT_FALSE(m_communication.ChangeToBootstrap(&code)) << c.name;
        // Exact values are possible because only Sleep moves the clock: 5000 when the status stays
        // 2, and 0 when the first read fails, since ChangeToBootstrap doesn't tolerate the lost
        // frame that ChangeToInit waits out.
        EXPECT_EQ(Elapsed(start), c.elapsed) << c.name;
        // A timeout leaves the code at 0, as no command failed; a failed read hands on its own
        // code.
        EXPECT_EQ(code, c.earlyError) << c.name;
    }
    // Init gives up at once at any other failed read.
    ScriptAlStatus(1, 100000, 0x35000001);
    const uint32_t start = m_clock->now;
    EXPECT_FALSE(m_communication.ChangeToInit());
    EXPECT_EQ(Elapsed(start), 0u);
}

TEST_F(Arvo4Communication, SegmentControlBytesCarryLastAndToggle)
{
    // The count of written bytes is returned in parameter 2 of the answer.
    m_model.answers[0x70015] = [](CCommandRoot& command) {
        const uint32_t written = 5;
        command.SetReturnParameterData(2, &written, 4);
        return true;
    };
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    // Toggle is bit 0 and last is bit 1, so both together give 1 + 2 = 3.
    for (const auto& [toggle, last, control] : {std::tuple{false, false, 0}, {true, false, 1}, {false, true, 2},
                                                 {true, true, 3}}) {
        // The list grows with each command; clearing it lets the check below demand exactly one
        // control byte per write.
        m_model.controlBytes.clear();
        uint32_t written = 0;
        ASSERT_TRUE(m_communication.SegmentedWrite(toggle, last, data, sizeof data, written));
        EXPECT_EQ(written, 5u);
        EXPECT_EQ(m_model.controlBytes, std::vector<uint8_t>{static_cast<uint8_t>(control)});
    }
}

TEST_F(Arvo4Communication, NodeIdComesFromTheStackThenTheModelElseZero)
{
    // The three steps add one source at a time: none gives 0, the model gives 9, and then the
    // stack's 4 wins although the model still answers 9.
    EXPECT_EQ(m_communication.GetNodeId(), 0);
    m_model.modelNodeId = 9;
    EXPECT_EQ(m_communication.GetNodeId(), 9);
    CLayerParameterStack stack;
    CArvo4FirmwareDownloadCommunication::PushNodeIdParameter(stack, 4);
    m_communication.SetKeyHandle(1, stack);
    EXPECT_EQ(m_communication.GetNodeId(), 4);
}

TEST_F(Arvo4Communication, AnEsiSourceThatIsNeitherPackageNorDescriptionIsBadFileContent)
{
    m_model.answers[0xD0001] = [](CCommandRoot& command) {
        const uint32_t vendor = 0xFB;
        command.SetReturnParameterData(0, &vendor, 4);
        return true;
    };
    uint32_t code = 0;
    EXPECT_TRUE(m_communication.InitializeEsm("", &code));  // only the vendor id
    EXPECT_FALSE(m_communication.InitializeEsm("/no/such/firmware.BIN", &code));
    EXPECT_EQ(code, CArvo4FirmwareDownloadCommunication::k_BadFileContent);
    // Both calls read the vendor id, and the second stops there. The file is therefore judged
    // before anything further is sent to the device.
    EXPECT_EQ(m_model.sent, (std::vector<uint32_t>{0xD0001, 0xD0001}));  // no "Init ESM"
    CEsiFileParameter esi;
    EXPECT_FALSE(esi.Load("/no/such/firmware.BIN"));
}

TEST(FamilyDownloadCommunication, RawBytesGoOnlyToRs232AndUsb)
{
    // "usb" and "USB2" show that the name must match exactly, in case and length. The empty `sent`
    // list below proves the refusal happens before a command is built and sent, not through a
    // failed answer.
    for (const char* interfaceName : {"CAN", "usb", "USB2", "Gateway"}) {
        CScriptedModel model;
        model.interfaceName = interfaceName;
        CArvo4FirmwareDownloadCommunication arvo4;
        CArvo2FirmwareDownloadCommunication arvo2;
        arvo4.SetCommunicationModel(&model);
        arvo2.SetCommunicationModel(&model);
        uint8_t bytes[2] = {};
        EXPECT_FALSE(arvo4.ReadData(bytes, 2, nullptr)) << interfaceName;
        EXPECT_FALSE(arvo4.WriteData(bytes, 2, nullptr)) << interfaceName;
        EXPECT_FALSE(arvo2.ReadData(bytes, 2, nullptr)) << interfaceName;
        EXPECT_FALSE(arvo2.WriteData(bytes, 2, nullptr)) << interfaceName;
        EXPECT_TRUE(model.sent.empty()) << interfaceName;
    }
    const struct {
        const char* name;
        uint32_t readId;
        uint32_t writeId;
    } paths[] = {{"RS232", 2, 1}, {"USB", 0x20002, 0x20001}};
    for (const auto& path : paths) {
        CScriptedModel model;
        model.interfaceName = path.name;
        model.answers[path.readId] = [](CCommandRoot& command) {
            const uint8_t came[2] = {0xA1, 0xB2};  // one byte short
            command.SetReturnParameterData(0, came, 2);
            return true;
        };
        model.answers[path.writeId] = [](CCommandRoot& command) {
            const uint32_t written = 3;
            command.SetReturnParameterData(0, &written, 4);
            return true;
        };
        CArvo2FirmwareDownloadCommunication arvo2;
        arvo2.SetCommunicationModel(&model);
        // The 0xEE filling makes the treatment of a short answer visible: with 2 of 3 bytes
        // received, ReadData copies A1 B2, sets the third byte to 0 and still returns false.
        uint8_t bytes[3] = {0xEE, 0xEE, 0xEE};
        EXPECT_FALSE(arvo2.ReadData(bytes, 3, nullptr)) << path.name;
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 3), (std::vector<uint8_t>{0xA1, 0xB2, 0})) << path.name;
        // The scripted answer confirms 3 bytes whatever is sent. Writing 3 succeeds and writing 2
        // fails, so the confirmed count must equal the requested one.
        EXPECT_TRUE(arvo2.WriteData(bytes, 3, nullptr)) << path.name;
        EXPECT_FALSE(arvo2.WriteData(bytes, 2, nullptr)) << path.name;
    }
}

TEST(FamilyDownloadCommunication, Arvo2SegmentControlByteAndConfirmedCount)
{
    CScriptedModel model;
    model.answers[0x20015] = [](CCommandRoot& command) {
        // 0x47 is 0x40 + 7. The low six bits are the confirmed count, so 7 is expected below
        // although 63 bytes were sent, and the call still succeeds.
        const uint8_t control = 0x47;
        command.SetReturnParameterData(1, &control, 1);
        return true;
    };
    CArvo2FirmwareDownloadCommunication arvo2;
    arvo2.SetCommunicationModel(&model);
    const std::vector<uint8_t> data(63, 0x5A);
    uint32_t confirmed = 0;
    ASSERT_TRUE(arvo2.SegmentWrite(1, 1, data.data(), 63, &confirmed));
    // 63 fills the six length bits (0x3F); the two flags add 0x40 and 0x80, which gives 0xFF. 63
    // is thus the largest length a segment can state.
    EXPECT_EQ(model.controlBytes, std::vector<uint8_t>{0xFF});
    EXPECT_EQ(confirmed, 7u);
    EXPECT_FALSE(arvo2.SegmentWrite(0, 0, nullptr, 0, &confirmed));
    // 3 keeps its lowest bit and sets 0x40, 2 has a lowest bit of 0 and sets nothing, and 0x41 is
    // cut to six bits, leaving 1: together 0x41.
    EXPECT_EQ(CArvo2FirmwareDownloadCommunication::SegmentControlByte(3, 2, 0x41), 0x41);  // lowest bits only
}

TEST(FamilyDownloadCommunication, Arvo2NodeIdWithoutAnyParameterIs0xFFFF)
{
    CScriptedModel model;
    CArvo2FirmwareDownloadCommunication arvo2;
    // 0xFFFF is returned both without a model and with a model that knows no node id, unlike the
    // ARVO4 communication, which returns 0.
    EXPECT_EQ(arvo2.GetNodeId(), 0xFFFF);
    arvo2.SetCommunicationModel(&model);
    EXPECT_EQ(arvo2.GetNodeId(), 0xFFFF);
    model.modelNodeId = 3;
    EXPECT_EQ(arvo2.GetNodeId(), 3);
    arvo2.SetWriteInhibitTime(1000);
    // The time reaches the model's parameter unchanged, in microseconds.
    EXPECT_EQ(model.inhibitTime, 1000u);
}

TEST(FamilyDownloadCommunication, WithoutAModelNothingIsSent)
{
    CArvo4FirmwareDownloadCommunication arvo4;
    uint8_t value = 0;
    uint16_t status = 0;
    std::string name;
    // The null error code pointer is part of the check: these calls must fail cleanly for a caller
    // that doesn't ask for a code.
    EXPECT_FALSE(arvo4.ReadObject(0x1018, 3, &value, 1, nullptr));
    EXPECT_FALSE(arvo4.ReadApplicationLayerStatus(status, nullptr));
    EXPECT_FALSE(arvo4.ReadDeviceName(0, name));
    EXPECT_FALSE(arvo4.ChangeToInit());
}

// Two controllers behind one port: node 0 answers as the connected one (node id `connected`,
// named `connectedName`), the target answers its program control and versions.
struct SInhibitCase {
    const char* name;
    const char* interfaceName;
    uint8_t connected;
    const char* connectedName;
    // Equal to `connected` when the target itself is on the port; a different id means it is
    // reached through the connected controller.
    uint8_t target;
    int programControl;  // -1: the read fails
    // The version stands in the upper 16 bits: 0x01500000 is 0x150.
    uint32_t revision;   // 0x1018 sub 3
    uint32_t stoppedVersion;  // 0x2EC0 sub 3
    // The expected pauses are in microseconds. A 0 means the handler wrote 0, not that it left the
    // time alone, since the model starts at 0xFFFFFFFF.
    uint32_t arvo4Pause;
    uint32_t arvo2Pause;
};

// Sets up the model for one case. The answers capture the case by value, so they don't depend on
// the caller's object afterwards.
void ScriptControllers(CScriptedModel& model, const SInhibitCase& c)
{
    model.interfaceName = c.interfaceName;
    model.modelNodeId = c.target;
    auto nodeOf = [](const CCommandRoot& command) {
        // 0xEE stands for a command without a node id; it matches no controller in the table, so
        // such a command isn't answered as if it were addressed.
        uint8_t node = 0xEE;
        command.GetLayerParameterStack().GetParameterData(3, "NodeId", &node, 1);
        return node;
    };
    model.answers[0x10001] = [=](CCommandRoot& command) {
        uint16_t index = 0;
        uint8_t sub = 0;
        command.GetParameterData(0, &index, 2);
        command.GetParameterData(1, &sub, 1);
        const uint8_t node = nodeOf(command);
        // Node 0 addresses whichever controller is on the port, and object 0x2000 gives its real
        // id. This must be tested before the target check, which would turn node 0 away.
        if (node == 0 && index == 0x2000) {
            command.SetReturnParameterData(0, &c.connected, 1);
            return true;
        }
        if (node != c.target)
            return false;
        // With -1 the condition fails and control falls through to the lookup below, which has no
        // entry for 0x1F51 and so fails the read.
        if (index == 0x1F51 && sub == 1 && c.programControl >= 0) {
            const uint8_t control = static_cast<uint8_t>(c.programControl);
            command.SetReturnParameterData(0, &control, 1);
            return true;
        }
        // Both version objects answer only at sub-index 3; another index or sub-index fails.
        const uint32_t* value = index == 0x1018 ? &c.revision : index == 0x2EC0 ? &c.stoppedVersion : nullptr;
        if (value == nullptr || sub != 3)
            return false;
        command.SetReturnParameterData(0, value, 4);
        return true;
    };
    model.answers[0xD0003] = [=](CCommandRoot& command) {
        // A target other than the connected controller is called "OTHER", so asking the wrong node
        // for the name would hide the gateway.
        const std::string name = nodeOf(command) == c.connected ? c.connectedName : "OTHER";
        // The length includes the terminating zero.
        command.SetReturnParameterData(0, name.c_str(), static_cast<uint32_t>(name.size() + 1));
        return true;
    };
}

// With a running program (control 1), a directly connected ARVO4 pauses below revision 0x150:
// 0x14F gives 1000, 0x150 gives 0. With a stopped one (control 0) the version from 0x2EC0 counts
// instead, with its limit at 0x140. A target behind a gateway named exactly "ARVO4" gets 1000 from
// both handlers, whatever its revision. The USBx rows show that the direct branch wants the exact
// interface name while the gateway branch accepts a longer one.
TEST(UsbInhibitTime, PauseTable)
{
    // clang-format off
    const SInhibitCase cases[] = {
        {"ARVO2 directly on USB",               "USB",     2, "ARVO2", 2, 1, 0x02000000, 0,          0,    0},
        {"ARVO2 through an ARVO4 gateway",      "USB",     1, "ARVO4", 2, 1, 0x01000000, 0,          1000, 1000},
        {"through a gateway named Gateway",     "Gateway", 1, "ARVO4", 2, 1, 0x01000000, 0,          1000, 1000},
        {"gateway named arvo4 is none",         "USB",     1, "arvo4", 2, 1, 0x01000000, 0,          0,    0},
        {"gateway named ARVO44 is none",        "USB",     1, "ARVO44", 2, 1, 0x01000000, 0,         0,    0},
        {"ARVO4 revision 0x150",                "USB",     1, "ARVO4", 1, 1, 0x01500000, 0,          0,    0},
        {"ARVO4 revision 0x14F",                "USB",     1, "ARVO4", 1, 1, 0x014F0000, 0,          1000, 0},
        {"stopped program 0x13F",               "USB",     1, "ARVO4", 1, 0, 0x01000000, 0x013F0000, 1000, 0},
        {"stopped program 0x140",               "USB",     1, "ARVO4", 1, 0, 0x01000000, 0x01400000, 0,    0},
        {"program control unreadable",          "USB",     1, "ARVO4", 1, -1, 0x014F0000, 0,         1000, 0},
        {"USBx skips the direct branch",        "USBx",    1, "ARVO4", 1, 1, 0x014F0000, 0,          0,    0},
        {"USBx still finds the gateway",        "USBx",    1, "ARVO4", 2, 1, 0x01500000, 0,          1000, 1000},
        {"CAN never pauses",                    "CAN",     1, "ARVO4", 2, 1, 0x014F0000, 0,          0,    0},
    };
    // clang-format on
    for (const SInhibitCase& c : cases) {
        CScriptedModel model;
        ScriptControllers(model, c);
        CArvo4FirmwareDownloadCommunication arvo4;
        arvo4.SetCommunicationModel(&model);
        CArvo4UsbInhibitTimeHandler arvo4Handler;
        arvo4Handler.SetCommunication(&arvo4);
        arvo4Handler.Apply();
        EXPECT_EQ(model.inhibitTime, c.arvo4Pause) << "ARVO4: " << c.name;

        // Puts the marker back; otherwise the ARVO4 handler's value could satisfy the ARVO2 check
        // without the second handler writing anything.
        model.inhibitTime = 0xFFFFFFFF;
        CArvo2FirmwareDownloadCommunication arvo2;
        arvo2.SetCommunicationModel(&model);
        CArvo2UsbInhibitTimeHandler arvo2Handler;
        arvo2Handler.SetCommunication(&arvo2);
        arvo2Handler.Apply();
        EXPECT_EQ(model.inhibitTime, c.arvo2Pause) << "ARVO2: " << c.name;
        // Reset writes 0 and not an earlier value, also in the cases where Apply had set 1000.
        arvo2Handler.Reset();
        EXPECT_EQ(model.inhibitTime, 0u) << c.name;
    }
}

TEST(UsbInhibitTime, WithoutCommunicationNothingIsSetAndEveryPredicateIsFalse)
{
    CArvo4UsbInhibitTimeHandler arvo4;
    CArvo2UsbInhibitTimeHandler arvo2;
    arvo4.Apply();
    arvo2.Apply();
    arvo2.Reset();
    // A value other than 0 shows that a failed GetNodeId leaves the caller's variable as it was.
    uint8_t node = 7;
    EXPECT_FALSE(arvo4.GetNodeId(node));
    EXPECT_FALSE(arvo2.IsUsbInterface(false));
    EXPECT_FALSE(arvo4.IsGatewayInterface(false));
    EXPECT_FALSE(arvo4.IsArvo4Device(0));
    EXPECT_FALSE(arvo4.IsInhibitTimeRequired());
    // IsAvailable is the exception: it is true even with no communication set, so it can't be used
    // to find out whether one is there.
    EXPECT_TRUE(arvo4.IsAvailable());
    EXPECT_EQ(node, 7);
}

}  // namespace
}  // namespace arvo
