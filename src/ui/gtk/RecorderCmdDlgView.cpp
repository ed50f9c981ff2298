// src/ui/gtk/RecorderCmdDlgView.cpp
// The GTK view of the recorded-data dialog: the controls at the model's places in a resizable
// window, the curve list with check boxes, the plot as a drawing area showing the pixels the model
// draws (pointer events go to the model's plot), and the context menu of a right click. A timer
// lets the model handle what was posted to it and repaints what changed.

#include "ui/GtkViewSupport.h"
#include "ui/RecorderCmdDlgViewInterface.h"

#include <algorithm>
#include <map>
#include <string>

namespace arvo::ui {

namespace {

constexpr int k_PumpPeriodMs = 100;
constexpr int k_MinimumClientWidth = 400;  // pixels; smaller, the controls would overlap
constexpr int k_MinimumClientHeight = 320;
constexpr int k_ExitId = 1;        // IDOK
constexpr int k_ColumnGap = 8;     // pixels between the column's last box and Exit
constexpr int k_ExitGrowth = 8;    // pixels Exit may grow upwards at a large font

struct SRecorderView {
    ArvoUiRecorderDialogModel* model = nullptr;
    GtkWidget* dialog = nullptr;
    GtkWidget* fixed = nullptr;
    GtkWidget* plot = nullptr;
    GtkListStore* curves = nullptr;
    GtkWidget* curveList = nullptr;
    std::map<int, GtkWidget*> widgets;  // by control id
    unsigned long long shownVersion = ~0ULL;
    bool refreshing = false;
    int width = 0, height = 0;
};

int IdOf(gpointer widget)
{
    return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "arvo-id"));
}

// A push button is never lower than its text needs at the font in use (the model gives the bottom
// row pixels of the template); it keeps its bottom edge.
int PushButtonHeight(GtkWidget* widget, int height)
{
    if (!GTK_IS_BUTTON(widget) || GTK_IS_TOGGLE_BUTTON(widget))
        return height;
    MakeCompact(widget);
    int needed = 0;
    gtk_widget_get_preferred_height(widget, &needed, nullptr);
    return std::max(height, needed);
}

void PlaceWidgets(SRecorderView& view)
{
    ArvoUiRecorderDialogModel& model = *view.model;
    ForEachItemWidget(model, view.widgets, [&view](const ArvoUiItem& item, GtkWidget* widget) {
        const int height = item.height > 0 ? PushButtonHeight(widget, item.height) : item.height;
        PlaceInSlot(view.fixed, widget, item.x, item.y + item.height - height, item.width, height);
        gtk_widget_set_sensitive(widget, item.enabled != 0);
    });
    int x = 0, y = 0, width = 0, height = 0;
    model.plotRect(model.context, &x, &y, &width, &height);
    gtk_fixed_move(GTK_FIXED(view.fixed), view.plot, x, y);
    gtk_widget_set_size_request(view.plot, width, height);
}

void Refresh(SRecorderView& view)
{
    ArvoUiRecorderDialogModel& model = *view.model;
    view.refreshing = true;
    for (const auto& [id, widget] : view.widgets) {
        if (GTK_IS_RADIO_BUTTON(widget))
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), model.radioChecked(model.context, id) != 0);
    }
    const unsigned long long version = model.version(model.context);
    if (version != view.shownVersion) {
        view.shownVersion = version;
        gtk_list_store_clear(view.curves);
        GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view.curveList));
        const int count = model.curveCount(model.context);
        for (int item = 0; item < count; ++item) {
            GtkTreeIter iter;
            gtk_list_store_insert_with_values(view.curves, &iter, -1, 0, model.curveChecked(model.context, item) != 0,
                                              1, model.curveName(model.context, item), -1);
            if (model.curveSelected(model.context, item) != 0)
                gtk_tree_selection_select_iter(selection, &iter);
        }
        gtk_widget_queue_draw(view.plot);
    }
    view.refreshing = false;
    if (model.done(model.context) != 0)
        gtk_dialog_response(GTK_DIALOG(view.dialog), GTK_RESPONSE_ACCEPT);
}

gboolean OnDrawPlot(GtkWidget*, cairo_t* cr, gpointer data)
{
    auto& view = *static_cast<SRecorderView*>(data);
    int width = 0, height = 0, stride = 0;
    const unsigned char* pixels = view.model->plotPixels(view.model->context, &width, &height, &stride);
    if (pixels == nullptr || width <= 0 || height <= 0)
        return FALSE;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(const_cast<unsigned char*>(pixels),
                                                                   CAIRO_FORMAT_ARGB32, width, height, stride);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(surface);
    return FALSE;
}

