// src/interface/InterfaceNames.h
#pragma once

// How the interface layer compares and lists names: interface kinds, interface names and port
// names match without regard to ASCII letter case over their whole length; port-name selections
// are merged without such duplicates and sorted by byte value.

#include <string>
#include <string_view>
#include <vector>

namespace arvo {

/// True when both names are equal after lowering ASCII capitals and end together.
bool IsSameInterfaceName(std::string_view first, std::string_view second);

/// Appends each source name unless an equal one (IsSameInterfaceName) is in the target already.
void MergeNameList(std::vector<std::string>& target, const std::vector<std::string>& source);

/// Ascending by plain byte value (a prefix first, capitals before small letters); equal names
/// keep their order.
void SortNamesByByteValue(std::vector<std::string>& names);

}  // namespace arvo
