// src/recorder/plot/BitmapDC.h
#pragma once

#include "recorder/plot/Rect.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

// A colour reference as the plot stores it: 0x00BBGGRR.
using ColourRef = uint32_t;

// A pen: solid or dotted (one pixel on, one off), of a width and colour.
struct CPen {
    enum class Style { Solid, Dot };
    Style style = Style::Solid;
    int width = 1;
    ColourRef colour = 0;
    bool operator==(const CPen&) const = default;
};

// A font asked for by cell height in pixels (ascent plus descent), average character width (0: the
// face's own), weight and face name; the dialog face "MS Shell Dlg 2" is drawn with DejaVu Sans.
struct CFont {
    int height = 12;
    int width = 0;
    int weight = 400;
    std::string face = "MS Shell Dlg 2";
    bool operator==(const CFont&) const = default;
};

class CBitmapDC;

// Where a finished off-screen frame is shown: the plot's window on screen, or nothing at all
// when a frame is only drawn to be saved.
class CPlotView {
public:
    virtual ~CPlotView();
    /// Shows the part of the frame that starts at source, at the target rectangle; false when it
    /// could not be shown.
    virtual bool ShowFrame(const CBitmapDC& frame, const CRect& target, CPoint source) = 0;
    /// Asks for a repaint of the whole client area.
    virtual void Invalidate() {}
    /// Routes the pointer to the window while a button is held (and back).
    virtual void SetMouseCapture(bool /*captured*/) {}
};

// The off-screen device context a plot draws a whole frame into before it is copied to its view
// in one transfer: a 32-bit ARGB image surface with the drawing operations of a window device
// context (pen, current position, lines, text, fills, clipping). Lines are drawn one pixel wide
// without smoothing so that each pixel has exactly its pen's colour.
class CBitmapDC {
public:
    // Largest width or height of a frame.
    static constexpr int kMaxSide = 16384;

    /// A context for a view (none: a frame that is only read back).
    explicit CBitmapDC(CPlotView* target = nullptr);
    virtual ~CBitmapDC();
    CBitmapDC(const CBitmapDC&) = delete;
    CBitmapDC& operator=(const CBitmapDC&) = delete;

    /// Releases any earlier bitmap and makes a new one of the size, white, with drawing limited to
    /// it; false, and no bitmap, when a side is not in 1..kMaxSide or memory runs out.
    bool SetSize(CSize size);
    CSize GetSize() const { return m_size; }
    bool HasBitmap() const { return m_context != nullptr; }

    virtual bool BlitFrom(const CRect& target, CPoint source);
    virtual bool BlitTo(const CRect& target);
    virtual bool BlitAll();
    virtual void ReleaseBitmap();

    /// Finishes pending lines so that the pixels are complete.
    void Flush();
    /// The frame's pixels (valid while the bitmap lives; Flush first).
    cairo_surface_t* GetSurface() const;

    CPen SelectPen(const CPen& pen);
    CFont SelectFont(const CFont& font);
    ColourRef SetTextColour(ColourRef colour);
    ColourRef SetBrushColour(ColourRef colour);
    ColourRef GetBackgroundColour() const { return m_background; }
    void SetBackgroundColour(ColourRef colour) { m_background = colour; }

    void MoveTo(int x, int y);
    /// A line from the current position to (x, y) with the pen; (x, y) becomes the position.
    void LineTo(int x, int y);
    /// Fills the rectangle with the colour, without outline.
    void FillSolidRect(const CRect& rect, ColourRef colour);
    /// An ellipse in the box, filled with the brush and outlined with the pen.
    void Ellipse(const CRect& box);
    /// The sunken edge of a control around the rectangle: two grey lines on each side.
    void DrawSunkenEdge(const CRect& rect);
    /// Limits drawing to the rectangle (replacing any earlier limit).
    void ClipTo(const CRect& rect);
    /// Text with its top-left corner at (x, y), in the text colour, transparent behind.
    void TextOut(int x, int y, const std::string& text);
    /// Width and cell height of the text in the current font.
    CSize GetTextExtent(const std::string& text);

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    struct ContextDeleter {
        void operator()(cairo_t* context) const { cairo_destroy(context); }
    };

    void StrokePath();
    void ApplyFont();
    void SetSourceColour(ColourRef colour);

    CPlotView* m_target;  // not owned
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> m_surface;
    std::unique_ptr<cairo_t, ContextDeleter> m_context;
    CSize m_size;
    CPen m_pen;
    CFont m_font;
    double m_fontScale = 0.0;  // cairo font size per pixel of cell height; 0 until the font is applied
    ColourRef m_textColour = 0;
    ColourRef m_brushColour = 0xFFFFFF;
    ColourRef m_background = 0xFFFFFF;
    CPoint m_position;
    bool m_pathOpen = false;  // lines of the current pen wait in the path
};

}  // namespace arvo
