#!/usr/bin/python3
"""Draws the embedded PNG pictures into graphics/assets/.

Usage: scripts/assets/draw_assets.py [output-dir [AssetName ...]]

With asset names only those pictures are drawn. scripts/assets/preview.py
makes a magnified contact sheet of the result.

Needs Debian's python3-pil (hence /usr/bin/python3, not whatever python3 comes
first on PATH), the DejaVu fonts (fonts-dejavu-core) and WenQuanYi Micro Hei
(fonts-wqy-microhei) for the logo's tag line. The output is deterministic, so running
it again on an unchanged script leaves the PNG files byte-identical.

Shapes are drawn at SCALE times the final size and box-filtered down, which
gives clean anti-aliasing. Where the code that uses a picture relies on exact
pixels (the check-box strip's separators and boxes) those are set directly at
the final size.
"""

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SCALE = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


# ---------------------------------------------------------------- primitives

def font(name, px):
    return ImageFont.truetype(os.path.join(FONT_DIR, name), int(round(px * SCALE)))


class Mask:
    """A coverage mask at SCALE x the final size; coordinates are final pixels."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("L", (w * SCALE, h * SCALE), 0)
        self.d = ImageDraw.Draw(self.img)

    @staticmethod
    def _s(v):
        return v * SCALE

    def _box(self, x0, y0, x1, y1):
        s = self._s
        return [s(x0), s(y0), s(x1) - 1, s(y1) - 1]

    def rect(self, x0, y0, x1, y1, value=255):
        self.d.rectangle(self._box(x0, y0, x1, y1), fill=value)
        return self

    def rrect(self, x0, y0, x1, y1, r, value=255):
        self.d.rounded_rectangle(self._box(x0, y0, x1, y1), radius=r * SCALE, fill=value)
        return self

    def ellipse(self, x0, y0, x1, y1, value=255):
        self.d.ellipse(self._box(x0, y0, x1, y1), fill=value)
        return self

    def circle(self, cx, cy, r, value=255):
        return self.ellipse(cx - r, cy - r, cx + r, cy + r, value)

    def polygon(self, pts, value=255):
        self.d.polygon([(self._s(x), self._s(y)) for x, y in pts], fill=value)
        return self

    def stroke(self, x0, y0, x1, y1, width, value=255, round_caps=True):
        """A straight stroke as a polygon, optionally with round caps."""
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / n * width / 2, dx / n * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                      (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], value)
        if round_caps:
            self.circle(x0, y0, width / 2, value)
            self.circle(x1, y1, width / 2, value)
        return self

    def polyline(self, pts, width, value=255):
        for a, b in zip(pts, pts[1:]):
            self.stroke(a[0], a[1], b[0], b[1], width, value)
        return self

    def ring_sector(self, cx, cy, r_in, r_out, start, end, value=255):
        """Annulus sector; angles in degrees, clockwise from 3 o'clock."""
        outer = Mask(self.w, self.h)
        outer.d.pieslice(outer._box(cx - r_out, cy - r_out, cx + r_out, cy + r_out),
                         start, end, fill=255)
        if r_in > 0:
            outer.d.ellipse(outer._box(cx - r_in, cy - r_in, cx + r_in, cy + r_in), fill=0)
        self.img = ImageChops.lighter(self.img, outer.scaled(value / 255.0).img)
        self.d = ImageDraw.Draw(self.img)
        return self

    def text(self, x, y, s, fnt, value=255, anchor="la"):
        self.d.text((self._s(x), self._s(y)), s, font=fnt, fill=value, anchor=anchor)
        return self

    # combinators (return new masks)
    def copy(self):
        m = Mask(self.w, self.h)
        m.img = self.img.copy()
        m.d = ImageDraw.Draw(m.img)
        return m

    def _wrap(self, img):
        m = Mask(self.w, self.h)
        m.img = img
        m.d = ImageDraw.Draw(m.img)
        return m

    def intersect(self, other):
        return self._wrap(ImageChops.multiply(self.img, other.img))

    def minus(self, other):
        return self._wrap(ImageChops.subtract(self.img, other.img))

    def union(self, other):
        return self._wrap(ImageChops.lighter(self.img, other.img))

    def scaled(self, f):
        return self._wrap(self.img.point(lambda v: int(round(v * f))))

    def shifted(self, dx, dy):
        return self._wrap(ImageChops.offset(self.img, int(round(dx * SCALE)),
                                            int(round(dy * SCALE))))

    def blurred(self, radius):
        return self._wrap(self.img.filter(ImageFilter.GaussianBlur(radius * SCALE)))

    def grown(self, px):
        size = int(px * SCALE) * 2 + 1
        return self._wrap(self.img.filter(ImageFilter.MaxFilter(size)))


