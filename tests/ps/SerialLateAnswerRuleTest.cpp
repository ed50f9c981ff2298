// tests/ps/SerialLateAnswerRuleTest.cpp
// The late-answer rule that the three serial stacks share, as each stack's gateway asks its port
// for it: the waits for a quiet line before and after every exchange, in order, while the port
// shows what the test queued. Bytes that no request asked for arm the rule until sixteen answers
// in a row met a quiet line; more of them meanwhile count again.

#include "catalogue/Command_PS_DravoSerialV1.h"
#include "catalogue/Command_PS_DravoSerialV2.h"
#include "catalogue/Command_PS_InfoteamSerial.h"
#include "core/CreatorRegistry.h"
#include "core/ErrorCodes.h"
#include "platform/QuietLine.h"
#include "ps/DravoSerialV1Frame.h"
#include "ps/GatewayDravoSerialV1ToRS232.h"
#include "ps/GatewayInfoteamSerialToRS232.h"
#include "ps/InfoteamSerialFrame.h"
#include "ps/ProtocolStackManager.h"
#include "support/SerialV2Port.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: the folder's tests build as one unit, and their helpers' names meet.
namespace arvo::test::late_answer_rule {
namespace {

using arvo::testing::Bytes;
using arvo::testing::CScopedSerialV2Gateways;
using arvo::testing::CScopedSerialV2Ports;
using arvo::testing::CSerialV2Port;

using LeafCreator = CScopedCreator<CProtocolGatewayFactory::InterfaceGatewayCreator>;

// A stack on a serial port: its leaf installed, one good exchange's command, and the device side
// of good exchanges, one after another.
struct SSerialStack {
    const char* name;
    const char* stack;
    std::function<std::shared_ptr<void>()> installLeaf;
    std::function<std::unique_ptr<CCommandRoot>()> makeExchange;
    std::function<CSerialV2Port::Responder()> makeDevice;
    // Serial V1 looks at the line once within the answer too, before it acknowledges the answer's
    // opcode (its device waits for that acknowledge).
    bool looksWithinAnswer = false;
};

void PrintTo(const SSerialStack& stack, std::ostream* out)
{
    *out << stack.name;
}

// The device's reply to each write of one exchange, in turn, exchange after exchange.
CSerialV2Port::Responder Cycle(std::vector<std::vector<Bytes>> replies)
{
    auto step = std::make_shared<size_t>(0);
    return [replies = std::move(replies), step](const Bytes&) { return replies[(*step)++ % replies.size()]; };
}

Bytes SerialV1AnswerRest(Bytes data)
{
    CDravoSerialV1Frame frame;
    EXPECT_TRUE(frame.BuildFrame(0x00, data));
    return Bytes(frame.GetBytes().begin() + 1, frame.GetBytes().end());
}

Bytes InfoteamPackage(const Bytes& data)
{
    Bytes bytes;
    const uint32_t fields[] = {static_cast<uint32_t>(data.size()),
                               static_cast<uint32_t>(CInfoteamSerialReceivingFrame::CalculateCrc(data.data(), data.size()))};
    for (const uint32_t field : fields) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<uint8_t>(field >> (8 * i)));
        }
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

template <typename Leaf>
std::shared_ptr<void> InstallLeaf(std::string_view name)
{
    return std::make_shared<LeafCreator>(CProtocolGatewayFactory::InterfaceGatewayCreators(), std::string(name),
                                         [] { return std::make_unique<Leaf>(); });
}

const SSerialStack k_SerialV2{
    "SerialV2", "DRAVO SERIAL V2", [] { return std::make_shared<CScopedSerialV2Gateways>(); },
    [] {
        auto command = std::make_unique<CCommand_PS_DravoSerialV2>();
        command->InitCommand(0x30001);
        const uint8_t opCode = 0x10;
        const Bytes data{0x01, 0x02};
        command->SetParameterData(0, &opCode, 1);
        command->SetParameterData(2, data.data(), static_cast<uint32_t>(data.size()));
        command->SetTimeout(60);
        return std::unique_ptr<CCommandRoot>(std::move(command));
    },
    [] { return Cycle({{arvo::testing::SerialV2Frame(0x00, {0x11, 0x22, 0x33, 0x44})}}); }};

const SSerialStack k_SerialV1{
    "SerialV1", "DRAVO_RS232", [] { return InstallLeaf<CGatewayDravoSerialV1ToRS232>(k_GatewayDravoSerialV1ToRS232); },
    [] {
        auto command = std::make_unique<CCommand_PS_DravoSerialV1>();
        command->InitCommand(0x10001);
        const uint8_t opCode = 0x10;
        const Bytes data{0x01, 0x02};
        command->SetParameterData(0, &opCode, 1);
        command->SetParameterData(2, data.data(), static_cast<uint32_t>(data.size()));
        command->SetTimeout(60);
        return std::unique_ptr<CCommandRoot>(std::move(command));
    },
    // The opcode, the rest, the host's acknowledge of the answer's opcode, of its rest.
    [] {
        return Cycle({{{'O'}}, {{'O'}, {0x00}}, {SerialV1AnswerRest({0xAA, 0xBB})}, {}});
    },
    true};

const SSerialStack k_Infoteam{
    "Infoteam", "INFOTEAM SERIAL",
    [] { return InstallLeaf<CGatewayInfoteamSerialToRS232>(k_GatewayInfoteamSerialToRS232); },
    [] {
        auto command = std::make_unique<CCommand_PS_InfoteamSerial>();
        command->InitCommand(0x20002);
        const Bytes data{0x00, 0x00, 0x10, 0x00, 0x01};
        const uint32_t packageSize = 7;
        const uint16_t chunkSize = 7;
        const uint8_t last = 0xFF;
        const uint8_t type = 0xF1;
        const uint8_t opCode = 0x10;
        command->SetParameterData(0, &packageSize, 4);
        command->SetParameterData(1, &chunkSize, 2);
        command->SetParameterData(2, &last, 1);
        command->SetParameterData(4, &type, 1);
        command->SetParameterData(5, &opCode, 1);
        command->SetParameterData(6, data.data(), static_cast<uint32_t>(data.size()));
        command->SetTimeout(40);
        return std::unique_ptr<CCommandRoot>(std::move(command));
    },
    // The chunk, then the host's acknowledge of the package.
    [] {
        return Cycle({{{0xF0}, InfoteamPackage({0xF1, 0x00, 0x00, 0x00, 0x00, 0x92, 0x01, 0x02, 0x00})}, {}});
    }};

class SerialLateAnswerRule : public ::testing::TestWithParam<SSerialStack> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.InitProtocolStack(GetParam().stack, nullptr));
        key = manager.OpenProtocolStack(GetParam().stack, "RS232", "/dev/ttyS0", nullptr);
        ASSERT_NE(key, 0u);
        port = ports.Last();
        ASSERT_NE(port, nullptr);
        port->respond = GetParam().makeDevice();
    }

    // One exchange; its error code (0: it succeeded).
    uint32_t Exchange()
    {
        const std::unique_ptr<CCommandRoot> command = GetParam().makeExchange();
        const bool done = manager.ExecuteCommand(command.get(), key, 0);
        uint32_t code = 0;
        command->GetErrorCode(&code);
        EXPECT_EQ(done, code == 0) << std::hex << code;
        return code;
    }

    // The waits of one good exchange: `before` its request and `after` its answer, and the look
    // within the answer where the stack has one.
    std::vector<EQuietWait> Waits(EQuietWait before, EQuietWait after) const
    {
        if (GetParam().looksWithinAnswer) {
            return {before, EQuietWait::LookOnly, after};
        }
        return {before, after};
    }
    // The waits of `count` good exchanges on a watched line: a quiet line before and after each.
    std::vector<EQuietWait> Watched(int count) const
    {
        std::vector<EQuietWait> waits;
        for (int exchange = 0; exchange < count; ++exchange) {
            const std::vector<EQuietWait> one = Waits(EQuietWait::AfterRefusal, EQuietWait::AfterAnswer);
            waits.insert(waits.end(), one.begin(), one.end());
        }
        return waits;
    }
    static void Append(std::vector<EQuietWait>& waits, const std::vector<EQuietWait>& more)
    {
        waits.insert(waits.end(), more.begin(), more.end());
    }
    // What the line shows, exchange by exchange: before the request and after the answer (quiet
    // within it).
    std::deque<EQuietLine> Lines(std::initializer_list<std::pair<EQuietLine, EQuietLine>> exchanges) const
    {
        std::deque<EQuietLine> lines;
        for (const auto& [before, after] : exchanges) {
            lines.push_back(before);
            if (GetParam().looksWithinAnswer) {
                lines.push_back(EQuietLine::Quiet);
            }
            lines.push_back(after);
        }
        return lines;
    }

    std::shared_ptr<void> leaf = GetParam().installLeaf();
    CScopedSerialV2Ports ports;
    CProtocolStackManager manager{29};
    uint64_t key = 0;
    CSerialV2Port* port = nullptr;
};

