#!/usr/bin/python3
"""Looks at Vorl's main window as drawn on the screen, in one style and scale: clicks the die
button 1k8, as a user does, so that it shows the focus; keeps a screenshot; and measures where it
matters, in the screen's pixels:
- every die circle wholly inside its control, round, and clear of the focus mark's ring;
- each side of the four frames present, with the contrast of its line against the window;
- the dotted focus mark around 1k8 present on all four sides;
- each die circle as visible as the style's own radio button at the same scale, in the window of
  plain_radio given: the strongest contrast of a clear circle's pixels against the window, and of
  the checked one's mark against the rest of its circle, at least nine tenths of the style's.
Prints one line a finding and writes the frame contrasts to a JSON file. With a row at scale 1
of the same look given, each frame side must keep at least nine tenths of the contrast it had
there; with --high-contrast, frames and circles must reach 3:1 besides. Exits 1 on a failure.
    look_measure.py plain DISPLAY WINDOW CIRCLES JSON
    look_measure.py vorl DISPLAY WINDOW SCALE PNG JSON --plain JSON [--baseline JSON]
                         [--high-contrast]
The first measures plain_radio's window, from the lines it printed ("clear x y w h", "checked
x y w h"), for the second."""
import argparse
import json
import math
import os
import subprocess
import sys

from PIL import ImageGrab

# The dialog's size in dialog units, and the layout's rectangles in them, as the build wrote
# them from the template.
with open(os.path.join(os.environ["VORL_LAYOUT"], "vorl_layout.json"), encoding="utf-8") as f:
    LAYOUT = json.load(f)
DIALOG = tuple(LAYOUT["dialog"])
DIE_BUTTONS = {name: tuple(units) for name, units in LAYOUT["die_buttons"].items()}
FRAMES = {name: tuple(units) for name, units in LAYOUT["frames"].items()}
# A blank stretch of the window, for its colour.
BLANK = (5, 5)


def luminance(pixel):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = pixel[:3]
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


