// src/ui/GtkUiThread.h
#pragma once

// Which thread runs a view. GTK has one main context per process, the default one, and its
// windows are only ever touched by the thread that holds that context: the host's own GUI thread
// where the host drives it (a GTK host's loop, or Qt's, which is GLib's on Linux), in a nested
// loop as GTK's own modal dialogs run; the library's own thread where nothing else drives it.
// Two threads never drive it at once.

#include <functional>

namespace arvo::ui {

/// Starts GTK on the calling thread, which holds the default main context, unless it has been
/// started already (by the host or by the library); false when no display can be opened. Where
/// the library's own thread starts it, a start that takes longer than a bound (20 s) makes the
/// views answer at once that they could not show anything.
bool EnsureGtk();

/// Runs the work on the thread that drives the default main context while the caller waits for
/// its result: at once where the caller holds the context (a host's GUI thread, a view showing
/// another one), handed to the thread that holds it where another one does, on the library's own
/// thread where nobody does. 0 without GTK, or when the thread that holds the context has not
/// taken the work within a bound (20 s: it does not dispatch).
int RunOnUiThread(const std::function<int()>& work);

}  // namespace arvo::ui
