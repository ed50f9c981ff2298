#!/usr/bin/env python3
"""Runs arvo-dict value and checks its bytes, texts and archive; the archive is decoded with a
struct reader written from the field tables of the value, data type and reference forms."""
import base64
import struct
import subprocess
import sys


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.pos)
        self.pos += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def string(self):
        length = self.take("B")
        if length == 0xFF:
            length = self.take("H")
            if length == 0xFFFF:
                length = self.take("I")
        text = self.data[self.pos:self.pos + length].decode("latin-1")
        self.pos += length
        return text


def decode_value(data):
    r = Reader(data)
    value = {}
    if r.take("i"):
        kind, code, unit, count = r.take("iiii")
        value["type"] = (kind, code, unit, count)
    length = r.take("i")
    value["data"] = data[r.pos:r.pos + length].hex()
    r.pos += length
    if r.take("i"):
        value["reference"] = (r.string(), r.string(), r.take("i"))
    if r.take("i"):
        value["math"] = r.take("iii")
    value["multiplier"], value["offset"] = r.take("dd")
    value["places"] = r.take("i")
    value["message"] = r.take("i")
    value["text"], value["encoding"], value["enumEntry"] = r.string(), r.string(), r.string()
    value["format"] = r.take("i")
    value["support"] = r.take("i")
    value["supportRef"] = r.string()
    assert r.pos == len(data), "archive has %d bytes left" % (len(data) - r.pos)
    return value


def run(tool, *args):
    out = subprocess.run([tool, "value", *args], check=True, capture_output=True, text=True).stdout
    return dict(line.split(": ", 1) for line in out.splitlines())


def main():
    tool = sys.argv[1]
    failures = []

    def check(name, got, want):
        if got != want:
            failures.append("%s: got %r, want %r" % (name, got, want))

    # A raw UNSIGNED8 with multiplier 0.5: every text form and the archive.
    out = run(tool, "UNSIGNED8", "--raw", "2a", "--multiplier", "0.5")
    check("u8 bytes", out["bytes"], "2a")
    check("u8 decimal", out["text.2"], "21")
    check("u8 hex", out["text.3"], "0x15")
    check("u8 fixed", out["text.4"], "21.0")
    check("u8 base64", out["text.7"], base64.b64encode(bytes([21])).decode())
    value = decode_value(bytes.fromhex(out["archive"]))
    check("u8 type", value["type"], (5, 5, 2, 1))
    check("u8 data", value["data"], "2a")
    check("u8 scaling", (value["multiplier"], value["offset"], value["places"]), (0.5, 0.0, 1))
    check("u8 reference", value["reference"], ("", "", 0))
    check("u8 math", value["math"], (0, 0, 0))
    check("u8 format", value["format"], 2)

    # A text with every field that the text set-up gives: scaling, encoding, format.
    out = run(tool, "INTEGER32", "--text", "0x10", "--multiplier", "0.25", "--offset", "1.5", "--encoding", "enc")
    raw = round((16 - 1.5) / 0.25)
    check("dint bytes", out["bytes"], struct.pack("<i", raw).hex())
    value = decode_value(bytes.fromhex(out["archive"]))
    check("dint texts", (value["text"], value["encoding"], value["format"]), ("0x10", "enc", 3))
    check("dint places", value["places"], 2)
    check("dint scaling", (value["multiplier"], value["offset"]), (0.25, 1.5))

    # LINT keeps every bit; a FLOAT from base64.
    out = run(tool, "LINT", "--text", "-9223372036854775807")
    check("lint bytes", out["bytes"], struct.pack("<q", -2**63 + 1).hex())
    out = run(tool, "REAL32", "--text", base64.b64encode(struct.pack("<f", -2.5)).decode(), "--encoding", "base64")
    check("float bytes", out["bytes"], struct.pack("<f", -2.5).hex())
    check("float format", decode_value(bytes.fromhex(out["archive"]))["format"], 7)

    # Bad input: an exit code, no crash.
    bad = subprocess.run([tool, "value", "UNSIGNED8", "--raw", "zz"], capture_output=True)
    check("bad raw exit", bad.returncode, 1)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
