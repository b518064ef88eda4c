#!/usr/bin/python3
"""Draws the demonstration albums' pictures and writes their texts and database rows.

Photo edition, album "LA FAMILLE BERVIK":
    data/photos/familber/bervik1.jpg, bervik3.jpg
    data/photos/mabervik/bervik2.jpg, bervik4.jpg
    data/texte/familber/bervik1.rtf, data/texte/mabervik/bervik4.rtf
    data/identite/<photo>.jpg (eight identity pictures, 100 x 100)
    data/sql/demo_toto.sql (rows of `photos` and `personnages`)
Postcard edition, album "DU MONDE":
    data/photos/classe01/bour001.jpg, cour001.jpg, stock001.jpg, stpet001.jpg
    data/photos/classe02/newor001.jpg
    data/texte/classe01/stpet001.rtf
    data/sql/demo_testcart.sql (rows of `photos`)

Every picture is drawn from simple shapes with a fixed random seed, so a run gives the same
files again. Needs the Debian packages python3-pil, python3-numpy and fonts-dejavu-core.

Usage: scripts/demo/make_demo.py [output data folder, default: data beside scripts]
"""

import math
import os
import random
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 2            # supersampling factor of the drawings
QUALITY = 85      # JPEG quality of the photos
FONTDIR = "/usr/share/fonts/truetype/dejavu"


# ---------------------------------------------------------------------------------------------
# Drawing helpers
# ---------------------------------------------------------------------------------------------

def font(name, size):
    return ImageFont.truetype(os.path.join(FONTDIR, name), int(size))


def gradient(w, h, stops, horizontal=False):
    """Array h x w x 3 (float) of a linear gradient through (position 0..1, rgb) stops."""
    n = w if horizontal else h
    t = np.linspace(0.0, 1.0, n)
    pos = [s[0] for s in stops]
    chans = [np.interp(t, pos, [s[1][c] for s in stops]) for c in range(3)]
    line = np.stack(chans, axis=-1)
    if horizontal:
        return np.broadcast_to(line[None, :, :], (h, w, 3)).copy()
    return np.broadcast_to(line[:, None, :], (h, w, 3)).copy()


def radial_glow(arr, cx, cy, radius, rgb, strength):
    """Adds a soft round light to an array image."""
    h, w, _ = arr.shape
    yy, xx = np.mgrid[0:h, 0:w]
    d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / radius
    k = np.clip(1.0 - d, 0.0, 1.0) ** 2 * strength
    for c in range(3):
        arr[:, :, c] = arr[:, :, c] * (1 - k) + rgb[c] * k
    return arr


def to_image(arr):
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB")


def soft(img, radius):
    """Gaussian blur of an RGBA layer with premultiplied alpha, so that soft edges keep the
    colours of the shapes; only the part holding shapes is worked on."""
    box = img.getbbox()
    if box is None:
        return img
    m = int(radius * 3) + 2
    box = (max(0, box[0] - m), max(0, box[1] - m), min(img.width, box[2] + m),
           min(img.height, box[3] + m))
    a = np.asarray(img.crop(box)).astype(np.float32)
    alpha = a[:, :, 3:4] / 255.0
    pre = np.concatenate([a[:, :, :3] * alpha, a[:, :, 3:4]], axis=2)
    pre = Image.fromarray(np.clip(pre, 0, 255).astype(np.uint8), "RGBA")
    pre = np.asarray(pre.filter(ImageFilter.GaussianBlur(radius))).astype(np.float32)
    alpha = np.maximum(pre[:, :, 3:4] / 255.0, 1e-4)
    rgb = np.clip(pre[:, :, :3] / alpha, 0, 255)
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.paste(Image.fromarray(np.concatenate([rgb, pre[:, :, 3:4]], axis=2).astype(np.uint8),
                              "RGBA"), box[:2])
    return out


class Canvas:
    """A picture drawn at SS times its size; coordinates are given in final pixels."""

    def __init__(self, background):
        self.w, self.h = background.size
        self.img = background.resize((self.w * SS, self.h * SS), Image.BILINEAR).convert("RGBA")
        self.d = ImageDraw.Draw(self.img)

    @staticmethod
    def _p(pts):
        return [(x * SS, y * SS) for x, y in pts]

    @staticmethod
    def _b(box):
        return [v * SS for v in box]

    def poly(self, pts, fill, outline=None, width=1):
        self.d.polygon(self._p(pts), fill=fill, outline=outline, width=int(width * SS))

    def rect(self, box, fill, outline=None, width=1):
        self.d.rectangle(self._b(box), fill=fill, outline=outline, width=int(width * SS))

    def rrect(self, box, radius, fill):
        self.d.rounded_rectangle(self._b(box), radius=radius * SS, fill=fill)

    def ellipse(self, box, fill, outline=None, width=1):
        self.d.ellipse(self._b(box), fill=fill, outline=outline, width=int(width * SS))

    def circle(self, cx, cy, r, fill):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill)

    def line(self, pts, fill, width=1):
        self.d.line(self._p(pts), fill=fill, width=max(1, int(round(width * SS))), joint="curve")

    def arc(self, box, start, end, fill, width=1):
        self.d.arc(self._b(box), start, end, fill=fill, width=max(1, int(round(width * SS))))

    def pieslice(self, box, start, end, fill):
        self.d.pieslice(self._b(box), start, end, fill=fill)

    def text(self, xy, txt, fnt, fill, anchor="la"):
        big = ImageFont.truetype(fnt.path, fnt.size * SS)
        self.d.text((xy[0] * SS, xy[1] * SS), txt, font=big, fill=fill, anchor=anchor)

    def layer(self, draw_fn, blur=0.0, opacity=1.0):
        """Draws on a transparent layer (final-pixel coordinates), blurs it and lays it on."""
        lay = Canvas.__new__(Canvas)
        lay.w, lay.h = self.w, self.h
        lay.img = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        lay.d = ImageDraw.Draw(lay.img)
        draw_fn(lay)
        if blur > 0:
            lay.img = soft(lay.img, blur * SS)
        if opacity < 1.0:
            a = lay.img.getchannel("A").point(lambda v: int(v * opacity))
            lay.img.putalpha(a)
        self.img = Image.alpha_composite(self.img, lay.img)
        self.d = ImageDraw.Draw(self.img)

    def final(self, grain, seed):
        out = self.img.convert("RGB").resize((self.w, self.h), Image.LANCZOS)
        if grain > 0:
            rng = np.random.default_rng(seed)
            arr = np.asarray(out).astype(np.float32)
            noise = rng.normal(0.0, grain, (self.h, self.w, 1)).astype(np.float32)
            out = to_image(arr + noise)
        return out


def ridge(rng, x0, x1, base, amp, rough=0.55, levels=7):
    """Mountain ridge by midpoint displacement: list of (x, y) from x0 to x1."""
    ys = [base + rng.uniform(-amp, amp) * 0.5, base + rng.uniform(-amp, amp) * 0.5]
    a = amp
    for _ in range(levels):
        nys = []
        for i in range(len(ys) - 1):
            nys.append(ys[i])
            nys.append((ys[i] + ys[i + 1]) / 2 + rng.uniform(-a, a))
        nys.append(ys[-1])
        ys = nys
        a *= rough
    n = len(ys)
    return [(x0 + (x1 - x0) * i / (n - 1), y) for i, y in enumerate(ys)]


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(3))


def shade(c, f):
    return tuple(max(0, min(255, int(round(v * f)))) for v in c)


# ---------------------------------------------------------------------------------------------
# The Bervik family: register rows and looks (shared by the photos and the identity pictures)
# ---------------------------------------------------------------------------------------------

FAMILY = [
    # key, first name, birth, death, parents, spouses, children, siblings, look
    dict(key="Marcel", prenom="Marcel", naissance=1921, deces=1998,
         parents="/", conjoints="Odette", enfants="Henri,Lucie", fratrie="/",
         skin=(232, 196, 168), hair=(226, 226, 222), top=(92, 112, 146), bottom=(110, 110, 112),
         style="bald", glasses=True, moustache=True, beard=False, bg=(196, 214, 232)),
    dict(key="Odette", prenom="Odette", naissance=1924, deces=0,
         parents="/", conjoints="Marcel", enfants="Henri,Lucie", fratrie="/",
         skin=(240, 206, 182), hair=(206, 206, 214), top=(164, 120, 176), bottom=(164, 120, 176),
         style="bun", glasses=True, moustache=False, beard=False, bg=(232, 214, 226)),
    dict(key="Henri", prenom="Henri", naissance=1949, deces=0,
         parents="Marcel,Odette", conjoints="Claire", enfants="Julien,Camille,Paul",
         fratrie="Lucie",
         skin=(224, 182, 146), hair=(96, 64, 40), top=(64, 132, 92), bottom=(58, 78, 128),
         style="short", glasses=False, moustache=False, beard=True, bg=(214, 230, 200)),
    dict(key="Claire", prenom="Claire", naissance=1952, deces=0,
         parents="/", conjoints="Henri", enfants="Julien,Camille,Paul", fratrie="/",
         skin=(240, 200, 174), hair=(150, 68, 38), top=(204, 62, 62), bottom=(204, 62, 62),
         style="long", glasses=False, moustache=False, beard=False, bg=(244, 222, 196)),
    dict(key="Lucie", prenom="Lucie", naissance=1955, deces=0,
         parents="Marcel,Odette", conjoints="/", enfants="/", fratrie="Henri",
         skin=(238, 204, 180), hair=(232, 196, 112), top=(56, 168, 170), bottom=(70, 70, 90),
         style="bob", glasses=False, moustache=False, beard=False, bg=(208, 232, 230)),
    dict(key="Julien", prenom="Julien", naissance=1976, deces=0,
         parents="Henri,Claire", conjoints="/", enfants="/", fratrie="Camille,Paul",
         skin=(230, 190, 158), hair=(52, 40, 34), top=(240, 140, 48), bottom=(80, 96, 140),
         style="short", glasses=False, moustache=False, beard=False, bg=(250, 226, 190)),
    dict(key="Camille", prenom="Camille", naissance=1979, deces=0,
         parents="Henri,Claire", conjoints="/", enfants="/", fratrie="Julien,Paul",
         skin=(240, 205, 182), hair=(112, 70, 40), top=(234, 128, 170), bottom=(234, 128, 170),
         style="ponytail", glasses=False, moustache=False, beard=False, bg=(246, 214, 226)),
    dict(key="Paul", prenom="Paul", naissance=1984, deces=0,
         parents="Henri,Claire", conjoints="/", enfants="/", fratrie="Julien,Camille",
         skin=(242, 210, 186), hair=(226, 190, 100), top=(60, 120, 210), bottom=(236, 222, 190),
         style="short", glasses=False, moustache=False, beard=False, bg=(204, 220, 244)),
]
PERSON = {p["key"]: p for p in FAMILY}
FEMININE = {"Odette", "Claire", "Lucie", "Camille"}
AGE_HEIGHT = {"Paul": 0.62, "Camille": 0.78, "Julien": 0.92}


