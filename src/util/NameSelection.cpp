// src/util/NameSelection.cpp
#include "util/NameSelection.h"

#include <algorithm>

namespace arvo {

namespace {

// Compares names with ASCII capitals lowered, and merges name lists on that comparison. Bytes
// outside A to Z compare as they stand, whatever locale is set.
char LowerClassic(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IsSameName(std::string_view first, std::string_view second)
{
    // The size test must come first: std::equal reads as many characters of the second name as the
    // first one holds.
    return first.size() == second.size() && std::equal(first.begin(), first.end(), second.begin(), [](char a, char b) {
               return LowerClassic(a) == LowerClassic(b);
           });
}

bool MergeNameSelection(std::vector<std::string>* target, const std::vector<std::string>* source)
{
    if (target == nullptr || source == nullptr) {
        return false;
    }
    for (const std::string& name : *source) {
        // The search also sees names appended earlier in this loop.
        const bool present = std::any_of(target->begin(), target->end(),
                                         [&name](const std::string& held) { return IsSameName(held, name); });
        if (!present) {
            target->push_back(name);
        }
    }
    return true;
}

}  // namespace arvo
