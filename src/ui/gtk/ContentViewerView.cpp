// src/ui/gtk/ContentViewerView.cpp
// The GTK view of the text and HTML viewers: the text read-only, in a fixed-pitch font with the
// template's tab stops, in a scrolled text view with an Exit button below it; the HTML page
// rendered by the HTML viewer's window.

#include "ui/GtkViewSupport.h"
#include "ui/UiViewInterface.h"
#include "ui/gtk/HtmlViewerView.h"

namespace {

constexpr int k_Margin = 10;

PangoTabArray* NewTabArray(const ArvoUiContentModel& model, const arvo::ui::SDialogUnits& units)
{
    PangoTabArray* tabs = pango_tab_array_new(model.tabStopCount, TRUE);
    for (int stop = 0; stop < model.tabStopCount; ++stop)
        pango_tab_array_set_tab(tabs, stop, PANGO_TAB_LEFT, units.X(model.tabStops[stop]));
    return tabs;
}

// When views are being checked: the first table cell tag of the text is scrolled into view and its
// place in the window kept on the window, so that a check can find the tag's drawn glyphs.
void MarkFirstMarkup(GtkTextView* text, GtkWidget* window)
{
    GtkTextIter start;
    GtkTextIter found;
    GtkTextIter end;
    gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(text), &start);
    if (!gtk_text_iter_forward_search(&start, "<td", GTK_TEXT_SEARCH_TEXT_ONLY, &found, &end, nullptr))
        return;
    // Laid out first, so that the place is that of the drawn text.
    for (int round = 0; round < 10 && gtk_events_pending(); ++round)
        gtk_main_iteration();
    gtk_text_view_scroll_to_iter(text, &found, 0.0, TRUE, 0.0, 0.0);
    while (gtk_events_pending())
        gtk_main_iteration();
    GdkRectangle first{};
    GdkRectangle last{};
    gtk_text_view_get_iter_location(text, &found, &first);
    GtkTextIter lastChar = end;
    gtk_text_iter_backward_char(&lastChar);
    gtk_text_view_get_iter_location(text, &lastChar, &last);
    int x = 0, y = 0;
    gtk_text_view_buffer_to_window_coords(text, GTK_TEXT_WINDOW_WIDGET, first.x, first.y, &x, &y);
    int windowX = 0, windowY = 0;
    if (!gtk_widget_translate_coordinates(GTK_WIDGET(text), window, x, y, &windowX, &windowY))
        return;
    char* mark = g_strdup_printf("%d %d %d %d", windowX, windowY, last.x + last.width - first.x, first.height);
    g_object_set_data_full(G_OBJECT(window), "arvo-mark", mark, g_free);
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
    // The template's size and tab stops are dialog units of the font in use.
    const SDialogUnits units = DialogUnitsOf(dialog);
    gtk_window_set_default_size(GTK_WINDOW(dialog), units.X(model->width), units.Y(model->height));
    OpenOverOwner(dialog);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    // Exit sits in the middle below the text, as the template has it.
    GtkWidget* exitButton = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    if (exitButton != nullptr && gtk_widget_get_parent(exitButton) != nullptr)
        gtk_widget_set_halign(gtk_widget_get_parent(exitButton), GTK_ALIGN_CENTER);
    GtkWidget* text = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(text), FALSE);
    gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(text), FALSE);
    // Plain text lines its columns up by blanks (the export report's tables) as well as by tabs:
    // in a font whose characters are all as wide, a column starts at one place on every row.
    gtk_text_view_set_monospace(GTK_TEXT_VIEW(text), TRUE);
    if (model->tabStopCount > 0) {
        PangoTabArray* tabs = NewTabArray(*model, units);
        gtk_text_view_set_tabs(GTK_TEXT_VIEW(text), tabs);
        pango_tab_array_free(tabs);
    }
    // GTK takes UTF-8 only: anything else is shown with its invalid bytes replaced.
    gchar* valid = g_utf8_make_valid(model->text != nullptr ? model->text : "", -1);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(text)), valid, -1);
    g_free(valid);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    // Scroll bars that stand beside the text whenever a line is wider (or the text longer) than the
    // window, not drawn over its last letters only while the pointer moves.
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled), FALSE);
    gtk_container_set_border_width(GTK_CONTAINER(scrolled), k_Margin);
    gtk_container_add(GTK_CONTAINER(scrolled), text);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), scrolled, TRUE, TRUE, 0);
    gtk_widget_show_all(dialog);
    if (!SnapshotPath().empty())
        MarkFirstMarkup(GTK_TEXT_VIEW(text), dialog);
    (void)RunDialog(GTK_DIALOG(dialog), 0, nullptr, nullptr);
    DestroyDialog(dialog);
    return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_ShowContent(ArvoUiContentModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return ShowContent(model); });
}
