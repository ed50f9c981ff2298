// src/ui/gtk/SearchDialogView.cpp
// The GTK view of the communication search dialogs: the template's title label, progress bar,
// setting rows and Exit button at their places (dialog units of the dialog's font), the window
// shorter and Exit higher by the pixels the model gives for unused rows. The model handles the
// worker's messages; the view asks it for its state every 25 ms and shows it. When views are
// being checked it writes a picture whenever the bar moved in its first half, and one at the end.

#include "ui/GtkViewSupport.h"
#include "ui/gtk/SearchDialogViewInterface.h"

#include <algorithm>
#include <map>
#include <string>

namespace arvo::ui {

namespace {

constexpr guint k_PumpPeriodMs = 25;
constexpr int k_IdOk = 1;
constexpr int k_IdCancel = 2;

struct SSearchView {
    ArvoUiSearchModel* model = nullptr;
    GtkWidget* dialog = nullptr;
    std::map<int, GtkWidget*> texts;  // static texts by id
    GtkWidget* bar = nullptr;
    std::string snapshot;   // where the pictures go, empty unless views are being checked
    int midPicturePosition = 0;  // the position the last mid-search picture shows
    bool ended = false;
    int answer = 0;        // the model's answer once ended: 1 OK, 2 Cancel
    bool pumping = false;  // inside the model: a picture, a result box or a worker's stop runs a main loop
};

// How long a paint is waited for at most: it comes at the next frame, later on a loaded machine;
// the bound only keeps a window that never paints from holding the search.
constexpr gint64 k_PaintBoundUs = 5000000;

// The end picture beside the one taken mid-search: "-end" before the extension.
std::string EndPicturePath(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + "-end";
    return path.substr(0, dot) + "-end" + path.substr(dot);
}

void Refresh(SSearchView& view)
{
    ArvoUiSearchModel& model = *view.model;
    for (const auto& [id, label] : view.texts) {
        const char* text = model.text(model.context, id);
        if (std::string(gtk_label_get_text(GTK_LABEL(label))) != text)
            gtk_label_set_text(GTK_LABEL(label), text);
        gtk_widget_set_visible(label, model.visible(model.context, id) != 0);
    }
    const int range = model.progressRange(model.context);
    const int position = std::clamp(model.progressPosition(model.context), 0, std::max(range, 0));
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(view.bar), range > 0 ? double(position) / range : 0.0);
}

bool IsMidSearch(const SSearchView& view)
{
    const int range = view.model->progressRange(view.model->context);
    const int position = view.model->progressPosition(view.model->context);
    return position > 0 && position < range;
}

// The model has ended with its answer: the run ends.
void End(SSearchView& view, int answer)
{
    view.ended = true;
    view.answer = answer;
    if (!view.snapshot.empty())
        WriteViewPicture(view.dialog, EndPicturePath(view.snapshot));
    gtk_dialog_response(GTK_DIALOG(view.dialog), answer == 1 ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
}

gboolean OnPump(gpointer data)
{
    auto& view = *static_cast<SSearchView*>(data);
    if (view.ended || view.pumping)
        return G_SOURCE_CONTINUE;
    view.pumping = true;
    const int answer = view.model->pump(view.model->context);
    Refresh(view);
    // The mid-search picture follows the search up to half-way, so that it shows the bar part-way
    // however soon the search ends.
    const int position = view.model->progressPosition(view.model->context);
    const bool firstHalf = position * 2 <= view.model->progressRange(view.model->context) || view.midPicturePosition == 0;
    if (!view.snapshot.empty() && answer == 0 && IsMidSearch(view) && position != view.midPicturePosition &&
        firstHalf) {
        view.midPicturePosition = position;
        WriteViewPicture(view.dialog, view.snapshot);
    }
    if (answer != 0)
        End(view, answer);
    view.pumping = false;
    return G_SOURCE_CONTINUE;
}

void OnAfterPaint(GdkFrameClock*, gpointer painted)
{
    *static_cast<bool*>(painted) = true;
}

// Shows the model's state and lets GTK paint the window before the model goes on.
void DrawNow(void* data)
{
    auto& view = *static_cast<SSearchView*>(data);
    Refresh(view);
    GdkFrameClock* clock = gtk_widget_get_frame_clock(view.dialog);
    if (clock == nullptr || !gtk_widget_get_mapped(view.dialog))
        return;
    bool painted = false;
    const gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(OnAfterPaint), &painted);
    gtk_widget_queue_draw(view.dialog);
    const gint64 deadline = g_get_monotonic_time() + k_PaintBoundUs;
    while (!painted && g_get_monotonic_time() < deadline) {
        if (!g_main_context_iteration(nullptr, FALSE))
            g_usleep(1000);
    }
    g_signal_handler_disconnect(clock, handler);
    gdk_display_flush(gtk_widget_get_display(view.dialog));
}

// Runs a command in the model, which may wait for the worker while it dispatches the windows'
// events: the pump stays out of the model meanwhile.
void RunCommand(SSearchView& view, int id)
{
    if (view.ended || view.pumping)
        return;
    view.pumping = true;
    view.model->command(view.model->context, id);
    view.pumping = false;
    const int answer = view.model->pump(view.model->context);
    if (answer != 0)
        End(view, answer);
}

// Escape and the close box end the dialog at once: the window goes before the model waits for the
// worker to stop.
gboolean OnDelete(GtkWidget* dialog, GdkEvent*, gpointer data)
{
    auto& view = *static_cast<SSearchView*>(data);
    if (view.ended || view.pumping)
        return TRUE;
    gtk_widget_hide(dialog);
    gdk_display_flush(gtk_widget_get_display(dialog));
    RunCommand(view, k_IdCancel);
    if (!view.ended)
        gtk_widget_show(dialog);  // the model did not end
    return TRUE;
}

// Shows that the search is ending, or running again: Exit grey and the pointer busy over the window.
void ShowEnding(SSearchView& view, GtkWidget* exit, bool ending)
{
    gtk_widget_set_sensitive(exit, !ending);
    GdkWindow* window = gtk_widget_get_window(view.dialog);
    if (window == nullptr)
        return;
    GdkCursor* busy = ending ? gdk_cursor_new_from_name(gdk_window_get_display(window), "wait") : nullptr;
    gdk_window_set_cursor(window, busy);
    if (busy != nullptr)
        g_object_unref(busy);
}

// Exit stops the worker, which first sets the gateway back (a reset it takes seconds to come back
// from): the window shows at once that it is ending, painted before the model waits.
void OnExit(GtkButton* exit, gpointer data)
{
    auto& view = *static_cast<SSearchView*>(data);
    if (view.ended || view.pumping)
        return;
    ShowEnding(view, GTK_WIDGET(exit), true);
    DrawNow(&view);
    RunCommand(view, k_IdOk);
    if (!view.ended)
        ShowEnding(view, GTK_WIDGET(exit), false);  // the model did not end
}

GtkWidget* BuildControl(SSearchView& view, const ArvoUiItem& control)
{
    GtkWidget* widget = nullptr;
    switch (control.kind) {
    case 0:
        widget = gtk_button_new_with_mnemonic(GtkMnemonic(control.text).c_str());
        g_signal_connect(widget, "clicked", G_CALLBACK(OnExit), &view);
        break;
    case kArvoUiSearchProgressBar:
        widget = gtk_progress_bar_new();
        view.bar = widget;
        break;
    default:
        widget = gtk_label_new("");
        gtk_label_set_xalign(GTK_LABEL(widget), 0.0f);
        view.texts[control.id] = widget;
        break;
    }
    g_object_set_data(G_OBJECT(widget), "arvo-id", GINT_TO_POINTER(control.id));
    return widget;
}

void BuildDialog(SSearchView& view)
{
    ArvoUiSearchModel& model = *view.model;
    const STemplateWindow window = NewTemplateWindow(model.caption, model.width, model.height, std::max(model.shrink, 0));
    view.dialog = window.dialog;
    for (int position = 0; position < model.controlCount; ++position) {
        const ArvoUiItem& control = model.controls[position];
        GtkWidget* widget = BuildControl(view, control);
        // Exit sits below the rows: it moves up with the window's bottom.
        PutTemplateControl(window, widget, control, control.kind == 1, control.kind == 0 ? std::max(model.shrink, 0) : 0);
        if (control.kind == 0 && control.isDefault != 0) {
            gtk_widget_set_can_default(widget, TRUE);
            gtk_window_set_default(GTK_WINDOW(view.dialog), widget);
        }
    }
    g_signal_connect(view.dialog, "delete-event", G_CALLBACK(OnDelete), &view);
}

}  // namespace

}  // namespace arvo::ui

