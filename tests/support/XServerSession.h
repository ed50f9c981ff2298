// tests/support/XServerSession.h
// A test's own connection to the X server of a virtual display: it finds a window the code under
// test mapped by its title, waits for it to map or unmap, takes its picture as the server shows it
// and types into it through the XTest extension, as a user at the screen would.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

// A rectangle in root-window coordinates.
struct CXRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A picture taken from the server: 8-bit red, green and blue per pixel, rows top to bottom.
struct CXPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel's 0xRRGGBB, 0 outside the picture.
    uint32_t Pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        const size_t at = (static_cast<size_t>(y) * width + x) * 3;
        return (uint32_t{rgb[at]} << 16) | (uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
    }
    // How many pixels of the rectangle (clipped to the picture) `match` accepts.
    int CountPixels(const CXRect& area, const std::function<bool(uint32_t)>& match) const
    {
        int count = 0;
        for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, height); ++y)
            for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, width); ++x)
                count += match(Pixel(x, y)) ? 1 : 0;
        return count;
    }
    // Whether the pixel is dark ink: text as the theme draws it, not a line or a face.
    static bool IsInk(uint32_t pixel)
    {
        return (pixel >> 16) < 0x70 && ((pixel >> 8) & 0xFF) < 0x70 && (pixel & 0xFF) < 0x70;
    }
    // The bands of rows of the area (clipped to the picture) that hold dark ink, top to bottom,
    // first and last row each: one per line of text.
    std::vector<std::pair<int, int>> InkBands(const CXRect& area) const
    {
        std::vector<std::pair<int, int>> bands;
        bool inBand = false;
        for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, height); ++y) {
            const bool ink = CountPixels({area.x, y, area.width, 1}, IsInk) > 0;
            if (ink && !inBand)
                bands.push_back({y, y});
            if (ink)
                bands.back().second = y;
            inBand = ink;
        }
        return bands;
    }
    // Writes the picture as a PNG file (for a look at a failing case); false when it could not.
    bool WritePng(const std::string& path) const
    {
        if (Empty())
            return false;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; data != nullptr && y < height; ++y)
            for (int x = 0; x < width; ++x)
                reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] = Pixel(x, y);
        cairo_surface_mark_dirty(surface);
        const bool written = data != nullptr && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        return written;
    }
};

// One connection to the display ":N" for the scope of the object; IsOpen() is false when there is
// no server there or it lacks the XTest extension. A request on a window that went away in the
// meantime fails quietly (an empty answer) instead of ending the process.
class CXServerSession {
public:
    explicit CXServerSession(const std::string& displayNumber)
    {
        const std::string name = displayNumber.empty() || displayNumber[0] == ':' ? displayNumber : ":" + displayNumber;
        m_display = ::XOpenDisplay(name.empty() ? nullptr : name.c_str());
        int event = 0, error = 0, major = 0, minor = 0;
        if (m_display != nullptr && !::XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
            ::XCloseDisplay(m_display);
            m_display = nullptr;
        }
        if (m_display != nullptr)
            m_previousHandler = ::XSetErrorHandler(&IgnoreError);
    }
    ~CXServerSession()
    {
        if (m_display == nullptr)
            return;
        ::XCloseDisplay(m_display);
        ::XSetErrorHandler(m_previousHandler);
    }
    CXServerSession(const CXServerSession&) = delete;
    CXServerSession& operator=(const CXServerSession&) = delete;

    bool IsOpen() const { return m_display != nullptr; }
    Display* Connection() const { return m_display; }
    Window Root() const { return m_display ? DefaultRootWindow(m_display) : 0; }

    // The window's title: _NET_WM_NAME, else WM_NAME; "" when it has none.
    std::string Title(Window window) const
    {
        if (m_display == nullptr)
            return {};
        std::string title = TextProperty(window, ::XInternAtom(m_display, "_NET_WM_NAME", False),
                                         ::XInternAtom(m_display, "UTF8_STRING", False));
        return title.empty() ? TextProperty(window, XA_WM_NAME, XA_STRING) : title;
    }

    // Whether the window and all its ancestors are mapped.
    bool IsShown(Window window) const
    {
        XWindowAttributes attributes{};
        return m_display != nullptr && window != 0 && ::XGetWindowAttributes(m_display, window, &attributes) != 0 &&
               attributes.map_state == IsViewable;
    }

    // The mapped top-level window titled `title` (the root's child, or the client inside a window
    // manager's frame), 0 when there is none.
    Window FindWindow(const std::string& title) const
    {
        for (Window child : Children(Root())) {
            if (!IsShown(child))
                continue;
            if (Title(child) == title)
                return child;
            for (Window client : Children(child))
                if (IsShown(client) && Title(client) == title)
                    return client;
        }
        return 0;
    }

