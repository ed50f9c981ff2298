// tests/ps/GatewayDravoSerialV1Test.cpp
#include "ps/GatewayDravoSerialV1ToRS232.h"

#include "catalogue/Command_PS_DravoSerialV1.h"
#include "core/CreatorRegistry.h"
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
using testing::CScopedSerialV2Ports;
using testing::CSerialV2Port;

constexpr const char* k_DravoSerialV1Stack = "DRAVO_RS232";
constexpr uint8_t k_O = 'O';
constexpr uint8_t k_F = 'F';
constexpr auto k_DravoSerialV1Blocked = std::chrono::milliseconds(100);

// What follows an answer's opcode on the wire.
Bytes AnswerRest(const Bytes& data)
{
    CDravoSerialV1Frame frame;
    Bytes padded = data;
    EXPECT_TRUE(frame.BuildFrame(0x00, padded));
    return Bytes(frame.GetBytes().begin() + 1, frame.GetBytes().end());
}

// The device side, scripted by the reply to each write in turn (a write past the script gets nothing).
void Script(CSerialV2Port& port, std::vector<std::vector<Bytes>> replies)
{
    auto step = std::make_shared<size_t>(0);
    port.respond = [replies = std::move(replies), step](const Bytes&) {
        return *step < replies.size() ? replies[(*step)++] : std::vector<Bytes>{};
    };
}

TEST(DravoSerialV1Frame, LaysOutTheRequestWithItsCrcLowByteFirst)
{
    CDravoSerialV1Frame frame;
    Bytes data{0x01, 0x02, 0x03};
    ASSERT_TRUE(frame.BuildFrame(0x10, data));
    EXPECT_EQ(frame.GetBytes(), (Bytes{0x10, 0x01, 0x01, 0x02, 0x03, 0x00, 0xEE, 0x5A}));
    EXPECT_EQ(frame.GetCrc(), 0x5AEE);
    EXPECT_EQ(data, (Bytes{0x01, 0x02, 0x03, 0x00})) << "the caller's data becomes the padded data";

    Bytes none;
    ASSERT_TRUE(frame.BuildFrame(0x10, none));
    EXPECT_EQ(frame.GetLengthByte(), 0);
    EXPECT_EQ(none, (Bytes{0x00, 0x00})) << "the one word the length byte announces goes with it";

    Bytes largest(512, 0x11);
    EXPECT_TRUE(frame.BuildFrame(0x10, largest));
    EXPECT_EQ(frame.GetLengthByte(), 0xFF);
    Bytes tooLong(513, 0x11);
    EXPECT_FALSE(frame.BuildFrame(0x10, tooLong));
    EXPECT_TRUE(frame.GetBytes().empty());
}

class SerialV1Gateway : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.InitProtocolStack(k_DravoSerialV1Stack, nullptr));
        key = manager.OpenProtocolStack(k_DravoSerialV1Stack, "RS232", "/dev/ttyS0", nullptr);
        ASSERT_NE(key, 0u);
        port = ports.Last();
        ASSERT_NE(port, nullptr);
    }

    static std::unique_ptr<CCommand_PS_DravoSerialV1> Request(uint32_t id, uint8_t opCode, const Bytes& data,
                                                              uint8_t keepLock = 0)
    {
        auto command = std::make_unique<CCommand_PS_DravoSerialV1>();
        command->InitCommand(id);
        command->SetParameterData(0, &opCode, 1);
        command->SetParameterData(2, data.data(), static_cast<uint32_t>(data.size()));
        if (id == 0x10001) {
            command->SetParameterData(4, &keepLock, 1);
        }
        command->SetTimeout(60);
        return command;
    }
    static uint32_t ErrorCode(const CCommandRoot& command)
    {
        uint32_t code = 0;
        command.GetErrorCode(&code);
        return code;
    }
    static Bytes Value(const CCommandRoot& command, int32_t index, bool input)
    {
        Bytes bytes(input ? command.GetParameterLength(index) : command.GetReturnParameterLength(index));
        if (!bytes.empty()) {
            input ? command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()))
                  : command.GetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        return bytes;
    }

    CScopedCreator<CProtocolGatewayFactory::InterfaceGatewayCreator> leaf{
        CProtocolGatewayFactory::InterfaceGatewayCreators(), std::string(k_GatewayDravoSerialV1ToRS232),
        [] { return std::make_unique<CGatewayDravoSerialV1ToRS232>(); }};
    CScopedSerialV2Ports ports;
    CProtocolStackManager manager{23};
    uint64_t key = 0;
    CSerialV2Port* port = nullptr;
};

