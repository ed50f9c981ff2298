// src/ui/WaitCursorViewInterface.h
#pragma once

// The plain C entry point through which the library shows the wait cursor over the windows of
// the process's views and puts the cursor back.

extern "C" {

// waiting nonzero: the wait cursor over every shown top-level window, each window's cursor kept;
// zero: each of them shows its kept cursor again. Nothing where GTK has not started (no window).
typedef void (*ArvoUiWaitCursorFunction)(int waiting);

}

#define ARVO_UI_WAIT_CURSOR "ArvoUi_WaitCursor"
