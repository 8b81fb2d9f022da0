#!/usr/bin/python3
"""Draws and synthesizes every picture and sound that USB Vadrel compiles in.

Run from the repository root:

    /usr/bin/python3 tools/make_assets.py

It (re)writes resources/assets/.  Nothing here depends on the clock or on
random numbers, and PNG files carry no metadata, so two runs produce the same
bytes and the build never sees a spurious change.

Pictures are painted at SS times their final size and scaled down, which
gives smooth edges without hand-tuned anti-aliasing.  Sounds are plain sine
partials shaped by envelopes and written as 16-bit stereo PCM.
"""

import math
import os
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "assets")

SS = 4  # supersampling factor for every picture

FONT_DIR = "/usr/share/fonts/truetype"
SANS = FONT_DIR + "/dejavu/DejaVuSans.ttf"
SANS_BOLD = FONT_DIR + "/dejavu/DejaVuSans-Bold.ttf"

# One palette for the whole program: navy and teal for trust, white for
# clarity, a fresh green for "clean", and coral only where money or danger
# is involved (donations, cancel).
NAVY = (11, 37, 69)
NAVY_DEEP = (7, 24, 46)
BLUE = (19, 62, 104)
TEAL = (23, 128, 150)
TEAL_LIGHT = (118, 210, 224)
WHITE = (255, 255, 255)
GREEN = (52, 199, 128)
GREEN_DARK = (24, 132, 84)
CORAL = (232, 80, 91)
CORAL_DARK = (190, 42, 56)
SILVER = (214, 222, 230)

# The main window: a flat header band, then a blue-to-teal body.
HEADER = NAVY
HEADER_BOTTOM = 31
BODY_TOP = (17, 58, 98)
BODY_BOTTOM = (22, 108, 132)


# ---------------------------------------------------------------------------
# Small drawing toolkit
# ---------------------------------------------------------------------------

def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def interp(stops, t):
    """Colour at position t of evenly spaced (or (pos, colour)) stops."""
    if not isinstance(stops[0][0], float):
        n = len(stops) - 1
        stops = [(i / n, s) for i, s in enumerate(stops)]
    stops = [(p, rgba(c) if len(c) == 3 else tuple(c)) for p, c in stops]
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0))
    return stops[-1][1]


def load_font(path, px, ss=SS):
    if not os.path.exists(path):
        sys.exit("make_assets: missing font %s (install fonts-dejavu-core)" % path)
    return ImageFont.truetype(path, int(round(px * ss)))


