// src/recorder/plot/BitmapManipulation.h
#pragma once

#include "recorder/plot/BitmapDC.h"
#include "recorder/plot/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace arvo {

// A window whose picture can be drawn again into an off-screen frame of its size.
class CPaintableWindow {
public:
    virtual ~CPaintableWindow();
    virtual CSize GetWindowSize() const = 0;
    /// Draws the whole picture into the frame (which has the window's size); false when it cannot.
    virtual bool PaintWindow(CBitmapDC& frame) = 0;
};

// Writes a window's picture as a Windows bitmap file: the 14-byte file header, then a packed
// device-independent bitmap of 32 bits per pixel (40-byte header, no colour table, rows bottom-up).
class CBitmapManipulation {
public:
    CBitmapManipulation();
    virtual ~CBitmapManipulation();

    /// Paints the window into a frame and stores it at the path (replacing a file there); false when
    /// the picture could not be made or the file could not be written.
    bool SaveWindowBitmap(const std::string& path, CPaintableWindow& window);
    /// The packed bitmap (information header, pixels) of a frame; none without pixels.
    static std::optional<std::vector<uint8_t>> BitmapToDib(CBitmapDC& frame);
    /// The file header that goes before a packed bitmap of the size (header and pixels).
    static std::vector<uint8_t> FileHeader(size_t packedSize);
};

}  // namespace arvo
