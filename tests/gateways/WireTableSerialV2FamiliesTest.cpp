// tests/gateways/WireTableSerialV2FamiliesTest.cpp
//
// What each device-layer command of the VOSK, YELVO, ZELTA, PELIRA and BREL2 serial V2 gateways hands
// the real serial V2 stack: its opcode and the request's bytes, field by field, and what it makes
// of the controller's answer (result, error code, return values), one table per family. Arguments
// differ from each other so that two swapped fields show; a segmented transfer is a sequence of
// steps on one gateway, as the application layer runs it. A frame carries whole 16-bit words, so
// the stack pads a request of odd length with a zero byte.
#include "gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayPeliraToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayVoskToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayYelvoToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayZeltaToDravoSerialV2.h"

#include "catalogue/Command_DCS_Brel2.h"
#include "catalogue/Command_DCS_Pelira.h"
#include "catalogue/Command_DCS_Vosk.h"
#include "catalogue/Command_DCS_Zelta.h"
#include "core/ErrorCodes.h"
#include "core/ParameterSet.h"
#include "gateways/SerialV2GatewayFixture.h"
#include "gateways/SerialWireBytes.h"
#include "support/TableRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace arvo {
namespace {

using namespace serial_v2_fixture;

using serial_wire::SerialWireAnswer;
using serial_wire::SerialWireLe;

struct SSerialStep {
    const char* what;
    uint32_t id;
    std::vector<std::pair<int32_t, Bytes>> arguments;
    std::optional<Bytes> answer;  // none: the controller does not answer
    std::optional<uint8_t> opCode;  // none: nothing goes to the controller
    Bytes request;
    bool succeeds;
    uint32_t errorCode;
    std::vector<std::pair<int32_t, Bytes>> returned;
};

using SSerialSequence = std::vector<SSerialStep>;

template <class TGateway>
class SerialV2FamilyWire : public SerialV2GatewayTest<TGateway> {
protected:
    void SetNodeSetting(uint8_t nodeId) { this->gateway.GetSettings()->AddParameter("NodeId", &nodeId, 1, 0); }

    template <class TCommand>
    void RunSequence(const SSerialSequence& steps)
    {
        for (const SSerialStep& step : steps) {
            SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << step.id << ": " << step.what);
            this->requests.clear();
            this->device = [&step](uint8_t, const Bytes&) { return step.answer; };
            TCommand command(step.id);
            for (const auto& [index, bytes] : step.arguments) {
                SetBytes(command, index, bytes);
            }
            EXPECT_EQ(this->Run(command), step.succeeds) << std::hex << ErrorCode(command);
            EXPECT_EQ(ErrorCode(command), step.errorCode);
            if (step.opCode) {
                ASSERT_EQ(this->requests.size(), 1u);
                EXPECT_EQ(this->requests[0].opCode, *step.opCode);
                EXPECT_EQ(this->requests[0].data, step.request);
            } else {
                EXPECT_TRUE(this->requests.empty());
            }
            for (const auto& [index, bytes] : step.returned) {
                EXPECT_EQ(ReturnedBytes(command, index), bytes) << "return value " << index;
            }
        }
    }
};

constexpr uint32_t kSerialWireBadSize = k_Error_SerialV2BadDataSizeReceived;
constexpr uint32_t kSerialWireToggleError = 0x05030000;

