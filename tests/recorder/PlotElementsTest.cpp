// Plot elements whose rules show in what they compute: the ticks of the time axis and the cursor's
// read-out with its crosshairs.
#include "recorder/plot/Cursor.h"
#include "recorder/plot/Curve.h"
#include "recorder/plot/Grid.h"
#include "recorder/plot/Legend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

// Makes the extent the tests below calculate with: time from 0, axis 1 from -10 to 10 in mA, axis
// 2 from 0 to 100 in rpm. Because the two ranges differ, one pixel row gives a different number on
// each axis, and a mix-up of the axes shows in the text.
CGraphExtent Extent(uint32_t timeMaximum, const char* unit, int inUse1, int inUse2)
{
    CGraphExtent extent(0, timeMaximum, CVariant::FromDouble(-10.0), CVariant::FromDouble(10.0),
                        CVariant::FromDouble(0.0), CVariant::FromDouble(100.0));
    extent.timeUnit = unit;
    extent.title1 = "mA";
    extent.title2 = "rpm";
    extent.inUse1 = inUse1;
    extent.inUse2 = inUse2;
    return extent;
}

TEST(PlotTimeAxis, MajorsLieOneSpanApartAndTheEndsCarryNoLabel)
{
    const CRect plot{100, 20, 700, 220};  // 600 pixels wide
    const std::vector<CTimeTick> ticks = CGrid::GetTimeTicks(Extent(5000, "ms", 1, 0), plot, 56);
    // A step of 200 over 5000 gives 25 intervals and so 26 ticks, both ends included.
    ASSERT_EQ(ticks.size(), 26u);  // minor step 200
    std::vector<uint32_t> majors;
    std::vector<uint32_t> labelled;
    for (const CTimeTick& tick : ticks) {
        // For example, time 1000 lies at 100 + 1000 * 600 / 5000 = 220. The division is on whole
        // numbers and drops any fraction.
        EXPECT_EQ(tick.x, 100 + static_cast<int>(tick.time * 600 / 5000)) << tick.time;
        if (tick.major)
            majors.push_back(tick.time);
        if (tick.labelled)
            labelled.push_back(tick.time);
    }
    // Every fifth tick is a major one. The majors at 0 and 5000 are drawn but carry no label.
    EXPECT_EQ(majors, (std::vector<uint32_t>{0, 1000, 2000, 3000, 4000, 5000}));
    EXPECT_EQ(labelled, (std::vector<uint32_t>{1000, 2000, 3000, 4000}));
}

TEST(PlotTimeAxis, NoTicksWithoutWidthOrTimeRangeAndNoWrapAtTheTopOfTheRange)
{
    EXPECT_TRUE(CGrid::GetTimeTicks(Extent(5000, "ms", 1, 0), CRect{10, 10, 10, 100}, 56).empty());
    EXPECT_TRUE(CGrid::GetTimeTicks(Extent(0, "ms", 1, 0), CRect{10, 10, 600, 100}, 56).empty());
    CGraphExtent top = Extent(0xFFFFFFFFu, "ms", 1, 0);
    // Only 255 time units remain below the largest 32-bit value. A tick counter stepping past the
    // maximum would wrap to a small number and keep going; with whole steps of at least 1 there
    // can be no more than 256 ticks.
    top.timeMinimum = 0xFFFFFF00u;
    const std::vector<CTimeTick> ticks = CGrid::GetTimeTicks(top, CRect{0, 0, 600, 100}, 56);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().time, 0xFFFFFF00u);
    EXPECT_LE(ticks.size(), 256u);
}

