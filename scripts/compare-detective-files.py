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

Export files (.exp) are tab-separated text: their date and time fields
differ with the moment and the system's formats and are left out. The
Windows save dialog appends the first extension of its filter (".DAT") to
a name whose extension the filter does not list, so "Anna.exp" on Linux is
"Anna.exp.DAT" on Windows; the two are compared as one file, and the
difference in names is reported.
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


# first field: (date field, time field)
EXPORT = {b"WORT": (1, 2), b"BILD": (1, 2), b"TEL": (2, 3), b"MEMO": (2, 3)}
FILTER_EXTENSIONS = (".DAT", ".ASC", ".TXT")


def masked_export(data):
    lines = data.split(b"\r\n")
    for i, line in enumerate(lines):
        fields = line.split(b"\t")
        at = EXPORT.get(fields[0])
        if at and len(fields) > max(at):
            for k in at:
                fields[k] = b"<>"
            lines[i] = b"\t".join(fields)
    return b"\r\n".join(lines)


def windows_names(linux_names, windows_dir):
    """The Windows folder's names, with an export renamed by the save dialog
    given the Linux name."""
    names = {}
    for name in os.listdir(windows_dir):
        shown = name
        for ext in FILTER_EXTENSIONS:
            base = name[:-len(ext)]
            if name.endswith(ext) and base.endswith(".exp") and base in linux_names:
                print("note: the Windows export is named %s, on Linux %s" % (name, base))
                shown = base
        names[shown] = name
    return names


def main(linux, windows):
    a = sorted(os.listdir(linux))
    on_windows = windows_names(set(a), windows)
    b = sorted(on_windows)
    ok = True
    if a != b:
        print("different files: Linux %s, Windows %s" % (a, b))
        ok = False
    for name in sorted(set(a) & set(b)):
        x = open(os.path.join(linux, name), "rb").read()
        y = open(os.path.join(windows, on_windows[name]), "rb").read()
        if name.endswith(".mnu"):
            same = len(x) == len(y)
        elif name.endswith(".exp"):
            same = masked_export(x) == masked_export(y)
        else:
            same = masked(name, x) == masked(name, y)
        print("%s %s (%d bytes)" % ("same     " if same else "DIFFERENT", name, len(x)))
        ok = ok and same
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
