// Plot geometry against the independent reference in plot_geometry_reference.py, whose output the
// tables below hold.
#include "recorder/plot/Grid.h"
#include "recorder/plot/Interpolation.h"
#include "recorder/plot/Transformation.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

// Both axes get the same bounds, so a test can ask for axis 1 or axis 2 and expect the same
// answer; time runs from 0 to 5000.
CGraphExtent ExtentOf(double minimum, double maximum)
{
    return CGraphExtent(0, 5000, CVariant::FromDouble(minimum), CVariant::FromDouble(maximum),
                        CVariant::FromDouble(minimum), CVariant::FromDouble(maximum));
}

// 711 pixels wide and 352 high. With ExtentOf(-10, 10) that gives 17.6 rows per unit of value and
// about 7.03 time units per column, the factors behind the mapped numbers below.
const CRect kPlot{63, 20, 774, 372};

TEST(PlotGeometry, PixelRoundingTakesHalvesUpAndCutsNegativesTowardZero)
{
    const struct {
        double r;
        int pixel;
    } cases[] = {{2.5, 3}, {2.49, 2}, {-2.7, -2}, {0.5, 1}, {-0.5, 0}, {7.0, 7}, {351.99999, 352}};
    for (const auto& c : cases)
        EXPECT_EQ(CTransformation::RoundToPixel(c.r), c.pixel) << c.r;
}

TEST(PlotGeometry, RoundRangeWidensPositiveBoundsToWholeSteps)
{
    const struct {
        double minimum, maximum, roundedMinimum, roundedMaximum;
    } cases[] = {
        {-12.3, 87.6, -12.3, 88},         {120.0, 5430.0, 100, 5500},   {0.0123, 0.0456, 0.0123, 0.0456},
        {5.0, 5.0, 5.0, 5.0},             {0.53, 3.71, 0.5, 3.8},       {-500.0, -20.0, -500.0, -20.0},
        {10.0, 3.0, 10.0, 3.0},           {-10.0, 10.0, -10.0, 10},     {1234.0, 1299.0, 1234, 1299},
    };
    for (const auto& c : cases) {
        CGraphExtent extent = ExtentOf(c.minimum, c.maximum);
        // A range that needs no change still counts as success; false is kept for bounds that
        // cannot be read or an axis that does not exist.
        ASSERT_TRUE(extent.RoundRange(2));
        EXPECT_DOUBLE_EQ(extent.maximum2.GetReal(), c.roundedMaximum) << c.minimum << ".." << c.maximum;
        EXPECT_DOUBLE_EQ(extent.minimum2.GetReal(), c.roundedMinimum) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(extent.minimum1, CVariant::FromDouble(c.minimum)) << "the other axis stays";
    }
}

TEST(PlotGeometry, RoundRangeStoresDoublesAndRefusesWhatIsNotANumberOrAnAxis)
{
    // Axis 1 holds integers. Axis 2 has an empty minimum and a text maximum, so it has nothing to
    // round.
    CGraphExtent integers(0, 5000, CVariant::FromInt32(120), CVariant::FromInt32(5430), {}, CVariant::FromText("x"));
    ASSERT_TRUE(integers.RoundRange(1));
    // Comparing whole variants also checks the type: the Int32 120 has become the double 100.0.
    EXPECT_EQ(integers.minimum1, CVariant::FromDouble(100.0));
    EXPECT_EQ(integers.maximum1, CVariant::FromDouble(5500.0));
    EXPECT_FALSE(integers.RoundRange(2));
    // There are only axes 1 and 2.
    EXPECT_FALSE(integers.RoundRange(3));
    // A refused call leaves the bound as it was.
    EXPECT_EQ(integers.maximum2, CVariant::FromText("x"));
}