def identity_name(p):
    return p["key"].lower()


def draw_hair_back(c, p, cx, cy, r):
    st, hair = p["style"], p["hair"]
    if st == "long":
        c.rrect((cx - r * 1.12, cy - r * 1.0, cx + r * 1.12, cy + r * 1.75), r * 0.5, hair)
    elif st == "bob":
        c.rrect((cx - r * 1.15, cy - r * 1.1, cx + r * 1.15, cy + r * 0.95), r * 0.6, hair)
    elif st == "ponytail":
        c.ellipse((cx + r * 0.7, cy - r * 0.4, cx + r * 1.45, cy + r * 1.1), hair)
    elif st == "bun":
        c.circle(cx, cy - r * 1.05, r * 0.45, hair)


def draw_head(c, p, cx, cy, r, detail=True):
    """A stylised face, head radius r, centred on (cx, cy)."""
    skin, hair, st = p["skin"], p["hair"], p["style"]
    draw_hair_back(c, p, cx, cy, r)
    c.circle(cx - r * 0.93, cy + r * 0.1, r * 0.18, shade(skin, 0.95))    # ears
    c.circle(cx + r * 0.93, cy + r * 0.1, r * 0.18, shade(skin, 0.95))
    c.ellipse((cx - r * 0.9, cy - r, cx + r * 0.9, cy + r * 1.05), skin)
    # hair on top
    if st == "bald":
        c.pieslice((cx - r * 0.98, cy - r * 0.55, cx - r * 0.55, cy + r * 0.45), 100, 260, hair)
        c.pieslice((cx + r * 0.55, cy - r * 0.55, cx + r * 0.98, cy + r * 0.45), -80, 80, hair)
    elif st in ("short", "ponytail", "bun"):
        c.pieslice((cx - r * 0.98, cy - r * 1.1, cx + r * 0.98, cy + r * 0.55), 180, 360, hair)
        c.ellipse((cx - r * 0.98, cy - r * 0.5, cx - r * 0.62, cy + r * 0.25), hair)
        c.ellipse((cx + r * 0.62, cy - r * 0.5, cx + r * 0.98, cy + r * 0.25), hair)
    elif st in ("long", "bob"):
        c.pieslice((cx - r * 1.02, cy - r * 1.12, cx + r * 1.02, cy + r * 0.4), 180, 360, hair)
        c.pieslice((cx - r * 1.05, cy - r * 0.9, cx + r * 0.2, cy + r * 0.05), 180, 300, hair)
    if p["beard"]:
        c.pieslice((cx - r * 0.9, cy - r * 0.5, cx + r * 0.9, cy + r * 1.12), 10, 170, hair)
        c.ellipse((cx - r * 0.35, cy + r * 0.38, cx + r * 0.35, cy + r * 0.7), skin)
    if not detail:
        return
    eye = (50, 40, 36)
    for sx in (-1, 1):
        ex = cx + sx * r * 0.35
        c.ellipse((ex - r * 0.15, cy - r * 0.05, ex + r * 0.15, cy + r * 0.17), (252, 252, 250))
        c.circle(ex, cy + r * 0.06, r * 0.085, eye)
        c.circle(ex + r * 0.03, cy + r * 0.03, r * 0.025, (255, 255, 255))
        brow = shade(hair, 0.8) if p["style"] != "bald" else (170, 170, 168)
        c.arc((ex - r * 0.2, cy - r * 0.22, ex + r * 0.2, cy + r * 0.08), 200, 340, brow, r * 0.06)
        c.circle(ex + sx * r * 0.12, cy + r * 0.42, r * 0.12, mix(skin, (236, 130, 130), 0.35))
    c.arc((cx - r * 0.1, cy + r * 0.05, cx + r * 0.12, cy + r * 0.38), 270, 90,
          shade(skin, 0.78), r * 0.05)
    if p["moustache"]:
        c.ellipse((cx - r * 0.35, cy + r * 0.4, cx + r * 0.35, cy + r * 0.56), hair)
    c.arc((cx - r * 0.3, cy + r * 0.35, cx + r * 0.3, cy + r * 0.72), 20, 160, (150, 62, 58), r * 0.07)
    if p["glasses"]:
        g = (70, 60, 56)
        for sx in (-1, 1):
            ex = cx + sx * r * 0.35
            c.ellipse((ex - r * 0.25, cy - r * 0.16, ex + r * 0.25, cy + r * 0.28), None, g, r * 0.05)
        c.line([(cx - r * 0.1, cy + r * 0.04), (cx + r * 0.1, cy + r * 0.04)], g, r * 0.05)


def draw_person(c, key, x, feet, height, pose="stand", arm_up=None):
    """A simple stylised person standing (or sitting) with feet (or seat) at y = feet."""
    p = PERSON[key]
    h = height * AGE_HEIGHT.get(key, 1.0)
    skin, top, bottom = p["skin"], p["top"], p["bottom"]
    fem = key in FEMININE
    r = h * 0.075
    lw = h * 0.075
    shoe = (60, 46, 40)
    if pose == "sit":
        hip = feet
        c.rrect((x - h * 0.12, hip - h * 0.08, x + h * 0.3, hip + h * 0.02), h * 0.04, bottom)
        c.ellipse((x + h * 0.26, hip - h * 0.05, x + h * 0.36, hip + h * 0.02), shoe)
        shoulder = hip - h * 0.36
    else:
        hip = feet - h * 0.46
        for sx in (-1, 1):
            lx = x + sx * h * 0.055
            c.rect((lx - lw / 2, hip - h * 0.02, lx + lw / 2, feet - h * 0.02),
                   skin if fem or key in ("Julien", "Paul") else bottom)
            c.ellipse((lx - lw * 0.7, feet - h * 0.045, lx + lw * 0.9, feet + h * 0.005), shoe)
        if key in ("Julien", "Paul"):
            for sx in (-1, 1):
                lx = x + sx * h * 0.055
                c.rect((lx - lw * 0.6, hip - h * 0.02, lx + lw * 0.6, hip + h * 0.16), bottom)
        shoulder = hip - h * 0.35
    sw = h * 0.14
    if fem:
        hem = hip + (h * 0.14 if pose == "stand" else 0)
        c.poly([(x - sw * 0.8, shoulder), (x + sw * 0.8, shoulder),
                (x + sw * 1.35, hem), (x - sw * 1.35, hem)], top)
        c.rrect((x - sw, shoulder - h * 0.01, x + sw, shoulder + h * 0.12), h * 0.05, top)
    else:
        c.rrect((x - sw, shoulder - h * 0.01, x + sw, hip + h * 0.02), h * 0.05, top)
        if pose == "stand" and key not in ("Julien", "Paul"):
            c.rect((x - sw * 0.95, hip - h * 0.03, x + sw * 0.95, hip + h * 0.03), bottom)
    # arms
    for sx in (-1, 1):
        ax = x + sx * (sw - h * 0.02)
        if arm_up == sx:
            hand = (ax + sx * h * 0.12, shoulder - h * 0.26)
        else:
            hand = (ax + sx * h * 0.05, shoulder + h * 0.31)
        c.line([(ax, shoulder + h * 0.03), hand], top, h * 0.06)
        c.circle(hand[0], hand[1], h * 0.032, skin)
    c.rect((x - h * 0.025, shoulder - h * 0.05, x + h * 0.025, shoulder + h * 0.01), skin)
    draw_head(c, p, x, shoulder - h * 0.115, r, detail=h > 120)


# ---------------------------------------------------------------------------------------------
# Photo edition pictures
# ---------------------------------------------------------------------------------------------

def pine(c, x, base, h, color, trunk=None):
    w = h * 0.36
    c.rect((x - h * 0.02, base - h * 0.12, x + h * 0.02, base), trunk or shade(color, 0.6))
    for i in range(4):
        t = i / 4
        yb = base - h * 0.1 - t * h * 0.62
        ww = w * (1 - t * 0.6)
        c.poly([(x - ww, yb), (x + ww, yb), (x, yb - h * 0.38)], color)


