// tests/gateways/GatewayVoskToDravoSerialV2Test.cpp
//
// The serial V2 gateways of VOSK and YELVO on the real serial V2 stack over a scripted port: the
// node byte of each family, the CAN-frame requests, and answers that are too short.
#include "gateways/dcs_ps/GatewayVoskToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayYelvoToDravoSerialV2.h"

#include "catalogue/Command_DCS_Vosk.h"
#include "core/ErrorCodes.h"
#include "core/ParameterSet.h"
#include "gateways/SerialV2GatewayFixture.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

using namespace serial_v2_fixture;

// The code, then `rest`.
Bytes Ok(Bytes rest = {})
{
    Bytes answer(4 + rest.size(), 0);
    std::copy(rest.begin(), rest.end(), answer.begin() + 4);
    return answer;
}

template <class TGateway>
class VoskFamilySerialV2 : public SerialV2GatewayTest<TGateway> {
protected:
    void SetUp() override
    {
        SerialV2GatewayTest<TGateway>::SetUp();
        const uint8_t nodeId = 5;
        this->gateway.GetSettings()->AddParameter("NodeId", &nodeId, 1, 0);
    }
    static constexpr uint8_t NodeByte() { return std::is_same_v<TGateway, CGatewayYelvoToDravoSerialV2> ? 0 : 5; }
};

using Gateways = ::testing::Types<CGatewayVoskToDravoSerialV2, CGatewayYelvoToDravoSerialV2>;
TYPED_TEST_SUITE(VoskFamilySerialV2, Gateways);

TYPED_TEST(VoskFamilySerialV2, RequestsCarryTheFamilysNodeByte)
{
    const uint8_t node = TestFixture::NodeByte();
    this->device = [](uint8_t opCode, const Bytes&) { return Ok(opCode == 0x60 ? Bytes{0x10, 0x27, 0, 0} : Bytes{}); };
    CCommand_DCS_Vosk read(0x80010);
    Set(read, 0, uint16_t{0x6064});
    Set(read, 1, uint8_t{0});
    ASSERT_TRUE(this->Run(read)) << std::hex << ErrorCode(read);
    EXPECT_EQ(Returned(read, 1), (Bytes{0x10, 0x27, 0, 0}));
    CCommand_DCS_Vosk nmt(0x80020);
    Set(nmt, 0, uint16_t{1});
    ASSERT_TRUE(this->Run(nmt)) << std::hex << ErrorCode(nmt);
    ASSERT_EQ(this->requests.size(), 2u);
    EXPECT_EQ(this->requests[0].opCode, 0x60);
    EXPECT_EQ(this->requests[0].data, (Bytes{node, 0x64, 0x60, 0x00}));
    EXPECT_EQ(this->requests[1].opCode, 0x70);
    EXPECT_EQ(this->requests[1].data, (Bytes{node, 0x00, 0x01, 0x00}));
}

