// tests/gateways/GatewayVoskToDravoSerialV2Test.cpp
//
// The serial V2 gateways of VOSK and YELVO on the real serial V2 stack over a scripted port: the
// node byte of each family, the CAN-frame requests, and answers that are too short.
#include "gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayVoskToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayYelvoToDravoSerialV2.h"

#include "catalogue/Command_DCS_Arvo4.h"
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
    // An answer starts with a 4-byte code, and zero bytes there mean success, so Ok({0xAA, 0xBB})
    // is 00 00 00 00 AA BB. Without an argument it is the bare code, which several tests use as an
    // answer that is too short.
    Bytes answer(4 + rest.size(), 0);
    std::copy(rest.begin(), rest.end(), answer.begin() + 4);
    return answer;
}

// The tests below run once per gateway type. The base class depends on the template argument, so
// inherited members have to be reached through this->.
template <class TGateway>
class VoskFamilySerialV2 : public SerialV2GatewayTest<TGateway> {
protected:
    void SetUp() override
    {
        // The base sets up the gateway's surroundings first; the node id is then added to the
        // settings of both gateways alike, so a difference in the node byte can only come from the
        // gateway itself.
        SerialV2GatewayTest<TGateway>::SetUp();
        const uint8_t nodeId = 5;
        this->gateway.GetSettings()->AddParameter("NodeId", &nodeId, 1, 0);
    }
    // YELVO is expected to send 0 although its settings hold node 5 as well; VOSK sends the 5 it
    // was given.
    static constexpr uint8_t NodeByte() { return std::is_same_v<TGateway, CGatewayYelvoToDravoSerialV2> ? 0 : 5; }
};

using Gateways = ::testing::Types<CGatewayVoskToDravoSerialV2, CGatewayYelvoToDravoSerialV2>;
TYPED_TEST_SUITE(VoskFamilySerialV2, Gateways);

TYPED_TEST(VoskFamilySerialV2, RequestsCarryTheFamilysNodeByte)
{
    const uint8_t node = TestFixture::NodeByte();
    // Only opcode 0x60, the object read, gets a value; the NMT request is content with the bare
    // code.
    this->device = [](uint8_t opCode, const Bytes&) { return Ok(opCode == 0x60 ? Bytes{0x10, 0x27, 0, 0} : Bytes{}); };
    CCommand_DCS_Vosk read(0x80010);
    Set(read, 0, uint16_t{0x6064});
    Set(read, 1, uint8_t{0});
    ASSERT_TRUE(this->Run(read)) << std::hex << ErrorCode(read);
    EXPECT_EQ(ReturnedBytes(read, 1), (Bytes{0x10, 0x27, 0, 0}));
    CCommand_DCS_Vosk nmt(0x80020);
    Set(nmt, 0, uint16_t{1});
    ASSERT_TRUE(this->Run(nmt)) << std::hex << ErrorCode(nmt);
    // The size is asserted before the entries are indexed. In both requests the node byte comes
    // first and 16-bit values go low byte first: object 0x6064 becomes 64 60, and the NMT argument
    // 1 becomes 01 00 after a zero byte.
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
    // Asks for 12 bytes and supplies three. The request must say 8, and its data field must be
    // filled up with zeros to eight bytes: 1 2 3 0 0 0 0 0.
    Set(send, 1, uint16_t{12});
    SetBytes(send, 2, Bytes{1, 2, 3});
    ASSERT_TRUE(this->Run(send)) << std::hex << ErrorCode(send);
    CCommand_DCS_Vosk read(0x80032);
    Set(read, 0, uint16_t{0x181});
    Set(read, 1, uint16_t{2});
    // The 500 must not show up in the request: the data expected for opcode 0x72 is just the
    // identifier 0x181 and the length 2.
    Set(read, 2, uint32_t{500});
    ASSERT_TRUE(this->Run(read)) << std::hex << ErrorCode(read);
    EXPECT_EQ(ReturnedBytes(read, 1), (Bytes{0xAA, 0xBB}));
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
    // Each answer falls short at a different place: 5 data bytes where 8 are asked for, 2 bytes
    // where the code alone needs 4, and a good code with no value behind it.
    const SCase cases[] = {
        {"a requested frame with fewer bytes than asked", 0x80031, Ok({1, 2, 3, 4, 5})},
        {"a sent frame answered without its code", 0x80030, Bytes{0, 0}},
        {"an object read without its value", 0x80010, Ok()},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        this->device = [&c](uint8_t, const Bytes&) { return c.answer; };
        CCommand_DCS_Vosk command(c.id);
        // For the CAN-frame commands parameter 1 is the length, so the requested frame asks for 8
        // bytes and the 5 in its answer are too few.
        Set(command, 1, uint16_t{8});
        EXPECT_FALSE(this->Run(command));
        EXPECT_EQ(ErrorCode(command), k_Error_SerialV2BadDataSizeReceived);
    }
}

