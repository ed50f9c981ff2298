#!/usr/bin/python3
"""Checks a recorded-data table written by the library against the device's samples.

usage: check_exported_table.py DEVICE TABLE DELIMITER
DEVICE holds one "position,statusword" line per recorded sample, oldest first.
"""
import csv
import sys


def main(device_path, table_path, delimiter):
    with open(device_path) as f:
        samples = [tuple(int(v) for v in line.split(",")) for line in f if line.strip()]
    with open(table_path, newline="", encoding="latin-1") as f:
        rows = list(csv.reader(f, delimiter=delimiter))
    assert samples, "the device recorded something"
    assert rows[0][0] == "Time" and len(rows[0]) == 4, rows[0]
    assert len(rows) - 1 == len(samples), (len(rows), len(samples))
    times = [float(row[0]) for row in rows[1:]]
    assert times == sorted(times) and times[0] == 0.0, times[:3]
    for i, (row, (position, status)) in enumerate(zip(rows[1:], samples)):
        assert float(row[1]) == position, (i, row[1], position)
        assert float(row[2]) == status, (i, row[2], status)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
