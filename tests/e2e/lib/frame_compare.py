"""Compares screenshots of the skinned main window with its first picture.

  frame SHOT REF X Y W H [maximised]
                           the window at (X, Y), W x H on SHOT, is a whole
                           frame of that size: title band and frame columns as
                           on REF (the first picture, 856 x 645), body colour
                           inside, nothing stale in between (maximised: the
                           maximise button is left out, it shows another glyph)
  same SHOT REF X Y        the window at (X, Y) on SHOT is exactly REF
  red SHOT X Y             the pixel is clearly red
  crop SHOT X Y W H OUT    writes that part of SHOT to OUT
Exit status 0 when the check holds; the first differences go to stdout.
"""
import sys

from PIL import Image

TITLE = 80
STATUS = 25
EDGE = 10
BORDER = 3
BODY = (128, 224, 0)
# The main window's title band: the icon, the title text and the canvases in
# it stay where they are whatever the width; the caption buttons and the
# corner move with the right edge; the column at x = 520 (clear of both) is
# what every column in between must look like.
FIXED_COLUMNS = 770
# In the rows of the caption buttons, those of the first picture begin at 735;
# below them the canvas at 568-760 stays and only the last 94 columns move.
CAPTION_ROWS = 23
FIXED_CAPTION_ROW_COLUMNS = 730
MOVING_COLUMNS = 94
CAPTION_COLUMNS = 125
PLAIN_COLUMN = 520
# A row between the title band and the page area, where the frame's edge
# columns show without controls in front.
EDGE_ROW = 84


def inside(x, y, w, h):
    near_x = x < 3 or x >= w - 3
    near_y = y < 3 or y >= h - 3
    return not (near_x and near_y)


def frame(shot, ref, left, top, w, h, glyph):
    s = Image.open(shot).convert("RGB").load()
    r = Image.open(ref).convert("RGB")
    rw, rh = r.size
    r = r.load()
    bad = []

    def expect(x, y, wanted, part):
        if not inside(x, y, w, h):
            return
        got = s[left + x, top + y]
        if got != wanted:
            bad.append(f"{part} at ({x}, {y}): shown {got}, expected {wanted}")

    for y in range(TITLE):
        below = y >= CAPTION_ROWS
        fixed = FIXED_COLUMNS if below else FIXED_CAPTION_ROW_COLUMNS
        moving = MOVING_COLUMNS if below else CAPTION_COLUMNS
        for x in range(w):
            if glyph and w - 67 <= x < w - 38 and y < CAPTION_ROWS:
                continue  # a maximised window shows the restore glyph there
            if x >= w - moving:
                expect(x, y, r[x - w + rw, y], "caption buttons")
            elif x < fixed:
                expect(x, y, r[x, y], "title")
            else:
                expect(x, y, r[PLAIN_COLUMN, y], "title band")
    # Below the title band the controls stay where they were; what the size
    # change added is body colour up to the right edge.
    for y in range(TITLE, h - STATUS - EDGE):
        for x in range(EDGE if y >= rh else rw, w):
            if x >= w - EDGE:
                expect(x, y, r[x - w + rw, EDGE_ROW], "right edge")
            elif x % 5 == 0 or y % 5 == 0:
                expect(x, y, BODY, "body")
    # The bottom-right corner outside the status bar, whose items share the
    # width with truncation.
    for y in range(h - EDGE, h):
        for x in range(w - EDGE, w):
            if x >= w - BORDER or y >= h - BORDER - 1:
                expect(x, y, r[x - w + rw, y - h + rh], "corner")
    for line in bad[:8]:
        print(line)
    if len(bad) > 8:
        print(f"... {len(bad)} differences")
    return not bad


def same(shot, ref, left, top):
    s = Image.open(shot).convert("RGB")
    r = Image.open(ref).convert("RGB")
    part = s.crop((left, top, left + r.size[0], top + r.size[1]))
    a, b = part.load(), r.load()
    bad = [(x, y) for y in range(r.size[1]) for x in range(r.size[0]) if a[x, y] != b[x, y]]
    if bad:
        x, y = bad[0]
        print(f"{len(bad)} pixels differ, first at ({x}, {y}): shown {a[x, y]}, expected {b[x, y]}")
    return not bad


def red(shot, x, y):
    p = Image.open(shot).convert("RGB").getpixel((x, y))
    if p[0] > p[1] + 40:
        return True
    print(f"not red at ({x}, {y}): {p}")
    return False


def crop(shot, left, top, w, h, out):
    Image.open(shot).convert("RGB").crop((left, top, left + w, top + h)).save(out)
    return True


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "frame":
        ok = frame(args[0], args[1], *map(int, args[2:6]), len(args) > 6 and args[6] == "maximised")
    elif command == "same":
        ok = same(args[0], args[1], int(args[2]), int(args[3]))
    elif command == "red":
        ok = red(args[0], int(args[1]), int(args[2]))
    elif command == "crop":
        ok = crop(args[0], *map(int, args[1:5]), args[5])
    else:
        print(__doc__)
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
