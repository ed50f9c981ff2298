// tests/gateways/GatewayWireTable.h
#pragma once

// The wire tables: what each application command of a family's gateway puts on the wire and what
// it comes back with, a row (WireRow.h) per case over one scripted, recording device
// (WireTableDevice.h). A family gives its gateway, its rows and what the device knows; its file
// instantiates one of the suites below with its `SWireFamily` entries. The runner and the suites'
// bodies live in GatewayWireTablesTest.cpp and the three files named after the suites.

#include "Arvo4GatewayFixture.h"
#include "WireRow.h"
#include "WireTableDevice.h"

#include "core/Gateway.h"
#include "core/LayerParameterSet.h"
#include "support/CommandValues.h"
#include "support/FakeArvo4DeviceLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace arvo::test {

/// A family's rows: a table of `SWireRow`s, or of one of their spellings.
struct SWireRows : std::vector<SWireRow> {
    using std::vector<SWireRow>::vector;
    SWireRows(std::vector<SWireRow> rows) : std::vector<SWireRow>(std::move(rows)) {}  // NOLINT: a table
    template <class Spelling>
    SWireRows(const std::vector<Spelling>& rows) : std::vector<SWireRow>(rows.begin(), rows.end())  // NOLINT
    {}
};

struct SWireFamily {
    const char* name;
    std::function<std::unique_ptr<CGateway>(std::shared_ptr<CTestWaitClock>)> make;
    SWireRows rows;
    std::vector<uint32_t> rebootPolls = {};    // ids that poll the device for 8000 ms
    uint32_t preOperationalPerPoll = 0;        // NMT "enter pre-operational" sent after each poll
    const char* polledObject = "0x1001/0x00";  // the object each poll reads
    // The device's object dictionary, for the families whose reads do not name a size: an object
    // nothing answers answers (index << 8 | sub-index) in its own size.
    WireObjectSizes objectSizes = {};
};

// The names the families' tables were written under.
using SFamily = SWireFamily;
using SScriptedFamily = SWireFamily;
using SArvoScriptedFamily = SWireFamily;
using SAnsweredFamily = SWireFamily;

template <class Gateway>
std::unique_ptr<CGateway> Make(std::shared_ptr<CTestWaitClock> clock)
{
    auto gateway = std::make_unique<Gateway>();
    gateway->SetWaitClock(std::move(clock));
    return gateway;
}

inline void SetArgument(CCommandRoot& command, int32_t index, uint64_t value)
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

/// A return value by index, zero-extended; 0 for one that holds no bytes.
inline uint64_t ReturnValue(const CCommandRoot& command, int32_t index)
{
    uint64_t value = 0;
    const std::span<const uint8_t> bytes = command.GetReturnParameterBytes(index);
    if (!bytes.empty()) {
        std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    }
    return value;
}

/// Runs one row on a fresh gateway of the family and checks its wire, result, error code and
/// return values, that every access found the gateway locked and that the command left it
/// unlocked, and the stack timeouts it set where the row gives them.
void RunWireRow(const SWireFamily& family, const SWireRow& row);

/// Runs each of the family's rows (with ARVO_WIRE_DUMP set, prints each row as the command runs
/// it instead, for the one who writes a table).
void RunWireRows(const SWireFamily& family);

/// The rows without a script that succeed.
inline std::vector<SWireRow> PlainWireRows(const SWireRows& rows)
{
    std::vector<SWireRow> plain;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(plain),
                 [](const SWireRow& row) { return row.script.empty() && row.result; });
    return plain;
}

inline void PrintTo(const SWireFamily& family, std::ostream* out)
{
    *out << family.name;
}

// The suites the families' files instantiate; they run the same rows alike.
class GatewayWire : public ::testing::TestWithParam<SWireFamily> {};
class GatewayScriptedWire : public ::testing::TestWithParam<SWireFamily> {};
class ArvoScriptedWire : public ::testing::TestWithParam<SWireFamily> {};
class AnsweredWire : public ::testing::TestWithParam<SWireFamily> {};

}  // namespace arvo::test
