// src/ui/GtkViewSupport.cpp
#include "ui/GtkViewSupport.h"

#include "ui/UiViewInterface.h"
#include "ui/gtk/SnapshotWidgets.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace arvo::ui {

namespace {

std::mutex g_snapshotLock;
std::string g_snapshotPath;

void DrainEvents()
{
    while (gtk_events_pending())
        gtk_main_iteration();
}

bool WriteSnapshot(GtkWidget* widget, const std::string& path)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window == nullptr)
        return false;
    const int width = gdk_window_get_width(window);
    const int height = gdk_window_get_height(window);
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(window, 0, 0, width, height);
    if (picture == nullptr)
        return false;
    const gboolean saved = gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(picture);
    return saved != FALSE;
}

// Maps, lays out and paints the window before its picture is taken.
void DrawNow(GtkWidget* window)
{
    gtk_widget_show(window);
    for (int round = 0; round < 20; ++round) {
        DrainEvents();
        g_usleep(10000);
    }
}

}  // namespace

std::string SnapshotPath()
{
    std::lock_guard<std::mutex> guard(g_snapshotLock);
    return g_snapshotPath;
}

bool WriteViewPicture(GtkWidget* window, const std::string& path)
{
    DrawNow(window);
    const bool picture = WriteSnapshot(window, path);
    return WriteSnapshotWidgets(window, path + ".widgets") && picture;
}

SDialogUnits DialogUnitsOf(GtkWidget* widget)
{
    // The average width is that of the 52 letters, rounded as dialog units are.
    static const char* const k_Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, k_Letters);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    PangoContext* context = pango_layout_get_context(layout);
    PangoFontMetrics* metrics =
        pango_context_get_metrics(context, pango_context_get_font_description(context), nullptr);
    SDialogUnits units;
    units.averageCharWidth = (width / 26 + 1) / 2;
    units.fontHeight = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    g_object_unref(layout);
    g_object_set_data(G_OBJECT(widget), "arvo-unit-x", GINT_TO_POINTER(units.averageCharWidth));
    g_object_set_data(G_OBJECT(widget), "arvo-unit-y", GINT_TO_POINTER(units.fontHeight));
    return units;
}

namespace {

// The dialog a new window is asked for from: the shown window that has the focus, else the last
// modal one shown; null when there is none.
GtkWindow* OwnerWindow(GtkWidget* asking)
{
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* owner = nullptr;
    for (GList* entry = windows; entry != nullptr; entry = entry->next) {
        GtkWindow* window = GTK_WINDOW(entry->data);
        if (GTK_WIDGET(window) == asking || !gtk_widget_get_visible(GTK_WIDGET(window)) ||
            gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL)
            continue;
        if (gtk_window_is_active(window)) {
            owner = window;
            break;
        }
        if (gtk_window_get_modal(window))
            owner = window;
    }
    g_list_free(windows);
    return owner;
}

}  // namespace

void OpenOverOwner(GtkWidget* window)
{
    GtkWindow* owner = OwnerWindow(window);
    gtk_window_set_transient_for(GTK_WINDOW(window), owner);
    gtk_window_set_position(GTK_WINDOW(window), owner != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
}

void CentreOverOwner(GtkWidget* window, int width, int height)
{
    GdkWindow* shown = gtk_widget_get_window(window);
    if (shown == nullptr)
        return;
    GdkRectangle area{};
    gdk_monitor_get_workarea(gdk_display_get_monitor_at_window(gdk_window_get_display(shown), shown), &area);
    GdkRectangle over = area;
    GtkWindow* owner = gtk_window_get_transient_for(GTK_WINDOW(window));
    if (owner != nullptr && gtk_widget_get_window(GTK_WIDGET(owner)) != nullptr)
        gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(owner)), &over);
    const int x = std::clamp(over.x + (over.width - width) / 2, area.x, std::max(area.x, area.x + area.width - width));
    const int y =
        std::clamp(over.y + (over.height - height) / 2, area.y, std::max(area.y, area.y + area.height - height));
    gtk_window_move(GTK_WINDOW(window), x, y);
}

STemplateWindow NewTemplateWindow(const char* caption, int width, int height, int shrink)
{
    STemplateWindow window;
    window.dialog = gtk_dialog_new();
    OpenOverOwner(window.dialog);
    if (caption != nullptr)
        gtk_window_set_title(GTK_WINDOW(window.dialog), caption);
    gtk_window_set_modal(GTK_WINDOW(window.dialog), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(window.dialog), FALSE);
    window.units = DialogUnitsOf(window.dialog);
    window.fixed = gtk_fixed_new();
    gtk_widget_set_size_request(window.fixed, window.units.X(width), std::max(window.units.Y(height) - shrink, 0));
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(window.dialog))), window.fixed, TRUE, TRUE, 0);
    return window;
}

void PutTemplateControl(const STemplateWindow& window, GtkWidget* widget, const ArvoUiItem& place, bool isLabel,
                        int raise)
{
    const SDialogUnits& units = window.units;
    if (isLabel)
        SetLabelSlot(widget, units.X(place.width));
    PlaceInSlot(window.fixed, widget, units.X(place.x), units.Y(place.y) - raise, units.X(place.width),
                units.Y(place.height));
}

void PlaceInSlot(GtkWidget* fixed, GtkWidget* widget, int x, int y, int width, int height)
{
    if (GTK_IS_BUTTON(widget))
        MakeCompact(widget);  // the theme's padding would make it taller than its place
    gtk_widget_set_size_request(widget, width, height);
    if (gtk_widget_get_parent(widget) == fixed)
        gtk_fixed_move(GTK_FIXED(fixed), widget, x, y);
    else
        gtk_fixed_put(GTK_FIXED(fixed), widget, x, y);
    auto* slot = g_new(GdkRectangle, 1);
    *slot = GdkRectangle{x, y, width, height};
    g_object_set_data_full(G_OBJECT(widget), "arvo-slot", slot, g_free);
}

