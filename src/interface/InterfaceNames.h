// src/interface/InterfaceNames.h
#pragma once

// How the interface layer orders names: port-name selections are sorted by byte value (names
// are compared and merged by the shared util/NameSelection helpers).

#include <string>
#include <vector>

namespace arvo {

/// Ascending by plain byte value (a prefix first, capitals before small letters); equal names
/// keep their order.
void SortNamesByByteValue(std::vector<std::string>& names);

}  // namespace arvo
