#!/usr/bin/env python3
"""Compose a preview picture of a small room from the painted sprite sheets.

    tools/roompreview.py [--assets build/assets] [--set arcade] [--scale 4] [--room NAME]
                         [--crop ROW COL ROWS COLS] [--floors-apart] -o out.png
    tools/roompreview.py --sheet "arcade/items" [--scale 6] -o out.png

The room is drawn the way the game lays out a level: floors, then the wall shadows (placed by the
same neighbour rules the game uses for wall tiles 1..17, and the fixed shadows of breakable walls),
walls, breakable walls, the wall's own shading pieces (33, 34), doors and items. It is an artist's
check that wall pieces join, shadows fall to the north-east and join, and items read on the floor.
--sheet shows one sheet's sprites enlarged on a checkerboard, with a gap between them.

Plain Python 3 (zlib and struct only); reads and writes 8-bit RGBA PNG files.
"""

import argparse
import os
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

# ---------------------------------------------------------------------------------------------
# PNG reading and writing


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError(path + ": only 8-bit RGB/RGBA, non-interlaced PNG files are read")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    pixels = bytearray(width * height * 4)
    prev = bytearray(stride)
    at = 0
    for y in range(height):
        filt = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        for x in range(width):
            o = (y * width + x) * 4
            s = x * channels
            pixels[o:o + 3] = line[s:s + 3]
            pixels[o + 3] = line[s + 3] if channels == 4 else 255
        prev = line
    return Image(width, height, pixels)