void MakeCompact(GtkWidget* widget)
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider,
                                        ".arvo-compact button, entry.arvo-compact, .arvo-compact entry "
                                        "{ min-height: 0; padding-top: 1px; padding-bottom: 1px; } "
                                        "button.arvo-compact { min-height: 0; padding: 1px 2px; } "
                                        "radiobutton.arvo-compact, checkbutton.arvo-compact "
                                        "{ padding-top: 0; padding-bottom: 0; }",
                                        -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(provider);
    });
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), "arvo-compact");
}

void SetLabelSlot(GtkWidget* label, int slotWidth)
{
    g_object_set_data(G_OBJECT(label), "arvo-slot-width", GINT_TO_POINTER(slotWidth));
}

namespace {

struct SUiThread {
    std::mutex lock;
    std::condition_variable changed;
    bool started = false;
    bool ready = false;  // GTK opened the display
    bool gaveUp = false;  // its start took longer than the bound
    std::thread::id id;
};

constexpr std::chrono::seconds k_GtkStartBound{20};

SUiThread& UiThread()
{
    static SUiThread thread;
    return thread;
}

// One call of work on the UI thread, waited for by its caller.
struct SUiCall {
    const std::function<int()>* work;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    int result = 0;
};

gboolean RunCall(gpointer data)
{
    SUiCall& call = *static_cast<SUiCall*>(data);
    const int result = (*call.work)();
    std::lock_guard<std::mutex> guard(call.lock);
    call.result = result;
    call.done = true;
    call.finished.notify_one();
    return G_SOURCE_REMOVE;
}

}  // namespace

bool EnsureGtk()
{
    static std::once_flag started;
    SUiThread& ui = UiThread();
    std::call_once(started, [&ui] {
        // Lives as long as the process: the view library is never unloaded.
        std::thread([&ui] {
            const bool ready = gtk_init_check(nullptr, nullptr) != FALSE;
            {
                std::lock_guard<std::mutex> guard(ui.lock);
                ui.ready = ready;
                ui.started = true;
                ui.id = std::this_thread::get_id();
            }
            ui.changed.notify_all();
            if (ready)
                gtk_main();
        }).detach();
    });
    std::unique_lock<std::mutex> guard(ui.lock);
    // GTK's start can block for good (a display or a session bus that never answers): it is
    // waited for once, at most a bound, and a start given up on makes the views answer that
    // they could not show anything, at once, until it has come after all.
    if (!ui.gaveUp && !ui.changed.wait_for(guard, k_GtkStartBound, [&ui] { return ui.started; })) {
        ui.gaveUp = true;
        g_warning("GTK did not start within %lld s: dialogs are not shown",
                  static_cast<long long>(k_GtkStartBound.count()));
    }
    return ui.started && ui.ready;
}

int RunOnUiThread(const std::function<int()>& work)
{
    if (!EnsureGtk())
        return 0;
    if (std::this_thread::get_id() == UiThread().id)
        return work();  // a view that shows another one from its handlers
    SUiCall call;
    call.work = &work;
    // Queued for the UI thread's loop, never run here: g_main_context_invoke would run it on this
    // thread whenever the UI thread has not yet entered its loop.
    g_idle_add_full(G_PRIORITY_DEFAULT, RunCall, &call, nullptr);
    std::unique_lock<std::mutex> guard(call.lock);
    call.finished.wait(guard, [&call] { return call.done; });
    return call.result;
}

int RunDialog(GtkDialog* dialog, int keepRunning, void (*onKeepRunning)(void* data), void* data)
{
    const std::string snapshot = SnapshotPath();
    if (!snapshot.empty()) {
        gtk_widget_show_all(GTK_WIDGET(dialog));
        WriteViewPicture(GTK_WIDGET(dialog), snapshot);
        return GTK_RESPONSE_CANCEL;
    }
    for (;;) {
        const int response = gtk_dialog_run(dialog);
        if (keepRunning == 0 || response != keepRunning)
            return response;
        onKeepRunning(data);
    }
}

void DestroyDialog(GtkWidget* dialog)
{
    gtk_widget_destroy(dialog);
    DrainEvents();
}

std::string GtkMnemonic(const char* text)
{
    std::string converted;
    for (const char* c = text; *c != 0; ++c) {
        if (*c == '&' && c[1] == '&') {
            converted += '&';
            ++c;
        } else if (*c == '&') {
            converted += '_';
        } else if (*c == '_') {
            converted += "__";
        } else {
            converted += *c;
        }
    }
    return converted;
}

GtkWidget* AddField(GtkGrid* grid, int row, const char* label)
{
    GtkWidget* caption = gtk_label_new(label);
    gtk_widget_set_halign(caption, GTK_ALIGN_START);
    GtkWidget* field = gtk_entry_new();
    gtk_editable_set_editable(GTK_EDITABLE(field), FALSE);
    gtk_widget_set_hexpand(field, TRUE);
    gtk_grid_attach(grid, caption, 0, row, 1, 1);
    gtk_grid_attach(grid, field, 1, row, 1, 1);
    return field;
}

}  // namespace arvo::ui

extern "C" __attribute__((visibility("default"))) void ArvoUi_SetSnapshotPath(const char* path)
{
    std::lock_guard<std::mutex> guard(arvo::ui::g_snapshotLock);
    arvo::ui::g_snapshotPath = path != nullptr ? path : "";
}
