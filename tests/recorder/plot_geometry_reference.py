#!/usr/bin/python3
"""Reference of the plot's geometry rules, written apart from the C++ code.

Prints the expected values as C++ table rows; PlotGeometryTest.cpp holds its output. Run it again
and paste the rows when a rule changes."""
import math

FLT_MAX = 3.4028234663852886e38


def round_to_pixel(r):
    n = math.trunc(r)
    return n + 1 if r - n >= (n + 1) - r else n


def decade(d):
    e = 0
    if d < FLT_MAX:
        if d > 0:
            while True:
                q = d / 10
                if math.trunc(q) <= 0 or q == d:
                    break
                e += 1
                d = q
        elif d < 0:
            while math.trunc(d / 10) == 0:
                q = d * 10
                if q == d:
                    break
                e -= 1
                d = q
            e += 1
    return e


def scale_down(v, f):
    for _ in range(max(f, 0)):
        v /= 10
    for _ in range(max(-f, 0)):
        v *= 10
    return v


def round_range(lo, hi):
    f = decade(hi - lo) - 1
    if lo > -FLT_MAX:
        m = scale_down(lo, f)
        if math.trunc(m) > 0:
            lo = scale_down(math.floor(m), -f)
    if hi < FLT_MAX:
        m = scale_down(hi, f)
        if math.trunc(m) > 0:
            hi = scale_down(math.ceil(m), -f)
    return lo, hi


def base_step(r):
    for below, step in ((100, 5), (500, 10), (1000, 50), (5000, 100), (10000, 500), (50000, 1000),
                        (100000, 5000), (500000, 10000), (1000000, 50000)):
        if r < below:
            return step
    return 100000


def time_step(tmin, tmax, width, label):
    r = tmax - tmin
    span = (label + 40 * label // 100) * r // width
    base = base_step(r)
    span = base if span == 0 else -(-span // base) * base
    return span // 5


def value_to_y(top, bottom, lo, hi, v):
    return top + round_to_pixel((bottom - top) * (hi - v) / (hi - lo))


def time_to_x(left, right, tmin, tmax, t):
    return left + round_to_pixel((right - left) * (t - tmin) / (tmax - tmin))


def time_at_x(left, right, tmin, tmax, x):
    return tmin + math.trunc((x - left) * (tmax - tmin) / (right - left))


def zoom(p, band, tmin, tmax, lo, hi):
    left, top, right, bottom = p
    at = lambda y: hi - (y - top) * (hi - lo) / (bottom - top)
    new_tmin = tmin + math.trunc((tmax - tmin) * (band[0] - left) / (right - left))
    new_tmax = tmin + math.trunc((band[2] - left) * (tmax - tmin) / (right - left))
    return new_tmin, new_tmax, at(band[3]), at(band[1])


def main():
    print("// pixel rounding: r, pixel")
    for r in (2.5, 2.49, -2.7, 0.5, -0.5, 7.0, 351.99999):
        print(f"    {{{r!r}, {round_to_pixel(r)}}},")
    print("// RoundRange: minimum, maximum -> minimum, maximum")
    for lo, hi in ((-12.3, 87.6), (120.0, 5430.0), (0.0123, 0.0456), (5.0, 5.0), (0.53, 3.71),
                   (-500.0, -20.0), (10.0, 3.0), (-10.0, 10.0), (1234.0, 1299.0)):
        nlo, nhi = round_range(lo, hi)
        print(f"    {{{lo!r}, {hi!r}, {nlo!r}, {nhi!r}}},")
    print("// time step: time minimum, time maximum, plot width, label width, minor step")
    for case in ((0, 5000, 600, 56), (0, 80, 600, 56), (0, 3, 600, 56), (100, 2000100, 700, 60),
                 (0, 999999, 500, 50), (1000, 61000, 720, 49)):
        print(f"    {{{case[0]}, {case[1]}, {case[2]}, {case[3]}, {time_step(*case)}}},")
    p = (63, 20, 774, 372)
    print("// on plot area", p, "time 0..5000, axis 1 -10..10")
    print("// value -> row")
    for v in (10.0, -10.0, 0.0, 3.3, -7.77, 12.0):
        print(f"    {{{v!r}, {value_to_y(p[1], p[3], -10.0, 10.0, v)}}},")
    print("// time -> column")
    for t in (0, 5000, 2500, 1234, 4999, 7):
        print(f"    {{{t}u, {time_to_x(p[0], p[2], 0, 5000, t)}}},")
    print("// column -> time")
    for x in (63, 774, 400, 64, 773):
        print(f"    {{{x}, {time_at_x(p[0], p[2], 0, 5000, x)}u}},")
    print("// zoom band -> time minimum, time maximum, axis 1 minimum, axis 1 maximum")
    for band in ((163, 70, 400, 300), (63, 20, 774, 372), (500, 100, 501, 101)):
        tmin, tmax, lo, hi = zoom(p, band, 0, 5000, -10.0, 10.0)
        print(f"    {{{{{band[0]}, {band[1]}, {band[2]}, {band[3]}}}, {tmin}u, {tmax}u, {lo!r}, {hi!r}}},")


if __name__ == "__main__":
    main()
