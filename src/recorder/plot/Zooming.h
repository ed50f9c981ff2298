// src/recorder/plot/Zooming.h
#pragma once

#include "recorder/plot/BitmapDC.h"
#include "recorder/plot/GraphExtent.h"
#include "recorder/plot/Rect.h"

#include <memory>
#include <vector>

namespace arvo {

// The plot's rubber band and its zoom history: a band dragged over the plot area zooms in to what
// it covers, and each step back restores the extent before the last zoom.
class CZooming {
public:
    CZooming();
    virtual ~CZooming();

    /// Ends a drag, resets the band pen and empties the history.
    void Reset();
    /// Starts a band at p.
    void StartDrag(CPoint p);
    /// Spans the band from the anchor to p held inside the plot area.
    void DragTo(CPoint p, const CRect& plot);
    void EndDrag() { m_dragging = false; }
    bool IsDragging() const { return m_dragging; }
    const CRect& GetBand() const { return m_band; }

    /// Replaces the extent by what the band shows over the plot area, keeping the old one in the
    /// history; nothing for a band or plot under one pixel, or a result with an empty time range or
    /// an axis in use whose maximum is not above its minimum. True when it zoomed.
    bool ZoomIn(CGraphExtent& extent, const CRect& plot);
    /// Restores the time range and value bounds of before the last zoom; false with no history.
    bool StepBack(CGraphExtent& extent);
    bool HasHistory() const { return !m_history.empty(); }
    size_t GetHistoryDepth() const { return m_history.size(); }

    /// The band's outline with the band pen.
    void DrawBand(CBitmapDC& dc) const;

private:
    bool m_dragging = false;
    CPoint m_anchor;
    CRect m_band;
    CPen m_bandPen;
    std::vector<std::unique_ptr<CGraphExtent>> m_history;  // the most recent last
};

}  // namespace arvo
