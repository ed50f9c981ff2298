// tests/integration/TraceLinesOfOneCallTest.cpp
// The trace of one read, every layer's lines written: the position over serial V2, and a 4-byte
// object over "CANopen" on the virtual CAN bus and over "EtherCAT-CoE" on a loopback "Socket"
// port. The lines, in order and byte for byte, but for the fields that change from run to run
// (the time, the span since the thread's previous line, the process and thread ids), which must
// keep their form.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "platform/DebugOutput.h"
#include "platform/Registry.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/EtherCatCoeServer.h"
#include "sim/EtherCatUdpServer.h"
#include "sim/SimulatedDevice.h"
#include "support/EtherCatUdpPort.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"
#include "support/EtherCatMailboxSlave.h"
#include "util/Log.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Reads one value twice through the exported calls and compares the debug output of the second
// read, line by line, with a fixed list. Three fixtures give the same steps a different transport:
// a pseudo-terminal, a fake CAN library on a virtual bus and a UDP server standing for an EtherCAT
// segment. Each one opens the trace filter before it opens a device, and its capture is a member,
// so output is collected from before SetUp on. The helpers then drop what the first read wrote,
// cut the line ends and mask the changing fields, which leaves text that can be compared exactly.
constexpr uint16_t k_TraceLinesNode = 1;

// "Qor|hh:mm:ss,ms|span|Type|P:pid|T:tid|Level|Message" with the changing fields checked for
// their form and replaced by their names; the line unchanged when it has another form.
std::string WithoutChangingFields(const std::string& line)
{
    // The type is the first group; level and message together are the second, so the padding in
    // "PS " and " I " is kept and compared. The span needs six digits, a point and three digits,
    // while the milliseconds may have one to three. The dot does not match a line end, so the
    // caller has to cut it first. Being static, the expression is built once.
    static const std::regex k_Line(R"(^Qor\|\d\d:\d\d:\d\d,\d{1,3}\|\d{6}\.\d{3}\|([A-Za-z]+)\|P:\d+\|T:\d+\|(.*)$)");
    std::smatch match;
    if (!std::regex_match(line, match, k_Line)) {
        // A malformed line keeps its real time and ids, so it cannot equal an expected line, and
        // the failure message shows it as it was written.
        return line;
    }
    // For example "Qor|09:05:07,4|000012.345|Info|P:12|T:34|VCS|Begin" becomes
    // "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|VCS|Begin".
    return "Qor|<time>|<span>|" + match[1].str() + "|P:<pid>|T:<tid>|" + match[2].str();
}

// Opens the trace filter to every level and type, process and thread.
void OpenTraceFilter()
{
    // The fixtures hold a CScopedTempRegistry as their first member, so it exists before SetUp
    // calls this. The function returns void because the ASSERT macros leave it with a plain
    // return.
    CRegistryKey key;
    ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
    for (const char* name : {"Level", "Type", "ProcessId", "ThreadId"}) {
        ASSERT_EQ(key.SetString(name, "*"), RegistryStatus::Ok);
    }
    // The reset has to follow the writes: the log that starts afresh after it finds the four
    // values already in the key.
    ResetGlobalLogForTesting();
}

// The captured lines with their changing fields replaced; each output must be one whole line.
std::vector<std::string> TracedLines(const CScopedDebugOutputCapture& capture)
{
    // EXPECT is used here because ASSERT cannot leave a function that returns a value; a bad text
    // is reported and the loop goes on to the next.
    std::vector<std::string> lines;
    for (const std::string& text : capture.GetTexts()) {
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << text;
        // Only the last character is cut. A line end inside the text would stay, the pattern would
        // not match, and the comparison would show the text raw.
        lines.push_back(WithoutChangingFields(text.empty() ? text : text.substr(0, text.size() - 1)));
    }
    return lines;
}

