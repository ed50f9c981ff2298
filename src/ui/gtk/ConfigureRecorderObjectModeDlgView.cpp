// src/ui/gtk/ConfigureRecorderObjectModeDlgView.cpp
// The GTK view of the recorder configuration dialog: the controls of its template at their
// places (dialog units turned into pixels of the dialog's font); every action goes to the model,
// and afterwards every control is set again from the model, since one action changes others
// (the sampling values, the trigger time, a refused channel box).

#include "ui/ConfigureRecorderDlgViewInterface.h"
#include "ui/GtkViewSupport.h"

#include <map>
#include <string>
#include <vector>

namespace arvo::ui {

namespace {

// Builds one widget per model item, then lets the model decide everything: a handler reports the
// user's action under the control's id, and Refresh writes the model's state back into the
// widgets. Setting widgets emits the same signals as the user does, so a flag mutes the change
// handlers meanwhile. Typing is the exception, reported without a refresh until the field loses
// the focus. Once the model says it is done, Refresh sends the dialog a response, which brings
// control back to the loop in ShowConfigureRecorder. The view struct lives on that function's
// stack, so the dialog must be destroyed before it returns.
constexpr int k_MaxTicks = 8;

// These values arrive in ArvoUiItem::kind and must match what the model sends. A kind that is not
// listed, such as 3 or 8, is built as a label by BuildControl's default branch.
enum Kind : int {
    kButton = 0,
    kLabel = 1,
    kCheckBox = 2,
    kList = 4,
    kEdit = 5,
    kRadio = 6,
    kGroup = 7,
    kPushBox = 9,
    kTrackbar = 10,
    kCombo = 11,
    kReadOnlyEdit = 12,
};

struct SConfigureView {
    ArvoUiConfigureRecorderModel* model = nullptr;
    GtkWidget* dialog = nullptr;
    std::map<int, GtkWidget*> widgets;  // by control id
    GtkWidget* radioGroup = nullptr;  // the first radio button of the group being built
    // Set while Refresh writes to the widgets. The click, toggle and change handlers return at
    // once then; the focus and slider handlers do not look at it.
    bool refreshing = false;
};

// Reads the id BuildControl stored on the widget; one without it would read as 0.
int IdOf(gpointer widget)
{
    return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "arvo-id"));
}

// Leaves an entry alone that already shows the text, so the cursor and selection survive a
// refresh. The text must not be null, since it is compared as a string.
void SetEntryText(GtkWidget* entry, const char* text)
{
    if (std::string(gtk_entry_get_text(GTK_ENTRY(entry))) != text)
        gtk_entry_set_text(GTK_ENTRY(entry), text);
}

// Rebuilds the rows from nothing, which emits "changed" along the way, so it may run only while
// refreshing is set.
void RefreshList(SConfigureView& view, int id, GtkWidget* widget, const char* text)
{
    ArvoUiConfigureRecorderModel& model = *view.model;
    GtkComboBoxText* combo = GTK_COMBO_BOX_TEXT(widget);
    gtk_combo_box_text_remove_all(combo);
    const int count = model.entryCount(model.context, id);
    for (int position = 0; position < count; ++position)
        gtk_combo_box_text_append_text(combo, model.entryText(model.context, id, position));
    const int selection = model.selection(model.context, id);
    gtk_combo_box_set_active(GTK_COMBO_BOX(combo), selection);
    // An active row brings its own text into the entry. With a selection of -1 no row does, so a
    // freely typed value is written from the item's text.
    if (selection < 0 && gtk_combo_box_get_has_entry(GTK_COMBO_BOX(combo)))
        SetEntryText(gtk_bin_get_child(GTK_BIN(combo)), text);
}

