#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus into corpus/run and corpus/numbers.

Run seeds start with four header bytes (kind flags, places, decimal mark,
read piece; see run_check.h), then a small drawing. Number seeds start with
three (mark, places, precision; see number_check.h), then a number text.
The seeds are committed; run this again only to change them.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def header(kinds=0xFF, xy=3, z=3, mark=".", piece=256, elevation=False):
    mark_byte = {".": 0, ",": 1}.get(mark, None)
    if mark_byte is None:
        mark_byte = 0x80 + ord(mark) - 0x20
    return bytes([kinds, xy | z << 3 | elevation << 6, mark_byte, piece - 1])


def padded(code):
    return "%3s" % code


def drawing(pairs, code=padded, end="\r\n"):
    return "".join(code(c) + end + v + end for c, v in pairs).encode("cp1252")


BINARY_MARKER = b"AutoCAD Binary DXF\r\n\x1a\x00"


def binary_value(code, value, encoding):
    """The value's bytes by the type of its code, as binary drawings hold it."""
    def within(*ranges):
        return any(a <= code <= b for a, b in ranges)
    if within((10, 59), (110, 149), (210, 239), (460, 469), (1010, 1059)):
        return struct.pack("<d", float(value))
    if within((60, 79), (170, 179), (270, 289), (370, 389), (400, 409), (1060, 1070)):
        return struct.pack("<h", int(value))
    if within((90, 99), (420, 429), (440, 459), (1071, 1071)):
        return struct.pack("<i", int(value))
    if within((160, 169)):
        return struct.pack("<q", int(value))
    if within((290, 299)):
        return struct.pack("<B", int(value))
    if within((310, 319), (1004, 1004)):
        chunk = bytes.fromhex(value)
        return bytes([len(chunk)]) + chunk
    return value.encode(encoding) + b"\x00"


def binary(pairs, wide, encoding="cp1252"):
    """A binary drawing: one-byte codes with the escape 255 (R12), or two."""
    out = BINARY_MARKER
    for code, value in pairs:
        if wide:
            out += struct.pack("<h", code)
        elif code < 255:
            out += bytes([code])
        else:
            out += b"\xff" + struct.pack("<h", code)
        out += binary_value(code, value, encoding)
    return out


HEAD = [(0, "SECTION"), (2, "ENTITIES")]
TAIL = [(0, "ENDSEC"), (0, "EOF")]
CIRCLE = [(0, "CIRCLE"), (8, "0"), (10, "100"), (20, "50"), (30, "0"), (40, "5")]
ARC = [(0, "ARC"), (8, "Bögen"), (10, "-1.5"), (20, "2.25"), (40, "3"), (50, "0"), (51, "90")]
ELLIPSE = [(0, "ELLIPSE"), (8, "E"), (10, "1e3"), (20, "-0.0005"), (30, "7"), (11, "2"), (21, "0")]
POINT = [(0, "POINT"), (8, "P"), (10, " 12.5 "), (20, "+.5"), (30, "-0.0")]
TEXT = [(0, "TEXT"), (8, "T"), (10, "2.675"), (20, "0.125"), (30, "1"), (40, "2.5"),
        (1, "Grüße  1 an alle")]
LINE = [(0, "LINE"), (8, "L"), (10, "0"), (20, "0"), (30, "5"), (11, "10"), (21, "10"),
        (31, "7")]
LINE_NO_HEIGHT = [(0, "LINE"), (8, "L"), (10, "1"), (20, "2"), (11, "3"), (21, "4")]
INSERT = [(0, "INSERT"), (8, "B"), (2, "Block A"), (10, "123456789012.3456"), (20, "1"),
          (30, "1234.5678")]
LWPOLYLINE = [(0, "LWPOLYLINE"), (8, "W"), (90, "3"), (10, "0"), (20, "0"), (30, "2"),
              (10, "1"), (20, "0"), (42, "0.5"), (10, "1"), (20, "1")]
POLYLINE = [(0, "POLYLINE"), (8, "C"), (66, "1"), (0, "VERTEX"), (8, "C"), (10, "1"),
            (20, "2"), (30, "3"), (0, "VERTEX"), (8, "C"), (10, "4"), (20, "5"),
            (0, "SEQEND"), (8, "C")]
UNKNOWN = [(0, "MTEXT"), (8, "POINT"), (1, "ARC")]
ALL = (HEAD + CIRCLE + ARC + ELLIPSE + POINT + TEXT + LINE + LINE_NO_HEIGHT + INSERT
       + LWPOLYLINE + POLYLINE + UNKNOWN + TAIL)


