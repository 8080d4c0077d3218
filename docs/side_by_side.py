#!/usr/bin/env python3
"""Puts PNG pictures side by side, top-aligned, on a dark grey ground.

    python3 docs/side_by_side.py OUT.png LEFT.png RIGHT.png [...]

It reads the PNGs that libansilove writes (palette colours, no interlace,
every row unfiltered) and writes an 8-bit RGB PNG, with the standard
library's zlib alone.
"""
import struct
import sys
import zlib

GAP = 16
GROUND = (48, 48, 48)


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def decode(path):
    """(width, height, rows of (r, g, b) pixels)."""
    palette, compressed = [], b""
    for kind, body in chunks(open(path, "rb").read()):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            compressed += body
    if interlace or colour != 3 or depth not in (1, 2, 4, 8):
        raise ValueError(f"{path}: a kind of PNG this script does not read")
    stride, per_byte = (width * depth + 7) // 8, 8 // depth
    raw, rows = zlib.decompress(compressed), []
    for y in range(height):
        start = y * (stride + 1)
        if raw[start] != 0:
            raise ValueError(f"{path}: a filtered row, which libansilove does not write")
        line = raw[start + 1:start + 1 + stride]
        rows.append([palette[(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)]
                     for x in range(width)])
    return width, height, rows


def encode(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    pictures = [decode(path) for path in argv[1:]]
    height = max(h for _, h, _ in pictures)
    width = sum(w for w, _, _ in pictures) + GAP * (len(pictures) - 1)
    rows = []
    for y in range(height):
        row = []
        for k, (w, h, pixels) in enumerate(pictures):
            if k:
                row += [GROUND] * GAP
            row += pixels[y] if y < h else [GROUND] * w
        rows.append(row)
    encode(argv[0], width, height, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
