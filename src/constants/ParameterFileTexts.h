// src/constants/ParameterFileTexts.h
#pragma once

// The message texts of the parameter files and of export and import, by their number: one
// compiled-in table, so that every reader and writer reports the same words.

#include <cstdint>
#include <string>

namespace arvo {

// Numbers of the texts.
enum ParameterFileTextId : uint32_t {
    kTextIniNewLine = 1090,             // "New Line detected. (Line %i/Column %i)"
    kTextIniCarriageReturn = 1091,      // "CarriageReturn detected. (Line %i/Column %i)"
    kTextIniEndOfFile = 1093,           // "End of file detected. (Line %i/Column %i)"
    kTextIniBadSymbol = 1094,           // "Bad Symbol detected. (Line %i/Column %i): '%s'"
    kTextLoadingFile = 9259,            // "Loading File"
    kTextStoringFile = 9260,            // "Storing File"
    kTextErrorStoringFile = 9264,       // "Error Storing File"
    kTextFailedParsingFile = 9292,      // "Failed Parsing File"
    kTextFailedReadingParameter = 9295, // "Failed Reading Parameter"
    kTextInternalError = 9296,          // "Internal Error"
    kTextFailedExtractingCompact = 9297,  // "Failed Extracting Compact Objects!"
};

// The text of a number; empty for a number the table does not hold.
std::string GetParameterFileText(uint32_t id);

}  // namespace arvo
