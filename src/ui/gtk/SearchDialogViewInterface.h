// src/ui/gtk/SearchDialogViewInterface.h
#pragma once

// The plain C interface between the communication search dialogs' models and their view in the
// view library. The model keeps the state and the worker's messages; the view places the controls
// of the template as the model lists them, calls pump regularly, shows the title, the progress
// and the setting rows, passes on Exit and close requests, and ends when pump answers the end.

#include "ui/UiViewInterface.h"

extern "C" {

// Kinds of the search dialog's controls beyond those of ArvoUiItem: a progress bar.
enum { kArvoUiSearchProgressBar = 6 };

struct ArvoUiSearchModel {
    void* context;
    const char* caption;
    int width, height;  // the template, dialog units
    int shrink;         // pixels the window loses at its bottom; the Exit button moves up as much
    int controlCount;
    const ArvoUiItem* controls;  // places in dialog units; kinds 0 button, 1 static text, 6 bar
    // The text of a static text now, and whether it is shown.
    const char* (*text)(void* context, int id);
    int (*visible)(void* context, int id);
    int (*progressRange)(void* context);
    int (*progressPosition)(void* context);
    // Handles the messages that wait; 0 while the search runs, else its answer (1 OK, 2 Cancel).
    int (*pump)(void* context);
    // 1 for Exit and Enter, 2 for Escape and the close box.
    void (*command)(void* context, int id);
    // Filled by the view while it shows the dialog (null otherwise): draws the window as the model
    // stands now and returns once it is painted, so that a result box shown next finds it so.
    void (*drawNow)(void* viewContext);
    void* viewContext;
};

// Shows the dialog until it ends: 1 (OK), 2 (Cancel), or 0 when it could not be shown at all.
typedef int (*ArvoUiSearchDialogFunction)(ArvoUiSearchModel* model);

}

#define ARVO_UI_SEARCH_DIALOG "ArvoUi_SearchDialog"

// Dispatches the pending events of the view library's windows when called on its UI thread and
// answers 1; answers 0 on every other thread. A wait for a worker on the UI thread turns it, so
// that the windows stay live meanwhile.
typedef int (*ArvoUiDispatchPendingFunction)(void);
#define ARVO_UI_DISPATCH_PENDING "ArvoUi_DispatchPending"
