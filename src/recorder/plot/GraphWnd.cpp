// src/recorder/plot/GraphWnd.cpp
#include "recorder/plot/GraphWnd.h"

#include <algorithm>
#include <utility>

namespace arvo {

CGraphWnd::CGraphWnd()
    : m_extent(0, 5000, CVariant::FromInt32(-10), CVariant::FromInt32(10), CVariant::FromInt32(-10),
               CVariant::FromInt32(10)),
      m_legend(std::make_unique<CLegend>())
{
}

CGraphWnd::~CGraphWnd() = default;

void CGraphWnd::OnCreate(CPlotView* view)
{
    m_view = view;
    m_windowFont = CFont{12, 0, 400, "MS Shell Dlg 2"};
}

void CGraphWnd::OnSize(int cx, int cy)
{
    m_clientSize = CSize{std::max(0, cx), std::max(0, cy)};
    Invalidate();
}

void CGraphWnd::Invalidate()
{
    if (m_view != nullptr)
        m_view->Invalidate();
}

bool CGraphWnd::OnPaint()
{
    CBitmapDC frame(m_view);
    if (!frame.SetSize(m_clientSize))
        return false;  // no frame of this size can be made: the window keeps its old picture
    DrawGraph(frame);
    return frame.BlitAll();
}

bool CGraphWnd::PaintWindow(CBitmapDC& frame)
{
    if (!(frame.GetSize() == m_clientSize))
        return false;
    DrawGraph(frame);
    return true;
}

void CGraphWnd::ComputeAreas(CBitmapDC& dc, const CRect& client)
{
    CRect& p = m_plotArea;
    p.left = client.left + 15 + CGrid::GetLeftLabelWidth(dc, m_extent);
    const int right = std::max(client.right, p.left);
    p.right = std::max(right - CGrid::GetRightLabelWidth(dc, m_extent) - 15, p.left);
    p.top = client.top + m_topMargin;
    p.bottom = std::max(client.bottom - m_bottomMargin, p.top);
    if ((p.bottom - p.top) % 2 != 0)
        --p.bottom;
    m_titleArea = CRect{p.left, client.top, 200, p.top};
    m_readoutStrip = CRect{client.right - 400, client.top, p.right, p.top};
    m_legendArea = CRect{p.left, p.bottom, p.right, client.bottom};
}

void CGraphWnd::DrawGraph(CBitmapDC& dc)
{
    const CRect client{0, 0, dc.GetSize().cx, dc.GetSize().cy};
    dc.SetBackgroundColour(m_background);
    dc.SelectFont(m_windowFont);
    dc.FillSolidRect(client, m_background);
    dc.DrawSunkenEdge(client);
    ComputeAreas(dc, client);

    m_grid.Draw(dc, m_extent, m_plotArea, client);
    m_statusLine.Draw(dc, m_extent, m_titleArea, m_readoutStrip, m_zooming.HasHistory());
    m_cursor.Draw(dc, m_extent, m_plotArea, m_pointer, m_readoutStrip);
    if (m_zooming.IsDragging())
        m_zooming.DrawBand(dc);
    for (const auto& curve : m_curves)
        if (curve->visible != 0)
            curve->Draw(dc, m_extent, m_plotArea);
    m_legend->Clear();
    for (const auto& curve : m_curves)
        m_legend->Add(curve->colour, curve->name);
    m_legend->Draw(dc, m_legendArea);
    dc.Flush();
}

void CGraphWnd::OnMouseMove(CPoint p)
{
    m_pointer = p;
    if (m_zooming.IsDragging())
        m_zooming.DragTo(p, m_plotArea);
    if (m_cursor.on || m_zooming.IsDragging())
        Invalidate();
}

void CGraphWnd::OnLButtonDown(CPoint p)
{
    if (!m_plotArea.Contains(p))
        return;
    m_zooming.StartDrag(p);
    if (m_view != nullptr)
        m_view->SetMouseCapture(true);
}

void CGraphWnd::OnLButtonUp(CPoint p)
{
    if (!m_zooming.IsDragging())
        return;
    if (m_view != nullptr)
        m_view->SetMouseCapture(false);
    m_zooming.DragTo(p, m_plotArea);
    m_zooming.EndDrag();
    if (m_plotArea.Width() > 0)
        static_cast<void>(m_zooming.ZoomIn(m_extent, m_plotArea));
    RoundInUseAxes();
    Invalidate();
    m_zoomed = 1;
}

void CGraphWnd::OnRButtonDown(CPoint)
{
    if (m_zooming.StepBack(m_extent))
        Invalidate();
    else
        m_zoomed = 0;
}

void CGraphWnd::AddDataPoint(uint16_t key, uint8_t valueAxis, const std::string& curveName, CDataPoint point)
{
    const auto found = std::find(m_curveKeys.begin(), m_curveKeys.end(), key);
    CCurve* target = nullptr;
    if (found == m_curveKeys.end()) {
        m_curves.push_back(std::make_unique<CCurve>());
        m_curveKeys.push_back(key);
        target = m_curves.back().get();
        AssignCurveColours();
    } else {
        target = m_curves[static_cast<size_t>(found - m_curveKeys.begin())].get();
    }
    target->AddPoint(point, valueAxis, curveName, m_extent);
    Invalidate();
}

void CGraphWnd::AssignCurveColours()
{
    for (size_t i = 0; i < m_curves.size(); ++i)
        m_curves[i]->colour = i < std::size(kCurveColours) ? kCurveColours[i] : 0xFFFFFF;
}

void CGraphWnd::Reset()
{
    SetCursorMode(0, 0);
    m_curves.clear();
    m_curveKeys.clear();
}

CCurve* CGraphWnd::CurveAt(uint8_t key) const
{
    const auto found = std::find(m_curveKeys.begin(), m_curveKeys.end(), key);
    return found == m_curveKeys.end() ? nullptr : m_curves[static_cast<size_t>(found - m_curveKeys.begin())].get();
}

bool CGraphWnd::SetCurveVisible(uint8_t key, int visible)
{
    CCurve* curve = CurveAt(key);
    if (curve == nullptr)
        return false;
    curve->visible = visible;
    return true;
}

void CGraphWnd::SetCurveDisplayMode(uint8_t key, int mode)
{
    if (CCurve* curve = CurveAt(key))
        curve->displayMode = mode != 0 ? 1 : 0;
}

void CGraphWnd::SetCursorMode(int mode, uint8_t curvePosition)
{
    const bool attach = mode == 2 && curvePosition < m_curves.size() && m_curves[curvePosition]->visible != 0;
    if (attach) {
        m_cursor.on = true;
        m_cursor.attachedCurve = m_curves[curvePosition].get();
        m_cursor.colour = m_curves[curvePosition]->colour;
        return;
    }
    m_cursor.on = mode == 1;
    m_cursor.attachedCurve = nullptr;
    m_cursor.colour = m_cursor.defaultColour;
}

void CGraphWnd::SetTimeRange(uint32_t maximum, uint32_t minimum, const std::string& unit)
{
    m_extent.timeMaximum = maximum;
    m_extent.timeMinimum = minimum;
    m_extent.timeUnit = unit;
    m_zooming.Reset();
}

void CGraphWnd::GetTimeRange(uint32_t* maximum, uint32_t* minimum, std::string* unit) const
{
    if (maximum != nullptr)
        *maximum = m_extent.timeMaximum;
    if (minimum != nullptr)
        *minimum = m_extent.timeMinimum;
    if (unit != nullptr)
        *unit = m_extent.timeUnit;
}

void CGraphWnd::SetValueRange(double maximum, double minimum, uint8_t valueAxis)
{
    if (valueAxis == 1 || valueAxis == 2) {
        m_extent.GetMaximum(valueAxis) = CVariant::FromDouble(maximum);
        m_extent.GetMinimum(valueAxis) = CVariant::FromDouble(minimum);
    }
    m_zooming.Reset();
}

bool CGraphWnd::GetValueRange(double& maximum, double& minimum, uint8_t valueAxis) const
{
    if (valueAxis != 1 && valueAxis != 2) {
        maximum = 0.0;
        minimum = 0.0;
        return true;
    }
    CGraphExtent::VariantToDouble(m_extent.GetMaximum(valueAxis), maximum);
    return CGraphExtent::VariantToDouble(m_extent.GetMinimum(valueAxis), minimum);
}

void CGraphWnd::SetValueAxes(const std::string& title1, int inUse1, const std::string& title2, int inUse2)
{
    m_extent.title1 = title1;
    m_extent.inUse1 = inUse1;
    m_extent.title2 = title2;
    m_extent.inUse2 = inUse2;
}

void CGraphWnd::GetValueAxes(std::string& title1, int& inUse1, std::string& title2, int& inUse2) const
{
    title1 = m_extent.title1;
    inUse1 = m_extent.inUse1;
    title2 = m_extent.title2;
    inUse2 = m_extent.inUse2;
}

void CGraphWnd::RoundInUseAxes()
{
    for (int axis = 1; axis <= 2; ++axis)
        if (m_extent.IsInUse(axis))
            static_cast<void>(m_extent.RoundRange(axis));
}

void CGraphWnd::RoundValueAxes()
{
    RoundInUseAxes();
}

bool CGraphWnd::SaveBitmap(const std::string& path)
{
    return CBitmapManipulation().SaveWindowBitmap(path, *this);
}

}  // namespace arvo
