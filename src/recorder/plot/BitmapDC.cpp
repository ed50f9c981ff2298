// src/recorder/plot/BitmapDC.cpp
#include "recorder/plot/BitmapDC.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace arvo {

namespace {

// The face a dialog font name is drawn with here.
const char* FaceFor(const std::string& face)
{
    // The result may point into the argument's own characters, so it is valid only while that
    // string lives unchanged.
    return face == "MS Shell Dlg 2" || face.empty() ? "DejaVu Sans" : face.c_str();
}

// Red sits in the lowest byte: 0x0000FF gives 1.0 for red and 0.0 for green and blue, the scale
// cairo expects.
double Red(ColourRef colour) { return (colour & 0xFFu) / 255.0; }
double Green(ColourRef colour) { return ((colour >> 8) & 0xFFu) / 255.0; }
double Blue(ColourRef colour) { return ((colour >> 16) & 0xFFu) / 255.0; }

// Centre of a pixel, where a one-pixel line through it must run to cover exactly that pixel.
double Centre(int coordinate) { return coordinate + 0.5; }

}  // namespace

CPlotView::~CPlotView() = default;

CBitmapDC::CBitmapDC(CPlotView* target) : m_target(target) {}

CBitmapDC::~CBitmapDC()
{
    ReleaseBitmap();
}

bool CBitmapDC::SetSize(CSize size)
{
    // Released before the size is checked, so that every failure below leaves the context without
    // a bitmap.
    ReleaseBitmap();
    if (size.cx < 1 || size.cy < 1 || size.cx > kMaxSide || size.cy > kMaxSide)
        return false;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy));
    // Cairo reports failure through an object in an error state, not a null pointer, hence the
    // status tests here and for the context.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    // The members are set only once both objects are good, so HasBitmap never sees a half-made
    // pair.
    m_surface = std::move(surface);
    m_context = std::move(context);
    m_size = size;
    m_fontScale = 0.0;
    m_pathOpen = false;
    cairo_set_antialias(m_context.get(), CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(m_context.get(), CAIRO_LINE_CAP_SQUARE);
    // A new ARGB surface starts fully transparent; painting it makes every pixel opaque white.
    SetSourceColour(0xFFFFFF);
    cairo_paint(m_context.get());
    return true;
}

bool CBitmapDC::BlitFrom(const CRect& target, CPoint source)
{
    if (m_target == nullptr || !HasBitmap())
        return false;
    // Lines may still wait in the path; the view must receive finished pixels.
    Flush();
    return m_target->ShowFrame(*this, target, source);
}

bool CBitmapDC::BlitTo(const CRect& target)
{
    return BlitFrom(target, CPoint{0, 0});
}

bool CBitmapDC::BlitAll()
{
    return BlitTo(CRect{0, 0, m_size.cx, m_size.cy});
}

void CBitmapDC::ReleaseBitmap()
{
    m_context.reset();
    m_surface.reset();
    m_size = CSize{};
    m_pathOpen = false;
}

cairo_surface_t* CBitmapDC::GetSurface() const
{
    return m_surface.get();
}

void CBitmapDC::Flush()
{
    // Order matters: the stroke still draws, and the surface flush then completes the drawing
    // before the pixels are read directly.
    StrokePath();
    if (m_surface)
        cairo_surface_flush(m_surface.get());
}

CPen CBitmapDC::SelectPen(const CPen& pen)
{
    // StrokePath reads m_pen when it runs, so the waiting lines must be drawn before the pen
    // changes or they would take the new colour and width.
    StrokePath();
    return std::exchange(m_pen, pen);
}

CFont CBitmapDC::SelectFont(const CFont& font)
{
    // The measured scale belongs to the face and weight; an equal font keeps it and saves a new
    // measurement.
    if (!(font == m_font))
        m_fontScale = 0.0;
    return std::exchange(m_font, font);
}

ColourRef CBitmapDC::SetTextColour(ColourRef colour)
{
    return std::exchange(m_textColour, colour);
}

ColourRef CBitmapDC::SetBrushColour(ColourRef colour)
{
    return std::exchange(m_brushColour, colour);
}

