// src/ui/FirmwareDownloadView.cpp
// The GTK view of the firmware download dialog: the model handles the posted messages, the view
// asks it for its state every 25 ms and shows it, until the model ends the dialog.

#include "ui/FirmwareDownloadViewInterface.h"
#include "ui/GtkViewSupport.h"

#include <algorithm>
#include <string>

namespace arvo::ui {

namespace {

constexpr guint k_PumpPeriodMs = 25;
constexpr int k_HistoryLinesShown = 4;
constexpr int k_HistoryLineUnits = 12;  // a list line with its icon, in dialog units

struct SDownloadView {
    ArvoUiFirmwareDownloadModel* model;
    GtkWidget* dialog = nullptr;
    GtkWidget* warning = nullptr;
    GtkWidget* process = nullptr;
    GtkWidget* bar = nullptr;
    GtkWidget* percentage = nullptr;
    GtkWidget* method = nullptr;
    GtkWidget* file = nullptr;
    GtkWidget* historyLabel = nullptr;
    GtkWidget* historyFrame = nullptr;
    GtkWidget* history = nullptr;
    int historyRows = 0;
    double followedLength = 0;  // the history's length when it was last scrolled to its end
    int height = 0;
    int answer = 0;  // the model's end, once it has come
};

const char* Text(const SDownloadView& view, int which)
{
    const char* text = view.model->text(view.model->context, which);
    return text != nullptr ? text : "";
}

void ShowWarning(SDownloadView& view)
{
    const unsigned rgb = view.model->warningRgb;
    char colour[8];
    g_snprintf(colour, sizeof colour, "#%06X", rgb & 0xFFFFFFu);
    gchar* markup = g_markup_printf_escaped("<span foreground=\"%s\" weight=\"bold\" size=\"large\">%s</span>",
                                            colour, Text(view, kArvoUiDownloadWarning));
    gtk_label_set_markup(GTK_LABEL(view.warning), markup);
    g_free(markup);
    // Hidden by transparency, so that the layout does not move while it blinks.
    gtk_widget_set_opacity(view.warning, view.model->warningVisible(view.model->context) ? 1.0 : 0.0);
}

GtkWidget* HistoryRow(bool success, const char* text)
{
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    GtkWidget* icon = gtk_label_new(nullptr);
    gtk_label_set_markup(GTK_LABEL(icon), success ? "<span foreground=\"#00A000\" weight=\"bold\">\u2714</span>"
                                                  : "<span foreground=\"#D00000\" weight=\"bold\">\u2718</span>");
    GtkWidget* label = gtk_label_new(text);
    gtk_widget_set_halign(label, GTK_ALIGN_START);
    gtk_box_pack_start(GTK_BOX(row), icon, FALSE, FALSE, 2);
    gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
    gtk_widget_show_all(row);
    return row;
}

void ShowHistory(SDownloadView& view)
{
    void* context = view.model->context;
    const int count = view.model->historyCount(context);
    if (count < view.historyRows) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(view.history));
        for (GList* child = children; child != nullptr; child = child->next)
            gtk_widget_destroy(GTK_WIDGET(child->data));
        g_list_free(children);
        view.historyRows = 0;
    }
    for (; view.historyRows < count; ++view.historyRows)
        gtk_list_box_insert(GTK_LIST_BOX(view.history),
                            HistoryRow(view.model->historySuccess(context, view.historyRows) != 0,
                                       view.model->historyText(context, view.historyRows)),
                            -1);
    const bool shown = view.model->historyShown(context) != 0;
    gtk_widget_set_visible(view.historyLabel, shown);
    gtk_widget_set_visible(view.historyFrame, shown);
    int width = 0;
    int height = 0;
    view.model->windowSize(context, &width, &height);
    if (height != view.height) {
        view.height = height;
        gtk_window_resize(GTK_WINDOW(view.dialog), std::max(width, 1), std::max(height, 1));
    }
}

// The history's newest line (at the end the outcome) stays in view: once the list has been laid
// out at a new length, it is scrolled to its end; between new lines the user may scroll it.
void FollowHistoryEnd(SDownloadView& view)
{
    GtkAdjustment* scroll = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(view.historyFrame));
    const double length = gtk_adjustment_get_upper(scroll);
    if (length == view.followedLength)
        return;
    view.followedLength = length;
    gtk_adjustment_set_value(scroll, length - gtk_adjustment_get_page_size(scroll));
}

void Refresh(SDownloadView& view)
{
    ShowWarning(view);
    gtk_label_set_text(GTK_LABEL(view.process), Text(view, kArvoUiDownloadProcess));
    gtk_label_set_text(GTK_LABEL(view.percentage), Text(view, kArvoUiDownloadPercentage));
    gtk_label_set_text(GTK_LABEL(view.method), Text(view, kArvoUiDownloadMethod));
    gtk_label_set_text(GTK_LABEL(view.file), Text(view, kArvoUiDownloadFile));
    const int position = std::clamp(view.model->barPosition(view.model->context), 0, 1000);
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(view.bar), position / 1000.0);
    ShowHistory(view);
    FollowHistoryEnd(view);
}

