#!/usr/bin/env python3
"""Lays out the game's site beside the compiled program: the page and its manifest, the icons
(drawn here: a stack of letter boxes with a diamond on top; the page's splash draws the same in SVG),
and the service worker. The build's
version, a digest of every file, changes whenever one of them does: the page asks for the program's
files under it and keeps them offline in a cache named by it, with the list of files written in here.

usage: make_site.py PAGE_DIR SITE_DIR   (SITE_DIR already holds spellrace.js, .wasm and .data)
"""
import hashlib
import json
import os
import re
import struct
import subprocess
import sys
import zlib

BLUE = (42, 111, 219)
BOX = (255, 210, 63)
BOX_EDGE = (214, 140, 20)
LETTER = (120, 70, 10)
DIAMOND = (80, 230, 255)
DIAMOND_EDGE = (255, 255, 255)

PROGRAM = ["spellrace.js", "spellrace.wasm", "spellrace.data"]
ICON_CONTENT = 0.9  # the share of the icon (and of the splash) the drawing fills


def png(path, size, pixels):
    """Writes size × size RGB pixels (rows of (r, g, b)) as a PNG file, made as small as it can be
    without changing a pixel (zopflipng: the icons are part of every first visit's download)."""
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))
    subprocess.run(["zopflipng", "-y", path, path], check=True, stdout=subprocess.DEVNULL)


def rounded(x, y, x0, y0, x1, y1, r):
    """Whether (x, y) is inside the rectangle [x0, x1] × [y0, y1] with corners of radius r."""
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


# The drawing, in unit coordinates of the square it fills: a diamond over three letter boxes, each box
# with a T in it (the game's letters, drawn without a font).
CORNER = 0.18                  # of the icon's rounded square
DIAMOND_CENTRE = (0.5, 0.2)
DIAMOND_HALF = (0.13, 0.11)    # half its width and height
DIAMOND_INNER = 0.8            # the share of it inside its white edge
BOX_SIZE = (0.4, 0.2)
BOX_CORNER, BOX_RIM, BOX_INNER_CORNER = 0.03, 0.025, 0.02
T_BAR = (0.06, 0.025)          # half its width, its height, at the top of the T
T_STEM = (0.013, 0.06)         # half its width, half its height, both about the box's centre


def boxes():
    """The letter boxes' rectangles (x0, y0, x1, y1), the newest at the bottom, each a little offset
    like a swaying stack."""
    for i, shift in enumerate((-0.03, 0.025, -0.01)):
        top = 0.33 + i * 0.21
        yield 0.3 + shift, top, 0.3 + shift + BOX_SIZE[0], top + BOX_SIZE[1]


def icon_colour(x, y, content, full_bleed):
    """The colour at (x, y) in unit coordinates; `content` is the share of the icon the drawing fills."""
    if not full_bleed and not rounded(x, y, 0.0, 0.0, 1.0, 1.0, CORNER):
        return None
    # Drawing coordinates: the centred square of side `content`.
    u = (x - 0.5) / content + 0.5
    v = (y - 0.5) / content + 0.5
    dx, dy = abs(u - DIAMOND_CENTRE[0]), v - DIAMOND_CENTRE[1]
    diamond = dx / DIAMOND_HALF[0] + abs(dy) / DIAMOND_HALF[1]
    if diamond <= 1.0:
        return DIAMOND if diamond <= DIAMOND_INNER else DIAMOND_EDGE
    for x0, y0, x1, y1 in boxes():
        if rounded(u, v, x0, y0, x1, y1, BOX_CORNER):
            if not rounded(u, v, x0 + BOX_RIM, y0 + BOX_RIM, x1 - BOX_RIM, y1 - BOX_RIM, BOX_INNER_CORNER):
                return BOX_EDGE
            lx, ly = u - (x0 + x1) / 2, v - (y0 + y1) / 2
            bar = -T_STEM[1] <= ly <= -T_STEM[1] + T_BAR[1] and abs(lx) < T_BAR[0]
            if bar or abs(lx) < T_STEM[0] and abs(ly) <= T_STEM[1]:
                return LETTER
            return BOX
    return BLUE