// VCS_GetObject of the 4-byte position actual value, as the host reads it.
bool ReadPositionObject(ArvoHandle handle)
{
    // The node id, index and length given here come back in the expected lines: 0x6064, sub-index
    // 0x00 and 0x00000004 bytes to read. Changing one of them means changing the lists of the CAN
    // and the EtherCAT test.
    int32_t position = -1;
    uint32_t read = 0;
    unsigned int code = 0;
    const bool done = VCS_GetObject(handle, k_TraceLinesNode, 0x6064, 0, &position, sizeof position, &read, &code) != 0;
    EXPECT_TRUE(done) << std::hex << code;
    // A call that succeeds but delivers other than 4 bytes also counts as failed. No expectation
    // reports it here; the caller's empty result does.
    return done && read == sizeof position;
}

// The lines of the second object read: the first one sets up what is set up on first use.
std::vector<std::string> LinesOfSecondObjectRead(ArvoHandle handle, CScopedDebugOutputCapture& capture)
{
    // An empty list never equals the expected lines, so a failed read also fails the comparison in
    // the test.
    if (!ReadPositionObject(handle)) {
        return {};
    }
    // This drops the lines of opening the device and of its settings as well as those of the first
    // read, since the capture has been running since the fixture was built.
    capture.Sink().Clear();
    if (!ReadPositionObject(handle)) {
        return {};
    }
    return TracedLines(capture);
}

// Fixture for the serial path. The registry is declared first and therefore destroyed last, after
// the capture and the device. The handle stays null until the open succeeds, which TearDown relies
// on.
class TraceLinesOfOneCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The filter comes before the open, so that the whole life of the device runs with the
        // same trace settings.
        OpenTraceFilter();
        ASSERT_TRUE(m_device.StartOnPty());
        unsigned int code = 0;
        // The port name is the path of the pseudo-terminal, known only once StartOnPty has
        // succeeded.
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_device.PtyPath().c_str(), &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, 115200, 500, &code)) << std::hex << code;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        // GoogleTest runs TearDown even when an ASSERT ended SetUp early, and then there may be no
        // handle to close.
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &code)) << std::hex << code;
        }
        // The device is stopped after the close, so the simulated drive is still there while the
        // library shuts the connection down.
        m_device.Stop();
        // The log is global and outlives the fixture. It is reset while the temporary registry and
        // the capture still exist, so the next test does not start with this one's log.
        ResetGlobalLogForTesting();
    }

    CScopedTempRegistry m_registry;
    CScopedDebugOutputCapture m_capture;
    arvosim::CSimulatedDevice m_device;
    ArvoHandle m_handle = nullptr;
};

