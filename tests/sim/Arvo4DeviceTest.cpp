// tests/sim/Arvo4DeviceTest.cpp
#include "sim/Arvo4Device.h"
#include "sim/Arvo4Objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace arvosim {
namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Long(const Bytes& bytes, size_t at = 0)
{
    return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at + 2]) << 16) |
           (uint32_t(bytes[at + 3]) << 24);
}

Bytes ObjectAddress(uint8_t node, uint16_t index, uint8_t subIndex)
{
    return {node, static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), subIndex};
}

Bytes WriteRequest(uint8_t node, uint16_t index, uint8_t subIndex, uint32_t value)
{
    Bytes request = ObjectAddress(node, index, subIndex);
    for (int i = 0; i < 4; ++i) {
        request.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return request;
}

class Arvo4Device : public ::testing::Test {
protected:
    Bytes Ask(uint8_t opCode, const Bytes& request)
    {
        Bytes answer;
        EXPECT_TRUE(m_device.HandleRequest(opCode, request, answer));
        return answer;
    }
    Bytes Read(uint16_t index, uint8_t subIndex) { return Ask(opcode::kReadObject, ObjectAddress(1, index, subIndex)); }
    uint32_t Write(uint16_t index, uint8_t subIndex, uint32_t value)
    {
        return Long(Ask(opcode::kWriteObject, WriteRequest(1, index, subIndex, value)));
    }
    Bytes ReadSegmented(uint16_t index, uint8_t subIndex)
    {
        const Bytes first = Ask(opcode::kInitiateSegmentedRead, ObjectAddress(1, index, subIndex));
        EXPECT_EQ(Long(first), 0u);
        const uint32_t size = Long(first, 4);
        Bytes data(first.begin() + 9, first.begin() + 9 + first[8]);
        for (uint8_t toggle = 0; data.size() < size; toggle ^= 1) {
            const Bytes segment = Ask(opcode::kSegmentedRead, {toggle, 0});
            EXPECT_EQ(Long(segment), 0u);
            EXPECT_EQ(segment[5] & 0x01, toggle);
            data.insert(data.end(), segment.begin() + 6, segment.begin() + 6 + segment[4]);
            if ((segment[5] & 0x02) != 0) {
                break;
            }
        }
        return data;
    }

    CManualClock m_clock;
    CArvo4Device m_device{m_clock, 1};
};

TEST_F(Arvo4Device, AnswersAReadWithTheErrorCodeAndFourDataBytes)
{
    EXPECT_EQ(Read(0x1000, 0), (Bytes{0, 0, 0, 0, 0x92, 0x01, 0x02, 0x00}));
    EXPECT_EQ(Read(0x6060, 0), (Bytes{0, 0, 0, 0, 0x01, 0, 0, 0})) << "a one-byte object is zero-padded";
    EXPECT_EQ(Ask(opcode::kReadObject, ObjectAddress(0, 0x1001, 0)).size(), 8u) << "node 0 is this device";
}

TEST_F(Arvo4Device, RefusesAccessesWithTheCodesOfTheDevice)
{
    struct SCase {
        const char* what;
        uint8_t opCode;
        Bytes request;
        uint32_t code;
        size_t answerSize;
    };
    const SCase cases[] = {
        {"missing object", opcode::kReadObject, ObjectAddress(1, 0x5FFF, 0), 0x06020000, 8},
        {"missing subindex", opcode::kReadObject, ObjectAddress(1, 0x1018, 9), 0x06090011, 8},
        {"write-only object", opcode::kReadObject, ObjectAddress(1, 0x31E4, 1), 0x06010001, 8},
        {"object too long to read at once", opcode::kReadObject, ObjectAddress(1, 0x1008, 0), 0x0F00FFC2, 8},
        {"read-only object", opcode::kWriteObject, WriteRequest(1, 0x6041, 0, 1), 0x06010002, 4},
        {"constant object", opcode::kWriteObject, WriteRequest(1, 0x1000, 0, 1), 0x06010002, 4},
        {"value wider than the object", opcode::kWriteObject, WriteRequest(1, 0x6060, 0, 0x0101), 0x06070010, 4},
        {"long object written at once", opcode::kWriteObject, WriteRequest(1, 0x2100, 0, 1), 0x06070010, 4},
        {"unsupported mode", opcode::kWriteObject, WriteRequest(1, 0x6060, 0, 4), 0x06090030, 4},
        {"unsupported homing method", opcode::kWriteObject, WriteRequest(1, 0x6098, 0, 36), 0x06090030, 4},
        {"wrong store signature", opcode::kWriteObject, WriteRequest(1, 0x1010, 1, 0x12345678), 0x08000020, 4},
        {"segmented write of the wrong size", opcode::kInitiateSegmentedWrite, WriteRequest(1, 0x6081, 0, 2),
         0x06070010, 4},
        {"segmented write too long", opcode::kInitiateSegmentedWrite, WriteRequest(1, 0x2100, 0, 301), 0x06070010, 4},
        {"other node", opcode::kReadObject, ObjectAddress(5, 0x1000, 0), 0x0A000002, 8},
        {"request too short", opcode::kWriteObject, ObjectAddress(1, 0x6040, 0), 0x0F00FFBD, 4},
        {"segment without a transfer", opcode::kSegmentedRead, {0, 0}, 0x0F00FFBB, 6},
        {"unknown opcode", 0x55, {}, 0x0F00FFBF, 4},
    };
    for (const SCase& c : cases) {
        const Bytes answer = Ask(c.opCode, c.request);
        ASSERT_EQ(answer.size(), c.answerSize) << c.what;
        EXPECT_EQ(Long(answer), c.code) << c.what;
    }
}

TEST_F(Arvo4Device, ReadsLongObjectsInSegmentsWithAlternatingToggle)
{
    EXPECT_EQ(ReadSegmented(0x1008, 0), (Bytes{'A', 'R', 'V', 'O', '4'}));
    EXPECT_EQ(ReadSegmented(0x6041, 0).size(), 2u) << "a short object comes whole in the first answer";
    EXPECT_EQ(ReadSegmented(0x10F3, 6).size(), 16u);

    Bytes first = Ask(opcode::kInitiateSegmentedRead, ObjectAddress(1, 0x2100, 0));
    EXPECT_EQ(Long(first, 4), 300u);
    EXPECT_EQ(first[8], 255);
    EXPECT_EQ(Long(Ask(opcode::kSegmentedRead, {1, 0})), 0x05030000u) << "the first segment has toggle 0";
    EXPECT_EQ(Long(Ask(opcode::kSegmentedRead, {0, 0})), 0x0F00FFBBu) << "a toggle error ends the transfer";
}

TEST_F(Arvo4Device, WritesLongObjectsInSegmentsAndChecksTheirSize)
{
    Bytes block(300);
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(i * 7);
    }
    ASSERT_EQ(Long(Ask(opcode::kInitiateSegmentedWrite, WriteRequest(1, 0x2100, 0, 300))), 0u);
    Bytes segment{255, 0x00};
    segment.insert(segment.end(), block.begin(), block.begin() + 255);
    EXPECT_EQ(Ask(opcode::kSegmentedWrite, segment), (Bytes{0, 0, 0, 0, 255, 0x00}));
    segment = {45, 0x03};
    segment.insert(segment.end(), block.begin() + 255, block.end());
    EXPECT_EQ(Ask(opcode::kSegmentedWrite, segment), (Bytes{0, 0, 0, 0, 45, 0x03}));
    EXPECT_EQ(ReadSegmented(0x2100, 0), block);

    ASSERT_EQ(Long(Ask(opcode::kInitiateSegmentedWrite, WriteRequest(1, 0x2100, 0, 300))), 0u);
    EXPECT_EQ(Long(Ask(opcode::kSegmentedWrite, {2, 0x02, 1, 2})), 0x06070010u) << "last segment before the size";
    EXPECT_EQ(ReadSegmented(0x2100, 0), block) << "a failed transfer changes nothing";

    ASSERT_EQ(Long(Ask(opcode::kInitiateSegmentedWrite, WriteRequest(1, 0x6081, 0, 4))), 0u);
    EXPECT_EQ(Long(Ask(opcode::kSegmentedWrite, {4, 0x03, 0xD0, 0x07, 0, 0})), 0x05030000u);
    EXPECT_EQ(Read(0x6081, 0), (Bytes{0, 0, 0, 0, 0xE8, 0x03, 0, 0}));
}

