#!/usr/bin/env python3
"""Waits on the virtual display for what the next click of a scripted series
needs, by looking at the screen as a user does (pixels from `xwd -root`).

  screen-wait.py sum X Y W H
      prints a checksum of the region
  screen-wait.py differs SUM X Y W H [timeout]
      waits until the region's checksum is no longer SUM
  screen-wait.py stable X Y W H [quiet] [timeout]
      waits until the region stays the same for QUIET seconds (0.4)
  screen-wait.py color X Y RRGGBB [X Y RRGGBB ...] [-t timeout] [-n]
      waits until every point has its colour (with -n: until none has it)
  screen-wait.py pixel X Y
      prints the colour of a point as RRGGBB
  screen-wait.py ready STATE X Y [RRGGBB[,RRGGBB..]|-|any] [timeout] [px|same|win [TITLE]]
      waits until the screen is no longer what STATE (a file) holds from
      the last click (another window shown, or other pixels), the point X,Y
      is painted (its colour, or not black) and the screen is at rest; then
      writes the screen's state to STATE for the next wait. With "same" the
      page may be the one of the last click;
      with "win" another window must have come or gone, and with a
      further TITLE (a Python regular expression) a window of that title
      be shown.

Timeouts are seconds (20 by default). On a timeout the script says what it
waited for and what it saw last, and ends with 1.
"""
import hashlib
import re
import struct
import subprocess
import sys
import time


class Screen:
    def __init__(self, data):
        h = struct.unpack(">25I", data[:100])
        header, self.depth = h[0], h[3]
        self.width, self.height = h[4], h[5]
        self.lsb = h[7] == 0
        self.bpp, self.line = h[11], h[12]
        ncolors = h[19]
        self.pixels = data[header + 12 * ncolors:]
        if self.bpp not in (24, 32):
            raise SystemExit("screen-wait: %d bits per pixel are not supported" % self.bpp)
        self.step = self.bpp // 8

    def color(self, x, y):
        at = y * self.line + x * self.step
        p = self.pixels[at:at + self.step]
        b, g, r = (p[0], p[1], p[2]) if self.lsb else (p[-1], p[-2], p[-3])
        return "%02x%02x%02x" % (r, g, b)

    def region(self, x, y, w, h):
        x, y = max(0, x), max(0, y)
        w, h = min(w, self.width - x), min(h, self.height - y)
        s = hashlib.sha1()
        for row in range(y, y + h):
            at = row * self.line + x * self.step
            s.update(self.pixels[at:at + w * self.step])
        return s.hexdigest()[:16]


def grab():
    # xwd fails now and then when a window is mapped or unmapped while it
    # reads the screen; the next reading is a whole one.
    for _ in range(20):
        out = subprocess.run(["xwd", "-root", "-silent"], capture_output=True)
        if out.returncode == 0:
            return Screen(out.stdout)
        time.sleep(0.05)
    raise SystemExit("screen-wait: xwd cannot read the screen: " + out.stderr.decode(errors="replace"))


def poll(until, timeout, what, interval=0.1):
    end = time.monotonic() + timeout
    last = None
    while True:
        ok, last = until(grab())
        if ok:
            return 0
        if time.monotonic() > end:
            print("screen-wait: after %.0f s still no %s (last seen: %s)" % (timeout, what, last), file=sys.stderr)
            return 1
        time.sleep(interval)


def windows():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ".*"], capture_output=True, text=True)
    return " ".join(sorted(out.stdout.split()))


def titled(pattern):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ".", "getwindowname", "%@"],
                         capture_output=True, text=True)
    return any(re.search(pattern, name) for name in out.stdout.split("\n") if name)


def ready(state, x, y, want, timeout, same, title=None):
    try:
        old = open(state).read().split("|")
    except OSError:
        old = ["", ""]
    seen = {"sum": None, "since": time.monotonic(), "now": None}

    def up(s):
        now, cur, wins = time.monotonic(), s.region(0, 0, s.width, s.height), windows()
        if (cur, wins) != seen["now"]:
            seen["now"], seen["since"] = (cur, wins), now
        c = s.color(x, y)
        if same == "win":
            changed = wins != old[0] and cur != old[1]
        elif same == "px":
            changed = [wins, cur] != old
        else:
            changed = True
        changed = changed and (title is None or titled(title))
        painted = True if want == "any" else c in want.split(",") if want else c != "000000"
        rest = now - seen["since"] >= 0.4
        return changed and painted and rest, "%s at %d,%d, %s, windows %s" % (
            c, x, y, "changed" if changed else "unchanged", wins)

    what = "page ready for the click at %d,%d%s" % (x, y, " (" + want + ")" if want else "")
    if poll(up, timeout, what):
        return 1
    with open(state, "w") as f:
        f.write("%s|%s" % (seen["now"][1], seen["now"][0]))
    return 0


def main(argv):
    cmd, args = argv[0], argv[1:]
    if cmd == "sum":
        x, y, w, h = map(int, args[:4])
        print(grab().region(x, y, w, h))
        return 0
    if cmd == "ready":
        want = args[3].lower() if len(args) > 3 and args[3] != "-" else None
        timeout = float(args[4]) if len(args) > 4 else 20
        return ready(args[0], int(args[1]), int(args[2]), want, timeout, args[5] if len(args) > 5 else "",
                     args[6] if len(args) > 6 else None)
    if cmd == "pixel":
        print(grab().color(int(args[0]), int(args[1])))
        return 0
    if cmd == "differs":
        old = args[0]
        x, y, w, h = map(int, args[1:5])
        timeout = float(args[5]) if len(args) > 5 else 20
        return poll(lambda s: (s.region(x, y, w, h) != old, old), timeout,
                    "change of the region %d,%d %dx%d" % (x, y, w, h))
    if cmd == "stable":
        x, y, w, h = map(int, args[:4])
        quiet = float(args[4]) if len(args) > 4 else 0.4
        timeout = float(args[5]) if len(args) > 5 else 20
        seen = {"sum": None, "since": time.monotonic()}

        def settled(s):
            now, cur = time.monotonic(), s.region(x, y, w, h)
            if cur != seen["sum"]:
                seen["sum"], seen["since"] = cur, now
            return now - seen["since"] >= quiet, cur

        return poll(settled, timeout, "rest in the region %d,%d %dx%d" % (x, y, w, h), interval=0.1)
    if cmd == "color":
        timeout, negate, points = 20.0, False, []
        i = 0
        while i < len(args):
            if args[i] == "-t":
                timeout = float(args[i + 1])
                i += 2
            elif args[i] == "-n":
                negate = True
                i += 1
            else:
                points.append((int(args[i]), int(args[i + 1]), args[i + 2].lower()))
                i += 3

        def matches(s):
            seen = [s.color(x, y) for x, y, _ in points]
            hits = [c == want for c, (_, _, want) in zip(seen, points)]
            return (not any(hits)) if negate else all(hits), " ".join(seen)

        want = " ".join("%d,%d=%s" % p for p in points)
        return poll(matches, timeout, ("end of " if negate else "") + "colours " + want)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
