// The plot window driven as the recorded-data dialog drives it: curves, zoom by mouse, cursor
// modes, painting into its view and saving its picture as a bitmap file checked by python3.
#include "support/BuildPaths.h"
#include "recorder/plot/GraphWnd.h"
#include "recorder/plot/Transformation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace arvo {
namespace {

// A view that keeps what the plot hands it.
class RecordingView : public CPlotView {
public:
    // Keeps the frame's size and not its pixels, so tests can judge what was handed over but not
    // what was drawn. Returning true reports the frame as shown.
    bool ShowFrame(const CBitmapDC& frame, const CRect& target, CPoint source) override
    {
        ++frames;
        frameSize = frame.GetSize();
        lastTarget = target;
        lastSource = source;
        return true;
    }
    void Invalidate() override { ++invalidations; }
    void SetMouseCapture(bool captured) override { capturing = captured; }

    int frames = 0;
    int invalidations = 0;
    bool capturing = false;
    CSize frameSize;
    CRect lastTarget;
    CPoint lastSource;
};

// Builds a point holding a double, the only value type these tests plot.
CDataPoint Sample(uint32_t time, double value)
{
    return CDataPoint(time, CVariant::FromDouble(value));
}

// A plot of 804 × 418 pixels with axis 1 in use, painted once so that its areas are known.
class GraphWndTest : public ::testing::Test {
protected:
    // Leaves one curve with key 7 on axis 1, rising from 0.0 at time 0 to 1.0 at time 5000, and
    // axis 2 out of use. Several tests rely on exactly these two points. The range setters take
    // the maximum before the minimum. If the paint fails here, the test body is not run.
    void SetUp() override
    {
        graph.OnCreate(&view);
        graph.OnSize(804, 418);
        graph.SetTimeRange(5000, 0, "ms");
        graph.SetValueRange(10.0, -10.0, 1);
        graph.SetValueAxes("mA", 1, "", 0);
        graph.AddDataPoint(7, 1, "Current", Sample(0, 0.0));
        graph.AddDataPoint(7, 1, "Current", Sample(5000, 1.0));
        ASSERT_TRUE(graph.OnPaint());
    }

    // Plays a complete left-button gesture. The move comes before the release, as with a real
    // mouse, so the band already reaches its end point when the button goes up.
    void Drag(CPoint from, CPoint to)
    {
        graph.OnLButtonDown(from);
        graph.OnMouseMove(to);
        graph.OnLButtonUp(to);
    }

    // Gives a point relative to the plot's top left corner. Tests use offsets because the left
    // edge is not a fixed number: the paint test only requires it to lie beyond 15. The area is
    // read at the time of the call, so a point taken before a new layout may no longer fit.
    CPoint Inside(int dx, int dy) const
    {
        return CPoint{graph.GetPlotArea().left + dx, graph.GetPlotArea().top + dy};
    }

