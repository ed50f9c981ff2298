#!/usr/bin/env python3
"""Computes the expected texts and bytes of the value test tables (run once; the rows are pasted
into ValueTextTest.cpp and DataTypeTest.cpp)."""
import base64
import struct
from decimal import Decimal, ROUND_HALF_UP

def b64(fmt, *values):
    return base64.b64encode(struct.pack(fmt, *values)).decode()

def half_away(x):
    return int(Decimal(x).quantize(Decimal(1), rounding=ROUND_HALF_UP))

def fixed(x, places):
    return str(Decimal(x).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP))

rows = {
    # printing
    "SINT 0xFF x200 dec": str(max(-128, min(127, -1 * 200))),
    "SINT 0xFF x200 fixed1": fixed(-200, 1),
    "SINT 0xFF x200 hex": "0x%02X" % (max(-128, min(127, -200)) & 0xFF),
    "INT -2 hex": "0x%04X" % (-2 & 0xFFFF),
    "DINT -2 hex": "0x%08X" % (-2 & 0xFFFFFFFF),
    "DINT 1 x0.5": str(half_away(Decimal("0.5"))),
    "DINT -1 x0.5": str(half_away(Decimal("-0.5"))),
    "LINT 10 x0.5": str(10 * Decimal("0.5")).split(".")[0],
    "LINT 10 x3 fixed2": fixed(30, 2),
    "UINT 7000 x10": str(min(65535, 70000)),
    "DOMAIN 01 FF dec": " ".join(str(b) for b in b"\x01\xff"),
    "DOMAIN 01 FF hex": " ".join("0x%02X" % b for b in b"\x01\xff"),
    "UDINT 0x12345678 base64": b64("<I", 0x12345678),
    "ULINT max dec": str(2**64 - 1),
    "LINT min dec": str(-2**63),
    "FLOAT 1.5 fixed3": fixed(Decimal("1.5"), 3),
    # parsing: bytes as hex, little-endian
    "FLOAT base64 1.0": b64("<f", 1.0),
    "FLOAT 0x3F800000": struct.pack("<f", 1.0).hex(),
    "DINT 0x80000000": struct.pack("<i", -2**31).hex(),
    "UINT 12.34 x0.1": struct.pack("<H", int(Decimal("12.34") / Decimal("0.1") + Decimal("0.5"))).hex(),
    "SINT 12.5": struct.pack("<b", half_away(Decimal("12.5"))).hex(),
    "SINT -2.5": struct.pack("<b", half_away(Decimal("-2.5"))).hex(),
    # archives
    "UNSIGNED8 archive": struct.pack("<iii", 5, 2, 1).hex(),
    "spinner archive": struct.pack("<idII", 0, struct.unpack("<f", struct.pack("<f", 0.01))[0], 1, 1).hex(),
}
for key, value in rows.items():
    print(f"{key:28} {value}")
