// tests/integration/TraceLinesOfOneCallTest.cpp
// The trace of one position read over serial V2, every layer's lines written: the lines, in
// order and byte for byte, but for the fields that change from run to run (the time, the span
// since the thread's previous line, the process and thread ids), which must keep their form.

#include "platform/DebugOutput.h"
#include "platform/Registry.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"
#include "util/Log.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t k_TraceLinesNode = 1;

// "Qor|hh:mm:ss,ms|span|Type|P:pid|T:tid|Level|Message" with the changing fields checked for
// their form and replaced by their names; the line unchanged when it has another form.
std::string WithoutChangingFields(const std::string& line)
{
    static const std::regex k_Line(R"(^Qor\|\d\d:\d\d:\d\d,\d{1,3}\|\d{6}\.\d{3}\|([A-Za-z]+)\|P:\d+\|T:\d+\|(.*)$)");
    std::smatch match;
    if (!std::regex_match(line, match, k_Line)) {
        return line;
    }
    return "Qor|<time>|<span>|" + match[1].str() + "|P:<pid>|T:<tid>|" + match[2].str();
}

class TraceLinesOfOneCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRegistryKey key;
        ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
        for (const char* name : {"Level", "Type", "ProcessId", "ThreadId"}) {
            ASSERT_EQ(key.SetString(name, "*"), RegistryStatus::Ok);
        }
        ResetGlobalLogForTesting();
        ASSERT_TRUE(m_device.StartOnPty());
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_device.PtyPath().c_str(), &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, 115200, 500, &code)) << std::hex << code;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &code)) << std::hex << code;
        }
        m_device.Stop();
        ResetGlobalLogForTesting();
    }

    CScopedTempRegistry m_registry;
    CScopedDebugOutputCapture m_capture;
    arvosim::CSimulatedDevice m_device;
    ArvoHandle m_handle = nullptr;
};

TEST_F(TraceLinesOfOneCall, APositionReadWritesTheseLinesOnEveryLayer)
{
    int32_t position = -1;
    unsigned int code = 0;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_TraceLinesNode, &position, &code)) << std::hex << code;  // first use
    m_capture.Sink().Clear();
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_TraceLinesNode, &position, &code)) << std::hex << code;

    std::vector<std::string> lines;
    for (const std::string& text : m_capture.GetTexts()) {
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(text.back(), '\n') << text;  // one whole line per output
        lines.push_back(WithoutChangingFields(text.substr(0, text.size() - 1)));
    }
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
    EXPECT_EQ(lines, k_Expected) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace arvo::test