// The serial path is read with VCS_GetPositionIs rather than the object read, so the outer lines
// name GetPositionIs while the layers below still show a read of object 0x6064.
TEST_F(TraceLinesOfOneCall, APositionReadWritesTheseLinesOnEveryLayer)
{
    int32_t position = -1;
    unsigned int code = 0;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_TraceLinesNode, &position, &code)) << std::hex << code;  // first use
    m_capture.Sink().Clear();
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_TraceLinesNode, &position, &code)) << std::hex << code;

    // The bytes can be checked by hand. The request carries node 0x01, index 0x6064 low byte
    // first, sub-index 0x00 and checksum 0x5A29 as 0x29 0x5A, 10 bytes in all. Lengths count
    // 16-bit words: the answer's first 4 bytes end in 0x04, so 8 data bytes and 2 of checksum
    // follow, and the second read asks for 0x0A. Those 8 bytes are a 4-byte error code and the
    // 4-byte position. Length and checksum are still zero in the protocol layer's IN line and
    // filled in its OUT line.
    const std::vector<std::string> lines = TracedLines(m_capture);
    // The simulated drive stands at 0; each layer traces its command in and out, the interface
    // layer its write and both reads of the answer.
    const std::vector<std::string> k_Expected = {
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|VCS|Cmd;IN;Idle;CGatewayDrive2ToArvo4;GetPositionIs",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|DCS|Cmd;IN;Idle;CGatewayArvo4ToDravoSerialV2;ReadObject;index;0x6064;subIndex;0x00;dataSize;0x00000004",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|PS |Cmd;IN;Idle;CGatewayDravoSerialV2ToI;Dravo Serial V2 Protocol;OpCode;0x60;Len;0x00;Data;0x01 0x64 0x60 0x00;Crc;0x0000;KeepLock;0x00",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>| I |Cmd;IN;Idle;CGatewayRS232ToWin32;RS232 WriteData;data;0x90 0x02 0x60 0x02 0x01 0x64 0x60 0x00 0x29 0x5A",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>| I |Cmd;OUT;OK;CGatewayRS232ToWin32;RS232 WriteData;data;0x90 0x02 0x60 0x02 0x01 0x64 0x60 0x00 0x29 0x5A;nbOfBytesWritten;0x0000000A",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>| I |Cmd;IN;Idle;CGatewayRS232ToWin32;RS232 ReadData;nbOfBytesToRead;0x00000004",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>| I |Cmd;OUT;OK;CGatewayRS232ToWin32;RS232 ReadData;nbOfBytesToRead;0x00000004;data;0x90 0x02 0x00 0x04",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>| I |Cmd;IN;Idle;CGatewayRS232ToWin32;RS232 ReadData;nbOfBytesToRead;0x0000000A",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>| I |Cmd;OUT;OK;CGatewayRS232ToWin32;RS232 ReadData;nbOfBytesToRead;0x0000000A;data;0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x35 0xAD",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|PS |Cmd;OUT;OK;CGatewayDravoSerialV2ToI;Dravo Serial V2 Protocol;OpCode;0x60;Len;0x02;Data;0x01 0x64 0x60 0x00;Crc;0x5A29;KeepLock;0x00;OpCode;0x00;Len;0x04;Data;0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00;Crc;0xAD35",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|DCS|Cmd;OUT;OK;CGatewayArvo4ToDravoSerialV2;ReadObject;index;0x6064;subIndex;0x00;dataSize;0x00000004;errorCode;0x00000000;data;0x00 0x00 0x00 0x00",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|VCS|Cmd;OUT;OK;CGatewayDrive2ToArvo4;GetPositionIs;positionIs;0x00000000",
    };
    // Comparing whole vectors checks number, order and text at once: an additional, missing or
    // moved line fails as much as a changed one. The full traced list is printed, ready to set
    // against the expected one.
    EXPECT_EQ(lines, k_Expected) << ::testing::PrintToString(lines);
}

// Fixture for the CAN path. The fake library and the simulated node meet on the bus named by
// m_bus, so both have to be given that same name.
class TraceLinesOfOneCanCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTraceFilter();
        // The fake library and its channel list are in place before the open, which looks for the
        // board by name.
        m_library = std::make_unique<CFakeCanLibrary>("libcanlib32.so");
        m_library->SetChannels({{m_bus.c_str(), 7001, "Kvaser Trace Board v2", 2, 0, "", 0}});
        ASSERT_TRUE(m_device.Start(m_bus));
        unsigned int code = 0;
        // The interface name is the board name given above with an underscore after its first word
        // and a 0 at the end; change the two together.
        m_handle = VCS_OpenDevice("ARVO4", "CANopen", "Kvaser_Trace Board v2 0", "CAN0", &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, 1000000, 500, &code)) << std::hex << code;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &code)) << std::hex << code;
        }
        m_device.Stop();
        // The fake library goes only after the handle is closed and the node stopped, as both use
        // it or its bus until then.
        m_library.reset();
        ResetGlobalLogForTesting();
    }

    CScopedTempRegistry m_registry;
    CScopedDebugOutputCapture m_capture;
    // Declared before the library and the device and never changed, so the pointer from c_str()
    // stays valid for as long as they exist.
    const std::string m_bus = UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;
    // The node id sets the CAN identifiers in the expected lines: 0x600 + 1 = 0x601 for requests
    // and 0x580 + 1 = 0x581 for answers.
    arvosim::CCanSimulatedDevice m_device{k_TraceLinesNode};
    ArvoHandle m_handle = nullptr;
};