def lerp(a, b, t):
    return a + (b - a) * t


def lerp_rgba(c0, c1, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c0, c1))


def with_alpha(rgb, a=255):
    return (rgb[0], rgb[1], rgb[2], a)


class Layer:
    """An RGBA picture at SCALE x the final size."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SCALE, h * SCALE), (0, 0, 0, 0))

    def _paint(self, src, mask):
        a = ImageChops.multiply(src.getchannel("A"), mask.img)
        src = src.copy()
        src.putalpha(a)
        self.img = Image.alpha_composite(self.img, src)

    def fill(self, mask, colour):
        src = Image.new("RGBA", self.img.size, colour)
        self._paint(src, mask)

    def vgradient(self, mask, y0, y1, stops):
        """Vertical gradient between final-pixel rows y0 and y1; stops are (t, rgba)."""
        H = self.img.size[1]
        col = Image.new("RGBA", (1, H))
        for Y in range(H):
            y = (Y + 0.5) / SCALE
            t = 0.0 if y1 == y0 else min(1.0, max(0.0, (y - y0) / (y1 - y0)))
            col.putpixel((0, Y), gradient_at(stops, t))
        self._paint(col.resize(self.img.size, Image.NEAREST), mask)

    def hgradient(self, mask, x0, x1, stops):
        W = self.img.size[0]
        row = Image.new("RGBA", (W, 1))
        for X in range(W):
            x = (X + 0.5) / SCALE
            t = 0.0 if x1 == x0 else min(1.0, max(0.0, (x - x0) / (x1 - x0)))
            row.putpixel((X, 0), gradient_at(stops, t))
        self._paint(row.resize(self.img.size, Image.NEAREST), mask)

    def radial(self, mask, cx, cy, rx, ry, stops):
        """Elliptical gradient around (cx, cy); t = 1 on the ellipse (rx, ry)."""
        W, H = self.img.size
        # Evaluated at the final resolution x2 and smoothed up: fast enough and
        # smooth, since radial gradients have no edges.
        f = 2
        small = Image.new("RGBA", (self.w * f, self.h * f))
        px = small.load()
        for Y in range(self.h * f):
            y = (Y + 0.5) / f
            for X in range(self.w * f):
                x = (X + 0.5) / f
                t = math.hypot((x - cx) / rx, (y - cy) / ry)
                px[X, Y] = gradient_at(stops, min(1.0, t))
        self._paint(small.resize((W, H), Image.BILINEAR), mask)

    def final(self):
        """Box-filtered down to the final size, with premultiplied alpha."""
        pre = self.img.convert("RGBa")
        small = pre.resize((self.w, self.h), Image.BOX)
        return small.convert("RGBA")


def gradient_at(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            u = 0.0 if t1 == t0 else (t - t0) / (t1 - t0)
            return lerp_rgba(c0, c1, u)
    return stops[-1][1]


def solid_from_mask(mask, rgb, w, h):
    """Constant colour, alpha = box-filtered coverage: keeps the colour exact."""
    alpha = mask.img.resize((w, h), Image.BOX)
    img = Image.new("RGBA", (w, h), with_alpha(rgb, 0))
    img.putalpha(alpha)
    # Fully transparent pixels carry no colour.
    px = img.load()
    for y in range(h):
        for x in range(w):
            if px[x, y][3] == 0:
                px[x, y] = (0, 0, 0, 0)
    return img


def clean(img):
    """Zero the colour of fully transparent pixels (smaller files, no fringes)."""
    img = img.copy()
    px = img.load()
    for y in range(img.size[1]):
        for x in range(img.size[0]):
            if px[x, y][3] == 0:
                px[x, y] = (0, 0, 0, 0)
    return img


# ------------------------------------------------------------ check marks

TICK_GREEN = (93, 151, 2)


def tick_mask(w, h, pts, width):
    m = Mask(w, h)
    m.polyline(pts, width)
    return m


def small_tick_cell():
    # Sits inside the 14x14 box at 2..15 and reaches a little past its top right.
    m = tick_mask(21, 16, [(5.6, 8.6), (8.2, 11.4), (14.0, 4.2)], 2.5)
    return solid_from_mask(m, TICK_GREEN, 21, 16)


def large_tick_cell():
    m = tick_mask(21, 16, [(3.2, 8.0), (8.0, 12.9), (18.0, 2.3)], 3.6)
    return solid_from_mask(m, TICK_GREEN, 21, 16)


def box_cell(fill, border, alpha):
    img = Image.new("RGBA", (21, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([2, 2, 15, 15], fill=with_alpha(fill, alpha), outline=with_alpha(border, alpha))
    return img


def draw_check_box_strip():
    strip = Image.new("RGBA", (131, 16), (0, 0, 0, 0))
    cells = [
        large_tick_cell(),
        box_cell((230, 234, 237), (131, 146, 157), 255),
        small_tick_cell(),
        small_tick_cell(),
        box_cell((233, 233, 233), (144, 144, 144), 191),
        box_cell((208, 216, 221), (131, 146, 157), 255),
    ]
    for i, cell in enumerate(cells):
        strip.paste(cell, (i * 22, 0))
    d = ImageDraw.Draw(strip)
    for x in (21, 43, 65, 87, 109):
        d.line([(x, 0), (x, 15)], fill=(255, 0, 255, 255))
    return strip


def draw_small_tick():
    m = tick_mask(13, 12, [(2.0, 6.4), (5.0, 9.4), (11.0, 2.4)], 2.4)
    return solid_from_mask(m, TICK_GREEN, 13, 12)


# ------------------------------------------------------------ small glyphs

def draw_message_close_glyph():
    w, h = 38, 18
    L = Layer(w, h)
    x0, y0, x1, y1 = 15.0, 5.0, 23.0, 13.0
    outline = Mask(w, h).stroke(x0, y0, x1, y1, 4.2).stroke(x1, y0, x0, y1, 4.2)
    body = Mask(w, h).stroke(x0, y0, x1, y1, 2.2).stroke(x1, y0, x0, y1, 2.2)
    L.fill(outline.blurred(0.9).scaled(0.35), (0, 0, 0, 255))
    L.fill(outline, (64, 64, 64, 255))
    L.fill(body, (255, 255, 255, 255))
    return clean(L.final())


ARROW_BLUE = (74, 144, 214)


def draw_arrow(direction):
    w = h = 14
    # An upward chevron: a 45-degree wedge minus the same wedge moved down,
    # cut square at both ends; rotated for the other directions. The edges run
    # through pixel corners, which keeps the diagonals clean.
    apex, thick, half = 3.75, 2.75, 4.0
    wedge = Mask(w, h).polygon([(7 - 8, apex + 8), (7, apex), (7 + 8, apex + 8)])
    cut = Mask(w, h).polygon([(7 - 8, apex + thick + 8), (7, apex + thick), (7 + 8, apex + thick + 8)])
    body = wedge.minus(cut).intersect(Mask(w, h).rect(7 - half, 0, 7 + half, h))
    turn = {"up": None, "right": Image.ROTATE_270, "down": Image.ROTATE_180, "left": Image.ROTATE_90}[direction]
    if turn is not None:
        body = body._wrap(body.img.transpose(turn))
    L = Layer(w, h)
    L.fill(body.shifted(0, 1).blurred(0.35), (255, 255, 255, 190))
    L.vgradient(body, 3, 11, [(0, (118, 178, 236, 255)), (1, (50, 118, 194, 255))])
    return clean(L.final())


def draw_green_dot():
    img = Image.new("RGBA", (6, 6))
    px = img.load()
    dark, light = (46, 120, 20), (150, 220, 90)
    for y in range(6):
        for x in range(6):
            t = min(1.0, (x + y) / 8.0)
            px[x, y] = with_alpha(lerp_rgba(light, dark, t))
    # Light top-left edge, darker bottom-right edge.
    for i in range(6):
        px[i, 0] = with_alpha(lerp_rgba((190, 240, 140), light, i / 6))
        px[0, i] = with_alpha(lerp_rgba((190, 240, 140), light, i / 6))
        px[i, 5] = with_alpha((34, 92, 14))
        px[5, i] = with_alpha((34, 92, 14))
    return img


def draw_drop_arrow():
    m = Mask(7, 5).polygon([(0, 0.5), (7, 0.5), (3.5, 4.5)])
    return solid_from_mask(m, (51, 51, 51), 7, 5)


# ------------------------------------------------------------ progress glows

def edge_fade(x, w, fade):
    """1 in the middle, easing to 0 over `fade` of the width at both ends."""
    u = min(x + 0.5, w - x - 0.5) / (w * fade)
    if u >= 1:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * max(0.0, u))


def glow_image(w, h, rgb_at, alpha_at):
    img = Image.new("RGBA", (w, h))
    px = img.load()
    for y in range(h):
        for x in range(w):
            a = int(round(alpha_at(x, y)))
            px[x, y] = with_alpha(rgb_at(x, y), a) if a > 0 else (0, 0, 0, 0)
    return img


def draw_progress_glow_white():
    w, h = 90, 24

    def alpha(x, y):
        if y >= h - 2:
            v = 235
        else:
            v = 200 * ((y + 1) / (h - 2)) ** 2.2
        return v * edge_fade(x, w, 0.38)

    return glow_image(w, h, lambda x, y: (255, 255, 255), alpha)


def draw_progress_glow_cyan():
    w, h = 126, 23
    cyan, base = (0, 222, 255), (52, 143, 221)
    bright = (210, 250, 255)

    def rgb(x, y):
        if y == h - 1:
            return base
        if y in (1, 2):
            return bright
        return cyan

    def alpha(x, y):
        if y == h - 1:
            v = 255
        elif y == 1:
            v = 230
        elif y == 2:
            v = 120
        elif y == 0:
            v = 60
        else:
            t = (y - 3) / (h - 4)
            v = 40 + 150 * t ** 1.6
        return v * edge_fade(x, w, 0.4)

    return glow_image(w, h, rgb, alpha)


def draw_progress_glow_soft():
    w, h = 161, 28

    def alpha(x, y):
        if y == h - 1:
            v = 194
        else:
            v = 86 * ((y + 1) / (h - 1)) ** 1.8
        return v * edge_fade(x, w, 0.42)

    return glow_image(w, h, lambda x, y: (255, 255, 255), alpha)


# ------------------------------------------------------------ navigation icons

NAV = 64
CX, CY, R = 32.0, 30.5, 28.5


def glossy_button(top, bottom, rim, glow):
    """Round glossy button; returns (layer, inner mask) for the symbol."""
    L = Layer(NAV, NAV)
    shadow = Mask(NAV, NAV).ellipse(CX - R + 3, CY - R + 5, CX + R - 3, CY + R + 3.2).blurred(1.6)
    L.fill(shadow, (0, 0, 0, 110))
    outer = Mask(NAV, NAV).circle(CX, CY, R)
    L.vgradient(outer, CY - R, CY + R, [(0, with_alpha(rim[0])), (1, with_alpha(rim[1]))])
    inner = Mask(NAV, NAV).circle(CX, CY, R - 1.4)
    L.vgradient(inner, CY - R, CY + R, [(0, with_alpha(top)), (0.55, with_alpha(lerp_rgba(top, bottom, 0.45))),
                                         (1, with_alpha(bottom))])
    # Light gathering at the bottom, as in glass.
    L.radial(inner, CX, CY + R * 0.78, R * 0.95, R * 0.62,
             [(0, with_alpha(glow, 200)), (0.6, with_alpha(glow, 70)), (1, with_alpha(glow, 0))])
    # Thin light ring just inside the rim.
    ring = Mask(NAV, NAV).circle(CX, CY, R - 1.4).minus(Mask(NAV, NAV).circle(CX, CY, R - 2.4))
    L.vgradient(ring, CY - R, CY + R, [(0, (255, 255, 255, 40)), (0.5, (255, 255, 255, 10)),
                                        (1, (255, 255, 255, 110))])
    return L, inner


def add_gloss(L, inner):
    gloss = Mask(NAV, NAV).ellipse(CX - R * 0.80, CY - R + 2.0, CX + R * 0.80, CY + R * 0.12)
    gloss = gloss.intersect(inner)
    L.vgradient(gloss, CY - R + 2.0, CY + R * 0.12,
                [(0, (255, 255, 255, 200)), (0.55, (255, 255, 255, 70)), (1, (255, 255, 255, 18))])


def add_symbol(L, sym, tint=(255, 255, 255)):
    L.fill(sym.grown(0.6).shifted(0, 1.2).blurred(1.1), (0, 0, 0, 95))
    L.vgradient(sym, CY - 14, CY + 14, [(0, with_alpha(tint)), (1, with_alpha(lerp_rgba(tint, (225, 232, 240), 0.9)))])


def draw_nav_feed():
    L, inner = glossy_button(top=(226, 96, 6), bottom=(255, 176, 48), rim=((160, 60, 0), (196, 92, 8)),
                             glow=(255, 226, 120))
    sym = Mask(NAV, NAV)
    ox, oy = CX - 10.5, CY + 10.5          # centre of the dot and the arcs
    sym.circle(ox + 0.2, oy - 0.2, 3.6)
    sym.ring_sector(ox, oy, 8.6, 13.2, 270, 360)
    sym.ring_sector(ox, oy, 17.0, 21.6, 270, 360)
    # Round the arc ends.
    for r_mid in (10.9, 19.3):
        sym.circle(ox, oy - r_mid, 2.3)
        sym.circle(ox + r_mid, oy, 2.3)
    add_symbol(L, sym)
    add_gloss(L, inner)
    return clean(L.final())


def draw_nav_user():
    L, inner = glossy_button(top=(30, 120, 40), bottom=(110, 200, 70), rim=((12, 74, 20), (34, 122, 36)),
                             glow=(200, 255, 150))
    head = Mask(NAV, NAV).circle(CX, CY - 7.0, 7.6)
    body = Mask(NAV, NAV).ellipse(CX - 15.0, CY + 3.4, CX + 15.0, CY + 31.0)
    body = body.intersect(Mask(NAV, NAV).rect(0, 0, NAV, CY + 15.6))
    body = body.minus(Mask(NAV, NAV).circle(CX, CY - 7.0, 9.4))
    sym = head.union(body).intersect(Mask(NAV, NAV).circle(CX, CY, R - 4.0))
    add_symbol(L, sym)
    add_gloss(L, inner)
    return clean(L.final())


def draw_nav_info():
    L, inner = glossy_button(top=(18, 84, 186), bottom=(80, 170, 250), rim=((8, 44, 120), (22, 92, 190)),
                             glow=(170, 225, 255))
    sym = Mask(NAV, NAV)
    sym.circle(CX + 0.3, CY - 11.6, 4.3)
    sym.rrect(CX - 3.9, CY - 4.0, CX + 4.3, CY + 12.6, 1.2)      # stem
    sym.rrect(CX - 7.6, CY - 4.0, CX + 4.3, CY - 0.6, 1.0)       # flag serif
    sym.rrect(CX - 7.8, CY + 9.6, CX + 8.2, CY + 13.4, 1.4)      # foot
    add_symbol(L, sym)
    add_gloss(L, inner)
    return clean(L.final())


def draw_nav_exit():
    L, inner = glossy_button(top=(176, 18, 18), bottom=(250, 92, 70), rim=((110, 8, 8), (170, 26, 20)),
                             glow=(255, 190, 160))
    d = 9.6
    sym = Mask(NAV, NAV).stroke(CX - d, CY - d, CX + d, CY + d, 6.4).stroke(CX + d, CY - d, CX - d, CY + d, 6.4)
    add_symbol(L, sym)
    add_gloss(L, inner)
    return clean(L.final())


# ------------------------------------------------------------ caption glyphs

GLYPH_GREY = (78, 82, 88)


def caption_glyph(w, h, body, soft=False):
    """Grey glyph over a soft white shadow, offset down-right by a pixel."""
    L = Layer(w, h)
    shadow = body.grown(0.5).shifted(0.6, 1.0).blurred(0.7)
    L.fill(shadow, (255, 255, 255, 235))
    L.fill(body, with_alpha(GLYPH_GREY))
    return clean(L.final())


def frame_mask(m, x0, y0, x1, y1, top=2):
    """Window outline: 1-pixel sides and bottom, a `top`-pixel title edge."""
    m.rect(x0, y0, x1, y0 + top)
    m.rect(x0, y1 - 1, x1, y1)
    m.rect(x0, y0, x0 + 1, y1)
    m.rect(x1 - 1, y0, x1, y1)
    return m


def draw_caption_help():
    w, h = 26, 18
    # Pixel-aligned bubble with clipped corners, a tail at the lower left and
    # three dots inside.
    m = Mask(w, h)
    m.rect(9, 3, 18, 4).rect(9, 11, 18, 12)       # top and bottom edges
    m.rect(7, 5, 8, 11).rect(19, 5, 20, 11)       # left and right edges
    m.rect(8, 4, 9, 5).rect(18, 4, 19, 5)         # rounded corners
    m.rect(8, 11, 9, 12).rect(18, 11, 19, 12)
    m.polygon([(9, 12), (12.5, 12), (9, 15.5)])   # tail
    for x in (10, 13, 16):
        m.rect(x, 7, x + 2, 9)
    return caption_glyph(w, h, m)


def draw_caption_menu():
    w, h = 26, 18
    m = frame_mask(Mask(w, h), 8, 4, 18, 14)
    for y in (7, 9, 11):
        m.rect(10, y, 16, y + 1)
    return caption_glyph(w, h, m)


def draw_caption_minimize():
    w, h = 26, 18
    m = Mask(w, h).rect(8, 11, 18, 13)
    return caption_glyph(w, h, m)


def draw_caption_maximize():
    w, h = 26, 18
    m = frame_mask(Mask(w, h), 8, 4, 18, 13)
    return caption_glyph(w, h, m)


def draw_caption_restore():
    w, h = 26, 18
    back = frame_mask(Mask(w, h), 10, 3, 19, 10)
    front_area = Mask(w, h).rect(7, 6, 16, 14)
    front = frame_mask(Mask(w, h), 7, 6, 16, 14)
    m = back.minus(front_area).union(front)
    return caption_glyph(w, h, m)


def draw_caption_close():
    w, h = 38, 18
    x0, y0, x1, y1 = 14.5, 4.5, 23.5, 13.5
    m = Mask(w, h).stroke(x0, y0, x1, y1, 2.1, round_caps=False)
    m = m.union(Mask(w, h).stroke(x1, y0, x0, y1, 2.1, round_caps=False))
    return caption_glyph(w, h, m)


# ------------------------------------------------------------ logo

def draw_logo():
    w, h = 192, 50
    L = Layer(w, h)
    plate = Mask(w, h).rrect(0, 0, w, h, 6)
    L.vgradient(plate, 0, h, [(0, (28, 66, 118, 255)), (1, (12, 36, 74, 255))])
    # Soft light behind the emblem, and a glassy top half.
    L.radial(plate, 25, 25, 34, 30, [(0, (90, 170, 240, 150)), (1, (90, 170, 240, 0))])
    top = Mask(w, h).rrect(1, 1, w - 1, 23, 5)
    L.vgradient(top, 1, 23, [(0, (255, 255, 255, 70)), (1, (255, 255, 255, 8))])
    # Hairline frame: light inside, dark outside.
    edge = plate.minus(Mask(w, h).rrect(1, 1, w - 1, h - 1, 5))
    L.fill(edge, (6, 20, 44, 255))
    inner_edge = Mask(w, h).rrect(1, 1, w - 1, h - 1, 5).minus(Mask(w, h).rrect(2, 2, w - 2, h - 2, 4))
    L.vgradient(inner_edge, 1, h - 1, [(0, (255, 255, 255, 110)), (1, (255, 255, 255, 25))])

    # Emblem: an orange glossy disc carrying a white "C" ring and a spark.
    ex, ey, er = 25.0, 25.0, 18.0
    disc_shadow = Mask(w, h).circle(ex, ey + 1.5, er + 0.5).blurred(1.5)
    L.fill(disc_shadow, (0, 0, 0, 140))
    disc = Mask(w, h).circle(ex, ey, er)
    L.vgradient(disc, ey - er, ey + er, [(0, (255, 178, 52, 255)), (1, (222, 82, 6, 255))])
    L.radial(disc, ex, ey + er * 0.75, er * 0.95, er * 0.6,
             [(0, (255, 236, 150, 190)), (1, (255, 236, 150, 0))])
    rim = disc.minus(Mask(w, h).circle(ex, ey, er - 1.1))
    L.fill(rim, (150, 52, 0, 200))
    c_ring = Mask(w, h).ring_sector(ex, ey, 7.4, 12.6, 45, 315)
    for a in (45, 315):
        r_mid = 10.0
        c_ring.circle(ex + r_mid * math.cos(math.radians(a)), ey + r_mid * math.sin(math.radians(a)), 2.6)
    spark = Mask(w, h)
    sx, sy, sr = ex + 11.2, ey - 0.2, 4.8
    spark.polygon([(sx, sy - sr), (sx + 1.3, sy - 1.3), (sx + sr, sy), (sx + 1.3, sy + 1.3),
                   (sx, sy + sr), (sx - 1.3, sy + 1.3), (sx - sr, sy), (sx - 1.3, sy - 1.3)])
    mark = c_ring.union(spark).union(Mask(w, h).circle(ex, ey, 3.0))
    L.fill(mark.grown(0.4).shifted(0, 1.0).blurred(0.8), (120, 40, 0, 150))
    L.vgradient(mark, ey - 13, ey + 13, [(0, (255, 255, 255, 255)), (1, (255, 240, 220, 255))])
    gloss = Mask(w, h).ellipse(ex - er * 0.78, ey - er + 1.2, ex + er * 0.78, ey + 1.0).intersect(disc)
    L.vgradient(gloss, ey - er + 1.2, ey + 1.0, [(0, (255, 255, 255, 170)), (1, (255, 255, 255, 12))])

    # Word mark.
    f = font("DejaVuSans-Bold.ttf", 25)
    word = Mask(w, h).text(52, 22.5, "Corvelle", f, anchor="ls")
    L.fill(word.shifted(0, 1.2).blurred(0.9), (0, 0, 0, 160))
    L.vgradient(word, 5, 23, [(0, (255, 255, 255, 255)), (1, (214, 232, 250, 255))])
    # Tag line under an accent rule.
    rule = Mask(w, h).rect(53, 28, 183, 29)
    L.hgradient(rule, 53, 183, [(0, (255, 170, 40, 230)), (1, (255, 170, 40, 0))])
    tf = ImageFont.truetype(CJK_FONT, int(round(11 * SCALE)))
    tag = Mask(w, h).text(53.5, 41.5, "店铺优惠券  一键发放", tf, anchor="ls")
    L.fill(tag.shifted(0, 1).blurred(0.6), (0, 0, 0, 120))
    L.fill(tag, (170, 206, 240, 255))
    return clean(L.final())


# ------------------------------------------------------------ driver

ASSETS = [
    ("CheckBoxStrip", draw_check_box_strip, (131, 16)),
    ("MessageCloseGlyph", draw_message_close_glyph, (38, 18)),
    ("SmallTick", draw_small_tick, (13, 12)),
    ("ArrowUp", lambda: draw_arrow("up"), (14, 14)),
    ("ArrowDown", lambda: draw_arrow("down"), (14, 14)),
    ("ArrowLeft", lambda: draw_arrow("left"), (14, 14)),
    ("ArrowRight", lambda: draw_arrow("right"), (14, 14)),
    ("ProgressGlowWhite", draw_progress_glow_white, (90, 24)),
    ("ProgressGlowCyan", draw_progress_glow_cyan, (126, 23)),
    ("ProgressGlowSoft", draw_progress_glow_soft, (161, 28)),
    ("GreenDot", draw_green_dot, (6, 6)),
    ("DropArrow", draw_drop_arrow, (7, 5)),
    ("LogoImage", draw_logo, (192, 50)),
    ("NavIconFeed", draw_nav_feed, (64, 64)),
    ("NavIconUser", draw_nav_user, (64, 64)),
    ("NavIconInfo", draw_nav_info, (64, 64)),
    ("NavIconExit", draw_nav_exit, (64, 64)),
    ("CaptionHelp", draw_caption_help, (26, 18)),
    ("CaptionMenu", draw_caption_menu, (26, 18)),
    ("CaptionMinimize", draw_caption_minimize, (26, 18)),
    ("CaptionMaximize", draw_caption_maximize, (26, 18)),
    ("CaptionRestore", draw_caption_restore, (26, 18)),
    ("CaptionClose", draw_caption_close, (38, 18)),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "graphics", "assets")
    out = os.path.normpath(out)
    os.makedirs(out, exist_ok=True)
    only = set(sys.argv[2:])
    for name, draw, size in ASSETS:
        if only and name not in only:
            continue
        img = draw()
        if img.mode != "RGBA" or img.size != size:
            raise SystemExit("%s: drew %s %s, expected RGBA %s" % (name, img.mode, img.size, size))
        # No gamma or colour chunks: the pictures are plain sRGB values.
        img.save(os.path.join(out, name + ".png"), "PNG", optimize=True)
        print("%-18s %3dx%-3d" % (name, size[0], size[1]))


if __name__ == "__main__":
    main()