// Bytes before the first request (the port found them with its look): that exchange's answer and
// the next fifteen's meet a watched line, then the rule rests and the look alone comes back.
TEST_P(SerialLateAnswerRule, BytesNoRequestAskedForWatchTheLineForSixteenAnswers)
{
    port->quietLines = {EQuietLine::Discarded};
    for (int exchange = 0; exchange < 17; ++exchange) {
        SCOPED_TRACE(exchange);
        EXPECT_EQ(Exchange(), 0u);
    }
    std::vector<EQuietWait> expected = Waits(EQuietWait::BeforeRequest, EQuietWait::AfterAnswer);
    Append(expected, Watched(15));
    Append(expected, Waits(EQuietWait::BeforeRequest, EQuietWait::LookOnly));
    EXPECT_EQ(port->QuietWaits(), expected);
}

// While the line is watched, bytes behind an answer (a repeat of it) refuse that answer and count
// the sixteen again; so do bytes the wait before a request drops.
TEST_P(SerialLateAnswerRule, MoreUnaskedBytesWhileWatchedCountAgain)
{
    port->quietLines = Lines({{EQuietLine::Discarded, EQuietLine::Quiet},
                              {EQuietLine::Quiet, EQuietLine::Discarded},
                              {EQuietLine::Discarded, EQuietLine::Quiet}});
    EXPECT_EQ(Exchange(), 0u);
    EXPECT_EQ(Exchange(), k_Error_Timeout) << "the answer a repeat followed";
    for (int exchange = 0; exchange < 17; ++exchange) {
        SCOPED_TRACE(exchange);
        EXPECT_EQ(Exchange(), 0u);
    }
    std::vector<EQuietWait> expected = Waits(EQuietWait::BeforeRequest, EQuietWait::AfterAnswer);
    Append(expected, Watched(17));
    Append(expected, Waits(EQuietWait::BeforeRequest, EQuietWait::LookOnly));
    EXPECT_EQ(port->QuietWaits(), expected);
}

