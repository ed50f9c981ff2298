// src/firmware/package/FirmwareMessages.h
#pragma once

// The texts that the firmware package readers show the user, by their number.

#include <string>

namespace arvo {

enum FirmwareMessage : int {
    kMsgErrorOpeningFirmwareFile = 1098,
    kMsgErrorOpeningReadMe = 1100,
    kMsgNoFirmwareForController = 1101,
    kMsgFirmwareFileMissing = 2049,  // one argument: the missing file's name
    kMsgSummaryUnreadable = 2050,
    kMsgChooseDictionaryFolderBanner = 2051,
    kMsgChooseDictionaryFolderTitle = 2052,
    kMsgDictionaryWritten = 2053,
    kMsgDictionaryNotWritten = 2054,
    kMsgErrorReadingFirmwareInfo = 13315,
    kMsgEsiExported = 13316,
    kMsgEsiNotExported = 13317,
    kMsgFileMissing = 13321,  // one argument: the missing file's name
    kMsgSelectEsiFolder = 13325,
    kMsgEdsExported = 13367,
    kMsgEdsNotExported = 13368,
    kMsgSelectDirectory = 13369,
    kMsgSelectEdsFolder = 13370,
};

/// The text of a message, its one argument filled in where it takes one; empty for unknown numbers.
std::string FirmwareMessageText(int message, const std::string& argument = {});

}  // namespace arvo
