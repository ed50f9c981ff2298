// src/ui/gtk/ParameterExportImportProgressViewInterface.h
#pragma once

// The plain C interface between the parameter export/import progress dialog's model and its view
// in the view library. The model keeps the state and the posted messages; the view places the
// controls as the model lists them, calls pump regularly, passes on the Stop button and close
// requests, and ends when pump answers the dialog's end.

extern "C" {

// One control of the progress dialog; places in dialog units.
// Kinds: 0 push button, 1 static text, 2 progress bar.
struct ArvoUiProgressControl {
    int kind;
    int id;
    int x, y, width, height;
};

struct ArvoUiProgressModel {
    void* context;
    int width, height;  // dialog units
    int controlCount;
    const ArvoUiProgressControl* controls;
    const char* (*caption)(void* context);
    // The text of a static text or button.
    const char* (*text)(void* context, int id);
    int (*barPosition)(void* context);  // 0..1000, values outside are shown clamped
    int (*enabled)(void* context, int id);
    // Handles the messages that wait; 0 while the dialog runs, else its answer (1 OK, 2 Cancel).
    int (*pump)(void* context);
    // A button's id, or 2 for Escape and the close box.
    void (*command)(void* context, int id);
};

// Shows the dialog until it ends: 1 (OK), 2 (Cancel), or 0 when it could not be shown at all.
typedef int (*ArvoUiParameterProgressFunction)(ArvoUiProgressModel* model);

}

#define ARVO_UI_PARAMETER_PROGRESS "ArvoUi_ParameterProgress"