def bervik1(seed=11):
    """Lake and mountains at sunset, a pontoon with two figures (1600 x 1200)."""
    rng = random.Random(seed)
    W, H = 1600, 1200
    hz = 690
    sky = gradient(W, hz, [(0, (46, 48, 112)), (0.35, (120, 78, 140)), (0.7, (236, 128, 92)),
                           (0.9, (252, 186, 104)), (1, (255, 214, 140))])
    sun = (1000, hz - 70)
    sky = radial_glow(sky, sun[0], sun[1], 700, (255, 220, 150), 0.55)
    arr = np.zeros((H, W, 3), np.float32)
    arr[:hz] = sky
    arr[hz:] = gradient(W, H - hz, [(0, (90, 60, 96)), (1, (30, 30, 60))])
    c = Canvas(to_image(arr))

    def clouds(l):
        for _ in range(9):
            cx, cy = rng.uniform(0, W), rng.uniform(80, 430)
            ww = rng.uniform(160, 380)
            col = mix((250, 160, 150), (255, 210, 170), cy / 430) + (200,)
            for _k in range(5):
                ox, oy = rng.uniform(-ww / 2, ww / 2), rng.uniform(-14, 14)
                l.ellipse((cx + ox - ww / 3, cy + oy - 16, cx + ox + ww / 3, cy + oy + 16), col)
    c.layer(clouds, blur=9)
    c.layer(lambda l: l.circle(sun[0], sun[1], 52, (255, 244, 210, 255)), blur=2)
    layers = [(hz - 250, 150, (150, 104, 150), True), (hz - 170, 110, (104, 74, 120), False),
              (hz - 80, 60, (62, 48, 84), False)]
    ridges = []
    for base, amp, col, snow in layers:
        pts = ridge(rng, -20, W + 20, base, amp)
        ridges.append((pts, col, snow))

    def mountains(l, which):
        for pts, col, snow in which:
            l.poly(pts + [(W + 20, hz), (-20, hz)], col + (255,))
    c.layer(lambda l: mountains(l, ridges[:1]), blur=0.6)
    pts = ridges[0][0]
    top = min(y for _, y in pts)
    line = ridge(rng, -20, W + 20, top + 75, 30, rough=0.6, levels=6)

    def snow(l):
        l.poly(pts + [(W + 20, hz), (-20, hz)], (246, 214, 224, 255))
        l.poly(line + [(W + 20, H), (-20, H)], (0, 0, 0, 0))
    c.layer(snow, blur=0.8, opacity=0.9)
    c.layer(lambda l: mountains(l, ridges[1:]), blur=0.6)
    # reflection of sky and mountains in the lake
    src = np.asarray(c.img.convert("RGB").resize((W, H), Image.BILINEAR)).astype(np.float32)
    refl = src[hz - (H - hz):hz][::-1].copy()
    rows = np.arange(H - hz)
    shift = (np.sin(rows * 0.35) * (2 + rows * 0.03)).astype(int)
    for i in range(H - hz):
        refl[i] = np.roll(refl[i], shift[i], axis=0)
    dark = gradient(W, H - hz, [(0, (40, 30, 70)), (1, (16, 18, 40))])
    k = np.linspace(0.35, 0.7, H - hz)[:, None, None]
    lake = refl * (1 - k) + dark * k
    lake = radial_glow(lake, sun[0], 40, 260, (255, 200, 130), 0.35)
    base = src.copy()
    base[hz:] = lake
    c2 = Canvas(to_image(base))

    def glints(l):
        for i in range(140):
            y = hz + 6 + (i / 140) ** 1.6 * (H - hz - 10)
            spread = 30 + (y - hz) * 0.45
            x = sun[0] + rng.gauss(0, spread / 2)
            ln = rng.uniform(12, 40) * (1 + (y - hz) / 300)
            l.line([(x - ln, y), (x + ln, y)], (255, 226, 160, 220), 2 + (y - hz) / 200)
    c2.layer(glints, blur=1.2)
    # dark shore with pines on the left, pontoon and two figures
    night = (24, 26, 38)
    shore = [(-10, hz - 30), (120, hz - 24), (260, hz + 6), (360, hz + 60), (420, hz + 170),
             (470, H + 10), (-10, H + 10)]
    c2.poly(shore, night)
    for i in range(22):
        x = rng.uniform(-30, 330)
        hh = rng.uniform(180, 340)
        pine(c2, x, hz - 20 + (x / 330) * 90 + rng.uniform(0, 60), hh, night, night)
    deck = (34, 26, 34)
    c2.poly([(300, 1010), (1080, 930), (1090, 950), (320, 1040)], deck)
    for x in range(380, 1080, 110):
        yy = 1010 - (x - 300) * 80 / 780
        c2.rect((x - 5, yy, x + 5, yy + 80), deck)

    def couple(l):
        for key, x in (("Henri", 905), ("Claire", 965)):
            p = PERSON[key]
            saved = dict(p)
            p.update(top=(30, 24, 36), bottom=(30, 24, 36), skin=(40, 30, 40),
                     hair=(30, 24, 36), beard=False)
            draw_person(l, key, x, 947, 120)
            p.update(saved)
    c2.layer(couple)
    return c2.final(2.0, seed)


def bervik3(seed=13):
    """A family house with its garden, the grandparents on the lawn (1600 x 1200)."""
    rng = random.Random(seed)
    W, H = 1600, 1200
    hz = 560
    arr = np.zeros((H, W, 3), np.float32)
    arr[:hz] = gradient(W, hz, [(0, (70, 130, 210)), (1, (180, 214, 240))])
    arr[hz:] = gradient(W, H - hz, [(0, (116, 170, 76)), (1, (70, 132, 52))])
    c = Canvas(to_image(arr))

    def clouds(l):
        for cx, cy, s in ((260, 140, 1.0), (820, 90, 0.8), (1340, 180, 1.2), (1100, 300, 0.6)):
            for _ in range(9):
                ox, oy = rng.uniform(-130, 130) * s, rng.uniform(-30, 25) * s
                rr = rng.uniform(40, 75) * s
                l.circle(cx + ox, cy + oy, rr, (255, 255, 255, 230))
    c.layer(clouds, blur=6)
    hills = ridge(rng, -20, W + 20, hz - 40, 50, levels=5)
    c.poly(hills + [(W + 20, hz + 10), (-20, hz + 10)], (122, 160, 110))
    c.layer(lambda l: [l.circle(rng.uniform(0, W), hz - rng.uniform(10, 40), rng.uniform(25, 50),
                                (80, 130, 78, 255)) for _ in range(30)], blur=1.5)
    # lawn stripes
    c.layer(lambda l: [l.poly([(x, H), (x + 90, H), (800 + (x + 90 - 800) * 0.2, hz),
                               (800 + (x - 800) * 0.2, hz)], (255, 255, 255, 18))
                       for x in range(-1200, 2800, 180)])
    # house
    wall, roof = (238, 222, 190), (170, 72, 52)
    hx0, hx1, hy0, hy1 = 520, 1120, 420, 800
    c.rect((hx1 - 130, 250, hx1 - 80, 380), (150, 80, 60))
    c.poly([(hx0 - 50, hy0), (hx1 + 50, hy0), (hx1 - 60, 250), (hx0 + 60, 250)], roof)
    for y in range(262, hy0, 22):
        t = (y - 250) / (hy0 - 250)
        xa, xb = hx0 + 60 - 110 * t, hx1 - 60 + 110 * t
        c.line([(xa, y), (xb, y)], shade(roof, 0.82), 3)
    c.rect((hx0, hy0, hx1, hy1), wall)
    c.rect((hx0, hy0, hx1, hy0 + 14), shade(wall, 0.8))
    shutter, glass = (64, 116, 170), (150, 190, 214)
    for wx in (590, 760, 980):
        for wy in (450, 610):
            if wx == 760 and wy == 610:
                continue
            c.rect((wx, wy, wx + 80, wy + 110), glass)
            c.line([(wx + 40, wy), (wx + 40, wy + 110)], (250, 250, 250), 5)
            c.line([(wx, wy + 50), (wx + 80, wy + 50)], (250, 250, 250), 5)
            c.rect((wx, wy, wx + 80, wy + 110), None, (250, 250, 250), 5)
            c.rect((wx - 40, wy, wx - 4, wy + 110), shutter)
            c.rect((wx + 84, wy, wx + 120, wy + 110), shutter)
            c.rect((wx - 6, wy + 108, wx + 86, wy + 120), (240, 240, 236))
            for i in range(6):
                c.circle(wx + 6 + i * 14, wy + 104, 9, rng.choice([(220, 50, 60), (240, 120, 160)]))
    c.rect((770, 620, 860, hy1), (120, 70, 46))
    c.pieslice((770, 580, 860, 660), 180, 360, (120, 70, 46))
    c.circle(845, 715, 5, (230, 200, 90))
    c.rect((750, hy1, 880, hy1 + 14), (200, 196, 190))
    # path to the door
    c.poly([(770, hy1 + 14), (860, hy1 + 14), (1000, H), (640, H)], (214, 196, 164))
    for i in range(40):
        t = rng.random()
        y = hy1 + 20 + t * (H - hy1 - 20)
        half = 45 + t * 135
        x = 815 + rng.uniform(-half, half)
        c.ellipse((x - 14 - t * 20, y - 6 - t * 6, x + 14 + t * 20, y + 6 + t * 6), (196, 176, 144))
    # tree with a swing, on the right
    c.poly([(1330, 900), (1370, 900), (1362, 560), (1340, 560)], (104, 74, 50))

    def canopy(l):
        for _ in range(40):
            l.circle(1350 + rng.gauss(0, 110), 470 + rng.gauss(0, 70), rng.uniform(50, 90),
                     mix((50, 110, 50), (110, 170, 70), rng.random()) + (255,))
        for _ in range(18):
            l.circle(1350 + rng.gauss(0, 120), 470 + rng.gauss(0, 80), 9, (220, 60, 50, 255))
    c.layer(canopy, blur=0.8)
    c.line([(1240, 560), (1240, 820)], (90, 80, 70), 3)
    c.line([(1300, 560), (1300, 820)], (90, 80, 70), 3)
    c.rect((1228, 818, 1312, 832), (150, 100, 60))
    # flower beds along the house and at the front
    for bx0, bx1, by in ((500, 760, 830), (880, 1140, 830), (40, 560, 1110), (1080, 1600, 1110)):
        c.ellipse((bx0, by - 30, bx1, by + 40), (96, 70, 48))
        for _ in range(int((bx1 - bx0) / 5)):
            x = rng.uniform(bx0 + 20, bx1 - 20)
            y = by + rng.uniform(-30, 20)
            c.circle(x, y + 10, rng.uniform(10, 18), (60, 120, 50))
            c.circle(x, y, rng.uniform(6, 11), rng.choice(
                [(236, 64, 80), (250, 200, 60), (240, 240, 250), (170, 90, 200), (250, 140, 60)]))
    # white fence in front
    for x in range(0, W + 40, 46):
        if 600 < x < 1040:
            continue
        c.poly([(x, 1000), (x + 26, 1000), (x + 26, 920), (x + 13, 904), (x, 920)], (246, 246, 240))
    c.rect((0, 940, 600, 952), (236, 236, 230))
    c.rect((1040, 940, W, 952), (236, 236, 230))
    # grandparents in front of the house
    c.layer(lambda l: [l.ellipse((x - 60, 946, x + 60, 966), (0, 0, 0, 60))
                       for x in (575, 680)], blur=4)
    draw_person(c, "Marcel", 575, 958, 330, arm_up=-1)
    draw_person(c, "Odette", 680, 958, 305)
    return c.final(2.0, seed)


