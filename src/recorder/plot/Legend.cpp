// src/recorder/plot/Legend.cpp
#include "recorder/plot/Legend.h"

#include <algorithm>

namespace arvo {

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

void CLegend::Draw(CBitmapDC& dc, const CRect& area) const
{
    const CFontSpec previousFont = dc.SelectFont(font);
    const ColourRef previousText = dc.SetTextColour(textColour);
    dc.ClipTo(area);
    const int h = dc.GetTextExtent("TestString").cy;
    int x = area.left;
    const size_t count = std::min(names.size(), colours.size());
    for (size_t i = 0; i < count; i += 2) {
        DrawEntry(dc, CPoint{x, area.bottom - 2 * h - 5}, colours[i], names[i]);
        int width = dc.GetTextExtent(names[i]).cx;
        if (i + 1 < count) {
            DrawEntry(dc, CPoint{x, area.bottom - dc.GetTextExtent(names[i]).cy - 3}, colours[i + 1], names[i + 1]);
            width = std::max(width, dc.GetTextExtent(names[i + 1]).cx);
        }
        x += 15 + width;
    }
    dc.SelectFont(previousFont);
    dc.SetTextColour(previousText);
}

void CLegend::DrawEntry(CBitmapDC& dc, CPoint position, ColourRef colour, const std::string& name)
{
    const int n = dc.GetTextExtent(name).cy;
    dc.FillSolidRect(CRect{position.x + 3, position.y + 3, position.x + n - 3, position.y + n - 3}, colour);
    dc.TextOut(position.x + n, position.y, name);
}

}  // namespace arvo