TEST_F(TraceLinesOfOneCanCall, AnObjectReadWritesTheseLinesOnEveryLayer)
{
    // The request 0x40 0x64 0x60 0x00 asks for index 0x6064, low byte first, sub-index 0. In the
    // answer, 0x43 means an expedited transfer with its size indicated and no unused bytes, so all
    // 4 data bytes count and no further segment follows.
    const std::vector<std::string> lines = LinesOfSecondObjectRead(m_handle, m_capture);
    // The simulated node stands at 0; the interface layer traces the request's transmission and
    // the reception of the answer.
    const std::vector<std::string> k_Expected = {
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|VCS|Cmd;IN;Idle;CGatewayDrive2ToArvo4;GetObject;objectIndex;0x6064;objectSubIndex;0x00;nbOfBytesToRead;0x00000004",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|DCS|Cmd;IN;Idle;CGatewayArvo4ToCANopen;ReadObject;index;0x6064;subIndex;0x00;dataSize;0x00000004",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|PS |Cmd;IN;Idle;CGatewayCANopenToI;Initiate SDO Upload;cobId Client->Server;0x00000601;cobId Server->Client;0x00000581;index;0x6064;subIndex;0x00",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>| I |Cmd;IN;Idle;CGatewayKvaserToKvaserCanLib;Transmit CAN-Frame;cobId;0x00000601;rtr;False;dlc;0x08;data;0x40 0x64 0x60 0x00 0x00 0x00 0x00 0x00",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>| I |Cmd;OUT;OK;CGatewayKvaserToKvaserCanLib;Transmit CAN-Frame;cobId;0x00000601;rtr;False;dlc;0x08;data;0x40 0x64 0x60 0x00 0x00 0x00 0x00 0x00",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>| I |Cmd;IN;Idle;CGatewayKvaserToKvaserCanLib;Receive CAN-Frame;cobIdFilter;0x00000581;rtrFilter;False",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>| I |Cmd;OUT;OK;CGatewayKvaserToKvaserCanLib;Receive CAN-Frame;cobIdFilter;0x00000581;rtrFilter;False;cobId;0x00000581;rtr;False;dlc;0x08;data;0x43 0x64 0x60 0x00 0x00 0x00 0x00 0x00",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|PS |Cmd;OUT;OK;CGatewayCANopenToI;Initiate SDO Upload;cobId Client->Server;0x00000601;cobId Server->Client;0x00000581;index;0x6064;subIndex;0x00;cobId Server->Client;0x00000581;expeditedTransfer;True;sizeIndicated;True;nonValidNbOfBytes;0x00;index;0x6064;subIndex;0x00;data;0x00 0x00 0x00 0x00;abortCode;0x00000000",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|DCS|Cmd;OUT;OK;CGatewayArvo4ToCANopen;ReadObject;index;0x6064;subIndex;0x00;dataSize;0x00000004;errorCode;0x00000000;data;0x00 0x00 0x00 0x00",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|VCS|Cmd;OUT;OK;CGatewayDrive2ToArvo4;GetObject;objectIndex;0x6064;objectSubIndex;0x00;nbOfBytesToRead;0x00000004;data;0x00 0x00 0x00 0x00;nbOfBytesRead;0x00000004",
    };
    EXPECT_EQ(lines, k_Expected) << ::testing::PrintToString(lines);
}

