// tests/firmware/CommFirmwareDownloadCommunicationTest.cpp
// The download communication on the real layer stack, an ARVO4 on serial V2 over a
// pseudo-terminal that the test plays; and its rules on a model that only names its path.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/ErrorCodes.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/CommFirmwareDownloadCommunication.h"
#include "support/PseudoTerminal.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

// Checks the adapter from two sides. The fixture opens a device on the slave end of a
// pseudo-terminal and hands the adapter the model and the resulting key handle, so written bytes
// come out at the test's end and bytes sent from there are read by the adapter. The later tests
// put in a model that holds just a name, a baud rate and a timeout, which makes the calls that
// reach it countable. In both setups the model has to be set first; without one the adapter can
// still return its stored key handle, while its other calls fail.
class DownloadCommunicationOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallLayerWiring();
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(m_model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", m_terminal.SlavePath(),
                                       &m_keyHandle, nullptr));
        m_adapter.SetCommunicationModel(&m_model);
        // The handle is known only after OpenDevice has filled it in, so this has to follow the
        // opening.
        m_adapter.SetKeyHandle(m_keyHandle, CLayerParameterStack());
        ASSERT_TRUE(m_adapter.SetTimeout(50));  // a short read fails soon
    }
    // Closes the device while the terminal still exists, since the members are destroyed only
    // after TearDown.
    void TearDown() override { m_model.CloseAllDevices(nullptr); }

    // Declared first and therefore destroyed last, so the registry stays in place for as long as
    // the model and the terminal live.
    CScopedTempRegistry m_registry;
    CPseudoTerminal m_terminal;
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CCommFirmwareDownloadCommunication m_adapter;
};

TEST_F(DownloadCommunicationOnPty, RawBytesTravelBothWays)
{
    const uint8_t out[] = {0x7F, 0x00, 0x90, 0x02};
    uint32_t code = 1;
    ASSERT_TRUE(m_adapter.WriteData(out, sizeof out, &code));
    EXPECT_EQ(m_terminal.Receive(4), (std::vector<uint8_t>{0x7F, 0x00, 0x90, 0x02}));
    ASSERT_TRUE(m_adapter.WriteByte(0x79, nullptr));
    // The very next byte on the line is 0x79, which shows that the four bytes before it went out
    // without anything added behind them.
    EXPECT_EQ(m_terminal.Receive(1), std::vector<uint8_t>{0x79});

    // Five bytes are sent and four are read. The fifth has to stay available for the ReadByte that
    // follows.
    ASSERT_TRUE(m_terminal.Send({0x1F, 0x79, 0x04, 0x11, 0x22}));
    uint8_t in[4] = {};
    ASSERT_TRUE(m_adapter.ReadData(in, sizeof in, &code));
    EXPECT_EQ(std::vector<uint8_t>(in, in + 4), (std::vector<uint8_t>{0x1F, 0x79, 0x04, 0x11}));
    uint8_t last = 0;
    ASSERT_TRUE(m_adapter.ReadByte(last, nullptr));
    EXPECT_EQ(last, 0x22);
}

