// tests/recorder/RecorderTransferTest.cpp
//
// A configuration read from and written to a device's recorder objects (0x2011..0x2018) and its
// channels, and the manager's channel bookkeeping, against a model that answers from a table.

#include "recorder/RecorderCmdManager.h"

#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace arvo {
namespace {

// A device whose 16-bit objects live in a table; it logs every write and recorder command.
class CTableModel : public CVirtualDeviceCommunicationModelBase {
public:
    // The id is logged before anything is decided, so refused commands count in the log as well.
    // An id without a branch of its own succeeds and returns no data, which is all the start
    // command 0x30011 needs.
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        const uint32_t id = command->GetCommandId();
        log.push_back(id);
        // The refusal comes ahead of the branches, so a refused write changes neither objects nor
        // writes.
        if (id == failing) {
            CErrorInfo error;
            error.SetErrorCode(k_Error_CommandFailed);
            command->SetStatus(false, &error);
            return false;
        }
        uint16_t index = 0;
        if (id == 0x10001) {
            command->GetParameterData(0, &index, sizeof index);
            // The map's operator[] creates a missing object with the value 0, so reading an index
            // that a test did not set answers 0 and does not fail.
            const uint16_t value = objects[index];
            command->SetReturnParameterData(0, &value, sizeof value);
        } else if (id == 0x10002) {
            uint16_t value = 0;
            command->GetParameterData(0, &index, sizeof index);
            command->GetParameterData(2, &value, sizeof value);
            objects[index] = value;
            writes.emplace_back(index, value);
        } else if (id == 0x30005) {
            uint8_t channel = 0;
            command->GetParameterData(0, &channel, sizeof channel);
            activated.push_back(channel);
        } else if (id == 0x30007) {
            // The requested channel is not looked at: each one is reported as object 0x6041,
            // sub-index 0, two bytes long.
            const uint16_t objectIndex = 0x6041;
            const uint8_t subIndex = 0;
            const uint8_t size = 2;
            command->SetReturnParameterData(0, &objectIndex, sizeof objectIndex);
            command->SetReturnParameterData(1, &subIndex, sizeof subIndex);
            command->SetReturnParameterData(2, &size, sizeof size);
        } else if (id == 0x30016) {
            const uint16_t status = 0x0003;
            command->SetReturnParameterData(0, &status, sizeof status);
        }
        command->SetStatus(true, nullptr);
        return true;
    }

    std::map<uint16_t, uint16_t> objects;
    std::vector<std::pair<uint16_t, uint16_t>> writes;
    // Channel numbers as the device counts them, from 1, in the order the commands arrived.
    std::vector<uint8_t> activated;
    std::vector<uint32_t> log;
    uint32_t failing = 0;  // a command id the device refuses
};

CLayerParameterStack RecorderTransferNodeStack(uint8_t nodeId)
{
    CLayerParameterSet set(k_Layer_Device);
    set.AddParameter("NodeId", &nodeId, sizeof nodeId, 0);
    CLayerParameterStack stack;
    stack.PushParameterSet(set);
    return stack;
}

class RecorderTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_manager.SetCommunicationModel(&m_model));
        // The tests pass this same key and stack to the manager, so m_configuration is the very
        // configuration that the manager's channel calls change.
        ASSERT_TRUE(m_manager.GetConfigurationMap().FindOrCreate(&m_key, m_stack, &m_configuration));
    }

    int m_key = 0;
    CLayerParameterStack m_stack = RecorderTransferNodeStack(1);
    // Declared before the manager, which is given its address, so that the model is destroyed
    // after the manager.
    CTableModel m_model;
    CRecorderCmdManager m_manager;
    CRecorderCmdConfiguration* m_configuration = nullptr;
};

