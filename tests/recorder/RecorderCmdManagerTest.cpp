// tests/recorder/RecorderCmdManagerTest.cpp
//
// Cutting one channel out of a raw recorder buffer, and the refusals that keep the cut inside the
// caller's buffers. The layout is set in the manager's configuration directly: no device needed.

#include "recorder/RecorderCmdManager.h"

#include "core/ErrorCodes.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace arvo {
namespace {

// Checks how one channel is cut out of a raw recorder buffer and put into time order. The fixture
// stores a channel layout under a key handle and a node stack, and Extract passes the same pair,
// which is how the manager finds the layout again. The buffer holds the channels one after
// another, each as a block of maximum samples times sample size. Output vector and error code are
// filled with known values before each call, so a stray write or an untouched code can be seen.
constexpr uint8_t k_Guard = 0xEE;

// Builds the node's address: a device layer that carries only the node number. Two stacks with
// different numbers lead to different configurations.
CLayerParameterStack RecorderCmdManagerNodeStack(uint8_t nodeId)
{
    CLayerParameterSet set(k_Layer_Device);
    set.AddParameter("NodeId", &nodeId, sizeof nodeId, 0);
    CLayerParameterStack stack;
    stack.PushParameterSet(set);
    return stack;
}

class RecorderExtraction : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRecorderCmdConfiguration* configuration = nullptr;
        ASSERT_TRUE(m_manager.GetConfigurationMap().FindOrCreate(&m_key, m_stack, &configuration));
        // The configuration counts channels from 0, while the extraction counts from 1: index 1
        // here is channel 2 in the tests.
        configuration->SetChannel(0, 0x6041, 0, 3);  // INTEGER16: 100 samples, bytes 0..199
        configuration->SetChannel(1, 0x6064, 0, 4);  // INTEGER32: bytes 200..599
        configuration->SetChannel(2, 0x1000, 0, 21); // INTEGER64: takes room, cannot be cut
        for (size_t i = 0; i < m_buffer.size(); ++i) {
            // The added i / 256 keeps the pattern from repeating after 256 bytes: byte 0 is 0,
            // byte 256 is 1. A cut that is off by 256 would otherwise go unnoticed.
            m_buffer[i] = static_cast<uint8_t>(i * 7 + i / 256);
        }
    }

    bool Extract(uint8_t channel, uint32_t dataSize, uint32_t vectorSize, uint16_t offset, uint16_t maxSamples)
    {
        // The vector is four bytes longer than the size passed on, so a write just past the stated
        // end hits guard bytes and not foreign memory.
        m_vector.assign(vectorSize + 4, k_Guard);
        m_code = 12345;
        return m_manager.ExtractChannelDataVector(&m_key, m_stack, channel, m_buffer.data(), dataSize,
                                                  m_vector.data(), vectorSize, offset, maxSamples, &m_code);
    }
    bool VectorUntouched() const
    {
        for (uint8_t byte : m_vector) {
            if (byte != k_Guard) {
                return false;
            }
        }
        return true;
    }

    int m_key = 0;
    CLayerParameterStack m_stack = RecorderCmdManagerNodeStack(1);
    CRecorderCmdManager m_manager;
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(1024);
    std::vector<uint8_t> m_vector;
    uint32_t m_code = 0;
};

TEST_F(RecorderExtraction, TheChannelComesOutOldestFirst)
{
    // The offset counts samples, not bytes: 30 samples of 4 bytes are 120, so the oldest one lies
    // at 200 + 120 = 320.
    ASSERT_TRUE(Extract(2, 1024, 400, 30, 100)) << std::hex << m_code;
    EXPECT_EQ(m_code, 0u);
    // Channel 2 = bytes 320..599 of the buffer, then 200..319; nothing past the block.
    std::vector<uint8_t> expected(400);
    // The inner copy runs first and returns the end of its output, where the outer one continues:
    // 280 bytes, then 120.
    std::copy(m_buffer.begin() + 200, m_buffer.begin() + 320,
              std::copy(m_buffer.begin() + 320, m_buffer.begin() + 600, expected.begin()));
    EXPECT_EQ(std::vector<uint8_t>(m_vector.begin(), m_vector.begin() + 400), expected);
    EXPECT_EQ(m_vector[400], k_Guard);

    // A data size of 200 ends exactly with this channel's block, so the data need not reach the
    // later channels.
    ASSERT_TRUE(Extract(1, 200, 200, 0, 100));  // offset 0: unrotated
    EXPECT_EQ(std::vector<uint8_t>(m_vector.begin(), m_vector.begin() + 200),
              std::vector<uint8_t>(m_buffer.begin(), m_buffer.begin() + 200));
}

TEST_F(RecorderExtraction, RefusesBeforeWritingAnything)
{
    struct Case {
        const char* what;
        uint8_t channel;
        uint32_t dataSize;
        uint32_t vectorSize;
        uint16_t offset;
        uint16_t maxSamples;
        uint32_t code;
    };
    // The sizes miss by one: the block of channel 2 ends at 200 + 400 = 600, so 599 and 399 are
    // too small, and offsets run from 0 to 99. The block of the 64-bit channel would end beyond
    // the 1024 bytes, yet its type decides the code.
    const Case cases[] = {
        {"channel 0", 0, 1024, 400, 0, 100, k_Error_BadParameter},
        {"channel 5", 5, 1024, 400, 0, 100, k_Error_BadParameter},
        {"offset at the maximum", 2, 1024, 400, 100, 100, k_Error_BadParameter},
        {"offset beyond the maximum", 2, 1024, 400, 150, 100, k_Error_BadParameter},
        {"block beyond the data", 2, 599, 400, 0, 100, k_Error_BadParameter},
        {"vector smaller than the block", 2, 1024, 399, 0, 100, k_Error_BufferTooSmall},
        {"64-bit channel", 3, 1024, 800, 0, 100, k_Error_DataRecorderNotConfigured},
        {"channel never activated", 4, 1024, 400, 0, 100, k_Error_DataRecorderNotConfigured},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Extract(c.channel, c.dataSize, c.vectorSize, c.offset, c.maxSamples)) << c.what;
        EXPECT_EQ(m_code, c.code) << c.what;
        EXPECT_TRUE(VectorUntouched()) << c.what;
    }
}

TEST_F(RecorderExtraction, AnotherNodeHasALayoutOfItsOwn)
{
    // The key handle stays the same and only the node changes, so a lookup by handle alone would
    // wrongly find the layout of node 1.
    m_stack = RecorderCmdManagerNodeStack(2);
    EXPECT_FALSE(Extract(2, 1024, 400, 0, 100));
    EXPECT_EQ(m_code, k_Error_DataRecorderNotConfigured);
}

TEST(RecorderCmdManager, WithoutAModelSendsNothingAndLeavesTheCode)
{
    CRecorderCmdManager manager;
    EXPECT_FALSE(manager.SetCommunicationModel(nullptr));
    int key = 0;
    uint32_t code = 12345;
    uint16_t value = 7;
    EXPECT_FALSE(manager.StartRecorder(&key, RecorderCmdManagerNodeStack(1), &code));
    EXPECT_FALSE(manager.GetMaxNumberOfSamples(&key, RecorderCmdManagerNodeStack(1), &value, &code));
    EXPECT_FALSE(manager.ActivateChannel(&key, RecorderCmdManagerNodeStack(1), 1, 0x6064, 0, 4, &code));
    // The code keeps its old value although the calls failed, so a caller has to go by the return
    // value first.
    EXPECT_EQ(code, 12345u);
    EXPECT_EQ(value, 7);
}

}  // namespace
}  // namespace arvo
