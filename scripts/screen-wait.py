#!/usr/bin/python3
"""Waits on the virtual display for what the next click of a scripted series
needs, by looking at the screen as a user does: the pixels and the windows
shown (python3-xlib, one connection to the display for the whole series).

  screen-wait.py IN OUT

reads one command a line from the FIFO IN (its words separated by tabs) and
answers each with one line on the FIFO OUT: "ok [value]" or "fail what it
waited for and what it saw last". Timeouts T are seconds.

  reset                    forgets the screen of the last click
  sum X Y W H              the checksum of a region
  differs SUM X Y W H T    until the region's checksum is no longer SUM
  stable X Y W H QUIET T   until the region stays the same QUIET seconds
  pixel X Y                the colour of a point, RRGGBB
  count TITLE              how many windows of TITLE (a Python regular
                           expression) are shown
  windows TITLE OP N T     until that count is OP (ge, le, eq) N
  ready X Y COLOURS T MODE [TITLE]
      until the screen is no longer the one of the last click (MODE win:
      another window came or went and the pixels changed; px: other windows
      or other pixels; same or any: the page may be the one of the last
      click), the point X,Y is painted (COLOURS: RRGGBB choices separated by
      commas, "-" not black, "any"), a window of TITLE is shown, and the
      screen has rested (QUORVEL_SCREEN_REST seconds, 0.25 by default); then
      keeps the screen as the one of this click.
  quit
"""
import hashlib
import os
import re
import sys
import time

try:
    from Xlib import X, display
    from Xlib.error import XError
except ImportError:
    sys.exit("screen-wait: python3-xlib is missing (scripts/install-packages.sh installs it)")

REST = float(os.environ.get("QUORVEL_SCREEN_REST", "0.25"))
INTERVAL = 0.05


class WaitFailed(Exception):
    pass


class Screen:
    """The display as the series sees it: an image of (part of) the screen
    and the top-level windows shown, with their titles."""

    def __init__(self):
        self.d = display.Display()
        screen = self.d.screen()
        self.root = screen.root
        self.width, self.height = screen.width_in_pixels, screen.height_in_pixels
        self.lsb = self.d.display.info.image_byte_order == X.LSBFirst
        self.net_name = self.d.intern_atom("_NET_WM_NAME")
        self.utf8 = self.d.intern_atom("UTF8_STRING")

    def image(self, x, y, w, h):
        x, y = max(0, x), max(0, y)
        w, h = min(w, self.width - x), min(h, self.height - y)
        img = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        return Image(img.data, w, h, self.lsb)

    def windows(self):
        """The top-level windows shown: their ids and titles."""
        shown = []
        for child in self.root.query_tree().children:
            try:
                if child.get_attributes().map_state != X.IsViewable:
                    continue
                shown.append((child.id, self.title(child)))
            except XError:
                continue  # gone while we looked
        return sorted(shown)

    def title(self, window):
        prop = window.get_full_property(self.net_name, self.utf8)
        if prop is not None and prop.value:
            value = prop.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        name = window.get_wm_name()
        if isinstance(name, bytes):
            name = name.decode("latin-1")
        return name or ""


class Image:
    def __init__(self, data, w, h, lsb):
        self.data, self.w, self.h, self.lsb = data, w, h, lsb
        self.line = len(data) // h if h else 0
        self.step = 4  # Xvfb's 24-bit screen keeps 32 bits a pixel

    def color(self, x, y):
        at = y * self.line + x * self.step
        p = self.data[at:at + 4]
        b, g, r = (p[0], p[1], p[2]) if self.lsb else (p[3], p[2], p[1])
        return "%02x%02x%02x" % (r, g, b)

    def digest(self):
        # The fourth byte of a pixel carries nothing.
        s = hashlib.sha1()
        for row in range(self.h):
            at = row * self.line
            s.update(self.data[at:at + self.w * self.step])
        return s.hexdigest()[:16]


def poll(until, timeout, what):
    end = time.monotonic() + timeout
    while True:
        ok, last = until()
        if ok:
            return last
        if time.monotonic() > end:
            raise WaitFailed("after %.0f s still no %s (last seen: %s)" % (timeout, what, last))
        time.sleep(INTERVAL)


def count(screen, pattern):
    rx = re.compile(pattern)
    return sum(1 for _, name in screen.windows() if rx.search(name))


