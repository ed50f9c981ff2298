// src/util/NameSelection.h
#pragma once

// Name comparison and list merging shared by the name selections of the device, protocol-stack
// and interface layers: names match when they are equal letter for letter after lowering each
// ASCII capital (the classic C locale's mapping), over their whole length.

#include <string>
#include <string_view>
#include <vector>

namespace arvo {

/// True when both names are equal ignoring the case of ASCII letters and end together.
bool IsSameName(std::string_view first, std::string_view second);

/// Appends each source name, in source order, unless an equal name (IsSameName) is already in
/// the target; the target keeps its order and spellings. Duplicates inside the source drop too.
bool MergeNameSelection(std::vector<std::string>* target, const std::vector<std::string>* source);

}  // namespace arvo
