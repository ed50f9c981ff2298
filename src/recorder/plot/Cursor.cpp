// src/recorder/plot/Cursor.cpp
#include "recorder/plot/Cursor.h"

#include "recorder/plot/Curve.h"

#include <cstdio>

namespace arvo {

namespace {

// Half-heights of the ring around the crosshair's point, column by column from -4 to 4:
// 4 × sin(arccos(i / 4)) rounded to a pixel.
constexpr int kRing[] = {0, 3, 3, 4, 4, 4, 3, 3, 0};
constexpr int kRingRadius = 4;

// "time; value" of a read-out in seconds for millisecond times, else in milliseconds.
std::string TimeAndValue(bool milliseconds, double time, double value)
{
    char text[96];
    std::snprintf(text, sizeof text, milliseconds ? "%.3f s; %.3f" : "%.3f ms; %.3f", time / 1000.0, value);
    return text;
}

}  // namespace

CCursor::CCursor() = default;

CCursor::~CCursor() = default;

std::string CCursor::Prefix() const
{
    return attachedCurve != nullptr ? "Attached Cursor: " : "Free Cursor: ";
}

std::string CCursor::Readout(const CGraphExtent& extent, double time, double value, const std::string& title) const
{
    return Prefix() + TimeAndValue(extent.IsMilliseconds(), time, value) + " " + title;
}

std::string CCursor::Readout2(const CGraphExtent& extent, double time, double value1, const std::string& title1,
                              double value2, const std::string& title2) const
{
    char second[64];
    std::snprintf(second, sizeof second, " ; %.3f", value2);
    return Readout(extent, time, value1, title1) + second + " " + title2;
}

CCursorReadout CCursor::Compose(const CGraphExtent& extent, const CRect& plot, CPoint p) const
{
    CCursorReadout readout;
    if (!on)
        return readout;
    if (!plot.Contains(p)) {
        // Outside the plot the read-out shows zeros, in the millisecond form of an empty unit.
        readout.text = Prefix() + TimeAndValue(false, 0.0, 0.0) + " ";
        return readout;
    }
    int row = 0;
    uint32_t time = 0;
    double value = 0.0;
    if (attachedCurve != nullptr && attachedCurve->FindPoint(extent, plot, p.x, row, time, value)) {
        const bool left = attachedCurve->valueAxis == 1;
        readout.text = Readout(extent, time, value, left ? extent.title1 : extent.title2);
        readout.edges = {left ? plot.left : plot.right};
        readout.point = CPoint{p.x, row};
        return readout;
    }
    const double t = CGraphExtent::GetTimeAtX(extent, plot, p.x);
    double value1 = 0.0;
    double value2 = 0.0;
    CGraphExtent::GetValuesAtY(extent, plot, p.y, value1, value2);
    readout.point = p;
    // An attached cursor beyond its curve shows both axes, whatever is in use.
    if (attachedCurve != nullptr || (extent.IsInUse(1) && extent.IsInUse(2))) {
        readout.text = Readout2(extent, t, value1, extent.title1, value2, extent.title2);
        readout.edges = {plot.left, plot.right};
    } else if (extent.IsInUse(1)) {
        readout.text = Readout(extent, t, value1, extent.title1);
        readout.edges = {plot.left};
    } else if (extent.IsInUse(2)) {
        readout.text = Readout(extent, t, value2, extent.title2);
        readout.edges = {plot.right};
    }
    return readout;
}

void CCursor::Draw(CBitmapDC& dc, const CGraphExtent& extent, const CRect& plot, CPoint p, const CRect& strip) const
{
    const CPen previousPen = dc.SelectPen(CPen{CPen::Style::Solid, penWidth, colour});
    const CCursorReadout readout = Compose(extent, plot, p);
    if (!readout.text.empty())
        ShowText(dc, strip, readout.text);
    for (const int edge : readout.edges)
        DrawCrosshair(dc, plot, edge, readout.point);
    dc.SelectPen(previousPen);
}

void CCursor::DrawCrosshair(CBitmapDC& dc, const CRect& plot, int edge, CPoint q) const
{
    dc.ClipTo(plot);
    dc.MoveTo(edge, q.y);
    dc.LineTo(q.x - kRingRadius, q.y);
    dc.MoveTo(q.x, q.y + kRingRadius);
    dc.LineTo(q.x, plot.bottom);
    for (const int sign : {-1, 1}) {
        dc.MoveTo(q.x - kRingRadius, q.y);
        for (int i = -kRingRadius; i <= kRingRadius; ++i)
            dc.LineTo(q.x + i, q.y + sign * kRing[i + kRingRadius]);
    }
}

void CCursor::ShowText(CBitmapDC& dc, const CRect& strip, const std::string& text) const
{
    const ColourRef previousText = dc.SetTextColour(colour);
    dc.SelectFont(font);
    dc.ClipTo(strip);
    dc.TextOut(strip.right - dc.GetTextExtent(text).cx - 10, strip.top + 5, text);
    dc.SetTextColour(previousText);
}

}  // namespace arvo
