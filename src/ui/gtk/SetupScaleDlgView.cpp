// src/ui/gtk/SetupScaleDlgView.cpp
// The GTK view of the scale dialog: the left, right and time scale groups with their edits, the
// time unit beside the time edits, OK (the default) and Cancel, inside the template's margins. Edits of an unused axis are
// disabled; OK hands the texts to the model, which may refuse a field and keep the dialog open.

#include "ui/GtkViewSupport.h"
#include "ui/SetupScaleDlgViewInterface.h"

#include <map>
#include <string>

namespace arvo::ui {

namespace {

// Control ids of the scale dialog.
constexpr int k_LeftMaximum = 105, k_RightMaximum = 106, k_LeftMinimum = 107, k_RightMinimum = 108;
constexpr int k_TimeMaximum = 109, k_TimeMinimum = 110, k_TimeMaximumUnit = 111, k_TimeMinimumUnit = 112;

struct SScaleView {
    ArvoUiScaleDialogModel* model = nullptr;
    GtkWidget* dialog = nullptr;
    std::map<int, GtkWidget*> edits;
};

// The unit as UTF-8: recorded data keeps it in one byte per character ("µs" is B5 73).
std::string Utf8Text(const char* text)
{
    if (text == nullptr)
        return {};
    if (g_utf8_validate(text, -1, nullptr))
        return text;
    gchar* converted = g_convert(text, -1, "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr);
    std::string result = converted != nullptr ? converted : "";
    g_free(converted);
    return result;
}

void OnEdited(GtkEditable* edit, gpointer data)
{
    auto& view = *static_cast<SScaleView*>(data);
    view.model->editChanged(view.model->context, GPOINTER_TO_INT(g_object_get_data(G_OBJECT(edit), "arvo-id")),
                            gtk_entry_get_text(GTK_ENTRY(edit)));
}

GtkWidget* AddEdit(SScaleView& view, GtkGrid* grid, int row, const char* label, int id)
{
    ArvoUiScaleDialogModel& model = *view.model;
    gtk_grid_attach(grid, gtk_label_new(label), 0, row, 1, 1);
    GtkWidget* edit = gtk_entry_new();
    gtk_entry_set_width_chars(GTK_ENTRY(edit), 12);
    gtk_entry_set_activates_default(GTK_ENTRY(edit), TRUE);
    gtk_entry_set_text(GTK_ENTRY(edit), model.editText(model.context, id));
    gtk_widget_set_sensitive(edit, model.editEnabled(model.context, id) != 0);
    g_object_set_data(G_OBJECT(edit), "arvo-id", GINT_TO_POINTER(id));
    g_signal_connect(edit, "changed", G_CALLBACK(OnEdited), &view);
    gtk_grid_attach(grid, edit, 1, row, 1, 1);
    view.edits[id] = edit;
    return edit;
}

GtkWidget* AddUnit(SScaleView& view, GtkGrid* grid, int row, int id)
{
    const std::string unit = Utf8Text(view.model->timeUnit(view.model->context));
    GtkWidget* label = gtk_label_new(unit.c_str());
    g_object_set_data(G_OBJECT(label), "arvo-id", GINT_TO_POINTER(id));
    gtk_grid_attach(grid, label, 2, row, 1, 1);
    return label;
}

// A group box holding a grid; the grid is returned.
GtkGrid* AddGroup(GtkBox* box, const char* title)
{
    GtkWidget* frame = gtk_frame_new(title);
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 6);
    gtk_container_add(GTK_CONTAINER(frame), grid);
    gtk_box_pack_start(box, frame, TRUE, TRUE, 0);
    return GTK_GRID(grid);
}

GtkWidget* BuildDialog(SScaleView& view)
{
    view.dialog = gtk_dialog_new();
    OpenOverOwner(view.dialog);
    gtk_window_set_title(GTK_WINDOW(view.dialog), view.model->caption);
    gtk_window_set_modal(GTK_WINDOW(view.dialog), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(view.dialog), FALSE);
    // The three groups side by side, one below the other where side by side they would not fit.
    GtkWidget* groups = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    MarkReflowing(groups);
    GtkGrid* left = AddGroup(GTK_BOX(groups), "Left Scale");
    AddEdit(view, left, 0, "Max Value", k_LeftMaximum);
    AddEdit(view, left, 1, "Min Value", k_LeftMinimum);
    GtkGrid* right = AddGroup(GTK_BOX(groups), "Right Scale");
    AddEdit(view, right, 0, "Max Value", k_RightMaximum);
    AddEdit(view, right, 1, "Min Value", k_RightMinimum);
    GtkGrid* time = AddGroup(GTK_BOX(groups), "Time Scale");
    AddEdit(view, time, 0, "Min Value", k_TimeMinimum);
    AddUnit(view, time, 0, k_TimeMinimumUnit);
    AddEdit(view, time, 1, "Max Value", k_TimeMaximum);
    AddUnit(view, time, 1, k_TimeMaximumUnit);
    SetTemplateMargins(view.dialog);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(view.dialog))), groups, TRUE, TRUE, 0);
    GtkWidget* ok = gtk_dialog_add_button(GTK_DIALOG(view.dialog), "OK", GTK_RESPONSE_OK);
    GtkWidget* cancel = gtk_dialog_add_button(GTK_DIALOG(view.dialog), "_Cancel", GTK_RESPONSE_CANCEL);
    g_object_set_data(G_OBJECT(ok), "arvo-id", GINT_TO_POINTER(1));
    g_object_set_data(G_OBJECT(cancel), "arvo-id", GINT_TO_POINTER(2));
    gtk_dialog_set_default_response(GTK_DIALOG(view.dialog), GTK_RESPONSE_OK);
    return view.dialog;
}

}  // namespace

}  // namespace arvo::ui

namespace {

// Runs on the UI thread.
int ShowScaleDialog(ArvoUiScaleDialogModel* model)
{
    using namespace arvo::ui;
    if (model == nullptr || !EnsureGtk())
        return 0;
    SScaleView view;
    view.model = model;
    GtkWidget* dialog = BuildDialog(view);
    gtk_widget_show_all(dialog);
    int result = 2;
    for (;;) {
        const int response = RunDialog(GTK_DIALOG(dialog), 0, nullptr, nullptr);
        if (response != GTK_RESPONSE_OK) {
            model->cancel(model->context);  // Cancel, Escape, Close or the end of a snapshot
            break;
        }
        if (model->ok(model->context) != 0) {
            result = 1;
            break;
        }
        // The model has shown why it refused the field: back to it.
        const auto refused = view.edits.find(model->invalidEdit(model->context));
        if (refused != view.edits.end())
            gtk_widget_grab_focus(refused->second);
    }
    DestroyDialog(dialog);
    return result;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_ScaleDialog(ArvoUiScaleDialogModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return ShowScaleDialog(model); });
}
