// src/ui/gtk/DialogView.cpp
// The GTK view of the library's dialog models: labels, drop-down lists, edit fields and buttons
// at the model's places (dialog units turned into pixels of the dialog's font); every choice goes
// to the model, and the lists are read again afterwards, since one choice refills others.

#include "ui/GtkViewSupport.h"
#include "ui/UiViewInterface.h"

#include <map>
#include <string>

namespace arvo::ui {

namespace {

struct SDialogView {
    ArvoUiDialogModel* model;
    GtkWidget* dialog;
    std::map<int, GtkWidget*> combos;
    std::map<int, GtkWidget*> edits;
    bool refreshing = false;
};

// Whether the list holds exactly the model's entries of the list `id`, in its order.
bool HoldsEntries(GtkComboBox* combo, const ArvoUiDialogModel& model, int id)
{
    GtkTreeModel* entries = gtk_combo_box_get_model(combo);
    const int count = model.entryCount(model.context, id);
    if (gtk_tree_model_iter_n_children(entries, nullptr) != count)
        return false;
    GtkTreeIter row;
    for (int position = 0; position < count; ++position) {
        gchar* text = nullptr;
        if (!gtk_tree_model_iter_nth_child(entries, &row, nullptr, position))
            return false;
        gtk_tree_model_get(entries, &row, 0, &text, -1);  // a text list's column 0 is the text
        const char* entry = model.entryText(model.context, id, position);
        const bool same = text != nullptr && entry != nullptr && std::string(text) == entry;
        g_free(text);
        if (!same)
            return false;
    }
    return true;
}

// Reads the lists and fields again after a choice. Only a list whose entries changed is refilled,
// and only a selection that changed is set: refilling the list the user just chose in (or the one
// with the focus) would take the keyboard focus away from where the user left it.
void Refresh(SDialogView& view)
{
    ArvoUiDialogModel& model = *view.model;
    view.refreshing = true;
    for (const auto& [id, widget] : view.combos) {
        GtkComboBox* combo = GTK_COMBO_BOX(widget);
        if (!HoldsEntries(combo, model, id)) {
            gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(widget));
            const int count = model.entryCount(model.context, id);
            for (int position = 0; position < count; ++position)
                gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(widget), model.entryText(model.context, id, position));
        }
        const int selection = model.selection(model.context, id);
        if (gtk_combo_box_get_active(combo) != selection)
            gtk_combo_box_set_active(combo, selection);
    }
    ForEachItemWidget(model, view.edits, [](const ArvoUiItem& item, GtkWidget* edit) {
        if (item.kind == 5 && std::string(gtk_entry_get_text(GTK_ENTRY(edit))) != item.text)
            gtk_entry_set_text(GTK_ENTRY(edit), item.text);
    });
    view.refreshing = false;
    if (model.done(model.context) != 0)
        gtk_dialog_response(GTK_DIALOG(view.dialog), GTK_RESPONSE_ACCEPT);
}

int IdOf(gpointer widget)
{
    return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "arvo-id"));
}

void OnChanged(GtkComboBox* combo, gpointer data)
{
    auto& view = *static_cast<SDialogView*>(data);
    if (view.refreshing)
        return;
    view.model->select(view.model->context, IdOf(combo), gtk_combo_box_get_active(combo));
    Refresh(view);
}

void OnEdited(GtkEditable* edit, gpointer data)
{
    auto& view = *static_cast<SDialogView*>(data);
    if (!view.refreshing)
        view.model->editChanged(view.model->context, IdOf(edit), gtk_entry_get_text(GTK_ENTRY(edit)));
}

gboolean OnFocusOut(GtkWidget* edit, GdkEvent*, gpointer data)
{
    auto& view = *static_cast<SDialogView*>(data);
    view.model->killFocus(view.model->context, IdOf(edit));
    Refresh(view);
    return FALSE;
}

void OnButton(GtkButton* button, gpointer data)
{
    auto& view = *static_cast<SDialogView*>(data);
    view.model->command(view.model->context, IdOf(button));
    Refresh(view);
}

GtkWidget* BuildControl(SDialogView& view, const ArvoUiItem& item)
{
    GtkWidget* widget = nullptr;
    switch (item.kind) {
    case 0:
        widget = gtk_button_new_with_mnemonic(GtkMnemonic(item.text).c_str());
        g_signal_connect(widget, "clicked", G_CALLBACK(OnButton), &view);
        break;
    case 4:
        widget = gtk_combo_box_text_new();
        MakeCompact(widget);
        g_signal_connect(widget, "changed", G_CALLBACK(OnChanged), &view);
        view.combos[item.id] = widget;
        break;
    case 5:
        widget = gtk_entry_new();
        MakeCompact(widget);
        gtk_entry_set_activates_default(GTK_ENTRY(widget), TRUE);  // Enter presses the default button
        gtk_entry_set_width_chars(GTK_ENTRY(widget), 1);  // as wide as its slot, not GTK's 20 characters
        g_signal_connect(widget, "changed", G_CALLBACK(OnEdited), &view);
        g_signal_connect(widget, "focus-out-event", G_CALLBACK(OnFocusOut), &view);
        view.edits[item.id] = widget;
        break;
    default:
        widget = gtk_label_new_with_mnemonic(GtkMnemonic(item.text).c_str());
        gtk_label_set_xalign(GTK_LABEL(widget), 0.0f);
        break;
    }
    g_object_set_data(G_OBJECT(widget), "arvo-id", GINT_TO_POINTER(item.id));
    return widget;
}

}  // namespace

}  // namespace arvo::ui

namespace {

// Runs on the UI thread.
int ShowDialog(ArvoUiDialogModel* model)
{
    using namespace arvo::ui;
    if (model == nullptr || !EnsureGtk())
        return 0;
    const STemplateWindow window = NewTemplateWindow(model->caption, model->width, model->height);
    SDialogView view{model, window.dialog, {}, {}};
    GtkWidget* dialog = view.dialog;
    GtkWidget* defaultButton = nullptr;
    ForEachModelItem(*model, [&](const ArvoUiItem& item) {
        GtkWidget* widget = BuildControl(view, item);
        // A list's height is that of its dropped-down part; the closed list is one line high.
        ArvoUiItem place = item;
        place.height = item.kind == 4 ? 12 : item.height;
        PutTemplateControl(window, widget, place, item.kind == 1);
        if (item.kind == 0 && item.isDefault != 0)
            defaultButton = widget;
    });
    Refresh(view);
    EnterPressesDefault(dialog);
    gtk_widget_show_all(dialog);
    if (defaultButton != nullptr) {
        gtk_widget_set_can_default(defaultButton, TRUE);
        gtk_widget_grab_default(defaultButton);
    }
    // One Escape or close-box click cancels; a model that refuses to end keeps the dialog shown.
    while (model->done(model->context) == 0) {
        if (RunDialog(GTK_DIALOG(dialog), 0, nullptr, nullptr) != GTK_RESPONSE_DELETE_EVENT)
            break;
        model->command(model->context, 2);
    }
    DestroyDialog(dialog);
    return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_Dialog(ArvoUiDialogModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return ShowDialog(model); });
}
