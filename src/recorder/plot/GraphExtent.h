// src/recorder/plot/GraphExtent.h
#pragma once

#include "platform/Variant.h"
#include "recorder/plot/Rect.h"

#include <cstdint>
#include <string>

namespace arvo {

// What a plot shows: a time range with its unit and the ranges of two value axes (1 left, 2 right)
// with their titles and whether a curve uses them. Zooming keeps copies of it.
class CGraphExtent {
public:
    CGraphExtent() = default;
    CGraphExtent(uint32_t timeMinimum, uint32_t timeMaximum, CVariant minimum1, CVariant maximum1,
                 CVariant minimum2, CVariant maximum2);
    virtual ~CGraphExtent();
    CGraphExtent(const CGraphExtent&) = default;
    CGraphExtent& operator=(const CGraphExtent&) = default;

    /// The number of a numeric variant (one-, two- and four-byte integers, single and double
    /// floats); false, number untouched, for any other type.
    static bool VariantToDouble(const CVariant& value, double& number);
    /// The time at a pixel column of the rectangle the extent is mapped onto, truncated.
    static uint32_t GetTimeAtX(const CGraphExtent& extent, const CRect& rect, int x);
    /// The values of both axes at a pixel row (0 for an axis with a bound that is not numeric).
    static void GetValuesAtY(const CGraphExtent& extent, const CRect& rect, int y, double& value1, double& value2);

    /// Widens the range of axis 1 or 2 outward to whole steps of a tenth of its decade and stores
    /// both bounds as doubles; false, nothing changed, for another axis or a bound not numeric.
    bool RoundRange(int axis);

    /// Bounds of axis 1 or 2 (any other number gives axis 2's).
    const CVariant& GetMinimum(int axis) const { return axis == 1 ? minimum1 : minimum2; }
    const CVariant& GetMaximum(int axis) const { return axis == 1 ? maximum1 : maximum2; }
    CVariant& GetMinimum(int axis) { return axis == 1 ? minimum1 : minimum2; }
    CVariant& GetMaximum(int axis) { return axis == 1 ? maximum1 : maximum2; }
    bool IsInUse(int axis) const { return (axis == 1 ? inUse1 : inUse2) != 0; }
    /// Both bounds of an axis as numbers; false when either is not numeric.
    bool GetBounds(int axis, double& minimum, double& maximum) const;
    /// Whether times are milliseconds (unit text exactly "ms") rather than microseconds.
    bool IsMilliseconds() const { return timeUnit == "ms"; }

    std::string title1;
    std::string title2;
    std::string timeUnit;
    CVariant minimum1;
    CVariant maximum1;
    CVariant minimum2;
    CVariant maximum2;
    uint32_t timeMinimum = 0;
    uint32_t timeMaximum = 0;
    int inUse1 = 0;
    int inUse2 = 0;
};

}  // namespace arvo
