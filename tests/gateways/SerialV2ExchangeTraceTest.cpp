// tests/gateways/SerialV2ExchangeTraceTest.cpp
//
// Which serial V2 gateways write the two Debug lines of each exchange (the opcode sent, the
// result): ARVO4, VOSK and YELVO do; ARVO2, ARVO3, BREL2, PELIRA and ZELTA do not. The log filter
// never passes a Debug line, so what is checked is the family table's say.
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayArvo3ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayPeliraToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayVoskToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayYelvoToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayZeltaToDravoSerialV2.h"

#include <gtest/gtest.h>

#include <memory>

namespace arvo {
namespace {

TEST(SerialV2ExchangeTrace, OnlyArvo4VoskAndYelvoTraceTheirExchanges)
{
    struct SFamilyCase {
        const char* name;
        std::unique_ptr<CGatewayDCStoDravoSerialV2> gateway;
        bool traced;
    };
    const SFamilyCase k_Families[] = {
        {"ARVO2", std::make_unique<CGatewayArvo2ToDravoSerialV2>(), false},
        {"ARVO3", std::make_unique<CGatewayArvo3ToDravoSerialV2>(), false},
        {"ARVO4", std::make_unique<CGatewayArvo4ToDravoSerialV2>(), true},
        {"BREL2", std::make_unique<CGatewayBrel2ToDravoSerialV2>(), false},
        {"PELIRA", std::make_unique<CGatewayPeliraToDravoSerialV2>(), false},
        {"VOSK", std::make_unique<CGatewayVoskToDravoSerialV2>(), true},
        {"YELVO", std::make_unique<CGatewayYelvoToDravoSerialV2>(), true},
        {"ZELTA", std::make_unique<CGatewayZeltaToDravoSerialV2>(), false},
    };
    for (const SFamilyCase& family : k_Families) {
        EXPECT_EQ(family.gateway->TracesExchanges(), family.traced) << family.name;
        // A clone is of the same family.
        const auto clone = family.gateway->Clone();
        EXPECT_EQ(static_cast<const CGatewayDCStoDravoSerialV2&>(*clone).TracesExchanges(), family.traced)
            << family.name;
    }
}

}  // namespace
}  // namespace arvo
