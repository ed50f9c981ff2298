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