def write_png(path, image):
    rows = bytearray()
    for y in range(image.height):
        rows.append(0)
        rows += image.pixels[y * image.width * 4:(y + 1) * image.width * 4]

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Image:
    def __init__(self, width, height, pixels=None, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = pixels if pixels is not None else bytearray(bytes(fill) * (width * height))

    def blend(self, x, y, rgba):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = rgba
        if a == 0:
            return
        o = (y * self.width + x) * 4
        if a == 255:
            self.pixels[o:o + 4] = bytes((r, g, b, 255))
            return
        k = a / 255.0
        for i, v in enumerate((r, g, b)):
            self.pixels[o + i] = int(round(v * k + self.pixels[o + i] * (1 - k)))
        self.pixels[o + 3] = max(self.pixels[o + 3], a)

    def get(self, x, y):
        o = (y * self.width + x) * 4
        return tuple(self.pixels[o:o + 4])

    def scaled(self, k):
        out = Image(self.width * k, self.height * k)
        for y in range(out.height):
            src = (y // k) * self.width * 4
            line = bytearray()
            for x in range(self.width):
                line += self.pixels[src + x * 4:src + x * 4 + 4] * k
            out.pixels[y * out.width * 4:(y + 1) * out.width * 4] = line
        return out


# ---------------------------------------------------------------------------------------------
# Sheets


class Sheet:
    def __init__(self, assets, name):
        base = os.path.join(assets, "Sprite Sheets", name)
        self.name = name
        self.image = read_png(base + ".png")
        self.sprites = {}
        self.order = []
        for node in ET.parse(base + ".atlas").getroot():
            s = {k: node.get(k) for k in ("name", "x", "y", "w", "h", "px", "py")}
            s = {"name": s["name"], "x": int(s["x"]), "y": int(s["y"]), "w": int(s["w"]), "h": int(s["h"]),
                 "px": float(s["px"]), "py": float(s["py"])}
            self.sprites[s["name"]] = s
            self.order.append(s["name"])

    def draw(self, target, name, cx, cy):
        """Draws sprite `name` with its pivot on target pixel (cx, cy) (cx, cy = the cell centre)."""
        s = self.sprites.get(name)
        if s is None:
            return False
        left = int(round(cx - s["px"] * s["w"]))
        top = int(round(cy - (1 - s["py"]) * s["h"]))
        for y in range(s["h"]):
            for x in range(s["w"]):
                target.blend(left + x, top + y, self.image.get(s["x"] + x, s["y"] + y))
        return True


# ---------------------------------------------------------------------------------------------
# Rooms. '#' wall, '=' the alternative horizontal wall (17, built as 6 like the game does),
# 'B' breakable wall, 'D' door, ' ' or '.' floor, other letters items (ITEM_CODES).

ITEM_CODES = {
    "X": 1, "6": 2, "4": 3, "8": 4, "c": 5, "k": 6, "m": 7, "h": 8, "b": 9, "a": 10, "p": 11, "t": 12,
    "T": 13, "u": 19, "o": 20, "@": 21,
    "g": 22, "G": 23, "Q": 24, "r": 25, "R": 26, "S": 27, "f": 28, "F": 29, "E": 30,
    "s": 31, "Z": 32, "W": 33, "l": 34, "L": 35, "N": 36,
    "1": 40, "2": 41, "3": 42, "5": 43, "7": 44, "9": 45,
}

ROOMS = {
    "hall": [
        "###############",
        "#...c..#......#",
        "#.@....#..g.B.#",
        "#...#..#..G.B.#",
        "#......#....B.#",
        "#.BBB..###DDD##",
        "#.k.#.......D.#",
        "#...#..B.B..D.#",
        "#.h.#.....u.o.#",
        "###############",
    ],
    "junctions": [
        "###############",
        "#..#...#....#.#",
        "#..#.#.#.##.#.#",
        "#.##.#.......##",
        "#....####.#...#",
        "#.#..#..#.###.#",
        "#.#.....#...#.#",
        "#.######.##.#.#",
        "#......#......#",
        "###############",
    ],
    "cross": [
        "###########",
        "#.........#",
        "#.#..#..#.#",
        "#....#....#",
        "#.#######.#",
        "#....#....#",
        "#.#..#..B.#",
        "#...BBB...#",
        "#####.#####",
    ],
    "items": [
        "################",
        "#X.6.4.8.c.k.m.#",
        "#..............#",
        "#h.b.a.p.t.T.u.#",
        "#..............#",
        "#o.@.g.G.Q.r.R.#",
        "#..............#",
        "#S.f.F.E.s.Z.W.#",
        "#..............#",
        "#l.L.N.1.2.3.5.#",
        "#..............#",
        "#7.9.B.BB.D.DD.#",
        "#.......B...D..#",
        "################",
    ],
}


def build(room):
    h, w = len(room), max(len(r) for r in room)
    grid = [r.ljust(w, ".") for r in room]

    def at(r, c):
        return grid[r][c] if 0 <= r < h and 0 <= c < w else None

    walls = [[0] * w for _ in range(h)]
    breakable = [[0] * w for _ in range(h)]
    doors = [[0] * w for _ in range(h)]
    items = [[0] * w for _ in range(h)]
    shapes = {  # (N, E, S, W) -> wall tile
        (0, 1, 1, 0): 1, (0, 0, 1, 1): 2, (1, 1, 0, 0): 3, (1, 0, 0, 1): 4, (1, 0, 1, 0): 5,
        (0, 1, 0, 1): 6, (0, 1, 0, 0): 7, (0, 0, 0, 1): 8, (1, 1, 0, 1): 9, (0, 1, 1, 1): 10,
        (1, 0, 0, 0): 11, (0, 0, 1, 0): 12, (1, 1, 1, 0): 13, (1, 0, 1, 1): 14, (0, 0, 0, 0): 15,
        (1, 1, 1, 1): 16,
    }
    for r in range(h):
        for c in range(w):
            ch = grid[r][c]
            if ch in "#=":
                arms = tuple(int(at(r + dr, c + dc) in ("#", "=")) for dr, dc in ((-1, 0), (0, 1), (1, 0), (0, -1)))
                walls[r][c] = 6 if ch == "=" else shapes[arms]
            elif ch == "B":
                up, down = at(r - 1, c) == "B", at(r + 1, c) == "B"
                left, right = at(r, c - 1) == "B", at(r, c + 1) == "B"
                if up or down:
                    breakable[r][c] = 53 if up and down else (11 if up else 12)
                elif left or right:
                    breakable[r][c] = 54 if left and right else (56 if left else 55)
                else:
                    breakable[r][c] = 63
            elif ch == "D":
                horiz = at(r, c - 1) in ("D", "#") or at(r, c + 1) in ("D", "#")
                vert = at(r - 1, c) in ("D", "#") or at(r + 1, c) in ("D", "#")
                side = at(r, c - 1) == "D" or at(r, c + 1) == "D"
                upd = at(r - 1, c) == "D" or at(r + 1, c) == "D"
                doors[r][c] = 16 if side and upd else (14 if side or (horiz and not vert) else 15)
            elif ch in ITEM_CODES:
                items[r][c] = ITEM_CODES[ch]
    return w, h, walls, breakable, doors, items


def wall_shadows(walls, w, h, floors_apart=False):
    """(row, column, piece) for every shadow piece of the plain walls, by the game's rules."""
    out = []

    def T(r, c):
        return walls[r][c] if 0 <= r < h and 0 <= c < w and walls[r][c] else None

    def empty(r, c):
        # With the floors on the wall layer (walls and floors share a tileset) no cell of the room is an
        # empty cell text there; with the floors on a layer of their own, every floor cell is one.
        return floors_apart and 0 <= r < h and 0 <= c < w and not walls[r][c]

    for r in range(h):
        for c in range(w):
            t = walls[r][c]
            if not t:
                continue
            N, S, L, NE, SW = T(r - 1, c), T(r + 1, c), T(r, c - 1), T(r - 1, c + 1), T(r + 1, c - 1)
            add = lambda piece, dx, dy: out.append((r - dy, c + dx, piece))

            def north():
                if r >= 1 and not empty(r - 1, c):
                    add(5, 0, 1)

            def east():
                if c < w - 1:
                    add(7, 1, 0)

            def sixteen():
                if NE is None:
                    add(8, 1, 1)

            if t == 17:
                t = 6
            if t == 1:
                if SW == 1:
                    add(34, 0, 0)
                if r >= 1 and not empty(r, c - 1):
                    add(2, 0, 1)
            elif t == 2:
                if S == 3:
                    if L in (3, 9):
                        add(3, 1, 1)
                    else:
                        add(5, 0, 1); add(3, 1, 1)
                elif S == 9:
                    if L == 1:
                        add(5, 0, 1); add(3, 1, 1)
                    else:
                        add(3, 1, 1)
                elif S == 13:
                    if L == 6:
                        add(5, 0, 1); add(3, 1, 1)
                    else:
                        add(3, 1, 1)
                elif S == 16:
                    if L == 10:
                        add(5, 0, 1); add(3, 1, 1)
                    else:
                        add(3, 1, 1)
                else:
                    if L in (3, 9, 13, 16):
                        add(3, 1, 1); add(7, 1, 0)
                    elif r >= 1 and not empty(r - 1, c):
                        add(5, 0, 1); add(3, 1, 1); add(7, 1, 0)
            elif t == 3:
                if N not in (1, 3, 4, 6, 7, 8, 9, 10, 11, 13, 15, 16):
                    add(8, 1, 1)
            elif t == 4:
                if L in (1, 10, 13, 16):
                    add(33, 0, 0)
                if c < w - 1:
                    add(4, 1, 0)
            elif t == 5:
                if S in (3, 13):
                    pass
                elif S in (9, 16):
                    add(34, 0, 0)
                elif S in (4, 14):
                    add(34, 0, 0); east()
                else:
                    east()
            elif t == 6:
                if L in (3, 9):
                    pass
                elif L in (13, 16):
                    add(33, 0, 0)
                elif L in (1, 10):
                    add(33, 0, 0); north()
                else:
                    north()
            elif t == 7:
                add(2, 0, 1)
            elif t == 8:
                if L in (13, 16):
                    add(33, 0, 0); add(3, 1, 1); add(4, 1, 0)
                elif L == 3:
                    add(3, 1, 1); add(4, 1, 0)
                elif L == 1:
                    add(33, 0, 0); add(5, 0, 1); add(3, 1, 1); add(4, 1, 0)
                else:
                    add(5, 0, 1); add(3, 1, 1); add(4, 1, 0)
            elif t == 9:
                if L in (1, 10, 13, 16):
                    add(33, 0, 0)
                sixteen()
            elif t == 10:
                if L not in (3, 9, 13, 16) and r >= 1:
                    add(5, 0, 1)
            elif t == 11:
                add(4, 1, 0)
            elif t == 12:
                if S == 13:
                    pass
                elif S in (3, 9, 16):
                    add(34, 0, 0); add(2, 0, 1); add(3, 1, 1)
                elif S == 14:
                    add(34, 0, 0); add(2, 0, 1); add(3, 1, 1); add(7, 1, 0)
                else:
                    add(2, 0, 1); add(3, 1, 1); add(7, 1, 0)
            elif t == 13:
                if S in (14, 16):
                    add(34, 0, 0)
                if not (N in (1, 3, 4, 6, 7, 8, 9, 10, 11, 13, 15, 16) or empty(r - 1, c + 1)):
                    add(8, 1, 1)
            elif t == 14:
                if S not in (3, 16):
                    east()
            elif t == 15:
                add(2, 0, 1); add(3, 1, 1); add(4, 1, 0)
            elif t == 16:
                sixteen()
    return out


BREAKABLE_SHADOWS = {53: [(7, 1, 0)], 54: [(5, 0, 1)], 55: [(2, 0, 1)],
                     56: [(5, 0, 1), (3, 1, 1), (4, 1, 0)], 63: [(2, 0, 1), (3, 1, 1), (4, 1, 0)]}


def compose_room(assets, level_set, room, floors_apart=False, tile=16):
    w, h, walls, breakable, doors, items = build(room)
    sheets = {}
    for key, name in (("walls", level_set + "/walls"), ("breakable", level_set + "/breakable"),
                      ("items", level_set + "/items"), ("shadows", "shadows")):
        try:
            sheets[key] = Sheet(assets, name)
        except OSError:
            print("no sheet " + name, file=sys.stderr)
    img = Image(w * tile, h * tile, fill=(0, 0, 0, 255))
    centre = lambda r, c: (c * tile + tile // 2, r * tile + tile // 2)
    missing = set()

    def draw(sheet, name, r, c):
        if not (0 <= r < h and 0 <= c < w):
            return
        if sheet not in sheets or not sheets[sheet].draw(img, name, *centre(r, c)):
            missing.add(sheet + ":" + name)

    for r in range(h):
        for c in range(w):
            # Mostly plain floor, a scatter of the three variants.
            v = (r * 7 + c * 13 + (r * c) % 5) % 11
            draw("walls", "Cell" + str({3: 21, 7: 22, 9: 23}.get(v, 20)), r, c)
    shadows = wall_shadows(walls, w, h, floors_apart)
    for r in range(h):
        for c in range(w):
            t = breakable[r][c]
            if t and r >= 1 and c < w - 1:
                for piece, dx, dy in BREAKABLE_SHADOWS.get(t, []):
                    shadows.append((r - dy, c + dx, piece))
    for r, c, piece in shadows:
        if piece not in (33, 34):
            draw("shadows", "Cell" + str(piece), r, c)
    for r in range(h):
        for c in range(w):
            if walls[r][c]:
                draw("walls", "Cell" + str(walls[r][c]), r, c)
            if breakable[r][c]:
                draw("breakable", "Cell" + str(breakable[r][c]), r, c)
    for r, c, piece in shadows:
        if piece in (33, 34):
            draw("shadows", "Cell" + str(piece), r, c)
    for r in range(h):
        for c in range(w):
            if doors[r][c]:
                draw("items", "Cell" + str(doors[r][c]), r, c)
            if items[r][c]:
                draw("items", "Cell" + str(items[r][c]), r, c)
    for m in sorted(missing):
        print("missing sprite " + m, file=sys.stderr)
    return img


def compose_sheet(assets, name, gap=2):
    sheet = Sheet(assets, name)
    cw = max(s["w"] for s in sheet.sprites.values())
    ch = max(s["h"] for s in sheet.sprites.values())
    cols = max(1, min(len(sheet.order), 8))
    rows = (len(sheet.order) + cols - 1) // cols
    img = Image(cols * (cw + gap) + gap, rows * (ch + gap) + gap, fill=(40, 40, 48, 255))
    for i, n in enumerate(sheet.order):
        s = sheet.sprites[n]
        x0, y0 = gap + (i % cols) * (cw + gap), gap + (i // cols) * (ch + gap)
        for y in range(ch):
            for x in range(cw):
                checker = (90, 90, 100, 255) if ((x // 4 + y // 4) % 2) else (70, 70, 80, 255)
                img.blend(x0 + x, y0 + y, checker)
        for y in range(s["h"]):
            for x in range(s["w"]):
                img.blend(x0 + x, y0 + y, sheet.image.get(s["x"] + x, s["y"] + y))
    print("  ".join(sheet.order))
    return img


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", default="build/assets")
    ap.add_argument("--set", default="arcade", help="arcade, zxspectrum or custom")
    ap.add_argument("--room", default="hall", choices=sorted(ROOMS))
    ap.add_argument("--sheet", help="show one sheet instead of a room, e.g. arcade/items")
    ap.add_argument("--scale", type=int, default=4)
    ap.add_argument("--floors-apart", action="store_true",
                    help="the floors lie on a layer of their own, the wall layer holds empty cells there")
    ap.add_argument("--crop", type=int, nargs=4, metavar=("ROW", "COL", "ROWS", "COLS"),
                    help="show only this block of cells of the room")
    ap.add_argument("-o", "--output", required=True)
    args = ap.parse_args()
    if args.sheet:
        img = compose_sheet(args.assets, args.sheet)
    else:
        img = compose_room(args.assets, args.set, ROOMS[args.room], args.floors_apart)
        if args.crop:
            r0, c0, nr, nc = args.crop
            part = Image(nc * 16, nr * 16)
            for y in range(part.height):
                for x in range(part.width):
                    sx, sy = c0 * 16 + x, r0 * 16 + y
                    if sx < img.width and sy < img.height:
                        part.blend(x, y, img.get(sx, sy))
            img = part
    write_png(args.output, img.scaled(args.scale) if args.scale > 1 else img)


if __name__ == "__main__":
    main()
