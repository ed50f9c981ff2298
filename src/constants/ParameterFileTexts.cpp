// src/constants/ParameterFileTexts.cpp
#include "constants/ParameterFileTexts.h"

#include <algorithm>
#include <iterator>

namespace arvo {

namespace {

struct TextEntry {
    uint32_t id;
    const char* text;
};

// Sorted by number.
constexpr TextEntry k_Texts[] = {
    {kTextIniNewLine, "New Line detected. (Line %i/Column %i)"},
    {kTextIniCarriageReturn, "CarriageReturn detected. (Line %i/Column %i)"},
    {kTextIniEndOfFile, "End of file detected. (Line %i/Column %i)"},
    {kTextIniBadSymbol, "Bad Symbol detected. (Line %i/Column %i): '%s'"},
    {kTextLoadingFile, "Loading File"},
    {kTextStoringFile, "Storing File"},
    {kTextErrorStoringFile, "Error Storing File"},
    {kTextFailedParsingFile, "Failed Parsing File"},
    {kTextFailedReadingParameter, "Failed Reading Parameter"},
    {kTextInternalError, "Internal Error"},
    {kTextFailedExtractingCompact, "Failed Extracting Compact Objects!"},
};

}  // namespace

std::string GetParameterFileText(uint32_t id)
{
    const auto found = std::lower_bound(std::begin(k_Texts), std::end(k_Texts), id,
                                         [](const TextEntry& entry, uint32_t key) { return entry.id < key; });
    return found != std::end(k_Texts) && found->id == id ? found->text : std::string();
}

}  // namespace arvo
