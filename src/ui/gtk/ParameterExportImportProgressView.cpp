// src/ui/gtk/ParameterExportImportProgressView.cpp
// The GTK view of the parameter export/import progress dialog: the controls at the model's
// places (dialog units turned into pixels of the dialog's font); the model handles the posted
// messages, the view asks it for its state every 25 ms and shows it.

#include "ui/GtkViewSupport.h"
#include "ui/gtk/ParameterExportImportProgressViewInterface.h"

#include <algorithm>
#include <map>

namespace arvo::ui {

namespace {

constexpr guint k_PumpPeriodMs = 25;
constexpr int k_IdCancel = 2;

struct SProgressView {
    ArvoUiProgressModel* model = nullptr;
    GtkWidget* dialog = nullptr;
    std::map<int, GtkWidget*> texts;  // static texts by id
    std::map<int, GtkWidget*> buttons;
    GtkWidget* bar = nullptr;
    bool ended = false;
};

void Refresh(SProgressView& view)
{
    ArvoUiProgressModel& model = *view.model;
    gtk_window_set_title(GTK_WINDOW(view.dialog), model.caption(model.context));
    for (const auto& [id, label] : view.texts)
        gtk_label_set_text(GTK_LABEL(label), model.text(model.context, id));
    for (const auto& [id, button] : view.buttons)
        gtk_widget_set_sensitive(button, model.enabled(model.context, id) != 0);
    const int position = std::clamp(model.barPosition(model.context), 0, 1000);
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(view.bar), position / 1000.0);
}

gboolean OnPump(gpointer data)
{
    auto& view = *static_cast<SProgressView*>(data);
    const int answer = view.model->pump(view.model->context);
    Refresh(view);
    if (answer != 0 && !view.ended) {
        view.ended = true;
        gtk_dialog_response(GTK_DIALOG(view.dialog), answer == 1 ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    }
    return G_SOURCE_CONTINUE;
}

// Escape and the close box: the model decides, the dialog ends on a later pump.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data)
{
    auto& view = *static_cast<SProgressView*>(data);
    view.model->command(view.model->context, k_IdCancel);
    return TRUE;
}

void OnButton(GtkButton* button, gpointer data)
{
    auto& view = *static_cast<SProgressView*>(data);
    view.model->command(view.model->context, GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "arvo-id")));
    Refresh(view);
}

GtkWidget* BuildControl(SProgressView& view, const ArvoUiProgressControl& control)
{
    ArvoUiProgressModel& model = *view.model;
    GtkWidget* widget = nullptr;
    switch (control.kind) {
    case 0:
        widget = gtk_button_new_with_label(model.text(model.context, control.id));
        g_object_set_data(G_OBJECT(widget), "arvo-id", GINT_TO_POINTER(control.id));
        g_signal_connect(widget, "clicked", G_CALLBACK(OnButton), &view);
        view.buttons[control.id] = widget;
        break;
    case 2:
        widget = gtk_progress_bar_new();
        view.bar = widget;
        break;
    default:
        widget = gtk_label_new("");
        gtk_label_set_xalign(GTK_LABEL(widget), 0.0f);
        gtk_label_set_ellipsize(GTK_LABEL(widget), PANGO_ELLIPSIZE_END);
        view.texts[control.id] = widget;
        break;
    }
    return widget;
}

void BuildDialog(SProgressView& view)
{
    ArvoUiProgressModel& model = *view.model;
    const STemplateWindow window = NewTemplateWindow(nullptr, model.width, model.height);
    view.dialog = window.dialog;
    for (int position = 0; position < model.controlCount; ++position) {
        const ArvoUiProgressControl& control = model.controls[position];
        const ArvoUiItem place{control.kind, control.id, control.x, control.y, control.width, control.height, "", 1, 0};
        PutTemplateControl(window, BuildControl(view, control), place, control.kind == 1);
    }
    g_signal_connect(view.dialog, "delete-event", G_CALLBACK(OnDelete), &view);
}

}  // namespace

}  // namespace arvo::ui

namespace {

// Runs on the UI thread.
int ShowParameterProgress(ArvoUiProgressModel* model)
{
    using namespace arvo::ui;
    if (model == nullptr || !EnsureGtk())
        return 0;
    SProgressView view;
    view.model = model;
    BuildDialog(view);
    if (view.bar == nullptr) {
        gtk_widget_destroy(view.dialog);
        return 0;
    }
    OnPump(&view);  // what was posted before the window came
    const guint pump = g_timeout_add(k_PumpPeriodMs, OnPump, &view);
    gtk_widget_show_all(view.dialog);
    Refresh(view);
    int response = RunDialog(GTK_DIALOG(view.dialog), 0, nullptr, nullptr);
    // Only the model ends the dialog: a picture taken of it, or a stray response, does not.
    while (!view.ended)
        response = gtk_dialog_run(GTK_DIALOG(view.dialog));
    g_source_remove(pump);
    DestroyDialog(view.dialog);
    return response == GTK_RESPONSE_OK ? 1 : 2;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_ParameterProgress(ArvoUiProgressModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return ShowParameterProgress(model); });
}
