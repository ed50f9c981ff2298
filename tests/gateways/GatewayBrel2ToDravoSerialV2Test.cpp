// tests/gateways/GatewayBrel2ToDravoSerialV2Test.cpp
//
// The serial V2 gateway of BREL2 on the real serial V2 stack over a scripted port.
#include "gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.h"

#include "catalogue/Command_DCS_Brel2.h"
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

// The history data come cut or padded with zeros to the code and the size asked for, whatever
// length the answer had.
TEST_F(Brel2SerialV2, HistoryDataAreCutOrPaddedToTheSizeAskedFor)
{
    const SHistoryCase cases[] = {
        {"a short answer is padded", 4, {0, 0, 0, 0, 0x11, 0x22}, true, 0, {0x11, 0x22, 0, 0}},
        {"a long answer is cut", 2, {0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44}, true, 0, {0x11, 0x22}},
        {"an answer shorter than its code", 2, {0, 0}, true, 0, {0, 0}},
        {"the controller's code fails it", 2, {0x00, 0x00, 0x02, 0x06, 0x11, 0x22}, false, 0x06020000u, {0x11, 0x22}},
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
        EXPECT_EQ(ReturnedValue<uint32_t>(read, 0), c.code);
        EXPECT_EQ(Returned(read, 1), c.data);
    }
}

}  // namespace
}  // namespace arvo