def bervik2(seed=12):
    """The children on a beach, parasol and sand castle (portrait, 1200 x 1600)."""
    rng = random.Random(seed)
    W, H = 1200, 1600
    hz, shore = 560, 860
    arr = np.zeros((H, W, 3), np.float32)
    arr[:hz] = gradient(W, hz, [(0, (40, 120, 214)), (1, (170, 220, 246))])
    arr[:hz] = radial_glow(arr[:hz], 1000, 140, 300, (255, 252, 230), 0.6)
    arr[hz:shore] = gradient(W, shore - hz, [(0, (30, 100, 160)), (0.7, (40, 160, 180)),
                                             (1, (110, 210, 200))])
    arr[shore:] = gradient(W, H - shore, [(0, (236, 214, 166)), (1, (222, 192, 140))])
    c = Canvas(to_image(arr))
    c.layer(lambda l: l.circle(1000, 140, 55, (255, 255, 240, 255)), blur=3)

    def clouds(l):
        for cx, cy in ((220, 180), (620, 300)):
            for _ in range(8):
                l.circle(cx + rng.uniform(-120, 120), cy + rng.uniform(-25, 20), rng.uniform(35, 60),
                         (255, 255, 255, 220))
    c.layer(clouds, blur=5)
    # waves
    for i in range(26):
        y = hz + 12 + (i / 26) ** 1.4 * (shore - hz - 30)
        for _ in range(4):
            x = rng.uniform(-100, W)
            ln = 40 + (y - hz) * 0.6
            c.arc((x, y - 6, x + ln, y + 8), 200, 340, (220, 244, 250), 2 + (y - hz) / 90)
    # sailing boat far away
    c.poly([(300, hz - 8), (380, hz - 8), (370, hz + 4), (310, hz + 4)], (250, 250, 250))
    c.poly([(340, hz - 12), (340, hz - 90), (380, hz - 14)], (250, 250, 246))
    c.poly([(336, hz - 14), (336, hz - 70), (305, hz - 14)], (240, 90, 80))
    # foam on the shore
    c.layer(lambda l: [l.ellipse((x, shore - 14, x + rng.uniform(120, 300), shore + 16),
                                 (255, 255, 255, 200)) for x in range(-100, W, 120)], blur=3)
    c.layer(lambda l: [l.circle(rng.uniform(0, W), rng.uniform(shore + 30, H), rng.uniform(1, 3),
                                (150, 120, 80, 120)) for _ in range(1500)])
    # seagulls
    for x, y, s in ((200, 300, 1), (280, 260, 0.7), (760, 420, 0.8)):
        c.arc((x - 30 * s, y - 10 * s, x, y + 14 * s), 200, 330, (60, 60, 70), 4 * s)
        c.arc((x, y - 10 * s, x + 30 * s, y + 14 * s), 210, 340, (60, 60, 70), 4 * s)
    # towel and parasol
    c.poly([(120, 1390), (520, 1330), (620, 1480), (200, 1560)], (246, 246, 240))
    for i in range(5):
        t0, t1 = i / 5, (i + 0.5) / 5

        def pt(t, a, b):
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        c.poly([pt(t0, (120, 1390), (520, 1330)), pt(t1, (120, 1390), (520, 1330)),
                pt(t1, (200, 1560), (620, 1480)), pt(t0, (200, 1560), (620, 1480))], (40, 150, 200))
    c.layer(lambda l: l.ellipse((120, 1180, 620, 1300), (0, 0, 0, 60)), blur=12)
    c.line([(380, 1270), (330, 900)], (240, 240, 236), 9)
    colors = [(230, 60, 60), (250, 250, 246)]
    for i in range(8):
        a0 = 180 + i * 22.5
        c.pieslice((130, 810, 530, 1010), a0, a0 + 22.5, colors[i % 2])
    c.circle(330, 812, 8, (200, 60, 60))
    # sand castle with a flag
    sand = (214, 180, 120)
    c.rect((820, 1290, 1060, 1390), sand)
    for x in range(820, 1060, 40):
        c.rect((x, 1275, x + 22, 1292), sand)
    c.rect((900, 1210, 980, 1292), shade(sand, 0.95))
    for x in range(900, 980, 26):
        c.rect((x, 1196, x + 15, 1212), shade(sand, 0.95))
    c.pieslice((922, 1240, 958, 1300), 180, 360, (150, 120, 80))
    c.line([(940, 1198), (940, 1120)], (90, 70, 50), 3)
    c.poly([(940, 1120), (990, 1136), (940, 1152)], (60, 120, 210))
    c.rect((1080, 1370, 1120, 1410), (250, 200, 40))
    c.line([(1100, 1370), (1086, 1330)], (200, 60, 60), 4)
    # three children
    for key, x, feet, up in (("Julien", 330, 1330, 1), ("Camille", 640, 1350, None),
                             ("Paul", 760, 1430, -1)):
        c.layer(lambda l, x=x, feet=feet: l.ellipse((x - 70, feet - 14, x + 70, feet + 10),
                                                     (0, 0, 0, 60)), blur=5)
        draw_person(c, key, x, feet, 420, arm_up=up)
    # ball
    c.circle(470, 1450, 42, (250, 250, 246))
    c.pieslice((428, 1408, 512, 1492), 0, 60, (230, 60, 60))
    c.pieslice((428, 1408, 512, 1492), 120, 180, (60, 120, 210))
    c.pieslice((428, 1408, 512, 1492), 240, 300, (250, 200, 40))
    return c.final(2.0, seed)


