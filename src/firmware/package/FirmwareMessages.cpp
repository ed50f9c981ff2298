// src/firmware/package/FirmwareMessages.cpp
#include "firmware/package/FirmwareMessages.h"

namespace arvo {

namespace {

struct SMessageText {
    int message;
    const char* text;  // "%s" marks where the argument goes
};

// clang-format off
constexpr SMessageText k_Texts[] = {
    {kMsgErrorOpeningFirmwareFile,     "Error opening firmware file."},
    {kMsgErrorOpeningReadMe,           "Error opening ReadMe file."},
    {kMsgNoFirmwareForController,      "No firmware for this controller in tis firmware file."},
    {kMsgFirmwareFileMissing,          "The firmware package is incomplete: the file \"%s\" is missing."},
    {kMsgSummaryUnreadable,            "The description (Summary.txt) of the firmware could not be read."},
    {kMsgChooseDictionaryFolderBanner, "Choose the folder for the object dictionary file."},
    {kMsgChooseDictionaryFolderTitle,  "Save Object Dictionary"},
    {kMsgDictionaryWritten,            "The object dictionary file has been written."},
    {kMsgDictionaryNotWritten,         "The object dictionary file could not be written."},
    {kMsgErrorReadingFirmwareInfo,     "Error reading firmware info!"},
    {kMsgEsiExported,                  "ESI File successfully exported."},
    {kMsgEsiNotExported,               "Failed exporting ESI File."},
    {kMsgFileMissing,                  "File '%s' is missing."},
    {kMsgSelectEsiFolder,              "Select directory for ESI File Export."},
    {kMsgEdsExported,                  "EDS File successfully exported."},
    {kMsgEdsNotExported,               "Failed exporting EDS File."},
    {kMsgSelectDirectory,              "Select directory"},
    {kMsgSelectEdsFolder,              "Select directory for EDS File Export."},
};
// clang-format on

}  // namespace

std::string FirmwareMessageText(int message, const std::string& argument)
{
    for (const SMessageText& entry : k_Texts) {
        if (entry.message != message)
            continue;
        std::string text = entry.text;
        const size_t mark = text.find("%s");
        if (mark != std::string::npos)
            text.replace(mark, 2, argument);
        return text;
    }
    return {};
}

}  // namespace arvo
