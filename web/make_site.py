#!/usr/bin/env python3
"""Lays out the game's site beside the compiled program: the page and its manifest, the icons
(drawn here: a stack of letter boxes with a diamond on top), and the service worker. The build's
version, a digest of every file, changes whenever one of them does: the page asks for the program's
files under it and keeps them offline in a cache named by it, with the list of files written in here.

usage: make_site.py PAGE_DIR SITE_DIR   (SITE_DIR already holds spellrace.js, .wasm and .data)
"""
import hashlib
import json
import os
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


def icon_colour(x, y, content, full_bleed):
    """The colour at (x, y) in unit coordinates; `content` is the share of the icon the drawing fills."""
    if not full_bleed and not rounded(x, y, 0.0, 0.0, 1.0, 1.0, 0.18):
        return None
    # Drawing coordinates: the centred square of side `content`.
    u = (x - 0.5) / content + 0.5
    v = (y - 0.5) / content + 0.5
    # The diamond on top.
    dx, dy = abs(u - 0.5), v - 0.2
    if dx / 0.13 + abs(dy) / 0.11 <= 1.0:
        return DIAMOND if dx / 0.13 + abs(dy) / 0.11 <= 0.8 else DIAMOND_EDGE
    # Three letter boxes, the newest at the bottom, each a little offset like a swaying stack.
    for i, shift in enumerate((-0.03, 0.025, -0.01)):
        top = 0.33 + i * 0.21
        x0, x1 = 0.3 + shift, 0.7 + shift
        if rounded(u, v, x0, top, x1, top + 0.2, 0.03):
            inner = rounded(u, v, x0 + 0.025, top + 0.025, x1 - 0.025, top + 0.175, 0.02)
            if not inner:
                return BOX_EDGE
            # A T in each box: the game's letters, drawn without a font.
            lx, ly = u - (x0 + x1) / 2, v - (top + 0.1)
            if -0.06 <= ly <= -0.035 and abs(lx) < 0.06 or abs(lx) < 0.013 and -0.06 <= ly <= 0.06:
                return LETTER
            return BOX
    return BLUE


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
    icons = {"icon-192.png": (192, 0.9, False), "icon-512.png": (512, 0.9, False),
             "icon-maskable-512.png": (512, 0.7, True)}
    me = os.path.getmtime(__file__)
    for name, (size, content, bleed) in icons.items():
        path = os.path.join(site, name)
        if not os.path.exists(path) or os.path.getmtime(path) < me:
            draw_icon(path, size, content, bleed)

    with open(os.path.join(page, "index.html")) as f:
        index = f.read()
    with open(os.path.join(page, "sw.js")) as f:
        worker = f.read()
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
