// tests/gateways/GatewayArvoToDravoSerialV1Test.cpp
//
// The serial V1 gateway of the ARVO family: what of a device command reaches the protocol
// command it runs on the stack below.
#include "gateways/dcs_ps/GatewayArvoToDravoSerialV1.h"

#include "catalogue/Command_DCS_Arvo.h"
#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace arvo {
namespace {

// A protocol stack that answers nothing and keeps each command's time-out.
class CTimeoutRecordingStack final : public CLayerManagerBase {
public:
    CTimeoutRecordingStack() : CLayerManagerBase(0) { SetLayer(k_Layer_Protocol); }
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        timeouts.push_back(command->GetTimeout());
        return false;
    }
    std::vector<uint32_t> timeouts;
};

// A device command that names a time-out bounds its exchange by it; one that names none leaves
// the stack's default to it, also after a command that named one.
TEST(ArvoSerialV1Gateway, TheExchangeHasTheDeviceCommandsTimeout)
{
    CGatewayArvoToDravoSerialV1 gateway;
    CTimeoutRecordingStack stack;
    for (const uint32_t timeoutMs : {k_Timeout_Default, 123u, k_Timeout_Default}) {
        SCOPED_TRACE(timeoutMs);
        CCommand_DCS_Arvo readODObject(0x0A);
        readODObject.SetTimeout(timeoutMs);
        stack.timeouts.clear();
        EXPECT_FALSE(gateway.ProcessCommand(&readODObject, &stack, 0, 0));
        ASSERT_FALSE(stack.timeouts.empty());
        EXPECT_EQ(stack.timeouts.front(), timeoutMs) << "the exchange";
    }
}

}  // namespace
}  // namespace arvo