def bezier(points, steps=24):
    """Points along a quadratic or cubic Bezier curve (end points included)."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        if len(points) == 3:
            (x0, y0), (x1, y1), (x2, y2) = points
            u = 1 - t
            out.append((u * u * x0 + 2 * u * t * x1 + t * t * x2,
                        u * u * y0 + 2 * u * t * y1 + t * t * y2))
        else:
            (x0, y0), (x1, y1), (x2, y2), (x3, y3) = points
            u = 1 - t
            out.append((u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
                        u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3))
    return out


class Canvas:
    """An RGBA picture painted at `ss` times its final size.

    All coordinates given to the methods are in final pixels (floats are
    fine); shapes are built as 8-bit masks and then painted with a flat
    colour or a gradient image, so every fill gets the same treatment.
    """

    def __init__(self, w, h, fill=(0, 0, 0, 0), ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.im = Image.new("RGBA", (w * ss, h * ss), fill)

    # -- coordinates -------------------------------------------------------
    def box(self, b):
        # Pillow boxes are inclusive; shrink by one sub-pixel so that
        # (0, 0, w, h) covers exactly the picture.
        x0, y0, x1, y1 = b
        s = self.ss
        return (round(x0 * s), round(y0 * s), round(x1 * s) - 1, round(y1 * s) - 1)

    def pts(self, points):
        return [(x * self.ss, y * self.ss) for x, y in points]

    # -- masks -------------------------------------------------------------
    def blank(self):
        return Image.new("L", self.im.size, 0)

    def rect(self, b):
        m = self.blank()
        ImageDraw.Draw(m).rectangle(self.box(b), fill=255)
        return m

    def rrect(self, b, r, square=()):
        """Rounded rectangle; corners named in `square` ('tl', 'tr', 'br',
        'bl') stay sharp so pieces can be butted together."""
        m = self.blank()
        d = ImageDraw.Draw(m)
        x0, y0, x1, y1 = self.box(b)
        rr = round(r * self.ss)
        d.rounded_rectangle((x0, y0, x1, y1), radius=rr, fill=255)
        corners = {"tl": (x0, y0, x0 + rr, y0 + rr), "tr": (x1 - rr, y0, x1, y0 + rr),
                   "br": (x1 - rr, y1 - rr, x1, y1), "bl": (x0, y1 - rr, x0 + rr, y1)}
        for name in square:
            d.rectangle(corners[name], fill=255)
        return m

    def ellipse(self, b):
        m = self.blank()
        ImageDraw.Draw(m).ellipse(self.box(b), fill=255)
        return m

    def circle(self, cx, cy, r):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r))

    def polygon(self, points):
        m = self.blank()
        ImageDraw.Draw(m).polygon(self.pts(points), fill=255)
        return m

    def stroke(self, points, width, round_caps=True):
        m = self.blank()
        d = ImageDraw.Draw(m)
        p = self.pts(points)
        w = width * self.ss
        d.line(p, fill=255, width=max(1, round(w)), joint="curve")
        if round_caps:
            for x, y in (p[0], p[-1]):
                d.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=255)
        return m

    def text(self, x, y, s, font, anchor="ls"):
        m = self.blank()
        ImageDraw.Draw(m).text((x * self.ss, y * self.ss), s, font=font, fill=255, anchor=anchor)
        return m

    def text_centered(self, cx, cy, s, font, by_caps=True):
        """Text centred on (cx, cy): horizontally on its ink, vertically on
        the capital height (so accents and descenders don't pull it off)."""
        l, t, r, b = font.getbbox(s, anchor="ls")
        if by_caps:
            _, t, _, b = font.getbbox("H", anchor="ls")
        x = cx * self.ss - (l + r) / 2
        y = cy * self.ss - (t + b) / 2
        m = self.blank()
        ImageDraw.Draw(m).text((x, y), s, font=font, fill=255, anchor="ls")
        return m

    def text_width(self, s, font):
        l, _, r, _ = font.getbbox(s, anchor="ls")
        return (r - l) / self.ss

    # -- mask algebra ------------------------------------------------------
    @staticmethod
    def minus(a, b):
        return ImageChops.subtract(a, b)

    @staticmethod
    def union(*ms):
        out = ms[0]
        for m in ms[1:]:
            out = ImageChops.lighter(out, m)
        return out

    @staticmethod
    def both(a, b):
        return ImageChops.multiply(a, b)

    def shifted(self, mask, dx, dy):
        out = self.blank()
        out.paste(mask, (round(dx * self.ss), round(dy * self.ss)))
        return out

    def blurred(self, mask, radius):
        return mask.filter(ImageFilter.GaussianBlur(radius * self.ss))

    # -- paint -------------------------------------------------------------
    def gradient(self, b, stops, vertical=True):
        """Full-size image holding a linear gradient that runs across box b
        and is clamped outside it."""
        x0, y0, x1, y1 = b
        n = self.im.height if vertical else self.im.width
        a, z = (y0, y1) if vertical else (x0, x1)
        px = []
        for i in range(n):
            t = ((i + 0.5) / self.ss - a) / (z - a)
            px.append(interp(stops, min(1.0, max(0.0, t))))
        strip = Image.new("RGBA", (1, n) if vertical else (n, 1))
        strip.putdata(px)
        return strip.resize(self.im.size, Image.NEAREST)

    def paint(self, mask, src):
        if isinstance(src, tuple):
            col = rgba(src) if len(src) == 3 else src
            layer = Image.new("RGBA", self.im.size, rgba(col, 0))
            alpha = mask if col[3] == 255 else mask.point(lambda v, a=col[3]: v * a // 255)
            layer.putalpha(alpha)
        else:
            layer = src.copy()
            layer.putalpha(ImageChops.multiply(src.getchannel("A"), mask))
        self.im.alpha_composite(layer)

    def shadow(self, mask, dx, dy, blur, colour):
        self.paint(self.blurred(self.shifted(mask, dx, dy), blur), colour)

    def erase(self, mask):
        """Make the masked area transparent again."""
        alpha = ImageChops.multiply(self.im.getchannel("A"), ImageChops.invert(mask))
        self.im.putalpha(alpha)

    def place(self, hi, x, y):
        """Composite an image already at this canvas's scale at (x, y)."""
        self.im.alpha_composite(hi, (round(x * self.ss), round(y * self.ss)))

    def place_scaled(self, img, b):
        """Scale any image into box b and composite it."""
        x0, y0, x1, y1 = b
        w = round((x1 - x0) * self.ss)
        h = round((y1 - y0) * self.ss)
        self.place(img.resize((w, h), Image.LANCZOS), x0, y0)

    def result(self):
        return self.im.resize((self.w, self.h), Image.LANCZOS)


def save_png(img, name):
    path = os.path.join(OUT, name)
    img = img.copy()
    img.info = {}
    img.save(path, "PNG", optimize=False, compress_level=9)
    return path


# ---------------------------------------------------------------------------
# Recurring motifs
# ---------------------------------------------------------------------------

def shield_points(x, y, s):
    """The shield outline, designed on a 90 x 102 grid, placed at (x, y)
    with scale s."""
    path = []
    path += bezier([(8, 15), (28, 13), (45, 4)], 12)
    path += bezier([(45, 4), (62, 13), (82, 15)], 12)[1:]
    path += [(82, 48)]
    path += bezier([(82, 48), (82, 76), (62, 90), (45, 99)], 24)
    path += bezier([(45, 99), (28, 90), (8, 76), (8, 48)], 24)[1:]
    return [(x + px * s, y + py * s) for px, py in path]


def scaled_about(points, cx, cy, k):
    return [(cx + (px - cx) * k, cy + (py - cy) * k) for px, py in points]


def sparkle_points(cx, cy, r, inner=0.28):
    pts = []
    for i in range(8):
        a = math.pi / 4 * i - math.pi / 2
        rad = r if i % 2 == 0 else r * inner
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts


def heart_points(cx, cy, size):
    """A heart of width `size` centred on (cx, cy)."""
    pts = []
    for i in range(96):
        t = 2 * math.pi * i / 96
        hx = 16 * math.sin(t) ** 3
        hy = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + hx * size / 34, cy + (hy + 2.5) * size / 34))
    return pts


def gear_points(cx, cy, r_out, r_root, teeth, phase=0.0):
    pts = []
    pitch = 2 * math.pi / teeth
    for i in range(teeth):
        a = phase + pitch * i
        for da, r in ((-0.30, r_root), (-0.17, r_out), (0.17, r_out), (0.30, r_root)):
            pts.append((cx + r * math.cos(a + da * pitch), cy + r * math.sin(a + da * pitch)))
    return pts