// A good line costs each exchange the look before its request and nothing after its answer.
TEST_P(SerialLateAnswerRule, AnInStepLineIsOnlyLookedAt)
{
    std::vector<EQuietWait> expected;
    for (int exchange = 0; exchange < 3; ++exchange) {
        EXPECT_EQ(Exchange(), 0u);
        Append(expected, Waits(EQuietWait::BeforeRequest, EQuietWait::LookOnly));
    }
    EXPECT_EQ(port->QuietWaits(), expected);
}

INSTANTIATE_TEST_SUITE_P(Stacks, SerialLateAnswerRule, ::testing::Values(k_SerialV2, k_SerialV1, k_Infoteam),
                         [](const ::testing::TestParamInfo<SSerialStack>& info) { return info.param.name; });

using SerialV1AnswerStart = SerialLateAnswerRule;

// Serial V1's device sends its answer's opcode alone and waits for the host's acknowledge: bytes
// already behind the opcode were sent without one (an answer sent again, whole, where this one is
// awaited, before the line ever showed a stray byte). The answer is refused before the host
// acknowledges it, and the line is watched from then on.
TEST_P(SerialV1AnswerStart, BytesBehindTheAnswersOpCodeRefuseItBeforeItsAcknowledge)
{
    port->quietLines = {EQuietLine::Quiet, EQuietLine::Discarded};
    EXPECT_EQ(Exchange(), k_Error_Timeout);
    const std::vector<Bytes> written = port->Written();
    ASSERT_EQ(written.size(), 2u) << "the request's opcode and rest; no acknowledge of an answer";
    EXPECT_EQ(written[0], Bytes{0x10});
    EXPECT_EQ(port->QuietWaits(), (std::vector<EQuietWait>{EQuietWait::BeforeRequest, EQuietWait::LookOnly}));
}

INSTANTIATE_TEST_SUITE_P(Stacks, SerialV1AnswerStart, ::testing::Values(k_SerialV1),
                         [](const ::testing::TestParamInfo<SSerialStack>& info) { return info.param.name; });

}  // namespace
}  // namespace arvo::test::late_answer_rule
