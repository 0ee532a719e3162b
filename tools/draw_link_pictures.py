#!/usr/bin/env python3
"""Draw the two 15 x 15 link pictures of the attribute and shortlist pages as GIF files.

    python3 tools/draw_link_pictures.py     writes data/link-add.gif and data/link-remove.gif

The add link is a white arrow on an orange disc (the link column's label is orange), the remove
link a white cross on a red disc. Python 3 standard library only; the output is deterministic.
"""

import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZE = 15

# Palette: 0 transparent background, 1 disc, 2 white sign, 3 disc edge (a darker shade)
ADD_COLOURS = [(255, 255, 255), (254, 160, 16), (255, 255, 255), (214, 122, 0)]
REMOVE_COLOURS = [(255, 255, 255), (222, 64, 52), (255, 255, 255), (176, 36, 28)]

ARROW = [
    "...............",
    "...............",
    "...............",
    "........#......",
    "........##.....",
    "........###....",
    "...#########...",
    "...##########..",
    "...#########...",
    "........###....",
    "........##.....",
    "........#......",
    "...............",
    "...............",
    "...............",
]

CROSS = [
    "...............",
    "...............",
    "...............",
    "....##...##....",
    "....###.###....",
    ".....#####.....",
    "......###......",
    ".....#####.....",
    "....###.###....",
    "....##...##....",
    "...............",
    "...............",
    "...............",
    "...............",
    "...............",
]


def draw(sign):
    """Pixel indices: a disc of radius 7 with a one-pixel edge, the sign in white on it."""
    centre = (SIZE - 1) / 2
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if sign[y][x] == "#":
                pixels.append(2)
            elif d <= 6.3:
                pixels.append(1)
            elif d <= 7.3:
                pixels.append(3)
            else:
                pixels.append(0)
    return pixels


def lzw(pixels, min_code_size):
    """GIF's variable-length LZW, codes packed least significant bit first."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {(i,): i for i in range(clear)}
    next_code, code_size = end + 1, min_code_size + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += code_size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    run = (pixels[0],)
    for p in pixels[1:]:
        grown = run + (p,)
        if grown in table:
            run = grown
            continue
        emit(table[run])
        if next_code < 4096:
            table[grown] = next_code
            next_code += 1
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        run = (p,)
    emit(table[run])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(pixels, colours):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", SIZE, SIZE, 0x81, 0, 0)  # global table of 4 colours
    for r, g, b in colours:
        data += bytes((r, g, b))
    data += b"\x21\xf9\x04\x01\x00\x00\x00\x00"  # graphic control: index 0 is transparent
    data += b"\x2c" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
    data += b"\x02"  # LZW minimum code size
    body = lzw(pixels, 2)
    for i in range(0, len(body), 255):
        chunk = body[i:i + 255]
        data += bytes((len(chunk),)) + chunk
    data += b"\x00\x3b"
    return bytes(data)


def main():
    for name, sign, colours in (("link-add.gif", ARROW, ADD_COLOURS),
                                ("link-remove.gif", CROSS, REMOVE_COLOURS)):
        with open(os.path.join(ROOT, "data", name), "wb") as fh:
            fh.write(gif(draw(sign), colours))


if __name__ == "__main__":
    main()