def draw_logo(c, small=False):
    """The USB Vadrel shield with a USB plug, on a 90 x 102 canvas.

    `small` is the 16-pixel cut: no white rim or check badge (they only blur
    into grey at that size) and a chunkier plug."""
    outline = shield_points(0, 0, 1)
    cx, cy = 45, 52
    c.shadow(c.polygon(outline), 0, 1.5, 1.5, rgba(NAVY_DEEP, 90))
    c.paint(c.polygon(outline), NAVY_DEEP)
    if small:
        inner = c.polygon(scaled_about(outline, cx, cy, 0.9))
    else:
        c.paint(c.polygon(scaled_about(outline, cx, cy, 0.955)), WHITE)
        inner = c.polygon(scaled_about(outline, cx, cy, 0.865))
    c.paint(inner, c.gradient((0, 10, 90, 95), [(40, 168, 188), TEAL, BLUE, NAVY]))
    # a soft sheen on the left half makes the shield read as a solid object
    c.paint(c.both(inner, c.rect((0, 0, 45, 102))), rgba(WHITE, 30))

    # USB-A plug, pointing up
    if small:
        c.paint(c.rect((31, 16, 59, 38)), WHITE)
        for sx in (36, 48):
            c.paint(c.rect((sx, 23, sx + 6, 30)), BLUE)
        c.paint(c.rrect((25, 37, 65, 64), 5), WHITE)
        c.paint(c.stroke([(45, 62), (45, 86)], 11), WHITE)
        return
    c.paint(c.rect((34, 19, 56, 39)), WHITE)
    for sx in (38.5, 47):
        c.paint(c.rect((sx, 25, sx + 4.5, 30)), BLUE)
    c.paint(c.rrect((29, 38, 61, 62), 4), WHITE)
    c.paint(c.rect((29, 43, 61, 45)), rgba(TEAL, 120))
    c.paint(c.polygon([(36, 61), (54, 61), (50, 69), (40, 69)]), WHITE)
    c.paint(c.stroke([(45, 68), (45, 86)], 5.5), WHITE)

    ring = c.circle(72, 78, 16)
    c.shadow(ring, 0, 1, 1.2, rgba(NAVY_DEEP, 110))
    c.paint(ring, NAVY_DEEP)
    c.paint(c.circle(72, 78, 14.3), WHITE)
    c.paint(c.circle(72, 78, 12), c.gradient((0, 66, 90, 90), [(96, 222, 160), GREEN, GREEN_DARK]))
    c.paint(c.stroke([(65.5, 78.5), (70, 83), (78.5, 73)], 3.6), WHITE)


def logo_image(k=8, small=False):
    """The logo at k times its 90 x 102 design size (not yet scaled down)."""
    c = Canvas(90, 102, ss=k)
    draw_logo(c, small)
    return c.im


def draw_broom(c, x, y, size, colour, angle=-38):
    """A small broom, tilted as if sweeping, inside the square (x, y, size)."""
    b = Canvas(size, size, ss=c.ss)

    def u(fx, fy):
        # designed on a unit square, shrunk so the tilted broom keeps its
        # corners inside the square
        return (size * (0.5 + (fx - 0.5) * 0.8), size * (0.5 + (fy - 0.5) * 0.8))

    b.paint(b.stroke([u(0.5, 0.02), u(0.5, 0.52)], 0.09 * size), colour)
    b.paint(b.rrect(u(0.30, 0.47) + u(0.70, 0.60), 0.03 * size), colour)
    b.paint(b.polygon([u(0.32, 0.60), u(0.68, 0.60), u(0.84, 0.98), u(0.16, 0.98)]), colour)
    for fx in (0.42, 0.58):
        cut = b.stroke([u(fx, 0.66), u(fx + (fx - 0.5) * 0.8, 0.99)], 0.03 * size, False)
        b.erase(cut)
    c.place(b.im.rotate(angle, resample=Image.BICUBIC), x, y)


def draw_sparkle(c, cx, cy, r, colour):
    c.paint(c.polygon(sparkle_points(cx, cy, r)), colour)


# ---------------------------------------------------------------------------
# Main window
# ---------------------------------------------------------------------------

def main_background():
    c = Canvas(267, 261)
    c.paint(c.rect((0, 0, 267, 261)), c.gradient((0, HEADER_BOTTOM, 267, 261), [BODY_TOP, BODY_BOTTOM]))
    c.paint(c.rect((0, 0, 267, HEADER_BOTTOM)), HEADER)

    # Two broad, faint swells along the bottom keep the body from looking flat.
    c.paint(c.ellipse((-70, 226, 300, 360)), rgba(WHITE, 12))
    c.paint(c.ellipse((90, 236, 420, 380)), rgba(WHITE, 10))

    # A watermark of the logo, out of the way of the list and the buttons.
    wm = shield_points(200, 174, 0.56)
    ring = c.minus(c.polygon(wm), c.polygon(scaled_about(wm, 225.2, 203, 0.86)))
    c.paint(ring, rgba(WHITE, 20))
    c.paint(c.rect((219, 185, 231, 196)), rgba(WHITE, 20))
    c.paint(c.rrect((216.5, 195.5, 233.5, 209), 2), rgba(WHITE, 20))
    c.paint(c.stroke([(225, 209), (225, 220)], 3), rgba(WHITE, 20))

    # Accent rule under the header: teal into green, fading at both ends.
    rule = c.rect((10, HEADER_BOTTOM - 1, 257, HEADER_BOTTOM))
    c.paint(rule, c.gradient((10, 0, 257, 0), [rgba(TEAL_LIGHT, 0), rgba(TEAL_LIGHT, 170),
                                               rgba(GREEN, 190), rgba(GREEN, 0)], vertical=False))

    # Title with a small copy of the logo in front of it.
    c.place_scaled(logo_image(small=True), (12, 7, 12 + 15, 7 + 17))
    font = load_font(SANS_BOLD, 15)
    first, second = "USB ", "Vadrel"
    x = 32
    c.shadow(c.text(x, 21.5, first + second, font), 0, 1, 0.6, rgba(NAVY_DEEP, 150))
    c.paint(c.text(x, 21.5, first, font), WHITE)
    c.paint(c.text(x + font.getlength(first) / SS, 21.5, second, font), TEAL_LIGHT)

    c.paint(c.text(26, 42, "Seleccione su USB:", load_font(SANS, 9.5)), (214, 234, 242))

    # The window is cut to a rounded shape; a faint inner rim follows it.
    rim = c.minus(c.rrect((0, 0, 267, 261), 20), c.rrect((1, 1, 266, 260), 19))
    c.paint(rim, rgba(WHITE, 46))
    return c.result()


