// src/ui/FirmwareDownloadViewInterface.h
#pragma once

// The plain C interface between the firmware download dialog's model and its view in the view
// library. The model keeps the state and the posted messages; the view shows them, calls pump
// regularly and ends when pump answers the dialog's end.

extern "C" {

// Texts of the download dialog, as the view asks for them.
enum ArvoUiDownloadText {
    kArvoUiDownloadWarning = 0,
    kArvoUiDownloadProcess = 1,
    kArvoUiDownloadPercentage = 2,
    kArvoUiDownloadMethod = 3,
    kArvoUiDownloadFile = 4,
};

struct ArvoUiFirmwareDownloadModel {
    void* context;
    const char* caption;
    unsigned warningRgb;        // 0xRRGGBB of the warning text
    int blinkPeriodMs;          // the view calls blinkTick once per period
    // Handles the messages that wait; 0 while the dialog runs, else its answer (1 OK, 2 Cancel).
    int (*pump)(void* context);
    // A close request; nonzero when the dialog ends.
    int (*closeRequest)(void* context);
    void (*blinkTick)(void* context);
    const char* (*text)(void* context, int which);
    int (*warningVisible)(void* context);
    int (*barPosition)(void* context);  // 0..1000, values outside are shown clamped
    int (*historyCount)(void* context);
    const char* (*historyText)(void* context, int line);
    int (*historySuccess)(void* context, int line);
    int (*historyShown)(void* context);
    void (*windowSize)(void* context, int* width, int* height);
};

// Shows the dialog until it ends: 1 (OK), 2 (Cancel), or 0 when it could not be shown at all.
typedef int (*ArvoUiFirmwareDownloadFunction)(ArvoUiFirmwareDownloadModel* model);

}

#define ARVO_UI_FIRMWARE_DOWNLOAD "ArvoUi_FirmwareDownload"