TYPED_TEST(VoskFamilySerialV2, CanFrameRequestsAreBoundedToEightBytes)
{
    this->device = [](uint8_t, const Bytes&) { return Ok({0xAA, 0xBB}); };
    CCommand_DCS_Vosk send(0x80030);
    Set(send, 0, uint16_t{0x181});
    Set(send, 1, uint16_t{12});
    SetBytes(send, 2, Bytes{1, 2, 3});
    ASSERT_TRUE(this->Run(send)) << std::hex << ErrorCode(send);
    CCommand_DCS_Vosk read(0x80032);
    Set(read, 0, uint16_t{0x181});
    Set(read, 1, uint16_t{2});
    Set(read, 2, uint32_t{500});
    ASSERT_TRUE(this->Run(read)) << std::hex << ErrorCode(read);
    EXPECT_EQ(Returned(read, 1), (Bytes{0xAA, 0xBB}));
    ASSERT_EQ(this->requests.size(), 2u);
    EXPECT_EQ(this->requests[0].opCode, 0x71);
    EXPECT_EQ(this->requests[0].data, (Bytes{0x81, 0x01, 0x08, 0x00, 1, 2, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(this->requests[1].opCode, 0x72);
    EXPECT_EQ(this->requests[1].data, (Bytes{0x81, 0x01, 0x02, 0x00}));
}

TYPED_TEST(VoskFamilySerialV2, ShortAnswersFailWithTheBadDataSizeCode)
{
    struct SCase {
        const char* what;
        uint32_t id;
        Bytes answer;
    };
    const SCase cases[] = {
        {"a requested frame with fewer bytes than asked", 0x80031, Ok({1, 2, 3, 4, 5})},
        {"a sent frame answered without its code", 0x80030, Bytes{0, 0}},
        {"an object read without its value", 0x80010, Ok()},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        this->device = [&c](uint8_t, const Bytes&) { return c.answer; };
        CCommand_DCS_Vosk command(c.id);
        Set(command, 1, uint16_t{8});
        EXPECT_FALSE(this->Run(command));
        EXPECT_EQ(ErrorCode(command), k_Error_SerialV2BadDataSizeReceived);
    }
}

TYPED_TEST(VoskFamilySerialV2, ASegmentAnswerShorterThanItsCountEndsTheTransfer)
{
    this->device = [](uint8_t opCode, const Bytes&) {
        // The object has 300 bytes, the first 2 come with the initiate answer; the segment's
        // count says 9 but 2 bytes follow.
        return opCode == 0x81 ? Ok({0x2C, 0x01, 0, 0, 2, 0xA, 0xB}) : Ok({9, 0x00, 0xC, 0xD});
    };
    CCommand_DCS_Vosk initiate(0x80011);
    Set(initiate, 0, uint16_t{0x2200});
    ASSERT_TRUE(this->Run(initiate)) << std::hex << ErrorCode(initiate);
    ASSERT_TRUE(this->gateway.IsLocked());
    CCommand_DCS_Vosk segment(0x80012);
    Set(segment, 0, uint8_t{0});
    EXPECT_FALSE(this->Run(segment));
    EXPECT_EQ(ErrorCode(segment), k_Error_SerialV2BadDataSizeReceived);
    EXPECT_FALSE(this->gateway.IsLocked());
}

TYPED_TEST(VoskFamilySerialV2, ASegmentWriteNeedsTheWholeAnswer)
{
    this->device = [](uint8_t, const Bytes&) { return Ok(); };  // 4 bytes: the code alone
    CCommand_DCS_Vosk initiate(0x80014);
    Set(initiate, 0, uint16_t{0x2200});
    Set(initiate, 2, uint32_t{300});
    ASSERT_TRUE(this->Run(initiate)) << std::hex << ErrorCode(initiate);
    CCommand_DCS_Vosk segment(0x80015);
    Set(segment, 0, uint8_t{0});
    SetBytes(segment, 1, Bytes(300, 7));
    EXPECT_FALSE(this->Run(segment));
    EXPECT_EQ(ErrorCode(segment), k_Error_SerialV2BadDataSizeReceived);
    EXPECT_FALSE(this->gateway.IsLocked());
    // The segment was cut to what its count byte can say.
    ASSERT_EQ(this->requests.size(), 2u);
    EXPECT_EQ(this->requests[1].data.size(), 258u);  // 2 + 255 bytes, padded to whole words
    EXPECT_EQ(this->requests[1].data[0], 255);
}

TYPED_TEST(VoskFamilySerialV2, AnIdOutsideTheTableIsNotSupported)
{
    CCommand_DCS_Vosk command(0x80030);
    command.SetCommand("SendCANFrame", 3, 0x80033);
    EXPECT_FALSE(this->Run(command));
    EXPECT_EQ(ErrorCode(command), k_Error_FunctionNotSupported);
    EXPECT_TRUE(this->requests.empty());
}

}  // namespace
}  // namespace arvo
