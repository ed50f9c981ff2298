// src/recorder/plot/Legend.h
#pragma once

#include "recorder/plot/BitmapDC.h"
#include "recorder/plot/Rect.h"

#include <string>
#include <vector>

namespace arvo {

// The legend below the plot: a colour box and the name of each curve, two entries per column.
class CLegend {
public:
    CLegend();
    virtual ~CLegend();

    void Clear();
    void Add(ColourRef colour, const std::string& name);
    void Draw(CBitmapDC& dc, const CRect& area) const;
    /// Where each entry goes in the area, two per column, in the legend's font (which it selects).
    std::vector<CPoint> GetEntryPositions(CBitmapDC& dc, const CRect& area) const;

    CFont font{12, 5, 400, "MS Shell Dlg 2"};
    std::vector<std::string> names;
    std::vector<ColourRef> colours;
    ColourRef textColour = 0;

private:
    static void DrawEntry(CBitmapDC& dc, CPoint position, ColourRef colour, const std::string& name);
};

}  // namespace arvo
