// src/firmware/flash/SectionNames.h
#pragma once

// The structure that firmware section names carry: a one-letter group before the first '_'
// ("B_BootCode_CRC" is in group "B") and a three-letter suffix after the last '_' ("CRC" marks a
// section that holds a CRC). Flash sections and code file sections share these rules.

#include <string>

namespace arvo {

/// The three characters after the last '_' when exactly three follow it; a name of exactly three
/// characters without '_' is its own suffix; otherwise empty.
std::string GetSectionNameSuffix(const std::string& name);

/// The first character when the first '_' is the name's second character; otherwise empty.
std::string GetSectionNameGroup(const std::string& name);

/// Whole-name equality ignoring the case of the letters A to Z.
bool SectionNamesEqual(const std::string& first, const std::string& second);

/// The name with the letters A to Z in lower case: names are equal when their folded names are.
std::string FoldSectionName(const std::string& name);

}  // namespace arvo
