#!/usr/bin/env python3
"""Paints the small sample sheet of the engine's sample scene.

Writes "assets/Sprite Sheets/sample.png" and "sample.atlas": 16 x 16 cells, 16 pixels per world unit,
pivots at the centre, named Cell0, Cell1, ... in reading order. Only the standard library is used, so
the output can be re-made anywhere:  python3 scripts/make-sample-sheet.py
"""
import os
import struct
import zlib

CELL = 16
COLUMNS = 8

# One palette for the sheet; '.' is transparent. One dark outline colour (o).
PALETTE = {
    '.': (0, 0, 0, 0),
    'o': (26, 18, 32, 255),      # outline
    'f': (43, 47, 58, 255),      # floor slate
    'g': (52, 57, 70, 255),      # floor slate, lighter
    'd': (35, 38, 48, 255),      # floor grout
    'w': (122, 110, 102, 255),   # wall face, warm grey
    'W': (168, 156, 144, 255),   # wall top, lighter
    'm': (92, 82, 76, 255),      # wall mortar
    's': (10, 8, 16, 120),       # shadow
    'b': (176, 112, 48, 255),    # bronze
    'B': (214, 150, 74, 255),    # bronze light
    'i': (120, 128, 140, 255),   # iron
    'I': (186, 194, 204, 255),   # iron light
    'k': (240, 208, 168, 255),   # skin
    'p': (222, 230, 238, 255),   # ghost pale
    'P': (150, 164, 188, 255),   # ghost shade
    'r': (200, 40, 40, 255),     # red
    'y': (250, 214, 64, 255),    # yellow
    'Y': (255, 246, 180, 255),   # flame core
    'n': (226, 120, 30, 255),    # flame orange
    'c': (60, 200, 220, 255),    # cyan
    'C': (170, 240, 250, 255),   # cyan light
    't': (110, 70, 40, 255),     # wood
    'T': (150, 100, 60, 255),    # wood light
}


def floor():
    rows = []
    for y in range(CELL):
        row = ''
        for x in range(CELL):
            if y in (0, 8) or (x == 0 and y < 8) or (x == 8 and y >= 8):
                row += 'd'
            elif (x * 7 + y * 13) % 17 == 0:
                row += 'g'
            else:
                row += 'f'
        rows.append(row)
    return rows


def wall():
    rows = []
    for y in range(CELL):
        row = ''
        for x in range(CELL):
            if y == CELL - 1:
                row += 'o'
            elif y < 4:
                row += 'W' if y > 0 else 'w'
            elif y in (9, 14) or (y < 9 and x in (3, 11)) or (9 < y < 14 and x == 7):
                row += 'm'
            else:
                row += 'w'
        rows.append(row)
    return rows


def shadow_full():
    return ['s' * CELL for _ in range(CELL)]


def shadow_corner():
    # Falls from the top-left (the wall) to the bottom-right.
    return [''.join('s' if x <= CELL - 1 - y else '.' for x in range(CELL)) for y in range(CELL)]


HERO_A = [
    "................",
    "....o......o....",
    "...oIo....oIo...",
    "...oIIoooooIo...",
    "....oibbbbbo....",
    "....obBBBBbo....",
    "....okkokkko....",
    ".....okkkko.....",
    "...oobbbbbboo...",
    "..oIobBBBBbobo..",
    "..oIobbbbbbobo..",
    "..oIoiiiiiio.o..",
    "..oto.obbo.o....",
    "..oto.oboo......",
    "...o..oio.......",
    "......ooo.......",
]
HERO_B = [
    "................",
    "....o......o....",
    "...oIo....oIo...",
    "...oIIoooooIo...",
    "....oibbbbbo....",
    "....obBBBBbo....",
    "....okkokkko....",
    ".....okkkko.....",
    "...oobbbbbboo...",
    "..oIobBBBBbobo..",
    "..oIobbbbbbobo..",
    "..oIoiiiiiio.o..",
    "..oto.obbo.o....",
    "..oto..oobo.....",
    "...o....oio.....",
    "........ooo.....",
]
GHOST = [
    "................",
    ".....oooooo.....",
    "....oppppppo....",
    "...oppppppppo...",
    "..opppppppppPo..",
    "..oppoppppoppo..",
    "..oppoppppoppo..",
    "..opppppppppPo..",
    "..oppppoopppPo..",
    "..oppppppppPPo..",
    "..opppppppPPPo..",
    "..oppppppPPPPo..",
    "..opPpPpPPPPPo..",
    "..oPoPoPoPoPoo..",
    "..o.o.o.o.o.o...",
    "................",
]
CHEST = [
    "................",
    "................",
    "................",
    "...oooooooooo...",
    "..oTTTTTTTTTTo..",
    "..oTttttttttTo..",
    "..oyyyyyyyyyyo..",
    "..oTtttooottTo..",
    "..otttoyyottto..",
    "..otttoyyottto..",
    "..oTttttoottTo..",
    "..oyyyyyyyyyyo..",
    "..oTTTTTTTTTTo..",
    "...oooooooooo...",
    "................",
    "................",
]