TYPED_TEST(VoskFamilySerialV2, ASegmentAnswerShorterThanItsCountEndsTheTransfer)
{
    // The initiate answer reads as size 2C 01 00 00 (0x12C = 300), count 2, then two data bytes.
    // The segment answer has its count, a control byte and then the data.
    this->device = [](uint8_t opCode, const Bytes&) {
        // The object has 300 bytes, the first 2 come with the initiate answer; the segment's
        // count says 9 but 2 bytes follow.
        return opCode == 0x81 ? Ok({0x2C, 0x01, 0, 0, 2, 0xA, 0xB}) : Ok({9, 0x00, 0xC, 0xD});
    };
    CCommand_DCS_Vosk initiate(0x80011);
    Set(initiate, 0, uint16_t{0x2200});
    ASSERT_TRUE(this->Run(initiate)) << std::hex << ErrorCode(initiate);
    // With 2 of 300 bytes received the transfer is still open, and the gateway keeps its lock
    // between the two commands. The failing segment below has to release it, or the gateway would
    // stay locked.
    ASSERT_TRUE(this->gateway.IsLocked());
    CCommand_DCS_Vosk segment(0x80012);
    Set(segment, 0, uint8_t{0});
    EXPECT_FALSE(this->Run(segment));
    EXPECT_EQ(ErrorCode(segment), k_Error_SerialV2BadDataSizeReceived);
    EXPECT_FALSE(this->gateway.IsLocked());
}

TYPED_TEST(VoskFamilySerialV2, ASegmentWriteNeedsTheWholeAnswer)
{
    // The same bare code is a complete answer to the initiate but too short for a segment write,
    // so the first command succeeds and the second fails.
    this->device = [](uint8_t, const Bytes&) { return Ok(); };  // 4 bytes: the code alone
    CCommand_DCS_Vosk initiate(0x80014);
    Set(initiate, 0, uint16_t{0x2200});
    Set(initiate, 2, uint32_t{300});
    ASSERT_TRUE(this->Run(initiate)) << std::hex << ErrorCode(initiate);
    CCommand_DCS_Vosk segment(0x80015);
    Set(segment, 0, uint8_t{0});
    // 300 bytes are more than the one-byte count can express, so 255 go out. With the count and
    // control bytes that makes 257, and one padding byte rounds it up to 258.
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
    // The id is replaced after construction while the name stays that of a known command, so the
    // refusal has to come from the id. No request may reach the port.
    command.SetCommand("SendCANFrame", 3, 0x80033);
    EXPECT_FALSE(this->Run(command));
    EXPECT_EQ(ErrorCode(command), k_Error_FunctionNotSupported);
    EXPECT_TRUE(this->requests.empty());
}

// What a segmented read returns, the result and error included.
struct SReadOutcome {
    bool result;
    uint32_t code;
    std::vector<Bytes> returned;  // return values 0 to 3
    // Memberwise comparison lets a single EXPECT_EQ cover result, error code and returned bytes
    // together.
    bool operator==(const SReadOutcome&) const = default;
};
// Used by GoogleTest to print an outcome when a comparison fails; it gives the size of each value,
// not its content.
std::ostream& operator<<(std::ostream& out, const SReadOutcome& outcome)
{
    out << (outcome.result ? "ok" : "failed") << std::hex << " 0x" << outcome.code << " [";
    for (const Bytes& value : outcome.returned) {
        out << value.size() << " bytes;";
    }
    return out << "]";
}

