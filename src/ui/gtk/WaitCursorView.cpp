// src/ui/gtk/WaitCursorView.cpp
// The wait cursor over the shown windows of the process (the host's own GTK windows among them,
// as a busy program's pointer shows over all of its windows), on the thread that runs the views.
#include "ui/WaitCursorViewInterface.h"

#include <gtk/gtk.h>

namespace {

// The cursor a window showed before the wait, kept on the window (a reference; null: the
// default cursor). A window gone meanwhile drops what it kept.
constexpr const char* k_KeptCursor = "arvo-cursor-before-wait";
constexpr const char* k_Waiting = "arvo-waiting";

void ShowWait(GtkWidget* window)
{
    GdkWindow* surface = gtk_widget_get_window(window);
    if (surface == nullptr || !gtk_widget_get_visible(window) || g_object_get_data(G_OBJECT(window), k_Waiting))
        return;
    GdkCursor* before = gdk_window_get_cursor(surface);
    if (before != nullptr)
        g_object_ref(before);
    g_object_set_data_full(G_OBJECT(window), k_KeptCursor, before, before != nullptr ? g_object_unref : nullptr);
    g_object_set_data(G_OBJECT(window), k_Waiting, GINT_TO_POINTER(1));
    GdkCursor* wait = gdk_cursor_new_from_name(gdk_window_get_display(surface), "wait");
    gdk_window_set_cursor(surface, wait);
    if (wait != nullptr)
        g_object_unref(wait);
}

void PutBack(GtkWidget* window)
{
    if (!g_object_get_data(G_OBJECT(window), k_Waiting))
        return;
    GdkWindow* surface = gtk_widget_get_window(window);
    if (surface != nullptr)
        gdk_window_set_cursor(surface, static_cast<GdkCursor*>(g_object_get_data(G_OBJECT(window), k_KeptCursor)));
    g_object_set_data(G_OBJECT(window), k_KeptCursor, nullptr);
    g_object_set_data(G_OBJECT(window), k_Waiting, nullptr);
}

}  // namespace

extern "C" int ArvoUi_RunsViewsHere();

// Only on the thread that runs the views, as a pointer shape belongs to the thread whose windows
// it is over: a worker's check neither waits for that thread nor starts GTK for a cursor.
extern "C" __attribute__((visibility("default"))) void ArvoUi_WaitCursor(int waiting)
{
    if (ArvoUi_RunsViewsHere() == 0 || gdk_display_get_default() == nullptr)
        return;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (waiting != 0)
            ShowWait(window);
        else
            PutBack(window);
    }
    g_list_free(windows);
    gdk_display_flush(gdk_display_get_default());
}