def round_icon(size, top, bottom, glyph):
    c = Canvas(size, size)
    r = size / 2
    c.shadow(c.circle(r, r, r - 1), 0, 0.6, 0.5, rgba(NAVY_DEEP, 120))
    c.paint(c.circle(r, r, r - 0.6), rgba(WHITE, 225))
    face = c.circle(r, r, r - 1.8)
    c.paint(face, c.gradient((0, 1.5, size, size - 1.5), [top, bottom]))
    c.paint(c.both(face, c.ellipse((3, 1.8, size - 3, size * 0.55))), rgba(WHITE, 40))
    glyph(c, r)
    return c.result()


def main_help():
    def question(c, r):
        font = load_font(SANS_BOLD, 13)
        m = c.text_centered(r, r + 0.3, "?", font)
        c.shadow(m, 0, 0.6, 0.4, rgba(NAVY_DEEP, 120))
        c.paint(m, WHITE)
    return round_icon(20, (70, 190, 208), (20, 112, 138), question)


def main_close():
    def cross(c, r):
        d = 4.1
        m = c.union(c.stroke([(r - d, r - d), (r + d, r + d)], 2.3),
                    c.stroke([(r - d, r + d), (r + d, r - d)], 2.3))
        c.shadow(m, 0, 0.6, 0.4, rgba(NAVY_DEEP, 120))
        c.paint(m, WHITE)
    return round_icon(22, (242, 112, 118), CORAL_DARK, cross)


def main_social():
    # No alpha channel here, so the pill is painted straight onto the header
    # colour it sits on.
    c = Canvas(76, 20, fill=rgba(HEADER))
    pill = c.rrect((0.5, 0.5, 75.5, 19.5), 9.5)
    c.paint(pill, rgba(WHITE, 200))
    face = c.rrect((1.5, 1.5, 74.5, 18.5), 8.5)
    c.paint(face, c.gradient((0, 1.5, 76, 18.5), [(66, 139, 245), (24, 100, 214)]))
    c.paint(c.both(face, c.rect((0, 0, 76, 9))), rgba(WHITE, 28))
    c.paint(c.circle(10.5, 10, 6.3), WHITE)
    c.paint(c.text_centered(11, 10.8, "f", load_font(SANS_BOLD, 10.5)), (24, 100, 214))
    font = load_font(SANS_BOLD, 9.5)
    m = c.text_centered(45.5, 9.5, "Síguenos", font)
    c.shadow(m, 0, 0.6, 0.4, rgba(NAVY_DEEP, 110))
    c.paint(m, WHITE)
    return c.result().convert("RGB")


def main_button_frame():
    c = Canvas(164, 47)
    outer = c.rrect((0, 0, 164, 47), 11)
    hole = c.rrect((2, 2, 162, 45), 9)
    c.paint(c.minus(outer, hole), rgba(NAVY_DEEP, 150))
    # a light inner edge where the buttons meet the frame
    c.paint(c.minus(c.rrect((1, 1, 163, 46), 10), hole), rgba(WHITE, 70))
    # soft dark shading inside the corners that the rounded buttons leave open
    c.paint(c.minus(hole, c.rrect((3, 3, 161, 44), 8)), rgba(NAVY_DEEP, 110))
    return c.result()


BUTTON_STATES = {
    # state: (gradient top, gradient bottom, border, highlight alpha, shift)
    "normal": ((74, 208, 145), (28, 150, 94), (16, 104, 66), 60, 0),
    "encima": ((118, 232, 176), (42, 178, 114), (22, 124, 78), 90, 0),
    "pulsado": ((24, 128, 80), (40, 160, 104), (12, 86, 54), 0, 1),
}


