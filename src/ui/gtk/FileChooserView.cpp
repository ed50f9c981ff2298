// src/ui/gtk/FileChooserView.cpp
// The GTK view of the file chooser: a file chooser dialog with the model's filters in the model's
// order, the first one selected; the chosen path goes to the model with the filter selected then.

#include "ui/FileChooserViewInterface.h"
#include "ui/GtkViewSupport.h"

#include <string>

namespace arvo::ui {

namespace {

GtkWidget* BuildDialog(ArvoUiFileChooserModel& model)
{
    const bool save = model.save != 0;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        model.title, nullptr, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
        GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    OpenChooserOverOwner(dialog);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, save && model.overwritePrompt != 0);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    const int count = model.filterCount(model.context);
    for (int position = 0; position < count; ++position) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, model.filterText(model.context, position));
        gtk_file_filter_add_pattern(filter, model.filterPattern(model.context, position));
        g_object_set_data(G_OBJECT(filter), "arvo-position", GINT_TO_POINTER(position + 1));
        gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the filter
        if (position == 0)
            gtk_file_chooser_set_filter(chooser, filter);
    }
    if (model.initialFolder != nullptr && *model.initialFolder != 0)
        gtk_file_chooser_set_current_folder(chooser, model.initialFolder);
    if (save && model.initialName != nullptr && *model.initialName != 0)
        gtk_file_chooser_set_current_name(chooser, model.initialName);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    return dialog;
}

// The 1-based position of the filter selected, 1 when none is.
int SelectedFilter(GtkFileChooser* chooser)
{
    GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
    const int position = filter != nullptr ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(filter), "arvo-position")) : 0;
    return position > 0 ? position : 1;
}

}  // namespace

}  // namespace arvo::ui

namespace {

// Runs on the UI thread.
int ShowChooseFile(ArvoUiFileChooserModel* model)
{
    using namespace arvo::ui;
    if (model == nullptr || !EnsureGtk())
        return 0;
    GtkWidget* dialog = BuildDialog(*model);
    int chosen = 0;
    // A choice the model does not take (a completed name the user will not replace) goes back to
    // the chooser.
    while (chosen == 0 && RunDialog(GTK_DIALOG(dialog), 0, nullptr, nullptr) == GTK_RESPONSE_ACCEPT) {
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gchar* path = gtk_file_chooser_get_filename(chooser);
        if (path != nullptr)
            chosen = model->choose(model->context, path, SelectedFilter(chooser)) != 0 ? 1 : 0;
        g_free(path);
    }
    DestroyDialog(dialog);
    return chosen;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_ChooseFile(ArvoUiFileChooserModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return ShowChooseFile(model); });
}
