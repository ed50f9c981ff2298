// src/recorder/plot/Transformation.h
#pragma once

#include "recorder/plot/GraphExtent.h"
#include "recorder/plot/Rect.h"

#include <cstdint>

namespace arvo {

// Maps an extent onto a pixel rectangle (the plot area) and back: the column of a time, the row of
// a value, and the extent a rubber band over the rectangle shows.
class CTransformation {
public:
    CTransformation(const CGraphExtent& extent, const CRect& rect);
    virtual ~CTransformation();

    /// Rounds to a pixel: halves up for r ≥ 0, toward zero below; values beyond the pixel range
    /// (and not-a-number) are held to it instead of overflowing.
    static int RoundToPixel(double r);
    /// A computed time as an unsigned 32-bit value: fallback when not finite, held to the range.
    static uint32_t TimeFromDouble(double time, uint32_t fallback);

    /// Row of a value on axis 1 or 2: the maximum at the top row, the minimum at the bottom row.
    int ValueToY(double value, int axis) const;
    /// Column of a time given as its distance from the time minimum (unsigned, wrapping).
    int TimeToX(uint32_t time) const;
    /// The extent that the pixel rectangle band shows; bounds of both axes become doubles.
    CGraphExtent ZoomExtent(const CRect& band) const;

    const CGraphExtent& GetExtent() const { return m_extent; }
    const CRect& GetRect() const { return m_rect; }

private:
    CGraphExtent m_extent;
    CRect m_rect;
};

}  // namespace arvo
