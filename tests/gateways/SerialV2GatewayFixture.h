// tests/gateways/SerialV2GatewayFixture.h
#pragma once

// A device-to-protocol gateway on the real serial V2 stack over a scripted port, and the
// argument and return-value access its tests share.

#include "core/CommandRoot.h"
#include "ps/ProtocolStackManager.h"
#include "support/CommandValues.h"
#include "support/SerialV2Port.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace arvo {
namespace serial_v2_fixture {

using testing::Bytes;
using testing::CScopedSerialV2Gateways;
using testing::CScopedSerialV2Ports;
using testing::CSerialV2Port;
using testing::ParseSerialV2Request;
using testing::ReturnedBytes;
using testing::SerialV2Frame;
using testing::SSerialV2Request;

inline constexpr const char* k_Stack = "DRAVO SERIAL V2";

template <class Value>
inline void Set(CCommandRoot& command, int32_t index, Value value)
{
    command.SetParameterData(index, &value, sizeof(value));
}
inline void SetBytes(CCommandRoot& command, int32_t index, const Bytes& bytes)
{
    command.SetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}
template <class Value>
Value ReturnedValue(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetReturnParameterData(index, &value, sizeof(value));
    return value;
}
inline uint32_t ErrorCode(const CCommandRoot& command)
{
    uint32_t code = 0;
    command.GetErrorCode(&code);
    return code;
}

// The controller behind the port: answers each request by its opcode, or not at all.
using Device = std::function<std::optional<Bytes>(uint8_t opCode, const Bytes& data)>;

// The real stack on a port whose answers come from `device`.
template <class TGateway>
class SerialV2GatewayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stacks.InitProtocolStack(k_Stack, nullptr));
        key = stacks.OpenProtocolStack(k_Stack, "USB", "USB0", nullptr);
        port = ports.Last();
        ASSERT_NE(port, nullptr);
        port->respond = [this](const Bytes& wire) {
            const std::optional<SSerialV2Request> request = ParseSerialV2Request(wire);
            if (!request) {
                return std::vector<Bytes>{};
            }
            requests.push_back(*request);
            const std::optional<Bytes> answer = device ? device(request->opCode, request->data) : std::nullopt;
            return answer ? std::vector<Bytes>{SerialV2Frame(0x00, *answer)} : std::vector<Bytes>{};
        };
    }
    bool Run(CCommandRoot& command) { return command.ExecuteThrough(&gateway, nullptr, &stacks, key, 0); }

    CScopedSerialV2Ports ports;
    CScopedSerialV2Gateways gateways;
    CProtocolStackManager stacks{23};
    uint64_t key = 0;
    CSerialV2Port* port = nullptr;
    TGateway gateway;
    Device device;
    std::vector<SSerialV2Request> requests;
};

}  // namespace serial_v2_fixture
}  // namespace arvo
