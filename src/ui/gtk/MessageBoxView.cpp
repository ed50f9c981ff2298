// src/ui/gtk/MessageBoxView.cpp
// The GTK view of the library's message box: the controls where the template placed them,
// a one-second timer for the count-downs, Ctrl+C copying the box's text, Escape and Close as the
// box's command 2. The system-modal hand styles show a stock message dialog instead.

#include "ui/GtkViewSupport.h"
#include "ui/UiViewInterface.h"

#include <algorithm>
#include <map>
#include <string>

namespace arvo::ui {

namespace {

struct SMessageBoxView {
    ArvoUiMessageBoxModel* model;
    GtkWidget* dialog;
    std::map<int, GtkWidget*> buttons;
};

const char* IconName(int kind)
{
    switch (kind) {
    case 1:
        return "dialog-error";
    case 2:
        return "dialog-question";
    case 3:
        return "dialog-warning";
    case 4:
        return "dialog-information";
    default:
        return nullptr;
    }
}

// Tells the window manager through the window's hints whether the box can be closed: the
// functions it may offer named one by one (moving only, for a box that cannot close), as some
// window managers take GTK's "all but closing" for "all".
void HintClosable(GtkWidget* dialog)
{
    if (GdkWindow* shown = gtk_widget_get_window(dialog); shown != nullptr)
        gdk_window_set_functions(shown, gtk_window_get_deletable(GTK_WINDOW(dialog)) ? GDK_FUNC_ALL : GDK_FUNC_MOVE);
}

// Whether the box offers its close box; said as the box is realized (before it is mapped, so that
// it is never drawn with one it should not have), and again whenever it changes.
void SetClosable(GtkWidget* dialog, bool closable)
{
    if (g_object_get_data(G_OBJECT(dialog), "arvo-close-hint") == nullptr) {
        g_object_set_data(G_OBJECT(dialog), "arvo-close-hint", GINT_TO_POINTER(1));
        g_signal_connect_after(dialog, "realize", G_CALLBACK(+[](GtkWidget* realized, gpointer) { HintClosable(realized); }),
                               nullptr);
    }
    gtk_window_set_deletable(GTK_WINDOW(dialog), closable);
    HintClosable(dialog);
}

// Button texts and states, title and Close follow the model after every report.
void Refresh(SMessageBoxView& view)
{
    ArvoUiMessageBoxModel& model = *view.model;
    ForEachItemWidget(model, view.buttons, [](const ArvoUiItem& item, GtkWidget* button) {
        if (item.kind != 0)
            return;
        gtk_button_set_label(GTK_BUTTON(button), GtkMnemonic(item.text).c_str());
        gtk_widget_set_sensitive(button, item.enabled != 0);
    });
    gtk_window_set_title(GTK_WINDOW(view.dialog), model.title(model.context));
    const bool closable = model.closeEnabled(model.context) != 0;
    if (closable != (gtk_window_get_deletable(GTK_WINDOW(view.dialog)) != FALSE))
        SetClosable(view.dialog, closable);
    if (model.done(model.context) != 0)
        gtk_dialog_response(GTK_DIALOG(view.dialog), GTK_RESPONSE_ACCEPT);
}

void OnButton(GtkButton* button, gpointer data)
{
    auto& view = *static_cast<SMessageBoxView*>(data);
    const int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "arvo-id"));
    view.model->command(view.model->context, id);
    Refresh(view);
}

void OnToggled(GtkToggleButton* box, gpointer data)
{
    auto& view = *static_cast<SMessageBoxView*>(data);
    view.model->setChecked(view.model->context, gtk_toggle_button_get_active(box) ? 1 : 0);
}

gboolean OnSecond(gpointer data)
{
    auto& view = *static_cast<SMessageBoxView*>(data);
    view.model->timer(view.model->context, 1);
    view.model->timer(view.model->context, 2);
    Refresh(view);
    return G_SOURCE_CONTINUE;
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data)
{
    auto& view = *static_cast<SMessageBoxView*>(data);
    if ((event->state & GDK_CONTROL_MASK) != 0 && (event->keyval == GDK_KEY_c || event->keyval == GDK_KEY_C)) {
        gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), view.model->clipboardText(view.model->context),
                               -1);
        return TRUE;
    }
    return FALSE;
}

gboolean OnClick(GtkWidget*, GdkEventButton* event, gpointer data)
{
    auto& view = *static_cast<SMessageBoxView*>(data);
    if (event->button == 1) {
        view.model->click(view.model->context);
        Refresh(view);
    }
    return FALSE;
}

GtkWidget* BuildControls(SMessageBoxView& view, GtkWidget* fixed)
{
    ArvoUiMessageBoxModel& model = *view.model;
    GtkWidget* focus = nullptr;
    ForEachModelItem(model, [&](const ArvoUiItem& item) {
        GtkWidget* widget = nullptr;
        switch (item.kind) {
        case 0:
            widget = gtk_button_new_with_mnemonic(GtkMnemonic(item.text).c_str());
            g_object_set_data(G_OBJECT(widget), "arvo-id", GINT_TO_POINTER(item.id));
            g_signal_connect(widget, "clicked", G_CALLBACK(OnButton), &view);
            // Drawn as the default while it has the focus, as Enter then presses it; the box's
            // default button is drawn so while the focus is elsewhere.
            gtk_widget_set_can_default(widget, TRUE);
            gtk_widget_set_receives_default(widget, TRUE);
            view.buttons[item.id] = widget;
            if (item.isDefault != 0)
                focus = widget;
            break;
        case 1:
            widget = gtk_label_new(item.text);
            gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
            gtk_label_set_xalign(GTK_LABEL(widget), 0.0f);
            gtk_label_set_yalign(GTK_LABEL(widget), 0.0f);
            break;
        case 2:
            widget = gtk_check_button_new_with_label(item.text);
            g_signal_connect(widget, "toggled", G_CALLBACK(OnToggled), &view);
            break;
        default:
            widget = gtk_image_new_from_icon_name(IconName(model.iconKind), GTK_ICON_SIZE_DIALOG);
            gtk_image_set_pixel_size(GTK_IMAGE(widget), std::min(item.width, item.height));  // fits its slot
            break;
        }
        gtk_widget_set_sensitive(widget, item.enabled != 0);
        PlaceInSlot(fixed, widget, item.x, item.y, item.width, item.height);
    });
    return focus;
}