namespace {

// Runs on the UI thread.
int ShowSearchDialog(ArvoUiSearchModel* model)
{
    using namespace arvo::ui;
    if (model == nullptr || !EnsureGtk())
        return 0;
    SSearchView view;
    view.model = model;
    BuildDialog(view);
    if (view.bar == nullptr) {
        gtk_widget_destroy(view.dialog);
        return 0;
    }
    // The unused rows are hidden before the window shows: shown at first, they would make it map
    // taller than it stays (a row's text reaches below the shortened window's bottom).
    gtk_widget_show_all(gtk_dialog_get_content_area(GTK_DIALOG(view.dialog)));
    Refresh(view);
    gtk_widget_show(view.dialog);
    // Taken only now, so that the pictures are of the search and not of the snapshot mode's end.
    view.snapshot = SnapshotPath();
    model->drawNow = DrawNow;
    model->viewContext = &view;
    const guint pump = g_timeout_add(k_PumpPeriodMs, OnPump, &view);
    // Only the model ends the dialog: a stray response does not.
    while (!view.ended)
        gtk_dialog_run(GTK_DIALOG(view.dialog));
    g_source_remove(pump);
    model->drawNow = nullptr;
    model->viewContext = nullptr;
    DestroyDialog(view.dialog);
    return view.answer == 1 ? 1 : 2;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_DispatchPending()
{
    // The UI thread is the one that runs GTK's main loop, and so owns its context.
    if (!g_main_context_is_owner(g_main_context_default()))
        return 0;
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    return 1;
}

extern "C" __attribute__((visibility("default"))) int ArvoUi_SearchDialog(ArvoUiSearchModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return ShowSearchDialog(model); });
}
