// src/recorder/plot/Transformation.cpp
#include "recorder/plot/Transformation.h"

#include <cmath>
#include <limits>

namespace arvo {

namespace {

// Farthest a pixel coordinate may lie outside any frame; keeps integer drawing arithmetic safe.
constexpr double kPixelLimit = 1.0e9;

}  // namespace

// Converts between an extent and a pixel rectangle, both copied at construction. ValueToY and
// TimeToX scale linearly and round through RoundToPixel, and ZoomExtent runs the same scales
// backwards for a band. Rows grow downward, so a larger value has a smaller y.
CTransformation::CTransformation(const CGraphExtent& extent, const CRect& rect) : m_extent(extent), m_rect(rect) {}

CTransformation::~CTransformation() = default;

int CTransformation::RoundToPixel(double r)
{
    if (std::isnan(r))
        return 0;
    if (r > kPixelLimit)
        return static_cast<int>(kPixelLimit);
    if (r < -kPixelLimit)
        return static_cast<int>(-kPixelLimit);
    const double n = std::trunc(r);
    // 2.5 gives 3, while -2.9 truncates to -2 and stays there.
    return static_cast<int>(r - n >= (n + 1.0) - r ? n + 1.0 : n);
}

uint32_t CTransformation::TimeFromDouble(double time, uint32_t fallback)
{
    if (!std::isfinite(time))
        return fallback;
    if (time <= 0.0)
        return 0;
    // The limits are tested before the cast, since converting an out-of-range double to an integer
    // is undefined.
    constexpr double kMax = std::numeric_limits<uint32_t>::max();
    return time >= kMax ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(time);
}

int CTransformation::ValueToY(double value, int axis) const
{
    double minimum = 0.0;
    double maximum = 0.0;
    if (!m_extent.GetBounds(axis, minimum, maximum))
        return m_rect.bottom;
    // With bounds 0 to 10, top 20 and height 100, the value 7.5 lands on row 45. Equal bounds
    // divide by zero, and RoundToPixel turns the outcome into a finite offset.
    return m_rect.top + RoundToPixel(m_rect.Height() * (maximum - value) / (maximum - minimum));
}

int CTransformation::TimeToX(uint32_t time) const
{
    const double offset = static_cast<uint32_t>(time - m_extent.timeMinimum);
    const double range = static_cast<uint32_t>(m_extent.timeMaximum - m_extent.timeMinimum);
    return m_rect.left + RoundToPixel(m_rect.Width() * offset / range);
}

CGraphExtent CTransformation::ZoomExtent(const CRect& band) const
{
    // Starting from a copy keeps the bounds of an axis that is not numeric, which the loop skips.
    CGraphExtent zoomed(m_extent);
    for (int axis = 1; axis <= 2; ++axis) {
        double minimum = 0.0;
        double maximum = 0.0;
        if (!m_extent.GetBounds(axis, minimum, maximum))
            continue;
        const auto valueAt = [&](int y) { return maximum - (y - m_rect.top) * (maximum - minimum) / m_rect.Height(); };
        zoomed.GetMaximum(axis) = CVariant::FromDouble(valueAt(band.top));
        zoomed.GetMinimum(axis) = CVariant::FromDouble(valueAt(band.bottom));
    }
    const double range = static_cast<uint32_t>(m_extent.timeMaximum - m_extent.timeMinimum);
    const double width = m_rect.Width();
    const double start = std::trunc(range * (band.left - m_rect.left) / width);
    const double end = std::trunc((band.right - m_rect.left) * range / width);
    // A rectangle of width 0 makes both times fall back to the time minimum, an empty range that
    // CZooming::ZoomIn refuses.
    zoomed.timeMinimum = TimeFromDouble(m_extent.timeMinimum + start, m_extent.timeMinimum);
    zoomed.timeMaximum = TimeFromDouble(m_extent.timeMinimum + end, m_extent.timeMinimum);
    return zoomed;
}

}  // namespace arvo
