// tests/api/ObjectDictionaryExportsTest.cpp
//
// Reading and writing one object of a node with the caller's byte count, restoring and storing its
// parameters.

#include "api/CommandExportRecorder.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace arvo::test {
namespace {

using Recorder = CCommandRecorder;

// The ids under which the tests script their answers; the commands are then checked by name.
constexpr uint32_t k_GetObject = 0x10001;
constexpr uint32_t k_SetObject = 0x10002;

template <typename Value>
Bytes ObjectDictionaryExportsBytesOf(Value value)
{
    // Copies the value as it lies in memory, which is how the command holds its arguments: on a
    // little-endian machine 0x6064 becomes 0x64, 0x60. The template argument sets the width, so it
    // must match the parameter's type and not just its value.
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

class ObjectDictionaryExports : public CommandExportTest {
protected:
    // For tests that make exactly one call. A second command fails the expectation, but the first
    // is still returned so that the remaining checks can run.
    const RecordedCommand& Only() const
    {
        EXPECT_EQ(m_recorder.Commands().size(), 1u);
        return m_recorder.Commands().front();
    }
};

// Answers the object's data (return value 0) and the count the layers delivered (return value 1).
Recorder::Answer AnswerObject(Bytes data, uint32_t bytesRead, bool success, uint32_t failureCode = 0)
{
    // Everything is captured by value, since the answer runs later, during the export call, when
    // the parameters of this function are gone.
    return [data, bytesRead, success, failureCode](CCommandRoot& command) {
        command.SetReturnParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
        command.SetReturnParameterData(1, &bytesRead, sizeof bytesRead);
        return Recorder::Finish(command, success, failureCode);
    };
}

TEST_F(ObjectDictionaryExports, GetObjectSendsIndexSubIndexAndCountAndFillsExactlyTheCount)
{
    // The caller asks for 4 bytes but the layers deliver 2, so the buffer must show three zones:
    // 0x11, 0x22 from the answer, two zeros up to the count asked for, and two untouched 0xEE
    // beyond it.
    m_recorder.On(k_GetObject, AnswerObject({0x11, 0x22}, 2, true));
    uint8_t data[6];
    std::memset(data, 0xEE, sizeof data);
    uint32_t bytesRead = 0;
    unsigned int code = 9;
    EXPECT_EQ(VCS_GetObject(m_handle, 0x0203, 0x6064, 0x00, data, 4, &bytesRead, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Bytes(data, data + 6), (Bytes{0x11, 0x22, 0, 0, 0xEE, 0xEE}));
    // Reports the 2 bytes delivered, not the 4 asked for; without it the caller could not tell
    // padding zeros from data.
    EXPECT_EQ(bytesRead, 2u);
    const RecordedCommand& command = Only();
    EXPECT_EQ(command.name, "GetObject");
    EXPECT_EQ(command.nodeByte, 0x03);
    EXPECT_EQ(command.inputs.at(0), ObjectDictionaryExportsBytesOf<uint16_t>(0x6064));
    EXPECT_EQ(command.inputs.at(1), Bytes{0});
    EXPECT_EQ(command.inputs.at(2), ObjectDictionaryExportsBytesOf<uint32_t>(4));
}

TEST_F(ObjectDictionaryExports, AFailedGetObjectStillWritesTheBufferAndTheCount)
{
    // The answer carries no data and fails, yet the 2 bytes asked for are cleared and the count
    // drops from 77 to 0. The third byte lies outside the count and stays 9.
    m_recorder.On(k_GetObject, AnswerObject({}, 0, false, 0x06020000));
    uint8_t data[3] = {9, 9, 9};
    uint32_t bytesRead = 77;
    unsigned int code = 0;
    EXPECT_EQ(VCS_GetObject(m_handle, 1, 0x1000, 1, data, 2, &bytesRead, &code), 0);
    EXPECT_EQ(code, 0x06020000u);
    EXPECT_EQ(Bytes(data, data + 3), (Bytes{0, 0, 9}));
    EXPECT_EQ(bytesRead, 0u);
}

TEST_F(ObjectDictionaryExports, SetObjectSendsExactlyTheCountOfBytesAndReportsTheCountWritten)
{
    // Here return value 0 is the count written, whereas for GetObject the count is return value 1,
    // after the data.
    m_recorder.On(k_SetObject, Recorder::Returns(true, 0, uint32_t{3}));
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    uint32_t bytesWritten = 0;
    unsigned int code = 9;
    EXPECT_EQ(VCS_SetObject(m_handle, 0x0105, 0x6081, 0x02, data, 3, &bytesWritten, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(bytesWritten, 3u);
    const RecordedCommand& command = Only();
    EXPECT_EQ(command.name, "SetObject");
    EXPECT_EQ(command.nodeByte, 0x05);
    EXPECT_EQ(command.inputs.at(0), ObjectDictionaryExportsBytesOf<uint16_t>(0x6081));
    EXPECT_EQ(command.inputs.at(1), Bytes{2});
    // The buffer has 5 bytes but the count passed is 3, so the last two must not be sent. The
    // count follows as an argument of its own.
    EXPECT_EQ(command.inputs.at(2), (Bytes{1, 2, 3}));
    EXPECT_EQ(command.inputs.at(3), ObjectDictionaryExportsBytesOf<uint32_t>(3));
}

TEST_F(ObjectDictionaryExports, AFailedSetObjectStillWritesTheCountWritten)
{
    // A write that fails partway still tells how far it got: 1 of 2 bytes, along with the error
    // code.
    m_recorder.On(k_SetObject, Recorder::Returns(false, 0x06010002, uint32_t{1}));
    const uint8_t data[2] = {1, 2};
    uint32_t bytesWritten = 0;
    unsigned int code = 0;
    EXPECT_EQ(VCS_SetObject(m_handle, 1, 0x1017, 0, data, 2, &bytesWritten, &code), 0);
    EXPECT_EQ(code, 0x06010002u);
    EXPECT_EQ(bytesWritten, 1u);
}

TEST_F(ObjectDictionaryExports, RestoreAndStoreSendTheirCommandsToTheNode)
{
    m_recorder.SetDefault(Recorder::Patterned(true));
    unsigned int code = 9;
    EXPECT_EQ(VCS_Restore(m_handle, 0x0106, &code), 1);
    EXPECT_EQ(VCS_Store(m_handle, 0x0107, &code), 1);
    EXPECT_EQ(code, 0u);
    ASSERT_EQ(m_recorder.Commands().size(), 2u);
    EXPECT_EQ(m_recorder.Commands()[0].name, "Restore");
    EXPECT_EQ(m_recorder.Commands()[0].nodeByte, 0x06);
    EXPECT_EQ(m_recorder.Commands()[1].name, "Store");
    EXPECT_EQ(m_recorder.Commands()[1].nodeByte, 0x07);
    m_recorder.SetDefault(Recorder::Patterned(false, 0x08000020));
    EXPECT_EQ(VCS_Store(m_handle, 1, &code), 0);
    EXPECT_EQ(code, 0x08000020u);
}

TEST_F(ObjectDictionaryExports, AKeyHandleThatIsNotOpenOrAMissingModelReportsHandleNotValid)
{
    // A handle value that the fixture has not opened.
    const ArvoHandle notOpen = reinterpret_cast<ArvoHandle>(0x4FFFF);
    uint8_t data[2] = {7, 7};
    uint32_t count = 5;
    unsigned int code = 0;
    EXPECT_EQ(VCS_GetObject(notOpen, 1, 0x1000, 0, data, 2, &count, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
    // Even when no command can be sent, the buffer and the count are cleared, so the caller does
    // not take old content for data that was read.
    EXPECT_EQ(Bytes(data, data + 2), (Bytes{0, 0}));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(VCS_Restore(notOpen, 1, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);

    // The existing factories go first, so that the next export call makes new ones with the
    // creator set below. That creator returns an empty pointer, which leaves the factory without a
    // model.
    GetDllApp().DeleteFactories();
    CModuleFactory::SetModelCreatorForTesting([] { return std::unique_ptr<CVirtualDeviceCommunicationModelBase>(); });
    // Both values are set again, because the calls above have already written to them.
    code = 0;
    count = 5;
    EXPECT_EQ(VCS_SetObject(m_handle, 1, 0x1000, 0, data, 2, &count, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
    // Unlike GetObject with a closed handle, this failed write leaves the caller's count as it
    // was.
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(VCS_Store(m_handle, 1, &code), 0);
    // None of the calls, with the closed handle or without a model, reached the recorder.
    EXPECT_TRUE(m_recorder.Commands().empty());
}

}  // namespace
}  // namespace arvo::test
