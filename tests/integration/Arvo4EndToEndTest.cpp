// tests/integration/Arvo4EndToEndTest.cpp
// The built library against a simulated ARVO4 on a pseudo-terminal: every call goes from the
// export through the real layers and the serial V2 stack to the terminal and back.

#include "sim/Arvo4Objects.h"
#include "support/SimulatedArvo4.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace arvo::test {
namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

constexpr uint16_t k_Arvo4EndToEndNode = 1;
constexpr unsigned int k_FrameNotReceived = 0x34000007;
constexpr unsigned int k_BadCrc = 0x34000003;

class Arvo4EndToEnd : public CSimulatedArvo4Test {
protected:
    using CSimulatedArvo4Test::CSimulatedArvo4Test;

    bool Read(uint16_t index, uint8_t subIndex, Bytes& bytes, unsigned int& code)
    {
        uint32_t count = 0;
        const bool read = ARVO_EXPORT(VCS_GetObject)(Handle(), k_Arvo4EndToEndNode, index, subIndex, bytes.data(),
                                                     static_cast<uint32_t>(bytes.size()), &count, &code) != 0;
        bytes.resize(count);
        return read;
    }
    bool Write(uint16_t index, uint8_t subIndex, const Bytes& bytes, unsigned int& code)
    {
        uint32_t count = 0;
        const bool written = ARVO_EXPORT(VCS_SetObject)(Handle(), k_Arvo4EndToEndNode, index, subIndex, bytes.data(),
                                                        static_cast<uint32_t>(bytes.size()), &count, &code) != 0;
        EXPECT_TRUE(!written || count == bytes.size()) << count;
        return written;
    }
    Bytes DeviceBytes(uint16_t index, uint8_t subIndex)
    {
        return Device().WithDevice([&](arvosim::CArvo4Device& device) {
            Bytes bytes;
            static_cast<void>(device.Dictionary().Read(index, subIndex, bytes));
            return bytes;
        });
    }
    bool ReadPosition(int32_t& position, unsigned int& code)
    {
        return ARVO_EXPORT(VCS_GetPositionIs)(Handle(), k_Arvo4EndToEndNode, &position, &code) != 0;
    }
};

TEST_F(Arvo4EndToEnd, ObjectsOfEverySizeAreWrittenAndReadBack)
{
    Bytes block(300);
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(i * 7);  // holds 0x90 and 0x02, which the framing must carry
    }
    const struct {
        uint16_t index;
        uint8_t subIndex;
        Bytes value;
    } cases[] = {
        {0x3151, 1, {0x5A}},                    // digital output, 1 byte
        {0x2005, 0, {0x90, 0x12}},              // 2 bytes
        {0x607A, 0, {0x78, 0x90, 0x02, 0x92}},  // target position, 4 bytes
        {arvosim::arvo4::kUserData, 0, block},  // 300 bytes: segmented both ways
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.index << "/" << int(c.subIndex));
        unsigned int code = 1;
        ASSERT_TRUE(Write(c.index, c.subIndex, c.value, code)) << std::hex << code << " " << ArvoErrorText(code);
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(DeviceBytes(c.index, c.subIndex), c.value);
        Bytes back(c.value.size() + 8);  // room to spare: the count read tells the size
        ASSERT_TRUE(Read(c.index, c.subIndex, back, code)) << std::hex << code << " " << ArvoErrorText(code);
        EXPECT_EQ(back, c.value);
    }
}

TEST_F(Arvo4EndToEnd, DeviceNameAndIdentityReadAsTheDeviceHoldsThem)
{
    unsigned int code = 0;
    Bytes name(32);
    ASSERT_TRUE(Read(arvosim::arvo4::kDeviceName, 0, name, code)) << std::hex << code;
    EXPECT_EQ(std::string(name.begin(), name.end()), "ARVO4");
    Bytes vendor(4);
    ASSERT_TRUE(Read(arvosim::arvo4::kIdentity, 1, vendor, code)) << std::hex << code;
    EXPECT_EQ(vendor, DeviceBytes(arvosim::arvo4::kIdentity, 1));
}

