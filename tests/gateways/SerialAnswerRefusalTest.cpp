// tests/gateways/SerialAnswerRefusalTest.cpp
//
// The serial device gateways over a stack that answers as told: an answer the stack took but the
// gateway refuses (of a size the command never gets) is told to the stack with its refuse-answer
// command, right after the exchange, so that the stack's next exchange reckons with a late
// answer. A good answer and the controller's own error code are answers of the request: nothing
// more goes down for them.
#include "catalogue/Command_DCS_Arvo.h"
#include "catalogue/Command_DCS_Arvo4.h"
#include "catalogue/Command_DCS_Brel.h"
#include "core/CommandRoot.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayArvoToDravoSerialV1.h"
#include "gateways/dcs_ps/GatewayBrelToInfoteamSerial.h"
#include "ps/GatewayDravoSerialV1ToI.h"
#include "ps/GatewayDravoSerialV2ToI.h"
#include "ps/GatewayInfoteamSerialToI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

// A protocol stack whose exchanges all succeed with one answer's data; it keeps the id of every
// command that reaches it.
class CAnsweringStack final : public CLayerManagerBase {
public:
    CAnsweringStack() : CLayerManagerBase(0) { SetLayer(k_Layer_Protocol); }
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        const uint32_t id = command->GetCommandId();
        ids.push_back(id);
        if (id == k_Command_DravoSerialV2Protocol || id == k_Command_DravoSerialV1Protocol) {
            command->SetReturnParameterData(2, answer.data(), static_cast<uint32_t>(answer.size()));
        } else if (id == k_Command_InfoteamSerialOpCodeProtocol) {
            command->SetReturnParameterData(3, answer.data(), static_cast<uint32_t>(answer.size()));
        }
        command->SetStatus(true, nullptr);
        return true;
    }
    Bytes answer;
    std::vector<uint32_t> ids;
};

struct SGatewayPath {
    const char* name;
    std::function<std::unique_ptr<CGateway>()> gateway;
    std::function<std::unique_ptr<CCommandRoot>()> readObject;  // a read of a 32-bit object
    uint32_t exchangeId;                                        // the stack's command it runs on
    uint32_t refuseId;                                          // the stack's refuse-answer command
};

void PrintTo(const SGatewayPath& path, std::ostream* out)
{
    *out << path.name;
}

const SGatewayPath k_Paths[] = {
    {"Arvo4SerialV2", [] { return std::make_unique<CGatewayArvo4ToDravoSerialV2>(); },
     [] { return std::make_unique<CCommand_DCS_Arvo4>(0x70010); }, k_Command_DravoSerialV2Protocol,
     k_Command_DravoSerialV2RefuseAnswer},
    {"ArvoSerialV1", [] { return std::make_unique<CGatewayArvoToDravoSerialV1>(); },
     [] { return std::make_unique<CCommand_DCS_Arvo>(0x10); }, k_Command_DravoSerialV1Protocol,
     k_Command_DravoSerialV1RefuseAnswer},
    {"BrelInfoteam", [] { return std::make_unique<CGatewayBrelToInfoteamSerial>(); },
     [] { return std::make_unique<CCommand_DCS_Brel>(0x10010); }, k_Command_InfoteamSerialOpCodeProtocol,
     k_Command_InfoteamSerialRefuseAnswer},
};

class SerialAnswerRefusal : public ::testing::TestWithParam<SGatewayPath> {
protected:
    // Reads the object against an answer of these bytes; the result and the stack's commands.
    bool ReadAgainst(const Bytes& answer)
    {
        m_stack.answer = answer;
        m_stack.ids.clear();
        const std::unique_ptr<CCommandRoot> read = GetParam().readObject();
        return m_gateway->ProcessCommand(read.get(), &m_stack, 1, 0);
    }

    CAnsweringStack m_stack;
    std::unique_ptr<CGateway> m_gateway = GetParam().gateway();
};

TEST_P(SerialAnswerRefusal, AnAnswerOfAnotherSizeIsToldToTheStackAndNoAnswerOfTheRequestIs)
{
    const uint32_t exchange = GetParam().exchangeId;
    // The controller's code, then the object's four bytes.
    EXPECT_TRUE(ReadAgainst({0, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(m_stack.ids, std::vector<uint32_t>{exchange}) << "a good answer";
    EXPECT_FALSE(ReadAgainst({0x11, 0x00, 0x09, 0x06, 0, 0, 0, 0}));
    EXPECT_EQ(m_stack.ids, std::vector<uint32_t>{exchange}) << "the controller's own code";
    // Six bytes: no read's answer, nor a write's.
    EXPECT_FALSE(ReadAgainst({0, 0, 0, 0, 0x78, 0x56}));
    EXPECT_EQ(m_stack.ids, (std::vector<uint32_t>{exchange, GetParam().refuseId})) << "an answer of another size";
    // The code 0 alone: a write's answer, late or repeated, never a read's value.
    EXPECT_FALSE(ReadAgainst({0, 0, 0, 0}));
    EXPECT_EQ(m_stack.ids, (std::vector<uint32_t>{exchange, GetParam().refuseId})) << "the code alone";
}

INSTANTIATE_TEST_SUITE_P(Gateways, SerialAnswerRefusal, ::testing::ValuesIn(k_Paths),
                         [](const ::testing::TestParamInfo<SGatewayPath>& info) { return info.param.name; });

}  // namespace
}  // namespace arvo