TEST_F(SerialV1Gateway, RunsTheAcknowledgedExchangeByteForByte)
{
    Script(*port, {{{k_O}}, {{k_O}, {0x00}}, {AnswerRest({0xAA, 0xBB})}, {}});
    auto command = Request(0x10001, 0x10, {0x01, 0x02, 0x03});
    ASSERT_TRUE(manager.ExecuteCommand(command.get(), key, 0)) << std::hex << ErrorCode(*command);
    const std::vector<Bytes> expected = {{0x10}, {0x01, 0x01, 0x02, 0x03, 0x00, 0xEE, 0x5A}, {k_O}, {k_O}};
    EXPECT_EQ(port->Written(), expected);
    EXPECT_EQ(Value(*command, 1, true), Bytes{0x01});
    EXPECT_EQ(Value(*command, 2, true), (Bytes{0x01, 0x02, 0x03, 0x00}));
    EXPECT_EQ(Value(*command, 3, true), (Bytes{0xEE, 0x5A}));
    EXPECT_EQ(Value(*command, 1, false), Bytes{0x00});
    EXPECT_EQ(Value(*command, 2, false), (Bytes{0xAA, 0xBB}));
    EXPECT_GE(port->resets, 1);
}

struct SExchangeCase {
    const char* name;
    std::vector<std::vector<Bytes>> replies;
    Bytes data;
    uint32_t expectedCode;
    Bytes lastWrite;  // empty: only the count of writes matters
    size_t expectedWrites;
};

std::vector<Bytes> InPieces(const Bytes& bytes)
{
    std::vector<Bytes> pieces;
    for (const uint8_t byte : bytes) {
        pieces.push_back({byte});
        pieces.push_back({});  // a read that timed out between the pieces
    }
    return pieces;
}

