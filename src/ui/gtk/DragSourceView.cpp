// src/ui/gtk/DragSourceView.cpp
// The drag source: a small window under the pointer starts a GTK drag (copy only) that offers the
// bytes under their target name, and the call returns once the drag has ended, dropped or
// cancelled. When views are being checked the drag writes the targets it offers to
// the snapshot path and is cancelled.

#include "ui/GtkViewSupport.h"
#include "ui/UiViewInterface.h"

#include <cstdio>
#include <memory>
#include <string>

namespace arvo::ui {

namespace {

struct SDrag {
    std::string target;
    const unsigned char* data = nullptr;
    size_t size = 0;
    bool ended = false;
};

void OnDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint, guint, gpointer pointer)
{
    const auto& drag = *static_cast<SDrag*>(pointer);
    gtk_selection_data_set(selection, gdk_atom_intern(drag.target.c_str(), FALSE), 8, drag.data,
                           static_cast<gint>(drag.size));
}

void OnDragEnd(GtkWidget*, GdkDragContext*, gpointer pointer)
{
    static_cast<SDrag*>(pointer)->ended = true;
}

void WriteOffer(GdkDragContext* context, const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!out)
        return;
    for (GList* entry = gdk_drag_context_list_targets(context); entry != nullptr; entry = entry->next) {
        gchar* name = gdk_atom_name(GDK_POINTER_TO_ATOM(entry->data));
        std::fprintf(out.get(), "target %s\n", name);
        g_free(name);
    }
}

// Runs on the UI thread.
int RunDrag(SDrag& drag)
{
    GtkWidget* source = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_default_size(GTK_WINDOW(source), 1, 1);
    g_signal_connect(source, "drag-data-get", G_CALLBACK(OnDataGet), &drag);
    g_signal_connect(source, "drag-end", G_CALLBACK(OnDragEnd), &drag);
    gtk_widget_show(source);
    GtkTargetEntry entry{const_cast<gchar*>(drag.target.c_str()), 0, 0};
    GtkTargetList* targets = gtk_target_list_new(&entry, 1);
    GdkDragContext* context = gtk_drag_begin_with_coordinates(source, targets, GDK_ACTION_COPY, 1, nullptr, -1, -1);
    gtk_target_list_unref(targets);
    if (context == nullptr) {
        DestroyDialog(source);
        return 0;
    }
    const std::string snapshot = SnapshotPath();
    if (!snapshot.empty()) {
        WriteOffer(context, snapshot);
        gtk_drag_cancel(context);
    }
    while (!drag.ended)
        gtk_main_iteration();
    DestroyDialog(source);
    return 1;
}

}  // namespace

}  // namespace arvo::ui

extern "C" __attribute__((visibility("default"))) int ArvoUi_StartDrag(const char* target, const unsigned char* data,
                                                                      size_t size)
{
    if (target == nullptr || (data == nullptr && size != 0))
        return 0;
    arvo::ui::SDrag drag{target, data, size, false};
    return arvo::ui::RunOnUiThread([&drag] { return arvo::ui::RunDrag(drag); });
}
