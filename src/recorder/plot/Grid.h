// src/recorder/plot/Grid.h
#pragma once

#include "recorder/plot/BitmapDC.h"
#include "recorder/plot/GraphExtent.h"
#include "recorder/plot/Rect.h"

#include <cstdint>
#include <vector>

namespace arvo {

// One tick of the time axis: every fifth is a major one with a grid line, and majors away from
// both ends carry a label.
struct CTimeTick {
    uint32_t time = 0;
    int x = 0;
    bool major = false;
    bool labelled = false;
    bool operator==(const CTimeTick&) const = default;
};

// The plot's frame, the ticks and dotted grid lines of the time axis and both value axes, and
// their labels.
class CGrid {
public:
    CGrid();
    virtual ~CGrid();

    void Draw(CBitmapDC& dc, const CGraphExtent& extent, const CRect& plot, const CRect& client) const;
    /// Width of the wider "%.1f" label of axis 1 (or 2); 0 when the axis is not in use or a bound
    /// is not numeric.
    static int GetLeftLabelWidth(CBitmapDC& dc, const CGraphExtent& extent);
    static int GetRightLabelWidth(CBitmapDC& dc, const CGraphExtent& extent);
    /// Time between minor ticks for labels of the width on a plot of the width: a fifth of a
    /// major step that leaves room for 1.4 labels; 0 when the plot or the time range is empty.
    static uint32_t GetTimeStep(const CGraphExtent& extent, int plotWidth, int labelWidth);
    /// The ticks of the time axis on the plot area for labels of the width; none when the plot
    /// has no width or the time range is empty.
    static std::vector<CTimeTick> GetTimeTicks(const CGraphExtent& extent, const CRect& plot, int labelWidth);

    int gridLinesOn = 1;
    int penWidth = 1;
    ColourRef colour = 0;

private:
    void DrawTimeAxis(CBitmapDC& dc, const CGraphExtent& extent, const CRect& plot) const;
    void DrawValueAxes(CBitmapDC& dc, const CGraphExtent& extent, const CRect& plot) const;
    static int GetLabelWidth(CBitmapDC& dc, const CGraphExtent& extent, int axis);
};

}  // namespace arvo