    // A mapped top-level window transient for `owner` (the root's child, or the client inside a
    // window manager's frame), 0 when there is none.
    Window FindTransientFor(Window owner) const
    {
        for (Window child : Children(Root())) {
            if (!IsShown(child))
                continue;
            if (TransientFor(child) == owner)
                return child;
            for (Window client : Children(child))
                if (IsShown(client) && TransientFor(client) == owner)
                    return client;
        }
        return 0;
    }

    // The mapped children of the root: top-level windows, menus and tips among them.
    std::vector<Window> ShownTopLevels() const
    {
        std::vector<Window> shown;
        for (Window child : Children(Root()))
            if (IsShown(child))
                shown.push_back(child);
        return shown;
    }

    // Waits at most `bound` for the window titled `title` to be mapped: it, or 0.
    Window WaitForWindow(const std::string& title, std::chrono::milliseconds bound = std::chrono::seconds(20)) const
    {
        Window found = 0;
        WaitUntil([&] { return (found = FindWindow(title)) != 0; }, bound);
        return found;
    }

    // Waits at most `bound` for a box or sub-dialog opened over `owner`: a mapped, viewable window
    // transient for it that has taken a size (not the 1 x 1 a window has before it is sized); it,
    // or 0. A box may have no title, and other windows (a window manager's own, a toolkit's
    // helpers) may be mapped while it is, so it is known by whom it belongs to.
    Window WaitForBoxOver(Window owner, std::chrono::milliseconds bound = std::chrono::seconds(20)) const
    {
        Window found = 0;
        const bool shown = WaitUntil([&] {
            found = FindTransientFor(owner);
            const CXRect rect = Rect(found);
            return found != 0 && rect.width > 1 && rect.height > 1;
        }, bound);
        return shown ? found : 0;
    }

    // Waits at most `bound` until no window titled `title` is mapped; false when one still is.
    bool WaitForNoWindow(const std::string& title, std::chrono::milliseconds bound = std::chrono::seconds(10)) const
    {
        return WaitUntil([&] { return FindWindow(title) == 0; }, bound);
    }

