// src/recorder/plot/Interpolation.h
#pragma once

#include "recorder/plot/GraphExtent.h"
#include "recorder/plot/Rect.h"

#include <cstdint>

namespace arvo {

// The value and row between two neighbouring curve points at a pixel column, for a cursor that
// follows a curve: held at the first point for a sample-and-hold curve, on the straight line
// between them otherwise.
class CInterpolation {
public:
    /// Points A and B as pixels with their times and values; hold: the curve draws steps.
    CInterpolation(CPoint a, CPoint b, uint32_t timeA, uint32_t timeB, double valueA, double valueB, bool hold);
    virtual ~CInterpolation();

    /// The value at column c on the axis (both axes carry A's and B's values).
    double GetValue(int c, int axis) const;
    /// The row at column c.
    int GetRow(int c) const;

private:
    CPoint m_a;
    CPoint m_b;
    CGraphExtent m_extent;  // times of A and B; minimum = value of A, maximum = value of B
    bool m_hold;
};

}  // namespace arvo