TEST_F(DownloadCommunicationOnPty, AShortReadIsFalseWithWhatCameFollowedByZerosAndTheReadCode)
{
    ASSERT_TRUE(m_terminal.Send({0xA1, 0xB2, 0xC3}));
    // The filler makes the zero visible: three bytes arrive, and the fourth can turn from 0xEE to
    // 0x00 only if the failed read writes it.
    uint8_t in[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    uint32_t code = 0;
    EXPECT_FALSE(m_adapter.ReadData(in, sizeof in, &code));
    EXPECT_EQ(std::vector<uint8_t>(in, in + 4), (std::vector<uint8_t>{0xA1, 0xB2, 0xC3, 0x00}));
    EXPECT_EQ(code, k_Error_Rs232ReadData);
}

TEST_F(DownloadCommunicationOnPty, NamesSettingsAndPortModeOfThePath)
{
    std::string name;
    ASSERT_TRUE(m_adapter.GetProtocolStackName(name));
    EXPECT_EQ(name, "DRAVO SERIAL V2");
    EXPECT_TRUE(m_adapter.IsRS232());
    EXPECT_FALSE(m_adapter.IsUSB());
    // The path has no gateway, which is told by a handle of zero.
    EXPECT_EQ(m_adapter.GetGatewayKeyHandle(), 0u);

    ASSERT_TRUE(m_adapter.SetBaudrate(57600));
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    ASSERT_TRUE(m_adapter.GetBaudrate(baudrate));
    ASSERT_TRUE(m_adapter.GetTimeout(timeout));
    EXPECT_EQ(baudrate, 57600u);
    // Still the value from SetUp: changing the baud rate passes the timeout on unchanged, although
    // both are set together in the model.
    EXPECT_EQ(timeout, 50u);

    // Mode 1 is even parity (the pseudo-terminal keeps no parity bit, so the mode is read back).
    ASSERT_TRUE(m_adapter.SetPortMode(1));
    uint16_t mode = 0;
    ASSERT_TRUE(m_adapter.GetPortMode(mode));
    EXPECT_EQ(mode, 1);
    ASSERT_TRUE(m_adapter.SetPortMode(0));
    ASSERT_TRUE(m_adapter.GetPortMode(mode));
    EXPECT_EQ(mode, 0);
}

TEST_F(DownloadCommunicationOnPty, WithoutAKeyHandleTheModelsCurrentOneIsUsed)
{
    CCommFirmwareDownloadCommunication adapter;
    adapter.SetCommunicationModel(&m_model);
    std::string name;
    // Neither the adapter nor the model has a handle yet, so the call fails.
    EXPECT_FALSE(adapter.GetInterfaceName(name));
    // Setting the handle on the model is enough. The adapter looks it up when it is called and
    // does not need to be given the model again.
    ASSERT_TRUE(m_model.SetCurrentKeyHandle(m_keyHandle));
    EXPECT_EQ(adapter.GetKeyHandle(), m_keyHandle);
    ASSERT_TRUE(adapter.GetInterfaceName(name));
    EXPECT_EQ(name, "RS232");
    ASSERT_TRUE(adapter.WriteByte(0x55, nullptr));
    EXPECT_EQ(m_terminal.Receive(1), std::vector<uint8_t>{0x55});
}

// A model that only names its interface and keeps its settings.
class CNamedPathModel : public CVirtualDeviceCommunicationModel {
public:
    explicit CNamedPathModel(std::string interfaceName) : m_interfaceName(std::move(interfaceName)) {}
    // The key handle is ignored, so an adapter that was never given one gets its answers as well.
    bool GetInterfaceName(uint64_t, std::string* name, CErrorInfo*) override
    {
        *name = m_interfaceName;
        return true;
    }
    bool GetProtocolStackSettings(uint64_t, uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo*) override
    {
        *baudrate = m_baudrate;
        *timeoutMs = m_timeoutMs;
        return true;
    }
    bool SetProtocolStackSettings(uint64_t, uint32_t baudrate, uint32_t timeoutMs, bool, CErrorInfo*) override
    {
        // Counts the calls, because the stored values alone cannot tell a skipped call from one
        // that sets the same values again.
        ++m_sets;
        m_baudrate = baudrate;
        m_timeoutMs = timeoutMs;
        return true;
    }

    std::string m_interfaceName;
    uint32_t m_baudrate = 115200;
    uint32_t m_timeoutMs = 500;
    int m_sets = 0;
};

TEST(DownloadCommunication, InterfaceNamesMatchExactly)
{
    // The whole name has to match, letter case included: neither "rs232" nor "USB2" counts as the
    // interface it resembles.
    const struct {
        const char* name;
        bool rs232;
        bool usb;
    } cases[] = {{"RS232", true, false}, {"rs232", false, false}, {"USB", false, true}, {"USB2", false, false}};
    for (const auto& item : cases) {
        CNamedPathModel model(item.name);
        CCommFirmwareDownloadCommunication adapter;
        adapter.SetCommunicationModel(&model);
        EXPECT_EQ(adapter.IsRS232(), item.rs232) << item.name;
        EXPECT_EQ(adapter.IsUSB(), item.usb) << item.name;
        uint8_t byte = 0;
        EXPECT_EQ(adapter.ReadByte(byte, nullptr), false) << item.name;  // no raw bytes but over RS232
    }
}

TEST(DownloadCommunication, AnUnchangedSettingSetsNothingAndAChangedOneKeepsTheOther)
{
    CNamedPathModel model("RS232");
    CCommFirmwareDownloadCommunication adapter;
    adapter.SetCommunicationModel(&model);
    // Both values equal what the model already holds, so the adapter has to read the settings,
    // compare, and leave the setter alone.
    EXPECT_TRUE(adapter.SetTimeout(500));
    EXPECT_TRUE(adapter.SetBaudrate(115200));
    EXPECT_EQ(model.m_sets, 0);
    EXPECT_TRUE(adapter.SetTimeout(2000));
    EXPECT_EQ(model.m_sets, 1);
    // The model takes both settings in one call, so the adapter has to read the baud rate and pass
    // it back; otherwise a change of the timeout would overwrite it.
    EXPECT_EQ(model.m_baudrate, 115200u);
}

TEST(DownloadCommunication, WithoutAModelEverythingFailsButTheStoredKeyHandle)
{
    CCommFirmwareDownloadCommunication adapter;
    adapter.SetKeyHandle(0x40001, CLayerParameterStack());
    EXPECT_EQ(adapter.GetKeyHandle(), 0x40001u);
    // Filled in beforehand to show that a failing getter leaves the caller's variable as it was.
    std::string name = "unchanged";
    uint32_t value = 7;
    uint16_t mode = 7;
    EXPECT_FALSE(adapter.GetInterfaceName(name));
    EXPECT_FALSE(adapter.GetBaudrate(value));
    EXPECT_FALSE(adapter.SetTimeout(10));
    EXPECT_FALSE(adapter.GetPortMode(mode));
    EXPECT_FALSE(adapter.WriteByte(1, nullptr));
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(mode, 7);
}

}  // namespace
}  // namespace arvo::test
