// src/platform/UiLibrary.h
#pragma once

// The view library (libArvoCmdUi.so) that shows the library's dialogs with GTK 3. It is loaded on
// first use, and only when a display is there ($DISPLAY or $WAYLAND_DISPLAY): a host without
// display never loads GTK, nor does a host that sets $ARVO_UI to "none". Both are read at every
// use, so that dialogs are off while they say so, whatever an earlier use found. Taken from
// $ARVO_UI_LIBRARY (an absolute path), else from the folder "arvocmd" beside the library itself (as
// installed), else from the library's own folder (as built). It is not loaded into a process that
// has GTK 4 loaded: the two cannot share a process.

#include <functional>

namespace arvo {

/// The entry point of the view library, or null when there is no display or no view library.
void* ResolveUiEntryPoint(const char* name);

/// Why a view the calling thread asked for was not shown where a display wants the views.
enum class ViewNotShown {
    No,              // every view was shown, or none was wanted (no display, $ARVO_UI "none")
    NoViewLibrary,   // the view library could not be loaded (missing, or GTK 4 in the process)
    NotTakenInTime,  // the thread that runs the views did not take it, or GTK did not start, in time
};

/// The first reason a view the calling thread asked for since the last call was not shown, and
/// forgets it.
ViewNotShown TakeViewNotShown();

/// Shows a question that needs the user's answer (a message box with a choice of buttons, a
/// selection) through `show`, which runs its view and answers whether the user answered it. When
/// the user did not, why the views did not show it (if they did not) is noted for the export the
/// calling thread serves (CUnshownQuestions). What the thread noted before stays noted for
/// TakeViewNotShown, this question's reason after it.
bool AskInView(const std::function<bool()>& show);

/// Lets a wait for a worker on the thread that runs the views dispatch the views' events while it
/// waits (the message pump of the worker thread hooks), so that no window freezes; installed once.
void InstallViewMessagePump();

/// Shows the wait cursor over the views' windows (true) or puts back the cursor each showed before
/// (false), where the calling thread runs the views; nothing elsewhere or without the view library.
void ShowWaitCursorInViews(bool waiting);

/// True when the calling thread runs the views (it drives GTK's main context, or would): a view
/// another thread asks for then waits for this thread. False without the view library.
bool ViewsRunOnCallingThread();

}  // namespace arvo
