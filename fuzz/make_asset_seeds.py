#!/usr/bin/env python3
"""Writes the seed files of the asset fuzz targets (fuzz/corpus/{bm,fme,wax,
3do,voc,catalogue}) from the byte layouts of the formats. Run it from the
repository root; the files it writes are committed."""

import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def save(kind, name, data):
    folder = os.path.join(ROOT, kind)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def bm_header(w, h, count=0, transparency=0x36, compression=0, packed_size=0):
    return (b"BM \x1e" + struct.pack("<HHHHBBHI", w, h, w, count, transparency, 0, compression, packed_size)
            + bytes(12))


def compressed_bm(compression, height, columns):
    packed = b""
    starts = []
    for column in columns:
        starts.append(len(packed))
        packed += bytes(column)
    table = b"".join(struct.pack("<I", s) for s in starts)
    return bm_header(len(columns), height, 0, 0x3E, compression, len(packed)) + packed + table


def multiple_bm(images):
    data = bm_header(1, 17, len(images)) + bytes([5, 2])
    at = 4 * len(images)
    table = b""
    body = b""
    for w, h, pixels in images:
        table += struct.pack("<I", at)
        sub = struct.pack("<HH", w, h) + bytes(24) + bytes(pixels)
        body += sub
        at += len(sub)
    return data + table + body


def plain_cell(w, h, pixels):
    return struct.pack("<iiii", w, h, 0, 0) + bytes(8) + bytes(pixels)


def compressed_cell(h, columns):
    w = len(columns)
    codes = b""
    starts = []
    for column in columns:
        starts.append(24 + 4 * w + len(codes))
        codes += bytes(column)
    return (struct.pack("<iiii", w, h, 1, 24 + 4 * w + len(codes)) + bytes(8)
            + b"".join(struct.pack("<i", s) for s in starts) + codes)


def fme(cell, insert=(-4, -8), flip=0):
    return struct.pack("<iiii", insert[0], insert[1], flip, 32) + bytes(16) + cell


def wax():
    # slots 0 and 2 -> action A0, slot 1 -> A1; A0's eight views share S0;
    # S0 holds F0, F1; S1 holds F2; F0 and F2 share cell C0.
    A0, A1, S0, S1, F0, F1, F2, C0 = 160, 316, 472, 616, 760, 792, 824, 856
    C1 = C0 + 28
    data = struct.pack("<iiii", 0x10100, 2, 3, 2) + bytes(16)
    data += struct.pack("<32i", A0, A1, A0, *([0] * 29))
    data += struct.pack("<iii", 40, 80, 10) + bytes(16) + struct.pack("<32i", *([S0] * 8 + [0] * 24))
    data += struct.pack("<iii", 50, 90, 8) + bytes(16) + struct.pack("<32i", S1, *([0] * 31))
    data += bytes(16) + struct.pack("<32i", F0, F1, *([0] * 30))
    data += bytes(16) + struct.pack("<32i", F2, *([0] * 31))
    data += struct.pack("<iiii", -5, -6, 0, C0) + bytes(16)
    data += struct.pack("<iiii", 3, 4, 1, C1) + bytes(16)
    data += struct.pack("<iiii", 7, 8, 0, C0) + bytes(16)
    data += plain_cell(2, 2, [1, 2, 3, 4])
    data += compressed_cell(3, [[0x81, 0x02, 0x20, 0x21]])
    assert len(data) == C1 + 32
    return data


MODEL = (b"3DO 1.2\r\n3DONAME CRATE\r\nOBJECTS 1\r\nVERTICES 4\r\nPOLYGONS 2\r\nPALETTE SECBASE.PAL\r\n"
         b"TEXTURES 1\r\nTEXTURE: IPCRATE1.BM\r\nOBJECT \"BOX\"\r\nTEXTURE 0\r\nVERTICES 4\r\n"
         b"0: -1.0 0 1.5\r\n1: 1.0 0 1.5\r\n2: 1.0 2.0 -1.5\r\n3: -1.0 2.0 -1.5\r\n"
         b"QUADS 1\r\n0: 0 1 2 3 15 GOURAUD\r\nTRIANGLES 1\r\n0: 1 2 3 15 FLAT\r\n"
         b"TEXTURE VERTICES 4\r\n0: 0 0\r\n1: 1 0\r\n2: 1 1\r\n3: 0 1\r\n"
         b"TEXTURE QUADS 1\r\n0: 0 1 2 3\r\nTEXTURE TRIANGLES 1\r\n0: 2 1 0\r\n\x1a")


def voc_header():
    return b"Creative Voice File\x1a" + struct.pack("<HHH", 26, 0x010A, 0x1129)


def sound_block(divisor, samples):
    return bytes([1]) + struct.pack("<I", len(samples) + 2)[:3] + bytes([divisor, 0]) + bytes(samples)


def voc():
    return (voc_header() + sound_block(0x9C, [128, 130, 126]) + bytes([6]) + struct.pack("<I", 2)[:3]
            + b"\xff\xff" + sound_block(0x9C, [120, 136]) + bytes([2, 2, 0, 0, 129, 127]) + bytes([0]))


def gob(entries):
    data = b""
    directory = b""
    offset = 8
    for name, body in entries:
        directory += struct.pack("<ii", offset, len(body)) + name.encode().ljust(13, b"\0")
        data += body
        offset += len(body)
    return b"GOB\n" + struct.pack("<i", offset) + data + struct.pack("<i", len(entries)) + directory


def main():
    save("bm", "plain.bm", bm_header(2, 3) + bytes([1, 2, 3, 4, 5, 6]))
    save("bm", "rle.bm", compressed_bm(1, 4, [[0x82, 0x07, 0x02, 0x09, 0x0A], [0x84, 0x10]]))
    save("bm", "rle0.bm", compressed_bm(2, 4, [[0x82, 0x02, 0x05, 0x06], [0x02, 0x07, 0x08, 0x82]]))
    save("bm", "multiple.bm", multiple_bm([(2, 2, [20, 21, 22, 23]), (3, 1, [30, 31, 32])]))
    save("bm", "weapon.bm", bm_header(1, 1, 0, 0x08) + bytes([9]))
    save("fme", "plain.fme", fme(plain_cell(2, 3, [1, 2, 3, 4, 5, 6]), flip=1))
    save("fme", "compressed.fme", fme(compressed_cell(5, [[0x83, 0x02, 0x07, 0x08], [0x01, 0x09]])))
    save("wax", "shared.wax", wax())
    save("3do", "crate.3do", MODEL)
    save("voc", "repeat.voc", voc())
    save("catalogue", "mixed.gob", gob([
        ("ZWTUBE.BM", bm_header(2, 2) + bytes([20, 21, 22, 23])),
        ("WAIT.BM", bm_header(1, 1) + bytes([1])),
        ("IKEYR.FME", fme(plain_cell(1, 2, [30, 31]))),
        ("BOSSK.WAX", wax()),
        ("CRATE.3DO", MODEL),
        ("WATER1.VOC", voc()),
        ("NODOT", b"x"),
    ]))


if __name__ == "__main__":
    main()