// Fixture for the EtherCAT path. It opens the device through the command set manager instead of
// VCS_OpenDevice, sets the station id there, and from then on uses the exported calls like the
// other two.
class TraceLinesOfOneEtherCatCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTraceFilter();
        // The slave and its handler are set up before the server starts, so the first datagram
        // already finds them.
        m_server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
            auto& slave = arvo::testing::AddArvo4Slave(segment);
            // The handler refers to m_objects through this. m_objects is declared before m_server
            // and so is destroyed after it, and TearDown stops the server before either goes.
            slave.SetMailboxHandler([this](const std::vector<uint8_t>& message) { return m_objects.Handle(message); });
            return 0;
        });
        ASSERT_TRUE(m_server.Start());
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        ASSERT_NE(model, nullptr);
        CVirtualCommandSet_Manager* manager = model->GetVirtualCommandSetManager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        // The interface is initialised for this combination of names before a port on it is
        // opened; the open below repeats the same four names.
        ASSERT_TRUE(manager->InitVirtualDeviceInterface("VAVAD 2", "ARVO4", "EtherCAT-CoE", "Socket", &error))
            << std::hex << error.GetErrorCode();
        // The port name is the server's port number as decimal text, so the server must be running
        // before this call.
        const uint64_t key =
            manager->OpenDevice("VAVAD 2", "ARVO4", "EtherCAT-CoE", "Socket", std::to_string(m_server.Port()), &error);
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        // The exported calls take the manager's key in the form of a handle. It is stored before
        // the station id is set, so TearDown closes the device even if a later step of SetUp
        // fails.
        m_handle = reinterpret_cast<ArvoHandle>(key);
        // The value is handed over as raw bytes with its size, so the variable's type matters as
        // well as its number. It returns as the ADP field, 0x1001, in the expected lines.
        const uint16_t station = 0x1001;
        ASSERT_TRUE(manager->SetParameterData(k_Layer_Device, key, "StationId", &station, sizeof station, &error))
            << std::hex << error.GetErrorCode();
        unsigned int code = 0;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, 100000000, 500, &code)) << std::hex << code;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &code)) << std::hex << code;
        }
        m_server.Stop();
        ResetGlobalLogForTesting();
    }

    CScopedTempRegistry m_registry;
    CScopedDebugOutputCapture m_capture;
    arvo::testing::CScopedEtherCatUdpPorts m_ports;  // "Socket" ports reach the server on loopback
    arvosim::CEtherCatCoeServer m_objects{16};
    arvosim::CEtherCatUdpServer m_server;
    ArvoHandle m_handle = nullptr;
};

