// src/interface/InterfaceNames.cpp
#include "interface/InterfaceNames.h"

#include <algorithm>

namespace arvo {

namespace {

// Lowering in the classic locale only touches ASCII capitals, whatever locale the host set.
char LowerAscii(char character)
{
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a') : character;
}

}  // namespace

bool IsSameInterfaceName(std::string_view first, std::string_view second)
{
    return first.size() == second.size() &&
           std::equal(first.begin(), first.end(), second.begin(),
                      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

void MergeNameList(std::vector<std::string>& target, const std::vector<std::string>& source)
{
    for (const std::string& name : source) {
        const bool present = std::any_of(target.begin(), target.end(),
                                         [&](const std::string& taken) { return IsSameInterfaceName(taken, name); });
        if (!present) {
            target.push_back(name);
        }
    }
}

void SortNamesByByteValue(std::vector<std::string>& names)
{
    // std::string orders its characters as unsigned bytes, which is the order wanted here.
    std::stable_sort(names.begin(), names.end());
}

}  // namespace arvo
