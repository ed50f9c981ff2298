// src/ui/gtk/SnapshotWidgets.h
#pragma once

// Beside the picture a view writes of itself when views are being checked: a list of its widgets
// with their places, so that a check can compare them with the places the model gave.

#include <gtk/gtk.h>

#include <string>

namespace arvo::ui {

/// Writes "units <average character width> <font height>" when the window's dialog units were
/// taken from its font, "mark <x> <y> <width> <height>" for a text place the view marked, then one line per drawn widget of the window, "widget <type> <id> <x> <y> <width> <height>
/// <sensitive> <text>" (places relative to the window, id from "arvo-id" or 0, text the label of
/// a label, button or group box, or an edit's text), "fit <id> <x> <y> <overflow> <text>" after
/// a static text marked with its template slot (overflow: natural width less the slot's width,
/// in pixels), "slot <id> <x> <y> <width> <height>" after a widget put at a place of its own (the
/// place, relative to the window), and "filter <name>" for each filter of a file chooser, in order.
bool WriteSnapshotWidgets(GtkWidget* window, const std::string& path);

}  // namespace arvo::ui
