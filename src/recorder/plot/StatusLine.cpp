// src/recorder/plot/StatusLine.cpp
#include "recorder/plot/StatusLine.h"

namespace arvo {

// Writes the zoom status five pixels inside the corner of the title area, ignoring the extent and
// the strip, and puts the previous text colour back.
CStatusLine::CStatusLine() = default;

CStatusLine::~CStatusLine() = default;

void CStatusLine::Draw(CBitmapDC& dc, const CGraphExtent&, const CRect& title, const CRect&, bool zoomed) const
{
    dc.SelectFont(font);
    const ColourRef previousText = dc.SetTextColour(textColour);
    dc.TextOut(title.left + 5, title.top + 5, zoomed ? " Zoomed " : " ");
    dc.SetTextColour(previousText);
}

}  // namespace arvo
