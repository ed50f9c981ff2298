// src/recorder/plot/Interpolation.cpp
#include "recorder/plot/Interpolation.h"

#include "recorder/plot/Transformation.h"

namespace arvo {

// Gives the value and the pixel row at a column from two curve points stored at construction. Both
// results come from the first point alone when the curve holds or when the points share a column,
// where the slope would divide by zero.
CInterpolation::CInterpolation(CPoint a, CPoint b, uint32_t timeA, uint32_t timeB, double valueA, double valueB,
                               bool hold)
    : m_a(a), m_b(b),
      m_extent(timeA, timeB, CVariant::FromDouble(valueA), CVariant::FromDouble(valueB), CVariant::FromDouble(valueA),
               CVariant::FromDouble(valueB)),
      m_hold(hold)
{
}

CInterpolation::~CInterpolation() = default;

double CInterpolation::GetValue(int c, int axis) const
{
    const double valueA = m_extent.GetMinimum(axis).GetReal();
    const double valueB = m_extent.GetMaximum(axis).GetReal();
    if (m_hold || m_b.x == m_a.x)
        return valueA;
    // Values 2 at column 10 and 4 at column 20 give 3 at column 15.
    return valueA + (valueB - valueA) / (m_b.x - m_a.x) * (c - m_a.x);
}

int CInterpolation::GetRow(int c) const
{
    if (m_hold || m_b.x == m_a.x)
        return m_a.y;
    return m_a.y - CTransformation::RoundToPixel(static_cast<double>(c - m_a.x) * (m_a.y - m_b.y) / (m_b.x - m_a.x));
}

}  // namespace arvo
