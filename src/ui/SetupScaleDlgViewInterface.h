// src/ui/SetupScaleDlgViewInterface.h
#pragma once

// The plain C interface between the scale dialog's model and its view in the view library: the
// edit texts by control id, which of them are enabled, the time unit, and the user's typing, OK
// and Cancel back to the model.

extern "C" {

struct ArvoUiScaleDialogModel {
    void* context;
    const char* caption;
    const char* (*editText)(void* context, int id);
    int (*editEnabled)(void* context, int id);
    const char* (*timeUnit)(void* context);
    void (*editChanged)(void* context, int id, const char* text);
    // OK: nonzero when the dialog ends; 0 when a field was refused (the model has said why), with
    // that field's id in invalidEdit.
    int (*ok)(void* context);
    int (*invalidEdit)(void* context);
    void (*cancel)(void* context);
};

// 1 (OK) or 2 (Cancel) once the dialog is closed; 0 when it could not be shown.
typedef int (*ArvoUiScaleDialogFunction)(ArvoUiScaleDialogModel* model);

}

#define ARVO_UI_SCALE_DIALOG "ArvoUi_ScaleDialog"
