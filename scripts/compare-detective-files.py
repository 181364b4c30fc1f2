#!/usr/bin/env python3
"""Compares two data folders of the detectives, written by the Linux and the
Windows program for the same clicks: the same files, and in each the same
bytes except the dates and times (the moment of each run differs).

  compare-detective-files.py <Linux data folder> <Windows data folder>

Record files <name><code>_yy_mm.dat hold records of a fixed size with the
start time (a double) at a fixed place; the summary files <name><code>.dat
begin with the date of the last writing; the user file (.mnu) holds full
paths of the machine and the registration date, so only its size is
compared. Where a series draws at random (the word and picture exercises),
both runs must have answered alike for the counters to agree.
"""
import os
import re
import sys

# code: (record size, offset of the start time)
RECORDS = {"WS": (26, 2), "BK": (26, 2), "TS": (700, 6), "BS": (1624, 6)}
DATE = 8


def masked(name, data):
    m = re.fullmatch(r".+?(WS|BK|TS|BS)(_\d\d_\d\d)?\.dat", name)
    if not m:
        return data
    b = bytearray(data)
    if m.group(2) is None:  # summary
        b[0:DATE] = bytes(DATE)
        return bytes(b)
    size, at = RECORDS[m.group(1)]
    if len(b) % size:
        return bytes(b)  # compared as they are: a size that fits no record is a difference anyway
    for start in range(0, len(b), size):
        b[start + at:start + at + DATE] = bytes(DATE)
    return bytes(b)


def main(linux, windows):
    a, b = sorted(os.listdir(linux)), sorted(os.listdir(windows))
    ok = True
    if a != b:
        print("different files: Linux %s, Windows %s" % (a, b))
        ok = False
    for name in sorted(set(a) & set(b)):
        x = open(os.path.join(linux, name), "rb").read()
        y = open(os.path.join(windows, name), "rb").read()
        if name.endswith(".mnu"):
            same = len(x) == len(y)
        else:
            same = masked(name, x) == masked(name, y)
        print("%s %s (%d bytes)" % ("same     " if same else "DIFFERENT", name, len(x)))
        ok = ok and same
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
