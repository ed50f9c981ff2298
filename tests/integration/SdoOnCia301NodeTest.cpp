// tests/integration/SdoOnCia301NodeTest.cpp
// Object writes and reads through the exports over "CANopen" on the virtual CAN bus (a stand-in
// Kvaser library), against a node of the test's own that serves SDO as common CiA 301 servers do:
// the length of a write taken from the request and checked against the object, every object of
// up to four bytes answered expedited. Every family that reaches a node over CANopen, each
// request pinned as it went over the wire.

#include "support/Cia301Bench.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

using Cia301Bytes = std::vector<uint8_t>;
using Frame8 = CCia301CanNode::Frame8;

constexpr uint8_t k_Cia301Node = 3;

// The objects of the node: numbers of 1, 2 and 4 bytes, a text of up to 16.
constexpr uint16_t k_Mode = 0x6060;      // 1 byte
constexpr uint16_t k_Control = 0x6040;   // 2 bytes
constexpr uint16_t k_Target = 0x607A;    // 4 bytes
constexpr uint16_t k_Name = 0x1008;      // text

struct SCia301Family {
    const char* virtualDevice;
    const char* deviceName;
    uint32_t toggleErrorCode;  // what a download segment answered with the other toggle fails with
    bool abortsOnToggleError;  // whether the library ends the transfer on the server then
    uint32_t abortCodeOnToggleError;
};

// clang-format off
const SCia301Family k_Cia301Families[] = {
    {"VAVAD 2", "ARVO",    0x10000001, false, 0},
    {"VAVAD 2", "ARVO2",   0x05030000, true,  0x05030000},
    {"VAVAD 2", "ARVO4",   0x05030000, true,  0x05030000},
    {"VAVAD 2", "VOSK",    0x05030000, false, 0},
    {"VAVAD 2", "YELVO",   0x05030000, false, 0},
    {"DRIVE",   "ARVO P",  0x10000001, true,  0},
    {"PLC 2",   "ARVO2 P", 0x10000001, true,  0},
};
// clang-format on

Frame8 Cia301Request(uint8_t command, uint16_t index, uint8_t subIndex, Cia301Bytes data = {})
{
    Frame8 frame{command, static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), subIndex, 0, 0, 0, 0};
    std::copy(data.begin(), data.end(), frame.begin() + 4);
    return frame;
}

class SdoOnCia301Node : public ::testing::TestWithParam<SCia301Family> {
protected:
    void SetUp() override
    {
        m_node.DefineFixed(k_Mode, 0, {0x01});
        m_node.DefineFixed(k_Control, 0, {0x06, 0x00});
        m_node.DefineFixed(k_Target, 0, {0x11, 0x22, 0x33, 0x44});
        m_node.DefineVariable(k_Name, 0, {'n', 'o', 'd', 'e', '-', '3'}, 16);
        ASSERT_TRUE(m_bench.Open(GetParam().virtualDevice, GetParam().deviceName));
        m_handle = m_bench.Handle();
    }
    bool Set(uint16_t index, const Cia301Bytes& value, unsigned int& code)
    {
        uint32_t written = 0;
        return VCS_SetObject(m_handle, k_Cia301Node, index, 0, const_cast<uint8_t*>(value.data()),
                             static_cast<uint32_t>(value.size()), &written, &code) != 0;
    }

    CCia301Bench m_bench{k_Cia301Node};
    CCia301CanNode& m_node = m_bench.Node();
    ArvoHandle m_handle = nullptr;
};

TEST_P(SdoOnCia301Node, WritesOfOneToFourBytesIndicateTheirSizeAndAreStoredExactly)
{
    struct SWrite {
        uint16_t index;
        Cia301Bytes value;
        uint8_t command;  // expedited, size indicated, 4 - length bytes unused
    };
    const SWrite writes[] = {
        {k_Mode, {0x08}, 0x2F},
        {k_Control, {0x0F, 0x01}, 0x2B},
        {k_Name, {'a', 'b', 'c'}, 0x27},
        {k_Target, {0xA1, 0xB2, 0xC3, 0xD4}, 0x23},
    };
    for (const SWrite& write : writes) {
        SCOPED_TRACE(write.value.size());
        unsigned int code = 0;
        ASSERT_TRUE(Set(write.index, write.value, code)) << std::hex << code;
        EXPECT_EQ(m_node.Requests(), (std::vector<Frame8>{Cia301Request(write.command, write.index, 0, write.value)}));
        EXPECT_EQ(m_node.Value(write.index, 0), write.value);
    }
}

TEST_P(SdoOnCia301Node, AWriteOfZeroBytesIsRefusedBeforeTheWire)
{
    unsigned int code = 0;
    EXPECT_FALSE(Set(k_Target, {}, code));
    EXPECT_EQ(code, 0x1000000Cu) << std::hex << code;  // "Bad parameter"
    EXPECT_EQ(m_node.Requests(), std::vector<Frame8>{});
    EXPECT_EQ(m_node.Value(k_Target, 0), (Cia301Bytes{0x11, 0x22, 0x33, 0x44}));
}

