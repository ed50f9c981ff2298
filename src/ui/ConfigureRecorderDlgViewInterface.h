// src/ui/ConfigureRecorderDlgViewInterface.h
#pragma once

// The plain C interface between the recorder configuration dialog's model and its view in the
// view library: the controls at their places (dialog units), their state by id, and the user's
// actions back to the model, after each of which the view reads every control again.

#include "ui/UiViewInterface.h"

extern "C" {

// Kinds of the dialog's controls, besides those of ArvoUiItem: 6 radio button, 7 group box,
// 9 push-like check box of several lines, 10 trackbar, 11 editable drop-down combo,
// 12 read-only edit field. A radio button marked default begins a group, which the radio buttons
// after it join.
struct ArvoUiConfigureRecorderModel {
    void* context;
    const char* caption;
    int width, height;  // dialog units
    int (*itemCount)(void* context);
    void (*item)(void* context, int position, ArvoUiItem* item);  // the text and enabling as now
    int (*visible)(void* context, int id);
    int (*checked)(void* context, int id);
    int (*entryCount)(void* context, int id);
    const char* (*entryText)(void* context, int id, int position);
    int (*selection)(void* context, int id);  // -1: none, the combo shows the item's text
    // The trackbar: its maximum, the thumb's position and up to `tickCapacity` ticks.
    int (*trackbar)(void* context, int* maximum, int* position, int* ticks, int tickCapacity);
    // The control that is to have the focus, 0 for any.
    int (*focus)(void* context);
    void (*click)(void* context, int id);
    void (*select)(void* context, int id, int position);
    void (*editChanged)(void* context, int id, const char* text);
    void (*killFocus)(void* context, int id);
    void (*endTrack)(void* context, int position);
    int (*done)(void* context);
};

// Shows the dialog modally until done answers nonzero; 0 when the view could show nothing.
typedef int (*ArvoUiConfigureRecorderFunction)(ArvoUiConfigureRecorderModel* model);

}

#define ARVO_UI_CONFIGURE_RECORDER "ArvoUi_ConfigureRecorder"
