#!/usr/bin/env python3
"""Contact sheets of painted sprite sheets, to look at the art at a large scale.

    tools/sheetpreview.py SHEET.atlas OUT.png [--scale N] [--floor #30353d] [--labels]
                          [--title TEXT] [--slot N] [--preset NAME] [ROW...]

Each ROW lists the cells of one preview row: comma-separated cell numbers or ranges
("0-5,48-53"); an empty entry or "_" leaves a gap. Every sprite is drawn at its own size,
centred in a square slot as large as the largest sprite shown (or --slot), on the floor colour (the
dark slate of the Arcade floor by default). With --labels each slot carries its cell number.
A row written "=TEXT" is a heading line instead.

Presets lay out the shared numbering of the character sheets (ROWs given as well follow them):
  heroes   "characteranimations": each hero by facing (N .. NW), walk A, B, C, idle, attack A, B
  walk     "characteranimations": the four heroes' walk cycles (A, C, B, C) side by side, by facing
  effects  "characteranimations": shots, exits, explosions and the lobbed rock
  monsters "monsters": each kind by level, the eight facings with their two frames; grunt hits

Reads the PNG the sprite painter writes (8-bit RGBA, not interlaced) with nothing but the
standard library; writes an RGB PNG.
"""
import argparse
import re
import struct
import sys
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path


def read_png(path):
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 6 or interlace:
                sys.exit(f"{path}: only 8-bit RGBA without interlacing is read")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y][x])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    out += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(out)


# 3 x 5 digits and capitals for labels and headings.
FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", "A": "010101111101101", "B": "110101110101110",
    "C": "011100100100011", "D": "110101101101110", "E": "111100110100111", "F": "111100110100100",
    "G": "011100101101011", "H": "101101111101101", "I": "111010010010111", "J": "001001001101010",
    "K": "101101110101101", "L": "100100100100111", "M": "101111111101101", "N": "101111111111101",
    "O": "010101101101010", "P": "110101110100100", "Q": "010101101110011", "R": "110101110101101",
    "S": "011100010001110", "T": "111010010010010", "U": "101101101101111", "V": "101101101101010",
    "W": "101101111111101", "X": "101101010101101", "Y": "101101010010010", "Z": "111001010100111",
    " ": "000000000000000", "-": "000000111000000", "/": "001001010100100", ":": "000010000010000",
    "+": "000010111010000", "(": "010100100100010", ")": "010001001001010", ".": "000000000000010",
}


