// tests/gateways/GatewayWireTable.h
#pragma once

// The table form of what each application command of a family's gateway puts on the wire: a row per
// command with its arguments, the device-layer accesses it makes in order, and what it returns. The
// test body lives in GatewayWireTablesTest.cpp; each family's rows may stand in a file of their own
// that instantiates `GatewayWire` with its `SFamily` entries.

#include "Arvo4GatewayFixture.h"

#include "core/Gateway.h"
#include "core/LayerParameterSet.h"
#include "support/CommandValues.h"
#include "support/FakeArvo4DeviceLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace arvo::test {

// One application command and the device-layer accesses it makes, first to last. A "read" line
// also scripts the device's answer (see CObjectWireDeviceLayer::ReadOfLine).
struct SWireRow {
    uint32_t id;
    std::vector<uint32_t> arguments;  // by index, each in its parameter's width
    std::vector<std::string> wire;
    std::vector<uint32_t> returned;  // the first return values by index, zero-extended
    const char* stack = "CANopen";
    uint32_t stackTimeoutMs = 500;
};

struct SFamily {
    const char* name;
    std::function<std::unique_ptr<CGateway>(std::shared_ptr<CTestWaitClock>)> make;
    std::vector<SWireRow> rows;
    std::vector<uint32_t> rebootPolls;   // ids that poll the device for 8000 ms
    uint32_t preOperationalPerPoll = 0;  // NMT "enter pre-operational" sent after each poll
    const char* polledObject = "0x1001/0x00";  // the object each poll reads
};

template <class Gateway>
std::unique_ptr<CGateway> Make(std::shared_ptr<CTestWaitClock> clock)
{
    auto gateway = std::make_unique<Gateway>();
    gateway->SetWaitClock(std::move(clock));
    return gateway;
}

inline void SetArgument(CCommandRoot& command, int32_t index, uint32_t value)
{
    std::vector<uint8_t> bytes(command.GetParameterLength(index), 0);
    if (bytes.empty()) {
        return;
    }
    std::memcpy(bytes.data(), &value, std::min(bytes.size(), sizeof value));
    command.SetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// The first axis, for the gateways of multi-axis drives; the others look for no such parameter.
inline void AddAxis(CCommandRoot& command)
{
    CLayerParameterSet set(k_Layer_Application);
    const uint16_t axis = 1;
    set.AddParameter("AxisId", &axis, sizeof axis, 0);
    command.AddLayerParameterSet(set);
}

inline uint32_t ReturnValue(const CCommandRoot& command, int32_t index)
{
    uint32_t value = 0;
    const std::span<const uint8_t> bytes = command.GetReturnParameterBytes(index);
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return value;
}

inline void PrintTo(const SFamily& family, std::ostream* out)
{
    *out << family.name;
}

class GatewayWire : public ::testing::TestWithParam<SFamily> {};

}  // namespace arvo::test