    // Asks the server every few milliseconds until `done` holds or `bound` has passed; whether it held.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) const
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            if (m_display != nullptr)
                ::XSync(m_display, False);
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            struct timespec pause = {0, 10'000'000};
            ::nanosleep(&pause, nullptr);
        }
    }

    // The window's outer rectangle on the root (without a window manager's frame).
    CXRect Rect(Window window) const
    {
        XWindowAttributes attributes{};
        Window child = 0;
        CXRect rect;
        if (m_display == nullptr || ::XGetWindowAttributes(m_display, window, &attributes) == 0 ||
            !::XTranslateCoordinates(m_display, window, Root(), 0, 0, &rect.x, &rect.y, &child))
            return {};
        rect.width = attributes.width;
        rect.height = attributes.height;
        return rect;
    }

    // The window with the frame a window manager put around it, in root coordinates.
    CXRect FrameRect(Window window) const { return Rect(TopLevelOf(window)); }

    // Where the window stands once the window manager has placed it and nothing moves it any more:
    // its rectangle and its frame's, read until both stay the same over `reads` reads in a row
    // (a window is placed after it is mapped, and may size and move itself once mapped, so a
    // single read can catch a place it only passes through). Whether it stood still within `bound`;
    // `rect` and `frame` are the last reads either way.
    bool WaitUntilStill(Window window, CXRect& rect, CXRect& frame,
                        std::chrono::milliseconds bound = std::chrono::seconds(20), int reads = 25) const
    {
        const auto same = [](const CXRect& a, const CXRect& b) {
            return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
        };
        int unchanged = 0;
        CXRect lastRect, lastFrame;
        return WaitUntil([&] {
            rect = Rect(window);
            frame = FrameRect(window);
            const bool still = IsShown(window) && rect.width > 1 && same(rect, lastRect) && same(frame, lastFrame);
            unchanged = still ? unchanged + 1 : 0;
            lastRect = rect;
            lastFrame = frame;
            return unchanged >= reads;
        }, bound);
    }

    // The smallest size the window lets a window manager give it (WM_NORMAL_HINTS); 0 x 0 when
    // it names none.
    std::pair<int, int> MinimumSize(Window window) const
    {
        XSizeHints hints{};
        long supplied = 0;
        if (m_display == nullptr || !::XGetWMNormalHints(m_display, window, &hints, &supplied) ||
            (hints.flags & PMinSize) == 0)
            return {0, 0};
        return {hints.min_width, hints.min_height};
    }

    // Whether a window manager runs on the screen: it names its check window on the root
    // (_NET_SUPPORTING_WM_CHECK), and that window names itself the same way.
    bool HasWindowManager() const
    {
        if (m_display == nullptr)
            return false;
        const Atom check = ::XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
        const Window window = WindowProperty(Root(), check);
        return window != 0 && WindowProperty(window, check) == window;
    }

    // Whether the window is stacked above the other: their top-level windows (a window manager's
    // frames) as the root's children list them, bottom to top.
    bool IsStackedAbove(Window window, Window other) const
    {
        const std::vector<Window> stack = Children(Root());
        const auto at = [&](Window of) { return std::find(stack.begin(), stack.end(), TopLevelOf(of)) - stack.begin(); };
        return at(window) > at(other) && at(window) < static_cast<long>(stack.size());
    }

    // The window a dialog was made transient for (WM_TRANSIENT_FOR), 0 when none.
    Window TransientFor(Window window) const
    {
        Window parent = 0;
        return m_display != nullptr && ::XGetTransientForHint(m_display, window, &parent) ? parent : 0;
    }

    // The functions a window names in its hints for a window manager to offer (_MOTIF_WM_HINTS:
    // 1 all, 2 resize, 4 move, 8 minimize, 16 maximize, 32 close), -1 when it names none.
    long HintedFunctions(Window window) const
    {
        if (m_display == nullptr)
            return -1;
        const Atom hints = ::XInternAtom(m_display, "_MOTIF_WM_HINTS", False);
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long functions = -1;
        if (::XGetWindowProperty(m_display, window, hints, 0, 5, False, hints, &actual, &format, &items, &after, &data) ==
                Success &&
            data != nullptr) {
            const auto* fields = reinterpret_cast<const long*>(data);  // format 32 comes as longs
            if (actual == hints && format == 32 && items >= 2 && (fields[0] & 1) != 0)
                functions = fields[1];
            ::XFree(data);
        }
        return functions;
    }

    // The whole screen, in root coordinates.
    CXRect ScreenRect() const
    {
        if (m_display == nullptr)
            return {};
        return {0, 0, DisplayWidth(m_display, DefaultScreen(m_display)), DisplayHeight(m_display, DefaultScreen(m_display))};
    }

    // Whether the rectangle lies on the screen, edges included.
    bool IsOnScreen(const CXRect& rect) const
    {
        const CXRect screen = ScreenRect();
        return rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= screen.width && rect.y + rect.height <= screen.height;
    }

    // The screen as the server shows it within `area` (root coordinates; the whole screen when empty).
    CXPicture TakeScreenPicture(CXRect area = {}) const
    {
        if (m_display == nullptr)
            return {};
        if (area.width <= 0 || area.height <= 0)
            area = ScreenRect();
        return Picture(Root(), area);
    }

    // The mapped window's picture as the server holds it, in the window's own coordinates.
    CXPicture TakeWindowPicture(Window window) const
    {
        const CXRect rect = Rect(window);
        return IsShown(window) ? Picture(window, {0, 0, rect.width, rect.height}) : CXPicture{};
    }

    // Gives the window the keyboard focus and puts the pointer over it, as a click on it would: a
    // window manager is asked to activate it (raise it in its frame and focus it), as a pager asks.
    void Focus(Window window) const
    {
        if (m_display == nullptr || !IsShown(window))
            return;
        if (HasWindowManager()) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = ::XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2;  // from a pager: the user's own wish, never refused
            event.xclient.data.l[1] = CurrentTime;
            ::XSendEvent(m_display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        }
        ::XRaiseWindow(m_display, window);
        ::XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        const CXRect rect = Rect(window);
        ::XTestFakeMotionEvent(m_display, -1, rect.x + rect.width / 2, rect.y + rect.height / 2, CurrentTime);
        ::XSync(m_display, False);
        // A window manager hands the focus on in its own time: keys typed before would go elsewhere.
        WaitUntil([&] { return HasFocus(window); }, std::chrono::seconds(5));
    }

    // Whether the keyboard focus is in the window (on it or on one of its descendants).
    bool HasFocus(Window window) const
    {
        Window focus = 0;
        int revert = 0;
        if (m_display == nullptr || ::XGetInputFocus(m_display, &focus, &revert) == 0)
            return false;
        for (Window up = focus; up != 0 && up != PointerRoot; up = ParentOf(up))
            if (up == window)
                return true;
        return false;
    }

    // Presses and releases a key given by its keysym names joined by '+' ("Escape", "Return",
    // "Alt_L+o"): the modifiers first, released in reverse. False when a name is no keysym of the map.
    bool PressKeys(const std::string& chord) const
    {
        std::vector<KeyCode> codes;
        std::stringstream names(chord);
        for (std::string name; std::getline(names, name, '+');) {
            const KeySym symbol = ::XStringToKeysym(name.c_str());
            const KeyCode code = m_display != nullptr && symbol != NoSymbol ? ::XKeysymToKeycode(m_display, symbol) : 0;
            if (code == 0)
                return false;
            codes.push_back(code);
        }
        for (KeyCode code : codes)
            ::XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            ::XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
        ::XSync(m_display, False);
        return !codes.empty();
    }

    // A click of the pointer button (1 left, 3 right) at a root position.
    void Click(int x, int y, unsigned int button = 1) const
    {
        if (m_display == nullptr)
            return;
        ::XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        ::XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        ::XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        ::XSync(m_display, False);
    }

    // What a window manager sends when the user clicks the window's close box.
    void RequestClose(Window window) const
    {
        if (m_display == nullptr)
            return;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = ::XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(::XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        ::XSendEvent(m_display, window, False, NoEventMask, &event);
        ::XSync(m_display, False);
    }

private:
    static int IgnoreError(Display*, XErrorEvent*) { return 0; }

    // The window's parent; 0 for a child of the root and for a window that is gone.
    Window ParentOf(Window window) const
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (m_display == nullptr || ::XQueryTree(m_display, window, &root, &parent, &children, &count) == 0)
            return 0;
        if (children != nullptr)
            ::XFree(children);
        return parent == root ? 0 : parent;
    }

    // The root's child that holds the window (itself, or a window manager's frame around it).
    Window TopLevelOf(Window window) const
    {
        Window up = window;
        for (Window parent = ParentOf(up); parent != 0; parent = ParentOf(up))
            up = parent;
        return up;
    }

    std::vector<Window> Children(Window parent) const
    {
        Window root = 0, up = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Window> found;
        if (m_display != nullptr && ::XQueryTree(m_display, parent, &root, &up, &children, &count) != 0 && children) {
            found.assign(children, children + count);
            ::XFree(children);
        }
        return found;
    }

    Window WindowProperty(Window window, Atom property) const
    {
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        Window value = 0;
        if (::XGetWindowProperty(m_display, window, property, 0, 1, False, XA_WINDOW, &actual, &format, &items, &after,
                                 &data) == Success &&
            data != nullptr) {
            if (actual == XA_WINDOW && format == 32 && items == 1)
                value = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
            ::XFree(data);
        }
        return value;
    }

    std::string TextProperty(Window window, Atom property, Atom type) const
    {
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::string text;
        if (::XGetWindowProperty(m_display, window, property, 0, 1024, False, type, &actual, &format, &items, &after,
                                 &data) == Success &&
            data != nullptr) {
            if (actual == type && format == 8)
                text.assign(reinterpret_cast<const char*>(data), items);
            ::XFree(data);
        }
        return text;
    }

    CXPicture Picture(Drawable drawable, const CXRect& area) const
    {
        XImage* image = ::XGetImage(m_display, drawable, area.x, area.y, static_cast<unsigned>(area.width),
                                    static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
        if (image == nullptr)
            return {};
        CXPicture picture{area.width, area.height, std::vector<uint8_t>(static_cast<size_t>(area.width) * area.height * 3)};
        const auto channel = [](unsigned long pixel, unsigned long mask) {
            if (mask == 0)
                return uint8_t{0};
            int shift = 0;
            while (((mask >> shift) & 1) == 0)
                ++shift;
            const unsigned long top = mask >> shift;
            return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
        };
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                uint8_t* out = &picture.rgb[(static_cast<size_t>(y) * area.width + x) * 3];
                out[0] = channel(pixel, image->red_mask);
                out[1] = channel(pixel, image->green_mask);
                out[2] = channel(pixel, image->blue_mask);
            }
        XDestroyImage(image);
        return picture;
    }

    Display* m_display = nullptr;
    XErrorHandler m_previousHandler = nullptr;
};

}  // namespace arvo::test

// Xlib's plain-word macros would rename the project's own names (a parity's None, a variant's Bool,
// a move's Absolute) in every file built after this one in the same unity batch; the code above
// is expanded already.
#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Success
#undef Always
#undef Above
#undef Below
#undef Complex
#undef Convex
#undef CurrentTime
#undef Absolute
#undef Relative
#undef NoValue
#undef BadClass
