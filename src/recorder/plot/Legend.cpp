// src/recorder/plot/Legend.cpp
#include "recorder/plot/Legend.h"

#include <algorithm>

namespace arvo {

// Keeps curve names and colours in two lists matched by index and draws them in columns of two at
// the bottom of an area. Draw takes the places from GetEntryPositions and paints each with
// DrawEntry.
CLegend::CLegend() = default;

CLegend::~CLegend() = default;

void CLegend::Clear()
{
    names.clear();
    colours.clear();
}

void CLegend::Add(ColourRef colour, const std::string& name)
{
    colours.push_back(colour);
    names.push_back(name);
}

std::vector<CPoint> CLegend::GetEntryPositions(CBitmapDC& dc, const CRect& area) const
{
    dc.SelectFont(font);
    const int h = dc.GetTextExtent("TestString").cy;
    // Both lists are public, so their lengths can differ; the shorter one bounds the indexing here
    // and in Draw.
    const size_t count = std::min(names.size(), colours.size());
    std::vector<CPoint> positions;
    int x = area.left;
    for (size_t i = 0; i < count; i += 2) {
        positions.push_back(CPoint{x, area.bottom - 2 * h - 5});
        int width = dc.GetTextExtent(names[i]).cx;
        if (i + 1 < count) {
            positions.push_back(CPoint{x, area.bottom - dc.GetTextExtent(names[i]).cy - 3});
            width = std::max(width, dc.GetTextExtent(names[i + 1]).cx);
        }
        // The wider name of the pair sets the column width, and the 15 pixels also cover the
        // colour box.
        x += 15 + width;
    }
    return positions;
}

void CLegend::Draw(CBitmapDC& dc, const CRect& area) const
{
    // Saved here because GetEntryPositions selects the font without putting the old one back.
    const CFont previousFont = dc.SelectFont(font);
    const ColourRef previousText = dc.SetTextColour(textColour);
    dc.ClipTo(area);
    const std::vector<CPoint> positions = GetEntryPositions(dc, area);
    for (size_t i = 0; i < positions.size(); ++i)
        DrawEntry(dc, positions[i], colours[i], names[i]);
    dc.SelectFont(previousFont);
    dc.SetTextColour(previousText);
}

void CLegend::DrawEntry(CBitmapDC& dc, CPoint position, ColourRef colour, const std::string& name)
{
    const int n = dc.GetTextExtent(name).cy;
    // A text height of 12 gives a 6 by 6 box.
    dc.FillSolidRect(CRect{position.x + 3, position.y + 3, position.x + n - 3, position.y + n - 3}, colour);
    dc.TextOut(position.x + n, position.y, name);
}

}  // namespace arvo
