// tests/ui/PlainSearchOnBusTest.cpp
// The plain communication search (the model's SearchCommunication, which no export shows) on the
// stand-in CAN bus where a simulated controller answers at node 5: it probes each candidate path
// once, with the node the caller's layer parameters name, and scans no node ids; the whole-CAN-id
// search is the one that scans them. So it finds the controller when the caller names its node,
// and finds nothing when the caller names another node or none (the handle's own node then).

#include "api/ExportFrame.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/LayerParameterStack.h"
#include "sim/CanSimulatedDevice.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"
#include "ui/model/SearchCommunicationDlg.h"
#include "ui/model/SearchDialogs.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace arvo::test {
namespace {

constexpr uint8_t k_PlainSearchNode = 5;
const char* const k_PlainSearchInterface = "Kvaser_Bench Board v2 0";
const char* const k_PlainSearchPort = "CAN0";
constexpr int k_PlainSearchHiddenMode = 3;
// The wait for an answer: a bound, generous, since a loaded machine may schedule the simulated
// controller late; a node that does not answer costs it once per path probed.
constexpr uint32_t k_PlainSearchTimeoutMs = 200;

TEST(PlainSearchOnBus, FindsTheControllerOnlyAtTheNodeTheCallerNames)
{
    CScopedTempRegistry registry;
    const std::string bus = UniqueBusName();
    CFakeCanLibrary library{"libcanlib32.so"};
    library.SetChannels({{bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
    arvosim::CCanSimulatedDevice device{k_PlainSearchNode};
    ASSERT_TRUE(device.Start(bus));
    const CSearchDialogs::Creator previous = CSearchDialogs::SetCreator([](CSearchDialogs::Kind) {
        auto dialog = std::make_unique<CSearchCommunicationDlg>();
        dialog->SetSettleTime(std::chrono::milliseconds(0));
        return std::unique_ptr<CSearchDialogInterface>(std::move(dialog));
    });
    const struct {
        const char* what;
        std::optional<uint16_t> node;
        bool found;
    } cases[] = {
        {"the controller's node", k_PlainSearchNode, true},
        {"another node", 7, false},
        {"no node: the handle's own", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unsigned int code = 0;
        const ArvoHandle start = VCS_OpenDevice("ARVO4", "CANopen", k_PlainSearchInterface, k_PlainSearchPort, &code);
        ASSERT_NE(start, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(start, 1000000, k_PlainSearchTimeoutMs, &code)) << std::hex << code;
        CLayerParameterStack parameters;
        if (c.node) {
            ASSERT_TRUE(BuildNodeParameterStack(*c.node, parameters));
        }
        uint64_t keyHandle = ToKeyHandle(start);
        const CModelAccess model = GetCommunicationModel();
        ASSERT_TRUE(model);
        const int result = model->SearchCommunication(&keyHandle, parameters, "Searching communication", "", "ARVO4",
                                                      "CANopen", k_PlainSearchHiddenMode);
        EXPECT_EQ(result != 0, c.found);
        if (c.found) {
            // The path it settled on is open and answers at that node, waited for generously at
            // the bit rate the search settled on.
            uint32_t baudrate = 0, timeout = 0;
            ASSERT_TRUE(VCS_GetProtocolStackSettings(ToArvoHandle(keyHandle), &baudrate, &timeout, &code))
                << std::hex << code;
            ASSERT_TRUE(VCS_SetProtocolStackSettings(ToArvoHandle(keyHandle), baudrate, 1000, &code)) << std::hex << code;
            uint32_t deviceType = 0;
            uint32_t read = 0;
            EXPECT_TRUE(VCS_GetObject(ToArvoHandle(keyHandle), k_PlainSearchNode, 0x1000, 0, &deviceType, sizeof deviceType,
                                      &read, &code))
                << std::hex << code;
        }
        VCS_CloseAllDevices(&code);
    }
    CSearchDialogs::SetCreator(previous);
    device.Stop();
}

}  // namespace
}  // namespace arvo::test
