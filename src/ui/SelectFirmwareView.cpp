// src/ui/SelectFirmwareView.cpp
// The GTK view of the firmware selection dialog.

#include "ui/GtkViewSupport.h"
#include "ui/UiViewInterface.h"

namespace arvo::ui {

namespace {

// Builds the dialog around a view struct on the caller's stack and runs it until a response other
// than ReadMe arrives. Picking a list entry hands its position to the model and then reads all
// field texts back, so the selection that counts is the model's. The callbacks hold a pointer to
// the view struct, which therefore has to outlive the dialog; the dialog is destroyed before the
// function returns. ReadMe has a response id of its own because RunDialog is told to act on it and
// keep the dialog open.
constexpr int k_ReadMeResponse = 1116;

// clang-format off
const struct {
    // The order here is the order on screen: entry i fills fields[i] and stands in grid row i + 1,
    // so Date at index 5 lands in row 6, below the list in row 0.
    int field;
    const char* label;
} k_Fields[] = {
    {kArvoUiMeaning,            "Meaning"},
    {kArvoUiSoftwareVersion,    "Software Version"},
    {kArvoUiHardwareVersion,    "Hardware Version"},
    {kArvoUiApplicationNumber,  "Application Number"},
    {kArvoUiApplicationVersion, "Application Version"},
    {kArvoUiDate,               "Date"},
};
// clang-format on

struct SSelectFirmwareView {
    ArvoUiSelectFirmwareModel* model;
    GtkWidget* list = nullptr;
    // Sized from k_Fields, so both grow together; the slots are null until BuildDialog fills them,
    // and ShowFields must not run before that.
    GtkWidget* fields[sizeof k_Fields / sizeof k_Fields[0]] = {};
};

void ShowFields(SSelectFirmwareView& view)
{
    for (size_t i = 0; i < sizeof k_Fields / sizeof k_Fields[0]; ++i) {
        const char* text = view.model->fieldText(view.model->context, k_Fields[i].field);
        // The entry needs a string, so a null text from the model empties the field.
        gtk_entry_set_text(GTK_ENTRY(view.fields[i]), text != nullptr ? text : "");
    }
}

void OnListChanged(GtkComboBox* list, gpointer data)
{
    auto& view = *static_cast<SSelectFirmwareView*>(data);
    // The model has to take the position first, since fieldText is asked without one.
    view.model->selectEntry(view.model->context, gtk_combo_box_get_active(list));
    ShowFields(view);
}

void OnReadMe(void* data)
{
    auto& view = *static_cast<SSelectFirmwareView*>(data);
    view.model->readMe(view.model->context);
}

GtkWidget* BuildDialog(SSelectFirmwareView& view)
{
    GtkWidget* dialog = gtk_dialog_new_with_buttons(view.model->caption, nullptr, GTK_DIALOG_MODAL, "_ReadMe",
                                                    k_ReadMeResponse, "_OK", GTK_RESPONSE_OK, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, nullptr);
    OpenOverOwner(dialog);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    gtk_window_set_default_size(GTK_WINDOW(dialog), 420, 0);
    GtkWidget* frame = gtk_frame_new("Select one of the following Firmware");
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 8);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 8);
    gtk_container_add(GTK_CONTAINER(frame), grid);
    SetTemplateMargins(dialog);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), frame, TRUE, TRUE, 0);

    GtkWidget* caption = gtk_label_new("Firmware");
    gtk_widget_set_halign(caption, GTK_ALIGN_START);
    view.list = gtk_combo_box_text_new();
    const int count = view.model->entryCount(view.model->context);
    for (int i = 0; i < count; ++i)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(view.list), view.model->entryText(view.model->context, i));
    gtk_grid_attach(GTK_GRID(grid), caption, 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), view.list, 1, 0, 1, 1);
    for (size_t i = 0; i < sizeof k_Fields / sizeof k_Fields[0]; ++i)
        view.fields[i] = AddField(GTK_GRID(grid), static_cast<int>(i) + 1, k_Fields[i].label);

    // Set before "changed" is connected, so the starting selection is not reported back as a
    // choice; the fields are therefore filled by a direct call.
    gtk_combo_box_set_active(GTK_COMBO_BOX(view.list), view.model->selection(view.model->context));
    ShowFields(view);
    g_signal_connect(view.list, "changed", G_CALLBACK(OnListChanged), &view);
    EnterPressesDefault(dialog);
    // Running the dialog shows the window and its buttons, not what was packed into it.
    gtk_widget_show_all(frame);
    return dialog;
}

}  // namespace

}  // namespace arvo::ui

namespace {

// Runs on the UI thread.
int ShowSelectFirmware(ArvoUiSelectFirmwareModel* model)
{
    using namespace arvo::ui;
    // Failing to start answers 2, the same value as Cancel.
    if (model == nullptr || !EnsureGtk())
        return 2;
    SSelectFirmwareView view{model};
    GtkWidget* dialog = BuildDialog(view);
    const int response = RunDialog(GTK_DIALOG(dialog), k_ReadMeResponse, OnReadMe, &view);
    DestroyDialog(dialog);
    return response == GTK_RESPONSE_OK ? 1 : 2;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_SelectFirmware(ArvoUiSelectFirmwareModel* model)
{
    // The lambda carries only the pointer, so the model has to stay valid until the dialog has
    // ended.
    return arvo::ui::RunOnUiThread([model] { return ShowSelectFirmware(model); });
}
