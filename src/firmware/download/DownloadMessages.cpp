// src/firmware/download/DownloadMessages.cpp
#include "firmware/download/DownloadMessages.h"

namespace arvo {

namespace {

struct SDownloadText {
    int message;
    const char* text;
};

// clang-format off
constexpr SDownloadText k_Texts[] = {
    {kMsgNotSupported,                "Firmware update is not supported!"},
    {kMsgSoftwareVersionNotSupported, "Software Version of Firmware File is not supported!"},
    {kMsgHardwareVersionNotCorrect,   "Hardware Version of Firmware File is not correct!"},
    {kMsgFirmwareFileNotCorrect,      "Firmware file is not correct!"},
    {kMsgConnectToUsb,                "Connect the controller to the USB interface."},
    {kMsgNoMethodDetected,            "No Update Method detected!"},
    {kMsgFailedStartingMethod,        "Failed starting Update Method!"},
    {kMsgNoFileSelected,              "No file selected"},
    {kMsgDownloadSuccessful,          "Firmware download successful"},
    {kMsgDownloadFailed,              "Firmware download failed"},
    {kMsgDoNotInterrupt,              "Warning! Do NOT interrupt this download!"},
    {kMsgStartingDownload,            "Starting Firmware Download"},
    {kMsgSerialNumberFailed,          "Failed updating Serial Number!"},
    {kMsgRecoveryDownload,            "Recovery Download"},
    {kMsgStandardDownload,            "Standard Download"},
    {kMsgTiDownload,                  "TI Download"},
    {kMsgEtherCatCardDownload,        "EtherCAT Card ST Download"},
    {kMsgDownloadingFirmware,               "Downloading Firmware"},
    {kMsgFirmwareDownloaded,                "Firmware Downloaded"},
    {kMsgFailedDownloadingFirmware,         "Failed Downloading Firmware"},
    {kMsgDisconnectingFromBootloader,       "Disconnecting from Bootloader"},
    {kMsgDisconnectedFromBootloader,        "Disconnected from Bootloader"},
    {kMsgFailedDisconnectingFromBootloader, "Failed Disconnecting from Bootloader"},
    {kMsgConnectingToBootloader,            "Connecting to Bootloader"},
    {kMsgConnectedToBootloader,             "Connected to Bootloader"},
    {kMsgFailedConnectingToBootloader,      "Failed Connecting to Bootloader"},
    {kMsgMemoryErased,                      "Memory erased"},
    {kMsgErasingMemory,                     "Erasing Memory"},
    {kMsgFailedErasingMemory,               "Failed Erasing Memory"},
    {kMsgStaticBlock,                       "Static Block"},
    {kMsgProgramBlock,                      "Program Block"},
    {kMsgBootBlock,                         "Boot Block"},
    {kMsgUtilityBlock,                      "Utility Block"},
    {kMsgStaticWrpBlock,                    "StaticWrp Block"},
    {kMsgHardwareVersionRequired,        "You have to select a firmware version file with hardware version 0x%.4X!"},
    {kMsgHardwareVersionsIncompatible,   "The hardware versions are incompatible!"},
    {kMsgNoCompatibilityCheck,           "There's no firmware on the Device! No Compatibility Check!\nBe sure you select the right firmware version!"},
    {kMsgConnectToUsbOrCan,              "Connect the controller to the USB or CAN interface."},
    {kMsgConnectToUsbOrEtherCat,         "Connect the controller to the USB or EtherCAT interface."},
    {kMsgStoppingProgram,                "Stopping %s program"},
    {kMsgClearingProgram,                "Clearing %s program"},
    {kMsgDownloadingProgram,             "Downloading %s program"},
    {kMsgStartingProgram,                "Starting %s program"},
    {kMsgProgramStopped,                 "%s program stopped"},
    {kMsgProgramCleared,                 "%s program cleared"},
    {kMsgProgramDownloaded,              "%s program downloaded"},
    {kMsgProgramStarted,                 "%s program started"},
    {kMsgResettingProgram,               "Resetting %s program"},
    {kMsgProgramReset,                   "%s program reset"},
    {kMsgProgrammingSerialNumber,        "Programming serial number"},
    {kMsgSerialNumberProgrammed,         "Serial number programmed"},
    {kMsgFailedProgrammingSerialNumber,  "Failed programming serial number"},
    {kMsgFailedStoppingProgram,          "Failed stopping %s program"},
    {kMsgFailedResettingProgram,         "Failed resetting %s program"},
    {kMsgFailedClearingProgram,          "Failed clearing %s program"},
    {kMsgFailedDownloadingProgram,       "Failed downloading %s program"},
    {kMsgFailedStartingProgram,          "Failed starting program"},
    {kMsgLoadingProgramCode,             "Loading program code source file"},
    {kMsgProgramCodeLoaded,              "Program code source file loaded"},
    {kMsgFailedLoadingProgramCode,       "Failed loading program code source file"},
    {kMsgExtractingProgramCode,          "Extracting program code source file"},
    {kMsgProgramCodeExtracted,           "Program code source file extracted"},
    {kMsgFailedExtractingProgramCode,    "Failed extracting program code source file"},
    {kMsgChangingToBootstrap,            "Changing to state \"Bootstrap\""},
    {kMsgChangedToBootstrap,             "Changed to state \"Bootstrap\""},
    {kMsgFailedChangingToBootstrap,      "Failed changing to state \"Bootstrap\""},
    {kMsgWaitingForReboot,               "Waiting for reboot"},
    {kMsgRebootDone,                     "Reboot done"},
    {kMsgRebootFailed,                   "Reboot failed"},
    {kMsgProcessingProgram,              "Processing %s program"},
    {kMsgChangingToPreOperational,       "Changing to state \"PreOperational\""},
    {kMsgChangedToPreOperational,        "Changed to state \"PreOperational\""},
    {kMsgFailedChangingToPreOperational, "Failed changing to state \"PreOperational\""},
    {kMsgInitializingEsm,                "Initializing ESM"},
    {kMsgFailedInitializedEsm,           "Failed Initialized ESM"},
    {kMsgInitializedEsm,                 "Initialized ESM"},
    {kMsgFirmwareFileInUse,              "Firmware file is used by another process!"},
};
// clang-format on

}  // namespace

std::string DownloadMessageText(int message)
{
    for (const SDownloadText& entry : k_Texts)
        if (entry.message == message)
            return entry.text;
    return {};
}

}  // namespace arvo