def bervik4(seed=14):
    """The family picnic for Marcel's seventy years, in a wood clearing (1600 x 1200)."""
    rng = random.Random(seed)
    W, H = 1600, 1200
    hz = 520
    arr = np.zeros((H, W, 3), np.float32)
    arr[:hz] = gradient(W, hz, [(0, (96, 156, 220)), (1, (200, 228, 240))])
    arr[hz:] = gradient(W, H - hz, [(0, (120, 168, 70)), (1, (84, 140, 56))])
    c = Canvas(to_image(arr))

    def woods(l):
        for row, (y, s, col) in enumerate(((hz + 10, 0.8, (70, 110, 70)),
                                           (hz + 30, 1.0, (50, 96, 52)))):
            for _ in range(60):
                x = rng.uniform(-80, W + 80)
                l.circle(x, y - rng.uniform(60, 220) * s, rng.uniform(50, 110) * s,
                         mix(col, (110, 150, 80), rng.random() * 0.4) + (255,))
            l.rect((-10, y - 80 * s, W + 10, y + 10), col + (255,))
    c.layer(woods, blur=1.2)
    for x in range(40, W, 150):
        x2 = x + rng.uniform(-30, 30)
        c.rect((x2 - 8, hz - 20, x2 + 8, hz + 40), (84, 64, 46))
    # big oak on the left giving shade
    c.poly([(150, 1000), (250, 1000), (230, 380), (180, 380)], (96, 70, 48))
    c.line([(210, 500), (330, 360)], (96, 70, 48), 26)

    def oak(l):
        for _ in range(60):
            l.circle(220 + rng.gauss(0, 160), 250 + rng.gauss(0, 90), rng.uniform(60, 110),
                     mix((40, 90, 40), (100, 150, 70), rng.random()) + (255,))
    c.layer(oak, blur=0.8)
    c.layer(lambda l: l.ellipse((-100, 920, 640, 1080), (0, 0, 0, 50)), blur=20)
    # bunting between the oak and a pole
    c.rect((1480, 480, 1492, 1000), (120, 90, 60))
    flags = [(230, 60, 60), (250, 200, 40), (60, 120, 210), (60, 170, 100), (240, 140, 200)]
    pts = [(300 + i * 60, 560 + 70 * math.sin(math.pi * i / 19.7)) for i in range(20)]
    c.line(pts, (240, 240, 240), 3)
    for i, (x, y) in enumerate(pts[:-1]):
        c.poly([(x + 4, y), (x + 50, y + 4), (x + 24, y + 50)], flags[i % 5])
    # checked blanket in perspective
    q = [(380, 800), (1240, 780), (1420, 1080), (230, 1110)]

    def lerp(a, b, t):
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

    def cell(u0, u1, v0, v1):
        def at(u, v):
            return lerp(lerp(q[0], q[1], u), lerp(q[3], q[2], u), v)
        return [at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)]
    n = 10
    for i in range(n):
        for j in range(6):
            col = (214, 52, 52) if (i + j) % 2 else (248, 244, 236)
            c.poly(cell(i / n, (i + 1) / n, j / 6, (j + 1) / 6), col)
    # the meal: cake with candles, basket, plates, bottle, bread
    c.ellipse((700, 890, 900, 950), (250, 250, 250))
    c.rect((720, 840, 880, 920), (250, 230, 240))
    c.ellipse((720, 900, 880, 940), (250, 230, 240))
    c.ellipse((720, 820, 880, 860), (255, 244, 248))
    for i in range(7):
        x = 740 + i * 20
        y = 838 + (abs(3 - i) * 2)
        c.rect((x - 3, y - 36, x + 3, y), [(240, 90, 90), (90, 140, 230), (250, 200, 40)][i % 3])
        c.layer(lambda l, x=x, y=y: l.ellipse((x - 6, y - 58, x + 6, y - 36), (255, 200, 80, 255)),
                blur=1.5)
    c.text((800, 885), "70", font("DejaVuSerif-Bold.ttf", 34), (200, 60, 90), anchor="mm")
    c.rect((1020, 860, 1160, 950), (176, 128, 70))
    for y in range(870, 950, 14):
        c.line([(1020, y), (1160, y)], (140, 96, 50), 3)
    c.arc((1030, 790, 1150, 930), 180, 360, (140, 96, 50), 8)
    c.poly([(1040, 870), (1140, 870), (1120, 840), (1060, 845)], (230, 60, 60))
    for px, py in ((520, 950), (610, 1010), (980, 1000), (1100, 1030)):
        c.ellipse((px - 48, py - 18, px + 48, py + 18), (246, 246, 250), (200, 200, 210), 2)
        c.circle(px - 10, py - 2, 9, rng.choice([(230, 80, 60), (120, 180, 60), (240, 200, 80)]))
    c.rect((560, 880, 584, 960), (40, 110, 60))
    c.rect((566, 850, 578, 880), (40, 110, 60))
    c.ellipse((400, 1030, 560, 1070), (214, 164, 90))
    # the family: grandparents seated, parents, aunt and children standing around
    seated = (("Marcel", 520, 860), ("Odette", 1000, 850))
    standing = (("Lucie", 300, 930, None), ("Henri", 1290, 920, 1), ("Claire", 1380, 940, None),
                ("Julien", 170, 1010, None), ("Camille", 1470, 1030, 1), ("Paul", 640, 1150, -1))
    for key, x, y, up in standing[:3]:
        draw_person(c, key, x, y, 380, arm_up=up)
    for key, x, y in seated:
        draw_person(c, key, x, y, 360, pose="sit")
    for key, x, y, up in standing[3:]:
        draw_person(c, key, x, y, 380, arm_up=up)
    return c.final(2.0, seed)


def identity(p, seed):
    """Identity picture of a person: 100 x 100, head and shoulders."""
    c = Canvas(to_image(gradient(400, 400, [(0, mix(p["bg"], (255, 255, 255), 0.3)),
                                           (1, p["bg"])])))
    cx = 200
    c.rrect((cx - 150, 300, cx + 150, 470), 70, p["top"])
    if p["key"] in FEMININE:
        c.poly([(cx - 40, 300), (cx + 40, 300), (cx, 350)], p["skin"])
    else:
        c.poly([(cx - 45, 300), (cx, 345), (cx + 45, 300)], (246, 246, 246))
        c.poly([(cx - 25, 300), (cx, 330), (cx + 25, 300)], p["skin"])
    c.rect((cx - 32, 240, cx + 32, 310), shade(p["skin"], 0.93))
    if p["style"] == "long":
        c.rrect((cx - 112, 110, cx + 112, 330), 50, p["hair"])
    draw_head(c, p, cx, 180, 100)
    if p["style"] == "long":
        c.rrect((cx - 112, 160, cx - 80, 330), 16, p["hair"])
        c.rrect((cx + 80, 160, cx + 112, 330), 16, p["hair"])
    small = c.final(0, seed).resize((100, 100), Image.LANCZOS)
    rng = np.random.default_rng(seed)
    arr = np.asarray(small).astype(np.float32)
    return to_image(arr + rng.normal(0.0, 1.2, (100, 100, 1)))


# ---------------------------------------------------------------------------------------------
# Postcard edition pictures
# ---------------------------------------------------------------------------------------------

def postcard(inner, caption, seed, warm=0.0):
    """Frames a view as an old postcard: white margin and a caption line at the bottom."""
    W, H = inner.size
    m, cap = 44, 92
    card = Image.new("RGB", (W, H), (250, 247, 238))
    view = inner.resize((W - 2 * m, H - m - cap), Image.LANCZOS)
    if warm > 0:
        a = np.asarray(view).astype(np.float32)
        grey = a.mean(axis=2, keepdims=True)
        sep = np.concatenate([grey * 1.07, grey * 0.98, grey * 0.84], axis=2)
        view = to_image(a * (1 - warm) + sep * warm)
    card.paste(view, (m, m))
    c = Canvas(card)
    c.rect((m, m, W - m, H - cap), None, (120, 110, 96), 2)
    c.text((W / 2, H - cap / 2 - 2), caption, font("DejaVuSerif-Italic.ttf", 40), (70, 50, 40),
           anchor="mm")
    return c.final(1.5, seed)


def sky_canvas(W, H, hz, top, bottom, ground_top, ground_bottom):
    arr = np.zeros((H, W, 3), np.float32)
    arr[:hz] = gradient(W, hz, [(0, top), (1, bottom)])
    arr[hz:] = gradient(W, H - hz, [(0, ground_top), (1, ground_bottom)])
    return arr


def puffy_clouds(c, rng, spots, alpha=230):
    def draw(l):
        for cx, cy, s in spots:
            for _ in range(8):
                l.circle(cx + rng.uniform(-120, 120) * s, cy + rng.uniform(-28, 22) * s,
                         rng.uniform(36, 66) * s, (255, 255, 255, alpha))
    c.layer(draw, blur=6)


def gothic_window(c, x, y, w, h, fill):
    c.rect((x, y + w / 2, x + w, y + h), fill)
    c.poly([(x, y + w / 2), (x + w, y + w / 2), (x + w / 2, y - w * 0.35)], fill)
    c.pieslice((x, y, x + w, y + w), 180, 360, fill)


def bour001(seed=21):
    """Bourges: the cathedral's west front with its two towers and five portals (portrait)."""
    rng = random.Random(seed)
    W, H = 1200, 1600
    hz = 1180
    c = Canvas(to_image(sky_canvas(W, H, hz, (60, 120, 200), (190, 220, 240),
                                   (170, 160, 140), (140, 130, 112))))
    puffy_clouds(c, rng, ((220, 220, 1), (980, 140, 0.8), (1050, 420, 0.6)))
    stone, dark, shadow = (214, 200, 170), (150, 136, 112), (186, 170, 140)
    # nave and flying buttresses behind
    c.poly([(300, 700), (900, 700), (860, 560), (340, 560)], (120, 110, 120))
    for x in (180, 1020):
        c.rect((x - 30, 700, x + 30, hz), shadow)
        c.arc((x - 140 if x > 600 else x - 20, 620, x + 20 if x > 600 else x + 140, 860),
              180 if x > 600 else 270, 270 if x > 600 else 360, shadow, 18)
    # towers: the north one taller, the south one with its massive buttress
    c.rect((220, 420, 450, hz), stone)
    c.rect((750, 520, 980, hz), stone)
    c.poly([(220, 420), (450, 420), (435, 395), (235, 395)], dark)
    c.poly([(750, 520), (980, 520), (965, 495), (765, 495)], dark)
    for x in range(228, 450, 26):
        c.rect((x, 380, x + 14, 398), stone)
    for x in range(758, 980, 26):
        c.rect((x, 480, x + 14, 498), stone)
    c.rect((980, 640, 1060, hz), shadow)
    c.poly([(980, 640), (1060, 640), (980, 560)], shadow)
    # central gable with the great window
    c.rect((450, 600, 750, hz), mix(stone, (255, 255, 255), 0.1))
    c.poly([(450, 600), (750, 600), (600, 430)], stone)
    c.circle(600, 520, 30, dark)
    gothic_window(c, 500, 640, 200, 250, (90, 80, 110))
    for i in range(3):
        c.line([(540 + i * 60, 700), (540 + i * 60, 890)], stone, 6)
    c.circle(600, 700, 50, (200, 60, 70))
    c.ellipse((550, 650, 650, 750), None, stone, 6)
    for a in range(0, 360, 30):
        c.line([(600, 700), (600 + 50 * math.cos(math.radians(a)),
                             700 + 50 * math.sin(math.radians(a)))], stone, 3)
    # tower windows
    for tx in (260, 790):
        for ty in (480 if tx == 260 else 580, 680, 840):
            gothic_window(c, tx, ty, 60, 110, dark)
            gothic_window(c, tx + 90, ty, 60, 110, dark)
    # five portals under a gallery
    c.rect((180, 960, 1060, 990), dark)
    for i, x in enumerate((200, 370, 520, 700, 870)):
        w = 190 if i == 2 else 150
        hh = 240 if i == 2 else 200
        gothic_window(c, x, hz - hh, w, hh, shade(dark, 0.8))
        gothic_window(c, x + 14, hz - hh + 20, w - 28, hh - 20, (70, 58, 50))
        c.poly([(x + w / 2 - 30, hz - hh + 10), (x + w / 2 + 30, hz - hh + 10),
                (x + w / 2, hz - hh - 60)], stone)
    # square with half-timbered houses on the sides
    for x0, x1, col in ((0, 170, (228, 210, 180)), (1040, 1200, (236, 220, 196))):
        c.rect((x0, 900, x1, hz + 60), col)
        c.poly([(x0 - 20, 900), (x1 + 20, 900), ((x0 + x1) / 2, 780)], (150, 80, 60))
        for k in range(4):
            xx = x0 + 10 + k * (x1 - x0 - 20) / 3
            c.line([(xx, 900), (xx, hz + 60)], (110, 70, 50), 8)
        c.line([(x0, 1010), (x1, 1010)], (110, 70, 50), 8)
        c.line([(x0, 900), (x1, 1010)], (110, 70, 50), 6)
        c.line([(x1, 900), (x0, 1010)], (110, 70, 50), 6)
        c.rect((x0 + 40, 1050, x0 + 100, 1130), (90, 110, 130))
    # passers-by on the square
    for _ in range(9):
        x = rng.uniform(240, 980)
        y = rng.uniform(hz + 60, H - 60)
        s = 60 + (y - hz) * 0.35
        col = rng.choice([(60, 70, 120), (120, 50, 50), (50, 90, 60), (90, 80, 70)])
        c.rrect((x - s * 0.12, y - s * 0.8, x + s * 0.12, y - s * 0.3), s * 0.05, col)
        c.rect((x - s * 0.09, y - s * 0.32, x + s * 0.09, y), (50, 50, 56))
        c.circle(x, y - s * 0.9, s * 0.1, (220, 186, 160))
    return postcard(c.final(0, seed), "Bourges  —  La cathédrale Saint-Étienne", seed, warm=0.15)