def splash_svg(content):
    """The icon as inline SVG, for the page's splash: drawn with the page's first paint, with no
    request of its own (the icon's file would arrive a round trip later). Outside its rounded square
    it is clear, over the page's own blue."""
    def n(v):
        """`v` as short as it can be written: 0.0500 is .05."""
        return re.sub(r"^(-?)0\.", r"\1.", ("%.4f" % v).rstrip("0").rstrip(".")) or "0"

    def colour(c):
        text = "%02x%02x%02x" % c
        return "#" + (text[::2] if text[::2] == text[1::2] else text)

    def rect(x0, y0, x1, y1, r, c):
        place = "".join(' %s="%s"' % (k, n(v)) for k, v in (("x", x0), ("y", y0)) if v)
        return '<rect%s width="%s" height="%s"%s fill="%s"/>' % (
            place, n(x1 - x0), n(y1 - y0), ' rx="%s"' % n(r) if r else "", colour(c))

    def diamond(scale, c):
        (cx, cy), (hx, hy) = DIAMOND_CENTRE, (DIAMOND_HALF[0] * scale, DIAMOND_HALF[1] * scale)
        return '<path d="M%s %sL%s %sL%s %sL%s %sZ" fill="%s"/>' % (
            n(cx - hx), n(cy), n(cx), n(cy - hy), n(cx + hx), n(cy), n(cx), n(cy + hy), colour(c))

    parts = [rect(0, 0, 1, 1, CORNER, BLUE), '<g transform="translate(%s %s) scale(%s)">' % (
        n((1 - content) / 2), n((1 - content) / 2), n(content)), diamond(1, DIAMOND_EDGE), diamond(DIAMOND_INNER, DIAMOND)]
    for x0, y0, x1, y1 in boxes():
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        parts += [rect(x0, y0, x1, y1, BOX_CORNER, BOX_EDGE),
                  rect(x0 + BOX_RIM, y0 + BOX_RIM, x1 - BOX_RIM, y1 - BOX_RIM, BOX_INNER_CORNER, BOX),
                  rect(cx - T_BAR[0], cy - T_STEM[1], cx + T_BAR[0], cy - T_STEM[1] + T_BAR[1], 0, LETTER),
                  rect(cx - T_STEM[0], cy - T_STEM[1], cx + T_STEM[0], cy + T_STEM[1], 0, LETTER)]
    return ('<svg id="splash" viewBox="0 0 1 1" width="128" height="128" aria-hidden="true">'
            + "".join(parts) + "</g></svg>")


def draw_icon(path, size, content, full_bleed):
    samples = 3  # per axis, for smooth edges
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = icon_colour((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size,
                                    content, full_bleed) or (255, 255, 255)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            n = samples * samples
            row.append((acc[0] // n, acc[1] // n, acc[2] // n))
        rows.append(row)
    png(path, size, rows)


def main():
    page, site = sys.argv[1], sys.argv[2]
    os.makedirs(site, exist_ok=True)
    with open(os.path.join(page, "manifest.webmanifest")) as f:
        write_if_changed(os.path.join(site, "manifest.webmanifest"), f.read())
    icons = {"icon-192.png": (192, ICON_CONTENT, False), "icon-512.png": (512, ICON_CONTENT, False),
             "icon-maskable-512.png": (512, 0.7, True)}
    me = os.path.getmtime(__file__)
    for name, (size, content, bleed) in icons.items():
        path = os.path.join(site, name)
        if not os.path.exists(path) or os.path.getmtime(path) < me:
            draw_icon(path, size, content, bleed)

    with open(os.path.join(page, "index.html")) as f:
        index = compact(f.read()).replace("@SPLASH@", splash_svg(ICON_CONTENT))
    with open(os.path.join(page, "sw.js")) as f:
        worker = compact(f.read())
    stable = ["manifest.webmanifest"] + list(icons)
    digest = hashlib.sha256()
    for name, text in (("index.html", index.encode()), ("sw.js", worker.encode())):
        digest.update(name.encode() + b"\0" + text)
    for name in stable + PROGRAM:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    version = digest.hexdigest()[:16]

    index = (index.replace("@VERSION@", version).replace("@PROGRAM@", json.dumps(PROGRAM))
             .replace("@PAGE@", json.dumps(["./"] + stable)))
    write_if_changed(os.path.join(site, "index.html"), index)
    write_if_changed(os.path.join(site, "sw.js"), worker)


def compact(text):
    """The page's or the worker's text as it is sent: without the indentation and the lines that
    hold only a comment (// in a script, /* */ in the style sheet), which are for its readers (every
    first visit downloads both). Each remaining line is kept whole, so no code changes: the sources
    hold no string or template that spans lines."""
    kept = []
    for line in text.split("\n"):
        line = line.strip()
        if line.startswith("//") or (line.startswith("/*") and line.endswith("*/")):
            continue
        if line:
            kept.append(line)
    return "\n".join(kept) + "\n"


def write_if_changed(path, text):
    """Writes `text` to `path` unless it holds it already (its time then stays that of the build that
    made it, and so does the browser's copy)."""
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