void CBitmapDC::MoveTo(int x, int y)
{
    // Only the position is noted. The cairo path follows at the next LineTo, so a move without a
    // line adds nothing to it.
    m_position = CPoint{x, y};
}

void CBitmapDC::LineTo(int x, int y)
{
    if (m_context) {
        // Lines of one pen are gathered and stroked together: a curve is one path, not thousands.
        cairo_t* cr = m_context.get();
        if (!m_pathOpen || !cairo_has_current_point(cr))
            cairo_move_to(cr, Centre(m_position.x), Centre(m_position.y));
        else {
            double cx = 0.0;
            double cy = 0.0;
            cairo_get_current_point(cr, &cx, &cy);
            // Exact comparison works because pixel centres such as 10.5 are represented exactly.
            // After a line to (10, 5), another one from there continues the same polyline, while
            // one from (12, 5) starts a new piece.
            if (cx != Centre(m_position.x) || cy != Centre(m_position.y))
                cairo_move_to(cr, Centre(m_position.x), Centre(m_position.y));
        }
        cairo_line_to(cr, Centre(x), Centre(y));
        m_pathOpen = true;
    }
    // The position moves on even without a bitmap, as it does for MoveTo.
    m_position = CPoint{x, y};
}

void CBitmapDC::StrokePath()
{
    if (!m_pathOpen || !m_context)
        return;
    cairo_t* cr = m_context.get();
    cairo_set_line_width(cr, std::max(1, m_pen.width));
    if (m_pen.style == CPen::Style::Dot) {
        // One pixel on, one off. Square caps would lengthen each dash by half a pixel at both ends
        // and close the gaps, so dots need butt caps.
        const double dash[] = {1.0, 1.0};
        cairo_set_dash(cr, dash, 2, 0.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    } else {
        // Clears the dashes that an earlier dotted pen left in the context.
        cairo_set_dash(cr, nullptr, 0, 0.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    }
    SetSourceColour(m_pen.colour);
    // cairo_stroke also empties the path, which the flag below then reflects.
    cairo_stroke(cr);
    m_pathOpen = false;
}

void CBitmapDC::FillSolidRect(const CRect& rect, ColourRef colour)
{
    if (!m_context)
        return;
    // Waiting lines are drawn first: they belong beneath the fill, and the rectangle would
    // otherwise join their path and be filled together with it.
    StrokePath();
    cairo_t* cr = m_context.get();
    cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
    SetSourceColour(colour);
    cairo_fill(cr);
}

void CBitmapDC::Ellipse(const CRect& box)
{
    if (!m_context)
        return;
    StrokePath();
    cairo_t* cr = m_context.get();
    // The box may be given with its sides swapped; the smaller coordinate and the absolute size
    // put it in order.
    const double left = std::min(box.left, box.right);
    const double top = std::min(box.top, box.bottom);
    const double width = std::abs(box.Width());
    const double height = std::abs(box.Height());
    if (width < 1.0 || height < 1.0)
        return;
    cairo_save(cr);
    // A unit circle is moved and stretched to fit: a box from (10, 20) to (30, 30) gives centre
    // (20, 25) and radii 10 and 5.
    cairo_translate(cr, left + width / 2.0, top + height / 2.0);
    cairo_scale(cr, width / 2.0, height / 2.0);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 6.283185307179586);
    // Restoring drops the stretch but keeps the path, so the outline below has the same width all
    // round.
    cairo_restore(cr);
    SetSourceColour(m_brushColour);
    // The path is preserved because the outline still needs it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1, m_pen.width));
    cairo_set_dash(cr, nullptr, 0, 0.0);
    SetSourceColour(m_pen.colour);
    cairo_stroke(cr);
}

void CBitmapDC::DrawSunkenEdge(const CRect& rect)
{
    // Outer line: shadow above and left, highlight below and right; inner line: dark shadow and
    // light, one pixel further in.
    struct Ring {
        int inset;
        ColourRef upperLeft;
        ColourRef lowerRight;
    };
    static constexpr Ring kRings[] = {{0, 0xA0A0A0, 0xFFFFFF}, {1, 0x696969, 0xE3E3E3}};
    const CPen previous = SelectPen(CPen{});
    for (const Ring& ring : kRings) {
        const int left = rect.left + ring.inset;
        const int top = rect.top + ring.inset;
        // Right and bottom lie just outside the rectangle: for 0..10 the outer ring runs from
        // pixel 0 to 9 and the inner one from 1 to 8.
        const int right = rect.right - 1 - ring.inset;
        const int bottom = rect.bottom - 1 - ring.inset;
        SelectPen(CPen{CPen::Style::Solid, 1, ring.upperLeft});
        MoveTo(left, bottom);
        LineTo(left, top);
        LineTo(right, top);
        SelectPen(CPen{CPen::Style::Solid, 1, ring.lowerRight});
        // Starts one pixel below the corner, and the last line ends one pixel right of the left
        // side, so both shared corners keep the upper-left colour.
        MoveTo(right, top + 1);
        LineTo(right, bottom);
        LineTo(left + 1, bottom);
    }
    // Selecting the caller's pen again also strokes the last lines of the inner ring.
    SelectPen(previous);
}

void CBitmapDC::ClipTo(const CRect& rect)
{
    if (!m_context)
        return;
    // Lines already requested are drawn under the clip that applied when they were requested.
    StrokePath();
    cairo_t* cr = m_context.get();
    // cairo_clip can only narrow the current region, so the old one is removed before the new
    // rectangle is set.
    cairo_reset_clip(cr);
    cairo_rectangle(cr, rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    cairo_clip(cr);
}

// The caller must have checked that a context exists.
void CBitmapDC::ApplyFont()
{
    cairo_t* cr = m_context.get();
    cairo_select_font_face(cr, FaceFor(m_font.face), CAIRO_FONT_SLANT_NORMAL,
                           m_font.weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    if (m_fontScale == 0.0) {
        // A font is asked for by its cell height; cairo sizes by the em, so measure the face once.
        cairo_set_font_size(cr, 100.0);
        cairo_font_extents_t extents{};
        cairo_font_extents(cr, &extents);
        const double cell = extents.ascent + extents.descent;
        // If the face measures 116 at size 100, the scale is about 0.862, and a height of 12 gives
        // a cairo size of about 10.3, whose cell is 12 pixels high.
        m_fontScale = cell > 0.0 ? 100.0 / cell : 1.0;
    }
    // The sign of the height is ignored, and a height of 0 counts as 1.
    cairo_set_font_size(cr, std::max(1, std::abs(m_font.height)) * m_fontScale);
}

void CBitmapDC::TextOut(int x, int y, const std::string& text)
{
    if (!m_context || text.empty())
        return;
    StrokePath();
    cairo_t* cr = m_context.get();
    ApplyFont();
    cairo_font_extents_t extents{};
    cairo_font_extents(cr, &extents);
    // Limits grey smoothing to the text; lines drawn afterwards must stay unsmoothed.
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    SetSourceColour(m_textColour);
    // Cairo places text by its baseline, so the ascent is added to make y the top edge.
    cairo_move_to(cr, x, y + extents.ascent);
    cairo_show_text(cr, text.c_str());
    // Showing text leaves a current point behind; without this, the arc of a following Ellipse
    // would be joined to it by a line.
    cairo_new_path(cr);
    cairo_restore(cr);
}

CSize CBitmapDC::GetTextExtent(const std::string& text)
{
    if (!m_context)
        return CSize{};
    StrokePath();
    cairo_t* cr = m_context.get();
    ApplyFont();
    cairo_font_extents_t font{};
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, text.c_str(), &extents);
    // The advance, not the inked width, so trailing blanks count. Both sizes round to the nearest
    // pixel, and the height depends on the font alone, not on the text.
    return CSize{static_cast<int>(extents.x_advance + 0.5), static_cast<int>(font.ascent + font.descent + 0.5)};
}

void CBitmapDC::SetSourceColour(ColourRef colour)
{
    cairo_set_source_rgb(m_context.get(), Red(colour), Green(colour), Blue(colour));
}

}  // namespace arvo
