// tests/gateways/AnsweredWireTest.cpp
//
// The body of the answered wire tables: each row's command runs through its family's gateway over
// the wire tables' device; what the device saw, the result, the error code and the return values
// must be the row's. The families' rows stand in files of their own.

#include "AnsweredWireTable.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

TEST_P(AnsweredWire, EachCommandPutsItsValuesOnTheWireAndReturnsTheAnswers)
{
    RunWireRows(GetParam());
}

}  // namespace
}  // namespace arvo::test
