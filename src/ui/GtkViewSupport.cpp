// src/ui/GtkViewSupport.cpp
#include "ui/GtkViewSupport.h"

#include "ui/ForeignOwnerWindow.h"
#include "ui/UiViewInterface.h"
#include "ui/gtk/SnapshotWidgets.h"

#include <algorithm>
#include <mutex>
#include <string>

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

// The view library's own style: controls as low as their places in a template, and the default
// button framed in the selection colour, as dialogs draw the button Enter presses.
void InstallViewStyle()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider,
                                        ".arvo-compact button, entry.arvo-compact, .arvo-compact entry "
                                        "{ min-height: 0; padding-top: 1px; padding-bottom: 1px; } "
                                        "button.arvo-compact { min-height: 0; padding: 1px 2px; } "
                                        "radiobutton.arvo-compact, checkbutton.arvo-compact "
                                        "{ padding-top: 0; padding-bottom: 0; } "
                                        "button.default { border-color: @theme_selected_bg_color; "
                                        "box-shadow: inset 0 0 0 1px @theme_selected_bg_color; }",
                                        -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(provider);
    });
}

}  // namespace

namespace {

// The dialog a new window is asked for from: the shown window that has the focus, else the last
// modal one shown; null when there is none. `anyShown` is then a shown window, if GTK has one.
GtkWindow* OwnerWindow(GtkWidget* asking, GtkWindow*& anyShown)
{
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* owner = nullptr;
    anyShown = nullptr;
    for (GList* entry = windows; entry != nullptr; entry = entry->next) {
        GtkWindow* window = GTK_WINDOW(entry->data);
        if (GTK_WIDGET(window) == asking || !gtk_widget_get_visible(GTK_WIDGET(window)) ||
            gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL)
            continue;
        anyShown = window;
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

namespace {

// What a window manager's frame takes when the window it is opened over cannot tell: a title bar
// and thin borders.
constexpr int k_FrameWidthAllowance = 8;
constexpr int k_FrameHeightAllowance = 32;
constexpr int k_TemplateMargin = 7;  // dialog units

// A template window's layout, kept on its dialog so that the rule that fits it to the room can
// place its controls again with other units.
struct STemplateLayout {
    GtkWidget* fixed = nullptr;
    int width = 0, height = 0, shrink = 0;  // the template: dialog units; pixels at the bottom
    SDialogUnits units;
};

// A control's place in its template, kept on the control.
struct STemplatePlace {
    ArvoUiItem place{};
    bool isLabel = false;
    int raise = 0;
};

STemplateLayout* TemplateLayoutOf(GtkWidget* window)
{
    return static_cast<STemplateLayout*>(g_object_get_data(G_OBJECT(window), "arvo-template"));
}

void PlaceTemplateControl(GtkWidget* fixed, const SDialogUnits& units, GtkWidget* widget, const STemplatePlace& at)
{
    if (at.isLabel)
        SetLabelSlot(widget, units.X(at.place.width));
    PlaceInSlot(fixed, widget, units.X(at.place.x), units.Y(at.place.y) - at.raise, units.X(at.place.width),
                units.Y(at.place.height));
}

void SizeTemplate(const STemplateLayout& layout)
{
    gtk_widget_set_size_request(layout.fixed, layout.units.X(layout.width),
                                std::max(layout.units.Y(layout.height) - layout.shrink, 0));
}

// Places the template's controls again with its units as they are now.
void PlaceTemplateAgain(GtkWidget* window, const STemplateLayout& layout)
{
    SizeTemplate(layout);
    GList* children = gtk_container_get_children(GTK_CONTAINER(layout.fixed));
    for (GList* entry = children; entry != nullptr; entry = entry->next) {
        auto* widget = GTK_WIDGET(entry->data);
        if (const auto* at = static_cast<const STemplatePlace*>(g_object_get_data(G_OBJECT(widget), "arvo-place")))
            PlaceTemplateControl(layout.fixed, layout.units, widget, *at);
    }
    g_list_free(children);
    g_object_set_data(G_OBJECT(window), "arvo-unit-x", GINT_TO_POINTER(layout.units.averageCharWidth));
    g_object_set_data(G_OBJECT(window), "arvo-unit-y", GINT_TO_POINTER(layout.units.fontHeight));
}

// The largest character width (font height) at which `units` dialog units are at most `pixels`
// wide (high); `parts` is the units a character has across (4) or down (8).
int LargestUnitWithin(int units, int pixels, int parts)
{
    return units > 0 ? std::max((parts * pixels + parts / 2 - 1) / units, 1) : 0;
}

// The smallest character width (font height) at which `units` dialog units are at least `pixels`
// wide (high); `parts` as above.
int SmallestUnitHolding(int units, int pixels, int parts)
{
    return units > 0 ? std::max((parts * pixels - parts / 2 + units - 1) / units, 1) : 1;
}

// The smallest dialog units at which every control of the template still gets what it needs at
// the font in use: a static text its whole text, any other control its smallest size.
SDialogUnits UnitsTheControlsNeed(const STemplateLayout& layout)
{
    SDialogUnits least{1, 1};
    GList* children = gtk_container_get_children(GTK_CONTAINER(layout.fixed));
    for (GList* entry = children; entry != nullptr; entry = entry->next) {
        auto* widget = GTK_WIDGET(entry->data);
        const auto* at = static_cast<const STemplatePlace*>(g_object_get_data(G_OBJECT(widget), "arvo-place"));
        if (at == nullptr || !gtk_widget_get_visible(widget))
            continue;
        int requestedWidth = -1, requestedHeight = -1;
        gtk_widget_get_size_request(widget, &requestedWidth, &requestedHeight);
        gtk_widget_set_size_request(widget, -1, -1);  // what it needs, not what its place gives it
        int width = 0, naturalWidth = 0, height = 0;
        gtk_widget_get_preferred_width(widget, &width, &naturalWidth);
        gtk_widget_get_preferred_height(widget, &height, nullptr);
        gtk_widget_set_size_request(widget, requestedWidth, requestedHeight);
        if (at->isLabel)
            width = naturalWidth;
        least.averageCharWidth = std::max(least.averageCharWidth, SmallestUnitHolding(at->place.width, width, 4));
        least.fontHeight = std::max(least.fontHeight, SmallestUnitHolding(at->place.height, height, 8));
    }
    g_list_free(children);
    return least;
}

// Puts the template into a pane that scrolls in the directions it is larger than the room in,
// the pane no larger than the room leaves it.
void ScrollTemplate(STemplateLayout& layout, int availableWidth, int availableHeight)
{
    int width = 0, height = 0;
    gtk_widget_get_size_request(layout.fixed, &width, &height);
    const bool across = width > availableWidth, down = height > availableHeight;
    if (!across && !down)
        return;
    GtkWidget* holder = gtk_widget_get_parent(layout.fixed);
    GtkWidget* pane = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(pane), across ? GTK_POLICY_AUTOMATIC : GTK_POLICY_NEVER,
                                   down ? GTK_POLICY_AUTOMATIC : GTK_POLICY_NEVER);
    gtk_scrolled_window_set_min_content_width(GTK_SCROLLED_WINDOW(pane), std::min(width, std::max(availableWidth, 1)));
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(pane),
                                               std::min(height, std::max(availableHeight, 1)));
    g_object_ref(layout.fixed);
    gtk_container_remove(GTK_CONTAINER(holder), layout.fixed);
    gtk_container_add(GTK_CONTAINER(pane), layout.fixed);
    g_object_unref(layout.fixed);
    gtk_box_pack_start(GTK_BOX(holder), pane, TRUE, TRUE, 0);
    gtk_box_reorder_child(GTK_BOX(holder), pane, 0);
    gtk_widget_show_all(pane);
}

// A template larger than the room gets smaller dialog units in the direction it runs over, as far
// as its controls still get what they need: they keep their places relative to each other, its
// texts their font. What still does not fit scrolls.
void FitTemplate(GtkWidget* window, STemplateLayout& layout, const GdkRectangle& room, int width, int height)
{
    int fixedWidth = 0, fixedHeight = 0;
    gtk_widget_get_size_request(layout.fixed, &fixedWidth, &fixedHeight);
    const int availableWidth = room.width - (width - fixedWidth);
    const int availableHeight = room.height - (height - fixedHeight);
    const SDialogUnits least = UnitsTheControlsNeed(layout);
    SDialogUnits units = layout.units;
    if (width > room.width)
        units.averageCharWidth = std::min(
            units.averageCharWidth,
            std::max(least.averageCharWidth, LargestUnitWithin(layout.width, availableWidth, 4)));
    if (height > room.height)
        units.fontHeight = std::min(
            units.fontHeight,
            std::max(least.fontHeight, LargestUnitWithin(layout.height, availableHeight + layout.shrink, 8)));
    if (units.averageCharWidth != layout.units.averageCharWidth || units.fontHeight != layout.units.fontHeight) {
        layout.units = units;
        PlaceTemplateAgain(window, layout);
    }
    ScrollTemplate(layout, availableWidth, availableHeight);
}

// Turns every reflowing row under the widget into a column; whether one was turned.
bool ReflowRows(GtkWidget* widget)
{
    bool turned = false;
    if (GTK_IS_ORIENTABLE(widget) && g_object_get_data(G_OBJECT(widget), "arvo-reflow") != nullptr &&
        gtk_orientable_get_orientation(GTK_ORIENTABLE(widget)) == GTK_ORIENTATION_HORIZONTAL) {
        gtk_orientable_set_orientation(GTK_ORIENTABLE(widget), GTK_ORIENTATION_VERTICAL);
        turned = true;
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* entry = children; entry != nullptr; entry = entry->next)
            turned = ReflowRows(GTK_WIDGET(entry->data)) || turned;
        g_list_free(children);
    }
    return turned;
}

// Lets every text field under the widget be as narrow as the room it is given (its text scrolls
// in it), instead of asking for room for many characters; whether one asked for more.
bool NarrowFields(GtkWidget* widget)
{
    bool narrowed = false;
    if (GTK_IS_ENTRY(widget) && gtk_entry_get_width_chars(GTK_ENTRY(widget)) > 1) {
        gtk_entry_set_width_chars(GTK_ENTRY(widget), 1);
        narrowed = true;
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* entry = children; entry != nullptr; entry = entry->next)
            narrowed = NarrowFields(GTK_WIDGET(entry->data)) || narrowed;
        g_list_free(children);
    }
    return narrowed;
}