TEST_F(TraceLinesOfOneEtherCatCall, AnObjectReadWritesTheseLinesOnEveryLayer)
{
    // The lengths add up: a 2-byte CoE header and 8 SDO bytes make mailbox length 0x000A, and with
    // the 6-byte mailbox header the datagram length 0x0010. The indexes 0x82 and 0x83 and the
    // mailbox count, the upper digit of 0x33, run on from earlier traffic, so another exchange
    // during opening or the first read would change these lines. The 0xBA bytes stand in the
    // answer's data field before it is received; the OUT line shows them first and then the real
    // zeros. The working counter goes from 0 to 1 when the slave has handled the datagram.
    const std::vector<std::string> lines = LinesOfSecondObjectRead(m_handle, m_capture);
    // The simulated slave stands at 0; the device layer brackets its object read, the protocol
    // layer traces the mailbox write, the read of the answer and the end of the mailbox service.
    const std::vector<std::string> k_Expected = {
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|VCS|Cmd;IN;Idle;CGatewayDrive2ToArvo4;GetObject;objectIndex;0x6064;objectSubIndex;0x00;nbOfBytesToRead;0x00000004",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|DCS|Cmd;IN;Idle;CGatewayArvo4ToEtherCAT;ReadObject;index;0x6064;subIndex;0x00;dataSize;0x00000004",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|DCS|Begin Command: ReadObject",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|PS |Cmd;IN;Idle;CGatewayEtherCATToI;SDO Upload Expedited Request;EtherCAT PDU Header CMD;0x05;EtherCAT PDU Header IDX;0x82;EtherCAT PDU Header ADP;0x1001;EtherCAT PDU Header ADO;0x1000;EtherCAT PDU Header LEN;0x0010;EtherCAT PDU Header C, NEXT, IRQ;0x0000;Mailbox Header Length;0x000A;Mailbox Header Address;0x0000;Mailbox Header Priority;0x00;Mailbox Header Type, Count;0x33;CoE Header;0x2000;SDO Upload Request;0x40;SDO Index;0x6064;SDO SubIndex;0x00;SDO Reserved;0x00000000;Working counter;0x0000;KeepLock;0x01",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|PS |Cmd;OUT;OK;CGatewayEtherCATToI;SDO Upload Expedited Request;EtherCAT PDU Header CMD;0x05;EtherCAT PDU Header IDX;0x82;EtherCAT PDU Header ADP;0x1001;EtherCAT PDU Header ADO;0x1000;EtherCAT PDU Header LEN;0x0010;EtherCAT PDU Header C, NEXT, IRQ;0x0000;Mailbox Header Length;0x000A;Mailbox Header Address;0x0000;Mailbox Header Priority;0x00;Mailbox Header Type, Count;0x33;CoE Header;0x2000;SDO Upload Request;0x40;SDO Index;0x6064;SDO SubIndex;0x00;SDO Reserved;0x00000000;Working counter;0x0000;KeepLock;0x01;EtherCAT PDU Header CMD;0x05;EtherCAT PDU Header IDX;0x82;EtherCAT PDU Header ADP;0x1001;EtherCAT PDU Header ADO;0x1000;EtherCAT PDU Header LEN;0x0010;EtherCAT PDU Header C, NEXT, IRQ;0x0000;Mailbox Header Length;0x000A;Mailbox Header Address;0x0000;Mailbox Header Priority;0x00;Mailbox Header Type, Count;0x33;CoE Header;0x2000;SDO Upload Request;0x40;SDO Index;0x6064;SDO SubIndex;0x00;SDO Reserved;0x00000000;Working counter;0x0001",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|PS |Cmd;IN;Idle;CGatewayEtherCATToI;SDO Upload Expedited Response;EtherCAT PDU Header CMD;0x04;EtherCAT PDU Header IDX;0x83;EtherCAT PDU Header ADP;0x1001;EtherCAT PDU Header ADO;0x1080;EtherCAT PDU Header LEN;0x0010;EtherCAT PDU Header C, NEXT, IRQ;0x0000;Mailbox Header Length;0x000A;Mailbox Header Address;0x0000;Mailbox Header Priority;0x00;Mailbox Header Type, Count;0x43;CoE Header;0x3000;SDO Upload Response;0x43;SDO Index;0x6064;SDO SubIndex;0x00;SDO Data;0xBA 0xBA 0xBA 0xBA;Working counter;0x0000;KeepLock;0x01",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|PS |Cmd;OUT;OK;CGatewayEtherCATToI;SDO Upload Expedited Response;EtherCAT PDU Header CMD;0x04;EtherCAT PDU Header IDX;0x83;EtherCAT PDU Header ADP;0x1001;EtherCAT PDU Header ADO;0x1080;EtherCAT PDU Header LEN;0x0010;EtherCAT PDU Header C, NEXT, IRQ;0x0000;Mailbox Header Length;0x000A;Mailbox Header Address;0x0000;Mailbox Header Priority;0x00;Mailbox Header Type, Count;0x43;CoE Header;0x3000;SDO Upload Response;0x43;SDO Index;0x6064;SDO SubIndex;0x00;SDO Data;0xBA 0xBA 0xBA 0xBA;Working counter;0x0000;KeepLock;0x01;EtherCAT PDU Header CMD;0x04;EtherCAT PDU Header IDX;0x83;EtherCAT PDU Header ADP;0x1001;EtherCAT PDU Header ADO;0x1080;EtherCAT PDU Header LEN;0x0010;EtherCAT PDU Header C, NEXT, IRQ;0x0000;Mailbox Header Length;0x000A;Mailbox Header Address;0x0000;Mailbox Header Priority;0x00;Mailbox Header Type, Count;0x23;CoE Header;0x3000;SDO Upload Response;0x43;SDO Index;0x6064;SDO SubIndex;0x00;SDO Data;0x00 0x00 0x00 0x00;Working counter;0x0001",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|PS |Cmd;IN;Idle;CGatewayEtherCATToI;EtherCAT Unlock Mailbox Service",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|PS |Cmd;OUT;OK;CGatewayEtherCATToI;EtherCAT Unlock Mailbox Service",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|DCS|End Command: ReadObject",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|DCS|Cmd;OUT;OK;CGatewayArvo4ToEtherCAT;ReadObject;index;0x6064;subIndex;0x00;dataSize;0x00000004;errorCode;0x00000000;data;0x00 0x00 0x00 0x00",
        "Qor|<time>|<span>|Info|P:<pid>|T:<tid>|VCS|Cmd;OUT;OK;CGatewayDrive2ToArvo4;GetObject;objectIndex;0x6064;objectSubIndex;0x00;nbOfBytesToRead;0x00000004;data;0x00 0x00 0x00 0x00;nbOfBytesRead;0x00000004",
    };
    EXPECT_EQ(lines, k_Expected) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace arvo::test