def draw_text(pixels, x, y, text, colour, size):
    for ch in text.upper():
        glyph = FONT.get(ch, FONT[" "])
        for i, bit in enumerate(glyph):
            if bit == "1":
                for dy in range(size):
                    for dx in range(size):
                        px, py = x + (i % 3) * size + dx, y + (i // 3) * size + dy
                        if 0 <= py < len(pixels) and 0 <= px < len(pixels[0]):
                            pixels[py][px] = colour
        x += 4 * size


def parse_row(text):
    cells = []
    for part in text.split(","):
        part = part.strip()
        if part in ("", "_"):
            cells.append(None)
        elif re.fullmatch(r"\d+-\d+", part):
            a, b = map(int, part.split("-"))
            cells.extend(range(a, b + 1) if a <= b else range(a, b - 1, -1))
        else:
            cells.append(int(part))
    return cells


HEROES = ["Warrior", "Valkyrie", "Wizard", "Elf"]
FACINGS = ["N", "NE", "E", "SE", "S", "SW", "W", "NW"]
KINDS = ["Ghost", "Grunt", "Demon", "Sorcerer", "Lobber", "Death"]


def preset(name):
    rows = []
    if name == "heroes":
        for h, hero in enumerate(HEROES):
            rows.append(f"={hero}: walk A B C, idle, attack A B")
            for d in range(8):
                b = h * 48 + d * 6
                rows.append(f"{b}-{b + 5}")
    elif name == "walk":
        rows.append("=walk A C B C: " + " / ".join(HEROES))
        for d in range(8):
            parts = []
            for h in range(4):
                b = h * 48 + d * 6
                parts.append(f"{b},{b + 2},{b + 1},{b + 2}")
            rows.append(",_,".join(parts))
    elif name == "effects":
        rows.append("=hero shots: axe spear fireball arrow")
        rows += [f"{192 + h * 8}-{199 + h * 8}" for h in range(4)]
        rows += ["=demon fireball, sorcerer bolt", "224-231", "232-239", "=exits", "240-247", "248-255",
                 "=explosion, object explosion, rock", "256-263", "264-271", "346-349"]
    elif name == "monsters":
        for k, kind in enumerate(KINDS):
            rows.append(f"={kind}: levels 1 2 3")
            rows += [f"{k * 48 + lv * 16}-{k * 48 + lv * 16 + 15}" for lv in range(3)]
        rows += ["=grunt hits: levels 1 2 3", "288-295", "296-303", "304-311"]
    else:
        sys.exit(f"unknown preset {name!r} (heroes, walk, effects, monsters)")
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("atlas")
    ap.add_argument("out")
    ap.add_argument("rows", nargs="*")
    ap.add_argument("--preset")
    ap.add_argument("--scale", type=int, default=6)
    ap.add_argument("--floor", default="#30353d")
    ap.add_argument("--labels", action="store_true")
    ap.add_argument("--title")
    ap.add_argument("--slot", type=int, help="slot size in sprite pixels (default: the largest sprite)")
    a = ap.parse_intermixed_args()
    wanted = (preset(a.preset) if a.preset else []) + a.rows
    if not wanted:
        sys.exit("nothing to show: give ROWs or a --preset")

    root = ET.parse(a.atlas).getroot()
    width, height, sheet = read_png(Path(a.atlas).parent / root.get("image"))
    sprites = {}
    for s in root.iter("sprite"):
        number = int(s.get("name")[4:])
        sprites[number] = tuple(int(s.get(k)) for k in ("x", "y", "w", "h"))
    shown = [c for r in wanted if not r.startswith("=") for c in parse_row(r) if c in sprites]
    slot = a.slot or max([max(sprites[c][2], sprites[c][3]) for c in shown] + [1])

    floor = tuple(int(a.floor[i:i + 2], 16) for i in (1, 3, 5))
    gap, k = max(2, a.scale // 2), a.scale
    label_h = 5 * max(1, k // 3) + 4 if a.labels else 0
    layout = [r if r.startswith("=") else parse_row(r) for r in wanted]
    if a.title:
        layout.insert(0, "=" + a.title)
    head_h = 5 * max(2, k // 2) + 2 * gap
    cols = max([len(r) for r in layout if not isinstance(r, str)] + [1])
    out_w = gap + cols * (slot * k + gap)
    out_h = gap + sum(head_h if isinstance(r, str) else slot * k + label_h + gap for r in layout)
    text_w = max([len(r) * 4 * max(2, k // 2) + 2 * gap for r in layout if isinstance(r, str)] + [0])
    out_w = max(out_w, text_w)
    pixels = [[floor] * out_w for _ in range(out_h)]

    y = gap
    for row in layout:
        if isinstance(row, str):
            draw_text(pixels, gap, y + gap, row[1:], (200, 205, 214), max(2, k // 2))
            y += head_h
            continue
        for i, cell in enumerate(row):
            x0 = gap + i * (slot * k + gap)
            if cell is None:
                continue
            if cell not in sprites:
                draw_text(pixels, x0, y, f"{cell}?", (255, 80, 80), max(1, k // 3))
                continue
            sx, sy, w, h = sprites[cell]
            # a sprite larger than the slot starts at the slot's corner and runs over the next
            ox, oy = x0 + max(0, (slot - w) // 2) * k, y + max(0, (slot - h) // 2) * k
            for py in range(h):
                line = sheet[sy + py]
                for px in range(w):
                    r, g, b, alpha = line[(sx + px) * 4:(sx + px) * 4 + 4]
                    if alpha == 0:
                        continue
                    for dy in range(k):
                        if oy + py * k + dy >= out_h:
                            break
                        out = pixels[oy + py * k + dy]
                        for dx in range(k):
                            X = ox + px * k + dx
                            if X >= out_w:
                                break
                            t = alpha / 255
                            out[X] = tuple(round(c * t + f * (1 - t)) for c, f in zip((r, g, b), out[X]))
            if a.labels:
                draw_text(pixels, x0, y + slot * k + 2, str(cell), (140, 148, 160), max(1, k // 3))
        y += slot * k + label_h + gap
    write_png(a.out, out_w, out_h, pixels)


if __name__ == "__main__":
    main()