// clang-format off
// The VOSK and YELVO command set; `node` is the node byte of the family's requests.
std::vector<SSerialSequence> VoskFamilySequences(uint8_t node)
{
    return {
        {{"an object read: node, index, sub-index", 0x80010, {{0, SerialWireLe(0x6064, 2)}, {1, {0x02}}},
          SerialWireAnswer({0x10, 0x27, 0x00, 0x00}), 0x60, {node, 0x64, 0x60, 0x02}, true, 0,
          {{0, SerialWireLe(0, 4)}, {1, {0x10, 0x27, 0x00, 0x00}}}}},
        {{"an object read the controller refuses", 0x80010, {{0, SerialWireLe(0x6064, 2)}, {1, {0x02}}},
          SerialWireAnswer({0, 0, 0, 0}, 0x06020000), 0x60, {node, 0x64, 0x60, 0x02}, false, 0x06020000,
          {{0, SerialWireLe(0x06020000, 4)}}}},
        {{"an object read answered without its value", 0x80010, {{0, SerialWireLe(0x6064, 2)}, {1, {0x02}}},
          SerialWireAnswer(), 0x60, {node, 0x64, 0x60, 0x02}, false, kSerialWireBadSize, {}}},
        {{"an object write: the value cut to its size", 0x80013,
          {{0, SerialWireLe(0x6040, 2)}, {1, {0x01}}, {2, {0x0F, 0x01, 0xAA}}, {3, SerialWireLe(2, 4)}},
          SerialWireAnswer(), 0x68, {node, 0x40, 0x60, 0x01, 0x0F, 0x01, 0x00, 0x00}, true, 0, {{0, SerialWireLe(0, 4)}}}},
        {{"an object write answered with more than its code", 0x80013,
          {{0, SerialWireLe(0x6040, 2)}, {1, {0x01}}, {2, {0x0F, 0x01}}, {3, SerialWireLe(2, 4)}},
          SerialWireAnswer({0, 0, 0, 0}), 0x68, {node, 0x40, 0x60, 0x01, 0x0F, 0x01, 0x00, 0x00}, false, kSerialWireBadSize, {}}},
        {{"a segmented write: initiate with the complete size", 0x80014,
          {{0, SerialWireLe(0x1008, 2)}, {1, {0x03}}, {2, SerialWireLe(0x0000012C, 4)}},
          SerialWireAnswer(), 0x69, {node, 0x08, 0x10, 0x03, 0x2C, 0x01, 0x00, 0x00}, true, 0, {{0, SerialWireLe(0, 4)}}},
         {"its last segment: count, control byte, data", 0x80015, {{0, {0x02}}, {1, {0x01, 0x02, 0x03}}},
          SerialWireAnswer({0x03, 0x02}), 0x6A, {0x03, 0x02, 0x01, 0x02, 0x03, 0x00}, true, 0,
          {{0, SerialWireLe(0, 4)}, {1, {0x02}}, {2, SerialWireLe(3, 4)}}}},
        {{"a segmented read: initiate, the first data with it", 0x80011, {{0, SerialWireLe(0x1008, 2)}, {1, {0x00}}},
          SerialWireAnswer({0x0A, 0x00, 0x00, 0x00, 0x02, 0x41, 0x42}), 0x81, {node, 0x08, 0x10, 0x00}, true, 0,
          {{1, SerialWireLe(10, 4)}, {2, SerialWireLe(2, 4)}, {3, {0x41, 0x42}}}},
         {"its last segment", 0x80012, {{0, {0x00}}, {1, SerialWireLe(8, 4)}},
          SerialWireAnswer({0x08, 0x02, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A}), 0x62, {0x00, 0x00}, true, 0,
          {{1, {0x02}}, {2, SerialWireLe(8, 4)}, {3, {0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A}}}}},
        {{"a segmented read whose segment comes with the other toggle", 0x80011,
          {{0, SerialWireLe(0x1008, 2)}, {1, {0x00}}},
          SerialWireAnswer({0x0A, 0x00, 0x00, 0x00, 0x02, 0x41, 0x42}), 0x81, {node, 0x08, 0x10, 0x00}, true, 0, {}},
         {"the segment", 0x80012, {{0, {0x01}}, {1, SerialWireLe(8, 4)}},
          SerialWireAnswer({0x01, 0x00, 0x43, 0x00}), 0x62, {0x01, 0x00}, false, kSerialWireToggleError, {}}},
        {{"an NMT service: node as 16 bits, then the specifier", 0x80020, {{0, SerialWireLe(0x0001, 2)}},
          SerialWireAnswer(), 0x70, {node, 0x00, 0x01, 0x00}, true, 0, {}}},
        {{"a reset node that the controller no longer answers", 0x80020, {{0, SerialWireLe(0x0081, 2)}},
          std::nullopt, 0x70, {node, 0x00, 0x81, 0x00}, true, 0, {}}},
        {{"a CAN frame sent: COB-ID, length, eight data bytes", 0x80030,
          {{0, SerialWireLe(0x0181, 2)}, {1, SerialWireLe(2, 2)}, {2, {0x11, 0x22, 0x33}}},
          SerialWireAnswer(), 0x71, {0x81, 0x01, 0x02, 0x00, 0x11, 0x22, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, true, 0,
          {{0, SerialWireLe(0, 4)}}}},
        {{"a CAN frame requested", 0x80031, {{0, SerialWireLe(0x0281, 2)}, {1, SerialWireLe(3, 2)}},
          SerialWireAnswer({0xAA, 0xBB, 0xCC, 0xDD}), 0x72, {0x81, 0x02, 0x03, 0x00}, true, 0,
          {{0, SerialWireLe(0, 4)}, {1, {0xAA, 0xBB, 0xCC}}}}},
        {{"a CAN frame read: its time-out stays out of the request", 0x80032,
          {{0, SerialWireLe(0x0381, 2)}, {1, SerialWireLe(2, 2)}, {2, SerialWireLe(500, 4)}},
          SerialWireAnswer({0x5A, 0x6B}), 0x72, {0x81, 0x03, 0x02, 0x00}, true, 0, {{1, {0x5A, 0x6B}}}}},
        {{"an LSS frame sent: eight bytes", 0x80040, {{0, {0x04, 0x01}}},
          SerialWireAnswer(), 0x7A, {0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, true, 0, {{0, SerialWireLe(0, 4)}}}},
        {{"an LSS frame read: the time-out", 0x80041, {{0, SerialWireLe(0x0064, 2)}},
          SerialWireAnswer({0x44, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}), 0x7B, {0x64, 0x00}, true, 0,
          {{1, {0x44, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}}}}},
    };
}

const std::vector<SSerialSequence> kZeltaSerialSequences = {
    ARVO_ROW(SSerialSequence, {"an object read: node of the command, index, sub-index", 0x40010,
      {{0, {0x03}}, {1, SerialWireLe(0x2001, 2)}, {2, {0x00}}, {3, SerialWireLe(2, 4)}},
      SerialWireAnswer({0x00, 0x01, 0x00, 0x00}), 0x60, {0x03, 0x01, 0x20, 0x00}, true, 0,
      {{0, SerialWireLe(0, 4)}, {1, {0x00, 0x01, 0x00, 0x00}}}}),
    ARVO_ROW(SSerialSequence, {"an object write: the value cut to its length", 0x40011,
      {{0, {0x03}}, {1, SerialWireLe(0x2000, 2)}, {2, {0x00}}, {3, {0x08, 0x00, 0xFF}}, {4, SerialWireLe(2, 4)}},
      SerialWireAnswer(), 0x68, {0x03, 0x00, 0x20, 0x00, 0x08, 0x00, 0x00, 0x00}, true, 0, {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SSerialSequence, {"a segmented read: initiate", 0x40012, {{0, {0x03}}, {1, SerialWireLe(0x5000, 2)}, {2, {0x00}}},
      SerialWireAnswer({0x10, 0x00, 0x00, 0x00}), 0x61, {0x03, 0x00, 0x50, 0x00}, true, 0, {{1, SerialWireLe(16, 4)}}},
     {"a segment: the control byte in the second argument", 0x40014, {{0, {0x55}}, {1, {0x00}}},
      SerialWireAnswer({0x03, 0x02, 0x5A, 0x45, 0x4C, 0x00}), 0x62, {0x00, 0x00}, true, 0,
      {{1, {0x03}}, {2, {0x02}}, {3, {0x5A, 0x45, 0x4C}}}}),
    ARVO_ROW(SSerialSequence, {"a segmented write: initiate with the object length", 0x40013,
      {{0, {0x03}}, {1, SerialWireLe(0x2005, 2)}, {2, {0x01}}, {3, SerialWireLe(4, 4)}},
      SerialWireAnswer(), 0x69, {0x03, 0x05, 0x20, 0x01, 0x04, 0x00, 0x00, 0x00}, true, 0, {}},
     {"its last segment", 0x40015, {{0, {0x04}}, {1, {0x02}}, {2, {0x73, 0x61, 0x76, 0x65}}},
      SerialWireAnswer({0x04, 0x02}), 0x6A, {0x04, 0x02, 0x73, 0x61, 0x76, 0x65}, true, 0, {{1, {0x04}}, {2, {0x02}}}}),
};

const std::vector<SSerialSequence> kPeliraSerialSequences = {
    ARVO_ROW(SSerialSequence, {"an object read: node byte 0, index, sub-index", 0x60010, {{0, SerialWireLe(0x6041, 2)}, {1, {0x00}}},
      SerialWireAnswer({0x37, 0x02, 0x00, 0x00}), 0x60, {0x00, 0x41, 0x60, 0x00}, true, 0,
      {{1, {0x37, 0x02, 0x00, 0x00}}}}),
    ARVO_ROW(SSerialSequence, {"an object read with complete access: refused, nothing sent", 0x60010,
      {{0, SerialWireLe(0x1018, 2)}, {1, {0x00}}, {3, SerialWireLe(1, 4)}},
      SerialWireAnswer({0, 0, 0, 0}), std::nullopt, {}, false, k_Error_FunctionNotSupported, {}}),
    ARVO_ROW(SSerialSequence, {"an object write: the value cut to its size", 0x60011,
      {{0, SerialWireLe(0x6040, 2)}, {1, {0x00}}, {2, {0x0F, 0x00, 0x77}}, {3, SerialWireLe(2, 4)}},
      SerialWireAnswer(), 0x68, {0x00, 0x40, 0x60, 0x00, 0x0F, 0x00, 0x00, 0x00}, true, 0, {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SSerialSequence, {"a segmented read: initiate with node byte 1, the first data with it", 0x60012,
      {{0, SerialWireLe(0x1008, 2)}, {1, {0x00}}},
      SerialWireAnswer({0x0A, 0x00, 0x00, 0x00, 0x02, 0x50, 0x45}), 0x61, {0x01, 0x08, 0x10, 0x00}, true, 0,
      {{1, SerialWireLe(10, 4)}, {2, SerialWireLe(2, 4)}, {3, {0x50, 0x45}}}},
     {"its last segment", 0x60014, {{0, SerialWireLe(1, 4)}, {1, SerialWireLe(8, 4)}},
      SerialWireAnswer({0x08, 0x03, 0x4C, 0x49, 0x52, 0x41, 0x20, 0x44, 0x52, 0x56}), 0x62, {0x01, 0x00}, true, 0,
      {{1, SerialWireLe(0, 4)}, {2, SerialWireLe(8, 4)}, {3, {0x4C, 0x49, 0x52, 0x41, 0x20, 0x44, 0x52, 0x56}}}}),
    ARVO_ROW(SSerialSequence, {"a segmented write: initiate with the complete size", 0x60013,
      {{0, SerialWireLe(0x2EF0, 2)}, {1, {0x06}}, {2, SerialWireLe(8, 4)}},
      SerialWireAnswer(), 0x69, {0x00, 0xF0, 0x2E, 0x06, 0x08, 0x00, 0x00, 0x00}, true, 0,
      {{1, SerialWireLe(255, 4)}, {2, SerialWireLe(0, 4)}}},
     {"its last segment: count, control byte of toggle and more-segments, data", 0x60015,
      {{0, SerialWireLe(1, 4)}, {1, SerialWireLe(0, 4)}, {2, SerialWireLe(3, 4)}, {3, {0xA1, 0xB2, 0xC3, 0xD4}}},
      SerialWireAnswer({0x03, 0x01}), 0x6A, {0x03, 0x01, 0xA1, 0xB2, 0xC3, 0x00}, true, 0, {{1, SerialWireLe(3, 4)}}}),
};

// The BREL2 command set: the network and the node travel in every object request.
const std::vector<SSerialSequence> kBrel2SerialSequences = {
    ARVO_ROW(SSerialSequence, {"an object read: network, node, index, sub-index", 0x30010,
      {{0, SerialWireLe(2, 2)}, {1, {0x05}}, {2, SerialWireLe(0x1018, 2)}, {3, {0x01}}},
      SerialWireAnswer({0x17, 0x5A, 0x00, 0x00}), 0x40, {0x02, 0x00, 0x05, 0x18, 0x10, 0x01}, true, 0,
      {{0, SerialWireLe(0, 4)}, {1, {0x17, 0x5A, 0x00, 0x00}}}}),
    ARVO_ROW(SSerialSequence, {"an object read answered with the code alone", 0x30010,
      {{0, SerialWireLe(2, 2)}, {1, {0x05}}, {2, SerialWireLe(0x1018, 2)}, {3, {0x01}}},
      SerialWireAnswer(), 0x40, {0x02, 0x00, 0x05, 0x18, 0x10, 0x01}, false, kSerialWireBadSize, {}}),
    ARVO_ROW(SSerialSequence, {"an object read answered \"segmented transfer required\" with the size", 0x30010,
      {{0, SerialWireLe(3, 2)}, {1, {0x06}}, {2, SerialWireLe(0x1008, 2)}, {3, {0x00}}},
      SerialWireAnswer(SerialWireLe(300, 4), k_Error_DeviceSegmentedTransferRequired), 0x40,
      {0x03, 0x00, 0x06, 0x08, 0x10, 0x00}, false, k_Error_DeviceSegmentedTransferRequired,
      {{0, SerialWireLe(k_Error_DeviceSegmentedTransferRequired, 4)}, {1, SerialWireLe(300, 4)}}},
     {"its segment follows without an initiate: control byte, dummy byte", 0x30014, {{0, {0x00}}, {1, {0x5A}}},
      SerialWireAnswer({0x03, 0x02, 0x41, 0x52, 0x56}), 0x42, {0x00, 0x5A}, true, 0,
      {{1, {0x03}}, {2, {0x02}}, {3, {0x41, 0x52, 0x56}}}}),
    ARVO_ROW(SSerialSequence, {"an object write: the value cut to four bytes", 0x30011,
      {{0, SerialWireLe(2, 2)}, {1, {0x05}}, {2, SerialWireLe(0x6040, 2)}, {3, {0x00}}, {4, {0x0F, 0x00, 0x11, 0x22, 0x33}}},
      SerialWireAnswer(), 0x48, {0x02, 0x00, 0x05, 0x40, 0x60, 0x00, 0x0F, 0x00, 0x11, 0x22}, true, 0,
      {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SSerialSequence, {"an object write answered as a read", 0x30011,
      {{0, SerialWireLe(2, 2)}, {1, {0x05}}, {2, SerialWireLe(0x6040, 2)}, {3, {0x00}}, {4, {0x0F}}},
      SerialWireAnswer({0, 0, 0, 0}), 0x48, {0x02, 0x00, 0x05, 0x40, 0x60, 0x00, 0x0F, 0x00, 0x00, 0x00}, false,
      kSerialWireBadSize, {}}),
    ARVO_ROW(SSerialSequence, {"a segmented read: initiate, the object's length back", 0x30012,
      {{0, SerialWireLe(1, 2)}, {1, {0x04}}, {2, SerialWireLe(0x2F70, 2)}, {3, {0x03}}},
      SerialWireAnswer(SerialWireLe(20, 4)), 0x41, {0x01, 0x00, 0x04, 0x70, 0x2F, 0x03}, true, 0,
      {{0, SerialWireLe(0, 4)}, {1, SerialWireLe(20, 4)}}},
     {"a segment whose length claims more than came: lowered", 0x30014, {{0, {0x00}}},
      SerialWireAnswer({0x0A, 0x00, 0x61, 0x62, 0x63, 0x64}), 0x42, {0x00, 0x00}, true, 0,
      {{1, {0x04}}, {2, {0x00}}, {3, {0x61, 0x62, 0x63, 0x64}}}},
     {"the last segment", 0x30014, {{0, {0x01}}},
      SerialWireAnswer({0x02, 0x03, 0x65, 0x66}), 0x42, {0x01, 0x00}, true, 0,
      {{1, {0x02}}, {2, {0x03}}, {3, {0x65, 0x66}}}}),
    ARVO_ROW(SSerialSequence, {"a segmented read: initiate", 0x30012,
      {{0, SerialWireLe(1, 2)}, {1, {0x04}}, {2, SerialWireLe(0x2F70, 2)}, {3, {0x03}}},
      SerialWireAnswer(SerialWireLe(20, 4)), 0x41, {0x01, 0x00, 0x04, 0x70, 0x2F, 0x03}, true, 0, {}},
     {"a segment that comes with the other toggle", 0x30014, {{0, {0x01}}},
      SerialWireAnswer({0x01, 0x00, 0x61}), 0x42, {0x01, 0x00}, false, kSerialWireToggleError, {}}),
    ARVO_ROW(SSerialSequence, {"a segmented read whose initiate comes without the length", 0x30012,
      {{0, SerialWireLe(1, 2)}, {1, {0x04}}, {2, SerialWireLe(0x2F70, 2)}, {3, {0x03}}},
      SerialWireAnswer(), 0x41, {0x01, 0x00, 0x04, 0x70, 0x2F, 0x03}, false, kSerialWireBadSize, {}}),
    ARVO_ROW(SSerialSequence, {"a segmented write: initiate with the object's length", 0x30013,
      {{0, SerialWireLe(1, 2)}, {1, {0x04}}, {2, SerialWireLe(0x2F51, 2)}, {3, {0x00}}, {4, SerialWireLe(0x0103, 4)}},
      SerialWireAnswer(), 0x49, {0x01, 0x00, 0x04, 0x51, 0x2F, 0x00, 0x03, 0x01, 0x00, 0x00}, true, 0,
      {{0, SerialWireLe(0, 4)}}},
     {"its last segment: length, control byte, data", 0x30015, {{0, {0x03}}, {1, {0x02}}, {2, {0x71, 0x72, 0x73, 0x74}}},
      SerialWireAnswer({0x03, 0x02}), 0x4A, {0x03, 0x02, 0x71, 0x72, 0x73, 0x00}, true, 0,
      {{0, SerialWireLe(0, 4)}, {1, {0x03}}, {2, {0x02}}}}),
    ARVO_ROW(SSerialSequence, {"an NMT service: network, node, specifier", 0x3000E,
      {{0, SerialWireLe(2, 2)}, {1, {0x07}}, {2, {0x01}}},
      SerialWireAnswer(), 0x4B, {0x02, 0x00, 0x07, 0x01}, true, 0, {}}),
    ARVO_ROW(SSerialSequence, {"a reset node that the controller no longer answers", 0x3000E,
      {{0, SerialWireLe(2, 2)}, {1, {0x07}}, {2, {0x81}}},
      std::nullopt, 0x4B, {0x02, 0x00, 0x07, 0x81}, true, 0, {}}),
    ARVO_ROW(SSerialSequence, {"a CAN frame sent: network, COB-ID, length, eight data bytes", 0x30020,
      {{0, SerialWireLe(2, 2)}, {1, SerialWireLe(0x0181, 2)}, {2, SerialWireLe(3, 2)}, {3, {0x11, 0x22, 0x33, 0x44}}},
      SerialWireAnswer(), 0x50, {0x02, 0x00, 0x81, 0x01, 0x03, 0x00, 0x11, 0x22, 0x33, 0x00, 0x00, 0x00, 0x00, 0x00},
      true, 0, {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SSerialSequence, {"a CAN frame requested", 0x30021,
      {{0, SerialWireLe(2, 2)}, {1, SerialWireLe(0x0281, 2)}, {2, SerialWireLe(2, 2)}},
      SerialWireAnswer({0xAA, 0xBB, 0xCC}), 0x51, {0x02, 0x00, 0x81, 0x02, 0x02, 0x00}, true, 0,
      {{0, SerialWireLe(0, 4)}, {1, {0xAA, 0xBB}}}}),
    ARVO_ROW(SSerialSequence, {"a CAN frame requested, answered with the code alone", 0x30021,
      {{0, SerialWireLe(2, 2)}, {1, SerialWireLe(0x0281, 2)}, {2, SerialWireLe(2, 2)}},
      SerialWireAnswer(), 0x51, {0x02, 0x00, 0x81, 0x02, 0x02, 0x00}, false, kSerialWireBadSize, {}}),
    ARVO_ROW(SSerialSequence, {"a CAN frame read: the length at most 8, the time-out not sent", 0x30022,
      {{0, SerialWireLe(2, 2)}, {1, SerialWireLe(0x0381, 2)}, {2, SerialWireLe(12, 2)}, {3, SerialWireLe(500, 4)}},
      SerialWireAnswer({0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8}), 0x51, {0x02, 0x00, 0x81, 0x03, 0x08, 0x00},
      true, 0, {{1, {0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8}}}}),
    ARVO_ROW(SSerialSequence, {"an LSS frame sent: network, eight bytes", 0x30030,
      {{0, SerialWireLe(2, 2)}, {1, {0x04, 0x01}}},
      SerialWireAnswer(), 0x54, {0x02, 0x00, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, true, 0,
      {{0, SerialWireLe(0, 4)}}}),
    ARVO_ROW(SSerialSequence, {"an LSS frame read: network, time-out", 0x30031,
      {{0, SerialWireLe(2, 2)}, {1, SerialWireLe(0x0064, 2)}},
      SerialWireAnswer({0x44, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}), 0x55, {0x02, 0x00, 0x64, 0x00}, true, 0,
      {{1, {0x44, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}}}}),
    ARVO_ROW(SSerialSequence, {"an LSS frame read answered with the code alone", 0x30031,
      {{0, SerialWireLe(2, 2)}, {1, SerialWireLe(0x0064, 2)}},
      SerialWireAnswer(), 0x55, {0x02, 0x00, 0x64, 0x00}, false, kSerialWireBadSize, {}}),
    ARVO_ROW(SSerialSequence, {"a history range: the count, then the ids", 0x30040,
      {{0, SerialWireLe(3, 2)}, {1, {0x01, 0x00, 0x22, 0x00, 0x03, 0x01}}},
      SerialWireAnswer(SerialWireLe(0x30, 4)), 0x80, {0x03, 0x00, 0x01, 0x00, 0x22, 0x00, 0x03, 0x01}, true, 0,
      {{1, SerialWireLe(0x30, 4)}}}),
    ARVO_ROW(SSerialSequence, {"its result: offset, size, done", 0x30041,
      {{0, SerialWireLe(0x100, 4)}, {1, SerialWireLe(4, 2)}, {2, {0x01}}},
      SerialWireAnswer({0x91, 0x92, 0x93, 0x94}), 0x81, {0x00, 0x01, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00}, true, 0,
      {{0, SerialWireLe(0, 4)}, {1, {0x91, 0x92, 0x93, 0x94}}}}),
    ARVO_ROW(SSerialSequence, {"its result answered with the code alone", 0x30041,
      {{0, SerialWireLe(0x100, 4)}, {1, SerialWireLe(4, 2)}, {2, {0x01}}},
      SerialWireAnswer(), 0x81, {0x00, 0x01, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00}, false, kSerialWireBadSize, {}}),
};
// clang-format on

using VoskSerialV2Wire = SerialV2FamilyWire<CGatewayVoskToDravoSerialV2>;
using YelvoSerialV2Wire = SerialV2FamilyWire<CGatewayYelvoToDravoSerialV2>;
using ZeltaSerialV2Wire = SerialV2FamilyWire<CGatewayZeltaToDravoSerialV2>;
using PeliraSerialV2Wire = SerialV2FamilyWire<CGatewayPeliraToDravoSerialV2>;
using Brel2SerialV2Wire = SerialV2FamilyWire<CGatewayBrel2ToDravoSerialV2>;

TEST_F(VoskSerialV2Wire, EachCommandSendsItsOpcodeAndFieldsAndReadsItsAnswer)
{
    SetNodeSetting(5);
    for (const SSerialSequence& sequence : VoskFamilySequences(5)) {
        RunSequence<CCommand_DCS_Vosk>(sequence);
    }
}

TEST_F(YelvoSerialV2Wire, EachCommandSendsItsOpcodeAndFieldsAndReadsItsAnswer)
{
    SetNodeSetting(5);  // the YELVO requests carry node byte 0 whatever the setting
    for (const SSerialSequence& sequence : VoskFamilySequences(0)) {
        RunSequence<CCommand_DCS_Vosk>(sequence);
    }
}

TEST_F(ZeltaSerialV2Wire, EachCommandSendsItsOpcodeAndFieldsAndReadsItsAnswer)
{
    for (const SSerialSequence& sequence : kZeltaSerialSequences) {
        RunSequence<CCommand_DCS_Zelta>(sequence);
    }
}

TEST_F(PeliraSerialV2Wire, EachCommandSendsItsOpcodeAndFieldsAndReadsItsAnswer)
{
    for (const SSerialSequence& sequence : kPeliraSerialSequences) {
        RunSequence<CCommand_DCS_Pelira>(sequence);
    }
}

TEST_F(Brel2SerialV2Wire, EachCommandSendsItsOpcodeAndFieldsAndReadsItsAnswer)
{
    for (const SSerialSequence& sequence : kBrel2SerialSequences) {
        RunSequence<CCommand_DCS_Brel2>(sequence);
    }
}

}  // namespace
}  // namespace arvo
