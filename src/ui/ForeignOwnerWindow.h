// src/ui/ForeignOwnerWindow.h
#pragma once

// The owner of a view as the window manager knows it, where GTK cannot tell: a host whose windows
// GTK does not know (a Qt host's), or whose window is not active yet. A view opened over a window
// GTK does not know is transient for it and, when modal, keeps the clicks from it while shown.

#include <gtk/gtk.h>

namespace arvo::ui {

/// The window a view is opened over where GTK cannot tell (none of its windows is active or
/// modal): the window of this process that the window manager has active, else the topmost one of
/// this process it stacks. One of GTK's own as `known`, another one (a Qt host's) as `foreign`, of
/// which the caller holds a reference; neither when there is none or the display is not an X
/// display.
struct SWindowManagerOwner {
    GtkWindow* known = nullptr;
    GdkWindow* foreign = nullptr;
};
SWindowManagerOwner OwnerAsTheWindowManagerKnowsIt(GdkDisplay* display);

/// Makes the window, realized and not yet mapped, transient for the foreign owner; a modal window
/// also keeps the owner from taking clicks until it is unmapped (a click there raises the window
/// instead).
void OpenOverForeignOwner(GtkWidget* window, GdkWindow* owner);

}  // namespace arvo::ui
