// src/recorder/plot/GraphExtent.cpp
#include "recorder/plot/GraphExtent.h"

#include "recorder/plot/Transformation.h"

#include <cmath>
#include <limits>
#include <utility>

namespace arvo {

namespace {

constexpr double kFloatMax = std::numeric_limits<float>::max();

// Divides by 10 once per step (steps ≥ 0) or multiplies once per step below 0, as the rounding
// counts its decades; repeated steps rather than a power keep its results to the last bit.
double ScaleDown(double value, int steps)
{
    for (int i = 0; i < steps; ++i)
        value /= 10.0;
    for (int i = 0; i < -steps; ++i)
        value *= 10.0;
    return value;
}

double ScaleUp(double value, int steps)
{
    return ScaleDown(value, -steps);
}

// Decade exponent of a range width: digits before the point minus one for d ≥ 1, 0 for
// 0 < d < 1, and a negative count for a reversed range.
int DecadeOf(double d)
{
    int e = 0;
    if (!(d < kFloatMax))
        return e;
    if (d > 0.0) {
        for (;;) {
            const double q = d / 10.0;
            if (std::trunc(q) <= 0.0 || q == d)
                break;
            ++e;
            d = q;
        }
    } else if (d < 0.0) {
        while (std::trunc(d / 10.0) == 0.0) {
            const double q = d * 10.0;
            if (q == d)
                break;
            --e;
            d = q;
        }
        ++e;
    }
    return e;
}

}  // namespace

CGraphExtent::CGraphExtent(uint32_t timeMinimum_, uint32_t timeMaximum_, CVariant minimum1_, CVariant maximum1_,
                           CVariant minimum2_, CVariant maximum2_)
    : minimum1(std::move(minimum1_)), maximum1(std::move(maximum1_)), minimum2(std::move(minimum2_)),
      maximum2(std::move(maximum2_)), timeMinimum(timeMinimum_), timeMaximum(timeMaximum_)
{
}

CGraphExtent::~CGraphExtent() = default;

bool CGraphExtent::VariantToDouble(const CVariant& value, double& number)
{
    switch (value.GetType()) {
    case CVariant::Int8:
    case CVariant::UInt8:
    case CVariant::Int16:
    case CVariant::UInt16:
    case CVariant::Int32:
    case CVariant::UInt32: number = static_cast<double>(value.GetInteger()); return true;
    case CVariant::Float:
    case CVariant::Double: number = value.GetReal(); return true;
    default: return false;
    }
}

bool CGraphExtent::GetBounds(int axis, double& minimum, double& maximum) const
{
    double low = 0.0;
    double high = 0.0;
    if (!VariantToDouble(GetMinimum(axis), low) || !VariantToDouble(GetMaximum(axis), high))
        return false;
    minimum = low;
    maximum = high;
    return true;
}

uint32_t CGraphExtent::GetTimeAtX(const CGraphExtent& extent, const CRect& rect, int x)
{
    const double range = static_cast<uint32_t>(extent.timeMaximum - extent.timeMinimum);
    const double offset = std::trunc(static_cast<double>(x - rect.left) * range / rect.Width());
    return CTransformation::TimeFromDouble(extent.timeMinimum + offset, extent.timeMinimum);
}

void CGraphExtent::GetValuesAtY(const CGraphExtent& extent, const CRect& rect, int y, double& value1, double& value2)
{
    double* values[] = {&value1, &value2};
    for (int axis = 1; axis <= 2; ++axis) {
        double minimum = 0.0;
        double maximum = 0.0;
        *values[axis - 1] = extent.GetBounds(axis, minimum, maximum)
                                ? maximum - (y - rect.top) * (maximum - minimum) / rect.Height()
                                : 0.0;
    }
}

bool CGraphExtent::RoundRange(int axis)
{
    double minimum = 0.0;
    double maximum = 0.0;
    if ((axis != 1 && axis != 2) || !GetBounds(axis, minimum, maximum))
        return false;
    const int step = DecadeOf(maximum - minimum) - 1;  // the rounding step is 10 to this power
    if (minimum > -kFloatMax) {
        const double scaled = ScaleDown(minimum, step);
        if (std::trunc(scaled) > 0.0)
            minimum = ScaleUp(std::floor(scaled), step);
    }
    if (maximum < kFloatMax) {
        const double scaled = ScaleDown(maximum, step);
        if (std::trunc(scaled) > 0.0)
            maximum = ScaleUp(std::ceil(scaled), step);
    }
    GetMaximum(axis) = CVariant::FromDouble(maximum);
    GetMinimum(axis) = CVariant::FromDouble(minimum);
    return true;
}

}  // namespace arvo
