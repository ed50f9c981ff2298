// src/ps/ProtocolNames.h
#pragma once

// How the protocol layer compares and merges the names of stacks, interfaces, ports and
// devices: equal when both have the same length and the same letters after lowering each one in
// the classic locale.

#include <string>
#include <string_view>
#include <vector>

namespace arvo {

/// True when both names are equal without regard to case and end together.
bool IsSameProtocolName(std::string_view first, std::string_view second);

/// True when the name equals one of the names (IsSameProtocolName).
bool ContainsProtocolName(const std::vector<std::string>& names, std::string_view name);

/// Appends every source name that the target does not hold yet (IsSameProtocolName).
void MergeProtocolNames(std::vector<std::string>& target, const std::vector<std::string>& source);

}  // namespace arvo