// Integers up to 32 bits and floats count as numbers. Int64, text, bool and the empty variant do
// not, even where the text is "5".
TEST(PlotGeometry, VariantsReadAsNumbersAtTheirOwnWidthAndSign)
{
    const struct {
        CVariant value;
        bool numeric;
        double number;
    } cases[] = {
        {CVariant::FromUInt16(65535), true, 65535.0}, {CVariant::FromInt8(-1), true, -1.0},
        {CVariant::FromUInt8(255), true, 255.0},      {CVariant::FromInt16(-32768), true, -32768.0},
        {CVariant::FromUInt32(4294967295u), true, 4294967295.0}, {CVariant::FromFloat(1.5f), true, 1.5},
        {CVariant::FromInt64(5), false, 42.0},        {CVariant::FromText("5"), false, 42.0},
        {CVariant(), false, 42.0},                    {CVariant::FromBool(true), false, 42.0},
    };
    for (const auto& c : cases) {
        // The preset 42.0 shows that a refused variant leaves the output untouched.
        double number = 42.0;
        EXPECT_EQ(CGraphExtent::VariantToDouble(c.value, number), c.numeric) << c.value.GetType();
        EXPECT_EQ(number, c.number) << c.value.GetType();
    }
}

// The last two rows have no step to give, one for a plot of width 0 and one for a time range of no
// length; both answer 0 rather than divide by zero.
TEST(PlotGeometry, TimeStepLeavesRoomForLabels)
{
    const struct {
        uint32_t timeMinimum, timeMaximum;
        int plotWidth, labelWidth;
        uint32_t step;
    } cases[] = {
        {0, 5000, 600, 56, 200},          {0, 80, 600, 56, 2},          {0, 3, 600, 56, 1},
        {100, 2000100, 700, 60, 60000},   {0, 999999, 500, 50, 30000},  {1000, 61000, 720, 49, 2000},
        {0, 5000, 0, 56, 0},              {5000, 5000, 600, 56, 0},
    };
    for (const auto& c : cases) {
        CGraphExtent extent = ExtentOf(-1, 1);
        extent.timeMinimum = c.timeMinimum;
        extent.timeMaximum = c.timeMaximum;
        EXPECT_EQ(CGrid::GetTimeStep(extent, c.plotWidth, c.labelWidth), c.step) << c.timeMaximum;
    }
}

// Rows are rounded as a distance from the bottom edge. 12.0 lies 22 * 17.6 = 387.2 above it, so
// 372 - 387 = -15; measured from the top, -35.2 would round to -34 and give -14. Values outside
// the extent are mapped on beyond the plot and not clipped.
TEST(PlotGeometry, ValuesAndTimesMapOntoThePlotArea)
{
    const CTransformation transformation(ExtentOf(-10.0, 10.0), kPlot);
    const struct {
        double value;
        int row;
    } rows[] = {{10.0, 20}, {-10.0, 372}, {0.0, 196}, {3.3, 138}, {-7.77, 333}, {12.0, -15}};
    for (const auto& c : rows)
        EXPECT_EQ(transformation.ValueToY(c.value, 1), c.row) << c.value;
    const struct {
        uint32_t time;
        int column;
    } columns[] = {{0u, 63}, {5000u, 774}, {2500u, 419}, {1234u, 238}, {4999u, 774}, {7u, 64}};
    for (const auto& c : columns)
        EXPECT_EQ(transformation.TimeToX(c.time), c.column) << c.time;
    // The way back cuts instead of rounding: column 400 is 337 * 5000 / 711 = 2369.9 and gives
    // 2369. A time sent through both directions can therefore come out slightly smaller.
    const struct {
        int column;
        uint32_t time;
    } times[] = {{63, 0u}, {774, 5000u}, {400, 2369u}, {64, 7u}, {773, 4992u}};
    for (const auto& c : times)
        EXPECT_EQ(CGraphExtent::GetTimeAtX(transformation.GetExtent(), kPlot, c.column), c.time) << c.column;
    double value1 = 0.0;
    double value2 = 0.0;
    // The bottom row is the minimum of both axes, since y grows downward.
    CGraphExtent::GetValuesAtY(transformation.GetExtent(), kPlot, 372, value1, value2);
    EXPECT_DOUBLE_EQ(value1, -10.0);
    EXPECT_DOUBLE_EQ(value2, -10.0);
}