def cour001(seed=22):
    """Courchevel: snowy peaks, ski runs and chalets."""
    rng = random.Random(seed)
    W, H = 1600, 1200
    hz = 700
    c = Canvas(to_image(sky_canvas(W, H, hz, (30, 90, 190), (170, 210, 245),
                                   (236, 242, 250), (214, 226, 242))))
    pk1 = ridge(rng, -20, W + 20, 360, 230, rough=0.5, levels=7)
    pk2 = ridge(rng, -20, W + 20, 520, 140, rough=0.55, levels=7)

    def peaks(l):
        l.poly(pk1 + [(W + 20, hz), (-20, hz)], (246, 248, 252, 255))
        l.poly([(x + 40, y + 70) for x, y in pk1] + [(W + 20, hz), (-20, hz)],
               (216, 228, 246, 220))
        l.poly(pk2 + [(W + 20, hz + 40), (-20, hz + 40)], (232, 238, 248, 255))
    c.layer(peaks, blur=1.0)
    # forest on the lower slopes
    for _ in range(260):
        x = rng.uniform(-20, W + 20)
        y = rng.uniform(hz - 60, hz + 240)
        if 560 < x < 900 and y < hz + 200:
            continue          # ski run
        hh = 40 + (y - hz + 60) * 0.25
        pine(c, x, y, hh, mix((30, 76, 56), (50, 100, 70), rng.random()))
        c.poly([(x - hh * 0.25, y - hh * 0.3), (x + hh * 0.25, y - hh * 0.3), (x, y - hh * 0.75)],
               (240, 246, 252))
    # chair lift
    c.line([(300, 1000), (1400, 420)], (60, 60, 70), 3)
    for t in (0.15, 0.4, 0.65, 0.88):
        x, y = 300 + 1100 * t, 1000 - 580 * t
        c.rect((x - 5, y, x + 5, y + 160 - t * 60), (80, 80, 90))
    for t in np.linspace(0.05, 0.95, 12):
        x, y = 300 + 1100 * t, 1000 - 580 * t
        c.line([(x, y), (x, y + 26)], (60, 60, 70), 2)
        c.rect((x - 12, y + 26, x + 12, y + 34), rng.choice([(230, 60, 60), (60, 120, 210)]))
    # skiers on the run
    for _ in range(14):
        x = rng.uniform(600, 880)
        y = rng.uniform(hz - 30, hz + 260)
        s = 10 + (y - hz) * 0.05
        c.circle(x, y - s * 2.2, s * 0.4, rng.choice([(230, 50, 50), (250, 200, 40), (40, 90, 200)]))
        c.rect((x - s * 0.4, y - s * 1.8, x + s * 0.4, y - s * 0.3),
               rng.choice([(230, 50, 50), (40, 90, 200), (40, 40, 40)]))
        c.line([(x - s * 1.2, y), (x + s * 1.2, y - s * 0.3)], (40, 40, 40), 2)
    # chalets in the front
    for x0, y0, w in ((60, 930, 300), (420, 980, 240), (1120, 920, 340), (1380, 1010, 200)):
        hh = w * 0.7
        c.rect((x0, y0, x0 + w, y0 + hh), (150, 96, 56))
        for yy in range(int(y0), int(y0 + hh), 18):
            c.line([(x0, yy), (x0 + w, yy)], (120, 74, 44), 3)
        c.poly([(x0 - 40, y0 + 10), (x0 + w + 40, y0 + 10), (x0 + w / 2, y0 - w * 0.42)],
               (90, 60, 40))
        c.poly([(x0 - 44, y0 + 2), (x0 + w + 44, y0 + 2), (x0 + w / 2, y0 - w * 0.45),
                ], (250, 252, 255))
        c.rect((x0 + w * 0.15, y0 + hh * 0.3, x0 + w * 0.4, y0 + hh * 0.6), (250, 220, 130))
        c.rect((x0 + w * 0.6, y0 + hh * 0.3, x0 + w * 0.85, y0 + hh * 0.6), (250, 220, 130))
        c.rect((x0 - 10, y0 + hh * 0.68, x0 + w + 10, y0 + hh * 0.74), (110, 70, 40))
    c.layer(lambda l: [l.ellipse((x - 100, H - 120 + rng.uniform(-30, 30), x + 100, H + 60),
                                 (255, 255, 255, 255)) for x in range(-60, W + 100, 140)], blur=4)
    return postcard(c.final(0, seed), "Courchevel  —  Les pistes et les chalets", seed)


def stock001(seed=23):
    """Stockholm: coloured houses of the old town along the harbour, boats."""
    rng = random.Random(seed)
    W, H = 1600, 1200
    quay = 760
    c = Canvas(to_image(sky_canvas(W, H, quay, (90, 150, 210), (214, 230, 240),
                                   (40, 90, 130), (20, 56, 96))))
    puffy_clouds(c, rng, ((300, 150, 1.0), (1200, 110, 0.9)), alpha=200)
    # church spire and tower behind
    c.rect((1040, 240, 1110, 560), (150, 80, 60))
    c.poly([(1030, 250), (1120, 250), (1075, 60)], (70, 110, 96))
    c.rect((1072, 30, 1078, 70), (220, 180, 70))
    c.rect((360, 330, 440, 560), (220, 200, 160))
    c.ellipse((350, 270, 450, 350), (70, 110, 96))
    c.rect((396, 230, 404, 280), (220, 180, 70))
    # row of tall narrow houses
    x = -20
    cols = [(214, 140, 60), (196, 70, 50), (236, 196, 90), (210, 120, 100), (150, 170, 120),
            (226, 170, 110), (180, 80, 60), (240, 220, 170), (200, 150, 80)]
    i = 0
    while x < W:
        w = rng.uniform(110, 170)
        top = rng.uniform(360, 520)
        col = cols[i % len(cols)]
        c.rect((x, top, x + w, quay), col)
        gable = rng.random() < 0.6
        if gable:
            c.poly([(x, top), (x + w, top), (x + w * 0.75, top - 50), (x + w / 2, top - 80),
                    (x + w * 0.25, top - 50)], col)
        else:
            c.poly([(x - 6, top), (x + w + 6, top), (x + w - 20, top - 40), (x + 20, top - 40)],
                   (70, 70, 76))
        for row_y in np.arange(top + 30, quay - 60, 70):
            for k in range(3):
                wx = x + 18 + k * (w - 36) / 3
                c.rect((wx, row_y, wx + (w - 36) / 3 - 14, row_y + 40), (60, 70, 90))
                c.rect((wx, row_y, wx + (w - 36) / 3 - 14, row_y + 40), None, (246, 240, 226), 3)
        x += w
        i += 1
    c.rect((0, quay - 20, W, quay + 8), (120, 116, 110))
    # reflections in the water
    src = np.asarray(c.img.convert("RGB").resize((W, H), Image.BILINEAR)).astype(np.float32)
    hh = H - quay
    refl = src[quay - hh:quay][::-1].copy()
    for r in range(hh):
        refl[r] = np.roll(refl[r], int(math.sin(r * 0.15) * (2 + r * 0.015)), axis=0)
    water = gradient(W, hh, [(0, (40, 90, 130)), (1, (20, 56, 96))])
    k = np.linspace(0.5, 0.8, hh)[:, None, None]
    src[quay:] = refl * (1 - k) + water * k
    c = Canvas(to_image(src))
    c.layer(lambda l: [l.line([(x, y), (x + rng.uniform(30, 90), y)], (230, 240, 250, 110), 2)
                       for x, y in ((rng.uniform(0, W), rng.uniform(quay + 10, H))
                                    for _ in range(160))])
    # white ferry and a sailing boat
    c.poly([(220, 900), (780, 900), (740, 970), (260, 970)], (246, 246, 246))
    c.rect((220, 960, 780, 975), (40, 60, 90))
    c.rect((320, 840, 660, 900), (250, 250, 250))
    c.rect((400, 800, 600, 842), (250, 250, 250))
    for wx in range(335, 650, 34):
        c.rect((wx, 856, wx + 20, 876), (60, 80, 110))
    c.rect((470, 760, 510, 800), (230, 190, 40))
    c.rect((470, 760, 510, 772), (30, 40, 60))
    c.poly([(1100, 1000), (1330, 1000), (1300, 1040), (1130, 1040)], (150, 60, 40))
    c.line([(1215, 1000), (1215, 700)], (60, 50, 40), 5)
    c.poly([(1220, 710), (1220, 990), (1360, 990)], (250, 248, 240))
    c.poly([(1210, 740), (1210, 990), (1110, 990)], (240, 236, 226))
    c.rect((1215, 690, 1250, 710), (40, 90, 200))
    c.rect((1215, 697, 1250, 703), (250, 210, 40))
    return postcard(c.final(0, seed), "Stockholm  —  Le port et la vieille ville", seed)


