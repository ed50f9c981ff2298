// src/ui/gtk/SnapshotWidgets.cpp
#include "ui/gtk/SnapshotWidgets.h"

#include <cstdio>
#include <memory>

namespace arvo::ui {

namespace {

using FileCloser = int (*)(FILE*);

// The tests run from label to frame, and a widget of another type gives the string kept under
// "arvo-text". The result is never null, so it can go straight to a %s. It still belongs to the
// widget and must not be freed.
const char* LabelOf(GtkWidget* widget)
{
    const char* text = nullptr;
    if (GTK_IS_LABEL(widget))
        text = gtk_label_get_text(GTK_LABEL(widget));
    else if (GTK_IS_BUTTON(widget))
        text = gtk_button_get_label(GTK_BUTTON(widget));
    else if (GTK_IS_ENTRY(widget))
        text = gtk_entry_get_text(GTK_ENTRY(widget));
    else if (GTK_IS_FRAME(widget))
        text = gtk_frame_get_label(GTK_FRAME(widget));
    else
        text = static_cast<const char*>(g_object_get_data(G_OBJECT(widget), "arvo-text"));
    return text != nullptr ? text : "";
}

void WriteWidget(GtkWidget* widget, GtkWidget* window, FILE* out)
{
    // Returning here also leaves out the children, because the recursion comes at the end.
    if (!gtk_widget_get_mapped(widget))
        return;
    int x = 0, y = 0;
    // The window itself keeps 0, 0. A widget whose place cannot be translated to the window is
    // dropped together with its children.
    if (widget != window && !gtk_widget_translate_coordinates(widget, window, 0, 0, &x, &y))
        return;
    GtkAllocation allocation{};
    gtk_widget_get_allocation(widget, &allocation);
    // The text goes last, so that spaces in it do not shift the numbers.
    std::fprintf(out, "widget %s %d %d %d %d %d %d %s\n", G_OBJECT_TYPE_NAME(widget),
                 GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "arvo-id")), x, y, allocation.width,
                 allocation.height, gtk_widget_is_sensitive(widget) ? 1 : 0, LabelOf(widget));
    const auto* place = static_cast<const GdkRectangle*>(g_object_get_data(G_OBJECT(widget), "arvo-slot"));
    int parentX = 0, parentY = 0;
    // The stored place is relative to the parent, so the parent's origin is added: a parent at 10,
    // 20 with a place at 5, 7 gives 15, 27.
    if (place != nullptr && gtk_widget_translate_coordinates(gtk_widget_get_parent(widget), window, 0, 0, &parentX, &parentY))
        std::fprintf(out, "slot %d %d %d %d %d\n", GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "arvo-id")),
                     parentX + place->x, parentY + place->y, place->width, place->height);
    // A widget without this data reads as 0 and gets no fit line.
    const int slot = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "arvo-slot-width"));
    if (slot > 0 && GTK_IS_LABEL(widget)) {
        // The whole text's own width: the widget's is never below its size request, and an
        // ellipsized label's layout is cut to its place.
        PangoLayout* whole = pango_layout_copy(gtk_label_get_layout(GTK_LABEL(widget)));
        pango_layout_set_ellipsize(whole, PANGO_ELLIPSIZE_NONE);
        pango_layout_set_width(whole, -1);
        int natural = 0;
        pango_layout_get_pixel_size(whole, &natural, nullptr);
        g_object_unref(whole);
        // A text 130 pixels wide in a slot of 120 gives 10; a negative number is room left over.
        std::fprintf(out, "fit %d %d %d %d %s\n", GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "arvo-id")), x,
                     y, natural - slot, LabelOf(widget));
    }
    if (GTK_IS_FILE_CHOOSER(widget) && GTK_IS_DIALOG(widget)) {
        GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(widget));
        for (GSList* entry = filters; entry != nullptr; entry = entry->next) {
            const char* name = gtk_file_filter_get_name(GTK_FILE_FILTER(entry->data));
            std::fprintf(out, "filter %s\n", name != nullptr ? name : "");
        }
        // Only the list is freed here, as the filters stay with the chooser.
        g_slist_free(filters);
    }
    if (GTK_IS_CONTAINER(widget)) {
        // A widget's own lines come before those of its children. The list is a copy to free,
        // while the children remain the container's.
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr; child = child->next)
            WriteWidget(GTK_WIDGET(child->data), window, out);
        g_list_free(children);
    }
}

}  // namespace

bool WriteSnapshotWidgets(GtkWidget* window, const std::string& path)
{
    // An existing file is emptied first. The pointer closes the file on return, and calls nothing
    // if the open failed.
    std::unique_ptr<FILE, FileCloser> out(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!out)
        return false;
    // Data that was never set reads as 0, so the units line appears only when both were stored.
    const int unitX = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(window), "arvo-unit-x"));
    const int unitY = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(window), "arvo-unit-y"));
    if (unitX > 0 && unitY > 0)
        std::fprintf(out.get(), "units %d %d\n", unitX, unitY);
    if (const char* mark = static_cast<const char*>(g_object_get_data(G_OBJECT(window), "arvo-mark")))
        std::fprintf(out.get(), "mark %s\n", mark);
    WriteWidget(window, window, out.get());
    return true;
}

}  // namespace arvo::ui
