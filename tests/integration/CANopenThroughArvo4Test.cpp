// tests/integration/CANopenThroughArvo4Test.cpp
// The "CANopen" stack over an ARVO4 opened on RS232 (a pseudo-terminal): the built library
// reaches a second node on the controller's CAN side through the controller's object commands.

#include "sim/Arvo4CanGateway.h"
#include "sim/Arvo4Objects.h"
#include "support/SimulatedArvo4.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Drives the exported library functions against a simulated controller that has a second node
// behind it. SetUp opens the controller first and then a subdevice on top of its handle; transfers
// through the subdevice name the node they are meant for. The tests compare the library's answers
// with the dictionaries inside the simulator, which shows whether the data landed in the node
// behind or in the gateway. TearDown closes in the opposite order, subdevices before gateway, and
// stops the simulator last.
constexpr uint8_t k_GatewayNode = 1;
constexpr uint8_t k_NodeBehind = 2;
constexpr uint32_t k_CANopenThroughArvo4TimeoutMs = 500;
constexpr unsigned int k_BadParameter = 0x1000000C;
constexpr unsigned int k_ObjectMissing = 0x06020000;

class CANopenThroughArvo4 : public ::testing::Test {
protected:
    // The factory gives the simulator a gateway model instead of a plain controller. The simulator
    // passes in the clock and the gateway's node number, while the number of the node behind is
    // fixed here.
    CANopenThroughArvo4()
        : m_device(std::make_unique<arvosim::CScaledClock>(1.0), k_GatewayNode,
                   [](const arvosim::CSimClock& clock, uint8_t node) {
                       return std::make_unique<arvosim::CArvo4CanGateway>(clock, node, k_NodeBehind);
                   })
    {}

    void SetUp() override
    {
        // The exports are called only once the library is known to be loaded. If this fails,
        // m_gateway stays null and TearDown calls none of them either.
        ASSERT_TRUE(CArvoLibrary::Instance().IsLoaded()) << CArvoLibrary::Instance().LoadError();
        ASSERT_TRUE(m_device.StartOnPty());
        unsigned int code = 0;
        m_gateway = ARVO_EXPORT(VCS_OpenDevice)("ARVO4", "DRAVO SERIAL V2", "RS232", m_device.PtyPath().c_str(), &code);
        ASSERT_NE(m_gateway, nullptr) << std::hex << code << " " << ArvoErrorText(code);
        ASSERT_TRUE(ARVO_EXPORT(VCS_SetProtocolStackSettings)(m_gateway, 115200, k_CANopenThroughArvo4TimeoutMs, &code)) << std::hex << code;
        // The subdevice is opened on the gateway's handle, so the gateway must already be open.
        m_sub = ARVO_EXPORT(VCS_OpenSubDevice)(m_gateway, "ARVO4", "CANopen", &code);
        ASSERT_NE(m_sub, nullptr) << std::hex << code << " " << ArvoErrorText(code);
    }

    void TearDown() override
    {
        unsigned int code = 0;
        if (m_gateway != nullptr) {
            // This must succeed even when no subdevice is left, as after the test that closes them
            // itself.
            EXPECT_TRUE(ARVO_EXPORT(VCS_CloseAllSubDevices)(m_gateway, &code)) << std::hex << code;
            EXPECT_TRUE(ARVO_EXPORT(VCS_CloseDevice)(m_gateway, &code)) << std::hex << code;
        }
        m_device.Stop();
    }

    // The size of bytes on entry is the buffer offered to the library; on return it is cut or
    // grown to the reported count. A failed read can leave it empty, so callers size it again
    // before the next read.
    bool Read(ArvoHandle handle, uint8_t node, uint16_t index, uint8_t subIndex, Bytes& bytes, unsigned int& code)
    {
        uint32_t count = 0;
        const bool read = ARVO_EXPORT(VCS_GetObject)(handle, node, index, subIndex, bytes.data(),
                                                     static_cast<uint32_t>(bytes.size()), &count, &code) != 0;
        bytes.resize(count);
        return read;
    }
    // Goes through the subdevice in every case, unlike Read, which takes the handle so that it can
    // also address the gateway directly.
    bool Write(uint8_t node, uint16_t index, uint8_t subIndex, const Bytes& bytes, unsigned int& code)
    {
        uint32_t count = 0;
        return ARVO_EXPORT(VCS_SetObject)(m_sub, node, index, subIndex, bytes.data(),
                                          static_cast<uint32_t>(bytes.size()), &count, &code) != 0;
    }
    // The object as the node behind (or the gateway itself) holds it.
    Bytes NodeBytes(bool behind, uint16_t index, uint8_t subIndex)
    {
        // The lambda runs under the simulator's lock and returns a copy, so the caller compares
        // bytes that no longer change.
        return m_device.WithDevice<arvosim::CArvo4CanGateway>([&](arvosim::CArvo4CanGateway& gateway) {
            Bytes bytes;
            arvosim::CArvo4Device& node = behind ? gateway.NodeBehind() : gateway;
            // The read's status is dropped, so an object that cannot be read shows only in the
            // bytes returned.
            static_cast<void>(node.Dictionary().Read(index, subIndex, bytes));
            return bytes;
        });
    }

    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_device;
    ArvoHandle m_gateway = nullptr;
    ArvoHandle m_sub = nullptr;
};