void RunMenuCommand(GtkMenuItem* item, gpointer data)
{
    auto& view = *static_cast<SRecorderView*>(data);
    view.model->menuCommand(view.model->context, IdOf(item));
    Refresh(view);
}

// The context menu of a click at the client point, at the pointer of the click's event; without
// an event (the keyboard's menu key), over the plot. Whether a menu was shown.
bool ShowContextMenu(SRecorderView& view, int clientX, int clientY, const GdkEvent* event)
{
    ArvoUiRecorderDialogModel& model = *view.model;
    const int count = model.menuItemCount(model.context, clientX, clientY);
    if (count == 0)
        return false;
    GtkWidget* menu = gtk_menu_new();
    for (int position = 0; position < count; ++position) {
        ArvoUiItem item{};
        model.menuItem(model.context, position, &item);
        GtkWidget* entry = nullptr;
        if (item.kind == 1) {
            entry = gtk_separator_menu_item_new();
        } else {
            if (item.kind == 2) {
                entry = gtk_check_menu_item_new_with_mnemonic(GtkMnemonic(item.text).c_str());
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(entry), item.isDefault != 0);
            } else {
                entry = gtk_menu_item_new_with_mnemonic(GtkMnemonic(item.text).c_str());
            }
            gtk_widget_set_sensitive(entry, item.enabled != 0);
            g_object_set_data(G_OBJECT(entry), "arvo-id", GINT_TO_POINTER(item.id));
            g_signal_connect(entry, "activate", G_CALLBACK(RunMenuCommand), &view);
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
    }
    gtk_widget_show_all(menu);
    gtk_menu_attach_to_widget(GTK_MENU(menu), view.dialog, nullptr);
    if (event != nullptr)
        gtk_menu_popup_at_pointer(GTK_MENU(menu), event);
    else
        gtk_menu_popup_at_widget(GTK_MENU(menu), view.plot, GDK_GRAVITY_CENTER, GDK_GRAVITY_NORTH_WEST, nullptr);
    return true;
}

// The menu key and Shift+F10, wherever the focus is in the dialog: the menu a click outside the
// plot opens (the keyboard has no point in it), so that loading, saving and the scales are in a
// keyboard user's reach.
gboolean OnMenuKey(GtkWidget*, gpointer data)
{
    return ShowContextMenu(*static_cast<SRecorderView*>(data), -1, -1, nullptr) ? TRUE : FALSE;
}

gboolean OnPlotButton(GtkWidget* widget, GdkEventButton* event, gpointer data)
{
    auto& view = *static_cast<SRecorderView*>(data);
    const int x = static_cast<int>(event->x), y = static_cast<int>(event->y);
    if (event->button == 3 && event->type == GDK_BUTTON_PRESS) {
        int left = 0, top = 0;
        gtk_widget_translate_coordinates(widget, view.fixed, x, y, &left, &top);
        ShowContextMenu(view, left, top, reinterpret_cast<GdkEvent*>(event));
        view.model->mouse(view.model->context, 3, x, y);
    } else if (event->button == 1) {
        view.model->mouse(view.model->context, event->type == GDK_BUTTON_RELEASE ? 2 : 1, x, y);
    }
    gtk_widget_queue_draw(view.plot);
    return TRUE;
}

gboolean OnPlotMotion(GtkWidget*, GdkEventMotion* event, gpointer data)
{
    auto& view = *static_cast<SRecorderView*>(data);
    view.model->mouse(view.model->context, 0, static_cast<int>(event->x), static_cast<int>(event->y));
    gtk_widget_queue_draw(view.plot);
    return TRUE;
}

gboolean OnDialogButton(GtkWidget*, GdkEventButton* event, gpointer data)
{
    auto& view = *static_cast<SRecorderView*>(data);
    if (event->button == 3 && event->type == GDK_BUTTON_PRESS)
        ShowContextMenu(view, static_cast<int>(event->x), static_cast<int>(event->y),
                        reinterpret_cast<GdkEvent*>(event));
    return FALSE;
}

void OnButton(GtkButton* button, gpointer data)
{
    auto& view = *static_cast<SRecorderView*>(data);
    view.model->command(view.model->context, IdOf(button));
    Refresh(view);
}

void OnRadio(GtkToggleButton* button, gpointer data)
{
    auto& view = *static_cast<SRecorderView*>(data);
    if (view.refreshing || !gtk_toggle_button_get_active(button))
        return;
    view.model->command(view.model->context, IdOf(button));
    Refresh(view);
}

