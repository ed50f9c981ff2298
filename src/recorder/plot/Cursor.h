// src/recorder/plot/Cursor.h
#pragma once

#include "recorder/plot/BitmapDC.h"
#include "recorder/plot/GraphExtent.h"
#include "recorder/plot/Rect.h"

#include <string>
#include <vector>

namespace arvo {

class CCurve;

// What a cursor shows for one pointer position: the read-out text and the crosshairs (each from
// an edge column of the plot to the point).
struct CCursorReadout {
    std::string text;         // empty: no read-out
    std::vector<int> edges;   // one crosshair per edge column
    CPoint point;
};

// The plot's crosshair with its numeric read-out: free (time and values at the pointer) or
// attached to one curve (time and value on that curve below the pointer).
class CCursor {
public:
    CCursor();
    virtual ~CCursor();

    /// Crosshair and read-out for the pointer position p; the read-out goes into the strip.
    void Draw(CBitmapDC& dc, const CGraphExtent& extent, const CRect& plot, CPoint p, const CRect& strip) const;
    /// The read-out and crosshairs for the pointer position p (nothing while the cursor is off).
    CCursorReadout Compose(const CGraphExtent& extent, const CRect& plot, CPoint p) const;

    ColourRef defaultColour = 0;
    CFont font{14, 0, 400, "MS Shell Dlg 2"};
    const CCurve* attachedCurve = nullptr;  // not owned; none for a free cursor
    bool on = false;
    int penWidth = 1;
    ColourRef colour = 0;

private:
    void DrawCrosshair(CBitmapDC& dc, const CRect& plot, int edge, CPoint q) const;
    std::string Readout(const CGraphExtent& extent, double time, double value, const std::string& title) const;
    std::string Readout2(const CGraphExtent& extent, double time, double value1, const std::string& title1,
                         double value2, const std::string& title2) const;
    void ShowText(CBitmapDC& dc, const CRect& strip, const std::string& text) const;
    std::string Prefix() const;
};

}  // namespace arvo
