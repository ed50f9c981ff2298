// src/ps/ProtocolNames.cpp
#include "ps/ProtocolNames.h"

#include <algorithm>

namespace arvo {

namespace {

char LowerClassic(char character)
{
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a') : character;
}

}  // namespace

bool IsSameProtocolName(std::string_view first, std::string_view second)
{
    return first.size() == second.size() && std::equal(first.begin(), first.end(), second.begin(), [](char a, char b) {
               return LowerClassic(a) == LowerClassic(b);
           });
}

bool ContainsProtocolName(const std::vector<std::string>& names, std::string_view name)
{
    return std::any_of(names.begin(), names.end(),
                       [name](const std::string& entry) { return IsSameProtocolName(entry, name); });
}

void MergeProtocolNames(std::vector<std::string>& target, const std::vector<std::string>& source)
{
    for (const std::string& name : source) {
        if (!ContainsProtocolName(target, name)) {
            target.push_back(name);
        }
    }
}

}  // namespace arvo