TEST_F(RecorderTransfer, WritingSendsTheSettingsEveryChannelTheCountAndStarts)
{
    for (int position = 0; position < 4; ++position) {
        m_configuration->SetChannel(position, static_cast<uint16_t>(0x6060 + position), 0, 3);
    }
    m_configuration->GetChannel(0)->SetActive(true);
    m_configuration->GetChannel(2)->SetActive(true);
    m_configuration->SetMovementTrigger(true);
    m_configuration->SetTotalTime(1000000);

    ASSERT_TRUE(m_configuration->Transfer(1));
    // The vectors compare in order, so the sequence of writes is part of the check. The 1 in
    // 0x2011 comes from the movement trigger, and the 2 in 0x2014 counts the active channels at
    // positions 0 and 2, although all four channels are sent.
    const std::vector<std::pair<uint16_t, uint16_t>> writes = {{0x2012, 20}, {0x2013, 0}, {0x2011, 1}, {0x2014, 2}};
    EXPECT_EQ(m_model.writes, writes);
    EXPECT_EQ(m_model.activated, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(m_model.log.back(), 0x30011u);  // the recorder starts last
}

TEST_F(RecorderTransfer, ReadingTakesTheSettingsAndMarksTheCountedChannelsActive)
{
    // Traced through the checks below: 20 in 0x2012 becomes a period of 2000, a factor of 100; 256
    // samples of 2000 each make a total time of 512000; 64 of 256 samples give the preceding ratio
    // 0.25; and the 2 in 0x2011 is the error trigger.
    m_model.objects = {{0x2011, 0x0002}, {0x2012, 20}, {0x2013, 64}, {0x2014, 2}, {0x2018, 256}};
    ASSERT_TRUE(m_configuration->Transfer(0));
    EXPECT_EQ(m_configuration->GetSamplingPeriod(), 2000u);
    EXPECT_EQ(m_configuration->GetTotalTime(), 512000u);
    EXPECT_EQ(m_configuration->GetNumberOfSamples(), 256);
    EXPECT_FLOAT_EQ(m_configuration->GetPrecedingRatio(), 0.25f);
    EXPECT_TRUE(m_configuration->IsErrorTrigger());
    // The count in 0x2014 says how many channels are active, not which, so a count of 2 marks the
    // first two positions. The layout is read for all four.
    const bool active[] = {true, true, false, false};
    for (int position = 0; position < 4; ++position) {
        EXPECT_EQ(m_configuration->GetChannel(position)->IsActive(), active[position]) << position;
        EXPECT_EQ(m_configuration->GetChannel(position)->GetObjectIndex(), 0x6041);  // the device's answer
        // The device reports a size and no type; the two bytes it answers become data type 3.
        EXPECT_EQ(m_configuration->GetChannel(position)->GetDataType(), 3u);
    }
}

TEST_F(RecorderTransfer, AFailingWriteStopsTheTransferWithItsCode)
{
    m_model.failing = 0x10002;
    EXPECT_FALSE(m_configuration->Transfer(1));
    EXPECT_EQ(m_configuration->GetLastErrorCode(), k_Error_CommandFailed);
    // The single log entry is the refused write itself: no further setting, no channel and no
    // start command follows it.
    EXPECT_EQ(m_model.log.size(), 1u);
}

TEST_F(RecorderTransfer, TheLayoutFollowsOnlyWhatTheDeviceTook)
{
    uint32_t code = 0;
    // Channel 2 of the device is position 1 of the configuration. A size of 4 bytes is stored as
    // data type 4.
    ASSERT_TRUE(m_manager.ActivateChannel(&m_key, m_stack, 2, 0x6064, 0, 4, &code));
    EXPECT_EQ(m_configuration->GetChannel(1)->GetDataType(), 4u);

    m_model.failing = 0x30005;
    EXPECT_FALSE(m_manager.ActivateChannel(&m_key, m_stack, 2, 0x6041, 0, 2, &code));
    EXPECT_EQ(code, k_Error_CommandFailed);
    // Position 1 still holds the object of the accepted call; a layout changed ahead of the
    // device's answer would show 0x6041 here.
    EXPECT_EQ(m_configuration->GetChannel(1)->GetObjectIndex(), 0x6064);
    EXPECT_FALSE(m_manager.ActivateChannelWithType(&m_key, m_stack, 2, 0x6041, 0, 3, &code));
    EXPECT_EQ(m_configuration->GetChannel(1)->GetObjectIndex(), 0x6064);  // restored
    EXPECT_EQ(m_configuration->GetChannel(1)->GetDataType(), 4u);

    // The device accepts commands again, so the next refusal can come only from the channel
    // number. The log already holds earlier commands, which is why its length is taken just before
    // the call.
    m_model.failing = 0;
    const size_t sent = m_model.log.size();
    EXPECT_FALSE(m_manager.ActivateChannel(&m_key, m_stack, 5, 0x6064, 0, 4, &code));
    EXPECT_EQ(code, k_Error_BadParameter);
    EXPECT_EQ(m_model.log.size(), sent);  // nothing sent

    ASSERT_TRUE(m_manager.ActivateChannel(&m_key, m_stack, 3, 0x6064, 0, 3, &code));  // odd size: no type
    // The device took the three-byte object, so the activation succeeds, but without a data type
    // the samples at position 2 cannot be extracted.
    EXPECT_FALSE(m_configuration->IsChannelExtractable(2));
    ASSERT_TRUE(m_manager.DeactivateAllChannels(&m_key, m_stack, &code));
    EXPECT_EQ(m_configuration->GetChannel(1)->GetDataType(), 4u);  // the layout stays
}

TEST_F(RecorderTransfer, AnswersAreWidenedToTheirOutArguments)
{
    uint16_t index = 0, dataType = 0;
    // Starting at 0xFF makes the expected 0 a real answer and not a leftover.
    uint8_t subIndex = 0xFF;
    uint32_t code = 0;
    ASSERT_TRUE(m_manager.GetActiveChannel(&m_key, m_stack, 1, &index, &subIndex, &dataType, &code));
    EXPECT_EQ(index, 0x6041);
    EXPECT_EQ(subIndex, 0);
    EXPECT_EQ(dataType, 3);
    // All bits start set, so bytes that the manager fails to write stay visible: copying just the
    // two answered bytes on a little-endian machine would leave 0xFFFF0003 instead of 0x0003.
    uint32_t status = 0xFFFFFFFF;
    ASSERT_TRUE(m_manager.GetRecorderStatus(&m_key, m_stack, &status, &code));
    EXPECT_EQ(status, 0x0003u);
}

}  // namespace
}  // namespace arvo
