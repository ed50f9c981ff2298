// src/recorder/plot/BitmapManipulation.cpp
#include "recorder/plot/BitmapManipulation.h"

#include "platform/RegularFile.h"

#include <cstring>
#include <string_view>

namespace arvo {

namespace {

// Draws a window into an off-screen frame and stores it as an uncompressed 32-bit bitmap file.
// SaveWindowBitmap sizes the frame, has the window paint it, lets BitmapToDib pack an info header
// and the pixels into one block, and puts the result of FileHeader in front. The headers are
// written byte by byte at fixed offsets, so the layout does not depend on struct padding or the
// machine's byte order. The whole file is built in memory and stored in one call.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint16_t kBitsPerPixel = 32;  // no colour table at this depth

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
{
    // Low byte first, as the file format requires: 0x4D42 is stored as 0x42, 0x4D, the letters
    // "BM".
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

CPaintableWindow::~CPaintableWindow() = default;

CBitmapManipulation::CBitmapManipulation() = default;

CBitmapManipulation::~CBitmapManipulation() = default;

std::vector<uint8_t> CBitmapManipulation::FileHeader(size_t packedSize)
{
    std::vector<uint8_t> header(kFileHeaderSize, 0);
    Put16(header, 0, 0x4D42);
    // The size covers this header as well as the packed block; fields not set here stay 0.
    Put32(header, 2, static_cast<uint32_t>(kFileHeaderSize + packedSize));
    // The pixels follow both headers directly, at byte 54, because there is no colour table.
    Put32(header, 10, static_cast<uint32_t>(kFileHeaderSize + kInfoHeaderSize));
    return header;
}

std::optional<std::vector<uint8_t>> CBitmapManipulation::BitmapToDib(CBitmapDC& frame)
{
    if (!frame.HasBitmap())
        return std::nullopt;
    // Pending lines must be in the pixels before they are read directly.
    frame.Flush();
    cairo_surface_t* surface = frame.GetSurface();
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (pixels == nullptr || width <= 0 || height <= 0)
        return std::nullopt;
    const size_t rowBytes = static_cast<size_t>(width) * 4;  // 32-bit rows need no padding
    const size_t imageSize = rowBytes * static_cast<size_t>(height);
    // A 3 by 2 frame has rows of 12 bytes and 24 bytes of pixels, so the block is 64 bytes and the
    // file 78.
    std::vector<uint8_t> dib(kInfoHeaderSize + imageSize, 0);
    Put32(dib, 0, kInfoHeaderSize);
    Put32(dib, 4, static_cast<uint32_t>(width));
    // A positive height tells readers that the bottom row comes first, which the copy loop below
    // relies on.
    Put32(dib, 8, static_cast<uint32_t>(height));
    Put16(dib, 12, 1);
    Put16(dib, 14, kBitsPerPixel);
    Put32(dib, 16, 0);  // uncompressed
    Put32(dib, 20, static_cast<uint32_t>(imageSize));
    // Cairo's 32-bit pixels sit in memory as blue, green, red, alpha, the order of the file; the
    // file's fourth byte is reserved and stays 0. Rows go bottom-up.
    for (int row = 0; row < height; ++row) {
        // The source advances by cairo's stride, which may exceed the row's own bytes. With a
        // height of 3, file row 0 takes image row 2.
        const unsigned char* source = pixels + static_cast<size_t>(height - 1 - row) * stride;
        uint8_t* target = dib.data() + kInfoHeaderSize + static_cast<size_t>(row) * rowBytes;
        std::memcpy(target, source, rowBytes);
        for (size_t x = 3; x < rowBytes; x += 4)
            target[x] = 0;
    }
    return dib;
}

bool CBitmapManipulation::SaveWindowBitmap(const std::string& path, CPaintableWindow& window)
{
    CBitmapDC frame;
    // The frame has no view, so nothing is shown; an unusable window size or a failed paint ends
    // here, before any file is written.
    if (!frame.SetSize(window.GetWindowSize()) || !window.PaintWindow(frame))
        return false;
    const std::optional<std::vector<uint8_t>> dib = BitmapToDib(frame);
    if (!dib)
        return false;
    std::vector<uint8_t> file = FileHeader(dib->size());
    file.insert(file.end(), dib->begin(), dib->end());
    const std::string_view contents(reinterpret_cast<const char*>(file.data()), file.size());
    return CRegularFile::Store(path, contents, 0644) == FileStatus::Ok;
}

}  // namespace arvo