    RecordingView view;
    CGraphWnd graph;
};

TEST_F(GraphWndTest, PaintHandsOneFrameOfTheClientSizeToTheView)
{
    // The single frame comes from the paint in SetUp; this test paints nothing itself.
    EXPECT_EQ(view.frames, 1);
    EXPECT_EQ(view.frameSize, (CSize{804, 418}));
    EXPECT_EQ(view.lastTarget, (CRect{0, 0, 804, 418}));
    const CRect& plot = graph.GetPlotArea();
    EXPECT_GT(plot.left, 15);
    EXPECT_EQ(plot.right, 804 - 15);
    EXPECT_EQ(plot.top, 20);
    EXPECT_EQ(plot.Height() % 2, 0);
    EXPECT_EQ(graph.GetLegendArea(), (CRect{plot.left, plot.bottom, plot.right, 418}));
}

TEST_F(GraphWndTest, AFrameThatCannotBeMadeEndsThePaintQuietly)
{
    // One size is a pixel too wide for a bitmap, the other is empty. Both paints must return false
    // and hand nothing to the view, so the count stays at the one frame from SetUp.
    for (const CSize size : {CSize{CBitmapDC::kMaxSide + 1, 10}, CSize{0, 0}}) {
        graph.OnSize(size.cx, size.cy);
        EXPECT_FALSE(graph.OnPaint());
    }
    EXPECT_EQ(view.frames, 1);
}

TEST_F(GraphWndTest, CurvesTakeTheColourTableInOrderAndWhiteAfterIt)
{
    // Removes the curve made in SetUp, so the first key added below takes the first colour.
    graph.Reset();
    for (uint16_t key = 0; key < 13; ++key)
        graph.AddDataPoint(static_cast<uint16_t>(100 + key), 1, "c", Sample(0, 1.0));
    const auto& curves = graph.GetCurves();
    ASSERT_EQ(curves.size(), 13u);
    for (size_t i = 0; i < curves.size(); ++i) {
        // Past the end of the table the expected colour is white. The two literal checks after the
        // loop do not go through the table, so they also notice a change to the table itself.
        const ColourRef expected = i < std::size(CGraphWnd::kCurveColours) ? CGraphWnd::kCurveColours[i] : 0xFFFFFF;
        EXPECT_EQ(curves[i]->colour, expected) << i;
    }
    EXPECT_EQ(curves[4]->colour, 0xFFFFFFu);
    EXPECT_EQ(curves[11]->colour, 0xFFFFFFu);
    // Key 100 already exists, so the point goes to that curve. The later call also replaces the
    // curve's name and axis, which makes the newest name and axis the ones that count.
    graph.AddDataPoint(100, 2, "renamed", Sample(10, 2.0));
    EXPECT_EQ(curves[0]->name, "renamed");
    EXPECT_EQ(curves[0]->valueAxis, 2);
    EXPECT_EQ(curves[0]->points.size(), 2u);
}

TEST_F(GraphWndTest, ANarrowClientGivesAnEmptyPlotOfEvenHeight)
{
    // Putting both axes in use takes room on both sides, more than 60 pixels offer. The width must
    // then stop at 0 and not turn negative, and the heights 101 and 102 show that odd and even
    // clients both end with an even plot height.
    graph.SetValueAxes("a", 1, "b", 1);
    for (const CSize size : {CSize{60, 101}, CSize{60, 102}, CSize{20, 30}, CSize{1, 1}}) {
        graph.OnSize(size.cx, size.cy);
        ASSERT_TRUE(graph.OnPaint());
        EXPECT_EQ(graph.GetPlotArea().Width(), 0) << size.cx;
        EXPECT_GE(graph.GetPlotArea().Height(), 0) << size.cy;
        EXPECT_EQ(graph.GetPlotArea().Height() % 2, 0) << size.cy;
    }
    EXPECT_FALSE(graph.SaveBitmap("/nonexistent-folder/plot.bmp"));
}

TEST_F(GraphWndTest, ZoomsStackAndRightClicksStepBack)
{
    const CGraphExtent before = graph.GetExtent();
    Drag(Inside(100, 50), Inside(400, 300));
    EXPECT_FALSE(view.capturing);
    EXPECT_EQ(graph.IsZoomed(), 1);
    const CGraphExtent first = graph.GetExtent();
    EXPECT_LT(before.timeMinimum, first.timeMinimum);
    EXPECT_GT(before.timeMaximum, first.timeMaximum);
    Drag(Inside(50, 20), Inside(200, 100));
    // The second drag is measured within the first zoom and adds a level, so two right clicks are
    // needed to get back to the starting extent.
    EXPECT_EQ(graph.GetZooming().GetHistoryDepth(), 2u);

    graph.OnRButtonDown(CPoint{1, 1});
    EXPECT_EQ(graph.GetExtent().timeMinimum, first.timeMinimum);
    graph.OnRButtonDown(CPoint{1, 1});
    // The extents are compared exactly: stepping back has to restore the stored numbers, since
    // computing them again from pixels could round differently.
    EXPECT_EQ(graph.GetExtent().timeMinimum, before.timeMinimum);
    EXPECT_EQ(graph.GetExtent().timeMaximum, before.timeMaximum);
    EXPECT_EQ(graph.GetExtent().maximum1, before.maximum1);
    // Returning to the first extent does not yet end zooming. Only a further right click, made
    // when the history is empty, switches it off.
    EXPECT_EQ(graph.IsZoomed(), 1);
    graph.OnRButtonDown(CPoint{1, 1});
    EXPECT_EQ(graph.IsZoomed(), 0);
}

TEST_F(GraphWndTest, ZoomedExtentIsRoundedOnItsAxesInUse)
{
    const CGraphExtent before = graph.GetExtent();
    Drag(Inside(100, 50), Inside(400, 300));
    // Repeats the calculation by hand: the old extent and the band, which is still readable after
    // the drag, give the raw zoomed extent. Axis 1 is then rounded.
    CGraphExtent expected = CTransformation(before, graph.GetPlotArea()).ZoomExtent(graph.GetZooming().GetBand());
    // Taken before RoundRange so that it holds the raw value. Axis 2 must keep it, since rounding
    // applies only to axes in use.
    const CVariant unroundedMaximum2 = expected.maximum2;
    ASSERT_TRUE(expected.RoundRange(1));
    EXPECT_EQ(graph.GetExtent().maximum1, expected.maximum1);
    EXPECT_EQ(graph.GetExtent().minimum1, expected.minimum1);
    EXPECT_EQ(graph.GetExtent().maximum2, unroundedMaximum2) << "axis 2 is not in use";
}

TEST_F(GraphWndTest, ABandIsSpannedFromTheAnchorToThePointerHeldInThePlot)
{
    const CPoint anchor = Inside(300, 100);
    graph.OnLButtonDown(anchor);
    EXPECT_TRUE(view.capturing);
    // The pointer first goes above and left of the anchor and then below and right of it. The band
    // has to follow the last position alone: 350 - 300 = 50 pixels wide, with y = 5000 held at the
    // plot's bottom edge.
    graph.OnMouseMove(Inside(100, 50));
    graph.OnMouseMove(Inside(350, 5000));
    const CRect band = graph.GetZooming().GetBand();
    EXPECT_EQ(band, (CRect{anchor.x, anchor.y, anchor.x + 50, graph.GetPlotArea().bottom}));
    graph.OnLButtonUp(Inside(350, 5000));
}

TEST_F(GraphWndTest, ZoomsThatWouldShowNothingLeaveTheExtentAlone)
{
    struct Case {
        const char* what;
        uint32_t timeMaximum;
        double minimum1, maximum1;
        CPoint from, to;
    };
    // In the second case a time range of 100 is spread over several hundred pixels, so the
    // neighbouring columns 1 and 2 lie less than one time unit apart and the whole-number times of
    // the band coincide. In the third case the axis has no height that a zoom could divide.
    const Case cases[] = {
        {"a click without movement", 5000, -10.0, 10.0, Inside(100, 100), Inside(100, 100)},
        {"a time range of zero width", 100, -10.0, 10.0, Inside(1, 100), Inside(2, 150)},
        {"an axis in use with maximum not above minimum", 5000, 5.0, 5.0, Inside(100, 100), Inside(200, 200)},
    };
    for (const Case& c : cases) {
        graph.SetTimeRange(c.timeMaximum, 0, "ms");
        // SetValueRange takes the maximum first, the reverse of the order in Case.
        graph.SetValueRange(c.maximum1, c.minimum1, 1);
        graph.OnRButtonDown(CPoint{});
        ASSERT_EQ(graph.IsZoomed(), 0);
        Drag(c.from, c.to);
        // A rejected zoom still switches zooming on but stores no history. That is why the single
        // right click at the end of the loop is enough to switch it off, where a real zoom needs
        // one more.
        EXPECT_EQ(graph.IsZoomed(), 1) << c.what;
        EXPECT_FALSE(graph.GetZooming().HasHistory()) << c.what;
        EXPECT_EQ(graph.GetExtent().timeMaximum, c.timeMaximum) << c.what;
        graph.OnRButtonDown(CPoint{});
        EXPECT_EQ(graph.IsZoomed(), 0) << c.what;
    }
}

TEST_F(GraphWndTest, SettingAnyValueRangeEmptiesTheZoomHistory)
{
    Drag(Inside(100, 50), Inside(400, 300));
    ASSERT_TRUE(graph.GetZooming().HasHistory());
    const CGraphExtent zoomed = graph.GetExtent();
    // There is no axis 3, yet the call still empties the history. The current extent stays as
    // zoomed, so after this there is no step back to the earlier one.
    graph.SetValueRange(1.0, 0.0, 3);
    EXPECT_FALSE(graph.GetZooming().HasHistory());
    EXPECT_EQ(graph.GetExtent().maximum1, zoomed.maximum1);
    // Both start at 1.0 so that the zeros expected below prove that the call wrote them. It
    // returns true for axis 3 and does not hand back the 1.0 passed to SetValueRange.
    double maximum = 1.0;
    double minimum = 1.0;
    EXPECT_TRUE(graph.GetValueRange(maximum, minimum, 3));
    EXPECT_EQ(maximum, 0.0);
    EXPECT_EQ(minimum, 0.0);
}

TEST_F(GraphWndTest, CursorModesAttachOnlyToAVisibleCurve)
{
    graph.AddDataPoint(8, 1, "Velocity", Sample(0, 2.0));
    // Position 1 is now a hidden curve, while position 0 remains the visible one from SetUp.
    ASSERT_TRUE(graph.SetCurveVisible(8, 0));
    EXPECT_FALSE(graph.SetCurveVisible(99, 0));
    // The cases run in order on the same graph. Mode 1 is on without a curve and mode 2 needs one:
    // the hidden curve at position 1 and the absent one at position 5 both turn the cursor off.
    // Coming straight after a successful attachment, the third case also shows that a failed one
    // drops the old curve and colour.
    const struct {
        int mode;
        uint8_t position;
        bool on;
        bool attached;
        ColourRef colour;
    } cases[] = {
        {1, 0, true, false, 0}, {2, 0, true, true, CGraphWnd::kCurveColours[0]}, {2, 1, false, false, 0},
        {2, 5, false, false, 0}, {0, 0, false, false, 0}, {7, 0, false, false, 0},
    };
    for (const auto& c : cases) {
        graph.SetCursorMode(c.mode, c.position);
        EXPECT_EQ(graph.GetCursor().on, c.on) << c.mode << "/" << int(c.position);
        EXPECT_EQ(graph.GetCursor().attachedCurve != nullptr, c.attached) << c.mode << "/" << int(c.position);
        EXPECT_EQ(graph.GetCursor().colour, c.colour) << c.mode << "/" << int(c.position);
    }
}

TEST_F(GraphWndTest, AnAttachedCursorReadsTheCurveUntilItsLastPoint)
{
    // A reference into the graph, so the change of display mode further down is seen through it.
    const CCurve& curve = *graph.GetCurves().front();
    const CRect& plot = graph.GetPlotArea();
    int row = 0;
    uint32_t time = 0;
    double value = 0.0;
    ASSERT_TRUE(curve.FindPoint(graph.GetExtent(), plot, plot.left + plot.Width() / 2, row, time, value));
    EXPECT_EQ(value, 0.0) << "sample and hold keeps the first value";
    EXPECT_EQ(row, CTransformation(graph.GetExtent(), plot).ValueToY(0.0, 1));
    // Mode 0 joins the points by straight lines, so halfway between 0.0 and 1.0 the value is about
    // 0.5. The tolerance allows for the column being a whole pixel.
    graph.SetCurveDisplayMode(7, 0);
    ASSERT_TRUE(curve.FindPoint(graph.GetExtent(), plot, plot.left + plot.Width() / 2, row, time, value));
    EXPECT_NEAR(value, 0.5, 0.01);
    EXPECT_FALSE(curve.FindPoint(graph.GetExtent(), plot, plot.right, row, time, value));
    graph.SetCursorMode(2, 0);
    graph.OnMouseMove(CPoint{plot.right - 1, plot.top + 5});
    EXPECT_TRUE(graph.OnPaint()) << "falls back to the two-axis read-out";
}

TEST(DataPointArchive, StoresTimeVariantAndMarkInThatOrder)
{
    CDataPoint point(0x01020304, CVariant::FromDouble(1.0), 1);
    CArchive store;
    point.Serialize(store);
    // The time 0x01020304 goes out lowest byte first, and the mark takes the last four bytes. A
    // change in order or width would make archives written earlier unreadable.
    const std::vector<uint8_t> expected = {0x04, 0x03, 0x02, 0x01, 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
                                           0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(store.GetBytes(), expected);
    CArchive load(store.GetBytes());
    CDataPoint loaded;
    loaded.Serialize(load);
    EXPECT_EQ(loaded, point);
    EXPECT_TRUE(load.IsBufferEmpty());
    // The time 0 in these bytes is readable and differs from the loaded point's 0x01020304. If
    // Serialize assigned members as it read them, the time would already be changed when the type
    // is rejected, and the last comparison would fail.
    CArchive unknownType(std::vector<uint8_t>{0, 0, 0, 0, 0x7F, 0x00});
    EXPECT_THROW(loaded.Serialize(unknownType), CArchiveException);
    EXPECT_EQ(loaded, point) << "a failed load keeps the point";
}

// Four curves in separate bands, saved as a bitmap; python3 checks the file and finds each curve's
// colour at the pixel the geometry gives for each of its points.
TEST(GraphWndBitmap, SavedPlotShowsEachCurveWhereTheGeometryPutsIt)
{
    // No view is attached, so this also shows that saving a picture does not depend on one.
    CGraphWnd graph;
    graph.OnSize(804, 418);
    graph.SetTimeRange(5000, 0, "ms");
    graph.SetValueRange(10.0, -10.0, 1);
    graph.SetValueAxes("rpm", 1, "", 0);
    // Each curve stays in its own band of at most 0.9 above its base: -7.5, -2.5, 2.5 and 7.5.
    // Curves therefore cannot cover one another, and a colour found at a pixel belongs to one
    // curve. The 41 points reach from time 0 to 5000.
    for (uint16_t curve = 0; curve < 4; ++curve)
        for (uint32_t i = 0; i <= 40; ++i)
            graph.AddDataPoint(curve, 1, "Channel " + std::to_string(curve + 1),
                               Sample(i * 125, -7.5 + 5.0 * curve + (i % 4) * 0.3));
    // Curve 1 is drawn with straight lines while the others keep sample and hold, so both styles
    // are checked in one picture.
    graph.SetCurveDisplayMode(1, 0);

    const std::filesystem::path folder = std::filesystem::path(std::getenv("ARVO_TEST_TMP") ? std::getenv("ARVO_TEST_TMP") : "/tmp") / "plot-bitmap";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "plot.bmp").string();
    // The file exists before saving, so SaveBitmap has to replace its content.
    std::ofstream(path) << "an older file";
    ASSERT_TRUE(graph.SaveBitmap(path));

    // Built after SaveBitmap because this test never calls OnPaint; the geometry must be the one
    // the saved picture was drawn with.
    const CTransformation transformation(graph.GetExtent(), graph.GetPlotArea());
    std::string command = std::string("/usr/bin/python3 '") + arvo::test::SourceDir() + "/tests/recorder/check_plot_bitmap.py' '" + path + "' 804 418";
    const auto expect = [&](CPoint pixel, ColourRef colour) {
        if (!graph.GetPlotArea().Contains(pixel))
            return;  // the point at the time maximum falls on the clipped right edge
        // Enough for two 11-character integers, the separators, six hex digits and the terminator,
        // 32 characters in total. The lowest colour byte is printed first, so 0x0000FF goes out as
        // FF0000.
        char argument[40];
        std::snprintf(argument, sizeof argument, " %d,%d,%02X%02X%02X", pixel.x, pixel.y, colour & 0xFF,
                      (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        command += argument;
    };
    for (const auto& curve : graph.GetCurves())
        for (size_t i = 0; i < curve->points.size(); ++i) {
            const CDataPoint& point = curve->points[i];
            // Samples are 125 apart in a range of 5000, one fortieth of the plot width. Three
            // pixels left of a sample therefore still lies on the step held from the previous one.
            const CPoint pixel{transformation.TimeToX(point.time), transformation.ValueToY(point.value.GetReal(), 1)};
            expect(pixel, curve->colour);
            // A sample-and-hold curve keeps the previous row until the next sample's column.
            if (curve->displayMode != 0 && i > 0)
                expect(CPoint{pixel.x - 3, transformation.ValueToY(curve->points[i - 1].value.GetReal(), 1)},
                       curve->colour);
        }
    // The script gets every pixel in one command line, and any exit status other than 0 fails the
    // test. The command is printed so that it can be run again by hand.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_FALSE(graph.SaveBitmap((folder / "missing" / "plot.bmp").string()));
}

}  // namespace
}  // namespace arvo
