// src/recorder/plot/Curve.cpp
#include "recorder/plot/Curve.h"

#include "recorder/plot/Interpolation.h"
#include "recorder/plot/Transformation.h"

namespace arvo {

CCurve::CCurve() = default;

CCurve::~CCurve() = default;

void CCurve::AddPoint(const CDataPoint& point, uint8_t axis, const std::string& curveName, const CGraphExtent&)
{
    name = curveName;
    valueAxis = axis;
    points.push_back(point);
}

int CCurve::ColumnOf(const CTransformation& transformation, uint32_t time, uint32_t firstTime)
{
    return transformation.TimeToX(time - firstTime);
}

void CCurve::Draw(CBitmapDC& dc, const CGraphExtent& extent, const CRect& plot) const
{
    if (points.empty())
        return;
    const CPen previousPen = dc.SelectPen(CPen{CPen::Style::Solid, penWidth, colour});
    dc.ClipTo(plot);
    const CTransformation transformation(extent, plot);
    const uint32_t firstTime = points.front().time;
    // A curve whose first samples are not numbers starts at its first number.
    bool started = false;
    int previousRow = 0;
    for (const CDataPoint& point : points) {
        double value = 0.0;
        if (!CGraphExtent::VariantToDouble(point.value, value))
            continue;
        const int x = ColumnOf(transformation, point.time, firstTime);
        const int y = transformation.ValueToY(value, valueAxis);
        if (!started) {
            dc.MoveTo(x, y);
            started = true;
            previousRow = y;
            continue;
        }
        if (point.marked != 0)
            dc.Ellipse(CRect{x - 4, y + 4, x + 4, y - 4});
        if (displayMode != 0)
            dc.LineTo(x, previousRow);
        dc.LineTo(x, y);
        previousRow = y;
    }
    dc.SelectPen(previousPen);
}

bool CCurve::FindPoint(const CGraphExtent& extent, const CRect& plot, int c, int& row, uint32_t& time,
                       double& value) const
{
    if (points.empty())
        return false;
    const uint32_t atColumn = CGraphExtent::GetTimeAtX(extent, plot, c);
    const uint32_t target = points.front().time + atColumn;
    size_t second = 1;
    while (second < points.size() && !(target < points[second].time))
        ++second;
    if (second >= points.size())
        return false;
    const CDataPoint& a = points[second - 1];
    const CDataPoint& b = points[second];
    double valueA = 0.0;
    double valueB = 0.0;
    if (!CGraphExtent::VariantToDouble(a.value, valueA) || !CGraphExtent::VariantToDouble(b.value, valueB))
        return false;
    const CTransformation transformation(extent, plot);
    const uint32_t firstTime = points.front().time;
    const CPoint pixelA{ColumnOf(transformation, a.time, firstTime), transformation.ValueToY(valueA, valueAxis)};
    const CPoint pixelB{ColumnOf(transformation, b.time, firstTime), transformation.ValueToY(valueB, valueAxis)};
    const CInterpolation interpolation(pixelA, pixelB, a.time, b.time, valueA, valueB, displayMode != 0);
    time = atColumn;
    value = interpolation.GetValue(c, valueAxis);
    row = interpolation.GetRow(c);
    return true;
}

}  // namespace arvo
