// src/ui/FileChooserViewInterface.h
#pragma once

// The plain C interface between the file chooser's model and its view in the view library.

extern "C" {

struct ArvoUiFileChooserModel {
    void* context;
    const char* title;
    int save;             // nonzero: choose a name to save under, else an existing file
    int overwritePrompt;  // nonzero: ask before an existing file is chosen to be replaced
    const char* initialFolder;
    const char* initialName;
    int (*filterCount)(void* context);
    const char* (*filterText)(void* context, int position);
    const char* (*filterPattern)(void* context, int position);
    // The chosen path and the 1-based position of the filter selected; nonzero when taken.
    int (*choose)(void* context, const char* path, int filterIndex);
};

// 1 when a file was chosen and taken, 0 when cancelled or nothing could be shown.
typedef int (*ArvoUiChooseFileFunction)(ArvoUiFileChooserModel* model);

}

#define ARVO_UI_CHOOSE_FILE "ArvoUi_ChooseFile"
