// src/recorder/plot/Grid.cpp
#include "recorder/plot/Grid.h"

#include "recorder/plot/Transformation.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace arvo {

namespace {

// Draws the plot's frame, ticks, grid lines and labels through a device context whose pen and text
// colour CGrid::Draw puts back at the end. Draw outlines the plot first, then runs DrawTimeAxis
// and DrawValueAxes. The time axis is planned before it is drawn: the label width and the time
// range give GetTimeStep its step, and GetTimeTicks turns the step into columns through
// CTransformation. The value axes always divide the plot height into the same number of rows, and
// their label texts are formatted from the values found at each row.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Minor tick lengths and major tick lengths in pixels; every fifth tick is a major one.
constexpr int kMinorTick = 5;
constexpr int kMajorTick = 10;
// Rows k = 0 to 50 make 51 ticks, of which 11 are major, counting those at the top and bottom of
// the frame.
constexpr int kValueRows = 50;

// The base step of the time ticks by the length of the time range.
uint32_t BaseTimeStep(uint32_t range)
{
    struct Band {
        uint32_t below;
        uint32_t step;
    };
    // The bounds are exclusive and must rise, since the first match wins: a range of 99 takes step
    // 5, a range of 100 takes step 10. Ranges of 1000000 and above fall through to the last
    // return.
    static constexpr Band kBands[] = {{100, 5},       {500, 10},       {1000, 50},       {5000, 100},
                                      {10000, 500},   {50000, 1000},   {100000, 5000},   {500000, 10000},
                                      {1000000, 50000}};
    for (const Band& band : kBands)
        if (range < band.below)
            return band.step;
    return 100000;
}

}  // namespace

CGrid::CGrid() = default;

CGrid::~CGrid() = default;

// Measures both bounds in the font selected in dc, because the minimum can be the wider text, as
// with -100.0 against 5.0.
int CGrid::GetLabelWidth(CBitmapDC& dc, const CGraphExtent& extent, int axis)
{
    double minimum = 0.0;
    double maximum = 0.0;
    if (!extent.IsInUse(axis) || !extent.GetBounds(axis, minimum, maximum))
        return 0;
    return std::max(dc.GetTextExtent(Format("%.1f", maximum)).cx, dc.GetTextExtent(Format("%.1f", minimum)).cx);
}

int CGrid::GetLeftLabelWidth(CBitmapDC& dc, const CGraphExtent& extent)
{
    return GetLabelWidth(dc, extent, 1);
}

int CGrid::GetRightLabelWidth(CBitmapDC& dc, const CGraphExtent& extent)
{
    return GetLabelWidth(dc, extent, 2);
}

// With a range of 10000, a plot 500 wide and labels 50 wide, the label space is 70 pixels or 1400
// time units; rounded up to the base step of 1000 the major step is 2000, so the minor step is
// 400.
uint32_t CGrid::GetTimeStep(const CGraphExtent& extent, int plotWidth, int labelWidth)
{
    // The subtraction wraps when the maximum lies below the minimum, but the next test returns
    // before the result is used.
    const uint32_t range = extent.timeMaximum - extent.timeMinimum;
    if (plotWidth <= 0 || extent.timeMaximum <= extent.timeMinimum)
        return 0;
    const int64_t labelSpace = labelWidth + 40 * labelWidth / 100;
    // The product is taken in 64 bits, since a full 32-bit range times a label width would not fit
    // in 32.
    const uint64_t span = static_cast<uint64_t>(std::max<int64_t>(0, labelSpace * range / plotWidth));
    const uint32_t base = BaseTimeStep(range);
    // A span of 0 would round to a major step of 0, which callers read as no ticks, so it takes
    // the base step instead. As the smallest base is 5, the minor step is at least 1 and the walk
    // in GetTimeTicks advances.
    const uint64_t major = span == 0 ? base : (span + base - 1) / base * base;
    return static_cast<uint32_t>(std::min<uint64_t>(major / 5, UINT32_MAX));
}

void CGrid::Draw(CBitmapDC& dc, const CGraphExtent& extent, const CRect& plot, const CRect& client) const
{
    const CPen solid{CPen::Style::Solid, penWidth, colour};
    const CPen previousPen = dc.SelectPen(solid);
    const ColourRef previousText = dc.SetTextColour(colour);
    // The clip is the whole client area, not the plot, because the labels lie outside the frame.
    dc.ClipTo(client);
    dc.MoveTo(plot.left, plot.bottom);
    dc.LineTo(plot.right, plot.bottom);
    dc.LineTo(plot.right, plot.top);
    dc.LineTo(plot.left, plot.top);
    dc.LineTo(plot.left, plot.bottom);
    DrawTimeAxis(dc, extent, plot);
    DrawValueAxes(dc, extent, plot);
    dc.SelectPen(previousPen);
    dc.SetTextColour(previousText);
}

