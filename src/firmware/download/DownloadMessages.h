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
};

/// The text of the number; empty for an unknown one.
std::string DownloadMessageText(int message);

}  // namespace arvo