GtkMessageType MessageType(int iconKind)
{
    switch (iconKind) {
    case 1:
        return GTK_MESSAGE_ERROR;
    case 2:
        return GTK_MESSAGE_QUESTION;
    case 3:
        return GTK_MESSAGE_WARNING;
    case 4:
        return GTK_MESSAGE_INFO;
    default:
        return GTK_MESSAGE_OTHER;
    }
}

// The plain system box of the system-modal hand styles: a stock message dialog with the box's
// message and buttons; a button answers its identifier.
void ShowSystemBox(ArvoUiMessageBoxModel& model)
{
    std::string message;
    ForEachModelItem(model, [&message](const ArvoUiItem& item) {
        if (item.kind == 1)
            message = item.text;
    });
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, MessageType(model.iconKind),
                                               GTK_BUTTONS_NONE, "%s", message.c_str());
    OpenOverOwner(dialog);
    gtk_window_set_title(GTK_WINDOW(dialog), model.title(model.context));
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    ForEachModelItem(model, [dialog](const ArvoUiItem& item) {
        if (item.kind != 0)
            return;
        GtkWidget* button = gtk_dialog_add_button(GTK_DIALOG(dialog), GtkMnemonic(item.text).c_str(), item.id);
        gtk_widget_set_receives_default(button, TRUE);  // drawn as the default while Enter presses it
        if (item.isDefault != 0)
            gtk_dialog_set_default_response(GTK_DIALOG(dialog), item.id);
    });
    SetClosable(dialog, model.closeEnabled(model.context) != 0);
    for (;;) {
        const int response = RunDialog(GTK_DIALOG(dialog), 0, nullptr, nullptr);
        if (response > 0)
            model.command(model.context, response);
        else if (response == GTK_RESPONSE_DELETE_EVENT)
            model.command(model.context, 2);  // Escape or Close
        else
            break;
        if (model.done(model.context) != 0)
            break;
    }
    DestroyDialog(dialog);
}

}  // namespace

}  // namespace arvo::ui

namespace {

// Runs on the UI thread.
int ShowMessageBox(ArvoUiMessageBoxModel* model)
{
    using namespace arvo::ui;
    if (model == nullptr || !EnsureGtk())
        return 0;
    if (model->systemBox != 0) {
        ShowSystemBox(*model);
        return 1;
    }
    SMessageBoxView view{model, gtk_dialog_new(), {}};
    GtkWidget* dialog = view.dialog;
    OpenOverOwner(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_set_size_request(fixed, model->width, model->height);
    GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_container_set_border_width(GTK_CONTAINER(area), 0);
    gtk_box_pack_start(GTK_BOX(area), fixed, TRUE, TRUE, 0);
    GtkWidget* focus = BuildControls(view, fixed);
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(OnKey), &view);
    gtk_widget_add_events(dialog, GDK_BUTTON_PRESS_MASK);
    g_signal_connect(dialog, "button-press-event", G_CALLBACK(OnClick), &view);
    const guint timer = g_timeout_add_seconds(1, OnSecond, &view);
    Refresh(view);  // the close box as the model has it, told as the window is realized
    gtk_widget_show_all(dialog);
    if (focus != nullptr) {
        gtk_widget_grab_default(focus);
        gtk_widget_grab_focus(focus);
    }
    for (;;) {
        const int response = RunDialog(GTK_DIALOG(dialog), 0, nullptr, nullptr);
        if (model->done(model->context) != 0 || response != GTK_RESPONSE_DELETE_EVENT)
            break;
        model->command(model->context, 2);  // Escape or Close
        if (model->done(model->context) != 0)
            break;
    }
    g_source_remove(timer);
    DestroyDialog(dialog);
    return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_MessageBox(ArvoUiMessageBoxModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return ShowMessageBox(model); });
}

extern "C" __attribute__((visibility("default"))) int ArvoUi_MeasureMessageText(const char* text, int limit, int* width,
                                                                              int* height, int* baseX, int* baseY)
{
    if (text == nullptr || width == nullptr || height == nullptr || baseX == nullptr || baseY == nullptr)
        return 0;
    return arvo::ui::RunOnUiThread([=] {
        // A label as the box's message is one: its font, broken at words.
        GtkWidget* label = GTK_WIDGET(g_object_ref_sink(gtk_label_new(nullptr)));
        const arvo::ui::SDialogUnits units = arvo::ui::DialogUnitsOf(label);
        PangoLayout* layout = gtk_widget_create_pango_layout(label, text);
        if (limit > 0) {
            pango_layout_set_width(layout, limit * PANGO_SCALE);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        }
        pango_layout_get_pixel_size(layout, width, height);
        g_object_unref(layout);
        g_object_unref(label);
        *baseX = units.averageCharWidth;
        *baseY = units.fontHeight;
        return 1;
    });
}
