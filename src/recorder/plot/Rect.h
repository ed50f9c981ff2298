// src/recorder/plot/Rect.h
#pragma once

namespace arvo {

// A pixel position in client coordinates.
struct CPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CPoint&) const = default;
};

// A width and height in pixels.
struct CSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const CSize&) const = default;
};

// A pixel rectangle: left and top inside, right and bottom just outside, as window rectangles are.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    /// Whether the point lies inside: left and top included, right and bottom excluded.
    bool Contains(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool operator==(const CRect&) const = default;
};

}  // namespace arvo
