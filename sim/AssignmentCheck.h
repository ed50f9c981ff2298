// sim/AssignmentCheck.h
#pragma once

// The check of an input/output configuration object: each sub-entry holds one assignment value,
// and a sub-entry refuses a value another sub-entry of the object already holds (255, no
// assignment, excepted), so that a host must free a value before it gives it to another.

#include "sim/ObjectDictionary.h"

#include <cstdint>
#include <span>

namespace arvosim {

// ValueRange when the object is one of the configuration objects and another sub-entry (not
// sub-index 0) already holds the value; None otherwise.
EAbortCode CheckAssignment(const CObjectDictionary& dictionary, std::span<const uint16_t> configurationObjects,
                           uint16_t index, uint8_t subIndex, int64_t value);

}  // namespace arvosim