class Driver:
    def __init__(self):
        self.screen = Screen()
        self.last = None  # (windows, pixels) when the last click was made

    def reset(self):
        self.last = None
        return ""

    def sum(self, x, y, w, h):
        return self.screen.image(int(x), int(y), int(w), int(h)).digest()

    def differs(self, old, x, y, w, h, timeout):
        x, y, w, h = int(x), int(y), int(w), int(h)

        def changed():
            cur = self.screen.image(x, y, w, h).digest()
            return cur != old, cur
        return poll(changed, float(timeout), "change of the region %d,%d %dx%d" % (x, y, w, h))

    def stable(self, x, y, w, h, quiet, timeout):
        x, y, w, h, quiet = int(x), int(y), int(w), int(h), float(quiet)
        seen = {"sum": None, "since": time.monotonic()}

        def settled():
            now, cur = time.monotonic(), self.screen.image(x, y, w, h).digest()
            if cur != seen["sum"]:
                seen["sum"], seen["since"] = cur, now
            return now - seen["since"] >= quiet, cur
        return poll(settled, float(timeout), "rest in the region %d,%d %dx%d" % (x, y, w, h))

    def pixel(self, x, y):
        return self.screen.image(int(x), int(y), 1, 1).color(0, 0)

    def count(self, title):
        return str(count(self.screen, title))

    def windows(self, title, op, n, timeout):
        n = int(n)
        test = {"ge": lambda c: c >= n, "le": lambda c: c <= n, "eq": lambda c: c == n}[op]

        def counted():
            c = count(self.screen, title)
            return test(c), str(c)
        return poll(counted, float(timeout), "%s %d windows of %s" % (op, n, title))

    def ready(self, x, y, want, timeout, mode, title=None):
        x, y = int(x), int(y)
        want = want.lower()
        choices = None if want in ("-", "any") else want.split(",")
        rx = re.compile(title) if title else None
        old = self.last
        started = time.monotonic()
        seen = {"now": None, "since": started}

        def up():
            image = self.screen.image(0, 0, self.screen.width, self.screen.height)
            wins = self.screen.windows()
            now, cur, ids = time.monotonic(), image.digest(), tuple(w for w, _ in wins)
            if (ids, cur) != seen["now"]:
                seen["now"], seen["since"] = (ids, cur), now
            c = image.color(x, y)
            if old is None or mode not in ("win", "px"):
                changed = True
            elif mode == "win":
                changed = ids != old[0] and cur != old[1]
            else:
                changed = (ids, cur) != old
            titled = rx is None or any(rx.search(name) for _, name in wins)
            painted = want == "any" or (c in choices if choices else c != "000000")
            rest = now - seen["since"] >= REST
            if changed and titled and painted and "page" not in seen:
                seen["page"] = now
            seen["grabs"] = seen.get("grabs", 0) + 1
            return changed and titled and painted and rest, "%s at %d,%d, %s, %s, windows %s" % (
                c, x, y, "changed" if changed else "unchanged", "titled" if titled else "no " + title,
                " ".join("%x%s" % (w, "=" + repr(n) if n else "") for w, n in wins))

        poll(up, float(timeout), "page ready for the click at %d,%d (%s%s, %s)" % (
            x, y, want, ", window " + title if title else "", mode))
        self.last = seen["now"]
        # For the log: when the page was there, and how long it went on changing.
        return "page after %.2f s, at rest %.2f s later, %d looks" % (
            seen["page"] - started, time.monotonic() - seen["page"], seen["grabs"])


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    driver = Driver()
    with open(argv[0]) as commands, open(argv[1], "w") as answers:
        for line in commands:
            words = line.rstrip("\n").split("\t")
            name, args = words[0], words[1:]
            if name == "quit":
                answers.write("ok\n")
                break
            started = time.monotonic()
            try:
                answer = "ok " + getattr(driver, name)(*args)
            except WaitFailed as e:
                answer = "fail " + str(e)
            except (AttributeError, TypeError, ValueError, KeyError, re.error) as e:
                answer = "fail bad command %r: %s" % (words, e)
            except Exception as e:  # the display itself: the series must hear of it
                answer = "fail %s: %s" % (type(e).__name__, e)
            print("%s %.2f s %s -> %s" % (time.strftime("%H:%M:%S"), time.monotonic() - started,
                                          " ".join(words), answer[:300]),
                  file=sys.stderr, flush=True)
            answers.write(answer.replace("\n", " ") + "\n")
            answers.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
