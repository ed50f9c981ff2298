// tests/api/CanFrameExportsTest.cpp
//
// Raw CAN frames and NMT services: the frame exports address no node and carry their data with
// exactly the caller's length; the NMT service uses the whole node id and its low byte.

#include "api/CommandExportRecorder.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace arvo::test {
namespace {

using Recorder = CCommandRecorder;

constexpr uint32_t k_RequestCANFrame = 0x10011;
constexpr uint32_t k_SendCANFrame = 0x10012;
constexpr uint32_t k_ReadCANFrame = 0x10013;
constexpr uint32_t k_SendNMTService = 0x10014;

// The width comes from the template type, so callers name it: BytesOf<uint16_t>(3) gives two
// bytes, while a bare 3 would give the four of an int and never equal a two-byte argument.
template <typename Value>
Bytes BytesOf(Value value)
{
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// Answers return value 0 with the given bytes.
Recorder::Answer AnswerData(Bytes data, bool success, uint32_t failureCode = 0)
{
    // Captured by value, because the recorder keeps the answer and runs it after this function has
    // returned.
    return [data, success, failureCode](CCommandRoot& command) {
        command.SetReturnParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
        return Recorder::Finish(command, success, failureCode);
    };
}

class CanFrameExports : public CommandExportTest {
protected:
    // The reference points into the recorder's vector, so a further command or a Clear() can
    // invalidate it.
    const RecordedCommand& Only() const
    {
        EXPECT_EQ(m_recorder.Commands().size(), 1u);
        return m_recorder.Commands().front();
    }
};

TEST_F(CanFrameExports, SendCANFrameSendsExactlyLengthBytesAndAddressesNoNode)
{
    // Without an answer the recorder fails every command with ARVO_E_FUNCTION_NOT_SUPPORTED, so a
    // test that expects success sets one first.
    m_recorder.SetDefault(Recorder::Patterned(true));
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Starts non-zero, so that reading 0 afterwards proves the export wrote the code.
    unsigned int code = 9;
    EXPECT_EQ(VCS_SendCANFrame(m_handle, 0x605, 3, data, &code), 1);
    EXPECT_EQ(code, 0u);
    const RecordedCommand& command = Only();
    EXPECT_EQ(command.id, k_SendCANFrame);
    EXPECT_EQ(command.name, "SendCANFrame");
    // No layer parameter set was put on the command, unlike the node-addressed exports, which
    // carry one.
    EXPECT_EQ(command.layerSets, 0u);
    EXPECT_EQ(command.inputs.at(0), BytesOf<uint16_t>(0x605));
    EXPECT_EQ(command.inputs.at(1), BytesOf<uint16_t>(3));
    // The buffer holds eight bytes but the length is 3, so bytes 4 to 8 must not reach the
    // command.
    EXPECT_EQ(command.inputs.at(2), (Bytes{1, 2, 3}));
}

TEST_F(CanFrameExports, SendCANFrameWithLengthZeroSendsAnEmptyValueAndTakesANullBuffer)
{
    m_recorder.SetDefault(Recorder::Patterned(true));
    unsigned int code = 9;
    EXPECT_EQ(VCS_SendCANFrame(m_handle, 0x80, 0, nullptr, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(Only().inputs.at(2).empty());
}

TEST_F(CanFrameExports, ReadCANFramePadsAShortAnswerWithZerosToLengthBytes)
{
    // Two bytes answer a request for eight: indexes 2 to 7 must become zero, while 8 and 9 lie
    // past the length and must keep the 0xEE fill.
    m_recorder.On(k_ReadCANFrame, AnswerData({0xAB, 0xCD}, true));
    uint8_t data[10];
    std::memset(data, 0xEE, sizeof data);
    unsigned int code = 9;
    EXPECT_EQ(VCS_ReadCANFrame(m_handle, 0x185, 8, data, 250, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Bytes(data, data + 10), (Bytes{0xAB, 0xCD, 0, 0, 0, 0, 0, 0, 0xEE, 0xEE}));
    const RecordedCommand& command = Only();
    EXPECT_EQ(command.name, "ReadCANFrame");
    EXPECT_EQ(command.layerSets, 0u);
    EXPECT_EQ(command.inputs.at(0), BytesOf<uint16_t>(0x185));
    EXPECT_EQ(command.inputs.at(1), BytesOf<uint16_t>(8));
    EXPECT_EQ(command.inputs.at(2), BytesOf<uint32_t>(250));
}

TEST_F(CanFrameExports, AFailedReadStillWritesLengthBytesAndItsCode)
{
    // The empty answer leaves nothing to copy, yet the three requested bytes are zeroed; the
    // fourth keeps its 9 and shows the write stops at the length.
    m_recorder.On(k_ReadCANFrame, AnswerData({}, false, ARVO_E_CANOPEN_FRAME_NOT_RECEIVED));
    uint8_t data[4] = {9, 9, 9, 9};
    unsigned int code = 0;
    EXPECT_EQ(VCS_ReadCANFrame(m_handle, 0x185, 3, data, 1, &code), 0);
    EXPECT_EQ(code, ARVO_E_CANOPEN_FRAME_NOT_RECEIVED);
    EXPECT_EQ(Bytes(data, data + 4), (Bytes{0, 0, 0, 9}));
}

TEST_F(CanFrameExports, RequestCANFrameCutsALongAnswerToLengthBytes)
{
    // The answer is two bytes longer than the length of 4, so a 5 or 6 in the last two places
    // would reveal a write past the caller's length.
    m_recorder.On(k_RequestCANFrame, AnswerData({1, 2, 3, 4, 5, 6}, true));
    uint8_t data[6] = {};
    unsigned int code = 9;
    EXPECT_EQ(VCS_RequestCANFrame(m_handle, 0x701, 4, data, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Bytes(data, data + 6), (Bytes{1, 2, 3, 4, 0, 0}));
    const RecordedCommand& command = Only();
    EXPECT_EQ(command.name, "RequestCANFrame");
    EXPECT_EQ(command.layerSets, 0u);
    EXPECT_EQ(command.inputs.at(1), BytesOf<uint16_t>(4));
}

TEST_F(CanFrameExports, ANullBufferOfAReadIsSkipped)
{
    m_recorder.On(k_RequestCANFrame, AnswerData({1, 2}, true));
    // Both out-pointers are null here, the data and the code, and the call still reports the
    // command's success.
    EXPECT_EQ(VCS_RequestCANFrame(m_handle, 0x701, 2, nullptr, nullptr), 1);
}

TEST_F(CanFrameExports, SendNMTServiceSendsTheWholeNodeIdAndAddressesItsLowByte)
{
    m_recorder.SetDefault(Recorder::Patterned(true));
    unsigned int code = 9;
    // The two uses of the node id differ: argument 0 carries all of 0x0281, while the layer
    // parameter holds 0x0281 & 0xFF = 0x81. The 129 in argument 1 is the service and merely equals
    // that byte.
    EXPECT_EQ(VCS_SendNMTService(m_handle, 0x0281, ARVO_NMT_RESET_NODE, &code), 1);
    EXPECT_EQ(code, 0u);
    const RecordedCommand& command = Only();
    EXPECT_EQ(command.id, k_SendNMTService);
    EXPECT_EQ(command.name, "SendNMTService");
    EXPECT_EQ(command.inputs.at(0), BytesOf<uint16_t>(0x0281));
    EXPECT_EQ(command.inputs.at(1), BytesOf<uint16_t>(129));
    EXPECT_TRUE(command.hasNode);
    EXPECT_EQ(command.nodeByte, 0x81);
}

TEST_F(CanFrameExports, SendNMTServiceToAllNodesStillAddressesNodeZero)
{
    m_recorder.SetDefault(Recorder::Patterned(true));
    EXPECT_EQ(VCS_SendNMTService(m_handle, 0, ARVO_NMT_START_REMOTE_NODE, nullptr), 1);
    const RecordedCommand& command = Only();
    EXPECT_EQ(command.inputs.at(0), BytesOf<uint16_t>(0));
    // The flag matters here, since nodeByte is 0 by default too; only hasNode tells an addressed
    // node 0 from no node at all.
    EXPECT_TRUE(command.hasNode);
    EXPECT_EQ(command.nodeByte, 0);
}

TEST_F(CanFrameExports, AKeyHandleThatIsNotOpenOrAMissingModelReportsHandleNotValid)
{
    const ArvoHandle notOpen = reinterpret_cast<ArvoHandle>(0x4FFFF);
    uint8_t data[2] = {7, 7};
    unsigned int code = 0;
    EXPECT_EQ(VCS_ReadCANFrame(notOpen, 0x185, 2, data, 1, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
    // A handle that is not open still gets its requested bytes zeroed, so the 7s are gone.
    EXPECT_EQ(Bytes(data, data + 2), (Bytes{0, 0}));
    EXPECT_EQ(VCS_SendNMTService(notOpen, 1, 1, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);

    // From here on the creator yields no model, so even the handle opened in SetUp is refused.
    GetDllApp().DeleteFactories();
    CModuleFactory::SetModelCreatorForTesting([] { return std::unique_ptr<CVirtualDeviceCommunicationModelBase>(); });
    code = 0;
    // The earlier read zeroed this byte; it is set again so the check below can tell an untouched
    // buffer from a cleared one.
    data[0] = 7;
    EXPECT_EQ(VCS_RequestCANFrame(m_handle, 0x701, 2, data, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
    EXPECT_EQ(data[0], 7);
    code = 0;
    EXPECT_EQ(VCS_SendCANFrame(m_handle, 0x701, 2, data, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
    // None of the four refused calls may have reached the model, whichever way it was refused.
    EXPECT_TRUE(m_recorder.Commands().empty());
}

}  // namespace
}  // namespace arvo::test