def onion(c, cx, base, w, h, col1, col2, stripes=True):
    """An onion dome with a gilded cross."""
    pts = []
    for i in range(41):
        t = i / 40
        if t < 0.3:
            g = 0.62 + 0.38 * math.sin(math.pi / 2 * t / 0.3)
        else:
            u = (t - 0.3) / 0.7
            g = math.cos(math.pi / 2 * u) ** 1.8
        pts.append((cx - w / 2 * g, base - t * h))
    pts += [(2 * cx - x, y) for x, y in reversed(pts)]
    c.poly(pts, col1)
    if stripes:
        for k in range(-3, 4):
            s = []
            for x, y in pts[:41]:
                off = (cx - x) * k / 4
                s.append((cx + off, y))
            c.line(s, col2, w * 0.06)
    c.line([(cx, base - h), (cx, base - h - w * 0.5)], (226, 186, 70), max(3, w * 0.04))
    c.line([(cx - w * 0.12, base - h - w * 0.35), (cx + w * 0.12, base - h - w * 0.35)],
           (226, 186, 70), max(3, w * 0.04))


def stpet001(seed=24):
    """Saint Petersburg: a church with coloured onion domes above a canal."""
    rng = random.Random(seed)
    W, H = 1600, 1200
    canal = 880
    c = Canvas(to_image(sky_canvas(W, H, canal, (100, 140, 200), (236, 214, 200),
                                   (70, 100, 120), (40, 64, 84))))
    puffy_clouds(c, rng, ((260, 180, 1.0), (1350, 240, 0.8)), alpha=190)
    wall, trim = (200, 120, 90), (240, 226, 200)
    # church body
    c.rect((420, 520, 1180, canal - 40), wall)
    for x in range(440, 1180, 90):
        gothic_window(c, x + 20, 600, 40, 100, trim)
        gothic_window(c, x + 28, 612, 24, 82, (60, 70, 90))
    for y in (560, 740):
        c.rect((420, y, 1180, y + 14), trim)
    for x in range(430, 1180, 30):
        c.rect((x, 520, x + 16, 540), trim)
    # central tower
    c.rect((700, 300, 900, 540), wall)
    c.poly([(690, 300), (910, 300), (800, 150)], (60, 140, 90))
    for x in range(710, 900, 40):
        c.rect((x, 330, x + 24, 420), trim)
        c.rect((x + 5, 340, x + 19, 410), (60, 70, 90))
    onion(c, 800, 160, 90, 150, (226, 186, 70), (200, 150, 40), stripes=False)
    # domes
    onion(c, 520, 540, 150, 220, (60, 150, 90), (250, 240, 220))
    c.rect((490, 500, 550, 560), wall)
    onion(c, 1080, 540, 150, 220, (60, 110, 190), (250, 240, 220))
    c.rect((1050, 500, 1110, 560), wall)
    onion(c, 640, 470, 120, 180, (210, 60, 60), (250, 220, 120))
    c.rect((615, 440, 665, 530), wall)
    onion(c, 960, 470, 120, 180, (250, 200, 60), (60, 140, 90))
    c.rect((935, 440, 985, 530), wall)
    # bell tower on the right
    c.rect((1220, 420, 1330, canal - 40), wall)
    c.rect((1220, 480, 1330, 494), trim)
    gothic_window(c, 1250, 520, 50, 120, (60, 70, 90))
    onion(c, 1275, 420, 110, 200, (226, 186, 70), (200, 150, 40), stripes=False)
    # neighbouring palaces
    c.rect((0, 600, 400, canal - 40), (236, 220, 170))
    c.rect((1340, 620, W, canal - 40), (180, 200, 180))
    for x0, x1, y0 in ((0, 400, 600), (1340, W, 620)):
        c.rect((x0, y0, x1, y0 + 16), (250, 250, 246))
        for x in np.arange(x0 + 20, x1 - 20, 56):
            c.rect((x, y0 + 50, x + 28, y0 + 110), (70, 90, 110))
            c.rect((x, y0 + 150, x + 28, y0 + 200), (70, 90, 110))
    # canal embankment with railings
    c.rect((0, canal - 40, W, canal), (150, 140, 130))
    for x in range(0, W, 24):
        c.line([(x, canal - 80), (x, canal - 40)], (40, 40, 44), 3)
    c.line([(0, canal - 80), (W, canal - 80)], (40, 40, 44), 4)
    c.line([(0, canal - 60), (W, canal - 60)], (40, 40, 44), 2)
    # reflections
    src = np.asarray(c.img.convert("RGB").resize((W, H), Image.BILINEAR)).astype(np.float32)
    hh = H - canal
    refl = src[canal - hh:canal][::-1].copy()
    for r in range(hh):
        refl[r] = np.roll(refl[r], int(math.sin(r * 0.15) * (2 + r * 0.02)), axis=0)
    water = gradient(W, hh, [(0, (60, 90, 110)), (1, (30, 50, 70))])
    k = np.linspace(0.45, 0.75, hh)[:, None, None]
    src[canal:] = refl * (1 - k) + water * k
    c = Canvas(to_image(src))
    c.poly([(200, 1080), (620, 1080), (580, 1130), (240, 1130)], (60, 40, 30))
    c.rect((300, 1040, 520, 1082), (240, 236, 226))
    c.rect((300, 1040, 520, 1050), (200, 60, 60))
    return postcard(c.final(0, seed), "Saint-Pétersbourg  —  Les coupoles de l'église", seed)


def newor001(seed=25):
    """New Orleans: a street of the French Quarter with balconies and a trumpet player."""
    rng = random.Random(seed)
    W, H = 1600, 1200
    street = 900
    c = Canvas(to_image(sky_canvas(W, H, street, (90, 160, 220), (220, 236, 246),
                                   (150, 146, 140), (110, 106, 100))))
    cols = [(232, 160, 150), (160, 200, 180), (240, 214, 140), (170, 180, 220), (236, 180, 110),
            (210, 150, 190)]
    # houses seen from the front, street going away in the middle
    x = -10
    i = 0
    while x < W:
        w = rng.uniform(260, 340)
        top = rng.uniform(160, 260)
        col = cols[i % len(cols)]
        c.rect((x, top, x + w, street), col)
        c.rect((x - 6, top - 16, x + w + 6, top + 6), shade(col, 0.8))
        for floor, y in enumerate((top + 60, top + 300, street - 230)):
            for k in range(3):
                wx = x + 30 + k * (w - 60) / 3
                ww = (w - 60) / 3 - 24
                c.rect((wx, y, wx + ww, y + 170), (50, 60, 70))
                c.rect((wx - 10, y, wx - 2, y + 170), (40, 100, 70))
                c.rect((wx + ww + 2, y, wx + ww + 10, y + 170), (40, 100, 70))
                c.pieslice((wx, y - 30, wx + ww, y + 30), 180, 360, shade(col, 0.85))
            if floor < 2:
                # wrought-iron balcony
                by = y + 180
                c.rect((x, by, x + w, by + 12), (40, 40, 44))
                c.line([(x, by - 70), (x + w, by - 70)], (40, 40, 44), 4)
                for bx in np.arange(x + 8, x + w, 16):
                    c.line([(bx, by - 70), (bx, by)], (40, 40, 44), 2)
                for bx in np.arange(x + 20, x + w, 48):
                    c.arc((bx - 16, by - 60, bx + 16, by - 20), 0, 360, (40, 40, 44), 2)
                for _ in range(5):
                    px = rng.uniform(x + 10, x + w - 10)
                    c.circle(px, by - 78, 14, (60, 140, 60))
                    c.circle(px + 6, by - 86, 6, rng.choice([(230, 60, 90), (250, 200, 60)]))
        x += w
        i += 1
    # pavement, street lamps
    c.rect((0, street, W, street + 40), (190, 184, 176))
    for lx in (180, 900, 1450):
        c.rect((lx - 6, 560, lx + 6, street + 10), (30, 30, 34))
        c.poly([(lx - 26, 520), (lx + 26, 520), (lx + 18, 570), (lx - 18, 570)], (30, 30, 34))
        c.rect((lx - 18, 528, lx + 18, 562), (250, 230, 160))
    # palm in a pot
    c.rect((1260, 820, 1330, street + 20), (170, 90, 60))
    c.line([(1295, 830), (1300, 620)], (110, 80, 50), 12)
    for a in range(0, 360, 40):
        ex = 1300 + 150 * math.cos(math.radians(a))
        ey = 620 + 80 * math.sin(math.radians(a)) + 40
        c.line([(1300, 620), ((1300 + ex) / 2, 590 + (ey - 620) * 0.3), (ex, ey)], (50, 130, 60), 14)
    # trumpet player in the street
    px, feet = 700, 1120
    sk, suit = (120, 80, 60), (50, 50, 70)
    c.rect((px - 40, feet - 230, px - 8, feet), suit)
    c.rect((px + 8, feet - 230, px + 40, feet), suit)
    c.ellipse((px - 56, feet - 16, px - 4, feet + 4), (20, 20, 20))
    c.ellipse((px + 4, feet - 16, px + 56, feet + 4), (20, 20, 20))
    c.rrect((px - 60, feet - 420, px + 60, feet - 210), 24, suit)
    c.poly([(px - 18, feet - 420), (px + 18, feet - 420), (px, feet - 360)], (250, 250, 250))
    c.poly([(px - 10, feet - 408), (px + 10, feet - 408), (px, feet - 390)], (200, 40, 40))
    c.rect((px - 14, feet - 440, px + 14, feet - 416), sk)
    c.ellipse((px - 42, feet - 520, px + 42, feet - 430), sk)
    c.rect((px - 50, feet - 526, px + 50, feet - 512), (30, 30, 30))
    c.rect((px - 34, feet - 570, px + 34, feet - 520), (30, 30, 30))
    c.line([(px - 50, feet - 400), (px - 20, feet - 330), (px + 30, feet - 480)], suit, 26)
    c.line([(px + 50, feet - 400), (px + 80, feet - 460)], suit, 26)
    c.line([(px + 20, feet - 470), (px + 190, feet - 500)], (230, 190, 70), 10)
    c.poly([(px + 170, feet - 500), (px + 230, feet - 540), (px + 240, feet - 450)], (230, 190, 70))
    # notes floating
    for k, (nx, ny) in enumerate(((980, 560), (1060, 500), (1130, 580))):
        c.circle(nx, ny, 14, (40, 40, 60))
        c.line([(nx + 12, ny), (nx + 12, ny - 60)], (40, 40, 60), 4)
        c.line([(nx + 12, ny - 60), (nx + 34, ny - 44)], (40, 40, 60), 4)
    c.rect((520, feet - 20, 620, feet + 20), (110, 60, 40))
    c.ellipse((510, feet - 34, 630, feet - 6), (150, 90, 60))
    return postcard(c.final(0, seed), "La Nouvelle-Orléans  —  Le quartier français", seed)