def run_seeds():
    all_crlf = drawing(ALL)
    yield "all_kinds_crlf", header() + all_crlf
    yield "all_kinds_cr", header(piece=7) + drawing(ALL, end="\r")
    yield "all_kinds_lf", header(piece=1) + drawing(ALL, end="\n")
    yield "all_kinds_bare_codes", header() + drawing(ALL, code=str)
    yield "all_kinds_comma", header(xy=6, z=0, mark=",") + all_crlf.replace(b".", b",")
    yield "all_kinds_no_places_some_kinds", header(kinds=0b10100101, xy=0, z=7) + all_crlf
    yield "all_kinds_odd_mark", header(mark=";", piece=3) + all_crlf
    cut = all_crlf.index(b" 10\r\n", all_crlf.index(b"LWPOLYLINE"))
    yield "cut_in_entity", header() + all_crlf[:cut + 5]
    yield "cut_after_name", header() + drawing(HEAD + [(0, "POLYLINE")])
    yield "eof_byte_inside", header() + all_crlf[:cut] + b"\x1a" + all_crlf[cut:]
    yield "eof_byte_only", header() + b"\x1a"
    yield "empty", header()
    yield "no_entities", header() + drawing([(0, "SECTION"), (2, "HEADER")] + TAIL)
    yield "bad_number", header() + drawing(HEAD + [(0, "CIRCLE"), (8, "0"), (10, "1.234.5"),
                                                   (20, "0")])
    yield "overflow", header() + drawing(HEAD + [(0, "POINT"), (8, "0"), (10, "1e999"),
                                                 (20, "0")])
    utf8_head = [(0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1032"), (0, "ENDSEC")]
    extras = [(0, "ACAD_PROXY_ENTITY"), (8, "0"), (160, "4"), (310, "0D0A1A00"), (290, "1"),
              (1001, "APP"), (1004, "FF"), (1071, "70000"), (1040, "2.5"), (62, "-3")]
    r12 = binary(HEAD + CIRCLE + TEXT + INSERT + POLYLINE + extras + TAIL, wide=False)
    yield "binary_r12", header(piece=5) + r12
    yield "binary_r12_cut_in_group", header() + r12[:-7]
    yield "binary_2018_utf8", header(elevation=True) + binary(
        utf8_head + ALL + [(0, "LWPOLYLINE"), (8, "Höhe"), (38, "12.5"), (10, "1"), (20, "2")]
        + extras + TAIL, wide=True, encoding="utf-8")
    yield "utf8_texts", header() + drawing(utf8_head + ALL).replace(
        "Grüße".encode("cp1252"), "Grüße Ω \U0001F600 \xe4".encode("utf-8", "surrogateescape"))
    yield "elevation", header(elevation=True, z=1) + drawing(
        HEAD + [(0, "LWPOLYLINE"), (8, "H"), (38, "-2.25"), (10, "0"), (20, "0"), (42, "1"),
                (10, "1"), (20, "1"), (0, "LWPOLYLINE"), (8, "H"), (38, "x"), (10, "0")] + TAIL)
    yield "mixed_line_ends", header(piece=2) + b"ENTITIES\r\nCIRCLE\r  8\n0\r\n\r 10\r\n1\n 20\r2\r\n"


def number_header(mark=".", places=3, precision=22):
    return bytes([".,#".index(mark), places, precision + 2])


def number_seeds():
    texts = ["12.5", " -1,5e3 ", ".", "1e", "-", "", "\t1", "1.234.5", "2.675", "0.125",
             "-0.0005", "123456789012.3456", "1.7976931348623157e308", "4.9e-324",
             "1e-400", "1e400", "+00012,E-3", "0x1p3"]
    for i, text in enumerate(texts):
        yield "text_%02d" % i, number_header() + text.encode()
    for i, text in enumerate(["12,5", "1.234.5", "-0,0004", "9.5"]):
        yield "comma_%02d" % i, number_header(mark=",", places=i) + text.encode()
    yield "odd_mark", number_header(mark="#", places=2) + b"1#5e1"
    for i, (value, precision) in enumerate([(2.5, 25), (-2.5, 25), (1234.5678, 9),
                                           (1e9, 9), (5e-324, 25), (0.1, 18)]):
        yield "bits_%02d" % i, number_header(places=i % 7, precision=precision) + \
            struct.pack("<d", value)


def write(directory, seeds):
    os.makedirs(directory, exist_ok=True)
    for name in os.listdir(directory):
        os.remove(os.path.join(directory, name))
    for name, data in seeds:
        with open(os.path.join(directory, name), "wb") as f:
            f.write(data)


write(os.path.join(HERE, "corpus", "run"), run_seeds())
write(os.path.join(HERE, "corpus", "numbers"), number_seeds())
