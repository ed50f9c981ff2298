// src/recorder/plot/GraphWnd.h
#pragma once

#include "recorder/plot/BitmapDC.h"
#include "recorder/plot/BitmapManipulation.h"
#include "recorder/plot/Cursor.h"
#include "recorder/plot/Curve.h"
#include "recorder/plot/DataPoint.h"
#include "recorder/plot/GraphExtent.h"
#include "recorder/plot/Grid.h"
#include "recorder/plot/Legend.h"
#include "recorder/plot/Rect.h"
#include "recorder/plot/StatusLine.h"
#include "recorder/plot/Zooming.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

// The plot of recorded channels: curves against one time axis and up to two value axes, with
// frame, grid, labels, legend, status text, an optional cursor read-out, rubber-band zoom with a
// history, and saving of its picture as a bitmap file. It draws every frame off screen and hands it
// to its view; the window messages arrive as the On... operations, in client coordinates.
class CGraphWnd : public CPaintableWindow {
public:
    // Colours of the first curves, in order (0x00BBGGRR); every further curve is white.
    static constexpr ColourRef kCurveColours[] = {0x0000FF, 0x010101, 0x00A000, 0xFF0000, 0xFFFFFF, 0xFFFF00,
                                                  0xFF00FF, 0xB2B2B2, 0xCCCCFF, 0x336666, 0x33CCCC};

    CGraphWnd();
    ~CGraphWnd() override;
    CGraphWnd(const CGraphWnd&) = delete;
    CGraphWnd& operator=(const CGraphWnd&) = delete;

    /// The window came to exist on the view (which it does not own); creates the window font.
    void OnCreate(CPlotView* view);
    /// The client area became cx × cy pixels; repaints.
    void OnSize(int cx, int cy);
    /// Draws a frame and hands it to the view; false (nothing shown) when the frame could not be
    /// made.
    bool OnPaint();
    void OnMouseMove(CPoint p);
    void OnLButtonDown(CPoint p);
    void OnLButtonUp(CPoint p);
    void OnRButtonDown(CPoint p);

    void AddDataPoint(uint16_t key, uint8_t valueAxis, const std::string& curveName, CDataPoint point);
    void Reset();
    bool SetCurveVisible(uint8_t key, int visible);
    void SetCurveDisplayMode(uint8_t key, int mode);
    void SetCursorMode(int mode, uint8_t curvePosition);
    void SetTimeRange(uint32_t maximum, uint32_t minimum, const std::string& unit);
    void GetTimeRange(uint32_t* maximum, uint32_t* minimum, std::string* unit) const;
    void SetValueRange(double maximum, double minimum, uint8_t valueAxis);
    bool GetValueRange(double& maximum, double& minimum, uint8_t valueAxis) const;
    void SetValueAxes(const std::string& title1, int inUse1, const std::string& title2, int inUse2);
    void GetValueAxes(std::string& title1, int& inUse1, std::string& title2, int& inUse2) const;
    void RoundValueAxes();
    /// Writes the picture as a bitmap file; false when it could not be made or written.
    bool SaveBitmap(const std::string& path);
    int IsZoomed() const { return m_zoomed; }

    /// Draws the whole plot into the frame (which has the client size) and computes the areas.
    void DrawGraph(CBitmapDC& dc);

    CSize GetWindowSize() const override { return m_clientSize; }
    bool PaintWindow(CBitmapDC& frame) override;

    // Read by tests and the dialog: what the plot shows and where it drew it.
    const CGraphExtent& GetExtent() const { return m_extent; }
    const CRect& GetPlotArea() const { return m_plotArea; }
    const CRect& GetLegendArea() const { return m_legendArea; }
    const CRect& GetTitleArea() const { return m_titleArea; }
    const CRect& GetReadoutStrip() const { return m_readoutStrip; }
    const std::vector<std::unique_ptr<CCurve>>& GetCurves() const { return m_curves; }
    const CCursor& GetCursor() const { return m_cursor; }
    const CZooming& GetZooming() const { return m_zooming; }

private:
    void AssignCurveColours();
    void ComputeAreas(CBitmapDC& dc, const CRect& client);
    void Invalidate();
    void RoundInUseAxes();
    CCurve* CurveAt(uint8_t key) const;

    int m_zoomed = 0;
    CCursor m_cursor;
    CFont m_windowFont{12, 0, 400, "MS Shell Dlg 2"};
    CGraphExtent m_extent;
    CGrid m_grid;
    std::unique_ptr<CLegend> m_legend;
    std::vector<uint16_t> m_curveKeys;  // one per curve, in the curves' order
    int m_topMargin = 20;
    CPoint m_pointer;
    CRect m_legendArea;
    CRect m_plotArea;
    CRect m_readoutStrip;
    CRect m_titleArea;
    CStatusLine m_statusLine;
    std::vector<std::unique_ptr<CCurve>> m_curves;
    CZooming m_zooming;
    int m_bottomMargin = 45;
    ColourRef m_background = 0xFFFFFF;
    CPlotView* m_view = nullptr;  // not owned; none until the window exists
    CSize m_clientSize;
};

}  // namespace arvo