void OnCurveToggled(GtkCellRendererToggle*, gchar* path, gpointer data)
{
    auto& view = *static_cast<SRecorderView*>(data);
    const int item = std::stoi(path);
    view.model->curveChanged(view.model->context, item, view.model->curveChecked(view.model->context, item) == 0);
    Refresh(view);
}

// The client is never so low that Exit, which the model keeps at the client's bottom in pixels,
// covers the right-hand column above it, whose rows are dialog units of the font in use.
int MinimumClientHeight(ArvoUiRecorderDialogModel& model)
{
    ArvoUiItem exit{};
    ForEachModelItem(model, [&exit](const ArvoUiItem& item) {
        if (item.id == k_ExitId)
            exit = item;
    });
    if (exit.id != k_ExitId)
        return k_MinimumClientHeight;
    int columnBottom = 0;
    ForEachModelItem(model, [&](const ArvoUiItem& item) {
        const bool aboveExit = item.id != k_ExitId && item.y < exit.y && item.x < exit.x + exit.width &&
                               item.x + item.width > exit.x;
        if (aboveExit)
            columnBottom = std::max(columnBottom, item.y + item.height);
    });
    const int exitToBottom = model.height - exit.y;  // where the model keeps Exit, at its first size
    return std::max(k_MinimumClientHeight, columnBottom + k_ColumnGap + k_ExitGrowth + exitToBottom);
}

void OnClientSize(GtkWidget*, GdkRectangle* allocation, gpointer data)
{
    auto& view = *static_cast<SRecorderView*>(data);
    if (allocation->width == view.width && allocation->height == view.height)
        return;
    view.width = allocation->width;
    view.height = allocation->height;
    view.model->size(view.model->context, view.width, view.height);
    PlaceWidgets(view);
}

gboolean OnPump(gpointer data)
{
    auto& view = *static_cast<SRecorderView*>(data);
    view.model->pump(view.model->context);
    Refresh(view);
    return G_SOURCE_CONTINUE;
}

// Enter in the curve list presses the default button, as in every other control of the dialog;
// the tree view would toggle the curve under its cursor. Space still toggles it.
gboolean OnCurveListKey(GtkWidget* list, GdkEventKey* event, gpointer)
{
    if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter && event->keyval != GDK_KEY_ISO_Enter)
        return FALSE;
    GtkWidget* window = gtk_widget_get_toplevel(list);
    return GTK_IS_WINDOW(window) && gtk_window_activate_default(GTK_WINDOW(window));
}

GtkWidget* BuildCurveList(SRecorderView& view)
{
    view.curves = gtk_list_store_new(2, G_TYPE_BOOLEAN, G_TYPE_STRING);
    view.curveList = gtk_tree_view_new_with_model(GTK_TREE_MODEL(view.curves));
    g_object_unref(view.curves);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view.curveList), FALSE);
    g_signal_connect(view.curveList, "key-press-event", G_CALLBACK(OnCurveListKey), nullptr);
    GtkCellRenderer* toggle = gtk_cell_renderer_toggle_new();
    g_signal_connect(toggle, "toggled", G_CALLBACK(OnCurveToggled), &view);
    gtk_tree_view_append_column(GTK_TREE_VIEW(view.curveList),
                                gtk_tree_view_column_new_with_attributes("", toggle, "active", 0, nullptr));
    gtk_tree_view_append_column(
        GTK_TREE_VIEW(view.curveList),
        gtk_tree_view_column_new_with_attributes("Curve", gtk_cell_renderer_text_new(), "text", 1, nullptr));
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scrolled), view.curveList);
    return scrolled;
}

GtkWidget* BuildControl(SRecorderView& view, const ArvoUiItem& item, GtkWidget** radioGroup)
{
    GtkWidget* widget = nullptr;
    switch (item.kind) {
    case 6: {
        // A radio group starts at its first button (168, 163).
        const bool first = item.id == 168 || item.id == 163;
        widget = gtk_radio_button_new_with_mnemonic_from_widget(
            first ? nullptr : GTK_RADIO_BUTTON(*radioGroup), GtkMnemonic(item.text).c_str());
        *radioGroup = widget;
        g_signal_connect(widget, "toggled", G_CALLBACK(OnRadio), &view);
        break;
    }
    case 7:
        widget = gtk_frame_new(item.text);
        break;
    case 8:
        widget = BuildCurveList(view);
        break;
    case 1:
        widget = gtk_label_new(item.text);
        gtk_label_set_xalign(GTK_LABEL(widget), 0.0f);
        break;
    default:
        widget = gtk_button_new_with_mnemonic(GtkMnemonic(item.text).c_str());
        g_signal_connect(widget, "clicked", G_CALLBACK(OnButton), &view);
        break;
    }
    g_object_set_data(G_OBJECT(widget), "arvo-id", GINT_TO_POINTER(item.id));
    return widget;
}

}  // namespace

}  // namespace arvo::ui

