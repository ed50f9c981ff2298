// src/firmware/download/DownloadMessages.h
#pragma once

// The texts of the firmware download that the user sees, by their number.

#include <string>

namespace arvo {

enum DownloadMessage : int {
    kMsgNotSupported = 1143,
    kMsgSoftwareVersionNotSupported = 1144,
    kMsgHardwareVersionNotCorrect = 1176,
    kMsgFirmwareFileNotCorrect = 1177,
    kMsgConnectToUsb = 1178,
    kMsgNoMethodDetected = 1179,
    kMsgFailedStartingMethod = 1180,
    kMsgNoFileSelected = 1181,
    kMsgDownloadSuccessful = 1182,
    kMsgDownloadFailed = 1183,
    kMsgDoNotInterrupt = 1184,
    kMsgStartingDownload = 1185,
    kMsgSerialNumberFailed = 1190,
    kMsgRecoveryDownload = 1199,
    kMsgStandardDownload = 1200,
    kMsgTiDownload = 1201,
    kMsgEtherCatCardDownload = 1497,
    // The steps of the EtherCAT card's boot loader.
    kMsgDownloadingFirmware = 1232,
    kMsgFirmwareDownloaded = 1233,
    kMsgFailedDownloadingFirmware = 1234,
    kMsgDisconnectingFromBootloader = 1235,
    kMsgDisconnectedFromBootloader = 1236,
    kMsgFailedDisconnectingFromBootloader = 1237,
    kMsgConnectingToBootloader = 1238,
    kMsgConnectedToBootloader = 1239,
    kMsgFailedConnectingToBootloader = 1240,
    kMsgMemoryErased = 1259,
    kMsgErasingMemory = 1260,
    kMsgFailedErasingMemory = 1491,
    kMsgStaticBlock = 1492,
    kMsgProgramBlock = 1493,
    kMsgBootBlock = 1494,
    kMsgUtilityBlock = 1495,
    kMsgStaticWrpBlock = 1496,
    kMsgHardwareVersionRequired = 1191,  // "%.4X": the device's hardware version
    kMsgHardwareVersionsIncompatible = 1192,
    kMsgNoCompatibilityCheck = 1193,
    kMsgConnectToUsbOrCan = 1241,
    kMsgConnectToUsbOrEtherCat = 1242,
    // The program steps of an ARVO4; "%s" is the program name.
    kMsgStoppingProgram = 13327,
    kMsgClearingProgram = 13328,
    kMsgDownloadingProgram = 13329,
    kMsgStartingProgram = 13330,
    kMsgProgramStopped = 13331,
    kMsgProgramCleared = 13332,
    kMsgProgramDownloaded = 13333,
    kMsgProgramStarted = 13334,
    kMsgResettingProgram = 13335,
    kMsgProgramReset = 13336,
    kMsgProgrammingSerialNumber = 13337,
    kMsgSerialNumberProgrammed = 13338,
    kMsgFailedProgrammingSerialNumber = 13339,
    kMsgFailedStoppingProgram = 13340,
    kMsgFailedResettingProgram = 13341,
    kMsgFailedClearingProgram = 13342,
    kMsgFailedDownloadingProgram = 13343,
    kMsgFailedStartingProgram = 13344,
    kMsgLoadingProgramCode = 13348,
    kMsgProgramCodeLoaded = 13349,
    kMsgFailedLoadingProgramCode = 13350,
    kMsgExtractingProgramCode = 13372,
    kMsgProgramCodeExtracted = 13373,
    kMsgFailedExtractingProgramCode = 13374,
    kMsgChangingToBootstrap = 13375,
    kMsgChangedToBootstrap = 13376,
    kMsgFailedChangingToBootstrap = 13377,
    kMsgWaitingForReboot = 13378,
    kMsgRebootDone = 13379,
    kMsgRebootFailed = 13380,
    kMsgProcessingProgram = 13381,
    kMsgChangingToPreOperational = 13382,
    kMsgChangedToPreOperational = 13383,
    kMsgFailedChangingToPreOperational = 13384,
    kMsgInitializingEsm = 13388,
    kMsgFailedInitializedEsm = 13389,
    kMsgInitializedEsm = 13390,
    // The library's own: a package another open holds (the string table has no text for it).
    kMsgFirmwareFileInUse = 13900,
};

/// The text of the number; empty for an unknown one.
std::string DownloadMessageText(int message);

}  // namespace arvo
