// src/ui/FolderChooserView.cpp
// The GTK view of the folder chooser.

#include "ui/GtkViewSupport.h"
#include "ui/UiViewInterface.h"

#include <string>

namespace arvo::ui {

namespace {

// Ties the GTK dialog to the model for one run: selection changes go to the model, whose answer
// sets the status text and the OK button. It lives on the stack of ShowChooseFolder, and the
// signal handler holds its address, so the dialog must not outlive it.
struct SFolderView {
    ArvoUiFolderModel* model;
    GtkWidget* dialog = nullptr;
    GtkWidget* status = nullptr;
};

void OnSelectionChanged(GtkFileChooser* chooser, gpointer data)
{
    auto& view = *static_cast<SFolderView*>(data);
    // Null when the selection has no local path; the model then gets an empty string. The returned
    // string is ours to free.
    gchar* path = gtk_file_chooser_get_filename(chooser);
    // Zeroed, so a model that writes no status clears the previous text.
    char status[260] = {};
    const int allowed = view.model->selChanged(view.model->context, path != nullptr ? path : "", status, sizeof status);
    g_free(path);
    // Null without a status line; the model is still asked, because its answer also enables OK.
    if (view.status != nullptr)
        gtk_label_set_text(GTK_LABEL(view.status), status);
    gtk_dialog_set_response_sensitive(GTK_DIALOG(view.dialog), GTK_RESPONSE_ACCEPT, allowed != 0);
}

GtkWidget* BuildDialog(SFolderView& view)
{
    const char* title = view.model->title != nullptr && *view.model->title != 0 ? view.model->title : "Browse for Folder";
    view.dialog = gtk_file_chooser_dialog_new(title, nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Cancel",
                                              GTK_RESPONSE_CANCEL, "_OK", GTK_RESPONSE_ACCEPT, nullptr);
    OpenChooserOverOwner(view.dialog);
    gtk_file_chooser_set_create_folders(GTK_FILE_CHOOSER(view.dialog), FALSE);
    GtkWidget* extra = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    gtk_box_pack_start(GTK_BOX(extra), gtk_label_new(view.model->banner), FALSE, FALSE, 0);
    if (view.model->statusLine != 0) {
        view.status = gtk_label_new("");
        gtk_box_pack_start(GTK_BOX(extra), view.status, FALSE, FALSE, 0);
    }
    gtk_file_chooser_set_extra_widget(GTK_FILE_CHOOSER(view.dialog), extra);
    if (view.model->initialSelection != nullptr && *view.model->initialSelection != 0)
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(view.dialog), view.model->initialSelection);
    g_signal_connect(view.dialog, "selection-changed", G_CALLBACK(OnSelectionChanged), &view);
    return view.dialog;
}

}  // namespace

}  // namespace arvo::ui

namespace {

// Runs on the UI thread.
int ShowChooseFolder(ArvoUiFolderModel* model)
{
    using namespace arvo::ui;
    if (model == nullptr || !EnsureGtk())
        return 0;
    SFolderView view{model};
    GtkWidget* dialog = BuildDialog(view);
    const int response = RunDialog(GTK_DIALOG(dialog), 0, nullptr, nullptr);
    int chosen = 0;
    if (response == GTK_RESPONSE_ACCEPT) {
        gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        // An accepted dialog without a local path returns 0, just as a cancelled one does.
        if (path != nullptr) {
            // The path is freed right after this call, so the model has to copy what it keeps.
            model->setResult(model->context, path);
            chosen = 1;
        }
        g_free(path);
    }
    DestroyDialog(dialog);
    return chosen;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_ChooseFolder(ArvoUiFolderModel* model)
{
    // Capturing the bare pointer is enough, as RunOnUiThread blocks until the work has finished or
    // been given up; in the latter case it returns 0.
    return arvo::ui::RunOnUiThread([model] { return ShowChooseFolder(model); });
}
