#!/usr/bin/python3
"""Pictures of the game's window, to hold against the pictures the replay tool draws.

  window_picture.py capture WINDOW OUT.png
  window_picture.py compare SHOT.png EXPECTED.png LIMIT [X0 Y0 X1 Y1]

`compare` gives the mean difference of the two pictures, 0 to 255 a channel, after both are shrunk
four times so that a pixel's shift or a smoothed edge counts for little; with a box (fractions of the
picture from the top left) only that part counts. It fails when the pictures differ in size or by more
than LIMIT, and also when the expected picture, cropped to its lower left two thirds and shown at full
size as a window too small for its picture shows it, would pass: then the comparison proves nothing.
"""
import sys

try:
    from PIL import Image, ImageChops, ImageStat
except ImportError:
    raise SystemExit("window_picture.py needs PIL (the Debian package python3-pil) in " + sys.executable)

import x11


def capture(window, out):
    display = x11.Display()
    width, height, rgb = display.pixels(int(window))
    display.close()
    Image.frombytes("RGB", (width, height), rgb).save(out)


def difference(a, b, box=None):
    if box:
        w, h = a.size
        crop = (round(box[0] * w), round(box[1] * h), round(box[2] * w), round(box[3] * h))
        a, b = a.crop(crop), b.crop(crop)
    small = (max(1, a.width // 4), max(1, a.height // 4))
    a = a.resize(small, Image.BOX)
    b = b.resize(small, Image.BOX)
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def compare(shot_file, expected_file, limit, box):
    shot = Image.open(shot_file).convert("RGB")
    expected = Image.open(expected_file).convert("RGB")
    if shot.size != expected.size:
        print(f"the window shows {shot.size[0]}x{shot.size[1]}, the picture is {expected.size[0]}x{expected.size[1]}")
        return 1
    found = difference(shot, expected, box)
    w, h = expected.size
    cropped = expected.crop((0, h // 3, w * 2 // 3, h)).resize(expected.size, Image.BILINEAR)
    control = difference(cropped, expected, box)
    print(f"{shot_file}: differs by {found:.2f} (limit {limit}); a cropped picture would differ by {control:.2f}")
    if control <= 2 * limit:
        print("the comparison cannot tell a cropped picture from the whole")
        return 1
    return 0 if found <= limit else 1


def main(args):
    if len(args) == 3 and args[0] == "capture":
        capture(args[1], args[2])
        return 0
    if len(args) in (4, 8) and args[0] == "compare":
        box = [float(v) for v in args[4:]] or None
        return compare(args[1], args[2], float(args[3]), box)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