void RefreshTrackbar(SConfigureView& view, GtkWidget* widget)
{
    ArvoUiConfigureRecorderModel& model = *view.model;
    int maximum = 0, position = 0;
    int ticks[k_MaxTicks] = {};
    // The model is told how many ticks fit and must answer no more, as the loop below reads that
    // many.
    const int count = model.trackbar(model.context, &maximum, &position, ticks, k_MaxTicks);
    GtkScale* scale = GTK_SCALE(widget);
    // A maximum of 0 or less becomes 1, so the scale never gets an empty or inverted range.
    gtk_range_set_range(GTK_RANGE(scale), 0, maximum > 0 ? maximum : 1);
    gtk_scale_clear_marks(scale);
    for (int tick = 0; tick < count; ++tick)
        gtk_scale_add_mark(scale, ticks[tick], GTK_POS_BOTTOM, nullptr);
    // Comes after the range, because GTK clamps the value to it: position 5 set while the range
    // was still 0 to 1 would end up at 1.
    gtk_range_set_value(GTK_RANGE(scale), position);
}

// Runs once from the idle queue. If the dialog was destroyed in the meantime, the widget is still
// referenced but no longer realized, and nothing happens.
gboolean GrabFocus(gpointer data)
{
    if (gtk_widget_get_realized(GTK_WIDGET(data)))
        gtk_widget_grab_focus(GTK_WIDGET(data));
    return G_SOURCE_REMOVE;
}

// Sets the widgets with signals muted, then handles the focus request and the end of the dialog.
// Buttons, labels and group boxes only change sensitivity and visibility here; their texts stay as
// built.
void Refresh(SConfigureView& view)
{
    ArvoUiConfigureRecorderModel& model = *view.model;
    view.refreshing = true;
    ForEachItemWidget(model, view.widgets, [&](const ArvoUiItem& item, GtkWidget* widget) {
        gtk_widget_set_sensitive(widget, item.enabled != 0);
        gtk_widget_set_visible(widget, model.visible(model.context, item.id) != 0);
        switch (item.kind) {
        case kCheckBox:
        case kRadio:
        case kPushBox:
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), model.checked(model.context, item.id) != 0);
            if (item.kind == kPushBox)
                gtk_label_set_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(widget))), item.text);
            break;
        case kList:
        case kCombo:
            RefreshList(view, item.id, widget, item.text);
            break;
        case kEdit:
        case kReadOnlyEdit:
            SetEntryText(widget, item.text);
            break;
        case kTrackbar:
            RefreshTrackbar(view, widget);
            break;
        default:
            break;
        }
    });
    view.refreshing = false;
    // An id that no widget has, means that the focus stays where it is.
    const auto focus = view.widgets.find(model.focus(model.context));
    if (focus != view.widgets.end())
        // Not inside the focus change that asked for it; the reference outlives a closed dialog.
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, GrabFocus, g_object_ref(focus->second), g_object_unref);
    // The response only ends the current run; the loop in ShowConfigureRecorder asks the model
    // itself and does not go by ACCEPT.
    if (model.done(model.context) != 0)
        gtk_dialog_response(GTK_DIALOG(view.dialog), GTK_RESPONSE_ACCEPT);
}

SConfigureView& ViewOf(gpointer data)
{
    return *static_cast<SConfigureView*>(data);
}

void OnClicked(GtkButton* button, gpointer data)
{
    SConfigureView& view = ViewOf(data);
    if (view.refreshing)
        return;
    view.model->click(view.model->context, IdOf(button));
    Refresh(view);
}

// GTK has already flipped the button when this runs. The refresh afterwards sets it to the model's
// answer, so a tick the model refuses goes off again.
void OnToggled(GtkToggleButton* button, gpointer data)
{
    SConfigureView& view = ViewOf(data);
    if (view.refreshing)
        return;
    // A radio button reports only when it comes on; the model unchecks its partner.
    if (GTK_IS_RADIO_BUTTON(button) && !gtk_toggle_button_get_active(button)) {
        Refresh(view);
        return;
    }
    view.model->click(view.model->context, IdOf(button));
    Refresh(view);
}