TEST_P(SdoOnCia301Node, AWriteOfAnotherLengthThanTheObjectsIsRefusedByTheServer)
{
    unsigned int code = 0;
    EXPECT_FALSE(Set(k_Target, {0x55, 0x66}, code));
    EXPECT_EQ(code, CCia301CanNode::k_LengthMismatch) << std::hex << code;
    EXPECT_EQ(m_node.Requests(), (std::vector<Frame8>{Cia301Request(0x2B, k_Target, 0, {0x55, 0x66})}));
    EXPECT_EQ(m_node.Value(k_Target, 0), (Cia301Bytes{0x11, 0x22, 0x33, 0x44}));
}

TEST_P(SdoOnCia301Node, ASmallObjectReadIntoALargerBufferTakesTheExpeditedAnswer)
{
    for (const Cia301Bytes& value : {Cia301Bytes{'a', 'b'}, Cia301Bytes{'w', 'x', 'y', 'z'}}) {
        SCOPED_TRACE(value.size());
        m_node.DefineVariable(k_Name, 0, value, 16);
        std::vector<uint8_t> buffer(16, 0xEE);
        uint32_t read = 0;
        unsigned int code = 0;
        ASSERT_TRUE(VCS_GetObject(m_handle, k_Cia301Node, k_Name, 0, buffer.data(), 16, &read, &code))
            << std::hex << code;
        EXPECT_EQ(read, value.size());
        EXPECT_EQ(Cia301Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(value.size())), value);
        // The initiate alone: its answer ended the transfer, so no segment is asked for, none aborted.
        EXPECT_EQ(m_node.Requests(), (std::vector<Frame8>{Cia301Request(0x40, k_Name, 0)}));
    }
    // The next read is right.
    Cia301Bytes control(2, 0);
    uint32_t read = 0;
    unsigned int code = 0;
    ASSERT_TRUE(VCS_GetObject(m_handle, k_Cia301Node, k_Control, 0, control.data(), 2, &read, &code))
        << std::hex << code;
    EXPECT_EQ(control, (Cia301Bytes{0x06, 0x00}));
}

// A download segment answered with the other toggle is a transfer gone wrong: the write fails as
// the family reports it, and is never taken as stored.
TEST_P(SdoOnCia301Node, ADownloadSegmentAnsweredWithTheOtherToggleFailsTheWrite)
{
    m_node.AnswerDownloadTogglesWrongly(true);
    const Cia301Bytes value{'t', 'o', 'g', 'g', 'l', 'e', 'd', '-', 'n', 'a', 'm', 'e'};
    unsigned int code = 0;
    EXPECT_FALSE(Set(k_Name, value, code));
    EXPECT_EQ(code, GetParam().toggleErrorCode) << std::hex << code;
    const std::vector<Frame8> requests = m_node.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0], Cia301Request(0x21, k_Name, 0, {12, 0, 0, 0}));
    EXPECT_EQ(requests[1], (Frame8{0x00, 't', 'o', 'g', 'g', 'l', 'e', 'd'}));  // toggle 0, seven bytes, more
    if (GetParam().abortsOnToggleError) {
        ASSERT_EQ(requests.size(), 3u);
        const uint32_t abortCode = GetParam().abortCodeOnToggleError;
        EXPECT_EQ(requests[2], Cia301Request(0x80, k_Name, 0,
                                       {static_cast<uint8_t>(abortCode), static_cast<uint8_t>(abortCode >> 8),
                                        static_cast<uint8_t>(abortCode >> 16), static_cast<uint8_t>(abortCode >> 24)}));
    } else {
        EXPECT_EQ(requests.size(), 2u);  // the second segment is never sent
    }
    EXPECT_EQ(m_node.Value(k_Name, 0), (Cia301Bytes{'n', 'o', 'd', 'e', '-', '3'}));
}

// Over CANopen the node holds no gateway bit rate of its own: the get is refused at once as the set
// is, with nothing sent and the caller's variable as it was.
TEST_P(SdoOnCia301Node, GatewaySettingsAreRefusedAtOnceAlikeAndLeaveTheRateAlone)
{
    unsigned int setCode = 0;
    EXPECT_FALSE(VCS_SetGatewaySettings(m_handle, 500000, &setCode));
    uint32_t baudrate = 123456;
    unsigned int getCode = 0;
    EXPECT_FALSE(VCS_GetGatewaySettings(m_handle, &baudrate, &getCode));
    EXPECT_EQ(getCode, setCode) << std::hex << getCode << " " << setCode;
    EXPECT_EQ(getCode, 0x10000010u) << std::hex << getCode;  // "Function not supported"
    EXPECT_EQ(baudrate, 123456u);
    EXPECT_EQ(m_node.Requests(), std::vector<Frame8>{});
}

INSTANTIATE_TEST_SUITE_P(Families, SdoOnCia301Node, ::testing::ValuesIn(k_Cia301Families),
                         [](const ::testing::TestParamInfo<SCia301Family>& info) {
                             std::string name = info.param.deviceName;
                             for (char& c : name) {
                                 if (c == ' ') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace arvo::test
