// tests/gateways/AnsweredWireTable.h
#pragma once

// The wire tables' rows, device and runner, under the name the tables first included.

#include "GatewayWireTable.h"