def torch(phase):
    flames = [
        ["......o.........", ".....ono........", ".....onYo.......", "....onYYno......", "....onYYno......", ".....onno......."],
        [".......o........", "......ono.......", ".....oYno.......", "....onYYno......", "....onYYno......", ".....onno......."],
        ["................", "......o.........", ".....onoo.......", "....onYYno......", "....onYYYo......", ".....onno......."],
        [".....o..........", "....ono.o.......", "....onYono......", "....onYYno......", "....onYYno......", ".....onno......."],
    ][phase]
    body = [
        "....otttto......",
        "....oTTTTo......",
        ".....otto.......",
        ".....oTto.......",
        ".....otto.......",
        ".....oTto.......",
        ".....otto.......",
        ".....oTto.......",
        ".....otto.......",
        "......oo........",
    ]
    return flames + body


KEY = [
    "................",
    "................",
    "....oooo........",
    "...oyyyyo.......",
    "..oyyooyyo......",
    "..oyo..oyo......",
    "..oyyooyyo......",
    "...oyyyyoooooo..",
    "....ooooyyyyyyo.",
    ".......oyoyoyoo.",
    ".......ooooooo..",
    "................",
    "................",
    "................",
    "................",
    "................",
]
POTION = [
    "................",
    "......oooo......",
    "......otTo......",
    "......oooo......",
    ".......oo.......",
    "......oCCo......",
    ".....oCccCo.....",
    "....occcccco....",
    "...occCcccccCo..",
    "...occcccccco...",
    "...occcccccco...",
    "...occcccccco...",
    "....occcccco....",
    ".....oooooo.....",
    "................",
    "................",
]
SHOT = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "......oooo......",
    ".....oyYYno.....",
    ".....oyYYno.....",
    "......oooo......",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
]

CELLS = [floor(), wall(), shadow_full(), shadow_corner(), HERO_A, HERO_B, GHOST, CHEST,
         torch(0), torch(1), torch(2), torch(3), KEY, POTION, SHOT]


def png(width, height, pixels):
    raw = b''.join(b'\x00' + bytes(v for px in pixels[y * width:(y + 1) * width] for v in px)
                   for y in range(height))

    def chunk(kind, data):
        c = kind + data
        return struct.pack('>I', len(data)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    rows = (len(CELLS) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, rows * CELL
    pixels = [(0, 0, 0, 0)] * (width * height)
    atlas = ['<atlas image="sample.png" ppu="16">']
    for n, cell in enumerate(CELLS):
        assert len(cell) == CELL and all(len(r) == CELL for r in cell), n
        cx, cy = (n % COLUMNS) * CELL, (n // COLUMNS) * CELL
        for y, row in enumerate(cell):
            for x, ch in enumerate(row):
                pixels[(cy + y) * width + cx + x] = PALETTE[ch]
        atlas.append(f'  <sprite name="Cell{n}" x="{cx}" y="{cy}" w="{CELL}" h="{CELL}" px="0.5" py="0.5"/>')
    atlas.append('</atlas>')
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'Sprite Sheets')
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, 'sample.png'), 'wb') as f:
        f.write(png(width, height, pixels))
    with open(os.path.join(out, 'sample.atlas'), 'w') as f:
        f.write('\n'.join(atlas) + '\n')


if __name__ == '__main__':
    main()
