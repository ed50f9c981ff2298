// src/recorder/plot/Curve.h
#pragma once

#include "recorder/plot/BitmapDC.h"
#include "recorder/plot/DataPoint.h"
#include "recorder/plot/GraphExtent.h"
#include "recorder/plot/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CTransformation;

// One recorded channel drawn as a polyline (steps or straight lines) over the plot area.
class CCurve {
public:
    CCurve();
    virtual ~CCurve();

    /// Takes the name and the value axis and appends a copy of the point.
    void AddPoint(const CDataPoint& point, uint8_t valueAxis, const std::string& name, const CGraphExtent& extent);
    /// Draws the curve clipped to the plot area; nothing when it has no points.
    void Draw(CBitmapDC& dc, const CGraphExtent& extent, const CRect& plot) const;
    /// The time, value and row on the curve at pixel column c; false without a pair of points
    /// around the time there.
    bool FindPoint(const CGraphExtent& extent, const CRect& plot, int c, int& row, uint32_t& time, double& value) const;

    std::string name;
    uint8_t valueAxis = 1;
    int penWidth = 1;
    ColourRef colour = 0xFFFFFF;
    std::vector<CDataPoint> points;  // oldest first
    int visible = 1;
    int displayMode = 1;  // nonzero: sample and hold

private:
    // Column of a point: the curve starts at the time minimum whatever its first time.
    static int ColumnOf(const CTransformation& transformation, uint32_t time, uint32_t firstTime);
};

}  // namespace arvo
