// src/paramfiles/IniFileParser.cpp
#include "paramfiles/IniFileParser.h"

namespace arvo {

bool CIniFileParser::MatchName(const std::string& name, const std::string& pattern)
{
    if (pattern.empty())
        return false;
    // Greedy match with one backtrack point: the last '*' seen and where the name stood then.
    size_t n = 0;
    size_t p = 0;
    size_t starPattern = std::string::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::string::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace arvo
