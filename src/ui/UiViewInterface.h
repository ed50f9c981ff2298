// src/ui/UiViewInterface.h
#pragma once

// The plain C interface between the library and its view library (libArvoCmdUi.so, GTK): the
// library keeps every dialog's model and hands a view a table of the model's operations; the view
// shows the dialog modally on the calling thread and answers how it ended. Nothing but these
// entry points crosses between the two libraries.

#include <stddef.h>

extern "C" {

// Fields of the firmware selection dialog, as the view asks for their texts.
enum ArvoUiFirmwareField {
    kArvoUiMeaning = 0,
    kArvoUiSoftwareVersion = 1,
    kArvoUiHardwareVersion = 2,
    kArvoUiApplicationNumber = 3,
    kArvoUiApplicationVersion = 4,
    kArvoUiDate = 5,
};

struct ArvoUiSelectFirmwareModel {
    void* context;
    const char* caption;
    int (*entryCount)(void* context);
    const char* (*entryText)(void* context, int position);
    int (*selection)(void* context);
    // The list closed up on a position: the model refreshes its fields.
    void (*selectEntry)(void* context, int position);
    const char* (*fieldText)(void* context, int field);
    void (*readMe)(void* context);
};

struct ArvoUiFolderModel {
    void* context;
    const char* banner;
    const char* title;  // empty: the view's own caption
    const char* initialSelection;
    int statusLine;  // nonzero: show the status text SelChanged gives
    // Whether OK may be pressed with the folder selected; writes a status text of at most statusSize bytes.
    int (*selChanged)(void* context, const char* path, char* status, size_t statusSize);
    void (*setResult)(void* context, const char* path);
};

// Entry points of the view library: 1 (OK) or 2 (Cancel); 1 when a folder was chosen, else 0.
typedef int (*ArvoUiSelectFirmwareFunction)(ArvoUiSelectFirmwareModel* model);
typedef int (*ArvoUiChooseFolderFunction)(ArvoUiFolderModel* model);
// Only for checking the views: each view, once drawn, writes a PNG picture of itself to the path
// and ends as if cancelled. A null path ends that.
typedef void (*ArvoUiSetSnapshotPathFunction)(const char* path);

}

#define ARVO_UI_SELECT_FIRMWARE "ArvoUi_SelectFirmware"
#define ARVO_UI_CHOOSE_FOLDER "ArvoUi_ChooseFolder"
#define ARVO_UI_SET_SNAPSHOT_PATH "ArvoUi_SetSnapshotPath"
