#!/usr/bin/env python3
"""Compares two folders of screenshots (the tour's, or the screen tests' renders) pixel for pixel:

    demo/tour/compare_shots.py <before> <after>

Prints each picture that differs with the number of pixels that differ, the box they lie in and
the largest difference of one channel, then how many are identical. Exit status 0 either way:
animations (placeholder sweeps, spinners, video frames, page transitions) differ from run to run
of the same build, so a reader judges the differences (compare two runs of the old build for the
noise).
"""
import struct, sys, zlib
from pathlib import Path

def decode(path):
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, w = 8, b"", None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8, depth
            bpp = {2: 3, 6: 4, 0: 1, 4: 2}[ctype]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line)); prev = line
    return w, h, bpp, rows

def differences(a, b):
    wa, ha, pa, ra = decode(a)
    wb, hb, pb, rb = decode(b)
    if (wa, ha, pa) != (wb, hb, pb):
        return f"size {wa}x{ha} vs {wb}x{hb}"
    n, box, largest = 0, None, 0
    for y, (x1, x2) in enumerate(zip(ra, rb)):
        if x1 == x2:
            continue
        for i in range(0, len(x1), pa):
            p, q = x1[i:i + pa], x2[i:i + pa]
            if p != q:
                n += 1
                x = i // pa
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y),
                                                        max(box[2], x), max(box[3], y))
                largest = max(largest, max(abs(u - v) for u, v in zip(p, q)))
    if n == 0:
        return None
    return f"{n} of {wa * ha} pixels differ, in {box}, by up to {largest}"


def main():
    before, after = Path(sys.argv[1]), Path(sys.argv[2])
    same = 0
    for a in sorted(before.rglob("*.png")):
        b = after / a.relative_to(before)
        if not b.exists():
            print(f"{a.relative_to(before)}: missing after")
            continue
        why = None if a.read_bytes() == b.read_bytes() else differences(a, b)
        if why is None:
            same += 1
        else:
            print(f"{a.relative_to(before)}: {why}")
    print(f"{same} identical")


if __name__ == "__main__":
    main()