// VOSK's initiate and segment of a segmented read do exactly what ARVO4's do, also where the
// exchange fails or the controller reports an error along with data.
TYPED_TEST(VoskFamilySerialV2, SegmentedReadsEndAsArvo4sDo)
{
    struct SCase {
        const char* what;
        // An empty optional makes the scripted device give no answer at all, which differs from an
        // answer that is too short.
        std::optional<Bytes> initiateAnswer;
        std::optional<Bytes> segmentAnswer;  // only after an initiate that keeps the transfer
    };
    // The error rows carry the code 0x06020000, low byte first, followed by well-formed data, so
    // they show whether data that comes with an error is returned. A good initiate announces 20
    // bytes and brings 3 of them.
    const SCase k_Cases[] = {
        {"initiate with an error and data", Bytes{0x00, 0x00, 0x02, 0x06, 20, 0, 0, 0, 3, 1, 2, 3}, std::nullopt},
        {"initiate without answer", std::nullopt, std::nullopt},
        {"initiate answered short", Bytes{0, 0, 0, 0, 20}, std::nullopt},
        {"segment with an error and data", Ok({20, 0, 0, 0, 3, 1, 2, 3}), Bytes{0x00, 0x00, 0x02, 0x06, 2, 0x00, 7, 8}},
        {"segment without answer", Ok({20, 0, 0, 0, 3, 1, 2, 3}), std::nullopt},
        {"segment answered short", Ok({20, 0, 0, 0, 3, 1, 2, 3}), Bytes{0, 0, 0, 0, 2}},
    };
    // One ARVO4 gateway serves as the reference for the whole table, as the fixture's gateway does
    // for the other side. A row that left either locked would disturb the next one, hence the lock
    // check in readWith.
    CGatewayArvo4ToDravoSerialV2 arvo4;
    const uint8_t nodeId = 5;
    arvo4.GetSettings()->AddParameter("NodeId", &nodeId, 1, 0);
    // The command factory is a generic parameter because the two families use different command
    // classes; everything else about the exchange is the same for both.
    const auto readWith = [this](CGateway& gateway, const SCase& row, auto makeCommand, uint32_t initiateId,
                                 uint32_t segmentId) {
        this->device = [&row](uint8_t opCode, const Bytes&) { return opCode == 0x81 ? row.initiateAnswer : row.segmentAnswer; };
        auto initiate = makeCommand(initiateId);
        Set(*initiate, 0, uint16_t{0x1008});
        bool result = initiate->ExecuteThrough(&gateway, nullptr, &this->stacks, this->key, 0);
        CCommandRoot* last = initiate.get();
        auto segment = makeCommand(segmentId);
        // The segment is sent only if the initiate succeeded. `last` then points to the command
        // that ended the exchange, whose error and values form the outcome; both commands live
        // until the lambda returns.
        if (result) {
            Set(*segment, 0, uint8_t{0});
            // 17 is what remains of the 20 announced bytes after the 3 that came with the
            // initiate.
            Set(*segment, 1, uint32_t{17});
            result = segment->ExecuteThrough(&gateway, nullptr, &this->stacks, this->key, 0);
            last = segment.get();
        }
        SReadOutcome outcome{result, ErrorCode(*last), {}};
        for (int32_t i = 0; i < 4; ++i) {
            outcome.returned.push_back(ReturnedBytes(*last, i));
        }
        EXPECT_FALSE(gateway.IsLocked());
        return outcome;
    };
    for (const SCase& row : k_Cases) {
        SCOPED_TRACE(row.what);
        const SReadOutcome expected = readWith(arvo4, row, [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo4>(id); },
                                               0x70011, 0x70012);
        // Makes sure the reference fails in every row, so that equal outcomes cannot just be two
        // successes.
        EXPECT_FALSE(expected.result);
        const SReadOutcome seen = readWith(this->gateway, row, [](uint32_t id) { return std::make_unique<CCommand_DCS_Vosk>(id); },
                                           0x80011, 0x80012);
        EXPECT_EQ(seen, expected);
    }
}

}  // namespace
}  // namespace arvo