// The window's size as it would be shown now: what it needs, or the larger size it asks for.
void ShownSize(GtkWidget* window, int& width, int& height)
{
    GtkRequisition minimum{}, natural{};
    gtk_widget_get_preferred_size(window, &minimum, &natural);
    int defaultWidth = -1, defaultHeight = -1;
    gtk_window_get_default_size(GTK_WINDOW(window), &defaultWidth, &defaultHeight);
    const bool resizable = gtk_window_get_resizable(GTK_WINDOW(window)) != FALSE;
    width = resizable && defaultWidth > 0 ? std::max(defaultWidth, minimum.width) : natural.width;
    height = resizable && defaultHeight > 0 ? std::max(defaultHeight, minimum.height) : natural.height;
}

// Keeps the shown window inside the work area, its frame included, at the size it was given.
gboolean KeepInWorkArea(GtkWidget* window, GdkEvent*, gpointer)
{
    GdkWindow* shown = gtk_widget_get_window(window);
    if (shown == nullptr)
        return FALSE;
    GdkRectangle frame{};
    gdk_window_get_frame_extents(shown, &frame);
    GdkRectangle area{};
    gdk_monitor_get_workarea(gdk_display_get_monitor_at_window(gdk_window_get_display(shown), shown), &area);
    const int x = std::clamp(frame.x, area.x, std::max(area.x, area.x + area.width - frame.width));
    const int y = std::clamp(frame.y, area.y, std::max(area.y, area.y + area.height - frame.height));
    if (x != frame.x || y != frame.y)
        gtk_window_move(GTK_WINDOW(window), x, y);
    return FALSE;
}

}  // namespace

