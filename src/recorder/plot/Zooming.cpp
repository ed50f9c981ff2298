// src/recorder/plot/Zooming.cpp
#include "recorder/plot/Zooming.h"

#include "recorder/plot/Transformation.h"

#include <algorithm>

namespace arvo {

// Tracks a dragged band and a stack of earlier extents. StartDrag fixes the anchor, DragTo spans
// the band, and ZoomIn converts it through CTransformation and pushes the old extent, which
// StepBack pops again.
CZooming::CZooming() = default;

CZooming::~CZooming() = default;

void CZooming::Reset()
{
    m_dragging = false;
    m_bandPen = CPen{};
    m_history.clear();
}

void CZooming::StartDrag(CPoint p)
{
    m_dragging = true;
    m_anchor = p;
    m_band = CRect{p.x, p.y, p.x, p.y};
}

void CZooming::DragTo(CPoint p, const CRect& plot)
{
    // std::clamp needs its lower bound not above the upper, so the inner max covers a plot with
    // negative width.
    const int x = std::clamp(p.x, plot.left, std::max(plot.left, plot.right));
    const int y = std::clamp(p.y, plot.top, std::max(plot.top, plot.bottom));
    // The pointer may move to any side of the anchor; ordering the corners keeps width and height
    // from being negative.
    m_band = CRect{std::min(m_anchor.x, x), std::min(m_anchor.y, y), std::max(m_anchor.x, x), std::max(m_anchor.y, y)};
}

bool CZooming::ZoomIn(CGraphExtent& extent, const CRect& plot)
{
    if (plot.Height() < 1 || m_band.Height() < 1 || m_band.Width() < 1)
        return false;
    const CGraphExtent zoomed = CTransformation(extent, plot).ZoomExtent(m_band);
    if (!(zoomed.timeMinimum < zoomed.timeMaximum))
        return false;
    for (int axis = 1; axis <= 2; ++axis) {
        double minimum = 0.0;
        double maximum = 0.0;
        if (extent.IsInUse(axis) && !(zoomed.GetBounds(axis, minimum, maximum) && maximum > minimum))
            return false;
    }
    // Reached only after every check has passed, so a refused zoom leaves both extent and history
    // unchanged.
    m_history.push_back(std::make_unique<CGraphExtent>(extent));
    extent = zoomed;
    return true;
}

bool CZooming::StepBack(CGraphExtent& extent)
{
    if (m_history.empty())
        return false;
    // Moved out first, because pop_back destroys the element.
    const std::unique_ptr<CGraphExtent> previous = std::move(m_history.back());
    m_history.pop_back();
    // Copies ranges only, so which axes are in use stays as it is now.
    extent.timeMinimum = previous->timeMinimum;
    extent.timeMaximum = previous->timeMaximum;
    extent.minimum1 = previous->minimum1;
    extent.maximum1 = previous->maximum1;
    extent.minimum2 = previous->minimum2;
    extent.maximum2 = previous->maximum2;
    return true;
}

void CZooming::DrawBand(CBitmapDC& dc) const
{
    const CPen previous = dc.SelectPen(m_bandPen);
    dc.MoveTo(m_band.left, m_band.top);
    dc.LineTo(m_band.right, m_band.top);
    dc.LineTo(m_band.right, m_band.bottom);
    dc.LineTo(m_band.left, m_band.bottom);
    dc.LineTo(m_band.left, m_band.top);
    dc.SelectPen(previous);
}

}  // namespace arvo
