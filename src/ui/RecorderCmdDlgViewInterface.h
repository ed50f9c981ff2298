// src/ui/RecorderCmdDlgViewInterface.h
#pragma once

// The plain C interface between the recorded-data dialog's model and its view in the view
// library: the controls at their places, the curve list, the plot as ready-drawn pixels, the
// context menu's items, and the user's actions back to the model.

#include "ui/UiViewInterface.h"

extern "C" {

// Kinds of the dialog's controls, besides those of ArvoUiItem: 6 radio button, 7 group box,
// 8 the curve list.
struct ArvoUiRecorderDialogModel {
    void* context;
    const char* caption;
    int width, height;  // the client size at the start, in pixels
    int (*itemCount)(void* context);
    void (*item)(void* context, int position, ArvoUiItem* item);  // only the shown controls
    int (*radioChecked)(void* context, int id);
    int (*curveCount)(void* context);
    const char* (*curveName)(void* context, int item);
    int (*curveChecked)(void* context, int item);
    int (*curveSelected)(void* context, int item);
    void (*plotRect)(void* context, int* x, int* y, int* width, int* height);
    // Draws the plot; 32-bit pixels (cairo's ARGB32), valid until the next call.
    const unsigned char* (*plotPixels)(void* context, int* width, int* height, int* stride);
    // Changes whenever something shown changed.
    unsigned long long (*version)(void* context);
    void (*command)(void* context, int id);
    void (*curveChanged)(void* context, int item, int checked);
    void (*size)(void* context, int cx, int cy);
    // Pointer in plot coordinates: 0 move, 1 left down, 2 left up, 3 right down.
    void (*mouse)(void* context, int kind, int x, int y);
    // A right click at a client point: the number of menu items to show (0: no menu).
    int (*menuItemCount)(void* context, int x, int y);
    // Kind 0 command, 1 separator; isDefault carries the check mark.
    // Kind 2: a command that shows a check mark (on when isDefault).
    void (*menuItem)(void* context, int position, ArvoUiItem* item);
    void (*menuCommand)(void* context, int id);
    // Handles what was posted to the dialog; called regularly.
    void (*pump)(void* context);
    int (*done)(void* context);
    // The dialog units of the font the view draws the controls in (average character width and
    // height, in pixels); the model lays the controls out again for them.
    void (*dialogUnits)(void* context, int averageCharWidth, int fontHeight);
};

// Shows the dialog until done answers nonzero: 1, or 0 when it could not be shown at all.
typedef int (*ArvoUiRecorderDialogFunction)(ArvoUiRecorderDialogModel* model);

}

#define ARVO_UI_RECORDER_DIALOG "ArvoUi_RecorderDialog"