GdkRectangle WindowRoom(GtkWidget* window)
{
    GdkDisplay* display = gtk_widget_get_display(window);
    GtkWindow* owner = gtk_window_get_transient_for(GTK_WINDOW(window));
    GdkWindow* over = owner != nullptr ? gtk_widget_get_window(GTK_WIDGET(owner)) : nullptr;
    GdkMonitor* monitor = over != nullptr ? gdk_display_get_monitor_at_window(display, over) : nullptr;
    if (monitor == nullptr)
        monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr)
        monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle room{0, 0, 1 << 15, 1 << 15};
    if (monitor != nullptr)
        gdk_monitor_get_workarea(monitor, &room);
    int frameWidth = k_FrameWidthAllowance, frameHeight = k_FrameHeightAllowance;
    if (over != nullptr && gtk_widget_get_mapped(GTK_WIDGET(owner))) {
        GdkRectangle frame{};
        gdk_window_get_frame_extents(over, &frame);
        frameWidth = std::max(frame.width - gdk_window_get_width(over), 0);
        frameHeight = std::max(frame.height - gdk_window_get_height(over), 0);
    }
    room.width -= frameWidth;
    room.height -= frameHeight;
    return room;
}

void FitToWorkArea(GtkWidget* window)
{
    const GdkRectangle room = WindowRoom(window);
    int width = 0, height = 0;
    ShownSize(window, width, height);
    if (width > room.width && ReflowRows(window))
        ShownSize(window, width, height);
    if (width > room.width && NarrowFields(window))
        ShownSize(window, width, height);
    if (STemplateLayout* layout = TemplateLayoutOf(window); layout != nullptr && (width > room.width || height > room.height)) {
        FitTemplate(window, *layout, room, width, height);
        ShownSize(window, width, height);
    }
    if (gtk_window_get_resizable(GTK_WINDOW(window)))
        gtk_window_set_default_size(GTK_WINDOW(window), std::min(width, room.width), std::min(height, room.height));
}

