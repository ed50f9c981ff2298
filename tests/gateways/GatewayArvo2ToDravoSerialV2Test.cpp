// tests/gateways/GatewayArvo2ToDravoSerialV2Test.cpp
//
// The serial V2 gateways of ARVO2 and ARVO3 on the real serial V2 stack over a scripted port;
// the ARVO2 is the simulator's model, the ARVO3 a scripted controller.
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayArvo3ToDravoSerialV2.h"

#include "catalogue/Command_DCS_Arvo2.h"
#include "catalogue/Command_DCS_Arvo3.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/ParameterSet.h"
#include "gateways/SerialV2GatewayFixture.h"
#include "ps/ProtocolStackManager.h"
#include "sim/Arvo2Device.h"
#include "support/SerialV2Port.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>

namespace arvo {
namespace {

using namespace serial_v2_fixture;

// ---- ARVO2, answered by the simulated controller on node 5 ----

class Arvo2SerialV2 : public SerialV2GatewayTest<CGatewayArvo2ToDravoSerialV2> {
protected:
    void SetUp() override
    {
        SerialV2GatewayTest::SetUp();
        device = [this](uint8_t opCode, const Bytes& data) -> std::optional<Bytes> {
            Bytes answer;
            if (!model.HandleRequest(opCode, data, answer)) {
                return std::nullopt;
            }
            return answer;
        };
    }
    static std::unique_ptr<CCommand_DCS_Arvo2> Object(uint32_t id, uint16_t index, uint8_t subIndex)
    {
        auto command = std::make_unique<CCommand_DCS_Arvo2>(id);
        Set(*command, 0, index);
        Set(*command, 1, subIndex);
        Set(*command, 2, uint8_t{5});
        return command;
    }