def button_face(w, h, state, square):
    top, bottom, border, gloss, _ = BUTTON_STATES[state]
    c = Canvas(w, h)
    shape = c.rrect((0, 0, w, h), 9, square)
    c.paint(shape, border)
    face = c.rrect((1, 1, w - 1, h - 1), 8, square)
    # keep the face reaching the butted edge so the two halves join cleanly
    if "tr" in square:
        face = c.union(face, c.rect((w - 1, 1, w, h - 1)))
    if "tl" in square:
        face = c.union(face, c.rect((0, 1, 1, h - 1)))
    c.paint(face, c.gradient((0, 1, w, h - 1), [top, bottom]))
    if gloss:
        c.paint(c.both(face, c.rect((0, 0, w, h * 0.48))), rgba(WHITE, gloss * 2 // 5))
        c.paint(c.both(face, c.rect((0, 1, w, 2.2))), rgba(WHITE, gloss * 2))
    else:
        # pressed: the face sinks, so light comes from inside and the top is shaded
        inner_shadow = c.minus(face, c.shifted(face, 0, 2.5))
        c.paint(c.blurred(inner_shadow, 1.2), rgba(NAVY_DEEP, 120))
    return c, face


def glyph_shadow_paint(c, mask, state):
    c.shadow(mask, 0, 1, 0.7, rgba(NAVY_DEEP, 90 if state != "pulsado" else 60))
    c.paint(mask, WHITE)


def clean_button(state):
    c, face = button_face(130, 43, state, ("tr", "br"))
    dy = BUTTON_STATES[state][4]
    font = load_font(SANS_BOLD, 13.5)
    label = "LIMPIAR USB"
    tw = c.text_width(label, font)
    icon = 18
    gap = 6
    x0 = (130 - (icon + gap + tw)) / 2 + 1
    cy = 21.5 + dy
    icon_layer = Canvas(130, 43)
    draw_broom(icon_layer, x0 - 1, cy - icon / 2 - 1, icon + 2, WHITE)
    draw_sparkle(icon_layer, x0 + 1.5, cy - 6.5, 3.2, WHITE)
    c.shadow(icon_layer.im.getchannel("A"), 0, 1, 0.7, rgba(NAVY_DEEP, 90))
    c.place(icon_layer.im, 0, 0)
    glyph_shadow_paint(c, c.text_centered(x0 + icon + gap + tw / 2, cy, label, font), state)
    return c.result()


def dropdown_button(state):
    c, face = button_face(30, 43, state, ("tl", "bl"))
    dy = BUTTON_STATES[state][4]
    # separator against the clean button: a dark groove with a light edge
    c.paint(c.rect((0, 3, 1, 40)), rgba(NAVY_DEEP, 120))
    c.paint(c.rect((1, 3, 2, 40)), rgba(WHITE, 70))
    cx, cy = 15.5, 21.5 + dy
    tri = c.polygon([(cx - 5.5, cy - 3), (cx + 5.5, cy - 3), (cx, cy + 3.5)])
    glyph_shadow_paint(c, tri, state)
    return c.result()


def main_list_outer():
    c = Canvas(218, 122)
    outer = c.rrect((0, 0, 218, 122), 10)
    mid = c.rrect((1, 1, 217, 121), 9)
    hole = c.rrect((2, 2, 216, 120), 8)
    c.paint(c.minus(outer, mid), rgba(NAVY_DEEP, 120))
    c.paint(c.minus(mid, hole), rgba(WHITE, 95))
    return c.result()


def main_list_inner():
    # The list box covers (5, 4)-(208, 114) of this frame; around it a light
    # mat turns the plain box into a rounded panel.
    c = Canvas(214, 118)
    outer = c.rrect((0, 0, 214, 118), 8)
    hole = c.rect((5, 4, 208, 114))
    c.paint(c.minus(outer, hole), (153, 196, 212))
    mat = c.minus(c.rrect((1, 1, 213, 117), 7), hole)
    c.paint(mat, c.gradient((0, 1, 0, 117), [(250, 253, 254), (232, 243, 247)]))
    c.paint(c.minus(c.rect((4, 3, 209, 115)), hole), (196, 220, 230))
    return c.result()


def main_donate():
    c = Canvas(92, 29)
    pill = c.rrect((0.5, 0.5, 91.5, 27.5), 13.5)
    c.shadow(pill, 0, 1, 0.6, rgba(NAVY_DEEP, 120))
    c.paint(pill, (180, 210, 222))
    face = c.rrect((1.5, 1.5, 90.5, 26.5), 12.5)
    c.paint(face, c.gradient((0, 1.5, 92, 26.5), [WHITE, (222, 237, 243)]))
    heart = c.polygon(heart_points(17, 14, 15))
    c.paint(heart, c.gradient((0, 7, 0, 22), [(246, 112, 120), CORAL_DARK]))
    c.paint(c.both(heart, c.ellipse((10, 7, 17, 13))), rgba(WHITE, 80))
    c.paint(c.text_centered(55, 14, "Donar", load_font(SANS_BOLD, 13)), NAVY)
    return c.result()


def main_web():
    c = Canvas(113, 20)
    pill = c.rrect((0.5, 0.5, 112.5, 19.5), 9.5)
    c.paint(pill, rgba(WHITE, 150))
    face = c.rrect((1.5, 1.5, 111.5, 18.5), 8.5)
    c.erase(face)
    c.paint(face, rgba(WHITE, 34))
    # globe: outline, one meridian and the equator
    gx, gy, gr = 11, 10, 5.6
    globe = c.union(c.minus(c.circle(gx, gy, gr), c.circle(gx, gy, gr - 1.1)),
                    c.minus(c.ellipse((gx - 2.4, gy - gr, gx + 2.4, gy + gr)),
                            c.ellipse((gx - 1.4, gy - gr + 1, gx + 1.4, gy + gr - 1))),
                    c.rect((gx - gr, gy - 0.5, gx + gr, gy + 0.5)))
    c.paint(globe, WHITE)
    font = load_font(SANS_BOLD, 9.5)
    m = c.text_centered(61, 10, "Visita la Web", font)
    c.shadow(m, 0, 0.6, 0.4, rgba(NAVY_DEEP, 120))
    c.paint(m, WHITE)
    return c.result()


# ---------------------------------------------------------------------------
# Progress and busy windows
# ---------------------------------------------------------------------------

def progress_background():
    c = Canvas(380, 180)
    c.paint(c.rect((0, 0, 380, 180)), c.gradient((0, 0, 380, 180), [(251, 253, 254), (226, 239, 244)]))
    c.paint(c.rect((0, 0, 380, 3)), c.gradient((0, 0, 380, 0), [TEAL, (46, 170, 170), GREEN], vertical=False))
    c.paint(c.rect((0, 3, 380, 4)), rgba(WHITE, 200))
    frame = c.minus(c.rect((0, 0, 380, 180)), c.rect((1, 1, 379, 179)))
    c.paint(frame, (128, 168, 186))
    c.paint(c.minus(c.rect((1, 4, 379, 179)), c.rect((2, 4, 378, 178))), rgba(WHITE, 170))
    return c.result()


def progress_cancel():
    c = Canvas(42, 42)
    disc = c.circle(21, 20.5, 19.5)
    c.shadow(disc, 0, 1, 0.9, rgba(NAVY_DEEP, 110))
    c.paint(disc, (156, 30, 42))
    c.paint(c.circle(21, 20.5, 18.5), WHITE)
    face = c.circle(21, 20.5, 16.5)
    c.paint(face, c.gradient((0, 4, 0, 37), [(248, 120, 126), CORAL, CORAL_DARK]))
    c.paint(c.both(face, c.ellipse((7, 4, 35, 21))), rgba(WHITE, 45))
    d = 6.5
    cross = c.union(c.stroke([(21 - d, 20.5 - d), (21 + d, 20.5 + d)], 4.2),
                    c.stroke([(21 - d, 20.5 + d), (21 + d, 20.5 - d)], 4.2))
    c.shadow(cross, 0, 0.8, 0.6, rgba((110, 10, 20), 130))
    c.paint(cross, WHITE)
    return c.result()


def gear(c, cx, cy, r_out, teeth, top, bottom, phase=0.0):
    body = c.polygon(gear_points(cx, cy, r_out, r_out * 0.78, teeth, phase))
    body = c.union(body, c.circle(cx, cy, r_out * 0.8))
    c.shadow(body, 0, 1, 0.8, rgba(NAVY_DEEP, 100))
    c.paint(body, c.gradient((0, cy - r_out, 0, cy + r_out), [top, bottom]))
    c.paint(c.minus(c.circle(cx, cy, r_out * 0.55), c.circle(cx, cy, r_out * 0.42)), rgba(NAVY_DEEP, 60))
    c.erase(c.circle(cx, cy, r_out * 0.3))
    c.paint(c.minus(c.circle(cx, cy, r_out * 0.36), c.circle(cx, cy, r_out * 0.3)), rgba(WHITE, 110))


def busy_picture():
    c = Canvas(49, 49)
    gear(c, 19, 19, 17, 10, (54, 168, 190), (15, 86, 120))
    gear(c, 36.5, 36, 10.5, 8, (110, 226, 166), GREEN_DARK, phase=math.pi / 8)
    draw_sparkle(c, 40, 9, 5, rgba(GREEN, 255))
    draw_sparkle(c, 8.5, 40, 3.5, rgba(TEAL, 255))
    return c.result()


# ---------------------------------------------------------------------------
# About window
# ---------------------------------------------------------------------------

def about_banner():
    c = Canvas(500, 130)
    c.paint(c.rect((0, 0, 500, 130)), c.gradient((0, 0, 0, 130), [(234, 244, 248), WHITE]))

    # header band with a gently waving lower edge (kept above y = 22)
    wave = [(x, 19 + 2.2 * math.sin(x / 38.0)) for x in range(0, 501, 4)]
    band = c.polygon([(0, 0), (500, 0)] + list(reversed(wave)))
    c.paint(band, c.gradient((0, 0, 500, 0), [NAVY, BLUE, TEAL], vertical=False))
    accent = c.minus(c.polygon([(0, 0), (500, 0)] + [(x, y + 1.6) for x, y in reversed(wave)]), band)
    c.paint(accent, c.gradient((0, 0, 500, 0), [GREEN, TEAL_LIGHT, rgba(TEAL_LIGHT, 0)], vertical=False))

    font = load_font(SANS_BOLD, 13)
    c.paint(c.text(12, 15, "USB ", font), WHITE)
    c.paint(c.text(12 + font.getlength("USB ") / SS, 15, "Vadrel", font), TEAL_LIGHT)
    tag = "Rescate de memorias USB"
    small = load_font(SANS, 8.5)
    c.paint(c.text(296 - c.text_width(tag, small), 14.5, tag, small), (200, 228, 238))

    # decoration lives beyond the part the About tab shows and along the
    # narrow gutters, so the logo and the picture drawn on top stay clear
    for cx, cy, r, a in ((420, 95, 70, 22), (470, 40, 45, 26), (360, 130, 40, 18)):
        c.paint(c.circle(cx, cy, r), rgba(TEAL_LIGHT, a))
    for cx, cy, r in ((292, 60, 4.5), (298, 92, 3), (119, 118, 2.5)):
        draw_sparkle(c, cx, cy, r, rgba(TEAL, 150))
    return c.result()


def usb_stick():
    """A USB stick lying flat, 112 x 40, for the About artwork."""
    s = Canvas(112, 40)
    body = s.rrect((0, 4, 80, 36), 8, ("tr", "br"))
    s.shadow(body, 0, 1.5, 1.5, rgba(NAVY_DEEP, 90))
    s.paint(body, s.gradient((0, 4, 0, 36), [(44, 96, 150), BLUE, NAVY]))
    s.paint(s.both(body, s.rect((0, 5, 80, 7))), rgba(WHITE, 70))
    s.erase(s.circle(7, 20, 3))
    s.paint(s.minus(s.circle(7, 20, 4), s.circle(7, 20, 3)), rgba(WHITE, 90))
    label = s.rrect((15, 11, 66, 29), 3)
    s.paint(label, s.gradient((0, 11, 0, 29), [(134, 220, 232), (58, 170, 190)]))
    s.paint(s.text_centered(40.5, 20, "USB", load_font(SANS_BOLD, 9)), NAVY)
    plug = s.rect((80, 9, 109, 31))
    s.paint(plug, (120, 134, 150))
    s.paint(s.rect((80.8, 9.8, 108.2, 30.2)), s.gradient((0, 9, 0, 31), [(246, 249, 251), SILVER, (160, 172, 184)]))
    for x in (88, 98):
        s.paint(s.rect((x, 14, x + 6, 19)), (70, 84, 102))
    return s.im


def germ(c, cx, cy, r, alpha):
    spikes = []
    for i in range(8):
        a = math.pi / 4 * i + 0.3
        spikes.append(c.stroke([(cx, cy), (cx + 1.5 * r * math.cos(a), cy + 1.5 * r * math.sin(a))], r * 0.35))
    m = c.union(c.circle(cx, cy, r), *spikes)
    c.paint(m, rgba((128, 60, 110), alpha))
    c.paint(c.circle(cx - r * 0.3, cy - r * 0.3, r * 0.3), rgba(WHITE, alpha // 3))


def bubble(c, cx, cy, r):
    c.paint(c.circle(cx, cy, r), rgba(WHITE, 60))
    c.paint(c.minus(c.circle(cx, cy, r), c.circle(cx, cy, r - 0.9)), rgba(WHITE, 200))
    c.paint(c.ellipse((cx - r * 0.55, cy - r * 0.6, cx - r * 0.05, cy - r * 0.2)), rgba(WHITE, 200))


def about_art():
    c = Canvas(232, 110)
    c.paint(c.rect((0, 0, 232, 110)), c.gradient((0, 0, 0, 110), [(200, 230, 240), (236, 246, 250)]))
    c.paint(c.blurred(c.circle(84, 42, 42), 10), rgba(WHITE, 190))

    stick = usb_stick().rotate(14, resample=Image.BICUBIC, expand=True)
    w, h = stick.size[0] / SS, stick.size[1] / SS
    c.place(stick, 86 - w / 2, 39 - h / 2)

    # the infection being swept off the left edge
    germ(c, 7, 76, 3.2, 150)
    germ(c, 5, 90, 2.4, 110)
    germ(c, 16, 68, 1.8, 80)
    draw_broom(c, 13, 63, 36, (186, 120, 56), angle=-42)

    # a clean bill of health
    ring = c.circle(134, 76, 13)
    c.shadow(ring, 0, 1, 1, rgba(NAVY_DEEP, 90))
    c.paint(ring, WHITE)
    c.paint(c.circle(134, 76, 11), c.gradient((0, 65, 0, 87), [(100, 224, 164), GREEN, GREEN_DARK]))
    c.paint(c.stroke([(128.5, 76.5), (132.5, 80.5), (140, 71.5)], 3.2), WHITE)

    for cx, cy, r in ((34, 14, 6), (146, 30, 4), (136, 48, 2.5), (66, 84, 3.5), (190, 30, 8), (212, 80, 6), (170, 96, 4)):
        bubble(c, cx, cy, r)
    for cx, cy, r, col in ((22, 38, 6, WHITE), (146, 8, 5, WHITE), (100, 80, 4.5, GREEN), (10, 12, 3.5, WHITE)):
        draw_sparkle(c, cx, cy, r, col)
    return c.result()


def about_logo():
    c = Canvas(90, 102)
    c.place_scaled(logo_image(), (0, 0, 90, 102))
    return c.result()


def about_donate():
    c = Canvas(103, 66)
    card = c.rrect((1, 1, 102, 64), 12)
    c.shadow(card, 0, 1, 0.8, rgba(NAVY_DEEP, 80))
    c.paint(card, (150, 192, 208))
    face = c.rrect((2, 2, 101, 63), 11)
    c.paint(face, c.gradient((0, 2, 0, 63), [WHITE, (220, 236, 243)]))
    heart = c.polygon(heart_points(51.5, 23, 28))
    c.shadow(heart, 0, 1, 0.8, rgba(CORAL_DARK, 90))
    c.paint(heart, c.gradient((0, 10, 0, 38), [(248, 118, 126), CORAL, CORAL_DARK]))
    c.paint(c.both(heart, c.ellipse((38, 11, 50, 21))), rgba(WHITE, 90))
    c.paint(c.text_centered(51.5, 51.5, "Donar", load_font(SANS_BOLD, 14)), NAVY)
    return c.result()


# ---------------------------------------------------------------------------
# Application icon
# ---------------------------------------------------------------------------

def icon_frame(size):
    logo = logo_image(k=8, small=size <= 16)
    c = Canvas(size, size)
    h = size
    w = h * 90 / 102
    c.place_scaled(logo, ((size - w) / 2, 0, (size + w) / 2, h))
    return c.result()


def write_ico(frames, name):
    """A classic ICO with 32-bit BMP entries (plus the 1-bit AND mask), which
    every resource compiler and every Windows/Wine version understands."""
    entries, blobs = [], []
    offset = 6 + 16 * len(frames)
    for img in frames:
        w, h = img.size
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        px = img.load()
        xor = bytearray()
        mask = bytearray()
        row_bytes = ((w + 31) // 32) * 4
        for y in range(h - 1, -1, -1):
            bits = bytearray(row_bytes)
            for x in range(w):
                r, g, b, a = px[x, y]
                xor += bytes((b, g, r, a))
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        blob = header + bytes(xor) + bytes(mask)
        entries.append(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    data = struct.pack("<HHH", 0, 1, len(frames)) + b"".join(entries) + b"".join(blobs)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


# ---------------------------------------------------------------------------
# Sounds
# ---------------------------------------------------------------------------

RATE = 44100


def note(buf_l, buf_r, freq, start, decay, amp=1.0, attack=0.006, pan=0.0,
         partials=((1, 1.0), (2, 0.22), (3, 0.06))):
    """Add a bell-like note: sine partials, quick attack, exponential decay.
    Higher partials die faster, as they do on a real chime."""
    n = len(buf_l)
    s0 = int(start * RATE)
    gl = amp * math.sqrt(0.5 * (1 - pan))
    gr = amp * math.sqrt(0.5 * (1 + pan))
    for i in range(s0, n):
        t = (i - s0) / RATE
        env = (t / attack if t < attack else 1.0) * math.exp(-t / decay)
        if env < 1e-5 and t > attack:
            break
        v = 0.0
        for k, a in partials:
            v += a * math.exp(-t * (k - 1) * 6.0) * math.sin(2 * math.pi * freq * k * t)
        v *= env
        buf_l[i] += v * gl
        buf_r[i] += v * gr


def fade_edges(buf, fade_in, fade_out):
    n = len(buf)
    for i in range(min(fade_in, n)):
        buf[i] *= i / fade_in
    for i in range(min(fade_out, n)):
        buf[n - 1 - i] *= i / fade_out


def normalise(bufs, peak):
    top = max(abs(v) for b in bufs for v in b) or 1.0
    return [[v * peak / top for v in b] for b in bufs]


def write_wav(name, left, right, extra=b""):
    frames = len(left)
    samples = []
    for l, r in zip(left, right):
        samples.append(max(-32767, min(32767, int(round(l * 32767)))))
        samples.append(max(-32767, min(32767, int(round(r * 32767)))))
    data = struct.pack("<%dh" % len(samples), *samples)
    assert len(data) == 4 * frames
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, 2, RATE, RATE * 4, 4, 16)
    body = b"WAVE" + fmt + struct.pack("<4sI", b"data", len(data)) + data + extra
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(struct.pack("<4sI", b"RIFF", len(body)) + body)


def smpl_chunk():
    # sample period in nanoseconds for 44.1 kHz, unity note middle C, no loops
    fields = (0, 0, 22676, 60, 0, 0, 0, 0, 0)
    return struct.pack("<4sI9I", b"smpl", 36, *fields)


def sound_acabar():
    # "Done": a rising E - G - C major arpeggio, the last note left to ring.
    n = 53864
    l, r = [0.0] * n, [0.0] * n
    note(l, r, 659.26, 0.00, 0.22, 0.8, pan=-0.25)
    note(l, r, 783.99, 0.12, 0.24, 0.8, pan=0.0)
    note(l, r, 1046.50, 0.24, 0.40, 1.0, pan=0.25)
    note(l, r, 523.25, 0.24, 0.45, 0.35, pan=0.0, partials=((1, 1.0),))
    for b in (l, r):
        fade_edges(b, 8, int(0.12 * RATE))
    write_wav("acabar.wav", *normalise((l, r), 0.4))


def sound_ayuda():
    # A soft "pop": a sine that drops quickly in pitch and dies away.
    n = 6710
    l = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 560 + 560 * math.exp(-t / 0.018)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / 0.003) * math.exp(-t / 0.032)
        l[i] = env * (math.sin(phase) + 0.15 * math.sin(2 * phase))
    fade_edges(l, 4, int(0.015 * RATE))
    l, = normalise((l,), 0.38)
    write_wav("ayuda.wav", l, list(l))


def sound_iniciar():
    # Start-up: a short perfect-fourth hop, G up to C.
    n = 21504
    l, r = [0.0] * n, [0.0] * n
    note(l, r, 783.99, 0.00, 0.11, 0.85, attack=0.008, pan=-0.15)
    note(l, r, 1046.50, 0.13, 0.16, 1.0, attack=0.008, pan=0.15)
    for b in (l, r):
        fade_edges(b, 8, int(0.06 * RATE))
    l, r = normalise((l, r), 0.4)
    write_wav("iniciar.wav", l, r, smpl_chunk())


def sound_pasar():
    # Hover tick: twenty milliseconds of a high sine under a Hann window,
    # so it starts and ends at silence and never clicks on its own.
    n = 886
    l = [0.0] * n
    for i in range(n):
        w = 0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1))
        t = i / RATE
        l[i] = w * w * (math.sin(2 * math.pi * 2200 * t) + 0.3 * math.sin(2 * math.pi * 3300 * t))
    l, = normalise((l,), 0.3)
    write_wav("pasar.wav", l, list(l))


# ---------------------------------------------------------------------------

PICTURES = [
    ("main_background.png", main_background),
    ("main_help.png", main_help),
    ("main_close.png", main_close),
    ("main_social.png", main_social),
    ("main_button_frame.png", main_button_frame),
    ("normal3.png", lambda: clean_button("normal")),
    ("encima3.png", lambda: clean_button("encima")),
    ("pulsado3.png", lambda: clean_button("pulsado")),
    ("normal4.png", lambda: dropdown_button("normal")),
    ("encima4.png", lambda: dropdown_button("encima")),
    ("pulsado4.png", lambda: dropdown_button("pulsado")),
    ("main_list_outer.png", main_list_outer),
    ("main_list_inner.png", main_list_inner),
    ("main_donate.png", main_donate),
    ("main_web.png", main_web),
    ("progress_background.png", progress_background),
    ("progress_cancel.png", progress_cancel),
    ("busy_picture.png", busy_picture),
    ("about_banner.png", about_banner),
    ("about_art.png", about_art),
    ("about_logo.png", about_logo),
    ("about_donate.png", about_donate),
]

SOUNDS = [sound_acabar, sound_ayuda, sound_iniciar, sound_pasar]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in PICTURES:
        save_png(make(), name)
        print("wrote", os.path.join("resources", "assets", name))
    write_ico([icon_frame(s) for s in (16, 32, 48)], "app.ico")
    print("wrote resources/assets/app.ico")
    for make in SOUNDS:
        make()
    print("wrote 4 sounds")


if __name__ == "__main__":
    main()
