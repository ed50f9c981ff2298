// tests/interface/FakeDriverGateway.h
#pragma once

// The interface-layer test doubles live in tests/support/FakeDriverGateway.h; this name stays for the tests that
// include it.
#include "support/FakeDriverGateway.h"
