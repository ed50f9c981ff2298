// src/recorder/plot/StatusLine.h
#pragma once

#include "recorder/plot/BitmapDC.h"
#include "recorder/plot/GraphExtent.h"
#include "recorder/plot/Rect.h"

namespace arvo {

// The plot's status text in its title area: whether it is zoomed.
class CStatusLine {
public:
    CStatusLine();
    virtual ~CStatusLine();

    /// Draws the status; its font stays selected afterwards.
    void Draw(CBitmapDC& dc, const CGraphExtent& extent, const CRect& title, const CRect& strip, bool zoomed) const;

    CFont font{14, 0, 400, "MS Shell Dlg 2"};
    ColourRef textColour = 0;
};

}  // namespace arvo