TEST_F(Arvo4Device, StoreKeepsValuesOverAResetAndRestoreBringsTheDefaultsBack)
{
    EXPECT_EQ(Write(0x6081, 0, 2000), 0u);
    EXPECT_EQ(Write(0x1010, 1, 0x65766173), 0u);
    EXPECT_EQ(Write(0x6081, 0, 3000), 0u);
    EXPECT_EQ(Write(0x607A, 0, 55), 0u);
    EXPECT_EQ(Long(Ask(opcode::kNmtService, {0, 0, 0x81, 0})), 0u);
    EXPECT_EQ(Long(Read(0x6081, 0), 4), 2000u) << "stored value after reset node";
    EXPECT_EQ(Long(Read(0x607A, 0), 4), 0u) << "volatile value after reset node";

    EXPECT_EQ(Write(0x1011, 1, 0x64616F6C), 0u);
    EXPECT_EQ(Long(Read(0x6081, 0), 4), 1000u);
    EXPECT_EQ(Write(0x1F51, 1, 2), 0u) << "the reset by program control answers first";
    EXPECT_EQ(Long(Read(0x6081, 0), 4), 1000u);
}

TEST_F(Arvo4Device, RecordsADeviceErrorInBothErrorListsAndFaults)
{
    m_device.RaiseDeviceError(0x8611);
    m_clock.Advance(std::chrono::milliseconds(5));
    EXPECT_EQ(Long(Read(0x6041, 0), 4) & 0x6F, 0x08u);
    EXPECT_NE(Long(Read(0x1001, 0), 4), 0u);
    EXPECT_EQ(Long(Read(0x1003, 0), 4), 1u);
    EXPECT_EQ(Long(Read(0x1003, 1), 4), 0x8611u);
    EXPECT_EQ(Long(Read(0x10F3, 2), 4), 6u);
    EXPECT_EQ(Long(ReadSegmented(0x10F3, 6)) >> 16, 0x8611u);

    m_device.RaiseDeviceError(0x3210);
    EXPECT_EQ(Long(Read(0x1003, 1), 4), 0x3210u) << "newest entry first";
    EXPECT_EQ(Long(Read(0x1003, 2), 4), 0x8611u);
    EXPECT_EQ(Long(Read(0x10F3, 2), 4), 7u);

    EXPECT_EQ(Write(0x6040, 0, 0x0000), 0u);
    EXPECT_EQ(Write(0x6040, 0, 0x0080), 0u);
    EXPECT_EQ(Long(Read(0x6041, 0), 4) & 0x6F, 0x40u) << "fault reset";
    EXPECT_EQ(Long(Read(0x1001, 0), 4), 0u);
    EXPECT_EQ(Write(0x1003, 0, 1), 0x06090030u);
    EXPECT_EQ(Write(0x1003, 0, 0), 0u);
    EXPECT_EQ(Long(Read(0x1003, 0), 4), 0u);
}

TEST_F(Arvo4Device, AnswersLssInquiriesOnlyInConfigurationState)
{
    EXPECT_EQ(Long(Ask(opcode::kSendLssFrame, {0x5E, 0, 0, 0, 0, 0, 0, 0})), 0u);
    EXPECT_EQ(Long(Ask(opcode::kReadLssFrame, {0x64, 0})), 0x0F00FFFEu) << "waiting state: no answer";
    Ask(opcode::kSendLssFrame, {0x04, 1, 0, 0, 0, 0, 0, 0});
    Ask(opcode::kSendLssFrame, {0x5E, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Ask(opcode::kReadLssFrame, {0x64, 0}), (Bytes{0, 0, 0, 0, 0x5E, 1, 0, 0, 0, 0, 0, 0}));
    Ask(opcode::kSendLssFrame, {0x11, 7, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Ask(opcode::kReadLssFrame, {0x64, 0})[5], 0) << "node id accepted";
    Ask(opcode::kNmtService, {0, 0, 0x82, 0});
    EXPECT_EQ(m_device.NodeId(), 7);
}

}  // namespace
}  // namespace arvosim