void MarkReflowing(GtkWidget* box)
{
    g_object_set_data(G_OBJECT(box), "arvo-reflow", GINT_TO_POINTER(1));
}

namespace {

constexpr const char* k_ForeignOwnerKey = "arvo-foreign-owner";

GdkWindow* ForeignOwnerOf(GtkWidget* window)
{
    return static_cast<GdkWindow*>(g_object_get_data(G_OBJECT(window), k_ForeignOwnerKey));
}

// Fits the realized window to the work area and, where its owner is a window GTK does not know,
// opens it over that owner, centred at the size it is then shown at.
void FitAndPlace(GtkWidget* window, gpointer)
{
    FitToWorkArea(window);
    GdkWindow* foreign = ForeignOwnerOf(window);
    if (foreign == nullptr)
        return;
    OpenOverForeignOwner(window, foreign);
    int width = 0, height = 0;
    ShownSize(window, width, height);
    CentreOverOwner(window, width, height);
}

}  // namespace

void CentreOverOwner(GtkWidget* window, int width, int height)
{
    GtkWindow* transientFor = gtk_window_get_transient_for(GTK_WINDOW(window));
    GdkWindow* owner = transientFor != nullptr ? gtk_widget_get_window(GTK_WIDGET(transientFor)) : ForeignOwnerOf(window);
    if (owner == nullptr)
        return;
    int x = 0, y = 0;
    gdk_window_get_origin(owner, &x, &y);
    GdkRectangle frame{};
    gdk_window_get_frame_extents(owner, &frame);
    // The position asked for is the frame's: less the frame's left and top, as thick as the owner's.
    gtk_window_move(GTK_WINDOW(window), x + (gdk_window_get_width(owner) - width) / 2 - (x - frame.x),
                    y + (gdk_window_get_height(owner) - height) / 2 - (y - frame.y));
}

