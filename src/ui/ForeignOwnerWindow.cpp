// src/ui/ForeignOwnerWindow.cpp
#include "ui/ForeignOwnerWindow.h"

#include <gdk/gdkx.h>
#include <X11/Xatom.h>

#include <unistd.h>
#include <vector>

namespace arvo::ui {

namespace {

// The most windows read from the window manager's stacking list.
constexpr long k_MostStackedWindows = 4096;
// The size of the pane that keeps the clicks from a modal window's owner: larger than any
// window, the owner clips it to itself whatever size it takes while the window is shown.
constexpr int k_ShieldSize = 1 << 14;

// The 32-bit items of the X window's property of the type; empty when it has none.
std::vector<unsigned long> WindowProperty(Display* x, ::Window window, const char* name, Atom type, long most)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, most, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (actualType == type && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);  // Xlib's 32-bit items are longs
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

// Whether the window is one of this process's.
bool IsWindowOfThisProcess(Display* x, ::Window window)
{
    const std::vector<unsigned long> pid = WindowProperty(x, window, "_NET_WM_PID", XA_CARDINAL, 1);
    return window != None && !pid.empty() && pid.front() == static_cast<unsigned long>(::getpid());
}

// The window of this process the window manager has active, else the topmost one it stacks.
::Window FindOwner(Display* x)
{
    const ::Window root = DefaultRootWindow(x);
    const std::vector<unsigned long> active = WindowProperty(x, root, "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
    if (!active.empty() && IsWindowOfThisProcess(x, active.front()))
        return active.front();
    // Bottom to top.
    const std::vector<unsigned long> stacked =
        WindowProperty(x, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW, k_MostStackedWindows);
    for (auto window = stacked.rbegin(); window != stacked.rend(); ++window) {
        if (IsWindowOfThisProcess(x, *window))
            return *window;
    }
    return None;
}

// Raises the modal window a click on its owner's shield was meant to reach.
GdkFilterReturn RaiseOnClick(GdkXEvent* xevent, GdkEvent*, gpointer window)
{
    const auto* event = static_cast<const XEvent*>(xevent);
    if (event->type != ButtonPress && event->type != ButtonRelease)
        return GDK_FILTER_CONTINUE;
    if (event->type == ButtonPress)
        gtk_window_present(GTK_WINDOW(window));
    return GDK_FILTER_REMOVE;
}

// An input-only pane over the whole owner that takes its clicks for the modal window, until the
// window is unmapped.
void ShieldOwner(GtkWidget* window, GdkWindow* owner)
{
    GdkWindowAttr attributes{};
    attributes.wclass = GDK_INPUT_ONLY;
    attributes.window_type = GDK_WINDOW_CHILD;
    attributes.width = k_ShieldSize;
    attributes.height = k_ShieldSize;
    attributes.event_mask = GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK;
    GdkWindow* shield = gdk_window_new(owner, &attributes, GDK_WA_X | GDK_WA_Y);
    gdk_window_add_filter(shield, RaiseOnClick, window);
    gdk_window_show(shield);
    g_object_set_data_full(G_OBJECT(window), "arvo-owner-shield", shield, [](gpointer data) {
        gdk_window_destroy(static_cast<GdkWindow*>(data));
    });
    g_signal_connect(window, "unmap", G_CALLBACK(+[](GtkWidget* unmapped, gpointer) {
        g_object_set_data(G_OBJECT(unmapped), "arvo-owner-shield", nullptr);
    }), nullptr);
}

}  // namespace

SWindowManagerOwner OwnerAsTheWindowManagerKnowsIt(GdkDisplay* display)
{
    SWindowManagerOwner owner;
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return owner;
    gdk_x11_display_error_trap_push(display);  // a window may go while it is looked at
    const ::Window found = FindOwner(GDK_DISPLAY_XDISPLAY(display));
    // GDK knows a foreign window once it has been an owner.
    GdkWindow* known = found != None ? gdk_x11_window_lookup_for_display(display, found) : nullptr;
    if (known != nullptr && gdk_window_get_window_type(known) == GDK_WINDOW_FOREIGN) {
        owner.foreign = GDK_WINDOW(g_object_ref(known));
    } else if (known != nullptr) {
        gpointer widget = nullptr;
        gdk_window_get_user_data(known, &widget);
        owner.known = widget != nullptr && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
    } else if (found != None) {
        owner.foreign = gdk_x11_window_foreign_new_for_display(display, found);
    }
    gdk_x11_display_error_trap_pop_ignored(display);
    return owner;
}

void OpenOverForeignOwner(GtkWidget* window, GdkWindow* owner)
{
    GdkWindow* shown = gtk_widget_get_window(window);
    if (shown == nullptr)
        return;
    GdkDisplay* display = gdk_window_get_display(owner);
    gdk_x11_display_error_trap_push(display);
    gdk_window_set_transient_for(shown, owner);
    if (gtk_window_get_modal(GTK_WINDOW(window)))
        ShieldOwner(window, owner);
    gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace arvo::ui