    arvosim::CManualClock clock;
    arvosim::CArvo2Device model{clock, 5};
};

TEST_F(Arvo2SerialV2, ObjectRequestsCarryTheNodeId)
{
    model.Dictionary().Set(0x607A, 0, 0x12345678);
    auto read = Object(0x20010, 0x607A, 0);
    ASSERT_TRUE(Run(*read)) << std::hex << ErrorCode(*read);
    EXPECT_EQ(requests.back().data, (Bytes{0x7A, 0x60, 0x00, 0x05}));
    EXPECT_EQ(ReturnedBytes(*read, 1), (Bytes{0x78, 0x56, 0x34, 0x12}));

    // The value bytes are bounded by "objectLength" and padded to four.
    auto write = Object(0x20011, 0x6040, 0);
    SetBytes(*write, 3, {0x06, 0x00, 0x33});
    Set(*write, 4, uint32_t{2});
    ASSERT_TRUE(Run(*write)) << std::hex << ErrorCode(*write);
    EXPECT_EQ(requests.back().data, (Bytes{0x40, 0x60, 0x00, 0x05, 0x06, 0x00, 0x00, 0x00}));
    EXPECT_EQ(model.Dictionary().Get(0x6040, 0), 6);
}

TEST_F(Arvo2SerialV2, SegmentsCarryTheCallersControlBytesAndHoldTheGatewayUntilTheLast)
{
    Bytes object(70);
    std::iota(object.begin(), object.end(), uint8_t{1});
    auto initiateWrite = Object(0x20013, 0x2100, 1);
    Set(*initiateWrite, 3, uint32_t{70});
    ASSERT_TRUE(Run(*initiateWrite)) << std::hex << ErrorCode(*initiateWrite);
    EXPECT_TRUE(gateway.IsLocked());
    CCommand_DCS_Arvo2 segment(0x20015);
    Set(segment, 1, uint8_t{0x80 | 59});
    SetBytes(segment, 2, Bytes(object.begin(), object.begin() + 59));
    ASSERT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
    EXPECT_EQ(ReturnedValue<uint8_t>(segment, 1), 0x80 | 59);
    Set(segment, 1, uint8_t{0x40 | 11});
    SetBytes(segment, 2, Bytes(object.begin() + 59, object.end()));
    ASSERT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
    EXPECT_FALSE(gateway.IsLocked()) << "the last segment ends the transfer";

    ASSERT_TRUE(Run(*Object(0x20012, 0x2100, 1)));
    CCommand_DCS_Arvo2 read(0x20014);
    Set(read, 1, uint8_t{0x00});
    ASSERT_TRUE(Run(read)) << std::hex << ErrorCode(read);
    EXPECT_EQ(ReturnedValue<uint8_t>(read, 1), 0x80 | 63);
    Bytes received = ReturnedBytes(read, 2);
    Set(read, 1, uint8_t{0x40});
    ASSERT_TRUE(Run(read)) << std::hex << ErrorCode(read);
    const Bytes rest = ReturnedBytes(read, 2);
    received.insert(received.end(), rest.begin(), rest.end());
    EXPECT_EQ(received, object);
    EXPECT_FALSE(gateway.IsLocked());

    // Without an open transfer a segment is not sent.
    const size_t sent = requests.size();
    EXPECT_FALSE(Run(read));
    EXPECT_EQ(ErrorCode(read), k_Error_FunctionNotSupported);
    EXPECT_EQ(requests.size(), sent);
}

TEST_F(Arvo2SerialV2, AToggleThatDoesNotMatchEndsTheTransfer)
{
    model.Dictionary().SetBytes(0x2100, 1, Bytes(100, 0xAB));
    ASSERT_TRUE(Run(*Object(0x20012, 0x2100, 1)));
    device = [](uint8_t, const Bytes&) -> std::optional<Bytes> { return Bytes{0, 0, 0, 0, 0x80 | 0x40 | 1, 0xAB}; };
    CCommand_DCS_Arvo2 read(0x20014);
    Set(read, 1, uint8_t{0x00});
    EXPECT_FALSE(Run(read));
    EXPECT_EQ(ErrorCode(read), k_Error_SdoToggle);
    EXPECT_FALSE(gateway.IsLocked());
}

TEST_F(Arvo2SerialV2, CanFramesAreCutToEightBytes)
{
    CCommand_DCS_Arvo2 send(0x20020);
    Set(send, 0, uint16_t{0x601});
    Set(send, 1, uint16_t{12});
    SetBytes(send, 2, Bytes(12, 0x55));
    ASSERT_TRUE(Run(send)) << std::hex << ErrorCode(send);
    Bytes expected{0x01, 0x06, 0x08, 0x00};
    expected.insert(expected.end(), 8, 0x55);
    EXPECT_EQ(requests.back().opCode, 0x20);
    EXPECT_EQ(requests.back().data, expected);

    CCommand_DCS_Arvo2 request(0x20021);
    Set(request, 0, uint16_t{0x701});
    Set(request, 1, uint16_t{3});
    ASSERT_TRUE(Run(request)) << std::hex << ErrorCode(request);
    EXPECT_EQ(ReturnedBytes(request, 1).size(), 3u);
}

TEST_F(Arvo2SerialV2, ResetNodeSucceedsWithoutAnAnswer)
{
    device = [](uint8_t, const Bytes&) { return std::optional<Bytes>{}; };
    CCommand_DCS_Arvo2 nmt(0x2000E);
    Set(nmt, 0, uint16_t{5});
    Set(nmt, 1, uint16_t{0x81});
    EXPECT_TRUE(Run(nmt));
    Set(nmt, 1, uint16_t{0x01});
    EXPECT_FALSE(Run(nmt));
    EXPECT_EQ(ErrorCode(nmt), k_Error_SerialV2FrameNotReceived);
}

struct SShortAnswer {
    const char* name;
    uint32_t commandId;
    Bytes answer;
};

TEST_F(Arvo2SerialV2, AnswersTooShortForTheirFieldsFailWithBadDataSize)
{
    const SShortAnswer cases[] = {
        {"ReadObject of 6 bytes", 0x20010, Bytes(6, 0)},
        {"SendCANFrame of 2 bytes", 0x20020, Bytes(2, 0)},
        {"RequestCANFrame without its data", 0x20021, Bytes(4, 0)},
        {"ReadLSSFrame of 10 bytes", 0x20031, Bytes(10, 0)},
        {"SendLSSFrame of 2 bytes", 0x20030, Bytes(2, 0)},
    };
    for (const SShortAnswer& entry : cases) {
        device = [&entry](uint8_t, const Bytes&) -> std::optional<Bytes> { return entry.answer; };
        CCommand_DCS_Arvo2 command(entry.commandId);
        Set(command, 1, uint16_t{8});  // RequestCANFrame: 8 data bytes asked for
        EXPECT_FALSE(Run(command)) << entry.name;
        EXPECT_EQ(ErrorCode(command), k_Error_SerialV2BadDataSizeReceived) << entry.name;
    }
}

// ---- ARVO3, scripted ----

class Arvo3SerialV2 : public SerialV2GatewayTest<CGatewayArvo3ToDravoSerialV2> {};

TEST_F(Arvo3SerialV2, ReadsWithoutANodeIdAndAnswersTheWriteLimitItself)
{
    device = [](uint8_t, const Bytes&) -> std::optional<Bytes> { return Bytes{0, 0, 0, 0, 0x10, 0x27, 0, 0}; };
    CCommand_DCS_Arvo3 read(0x50010);
    Set(read, 0, uint16_t{0x6064});
    ASSERT_TRUE(Run(read)) << std::hex << ErrorCode(read);
    EXPECT_EQ(requests.back().opCode, 0x10);
    EXPECT_EQ(requests.back().data, (Bytes{0x64, 0x60, 0x00, 0x00}));
    EXPECT_EQ(ReturnedBytes(read, 1), (Bytes{0x10, 0x27, 0x00, 0x00}));

    device = [](uint8_t, const Bytes&) -> std::optional<Bytes> { return Bytes{0, 0, 0, 0}; };
    CCommand_DCS_Arvo3 initiate(0x50013);
    Set(initiate, 2, uint32_t{100});
    ASSERT_TRUE(Run(initiate)) << std::hex << ErrorCode(initiate);
    EXPECT_EQ(ReturnedValue<uint32_t>(initiate, 1), 63u);
    EXPECT_EQ(ReturnedValue<uint32_t>(initiate, 2), 0u);
    EXPECT_TRUE(gateway.IsLocked());

    // "moreSegments" 2 has bit 0 clear: the last segment.
    device = [](uint8_t, const Bytes& data) -> std::optional<Bytes> {
        return Bytes{0, 0, 0, 0, static_cast<uint8_t>(data.at(0) & 0x7F), 0};
    };
    CCommand_DCS_Arvo3 segment(0x50015);
    Set(segment, 1, uint8_t{2});
    Set(segment, 2, uint32_t{3});
    SetBytes(segment, 3, {1, 2, 3});
    ASSERT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
    EXPECT_EQ(requests.back().data, (Bytes{0x03, 1, 2, 3}));
    EXPECT_EQ(ReturnedValue<uint32_t>(segment, 1), 3u);
    EXPECT_FALSE(gateway.IsLocked());
}

TEST_F(Arvo3SerialV2, ASegmentClaimingMoreThanItCarriesReturnsWhatCame)
{
    device = [](uint8_t, const Bytes&) -> std::optional<Bytes> { return Bytes{0, 0, 0, 0}; };
    CCommand_DCS_Arvo3 initiate(0x50012);
    ASSERT_TRUE(Run(initiate));
    device = [](uint8_t, const Bytes&) -> std::optional<Bytes> {
        Bytes answer{0, 0, 0, 0, 40};
        answer.insert(answer.end(), 11, 0xCD);  // an even count: the frame carries whole words
        return answer;
    };
    CCommand_DCS_Arvo3 segment(0x50014);
    Set(segment, 1, uint32_t{63});
    ASSERT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
    EXPECT_EQ(requests.back().data, (Bytes{0x3F, 0x00}));
    EXPECT_EQ(ReturnedValue<uint32_t>(segment, 2), 11u);
    EXPECT_EQ(ReturnedBytes(segment, 3), Bytes(11, 0xCD));
    EXPECT_FALSE(gateway.IsLocked());
}

}  // namespace
}  // namespace arvo