TEST_F(CANopenThroughArvo4, ObjectsOfTheNodeBehindAreWrittenAndReadExpeditedAndSegmented)
{
    Bytes block(300);
    for (size_t i = 0; i < block.size(); ++i) {
        // The pattern wraps at 256 (byte 37 is 259 - 256 = 3) and repeats only after 256 bytes.
        // Two pieces 255 bytes apart therefore differ, and a repeated or misplaced segment shows.
        block[i] = static_cast<uint8_t>(i * 7);
    }
    const struct {
        uint16_t index;
        uint8_t subIndex;
        Bytes value;
    } cases[] = {
        {0x3151, 1, {0x5A}},                           // 1 byte, expedited
        {0x607A, 0, {0x78, 0x90, 0x02, 0x92}},         // 4 bytes, expedited
        {arvosim::arvo4::kUserData, 0, block},         // more than one device segment of 255
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.index << "/" << int(c.subIndex) << " " << c.value.size());
        // Taken before the write, because a transfer that ended in the gateway by mistake would
        // otherwise go unnoticed.
        const Bytes gatewayBefore = NodeBytes(false, c.index, c.subIndex);
        unsigned int code = 1;
        ASSERT_TRUE(Write(k_NodeBehind, c.index, c.subIndex, c.value, code))
            << std::hex << code << " " << ArvoErrorText(code);
        EXPECT_EQ(NodeBytes(true, c.index, c.subIndex), c.value);
        EXPECT_EQ(NodeBytes(false, c.index, c.subIndex), gatewayBefore);  // the gateway's own stays
        // Up to four bytes the node answers expedited, which a read of a larger buffer refuses.
        Bytes back(c.value.size() <= 4 ? c.value.size() : c.value.size() + 8);
        // A 4-byte value is read into exactly 4 bytes, the 300-byte block into 308. Read then
        // shrinks the buffer to the reported count, so the comparison checks the length as well.
        ASSERT_TRUE(Read(m_sub, k_NodeBehind, c.index, c.subIndex, back, code))
            << std::hex << code << " " << ArvoErrorText(code);
        EXPECT_EQ(back, c.value);
    }
}

TEST_F(CANopenThroughArvo4, AShortObjectComesWholeWithTheSegmentedInitiate)
{
    // The ARVO4 delivers the first bytes with the initiate's answer: here the whole name.
    unsigned int code = 0;
    Bytes name(32);
    // The 32-byte buffer is above the four-byte expedited limit. Read cuts it to the received
    // length, so the string compared below carries no padding.
    ASSERT_TRUE(Read(m_sub, k_NodeBehind, arvosim::arvo4::kDeviceName, 0, name, code))
        << std::hex << code << " " << ArvoErrorText(code);
    EXPECT_EQ(std::string(name.begin(), name.end()), "ARVO4");
}

TEST_F(CANopenThroughArvo4, TheNodesAbortCodeReachesTheCaller)
{
    unsigned int code = 0;
    Bytes bytes(4);
    EXPECT_FALSE(Read(m_sub, k_NodeBehind, 0x5FFF, 0, bytes, code));
    // The node's SDO abort code arrives unchanged as the library's error code.
    EXPECT_EQ(code, k_ObjectMissing);
}

TEST_F(CANopenThroughArvo4, ANodeOutsideTheSdoRangeIsRefusedAndNothingIsSent)
{
    // An unchanged request count after the call proves that the refusal came from the library and
    // not from the controller.
    const uint64_t before = m_device.RequestsHandled();
    unsigned int code = 0;
    Bytes bytes(4);
    // CANopen node numbers run from 1 to 127, so 0x80 (128) is the first one above the range.
    EXPECT_FALSE(Read(m_sub, 0x80, 0x607A, 0, bytes, code));
    EXPECT_EQ(code, k_BadParameter) << std::hex << code;
    EXPECT_EQ(m_device.RequestsHandled(), before);
    // The gateway is free again: the next transfer works.
    bytes.resize(4);
    EXPECT_TRUE(Read(m_sub, k_NodeBehind, 0x607A, 0, bytes, code)) << std::hex << code;
}

TEST_F(CANopenThroughArvo4, NmtReachesTheNodeBehindAndClosingTheSubDevicesKeepsTheGatewayOpen)
{
    unsigned int code = 0;
    EXPECT_TRUE(ARVO_EXPORT(VCS_SendNMTService)(m_sub, k_NodeBehind, 0x82, &code)) << std::hex << code;
    // Takes the gateway's handle and ends the subdevices opened over it; m_sub must not be used
    // after this.
    ASSERT_TRUE(ARVO_EXPORT(VCS_CloseAllSubDevices)(m_gateway, &code)) << std::hex << code;
    Bytes bytes(4);
    // Addresses the gateway's own node through its own handle, which shows that the serial
    // connection outlived the subdevices.
    EXPECT_TRUE(Read(m_gateway, k_GatewayNode, 0x607A, 0, bytes, code)) << std::hex << code;
}

}  // namespace
}  // namespace arvo::test