void OnChanged(GtkComboBox* combo, gpointer data)
{
    SConfigureView& view = ViewOf(data);
    if (view.refreshing)
        return;
    const int active = gtk_combo_box_get_active(combo);
    // Typing in a combo's entry also emits "changed", but with no active row (-1). The text is
    // then passed on without a refresh, which would rebuild the rows while the user types.
    if (active >= 0) {
        view.model->select(view.model->context, IdOf(combo), active);
        Refresh(view);
    } else if (gtk_combo_box_get_has_entry(combo)) {
        view.model->editChanged(view.model->context, IdOf(combo),
                                gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(combo)))));
    }
}

void OnEdited(GtkEditable* edit, gpointer data)
{
    SConfigureView& view = ViewOf(data);
    if (!view.refreshing)
        view.model->editChanged(view.model->context, IdOf(edit), gtk_entry_get_text(GTK_ENTRY(edit)));
}

// For a combo the widget is its inner entry. Returning FALSE lets GTK's own focus handling run,
// which an entry needs.
gboolean OnFocusOut(GtkWidget* widget, GdkEvent*, gpointer data)
{
    SConfigureView& view = ViewOf(data);
    view.model->killFocus(view.model->context, IdOf(widget));
    Refresh(view);
    return FALSE;
}

// Reports on releasing the mouse button or a key, not during the drag. The cast drops the
// fraction, so 3.7 is reported as 3, and the refresh then moves the slider to the model's
// position.
gboolean OnTrackEnded(GtkWidget* widget, GdkEvent*, gpointer data)
{
    SConfigureView& view = ViewOf(data);
    view.model->endTrack(view.model->context, static_cast<int>(gtk_range_get_value(GTK_RANGE(widget))));
    Refresh(view);
    return FALSE;
}

GtkWidget* BuildControl(SConfigureView& view, const ArvoUiItem& item)
{
    GtkWidget* widget = nullptr;
    switch (item.kind) {
    case kButton:
        widget = gtk_button_new_with_mnemonic(GtkMnemonic(item.text).c_str());
        g_signal_connect(widget, "clicked", G_CALLBACK(OnClicked), &view);
        break;
    case kCheckBox:
        widget = gtk_check_button_new_with_label(item.text);
        g_signal_connect(widget, "toggled", G_CALLBACK(OnToggled), &view);
        break;
    case kRadio:
        // isDefault marks the first radio button of a group: flags 1, 0, 1, 0 give two groups of
        // two. This depends on the items coming in the model's order.
        widget = item.isDefault != 0 || view.radioGroup == nullptr
                     ? gtk_radio_button_new_with_label(nullptr, item.text)
                     : gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(view.radioGroup), item.text);
        if (item.isDefault != 0)
            view.radioGroup = widget;
        g_signal_connect(widget, "toggled", G_CALLBACK(OnToggled), &view);
        break;
    case kPushBox: {
        widget = gtk_toggle_button_new_with_label(item.text);
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
        gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
        g_signal_connect(widget, "toggled", G_CALLBACK(OnToggled), &view);
        break;
    }
    case kList:
    case kCombo:
        widget = item.kind == kCombo ? gtk_combo_box_text_new_with_entry() : gtk_combo_box_text_new();
        MakeCompact(widget);
        g_signal_connect(widget, "changed", G_CALLBACK(OnChanged), &view);
        if (item.kind == kCombo) {
            GtkWidget* entry = gtk_bin_get_child(GTK_BIN(widget));
            gtk_entry_set_width_chars(GTK_ENTRY(entry), 1);
            // Focus events come from the inner entry, not the combo, so it needs the id too.
            g_object_set_data(G_OBJECT(entry), "arvo-id", GINT_TO_POINTER(item.id));
            g_signal_connect(entry, "focus-out-event", G_CALLBACK(OnFocusOut), &view);
        }
        break;
    case kEdit:
    case kReadOnlyEdit:
        widget = gtk_entry_new();
        MakeCompact(widget);
        gtk_entry_set_width_chars(GTK_ENTRY(widget), 1);  // as narrow as the template has it
        if (item.kind == kReadOnlyEdit) {
            gtk_editable_set_editable(GTK_EDITABLE(widget), FALSE);
            gtk_widget_set_can_focus(widget, FALSE);
        } else {
            g_signal_connect(widget, "changed", G_CALLBACK(OnEdited), &view);
            g_signal_connect(widget, "focus-out-event", G_CALLBACK(OnFocusOut), &view);
        }
        break;
    case kTrackbar:
        widget = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, 1, 1);
        gtk_scale_set_draw_value(GTK_SCALE(widget), FALSE);
        g_signal_connect(widget, "button-release-event", G_CALLBACK(OnTrackEnded), &view);
        g_signal_connect(widget, "key-release-event", G_CALLBACK(OnTrackEnded), &view);
        break;
    case kGroup:
        // A null label gives a frame without a caption; the text itself must not be null, as its
        // first character is read.
        widget = gtk_frame_new(*item.text != 0 ? item.text : nullptr);
        break;
    default:
        widget = gtk_label_new(item.text);
        gtk_label_set_xalign(GTK_LABEL(widget), 0.0f);
        break;
    }
    g_object_set_data(G_OBJECT(widget), "arvo-id", GINT_TO_POINTER(item.id));
    return widget;
}

