// src/firmware/flash/SectionNames.cpp
#include "firmware/flash/SectionNames.h"

#include <algorithm>

namespace arvo {

namespace {

constexpr size_t k_SuffixLength = 3;

char LowerAsciiLetter(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

}  // namespace

std::string GetSectionNameSuffix(const std::string& name)
{
    const size_t underscore = name.rfind('_');
    if (underscore == std::string::npos)
        return name.size() == k_SuffixLength ? name : std::string();
    return name.size() - underscore - 1 == k_SuffixLength ? name.substr(underscore + 1) : std::string();
}

std::string GetSectionNameGroup(const std::string& name)
{
    return name.find('_') == 1 ? name.substr(0, 1) : std::string();
}

bool SectionNamesEqual(const std::string& first, const std::string& second)
{
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](char a, char b) { return LowerAsciiLetter(a) == LowerAsciiLetter(b); });
}

std::string FoldSectionName(const std::string& name)
{
    std::string folded(name.size(), '\0');
    std::transform(name.begin(), name.end(), folded.begin(), LowerAsciiLetter);
    return folded;
}

}  // namespace arvo
