// src/ui/gtk/ContentViewerView.cpp
// The GTK view of the text and HTML viewers: the text read-only in a scrolled text view with an
// Exit button below it; the HTML page rendered by the HTML viewer's window.

#include "ui/GtkViewSupport.h"
#include "ui/UiViewInterface.h"
#include "ui/gtk/HtmlViewerView.h"

namespace {

constexpr int k_Margin = 10;

PangoTabArray* NewTabArray(const ArvoUiContentModel& model)
{
    PangoTabArray* tabs = pango_tab_array_new(model.tabStopCount, TRUE);
    for (int stop = 0; stop < model.tabStopCount; ++stop)
        pango_tab_array_set_tab(tabs, stop, PANGO_TAB_LEFT, model.tabStops[stop]);
    return tabs;
}

// Runs on the UI thread.
int ShowContent(ArvoUiContentModel* model)
{
    using namespace arvo::ui;
    if (model == nullptr || !EnsureGtk())
        return 0;
    if (model->html != 0)
        return ShowHtmlContent(*model);
    GtkWidget* dialog = gtk_dialog_new_with_buttons(model->title, nullptr, GTK_DIALOG_MODAL, "_Exit",
                                                    GTK_RESPONSE_OK, nullptr);
    gtk_window_set_default_size(GTK_WINDOW(dialog), model->width, model->height);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkWidget* text = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(text), FALSE);
    gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(text), FALSE);
    if (model->tabStopCount > 0) {
        PangoTabArray* tabs = NewTabArray(*model);
        gtk_text_view_set_tabs(GTK_TEXT_VIEW(text), tabs);
        pango_tab_array_free(tabs);
    }
    // GTK takes UTF-8 only: anything else is shown with its invalid bytes replaced.
    gchar* valid = g_utf8_make_valid(model->text != nullptr ? model->text : "", -1);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(text)), valid, -1);
    g_free(valid);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_container_set_border_width(GTK_CONTAINER(scrolled), k_Margin);
    gtk_container_add(GTK_CONTAINER(scrolled), text);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), scrolled, TRUE, TRUE, 0);
    gtk_widget_show_all(dialog);
    (void)RunDialog(GTK_DIALOG(dialog), 0, nullptr, nullptr);
    DestroyDialog(dialog);
    return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_ShowContent(ArvoUiContentModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return ShowContent(model); });
}