std::vector<CTimeTick> CGrid::GetTimeTicks(const CGraphExtent& extent, const CRect& plot, int labelWidth)
{
    std::vector<CTimeTick> ticks;
    const uint32_t step = GetTimeStep(extent, plot.Width(), labelWidth);
    if (step == 0)
        return ticks;
    const CTransformation transformation(extent, plot);
    // 64-bit times end the walk at the time maximum without wrapping past the 32-bit range.
    unsigned k = 0;
    // Ticks count from the time minimum, not from round times: with a minimum of 130 and a step of
    // 10 the majors fall on 130, 180 and so on.
    for (uint64_t t = extent.timeMinimum; t <= extent.timeMaximum; t += step, ++k) {
        CTimeTick tick;
        tick.time = static_cast<uint32_t>(t);
        tick.x = transformation.TimeToX(tick.time);
        tick.major = k % 5 == 0;
        // For times 0 to 10000 and a step of 400, the majors at 2000, 4000, 6000 and 8000 are
        // labelled, and those at 0 and 10000 are not.
        tick.labelled = tick.major && t > extent.timeMinimum && t + step < extent.timeMaximum;
        ticks.push_back(tick);
    }
    return ticks;
}

void CGrid::DrawTimeAxis(CBitmapDC& dc, const CGraphExtent& extent, const CRect& plot) const
{
    const int labelWidth = dc.GetTextExtent(Format("%.3f", extent.timeMaximum)).cx;
    const CPen solid{CPen::Style::Solid, penWidth, colour};
    const CPen dotted{CPen::Style::Dot, penWidth, colour};
    const std::string caption = extent.IsMilliseconds() ? "TimeBase: [s]" : "TimeBase: [ms]";
    for (const CTimeTick& tick : GetTimeTicks(extent, plot, labelWidth)) {
        dc.MoveTo(tick.x, plot.bottom);
        if (!tick.major) {
            dc.LineTo(tick.x, plot.bottom - kMinorTick);
            continue;
        }
        dc.LineTo(tick.x, plot.bottom - kMajorTick);
        // The dotted line goes on from the end of the major tick, where the pen stands, up to the
        // top of the plot. The solid pen must return before the next tick.
        if (gridLinesOn != 0) {
            dc.SelectPen(dotted);
            dc.LineTo(tick.x, plot.top);
            dc.SelectPen(solid);
        }
        if (tick.labelled) {
            // The caption is drawn again at the same place for each labelled tick, so an axis with
            // no labelled tick shows no caption.
            dc.TextOut(plot.right - dc.GetTextExtent(caption).cx - 2, plot.bottom + 20, caption);
            const std::string label = Format("%.3f", tick.time / 1000.0);
            dc.TextOut(tick.x - dc.GetTextExtent(label).cx / 2, plot.bottom + 2, label);
        }
    }
}

void CGrid::DrawValueAxes(CBitmapDC& dc, const CGraphExtent& extent, const CRect& plot) const
{
    double unused1 = 0.0;
    double unused2 = 0.0;
    // Both axes need numeric bounds, even one that is not in use; otherwise no value tick or label
    // is drawn.
    if (!extent.GetBounds(1, unused1, unused2) || !extent.GetBounds(2, unused1, unused2))
        return;
    const CPen solid{CPen::Style::Solid, penWidth, colour};
    const CPen dotted{CPen::Style::Dot, penWidth, colour};
    const int rightWidth = GetRightLabelWidth(dc, extent);
    for (int k = 0; k <= kValueRows; ++k) {
        // Each row is computed from k rather than by adding a rounded step, so rounding does not
        // build up: at a height of 203, row 5 lies 20 pixels down and row 50 exactly 203.
        const int y = plot.top + CTransformation::RoundToPixel(static_cast<double>(plot.Height()) * k / kValueRows);
        double value1 = 0.0;
        double value2 = 0.0;
        CGraphExtent::GetValuesAtY(extent, plot, y, value1, value2);
        if (k % 5 != 0) {
            dc.MoveTo(plot.left, y);
            dc.LineTo(plot.left + kMinorTick, y);
            dc.MoveTo(plot.right, y);
            dc.LineTo(plot.right - kMinorTick, y);
            continue;
        }
        dc.MoveTo(plot.left, y);
        dc.LineTo(plot.left + kMajorTick, y);
        dc.MoveTo(plot.right, y);
        dc.LineTo(plot.right - kMajorTick, y);
        if (gridLinesOn != 0) {
            dc.SelectPen(dotted);
            // The pen stands at the inner end of the right tick, so this line runs leftward across
            // the whole plot.
            dc.LineTo(plot.left, y);
            dc.SelectPen(solid);
        }
        if (extent.IsInUse(1)) {
            const std::string label = Format("%.1f", value1);
            const CSize size = dc.GetTextExtent(label);
            dc.TextOut(plot.left - size.cx - 5, y - size.cy / 2, label);
        }
        if (extent.IsInUse(2)) {
            const std::string label = Format("%.1f", value2);
            const CSize size = dc.GetTextExtent(label);
            // Right-aligns the labels to an edge 5 pixels beyond the widest bound label, while
            // those of axis 1 end 5 pixels left of the frame.
            dc.TextOut(plot.right + rightWidth - size.cx + 5, y - size.cy / 2, label);
        }
    }
}

}  // namespace arvo