void OpenOverOwner(GtkWidget* window)
{
    GtkWindow* anyShown = nullptr;
    GtkWindow* owner = OwnerWindow(window, anyShown);
    GdkWindow* foreign = nullptr;
    if (owner == nullptr) {
        // A host whose windows GTK does not know (a Qt host's), or none active yet: its window as
        // the window manager knows it, else one GTK shows (the window manager has yet to take it).
        const SWindowManagerOwner found = OwnerAsTheWindowManagerKnowsIt(gtk_widget_get_display(window));
        owner = found.known != nullptr && GTK_WIDGET(found.known) != window ? found.known : nullptr;
        foreign = found.foreign;
        if (owner == nullptr && foreign == nullptr)
            owner = anyShown;
    }
    gtk_window_set_transient_for(GTK_WINDOW(window), owner);
    gtk_window_set_position(GTK_WINDOW(window), owner != nullptr    ? GTK_WIN_POS_CENTER_ON_PARENT
                                                : foreign != nullptr ? GTK_WIN_POS_NONE
                                                                     : GTK_WIN_POS_CENTER);
    InstallViewStyle();
    // Realized, the window has its contents and the font it draws them in, and it is sized and
    // mapped only after: fitted then, it is placed at the size it is shown at.
    if (foreign != nullptr)
        g_object_set_data_full(G_OBJECT(window), k_ForeignOwnerKey, foreign, g_object_unref);
    g_signal_connect_after(window, "realize", G_CALLBACK(FitAndPlace), nullptr);
    g_signal_connect_after(window, "map-event", G_CALLBACK(KeepInWorkArea), nullptr);
}

namespace {

// A size that fits small screens; the user may make it larger.
constexpr int k_DefaultWidth = 720;
constexpr int k_DefaultHeight = 480;

// A chooser dialog sized once realized, before it is mapped: the chooser takes the size it last had from its
// settings as it is realized, and a window that sizes itself anew once mapped is shown where it
// was placed for the old size (then kept in the work area for that size, at the screen's corner).
// Mapped at this size, it is centred over its owner at it. It may be made larger, up to the room.
// The size is asked for as a resize, not only as the default: a resize asked for before the
// window is shown wins over its default size, and the chooser asks for one (the size it
// remembers) while it is built with its save action, before it can be told not to.
void FitOnScreen(GtkWidget* dialog, gpointer)
{
    // No larger than the room, and no smaller than the chooser needs at the font in use.
    const GdkRectangle room = WindowRoom(dialog);
    GtkRequisition minimum{};
    gtk_widget_get_preferred_size(dialog, &minimum, nullptr);
    const int width = std::max(std::min(k_DefaultWidth, room.width), minimum.width);
    const int height = std::max(std::min(k_DefaultHeight, room.height), minimum.height);
    gtk_window_set_default_size(GTK_WINDOW(dialog), width, height);
    gtk_window_resize(GTK_WINDOW(dialog), width, height);
    CentreOverOwner(dialog, width, height);
    GdkGeometry largest{};
    largest.max_width = std::max(room.width, minimum.width);
    largest.max_height = std::max(room.height, minimum.height);
    gtk_window_set_geometry_hints(GTK_WINDOW(dialog), nullptr, &largest, GDK_HINT_MAX_SIZE);
}

// The chooser dialog resizes itself to the size its chooser asks for (the size it remembers from
// an earlier chooser, perhaps on a larger screen) whenever that changes, over the size it is given
// here: it is told not to.
void KeepTheSizeItIsGiven(GtkWidget* dialog)
{
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_container_foreach(GTK_CONTAINER(content), [](GtkWidget* child, gpointer owner) {
        if (!GTK_IS_FILE_CHOOSER_WIDGET(child))
            return;
        const guint asked = g_signal_lookup("default-size-changed", G_OBJECT_TYPE(child));
        if (asked != 0)
            g_signal_handlers_disconnect_matched(child, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
                                                 asked, 0, nullptr, nullptr, owner);
    }, dialog);
}

}  // namespace