TEST_F(Arvo4EndToEnd, RefusedAccessReportsTheDevicesAbortCodeAndItsText)
{
    const struct {
        bool write;
        uint16_t index;
        uint8_t subIndex;
        Bytes value;
        unsigned int abortCode;
        const char* text;
    } cases[] = {
        {false, 0x5000, 0, Bytes(4), 0x06020000, "Object does not exist"},
        {false, 0x31E4, 1, Bytes(2), 0x06010001, "Write only"},
        {true, 0x6064, 0, {1, 0, 0, 0}, 0x06010002, "Read only"},
        {true, 0x3151, 1, {1, 2, 3, 4}, 0x06070010, "Service parameter error"},  // 4 bytes into 1
        {true, 0x6060, 0, {99}, 0x06090030, "Value range error"},                // no such mode
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.index << "/" << int(c.subIndex));
        unsigned int code = 0;
        Bytes bytes = c.value;
        const Bytes before = DeviceBytes(c.index, c.subIndex);
        EXPECT_FALSE(c.write ? Write(c.index, c.subIndex, bytes, code) : Read(c.index, c.subIndex, bytes, code));
        EXPECT_EQ(code, c.abortCode) << std::hex << code;
        EXPECT_EQ(ArvoErrorText(code), c.text);
        EXPECT_EQ(DeviceBytes(c.index, c.subIndex), before);
    }
    // The refusals leave the path usable.
    int32_t position = 0;
    unsigned int code = 0;
    EXPECT_TRUE(ReadPosition(position, code)) << std::hex << code;
}

TEST_F(Arvo4EndToEnd, ADeviceThatStopsAnsweringTimesOutAndTheNextCallWorks)
{
    unsigned int code = 0;
    ASSERT_TRUE(SetTimeout(50, code)) << std::hex << code;
    Device().InjectAnswerFault(arvosim::EAnswerFault::Missing);
    int32_t position = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReadPosition(position, code));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(code, k_FrameNotReceived) << std::hex << code;
    EXPECT_TRUE(ReadPosition(position, code)) << std::hex << code;
}

TEST_F(Arvo4EndToEnd, ACorruptAnswerIsABadCrcAndTheNextCallWorks)
{
    Device().InjectAnswerFault(arvosim::EAnswerFault::Corrupt);
    int32_t position = 0;
    unsigned int code = 0;
    EXPECT_FALSE(ReadPosition(position, code));
    EXPECT_EQ(code, k_BadCrc) << std::hex << code;
    EXPECT_TRUE(ReadPosition(position, code)) << std::hex << code;
}

TEST_F(Arvo4EndToEnd, ClosingReleasesTheTerminalAndItsHandle)
{
    const ArvoHandle closed = Handle();
    unsigned int code = 0;
    ASSERT_TRUE(Close(code)) << std::hex << code;
    int32_t position = 0;
    EXPECT_FALSE(ARVO_EXPORT(VCS_GetPositionIs)(closed, k_Arvo4EndToEndNode, &position, &code));
    EXPECT_NE(code, 0u);
    ASSERT_TRUE(Open(code)) << std::hex << code << " " << ArvoErrorText(code);  // the port is free again
    EXPECT_TRUE(ReadPosition(position, code)) << std::hex << code;
}

// Simulated time that moves only when the test says so, so that the position is exact.
class Arvo4PositionEndToEnd : public Arvo4EndToEnd {
protected:
    Arvo4PositionEndToEnd() : Arvo4EndToEnd(SManualClock{}) {}
};

TEST_F(Arvo4PositionEndToEnd, ThePositionIsTheOneTheDriveReachedInProfileVelocity)
{
    unsigned int code = 0;
    const struct {
        uint16_t index;
        Bytes value;
    } enable[] = {
        {arvosim::arvo4::kModesOfOperation, {3}},               // profile velocity
        {arvosim::arvo4::kTargetVelocity, {0xE8, 0x03, 0, 0}},  // 1000 rpm
        {arvosim::arvo4::kControlword, {0x06, 0}},              // shutdown
        {arvosim::arvo4::kControlword, {0x07, 0}},              // switch on
        {arvosim::arvo4::kControlword, {0x0F, 0}},              // enable operation
    };
    for (const auto& step : enable) {
        ASSERT_TRUE(Write(step.index, 0, step.value, code)) << std::hex << step.index << ": " << code;
    }
    int32_t position = 1;
    ASSERT_TRUE(ReadPosition(position, code)) << std::hex << code;
    EXPECT_EQ(position, 0);

    ManualClock()->Advance(500ms);
    ASSERT_TRUE(ReadPosition(position, code)) << std::hex << code;
    const Bytes expected = DeviceBytes(arvosim::arvo4::kPositionActual, 0);
    ASSERT_EQ(expected.size(), sizeof position);
    EXPECT_GT(position, 0);
    EXPECT_EQ(std::memcmp(&position, expected.data(), sizeof position), 0);
}

}  // namespace
}  // namespace arvo::test
