// tests/dcs/DcsFakes.h
#pragma once

// The device-layer test doubles live in tests/support/FakeProtocolStackManager.h; this name stays for the tests that
// include it.
#include "support/FakeProtocolStackManager.h"