# ---------------------------------------------------------------------------------------------
# Texts (RTF) and database rows (SQL)
# ---------------------------------------------------------------------------------------------

def rtf_text(s):
    out = []
    for ch in s:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            out.append("\\'%02x" % ch.encode("cp1252")[0])
    return "".join(out)


def rtf(title, paragraphs):
    lines = [r"{\rtf1\ansi\ansicpg1252\deff0",
             r"{\fonttbl{\f0\froman\fcharset0 Times New Roman;}{\f1\fswiss\fcharset0 Arial;}}",
             r"{\colortbl ;\red128\green0\blue0;}",
             r"\viewkind4\uc1\pard\sa120\f1\fs28\cf1\b " + rtf_text(title) + r"\cf0\b0\par"]
    for p in paragraphs:
        lines.append(r"\f0\fs24 " + rtf_text(p) + r"\par")
    lines.append("}")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


TEXTS = {
    "texte/familber/bervik1.rtf": rtf("Coucher de soleil sur le lac", [
        "Été 1995, au bord du lac de Serre-Ponçon.",
        "Henri et Claire sont restés sur le ponton jusqu'à ce que le soleil passe "
        "derrière les montagnes. Les enfants étaient déjà rentrés au chalet, et l'eau "
        "était si calme qu'on voyait les sommets à l'envers.",
        "Claire dit que c'est la plus belle soirée de ces vacances-là.",
    ]),
    "texte/mabervik/bervik4.rtf": rtf("Les 70 ans de Marcel", [
        "Dimanche 14 juillet 1991, au bois de la Roche.",
        "Toute la famille s'est retrouvée sous le grand chêne pour fêter les soixante-dix "
        "ans de Marcel : Odette avait préparé le gâteau, Lucie les guirlandes, et Henri "
        "avait apporté le panier de cerises du jardin.",
        "Paul a soufflé les bougies avec son grand-père, et Julien a pris la photo avec le "
        "retardateur avant de courir se mettre dans le cadre.",
        "Un très beau souvenir, le dernier grand pique-nique réuni avant le départ de Julien "
        "pour ses études.",
    ]),
    "texte/classe01/stpet001.rtf": rtf("Saint-Pétersbourg", [
        "Carte envoyée par Lucie pendant son voyage en Russie, en août 1991.",
        "« Les coupoles brillent comme des bonbons au bord du canal. Nous avons marché "
        "toute la nuit : ici, en été, le soleil ne se couche presque pas ! »",
        "L'église se reflète dans l'eau du canal Griboïedov ; la carte a été postée le "
        "lendemain, avec un timbre à l'effigie d'un brise-glace.",
    ]),
}


def q(v):
    if isinstance(v, str):
        return "'" + v.replace("'", "''") + "'"
    if isinstance(v, float):
        return repr(v)
    return str(v)


def insert(table, row):
    cols = ", ".join(row.keys())
    vals = ", ".join(q(v) for v in row.values())
    return "INSERT INTO %s (%s) VALUES (%s);" % (table, cols, vals)


# binder, file, year, place, event, persons, text
PHOTOS = [
    ("familber", "bervik1", bervik1, 1995, "Lac de Serre-Ponçon", "Vacances d'été",
     "Henri,Claire", 1),
    ("familber", "bervik3", bervik3, 1987, "Saint-Genis-Laval", "La maison de famille",
     "Marcel,Odette", 0),
    ("mabervik", "bervik2", bervik2, 1990, "Biarritz", "Vacances à la mer",
     "Julien,Camille,Paul", 0),
    ("mabervik", "bervik4", bervik4, 1991, "Bois de la Roche", "Les 70 ans de Marcel",
     "Marcel,Odette,Henri,Claire,Lucie,Julien,Camille,Paul", 1),
]

# binder, file, year (None = unknown), country, place, detail, text
CARDS = [
    ("classe01", "bour001", bour001, 1958, "France", "Bourges", "Cathédrale Saint-Étienne", 0),
    ("classe01", "cour001", cour001, None, "France", "Courchevel", "Les pistes et les chalets", 0),
    ("classe01", "stock001", stock001, 1974, "Suède", "Stockholm", "Le port et la vieille ville",
     0),
    ("classe01", "stpet001", stpet001, 1991, "Russie", "Saint-Pétersbourg",
     "Les coupoles de l'église", 1),
    ("classe02", "newor001", newor001, 1983, "États-Unis", "La Nouvelle-Orléans",
     "Le quartier français", 0),
]
FIRST_YEAR = 1900     # lowest value of the year slider: the year is unknown
VERSION = 1.01


def card_ranks():
    """Rank of each card within its country, counted in country then place order."""
    ranks, prev, n = {}, None, 0
    for card in sorted(CARDS, key=lambda r: (r[4], r[5])):
        n = n + 1 if card[4] == prev else 1
        prev = card[4]
        ranks[card[1]] = n
    return ranks


def save_jpeg(img, path, quality=QUALITY):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "JPEG", quality=quality, optimize=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data")
    out = os.path.normpath(out)

    head = "-- Rows of the demonstration album %s, written by scripts/demo/make_demo.py.\n" \
           "-- Run after the tables of the template are created.\n"
    sql = [head % '"LA FAMILLE BERVIK" (template toto)']
    for binder, name, fn, year, place, event, persons, text in PHOTOS:
        img = fn()
        save_jpeg(img, os.path.join(out, "photos", binder, name + ".jpg"))
        w, h = img.size
        sql.append(insert("photos", dict(
            repertoire=binder, fichier=name, annee=year, lieu=place, evenement=event,
            personnages=persons, pixels="%dx%d" % (w, h), memoire=w * h * 3, color=1,
            type="photo", typephoto=1, cdromid=VERSION, texte=text, audio=0)))
        print("photos/%s/%s.jpg %dx%d" % (binder, name, w, h))
    sql.append("")
    for i, p in enumerate(FAMILY):
        img = identity(p, 100 + i)
        save_jpeg(img, os.path.join(out, "identite", identity_name(p) + ".jpg"), quality=90)
        sql.append(insert("personnages", dict(
            personnage=p["key"], nom="BERVIK", prenom=p["prenom"], naissance=p["naissance"],
            deces=p["deces"], parents=p["parents"], conjoints=p["conjoints"],
            enfants=p["enfants"], fratrie=p["fratrie"], photo=identity_name(p), voix="/")))
        print("identite/%s.jpg" % identity_name(p))
    write(os.path.join(out, "sql", "demo_toto.sql"), "\n".join(sql) + "\n")

    ranks = card_ranks()
    sql = [head % '"DU MONDE" (template testcart)']
    for binder, name, fn, year, country, place, detail, text in CARDS:
        img = fn()
        save_jpeg(img, os.path.join(out, "photos", binder, name + ".jpg"))
        w, h = img.size
        sql.append(insert("photos", dict(
            repertoire=binder, fichier=name, annee=year or FIRST_YEAR,
            inconnu=1 if year is None else 0, pays=country, lieu=place, detail=detail,
            ordre=ranks[name], pixels="%dx%d" % (w, h), memoire=w * h * 3, color=1,
            cdromid=VERSION, texte=text)))
        print("photos/%s/%s.jpg %dx%d" % (binder, name, w, h))
    write(os.path.join(out, "sql", "demo_testcart.sql"), "\n".join(sql) + "\n")

    for rel, data in TEXTS.items():
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print(rel)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print(os.path.join(os.path.basename(os.path.dirname(path)), os.path.basename(path)))


if __name__ == "__main__":
    main()
