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
    RunWireRows(GetParam());
}

}  // namespace
}  // namespace arvo::test