namespace {

// Runs on the UI thread.
int ShowRecorderDialog(ArvoUiRecorderDialogModel* model)
{
    using namespace arvo::ui;
    if (model == nullptr || !EnsureGtk())
        return 0;
    SRecorderView view;
    view.model = model;
    view.dialog = gtk_dialog_new();
    OpenOverOwner(view.dialog);
    gtk_window_set_title(GTK_WINDOW(view.dialog), model->caption);
    gtk_window_set_modal(GTK_WINDOW(view.dialog), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(view.dialog), model->width, model->height);
    // The column's radio buttons are as large as the font makes them: the model lays the column
    // out in dialog units of that font.
    const SDialogUnits units = DialogUnitsOf(view.dialog);
    model->dialogUnits(model->context, units.averageCharWidth, units.fontHeight);
    view.fixed = gtk_fixed_new();
    GtkWidget* events = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(events), view.fixed);
    // The controls are placed for the client size, so they always fill it: were they in the
    // window's own box, their places would hold it at its largest size after a maximise. In a
    // pane without scroll bars the window can be made small again in one step.
    GtkWidget* client = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(client), GTK_POLICY_EXTERNAL, GTK_POLICY_EXTERNAL);
    gtk_scrolled_window_set_min_content_width(GTK_SCROLLED_WINDOW(client), k_MinimumClientWidth);
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(client), MinimumClientHeight(*model));
    gtk_container_add(GTK_CONTAINER(client), events);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(view.dialog))), client, TRUE, TRUE, 0);
    g_signal_connect(events, "button-press-event", G_CALLBACK(OnDialogButton), &view);
    g_signal_connect(view.dialog, "popup-menu", G_CALLBACK(OnMenuKey), &view);
    g_signal_connect(client, "size-allocate", G_CALLBACK(OnClientSize), &view);

    view.plot = gtk_drawing_area_new();
    gtk_widget_add_events(view.plot, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
    g_signal_connect(view.plot, "draw", G_CALLBACK(OnDrawPlot), &view);
    g_signal_connect(view.plot, "button-press-event", G_CALLBACK(OnPlotButton), &view);
    g_signal_connect(view.plot, "button-release-event", G_CALLBACK(OnPlotButton), &view);
    g_signal_connect(view.plot, "motion-notify-event", G_CALLBACK(OnPlotMotion), &view);
    gtk_fixed_put(GTK_FIXED(view.fixed), view.plot, 0, 0);

    // Group boxes first, so that the controls inside them are drawn over them.
    GtkWidget* radioGroup = nullptr;
    for (const bool groups : {true, false}) {
        ForEachModelItem(*model, [&](const ArvoUiItem& item) {
            if ((item.kind == 7) != groups)
                return;
            GtkWidget* widget = BuildControl(view, item, &radioGroup);
            view.widgets[item.id] = widget;
            gtk_fixed_put(GTK_FIXED(view.fixed), widget, item.x, item.y);
            if (GTK_IS_BUTTON(widget) && !GTK_IS_RADIO_BUTTON(widget) && item.isDefault != 0) {
                gtk_widget_set_can_default(widget, TRUE);
                gtk_window_set_default(GTK_WINDOW(view.dialog), widget);
            }
        });
    }
    PlaceWidgets(view);
    Refresh(view);
    gtk_widget_show_all(view.dialog);
    const guint pump = g_timeout_add(k_PumpPeriodMs, OnPump, &view);
    for (;;) {
        const int response = RunDialog(GTK_DIALOG(view.dialog), 0, nullptr, nullptr);
        if (model->done(model->context) != 0)
            break;
        if (response == GTK_RESPONSE_DELETE_EVENT || response == GTK_RESPONSE_CANCEL) {
            model->command(model->context, 2);  // Escape, Close or the end of a snapshot
            break;
        }
    }
    g_source_remove(pump);
    DestroyDialog(view.dialog);
    return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ArvoUi_RecorderDialog(ArvoUiRecorderDialogModel* model)
{
    return arvo::ui::RunOnUiThread([model] { return ShowRecorderDialog(model); });
}
