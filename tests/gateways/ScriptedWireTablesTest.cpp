// tests/gateways/ScriptedWireTablesTest.cpp
//
// The body of the scripted wire tables: each family's rows (in a file of their own) run one
// application command over the wire tables' device and pin its accesses, result, error code,
// return values and the gateway lock it holds through them.

#include "ScriptedWireDevice.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

TEST_P(GatewayScriptedWire, EachCommandPutsItsAccessesOnTheWireUnderTheGatewayLock)
{
    RunWireRows(GetParam());
}

}  // namespace
}  // namespace arvo::test