gboolean OnPump(gpointer data)
{
    auto& view = *static_cast<SDownloadView*>(data);
    const int answer = view.model->pump(view.model->context);
    Refresh(view);
    if (answer != 0 && view.answer == 0) {
        view.answer = answer;
        gtk_dialog_response(GTK_DIALOG(view.dialog), answer == 1 ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    }
    return G_SOURCE_CONTINUE;
}

gboolean OnBlink(gpointer data)
{
    auto& view = *static_cast<SDownloadView*>(data);
    view.model->blinkTick(view.model->context);
    ShowWarning(view);
    return G_SOURCE_CONTINUE;
}

// The model decides; the dialog ends on the next pump when it accepted the request.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data)
{
    auto& view = *static_cast<SDownloadView*>(data);
    view.model->closeRequest(view.model->context);
    return TRUE;
}

GtkWidget* LeftLabel(const char* text)
{
    GtkWidget* label = gtk_label_new(text);
    gtk_widget_set_halign(label, GTK_ALIGN_START);
    return label;
}

void AddNamedValue(GtkGrid* grid, int row, const char* name, GtkWidget* value)
{
    gtk_grid_attach(grid, LeftLabel(name), 0, row, 1, 1);
    gtk_grid_attach(grid, LeftLabel(":"), 1, row, 1, 1);
    gtk_widget_set_hexpand(value, TRUE);
    gtk_label_set_ellipsize(GTK_LABEL(value), PANGO_ELLIPSIZE_MIDDLE);
    gtk_label_set_xalign(GTK_LABEL(value), 0.0f);
    gtk_grid_attach(grid, value, 2, row, 1, 1);
}

void BuildDialog(SDownloadView& view)
{
    view.dialog = gtk_dialog_new();
    OpenOverOwner(view.dialog);
    gtk_window_set_title(GTK_WINDOW(view.dialog), view.model->caption);
    gtk_window_set_modal(GTK_WINDOW(view.dialog), TRUE);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_container_set_border_width(GTK_CONTAINER(box), 10);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(view.dialog))), box, TRUE, TRUE, 0);

    view.warning = gtk_label_new(nullptr);
    gtk_box_pack_start(GTK_BOX(box), view.warning, FALSE, FALSE, 4);
    view.process = LeftLabel("");
    gtk_box_pack_start(GTK_BOX(box), view.process, FALSE, FALSE, 0);
    GtkWidget* progress = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    view.bar = gtk_progress_bar_new();
    gtk_widget_set_valign(view.bar, GTK_ALIGN_CENTER);
    view.percentage = gtk_label_new("");
    gtk_label_set_width_chars(GTK_LABEL(view.percentage), 5);
    gtk_box_pack_start(GTK_BOX(progress), view.bar, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(progress), view.percentage, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), progress, FALSE, FALSE, 0);

    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
    view.method = gtk_label_new("");
    view.file = gtk_label_new("");
    AddNamedValue(GTK_GRID(grid), 0, "Method", view.method);
    AddNamedValue(GTK_GRID(grid), 1, "File", view.file);
    gtk_box_pack_start(GTK_BOX(box), grid, FALSE, FALSE, 0);

    view.historyLabel = LeftLabel("History");
    gtk_box_pack_start(GTK_BOX(box), view.historyLabel, FALSE, FALSE, 0);
    view.historyFrame = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(view.historyFrame), GTK_SHADOW_IN);
    view.history = gtk_list_box_new();
    gtk_list_box_set_selection_mode(GTK_LIST_BOX(view.history), GTK_SELECTION_NONE);
    gtk_container_add(GTK_CONTAINER(view.historyFrame), view.history);
    gtk_box_pack_start(GTK_BOX(box), view.historyFrame, TRUE, TRUE, 0);
    // At a larger font the window grows so that the history keeps room for a few lines, not only
    // what the template's pixels leave it.
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(view.historyFrame),
                                               k_HistoryLinesShown * DialogUnitsOf(view.dialog).Y(k_HistoryLineUnits));

    int width = 0;
    view.model->windowSize(view.model->context, &width, &view.height);
    gtk_window_set_default_size(GTK_WINDOW(view.dialog), std::max(width, 1), std::max(view.height, 1));
    g_signal_connect(view.dialog, "delete-event", G_CALLBACK(OnDelete), &view);
}

// Only the model ends the dialog: a run that ends otherwise (a close that came past the delete
// handler, as GTK's own delete response) is a close request, which the model refuses while the
// download is in a critical phase. A window that is gone ends the view.
int RunUntilTheModelEnds(SDownloadView& view)
{
    for (;;) {
        const int response = RunDialog(GTK_DIALOG(view.dialog), 0, nullptr, nullptr);
        if (view.answer != 0 || !SnapshotPath().empty() || response == GTK_RESPONSE_NONE)
            return response;
        if (view.model->closeRequest(view.model->context) != 0)
            return GTK_RESPONSE_CANCEL;
    }
}

}  // namespace

}  // namespace arvo::ui

namespace {

// Runs on the UI thread.
int ShowFirmwareDownload(ArvoUiFirmwareDownloadModel* model)
{
    using namespace arvo::ui;
    if (model == nullptr || !EnsureGtk())
        return 0;
    SDownloadView view{model};
    BuildDialog(view);
    OnPump(&view);  // what was posted before the window came
    const guint pump = g_timeout_add(k_PumpPeriodMs, OnPump, &view);
    // A picture holds the warning as the model set it, not at the phase a blink reached while the
    // picture was drawn.
    const guint blink = SnapshotPath().empty()
                            ? g_timeout_add(static_cast<guint>(std::max(model->blinkPeriodMs, 50)), OnBlink, &view)
                            : 0;
    gtk_widget_show_all(view.dialog);
    Refresh(view);  // show_all showed the history even when it is collapsed
    const int response = RunUntilTheModelEnds(view);
    g_source_remove(pump);
    if (blink != 0)
        g_source_remove(blink);
    DestroyDialog(view.dialog);
    return response == GTK_RESPONSE_OK ? 1 : 2;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_FirmwareDownload(ArvoUiFirmwareDownloadModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return ShowFirmwareDownload(model); });
}
