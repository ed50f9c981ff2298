// tests/gateways/GatewayBrel2ToDravoSerialV2Test.cpp
//
// The serial V2 gateway of BREL2 on the real serial V2 stack over a scripted port.
#include "gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.h"

#include "catalogue/Command_DCS_Brel2.h"
#include "core/ErrorCodes.h"
#include "gateways/SerialV2GatewayFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace arvo {
namespace {

using namespace serial_v2_fixture;

using Brel2SerialV2 = SerialV2GatewayTest<CGatewayBrel2ToDravoSerialV2>;

struct SHistoryCase {
    const char* what;
    uint16_t asked;
    Bytes answer;
    bool result;
    uint32_t code;
    Bytes data;
};

// The history data come cut to the code and the size asked for; an answer without the data
// asked for is refused, unless the controller refuses with its code (padded with zeros then).
TEST_F(Brel2SerialV2, HistoryDataAreCutToTheSizeAskedForAndAShortAnswerIsRefused)
{
    const SHistoryCase cases[] = {
        {"a short answer is refused", 4, {0, 0, 0, 0, 0x11, 0x22}, false, k_Error_SerialV2BadDataSizeReceived, {}},
        {"the code alone is refused", 4, {0, 0, 0, 0}, false, k_Error_SerialV2BadDataSizeReceived, {}},
        {"a long answer is cut", 2, {0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44}, true, 0, {0x11, 0x22}},
        {"an answer shorter than its code", 2, {0, 0}, false, k_Error_SerialV2BadDataSizeReceived, {}},
        {"the controller's code fails it", 2, {0x00, 0x00, 0x02, 0x06, 0x11, 0x22}, false, 0x06020000u, {0x11, 0x22}},
        {"the controller's code alone", 2, {0x00, 0x00, 0x02, 0x06}, false, 0x06020000u, {0, 0}},
    };
    for (const SHistoryCase& c : cases) {
        SCOPED_TRACE(c.what);
        device = [&c](uint8_t, const Bytes&) { return std::optional<Bytes>(c.answer); };
        CCommand_DCS_Brel2 read(0x30041);
        Set(read, 0, uint32_t{0x100});
        Set(read, 1, c.asked);
        Set(read, 2, uint8_t{0});
        EXPECT_EQ(Run(read), c.result);
        EXPECT_EQ(requests.back().opCode, 0x81);
        EXPECT_EQ(ErrorCode(read), c.code);
        EXPECT_EQ(ReturnedValue<uint32_t>(read, 0), c.code == k_Error_SerialV2BadDataSizeReceived ? 0u : c.code);
        EXPECT_EQ(ReturnedBytes(read, 1), c.data);
    }
}

// A segment read sends its control byte and then the caller's "dummyByte", as they stand.
TEST_F(Brel2SerialV2, ASegmentReadSendsItsDummyByte)
{
    device = [](uint8_t opCode, const Bytes& data) {
        if (opCode == 0x41) {
            return std::optional<Bytes>(Bytes{0, 0, 0, 0, 20, 0, 0, 0});
        }
        // The toggle sent back; the second segment is the last.
        const auto control = static_cast<uint8_t>(data.at(0) | (data.at(1) == 0xA5 ? 0x02 : 0x00));
        return std::optional<Bytes>(Bytes{0, 0, 0, 0, 2, control, 0x11, 0x22});
    };
    CCommand_DCS_Brel2 initiate(0x30012);
    Set(initiate, 2, uint16_t{0x1008});
    ASSERT_TRUE(Run(initiate)) << std::hex << ErrorCode(initiate);
    for (const uint8_t dummy : {uint8_t{0x5A}, uint8_t{0xA5}}) {
        CCommand_DCS_Brel2 segment(0x30014);
        Set(segment, 0, uint8_t{0x01});
        Set(segment, 1, dummy);
        EXPECT_TRUE(Run(segment)) << std::hex << ErrorCode(segment);
        EXPECT_EQ(requests.back().opCode, 0x42);
        EXPECT_EQ(requests.back().data, (Bytes{0x01, dummy}));
    }
    EXPECT_FALSE(gateway.IsLocked());
}

}  // namespace
}  // namespace arvo
