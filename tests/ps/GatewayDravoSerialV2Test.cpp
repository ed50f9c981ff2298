// tests/ps/GatewayDravoSerialV2Test.cpp
#include "ps/GatewayDravoSerialV2ToI.h"

#include "catalogue/Command_PS_DravoSerialV2.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "ps/ProtocolStackManager.h"
#include "support/SerialV2Port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace arvo {
namespace {

using testing::Bytes;
using testing::CScopedSerialV2Gateways;
using testing::CScopedSerialV2Ports;
using testing::CSerialV2Port;
using testing::SerialV2Frame;

constexpr const char* k_DravoSerialV2Stack = "DRAVO SERIAL V2";
constexpr auto k_DravoSerialV2Blocked = std::chrono::milliseconds(100);

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Splits bytes into reads of one byte each, with a timed-out read after every byte.
std::vector<Bytes> ByteByByteWithGaps(const Bytes& bytes)
{
    std::vector<Bytes> chunks;
    for (const uint8_t byte : bytes) {
        chunks.push_back({byte});
        chunks.push_back({});
    }
    return chunks;
}

class SerialV2Gateway : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.InitProtocolStack(k_DravoSerialV2Stack, nullptr));
        key = manager.OpenProtocolStack(k_DravoSerialV2Stack, "USB", "USB0", nullptr);
        ASSERT_NE(key, 0u);
        port = ports.Last();
        ASSERT_NE(port, nullptr);
    }

    // A protocol command with the opcode and data, its return data prepared for `answerBytes`.
    std::unique_ptr<CCommand_PS_DravoSerialV2> Request(uint8_t opCode, const Bytes& data, uint8_t keepLock = 0,
                                                       uint32_t answerBytes = 0)
    {
        auto command = std::make_unique<CCommand_PS_DravoSerialV2>();
        command->InitCommand(0x30001);
        command->SetParameterData(0, &opCode, 1);
        command->SetParameterData(2, data.data(), static_cast<uint32_t>(data.size()));
        command->SetParameterData(4, &keepLock, 1);
        const Bytes prepared(answerBytes, 0);
        command->SetReturnParameterData(2, prepared.data(), answerBytes);
        return command;
    }

    static uint32_t ErrorCode(const CCommandRoot& command)
    {
        uint32_t code = 0;
        command.GetErrorCode(&code);
        return code;
    }
    static Bytes Returned(const CCommandRoot& command, int32_t index, bool input = false)
    {
        Bytes bytes(input ? command.GetParameterLength(index) : command.GetReturnParameterLength(index));
        if (!bytes.empty()) {
            input ? command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()))
                  : command.GetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        return bytes;
    }
    void AnswerWith(std::vector<Bytes> chunks)
    {
        port->respond = [chunks](const Bytes&) { return chunks; };
    }

    CScopedSerialV2Ports ports;
    CScopedSerialV2Gateways gateways;
    CProtocolStackManager manager{19};
    uint64_t key = 0;
    CSerialV2Port* port = nullptr;
};

TEST_F(SerialV2Gateway, WritesTheFrameAndHandsBackTheBuiltInputsAndTheAnswer)
{
    AnswerWith({SerialV2Frame(0x10, {0xAA, 0x90, 0x02, 0xBB})});
    auto command = Request(0x10, {0x01, 0x02, 0x03});
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0)) << std::hex << ErrorCode(*command);
    ASSERT_EQ(port->Written().size(), 1u);
    EXPECT_EQ(port->Written()[0], (Bytes{0x90, 0x02, 0x10, 0x02, 0x01, 0x02, 0x03, 0x00, 0x21, 0x65}));
    EXPECT_EQ(Returned(*command, 1, true), Bytes{0x02});
    EXPECT_EQ(Returned(*command, 2, true), (Bytes{0x01, 0x02, 0x03, 0x00}));
    EXPECT_EQ(Returned(*command, 3, true), (Bytes{0x21, 0x65}));
    EXPECT_EQ(Returned(*command, 0), Bytes{0x10});
    EXPECT_EQ(Returned(*command, 1), Bytes{0x02});
    EXPECT_EQ(Returned(*command, 2), (Bytes{0xAA, 0x90, 0x02, 0xBB}));
    EXPECT_GE(port->resets, 1);
}

