// tests/gateways/WireTableArvoScriptedTest.cpp
//
// The body of the scripted wire tables of the ARVO, ARVO2 and ARVO3 gateways: each row on a
// fresh gateway, its wire, outcome, error code and return values. The rows stand in one file
// per family.

#include "ArvoScriptedWireTable.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

TEST_P(ArvoScriptedWire, EachCommandPutsItsAccessesOnTheWireAndAnswersWithItsOutcome)
{
    for (const SScriptedWireRow& row : GetParam().rows) {
        SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << row.id
                                          << (row.wire.empty() ? std::string() : " first " + row.wire.front()));
        RunRow(GetParam(), row);
    }
}

}  // namespace
}  // namespace arvo::test
