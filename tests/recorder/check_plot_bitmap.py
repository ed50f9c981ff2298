#!/usr/bin/python3
"""Checks a plot saved as a bitmap file.

usage: check_plot_bitmap.py FILE WIDTH HEIGHT [X,Y,RRGGBB ...]

The header must be that of a 32-bit uncompressed bottom-up bitmap without colour table, file(1)
must name it a bitmap, and each listed pixel must have the listed colour (read with PIL).
Prints what differs and exits 1 on the first failed check."""
import struct
import subprocess
import sys

from PIL import Image


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    data = open(path, "rb").read()
    magic, file_size, reserved1, reserved2, offset = struct.unpack_from("<2sIHHI", data, 0)
    (header_size, w, h, planes, bits, compression, image_size, xres, yres, used,
     important) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    expected = {
        "magic": (magic, b"BM"), "file size": (file_size, len(data)), "reserved": (reserved1 | reserved2, 0),
        "pixel offset": (offset, 54), "header size": (header_size, 40), "width": (w, width),
        "height": (h, height), "planes": (planes, 1), "bits": (bits, 32), "compression": (compression, 0),
        "image size": (image_size, width * height * 4), "resolution": (xres | yres, 0),
        "colours": (used | important, 0), "length": (len(data), 54 + width * height * 4),
    }
    for name, (got, want) in expected.items():
        if got != want:
            fail(f"{name}: {got!r}, expected {want!r}")
    kind = subprocess.run(["file", "-b", path], capture_output=True, text=True, check=True).stdout
    if "bitmap" not in kind or f"{width} x {height}" not in kind:
        fail(f"file(1) says: {kind.strip()}")
    image = Image.open(path).convert("RGB")
    if image.size != (width, height):
        fail(f"PIL size {image.size}")
    for point in sys.argv[4:]:
        x, y, colour = point.split(",")
        want = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
        got = image.getpixel((int(x), int(y)))
        if got != want:
            fail(f"pixel ({x}, {y}) is {got}, expected {want}")


if __name__ == "__main__":
    main()