TEST_F(SerialV2Gateway, AWholeWordRequestKeepsItsDataAndGetsTheBuiltLengthAndCrc)
{
    AnswerWith({SerialV2Frame(0x10, {0x01, 0x02})});
    auto command = Request(0x10, {0x01, 0x02, 0x03, 0x04});
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0)) << std::hex << ErrorCode(*command);
    ASSERT_EQ(port->Written().size(), 1u);
    EXPECT_EQ(port->Written()[0], (Bytes{0x90, 0x02, 0x10, 0x02, 0x01, 0x02, 0x03, 0x04, 0xE5, 0xA9}));
    EXPECT_EQ(Returned(*command, 1, true), Bytes{0x02});
    EXPECT_EQ(Returned(*command, 2, true), (Bytes{0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(Returned(*command, 3, true), (Bytes{0xE5, 0xA9}));
    EXPECT_EQ(Returned(*command, 2), (Bytes{0x01, 0x02}));
}

struct SReceiveCase {
    const char* name;
    std::vector<Bytes> chunks;
    uint32_t preparedAnswerBytes;
    uint32_t expectedCode;
    Bytes expectedData;
};

TEST_F(SerialV2Gateway, ReceivesOrRefusesEachAnswerWithItsCode)
{
    const Bytes good = SerialV2Frame(0x33, {0x90, 0x11, 0x22, 0x90});
    const Bytes goodData = {0x90, 0x11, 0x22, 0x90};
    Bytes badCrc = good;
    badCrc[badCrc.size() - 1] ^= 0x01;
    // Word count 0 with two data bytes: only the caller's prepared size says how many follow.
    const Bytes lengthZeroBody = {0x34, 0x00, 0x05, 0x06};
    const uint16_t lengthZeroCrc = CDravoSerialV2Frame::CalculateCrc(lengthZeroBody.data(), 4);
    const Bytes lengthZeroFixed =
        Concat({{0x90, 0x02},
                lengthZeroBody,
                {static_cast<uint8_t>(lengthZeroCrc & 0xFF), static_cast<uint8_t>(lengthZeroCrc >> 8)}});
    const SReceiveCase cases[] = {
        {"one read", {good}, 0, 0, goodData},
        {"noise before the frame", {Concat({{0x00, 0x13, 0x02, 0xFF}, good})}, 0, 0, goodData},
        {"0x90 repeated before the start", {Concat({{0x90, 0x90, 0x90}, good})}, 0, 0, goodData},
        {"start in a frame restarts it", {Concat({{0x90, 0x02, 0x33, 0x02, 0x01}, good})}, 0, 0, goodData},
        {"start in the length restarts it", {Concat({{0x90, 0x02, 0x33}, good})}, 0, 0, goodData},
        {"start in the opcode restarts it", {Concat({{0x90, 0x02}, good})}, 0, 0, goodData},
        {"byte by byte across timed-out reads", ByteByByteWithGaps(good), 0, 0, goodData},
        {"length 0 reads the prepared size", {lengthZeroFixed}, 2, 0, {0x05, 0x06}},
        {"0x90 then another byte before the start", {{0x90, 0x33}}, 0, k_Error_SerialV2Destuffing, {}},
        {"0x90 then another byte in the data",
         {{0x90, 0x02, 0x33, 0x01, 0x90, 0x44}},
         0,
         k_Error_SerialV2Destuffing,
         {}},
        {"wrong CRC", {badCrc}, 4, k_Error_SerialV2BadCrc, {0, 0, 0, 0}},
        {"no answer", {}, 0, k_Error_SerialV2FrameNotReceived, {}},
        {"answer stops half way", {Bytes(good.begin(), good.begin() + 6)}, 0, k_Error_SerialV2FrameNotReceived, {}},
    };
    for (const SReceiveCase& entry : cases) {
        AnswerWith(entry.chunks);
        auto command = Request(0x33, {0x01}, 0, entry.preparedAnswerBytes);
        command->SetTimeout(60);
        const bool result = manager.ExecuteCommand(command.get(), key, 0);
        EXPECT_EQ(result, entry.expectedCode == 0) << entry.name;
        EXPECT_EQ(ErrorCode(*command), entry.expectedCode) << entry.name << std::hex << " " << ErrorCode(*command);
        EXPECT_EQ(Returned(*command, 2), entry.expectedData) << entry.name;
        if (entry.expectedCode != 0) {
            ASSERT_NE(command->GetStoredErrorInfo()->GetProducer(), nullptr) << entry.name;
            EXPECT_EQ(command->GetStoredErrorInfo()->GetProducer()->GetProducerName(), "GatewayDravoSerialV2ToUSB");
        }
    }
}

TEST_F(SerialV2Gateway, TimeoutZeroFailsWithoutReading)
{
    AnswerWith({SerialV2Frame(0x33, {})});
    auto command = Request(0x33, {});
    command->SetTimeout(0);
    EXPECT_FALSE(manager.ExecuteCommand(command.get(), key, 0));
    EXPECT_EQ(ErrorCode(*command), k_Error_SerialV2FrameNotReceived);
    EXPECT_EQ(port->Reads(), 0);
}

struct SSendCase {
    const char* name;
    Bytes data;
    bool failWrites;
    uint32_t writeShortBy;
    uint32_t expectedCode;
    size_t expectedWrites;
};

TEST_F(SerialV2Gateway, RefusesWhatCannotBeSentWhole)
{
    const SSendCase cases[] = {
        {"more than 510 data bytes", Bytes(511, 0x01), false, 0, k_Error_BadParameter, 0},
        {"write failed", {0x01}, true, 0, k_Error_SerialV2FrameNotWritten, 1},
        {"write short", {0x01}, false, 1, k_Error_SerialV2BadDataSizeWritten, 1},
    };
    for (const SSendCase& entry : cases) {
        CProtocolStackManager fresh{20};
        ASSERT_TRUE(fresh.InitProtocolStack(k_DravoSerialV2Stack, nullptr));
        const uint64_t freshKey = fresh.OpenProtocolStack(k_DravoSerialV2Stack, "RS232", "/dev/ttyS0", nullptr);
        CSerialV2Port* freshPort = ports.Last();
        freshPort->failWrites = entry.failWrites;
        freshPort->writeShortBy = entry.writeShortBy;
        auto command = Request(0x33, entry.data);
        EXPECT_FALSE(fresh.ExecuteCommand(command.get(), freshKey, 0)) << entry.name;
        EXPECT_EQ(ErrorCode(*command), entry.expectedCode) << entry.name;
        EXPECT_EQ(freshPort->Written().size(), entry.expectedWrites) << entry.name;
    }
}

TEST_F(SerialV2Gateway, KeepLockHoldsTheGatewayForTheThreadUntilTheAbort)
{
    port->respond = [](const Bytes&) { return std::vector<Bytes>{SerialV2Frame(0x01, {0x00, 0x00})}; };
    auto first = Request(0x33, {}, 1);
    ASSERT_TRUE(manager.ExecuteCommand(first.get(), key, 0));

    auto fromElsewhere = std::async(std::launch::async, [&] {
        auto other = Request(0x44, {});
        return manager.ExecuteCommand(other.get(), key, 0);
    });
    EXPECT_EQ(fromElsewhere.wait_for(k_DravoSerialV2Blocked), std::future_status::timeout) << "the sequence is not interleaved";

    CCommand_PS_DravoSerialV2 abort;
    abort.InitCommand(0x30002);
    ASSERT_TRUE(manager.ExecuteCommand(&abort, key, 0));
    EXPECT_EQ(abort.GetStatus(), k_CommandStatus_Successful);
    EXPECT_TRUE(fromElsewhere.get());
    EXPECT_TRUE(manager.ExecuteCommand(&abort, key, 0)) << "an abort without a kept lock succeeds too";
}

TEST_F(SerialV2Gateway, RetryingDriverTakesAnAnswerAfterAFailedWriteAndThenRetriesLostAnswers)
{
    port->driverName = "FTD2xx";
    port->failWrites = true;
    AnswerWith({SerialV2Frame(0x01, {0x00, 0x00})});
    auto command = Request(0x33, {});
    command->SetTimeout(30);
    EXPECT_TRUE(manager.ExecuteCommand(command.get(), key, 0)) << "the answer counts, not the write's report";
    EXPECT_TRUE(CGatewayDravoSerialV2ToUSB::HasSeenFailedWriteAnswered());

    port->failWrites = false;
    AnswerWith({});
    EXPECT_FALSE(manager.ExecuteCommand(command.get(), key, 0));
    EXPECT_EQ(port->Written().size(), 4u) << "one attempt, then three";
    EXPECT_EQ(ErrorCode(*command), k_Error_SerialV2FrameNotReceived);

    AnswerWith({SerialV2Frame(0x01, {0x00, 0x00})});
    EXPECT_TRUE(manager.ExecuteCommand(command.get(), key, 0));
    EXPECT_FALSE(CGatewayDravoSerialV2ToUSB::HasSeenFailedWriteAnswered());
}

TEST_F(SerialV2Gateway, OtherUsbDriversExchangeOnce)
{
    port->driverName = "libusb";
    AnswerWith({});
    auto command = Request(0x33, {});
    command->SetTimeout(20);
    EXPECT_FALSE(manager.ExecuteCommand(command.get(), key, 0));
    EXPECT_EQ(port->Written().size(), 1u);
}

}  // namespace
}  // namespace arvo
