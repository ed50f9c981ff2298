#!/usr/bin/python3
"""Checks recorded-data files against the device's samples.

usage: check_recorded_data.py DEVICE CSV TXT RDA
DEVICE holds one "position,statusword" line per recorded sample, oldest first. The second channel
of the files is three samples shorter than the first.
"""
import csv
import struct
import sys

VERSION = b"rdaFileVersion_1.00"


def device_samples(path):
    with open(path) as f:
        return [tuple(int(v) for v in line.split(",")) for line in f if line.strip()]


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def time_cell(microseconds):
    # the library divides in single precision
    return "%.6e" % f32(f32(microseconds) / f32(1e6))


def check_table(path, delimiter, samples, names, step):
    with open(path, newline="", encoding="latin-1") as f:
        raw = f.read()
    assert raw.endswith("\r\n") and "\r\n" in raw, "lines end with CR LF"
    rows = list(csv.reader(raw.split("\r\n")[:-1], delimiter=delimiter))
    assert rows[0] == ["Time"] + names + [""], rows[0]
    assert len(rows) - 1 == len(samples), (len(rows), len(samples))
    for i, (row, (position, status)) in enumerate(zip(rows[1:], samples)):
        assert row[-1] == "", "every cell ends with the separator"
        assert row[0] == time_cell(i * step), (i, row[0])
        assert float(row[1]) == position, (i, row[1], position)
        if i < len(samples) - 3:
            assert row[2] == "%f" % status, (i, row[2], status)
        else:
            assert row[2] == "", (i, row[2])


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.at)
        self.at += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def string(self):
        length = self.take("B")
        if length == 0xFF:
            length = self.take("H")
        text = self.data[self.at:self.at + length]
        self.at += length
        return text


VARIANT_FORMATS = {5: "d", 16: "b", 17: "B", 2: "h", 11: "h", 18: "H", 3: "i", 4: "f", 10: "i", 19: "I",
                   6: "q", 7: "d", 20: "q", 21: "Q"}


def read_rda(path):
    with open(path, "rb") as f:
        r = Reader(f.read())
    assert r.string() == VERSION
    channels = []
    for _ in range(r.take("i")):
        channel = {"name": r.string(), "type": r.take("i"), "unit": r.string(), "axis": r.take("B"),
                   "visible": r.take("i"), "mode": r.take("i"), "step": r.take("i"), "samples": []}
        for _ in range(r.take("i")):
            time, vt = r.take("iH")
            value = r.take(VARIANT_FORMATS[vt])
            channel["samples"].append((time, vt, value, r.take("i")))
        channels.append(channel)
    assert r.at == len(r.data), "nothing after the last record"
    return channels


def main():
    device, csv_path, txt_path, rda_path = sys.argv[1:5]
    samples = device_samples(device)
    assert len(samples) > 10
    channels = read_rda(rda_path)
    assert len(channels) == 2
    names = [c["name"].decode("latin-1") for c in channels]
    step = channels[0]["step"]
    assert step > 0 and step % 100 == 0, step
    for c, expected_type in zip(channels, (4, 1)):
        assert c["type"] == expected_type and c["unit"] == b"\xb5\x73" and c["step"] == step, c
        assert c["axis"] == 1 and c["visible"] == 1 and c["mode"] == 0, c
    assert len(channels[0]["samples"]) == len(samples)
    assert len(channels[1]["samples"]) == len(samples) - 3
    for i, (position, status) in enumerate(samples):
        assert channels[0]["samples"][i] == (i * step, 5, float(position), 0), (i, channels[0]["samples"][i])
        if i < len(samples) - 3:
            assert channels[1]["samples"][i] == (i * step, 5, float(status), 0)
    assert samples[0][0] == -123456
    check_table(csv_path, ";", samples, names, step)
    check_table(txt_path, "\t", samples, names, step)


if __name__ == "__main__":
    main()