class Window:
    def __init__(self, display, window, scale):
        info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                              check=True).stdout
        value = lambda label: int(next(line.split(":")[1] for line in info.splitlines()
                                       if line.strip().startswith(label)))
        self.left, self.top = value("Absolute upper-left X"), value("Absolute upper-left Y")
        self.width, self.height = value("Width"), value("Height")
        self.display, self.window, self.scale = display, window, scale
        # The dialog's font's base units, from its size in logical pixels.
        self.base = (round(self.width / scale / DIALOG[0] * 4),
                     round(self.height / scale / DIALOG[1] * 8))

    def grab(self):
        box = (self.left, self.top, self.left + self.width, self.top + self.height)
        return ImageGrab.grab(bbox=box, xdisplay=self.display).convert("RGB")

    # A rectangle in dialog units as (left, top, right, bottom) in the window's pixels, the
    # right and bottom ones past it: each figure to logical pixels by the base units, rounded
    # half up, as the dialog lays out, then the pixels that the scale puts wholly inside.
    def pixels(self, units):
        x, y, w, h = units
        across = lambda v: math.floor(v * self.base[0] / 4 + 0.5)
        down = lambda v: math.floor(v * self.base[1] / 8 + 0.5)
        left, top = across(x), down(y)
        right, bottom = left + across(w), top + down(h)
        s = self.scale
        return (math.ceil(left * s), math.ceil(top * s), math.floor(right * s),
                math.floor(bottom * s))

    def click(self, units):
        left, top, right, bottom = self.pixels(units)
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str((left + right) // 2),
                        str((top + bottom) // 2), "click", "1"], check=True)


def settled_after_click(window, units):
    """The window's picture once the click has changed it and it has stayed the same for two
    looks; None when that takes more than the looks allowed."""
    before = window.grab()
    window.click(units)
    last = None
    for _ in range(600):
        picture = window.grab()
        if picture.tobytes() != before.tobytes() and last is not None and \
                picture.tobytes() == last.tobytes():
            return picture
        last = picture
    return None


def marked(picture, background, box):
    """The bounding box of the pixels in `box` that differ from the background, or None."""
    left, top, right, bottom = box
    found = [(x, y) for y in range(top, bottom) for x in range(left, right)
             if contrast(picture.getpixel((x, y)), background) > 1.05]
    if not found:
        return None
    xs, ys = [x for x, _ in found], [y for _, y in found]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def ring_contrast(picture, background, circle):
    """How well a circle stands out: its strongest pixel against the window."""
    left, top, right, bottom = circle
    return max(contrast(picture.getpixel((x, y)), background)
               for y in range(top, bottom) for x in range(left, right))


def mark_contrast(picture, circle):
    """How well a check mark stands out: its middle against the strongest of its circle."""
    left, top, right, bottom = circle
    middle = picture.getpixel(((left + right) // 2, (top + bottom) // 2))
    return max(contrast(picture.getpixel((x, y)), middle)
               for y in range(top, bottom) for x in range(left, right))


def plain_circles(display, window_id, circles_file):
    """The ring and mark contrasts of the style's own radio buttons."""
    window = Window(display, window_id, 1)
    picture, last = None, None
    for _ in range(600):  # until it has drawn and stays so
        picture = window.grab()
        if last is not None and picture.tobytes() == last.tobytes():
            break
        last = picture
    background = picture.getpixel((1, 1))
    found = {}
    for line in open(circles_file, encoding="utf-8"):
        name, x, y, w, h = line.split()
        x, y, w, h = int(x), int(y), int(w), int(h)
        circle = marked(picture, background, (x, y, x + w, y + h))
        if circle is None:
            raise SystemExit(f"FAIL: plain_radio shows no {name} circle at {x},{y} {w}x{h}")
        found[name] = ring_contrast(picture, background, circle) if name == "clear" else \
            mark_contrast(picture, circle)
    return found


def check_die_buttons(picture, window, background, line, plain, high_contrast, failures):
    least = lambda own: max(own * 0.9, 3) if high_contrast else own * 0.9
    for name, units in DIE_BUTTONS.items():
        left, top, right, bottom = window.pixels(units)
        # The circle: in the left part of the control, inside the ring of the focus mark.
        inner = (left + line, top + line, min(right, left + (bottom - top) * 2), bottom - line)
        circle = marked(picture, background, inner)
        height = bottom - top
        if circle is None:
            failures.append(f"{name}: no circle in {inner}")
            continue
        w, h = circle[2] - circle[0], circle[3] - circle[1]
        print(f"die {name}: circle {w}x{h} in a control {right - left}x{height}")
        if h < height * 0.6:
            failures.append(f"{name}: the circle is {h} pixels high in a control of {height}")
        if abs(w - h) > max(2, line):
            failures.append(f"{name}: the circle is {w}x{h}, not round (cut off?)")
        if name == "1k8":
            mark = mark_contrast(picture, circle)
            print(f"die {name}: mark {mark:.2f}:1, the style's {plain['checked']:.2f}:1")
            if mark < least(plain["checked"]):
                failures.append(f"{name}: the check mark has {mark:.2f}:1, against "
                                f"{plain['checked']:.2f}:1 in the style's own")
            continue
        ring = ring_contrast(picture, background, circle)
        print(f"die {name}: ring {ring:.2f}:1, the style's {plain['clear']:.2f}:1")
        if ring < least(plain["clear"]):
            failures.append(f"{name}: the circle has {ring:.2f}:1, against "
                            f"{plain['clear']:.2f}:1 in the style's own")
        # Nor is an ordinary theme given the strong rings that high contrast asks for.
        if not high_contrast and ring > plain["clear"] * 1.5:
            failures.append(f"{name}: the circle has {ring:.2f}:1 in an ordinary theme, against "
                            f"{plain['clear']:.2f}:1 in the style's own")
        # Unfocused, the ring where the focus mark goes is empty next to the circle.
        reach = left + (bottom - top) * 2
        for ring in ((left, top, reach, top + line), (left, bottom - line, reach, bottom),
                     (left, top, left + line, bottom)):
            touched = marked(picture, background, ring)
            if touched:
                failures.append(f"{name}: the circle reaches the focus mark's ring at {touched}")


def side_contrast(picture, background, points):
    """The best contrast against the window on each of the lines across a side."""
    best = []
    for across in points:
        best.append(max(contrast(picture.getpixel(p), background) for p in across))
    best.sort()
    return best[len(best) // 2]


def frame_sides(window, picture, units, reach):
    left, top, right, bottom = window.pixels(units)
    font_top = top  # the top line runs through the caption's middle, a few pixels lower
    w = picture.width
    clamp = lambda x: max(0, min(w - 1, x))
    across_x = lambda x0, y: [(clamp(x), y) for x in range(x0 - reach, x0 + reach + 1)]
    across_y = lambda x, y0: [(x, y) for y in range(y0 - reach, y0 + 3 * reach + 1)]
    middles = [top + (bottom - top) * k // 10 for k in (4, 5, 6)]
    along = [left + (right - left) * k // 100 for k in (82, 86, 90)]
    return {
        "left": [across_x(left, y) for y in middles],
        "right": [across_x(right - 1, y) for y in middles],
        "top": [across_y(x, font_top) for x in along],
        "bottom": [[(x, y) for y in range(bottom - 1 - 2 * reach, bottom + reach)]
                   for x in along],
    }


def check_frames(picture, window, background, reach):
    found = {}
    for name, units in FRAMES.items():
        for side, points in frame_sides(window, picture, units, reach).items():
            found[f"{name} {side}"] = side_contrast(picture, background, points)
    return found


def check_focus_mark(picture, window, background, line, failures):
    left, top, right, bottom = window.pixels(DIE_BUTTONS["1k8"])
    span_x = range(left + (right - left) // 5, right - (right - left) // 5)
    span_y = range(top + (bottom - top) // 5, bottom - (bottom - top) // 5)
    dark = lambda p: contrast(picture.getpixel(p), background) >= 3
    sides = {
        "top": [[(x, y) for x in span_x] for y in range(top - 1, top + line + 1)],
        "bottom": [[(x, y) for x in span_x] for y in range(bottom - line - 1, bottom + 1)],
        "left": [[(x, y) for y in span_y] for x in range(left - 1, left + line + 1)],
        "right": [[(x, y) for y in span_y] for x in range(right - line - 1, right + 1)],
    }
    for side, lines in sides.items():
        share = max(sum(map(dark, points)) / len(points) for points in lines)
        print(f"focus mark {side}: {share:.0%} of the line dotted")
        if share < 0.3:
            failures.append(f"the focus mark on 1k8 has no {side} edge ({share:.0%} dotted)")


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    plain = commands.add_parser("plain")
    for name in ("display", "window", "circles", "json"):
        plain.add_argument(name)
    vorl = commands.add_parser("vorl")
    for name in ("display", "window", "scale", "png", "json"):
        vorl.add_argument(name)
    vorl.add_argument("--plain", required=True)
    vorl.add_argument("--baseline")
    vorl.add_argument("--high-contrast", action="store_true")
    arguments = parser.parse_args()
    if arguments.command == "plain":
        found = plain_circles(arguments.display, arguments.window, arguments.circles)
        print(f"the style's own: ring {found['clear']:.2f}:1, mark {found['checked']:.2f}:1")
        json.dump(found, open(arguments.json, "w"))
        return 0
    scale = float(arguments.scale)
    line = max(1, round(scale))
    plain = json.load(open(arguments.plain))
    window = Window(arguments.display, arguments.window, scale)
    picture = settled_after_click(window, DIE_BUTTONS["1k8"])
    if picture is None:
        print("FAIL: the window did not settle after the click on 1k8")
        return 1
    picture.save(arguments.png)
    background = picture.getpixel(window.pixels(BLANK + (1, 1))[:2])
    failures = []
    check_die_buttons(picture, window, background, line, plain, arguments.high_contrast,
                      failures)
    check_focus_mark(picture, window, background, line, failures)
    frames = check_frames(picture, window, background, reach=2 * line + 1)
    baseline = json.load(open(arguments.baseline)) if arguments.baseline else {}
    for side, value in frames.items():
        print(f"frame {side}: {value:.2f}:1")
        if side in baseline and value < baseline[side] * 0.9:
            failures.append(f"frame {side}: {value:.2f}:1, against {baseline[side]:.2f}:1 at "
                            "scale 1")
        if arguments.high_contrast and value < 3:
            failures.append(f"frame {side}: {value:.2f}:1 in high contrast")
    json.dump(frames, open(arguments.json, "w"))
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