// The band's left and right edges become times and its top and bottom become maximum and minimum.
// Row 70 is 50 rows below the top, so the maximum is 10 - 50 / 17.6 = 7.159. The last case shows
// that a band of a single pixel still gives a range that is not empty.
TEST(PlotGeometry, ZoomExtentIsWhatTheBandCovers)
{
    const CTransformation transformation(ExtentOf(-10.0, 10.0), kPlot);
    const struct {
        CRect band;
        uint32_t timeMinimum, timeMaximum;
        double minimum, maximum;
    } cases[] = {
        {{163, 70, 400, 300}, 703u, 2369u, -5.909090909090908, 7.159090909090909},
        {{63, 20, 774, 372}, 0u, 5000u, -10.0, 10.0},
        {{500, 100, 501, 101}, 3073u, 3080u, 5.3977272727272725, 5.454545454545454},
    };
    for (const auto& c : cases) {
        const CGraphExtent zoomed = transformation.ZoomExtent(c.band);
        EXPECT_EQ(zoomed.timeMinimum, c.timeMinimum);
        EXPECT_EQ(zoomed.timeMaximum, c.timeMaximum);
        for (int axis = 1; axis <= 2; ++axis) {
            EXPECT_EQ(zoomed.GetMinimum(axis).GetType(), CVariant::Double);
            EXPECT_DOUBLE_EQ(zoomed.GetMinimum(axis).GetReal(), c.minimum);
            EXPECT_DOUBLE_EQ(zoomed.GetMaximum(axis).GetReal(), c.maximum);
        }
    }
}

TEST(PlotGeometry, EmptyRectanglesGiveNoWildPixelsOrTimes)
{
    // A rectangle without width has no time per column, so the answer is 0 for a column outside it
    // too.
    const CTransformation flat(ExtentOf(-10.0, 10.0), CRect{10, 10, 10, 10});
    EXPECT_EQ(CGraphExtent::GetTimeAtX(flat.GetExtent(), flat.GetRect(), 20), 0u);
    // The span 5..5 makes the scale a division by zero. The distance is limited before it becomes
    // an int, and top - 1000000000 still fits 32 bits.
    const CTransformation emptyValues(ExtentOf(5.0, 5.0), kPlot);
    EXPECT_EQ(emptyValues.ValueToY(6.0, 1), kPlot.top - 1000000000);  // held, not overflowed
    const CTransformation emptyRange(CGraphExtent(7, 7, {}, {}, {}, {}), kPlot);
    EXPECT_EQ(emptyRange.TimeToX(7), kPlot.left);  // 0 / 0 is held to the pixel 0
}

// Column 105 is halfway between the two points, so the line gives value 2.0 and row 190, while
// holding keeps the first point's 1.0 and row 200. With both points in one column there is no
// slope to divide by, and the first point wins.
TEST(PlotGeometry, InterpolationHoldsOrFollowsTheLine)
{
    const CInterpolation linear(CPoint{100, 200}, CPoint{110, 180}, 0, 10, 1.0, 3.0, false);
    EXPECT_DOUBLE_EQ(linear.GetValue(105, 1), 2.0);
    EXPECT_EQ(linear.GetRow(105), 190);
    const CInterpolation held(CPoint{100, 200}, CPoint{110, 180}, 0, 10, 1.0, 3.0, true);
    EXPECT_DOUBLE_EQ(held.GetValue(105, 2), 1.0);
    EXPECT_EQ(held.GetRow(105), 200);
    const CInterpolation oneColumn(CPoint{100, 200}, CPoint{100, 180}, 0, 1, 1.0, 3.0, false);
    EXPECT_DOUBLE_EQ(oneColumn.GetValue(100, 1), 1.0);
    EXPECT_EQ(oneColumn.GetRow(100), 200);
}

}  // namespace
}  // namespace arvo
