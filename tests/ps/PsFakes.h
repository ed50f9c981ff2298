// tests/ps/PsFakes.h
#pragma once

// The protocol-layer test doubles live in tests/support/FakeInterfaceManager.h; this name stays for the tests that
// include it.
#include "support/FakeInterfaceManager.h"
