// src/platform/UiLibrary.h
#pragma once

// The view library (libArvoCmdUi.so) that shows the library's dialogs with GTK. It is loaded on
// first use, and only when a display is there ($DISPLAY or $WAYLAND_DISPLAY): a host without
// display never loads GTK, nor does a host that sets $ARVO_UI to "none". Both are read at every
// use, so that dialogs are off while they say so, whatever an earlier use found. Taken from
// $ARVO_UI_LIBRARY (an absolute path), else from the folder "arvocmd" beside the library itself (as
// installed), else from the library's own folder (as built).

namespace arvo {

/// The entry point of the view library, or null when there is no display or no view library.
void* ResolveUiEntryPoint(const char* name);

}  // namespace arvo
