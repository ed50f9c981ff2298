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

// One control of a message box or dialog; positions and sizes in pixels of the client area.
// Kinds: 0 button, 1 static text, 2 check box, 3 icon, 4 drop-down list, 5 edit field.
struct ArvoUiItem {
    int kind;
    int id;
    int x, y, width, height;
    const char* text;
    int enabled;
    int isDefault;
};

// A message box laid out by the library. The view reports commands, clicks and one call of timer
// 1 and 2 per second, and shows the box until done answers nonzero.
struct ArvoUiMessageBoxModel {
    void* context;
    int width, height;
    int iconKind;   // 1 error, 2 question, 3 warning, 4 information, 0 none
    int systemBox;  // the plain system box: a stock message dialog
    int (*itemCount)(void* context);
    void (*item)(void* context, int position, ArvoUiItem* item);
    const char* (*title)(void* context);
    int (*closeEnabled)(void* context);
    void (*command)(void* context, int id);
    void (*timer)(void* context, int timer);
    void (*click)(void* context);
    void (*setChecked)(void* context, int checked);
    const char* (*clipboardText)(void* context);
    int (*done)(void* context);
};

// A dialog of controls by id (lists with entries, edit fields, labels, buttons). The view reads
// the controls again after every report; the dialog is over once done answers nonzero.
struct ArvoUiDialogModel {
    void* context;
    const char* caption;
    int width, height;
    int (*itemCount)(void* context);
    void (*item)(void* context, int position, ArvoUiItem* item);
    int (*entryCount)(void* context, int id);
    const char* (*entryText)(void* context, int id, int position);
    int (*selection)(void* context, int id);
    // The list closed up on a position / the edit field's text changed / lost the focus / a button.
    void (*select)(void* context, int id, int position);
    void (*editChanged)(void* context, int id, const char* text);
    void (*killFocus)(void* context, int id);
    void (*command)(void* context, int id);
    int (*done)(void* context);
};

// A file's content in a modal read-only viewer with one Exit button: plain text (shown up to its
// first zero byte) with tab stops, or the text of an HTML page. Sizes and tab stops in pixels.
struct ArvoUiContentModel {
    const char* title;
    const char* text;
    int html;
    int width, height;  // the text viewer's (and its tab stops) in dialog units, the HTML viewer's in pixels
    const int* tabStops;
    int tabStopCount;
};

// Entry points of the view library: 1 (OK) or 2 (Cancel); 1 when a folder was chosen, else 0.
typedef int (*ArvoUiSelectFirmwareFunction)(ArvoUiSelectFirmwareModel* model);
typedef int (*ArvoUiChooseFolderFunction)(ArvoUiFolderModel* model);
// The pressed button's command reaches the model; 0 when the view could show nothing.
typedef int (*ArvoUiMessageBoxFunction)(ArvoUiMessageBoxModel* model);
// Measures the text in the message box's font: the pixel size of its lines broken at words to at
// most `limit` pixels (0: no limit), and the font's base units (average character width, height).
// 0 when the view library cannot measure.
typedef int (*ArvoUiMeasureMessageTextFunction)(const char* text, int limit, int* width, int* height, int* baseX,
                                                int* baseY);
typedef int (*ArvoUiDialogFunction)(ArvoUiDialogModel* model);
// 1 (OK) once the viewer is closed; 0 when the view could show nothing.
typedef int (*ArvoUiShowContentFunction)(ArvoUiContentModel* model);
// Drags the bytes under the target name (copy only) from the pointer's place; returns after the
// drop or the cancel. 0 when no drag could start.
typedef int (*ArvoUiStartDragFunction)(const char* target, const unsigned char* data, size_t size);
// Only for checking the views: each view, once drawn, writes a PNG picture of itself to the path
// and ends as if cancelled (a drag writes the targets it offers to the path and is cancelled).
// A null path ends that.
typedef void (*ArvoUiSetSnapshotPathFunction)(const char* path);
// 1 when the calling thread is the one that runs the views (it drives, or would drive, GTK's main
// context): a view another caller asks for then runs on it, under what it is doing.
typedef int (*ArvoUiRunsViewsHereFunction)(void);
// Called on the thread that asked for a view which was not shown because the thread that runs the
// views did not take it, or GTK did not start, within the views' bound.
typedef void (*ArvoUiNotShownHandler)(void);
// Installs the handler (null: none); the library installs its own as it loads the view library.
typedef void (*ArvoUiSetNotShownHandlerFunction)(ArvoUiNotShownHandler handler);

}

#define ARVO_UI_SELECT_FIRMWARE "ArvoUi_SelectFirmware"
#define ARVO_UI_CHOOSE_FOLDER "ArvoUi_ChooseFolder"
#define ARVO_UI_MESSAGE_BOX "ArvoUi_MessageBox"
#define ARVO_UI_MEASURE_MESSAGE_TEXT "ArvoUi_MeasureMessageText"
#define ARVO_UI_DIALOG "ArvoUi_Dialog"
#define ARVO_UI_SHOW_CONTENT "ArvoUi_ShowContent"
#define ARVO_UI_SET_SNAPSHOT_PATH "ArvoUi_SetSnapshotPath"
#define ARVO_UI_START_DRAG "ArvoUi_StartDrag"
#define ARVO_UI_RUNS_VIEWS_HERE "ArvoUi_RunsViewsHere"
#define ARVO_UI_SET_NOT_SHOWN_HANDLER "ArvoUi_SetNotShownHandler"