void OpenChooserOverOwner(GtkWidget* dialog)
{
    OpenOverOwner(dialog);
    KeepTheSizeItIsGiven(dialog);
    g_signal_connect_after(dialog, "realize", G_CALLBACK(FitOnScreen), nullptr);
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
    auto* layout = new STemplateLayout{window.fixed, width, height, shrink, window.units};
    g_object_set_data_full(G_OBJECT(window.dialog), "arvo-template", layout,
                           [](gpointer data) { delete static_cast<STemplateLayout*>(data); });
    SizeTemplate(*layout);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(window.dialog))), window.fixed, TRUE, TRUE, 0);
    return window;
}

void PutTemplateControl(const STemplateWindow& window, GtkWidget* widget, const ArvoUiItem& place, bool isLabel,
                        int raise)
{
    auto* at = new STemplatePlace{place, isLabel, raise};
    at->place.text = nullptr;  // the text belongs to the model; the place is all that is kept
    g_object_set_data_full(G_OBJECT(widget), "arvo-place", at,
                           [](gpointer data) { delete static_cast<STemplatePlace*>(data); });
    PlaceTemplateControl(window.fixed, window.units, widget, *at);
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
    InstallViewStyle();
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), "arvo-compact");
}

void SetTemplateMargins(GtkWidget* dialog)
{
    // Between the window's edges and the content and the buttons, whatever room the theme gives a
    // dialog's button row.
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    const SDialogUnits units = DialogUnitsOf(dialog);
    gtk_widget_set_margin_start(content, units.X(k_TemplateMargin));
    gtk_widget_set_margin_end(content, units.X(k_TemplateMargin));
    gtk_widget_set_margin_top(content, units.Y(k_TemplateMargin));
    gtk_widget_set_margin_bottom(content, units.Y(k_TemplateMargin));
    gtk_box_set_spacing(GTK_BOX(content), units.Y(k_TemplateMargin));
}

namespace {

gboolean OnEnter(GtkWidget* dialog, GdkEventKey* event, gpointer)
{
    if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter && event->keyval != GDK_KEY_ISO_Enter)
        return FALSE;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
    const bool inList = focus != nullptr && gtk_widget_get_ancestor(focus, GTK_TYPE_COMBO_BOX) != nullptr;
    if (focus != nullptr && GTK_IS_BUTTON(focus) && !inList)
        return FALSE;  // the focused button presses itself
    // Not gtk_window_activate_default: that presses the focused list's own button instead.
    GtkWidget* button = gtk_window_get_default_widget(GTK_WINDOW(dialog));
    return button != nullptr && gtk_widget_is_sensitive(button) && gtk_widget_activate(button);
}

// A drop-down list's own button takes the default when it has the focus, as push buttons do: the
// dialog's default button would then be drawn as an ordinary one while the list has the focus
// (as a dialog opens). It is told not to.
void LeaveTheDefaultToPushButtons(GtkWidget* widget, gpointer inList)
{
    const bool listPart = inList != nullptr || GTK_IS_COMBO_BOX(widget);
    if (listPart && GTK_IS_BUTTON(widget))
        gtk_widget_set_receives_default(widget, FALSE);
    if (GTK_IS_CONTAINER(widget))  // with the internal children: the list's button is one
        gtk_container_forall(GTK_CONTAINER(widget), LeaveTheDefaultToPushButtons, listPart ? widget : nullptr);
}

}  // namespace

void EnterPressesDefault(GtkWidget* dialog)
{
    InstallViewStyle();
    LeaveTheDefaultToPushButtons(dialog, nullptr);
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(OnEnter), nullptr);
}

void SetLabelSlot(GtkWidget* label, int slotWidth)
{
    g_object_set_data(G_OBJECT(label), "arvo-slot-width", GINT_TO_POINTER(slotWidth));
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