TEST(PlotCursor, ReadoutFollowsTheAxesInUseAndTheTimeUnit)
{
    const CRect plot{100, 20, 600, 220};
    // From the left edge, 250 of 500 pixels give half of 5000, and row 120 is the middle of 20 to
    // 220.
    const CPoint centre{350, 120};  // time 2500, axis 1 at 0, axis 2 at 50
    struct Case {
        const char* unit;
        int inUse1, inUse2;
        CPoint pointer;
        std::string text;
        std::vector<int> edges;
    };
    // Times are shown one unit up: 2500 ms reads as 2.500 s and 2500 us as 2.500 ms. Edge 100 is
    // the left side, for axis 1, and edge 600 the right side, for axis 2. The last pointer sits on
    // the right edge, which no longer counts as inside, so the text shows zeros and there are no
    // crosshairs.
    const Case cases[] = {
        {"ms", 1, 0, centre, "Free Cursor: 2.500 s; 0.000 mA", {100}},
        {"us", 1, 0, centre, "Free Cursor: 2.500 ms; 0.000 mA", {100}},
        {"ms", 0, 1, centre, "Free Cursor: 2.500 s; 50.000 rpm", {600}},
        {"ms", 1, 1, centre, "Free Cursor: 2.500 s; 0.000 mA ; 50.000 rpm", {100, 600}},
        {"ms", 0, 0, centre, "", {}},
        {"ms", 1, 1, CPoint{600, 120}, "Free Cursor: 0.000 ms; 0.000 ", {}},
    };
    for (const Case& c : cases) {
        CCursor cursor;
        cursor.on = true;
        const CCursorReadout readout = cursor.Compose(Extent(5000, c.unit, c.inUse1, c.inUse2), plot, c.pointer);
        EXPECT_EQ(readout.text, c.text) << c.unit << c.inUse1 << c.inUse2;
        EXPECT_EQ(readout.edges, c.edges) << c.text;
    }
    // A cursor is off until switched on, and then gives no text even with the pointer inside the
    // plot.
    CCursor off;
    EXPECT_TRUE(off.Compose(Extent(5000, "ms", 1, 1), plot, centre).text.empty());
}

TEST(PlotCursor, AnAttachedCursorReadsItsCurveAndShowsBothAxesBeyondIt)
{
    const CRect plot{100, 20, 600, 220};
    const CGraphExtent extent = Extent(5000, "ms", 0, 1);
    CCurve curve;
    curve.AddPoint(CDataPoint(0, CVariant::FromDouble(20.0)), 2, "Speed", extent);
    curve.AddPoint(CDataPoint(2000, CVariant::FromDouble(80.0)), 2, "Speed", extent);
    // Selects straight lines between points; with sample and hold the read-out at time 500 would
    // remain 20.
    curve.displayMode = 0;
    CCursor cursor;
    cursor.on = true;
    // The cursor keeps a plain pointer, so the curve has to outlive it; being declared first, it
    // does.
    cursor.attachedCurve = &curve;

    // Time 500 is a quarter of the way to 2000, so the value is 20 + 60 / 4 = 35. That is 35 % of
    // 200 pixels, or 70 above the bottom row 220. The point comes from the curve, and the
    // pointer's own row 30 plays no part.
    const CCursorReadout onCurve = cursor.Compose(extent, plot, CPoint{150, 30});  // time 500, a quarter on
    EXPECT_EQ(onCurve.text, "Attached Cursor: 0.500 s; 35.000 rpm");
    EXPECT_EQ(onCurve.edges, (std::vector<int>{600}));
    EXPECT_EQ(onCurve.point, (CPoint{150, 20 + 200 - 70}));

    // The curve ends at time 2000, so there is nothing to read at 4000. The read-out then takes
    // the pointer's own position and shows both axes, even though axis 1 is not in use, but the
    // text still begins with "Attached Cursor".
    const CCursorReadout beyond = cursor.Compose(extent, plot, CPoint{500, 120});  // time 4000
    EXPECT_EQ(beyond.text, "Attached Cursor: 4.000 s; 0.000 mA ; 50.000 rpm");
    EXPECT_EQ(beyond.edges, (std::vector<int>{100, 600}));
    EXPECT_EQ(beyond.point, (CPoint{500, 120}));
}

TEST(PlotLegend, PutsTwoEntriesInEachColumn)
{
    CBitmapDC dc;
    // The bitmap needs its size before text can be measured on it; the expected positions use the
    // same dc, so they hold for whatever font is present.
    ASSERT_TRUE(dc.SetSize(CSize{400, 60}));
    CLegend legend;
    legend.Add(0x0000FF, "Position");
    legend.Add(0x010101, "A much longer name");
    legend.Add(0x00A000, "Current");
    const CRect area{10, 0, 390, 60};
    const std::vector<CPoint> positions = legend.GetEntryPositions(dc, area);
    const int h = dc.GetTextExtent("TestString").cy;
    ASSERT_EQ(positions.size(), 3u);
    // Entries fill a column from top to bottom before the next one starts: the first two share x =
    // 10, and the third returns to the upper row. Its column begins 15 pixels plus the width of
    // the longer name further right, so that name is not overwritten.
    EXPECT_EQ(positions[0], (CPoint{10, 60 - 2 * h - 5}));
    EXPECT_EQ(positions[1], (CPoint{10, 60 - dc.GetTextExtent("Position").cy - 3}));
    EXPECT_EQ(positions[2], (CPoint{10 + 15 + dc.GetTextExtent("A much longer name").cx, 60 - 2 * h - 5}));
}

}  // namespace
}  // namespace arvo
