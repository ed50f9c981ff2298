// tests/recorder/DataRecorderExportsTest.cpp
//
// The 15 recorder exports of the built library against a simulated ARVO4 on a pseudo-terminal:
// channels and sampling configured, a movement trigger, the buffer read raw and per channel.

#include "core/ErrorCodes.h"
#include "support/SimulatedArvo4.h"

#include <chrono>
#include <cstring>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t kNode = 1;
constexpr uint32_t kBufferSize = 1024;
// Channel 1: position (INTEGER32), channel 2: statusword (INTEGER16): 1024 / 6 bytes per sample.
constexpr uint16_t kCapacity = 170;

// Shared steps for the recorder tests. The helpers that assert return void because the ASSERT
// macros need that; DeviceSamples returns a value and therefore asserts nothing.
class DataRecorderExports : public CSimulatedArvo4Test {
protected:
    // Switches every channel off first, so that 1 and 2 are the only active ones. A further active
    // channel would make a sample longer than 4 + 2 = 6 bytes, and the 170 samples of kCapacity
    // would no longer hold.
    void ConfigureChannels()
    {
        ASSERT_TRUE(ARVO_EXPORT(VCS_DeactivateAllChannels)(Handle(), kNode, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(ARVO_EXPORT(VCS_ActivateChannel)(Handle(), kNode, 1, 0x6064, 0, 4, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(ARVO_EXPORT(VCS_ActivateChannel)(Handle(), kNode, 2, 0x6041, 0, 2, &m_code)) << std::hex << m_code;
    }
    // Records a profile move, triggered by its start, until the recorder stops by itself.
    void RecordAMove()
    {
        ConfigureChannels();
        ASSERT_TRUE(ARVO_EXPORT(VCS_SetRecorderParameter)(Handle(), kNode, 1, 10, &m_code)) << std::hex << m_code;
        uint16_t period = 0, preceding = 0;
        // Reads the parameters back, so the recording below is known to run with period 1 and 10
        // preceding samples.
        ASSERT_TRUE(ARVO_EXPORT(VCS_GetRecorderParameter)(Handle(), kNode, &period, &preceding, &m_code));
        EXPECT_EQ(period, 1);
        EXPECT_EQ(preceding, 10);
        // Clearing the triggers before enabling one leaves that one as the only possible cause of
        // a recording.
        ASSERT_TRUE(ARVO_EXPORT(VCS_DisableAllTriggers)(Handle(), kNode, &m_code));
        ASSERT_TRUE(ARVO_EXPORT(VCS_EnableTrigger)(Handle(), kNode, 1, &m_code)) << std::hex << m_code;
        uint32_t vectorSize = 0;
        ASSERT_TRUE(ARVO_EXPORT(VCS_ReadChannelVectorSize)(Handle(), kNode, &vectorSize, &m_code));
        // The vector size counts samples, not bytes: 170 here, whichever channel is read later.
        EXPECT_EQ(vectorSize, kCapacity);

        ASSERT_TRUE(ARVO_EXPORT(VCS_ClearFault)(Handle(), kNode, &m_code));
        ASSERT_TRUE(ARVO_EXPORT(VCS_SetEnableState)(Handle(), kNode, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(ARVO_EXPORT(VCS_ActivateProfilePositionMode)(Handle(), kNode, &m_code));
        ASSERT_TRUE(ARVO_EXPORT(VCS_SetPositionProfile)(Handle(), kNode, 3000, 30000, 30000, &m_code));
        // The recorder has to be started before the move, because the start of the move is its
        // trigger. The flag read next must still be false, which shows that enabling the drive and
        // setting the profile did not trigger it.
        ASSERT_TRUE(ARVO_EXPORT(VCS_StartRecorder)(Handle(), kNode, &m_code)) << std::hex << m_code;
        ArvoBool flag = 0;
        ASSERT_TRUE(ARVO_EXPORT(VCS_IsRecorderTriggered)(Handle(), kNode, &flag, &m_code));
        EXPECT_FALSE(flag);
        ASSERT_TRUE(ARVO_EXPORT(VCS_MoveToPosition)(Handle(), kNode, 40000, 1, 1, &m_code)) << std::hex << m_code;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);  // a bound only
        ArvoBool running = 1;
        // The loop ends either when the recorder stops or at the deadline; the ASSERT_FALSE after
        // it tells the two apart. The steady clock keeps the bound independent of changes to the
        // system time.
        while (running && std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(ARVO_EXPORT(VCS_IsRecorderRunning)(Handle(), kNode, &running, &m_code));
        }
        ASSERT_FALSE(running);
        ASSERT_TRUE(ARVO_EXPORT(VCS_IsRecorderTriggered)(Handle(), kNode, &flag, &m_code));
        EXPECT_TRUE(flag);
    }
    std::vector<arvosim::CArvo4DataRecorder::Sample> DeviceSamples()
    {
        // The lambda returns by value, so the samples are copied before WithDevice returns and the
        // test compares against a fixed snapshot.
        return Device().WithDevice([](arvosim::CArvo4Device& device) { return device.Recorder().Recorded(); });
    }

    // Shared by the export calls of a test and overwritten as they go, so a code has to be checked
    // straight after the call it belongs to.
    unsigned int m_code = 0;
};

TEST_F(DataRecorderExports, EveryReadOutGivesTheDevicesSamplesOldestFirst)
{
    RecordAMove();
    std::vector<uint8_t> buffer(kBufferSize);
    uint32_t bytesRead = 0;
    // The offset starts at a value that cannot lie inside a 1024-byte buffer, so one left
    // unwritten would not pass for a genuine 0.
    uint16_t offset = 0xFFFF, maxSamples = 0, recorded = 0;
    ASSERT_TRUE(ARVO_EXPORT(VCS_ReadDataBuffer)(Handle(), kNode, buffer.data(), kBufferSize, &bytesRead, &offset,
                                                &maxSamples, &recorded, &m_code))
        << std::hex << m_code;
    ASSERT_EQ(maxSamples, kCapacity);

    std::vector<int32_t> positions(kCapacity), extractedPositions(kCapacity);
    std::vector<int16_t> statuswords(kCapacity), extractedStatuswords(kCapacity);
    // Lengths are given in bytes: 170 * 4 = 680 for the position channel and 170 * 2 = 340 for the
    // statusword channel.
    ASSERT_TRUE(ARVO_EXPORT(VCS_ReadChannelDataVector)(Handle(), kNode, 1, positions.data(), kCapacity * 4, &m_code))
        << std::hex << m_code;
    ASSERT_TRUE(ARVO_EXPORT(VCS_ReadChannelDataVector)(Handle(), kNode, 2, statuswords.data(), kCapacity * 2, &m_code));
    // Extraction works on the bytes read above and needs the offset, maxSamples and recorded
    // values from that same read; values from another read would cut the buffer at the wrong
    // place.
    ASSERT_TRUE(ARVO_EXPORT(VCS_ExtractChannelDataVector)(Handle(), kNode, 1, buffer.data(), kBufferSize,
                                                          extractedPositions.data(), kCapacity * 4, offset, maxSamples,
                                                          recorded, &m_code))
        << std::hex << m_code;
    ASSERT_TRUE(ARVO_EXPORT(VCS_ExtractChannelDataVector)(Handle(), kNode, 2, buffer.data(), kBufferSize,
                                                          extractedStatuswords.data(), kCapacity * 2, offset,
                                                          maxSamples, recorded, &m_code));

    const auto samples = DeviceSamples();
    // Fixes the length before the loop indexes the four vectors, which hold 170 entries each.
    ASSERT_EQ(samples.size(), size_t{kCapacity});
    EXPECT_NE(samples.front()[0], samples.back()[0]);  // the axis moved while recording
    for (size_t i = 0; i < samples.size(); ++i) {
        ASSERT_EQ(positions[i], samples[i][0]) << i;
        // Both sides are cut to 16 unsigned bits because the channel vector is signed. A word of
        // 0x8037 would be -32713 as int16_t but 32823 in a wider type, although the bits agree.
        ASSERT_EQ(static_cast<uint16_t>(statuswords[i]), static_cast<uint16_t>(samples[i][1])) << i;
        // The direct read has just been matched with the device, so agreeing with it ties the
        // extracted values to the device as well.
        ASSERT_EQ(extractedPositions[i], positions[i]) << i;
        ASSERT_EQ(extractedStatuswords[i], statuswords[i]) << i;
    }
    // The recorder has already stopped by itself in RecordAMove, so this also requires that
    // stopping an idle recorder succeeds.
    ASSERT_TRUE(ARVO_EXPORT(VCS_StopRecorder)(Handle(), kNode, &m_code));
}

TEST_F(DataRecorderExports, BadHandlesChannelsAndBuffersGetClearCodes)
{
    ConfigureChannels();
    // The address of a local int serves as a pointer that no open call ever returned.
    int notAHandle = 0;
    EXPECT_FALSE(ARVO_EXPORT(VCS_StartRecorder)(&notAHandle, kNode, &m_code));
    EXPECT_EQ(m_code, k_Error_HandleNotValid);

    EXPECT_FALSE(ARVO_EXPORT(VCS_ActivateChannel)(Handle(), kNode, 5, 0x6064, 0, 4, &m_code));
    EXPECT_EQ(m_code, k_Error_BadParameter);

    // Channel 1 needs 680 bytes. The call is told 679, and the vector has 681 bytes of 0xEE, so
    // comparing the whole vector shows that a refused read writes nothing, not even a partial
    // answer.
    std::vector<uint8_t> vector(kCapacity * 4 + 1, 0xEE);
    EXPECT_FALSE(ARVO_EXPORT(VCS_ReadChannelDataVector)(Handle(), kNode, 1, vector.data(), kCapacity * 4 - 1, &m_code));
    EXPECT_EQ(m_code, k_Error_BufferTooSmall);
    EXPECT_EQ(vector, std::vector<uint8_t>(kCapacity * 4 + 1, 0xEE));
    // Channel 3 is a valid number that was not activated and gets the "not configured" code, while
    // channel 0 below is outside the numbering and counts as a bad parameter.
    EXPECT_FALSE(ARVO_EXPORT(VCS_ReadChannelDataVector)(Handle(), kNode, 3, vector.data(), kCapacity * 4, &m_code));
    EXPECT_EQ(m_code, k_Error_DataRecorderNotConfigured);
    EXPECT_FALSE(ARVO_EXPORT(VCS_ReadChannelDataVector)(Handle(), kNode, 0, vector.data(), kCapacity * 4, &m_code));
    EXPECT_EQ(m_code, k_Error_BadParameter);

    // Another node behind the same handle has no channels recorded: nothing to cut.
    std::vector<uint8_t> buffer(kBufferSize);
    EXPECT_FALSE(ARVO_EXPORT(VCS_ExtractChannelDataVector)(Handle(), 2, 1, buffer.data(), kBufferSize, vector.data(),
                                                           kCapacity * 4, 0, kCapacity, kCapacity, &m_code));
    EXPECT_EQ(m_code, k_Error_DataRecorderNotConfigured);

    // A buffer larger than the answer is zero-padded, never overrun.
    std::vector<uint8_t> large(2 * kBufferSize, 0xEE);
    uint32_t bytesRead = 0;
    // The three null pointers show that offset, maximum and recorded count are optional. The
    // vector has 2048 bytes but the call is told 1024, so large[1024] is the first byte it must
    // leave alone.
    ASSERT_TRUE(ARVO_EXPORT(VCS_ReadDataBuffer)(Handle(), kNode, large.data(), kBufferSize, &bytesRead, nullptr,
                                                nullptr, nullptr, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(large[kBufferSize], 0xEE);
}

}  // namespace
}  // namespace arvo::test