// Runs on the UI thread.
int ShowConfigureRecorder(ArvoUiConfigureRecorderModel* model)
{
    if (model == nullptr || !EnsureGtk())
        return 0;
    SConfigureView view;
    view.model = model;
    const STemplateWindow window = NewTemplateWindow(model->caption, model->width, model->height);
    view.dialog = window.dialog;

    // Group boxes first, so that the controls inside them are drawn over them.
    GtkWidget* defaultButton = nullptr;
    for (const bool groups : {true, false}) {
        ForEachModelItem(*model, [&](const ArvoUiItem& item) {
            // Each pass walks all items and skips the other sort, so the order among the radio
            // buttons is kept.
            if ((item.kind == kGroup) != groups)
                return;
            GtkWidget* widget = BuildControl(view, item);
            // A list's height is that of its dropped-down part; the closed list is one line high.
            ArvoUiItem place = item;
            // In a font 16 pixels high, 12 units come to (12 * 16 + 4) / 8 = 24 pixels.
            place.height = item.kind == kList || item.kind == kCombo ? 12 : item.height;
            PutTemplateControl(window, widget, place, item.kind == kLabel);
            // Controls with a negative id stay out of the map, so Refresh does not reach them and
            // they keep the state they were built with.
            if (item.id >= 0)
                view.widgets[item.id] = widget;
            if (item.kind == kButton && item.isDefault != 0)
                defaultButton = widget;
        });
    }
    // Has to come before the flag set below, since GTK's show-all skips widgets that carry it;
    // Refresh then hides what the model does not show.
    gtk_widget_show_all(view.dialog);
    // Hidden controls stay hidden when the dialog is shown again.
    for (const auto& [id, widget] : view.widgets)
        gtk_widget_set_no_show_all(widget, TRUE);
    Refresh(view);
    if (defaultButton != nullptr) {
        // GTK accepts a widget as the default only once it is marked as able to be one.
        gtk_widget_set_can_default(defaultButton, TRUE);
        gtk_widget_grab_default(defaultButton);
    }
    for (;;) {
        const int response = RunDialog(GTK_DIALOG(view.dialog), 0, nullptr, nullptr);
        // Asked before the response is looked at, so a dialog the model has already ended gets no
        // cancel click on top. Any other response while the model is not done runs the dialog
        // again.
        if (model->done(model->context) != 0)
            break;
        if (response == GTK_RESPONSE_DELETE_EVENT || response == GTK_RESPONSE_CANCEL) {
            model->click(model->context, 2);  // Escape, Close or the end of a snapshot
            break;
        }
    }
    DestroyDialog(view.dialog);
    return 1;
}

}  // namespace

}  // namespace arvo::ui

// Answers 0 when nothing could be shown and 1 once the dialog is closed, whether accepted or
// cancelled; which of the two it was, the model learns through its clicks.
extern "C" __attribute__((visibility("default"))) int ArvoUi_ConfigureRecorder(ArvoUiConfigureRecorderModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return arvo::ui::ShowConfigureRecorder(model); });
}
