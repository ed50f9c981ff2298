// src/paramfiles/IniFileParser.h
#pragma once

// The INI file parser of the parameter files. For now it holds the name match that the firmware
// summary reader borrows.

#include <string>

namespace arvo {

class CIniFileParser {
public:
    /// True when the name matches the pattern: '*' stands for any run of characters, '?' for one;
    /// every other character must be equal, letter case included. An empty pattern matches nothing.
    static bool MatchName(const std::string& name, const std::string& pattern);
};

}  // namespace arvo