TEST_F(SerialV1Gateway, EndsEachExchangeWithItsCode)
{
    Bytes badCrc = AnswerRest({0xAA, 0xBB});
    badCrc.back() ^= 0x01;
    const Bytes good = AnswerRest({0xAA, 0xBB});
    std::vector<Bytes> split = InPieces(good);
    const SExchangeCase cases[] = {
        {"answer in pieces across empty reads", {{{k_O}}, {{k_O}, {}, {0x00}}, split, {}}, {0x01}, 0, {k_O}, 4},
        {"opcode refused", {{{k_F}}}, {0x01}, k_Error_SerialV1NegativeAcknowledge, {}, 1},
        {"frame refused", {{{k_O}}, {{0x00}}}, {0x01}, k_Error_SerialV1NegativeAcknowledge, {}, 2},
        {"answer with a bad CRC", {{{k_O}}, {{k_O}, {0x00}}, {badCrc}}, {0x01}, k_Error_SerialV1BadData, {k_F}, 4},
        {"no answer", {{{k_O}}, {{k_O}}}, {0x01}, k_Error_Timeout, {}, 2},
        {"answer stops half way",
         {{{k_O}}, {{k_O}, {0x00}}, {Bytes(good.begin(), good.begin() + 3)}},
         {0x01},
         k_Error_Internal,
         {},
         3},
        {"no acknowledge of the opcode", {}, {0x01}, k_Error_Internal, {}, 1},
        {"more than 512 data bytes", {}, Bytes(513, 0x01), k_Error_BadParameter, {}, 0},
    };
    for (const SExchangeCase& entry : cases) {
        CProtocolStackManager fresh{24};
        ASSERT_TRUE(fresh.InitProtocolStack(k_DravoSerialV1Stack, nullptr));
        const uint64_t freshKey = fresh.OpenProtocolStack(k_DravoSerialV1Stack, "RS232", "/dev/ttyS1", nullptr);
        CSerialV2Port* freshPort = ports.Last();
        Script(*freshPort, entry.replies);
        auto command = Request(0x10001, 0x10, entry.data);
        EXPECT_EQ(fresh.ExecuteCommand(command.get(), freshKey, 0), entry.expectedCode == 0) << entry.name;
        EXPECT_EQ(ErrorCode(*command), entry.expectedCode) << entry.name << std::hex << " " << ErrorCode(*command);
        const std::vector<Bytes> written = freshPort->Written();
        EXPECT_EQ(written.size(), entry.expectedWrites) << entry.name;
        if (!entry.lastWrite.empty() && !written.empty()) {
            EXPECT_EQ(written.back(), entry.lastWrite) << entry.name;
        }
        if (entry.expectedCode != 0) {
            ASSERT_NE(command->GetStoredErrorInfo()->GetProducer(), nullptr) << entry.name;
            EXPECT_EQ(command->GetStoredErrorInfo()->GetProducer()->GetProducerName(), "GatewayDravoSerialV1ToRS232");
        } else {
            EXPECT_EQ(Value(*command, 2, false), (Bytes{0xAA, 0xBB})) << entry.name;
        }
    }
}

TEST_F(SerialV1Gateway, TimeoutZeroWaitsForTheFirstAnswerByteBeyondEmptyReads)
{
    std::vector<Bytes> lateAnswer(20, Bytes{});
    lateAnswer.insert(lateAnswer.begin(), Bytes{k_O});
    lateAnswer.push_back({0x00});
    Script(*port, {{{k_O}}, lateAnswer, {AnswerRest({0x01, 0x02})}, {}});
    auto command = Request(0x10001, 0x10, {0x01});
    command->SetTimeout(0);
    EXPECT_TRUE(manager.ExecuteCommand(command.get(), key, 0)) << std::hex << ErrorCode(*command);
    EXPECT_GT(port->Reads(), 20);
}

TEST_F(SerialV1Gateway, SendFrameStopsAfterTheSecondAcknowledgeAndReleasesAKeptLock)
{
    Script(*port, {{{k_O}}, {{k_O}, {0x00}}, {AnswerRest({0x00, 0x00})}, {}, {{k_O}}, {{k_O}}});
    auto kept = Request(0x10001, 0x12, {0x01}, 1);
    ASSERT_TRUE(manager.ExecuteCommand(kept.get(), key, 0));
    auto fromElsewhere = std::async(std::launch::async, [&] {
        auto other = Request(0x10002, 0x20, {0x00});
        other->SetTimeout(20);
        return manager.ExecuteCommand(other.get(), key, 0);
    });
    EXPECT_EQ(fromElsewhere.wait_for(k_DravoSerialV1Blocked), std::future_status::timeout) << "the kept lock holds others off";

    auto send = Request(0x10002, 0x0E, {0x01, 0x00, 0x81, 0x00});
    ASSERT_TRUE(manager.ExecuteCommand(send.get(), key, 0)) << std::hex << ErrorCode(*send);
    EXPECT_FALSE(fromElsewhere.get()) << "it got the gateway once the send gave the lock back (its device is silent)";
    const std::vector<Bytes> written = port->Written();
    ASSERT_EQ(written.size(), 7u) << "opcode and rest of the send, no answer awaited, then the other's opcode";
    EXPECT_EQ(written[4], Bytes{0x0E});
    EXPECT_EQ(written[6], Bytes{0x20});
}

}  // namespace
}  // namespace arvo
