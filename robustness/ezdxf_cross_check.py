#!/usr/bin/python3
"""Cross-check of tubral-extract against ezdxf, an independent DXF library.

A manual check, not part of scripts/test. It needs Debian's python3-ezdxf
(apt-get install python3-ezdxf; run it with /usr/bin/python3, which has it)
and a built tubral-extract:

    /usr/bin/python3 robustness/ezdxf_cross_check.py [--tool build/cli/tubral-extract]
        [--count 200] [--seed 1] [--keep]

It draws seeded random drawings with ezdxf (R12, R2000 and R2010, ASCII and
binary; circles, arcs, texts, block references with and without attributes,
lines, points, ellipses, lightweight, 2D and 3D polylines and meshes, under
random directions), reads each one back with ezdxf, works out the records
the tool should write (world coordinates through ezdxf's OCS, heights as
the drawing gives them) and compares them with the tool's output field by
field, and its summary lines. Variants of the ASCII drawings must give
byte-identical output and result list to their original: group codes
padded two wide, four wide, bare or at random, CR LF line ends, and groups
moved within an entity (a text's 1 before its 10, a block reference's 2
and a circle's 8 after the point, the direction before the point). Other
variants cut height groups (30, 31) and layers (8): heights then are NIL
unless a direction makes them known. Two polylines of 70000 and 50000
vertices pass the size up to which the tool holds records. The drawings
live in a temporary folder, kept with --keep. Exit status 0 when
everything agrees; each disagreement is printed as FAULT with the drawing,
the record and both sides.
"""

import argparse
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf.math import OCS, Vec3

TOLERANCE = 0.001
DIGITS_XY = 6
DIGITS_Z = 4

LAYERS = ["0", "Höhenlinien", "Gebäude", "Straße", "Grünfläche", "Böschung_Oben",
          "VERM", "WALLS", "OLD_ENTITIES", "POINT", "Ärger Übel Öl", "SEQEND"]
TEXTS = ["Hallo", "Höhe 274.70", "Straße", "  1", " 10", "0", "  0", "CIRCLE",
         "ENTITIES", "SEQEND", "Punkt 12", "Öl ä ü ß", "30", " 30", "x"]
BLOCK_NAMES = ["BAUM", "Schacht_Ö", "Punkt", "MAST", "Grenzstein"]
ATTRIB_VALUES = ["1001", "45.67", "BAUM", "  1", " 10", "Größe", "0"]

LABELS = {"CIRCLE": "Kreiszentrum", "ARC": "Bogenzentrum",
          "ELLIPSE": "Ellipsenmittelpunkt", "POINT": "Punkt", "TEXT": "TEXT",
          "INSERT": "Blockeinfügepunkt", "LWPOLYLINE": "Polylinie",
          "POLYLINE": "Polylinie"}

# Kinds whose points lie in the entity's own plane and whose height a
# moving direction makes known when the drawing has no 30.
OCS_POINT_KINDS = ("CIRCLE", "ARC", "TEXT", "INSERT")


def random_unit(rng):
    while True:
        v = Vec3(rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1))
        if 0.1 < v.magnitude <= 1:
            return v.normalize()


def random_extrusion(rng):
    r = rng.random()
    if r < 0.35:
        return None
    if r < 0.45:
        return Vec3(0, 0, 1)
    if r < 0.6:
        return Vec3(0, 0, -1)
    if r < 0.7:
        return Vec3(0, 1, 0)
    if r < 0.75:
        return Vec3(1, 0, 0)
    if r < 0.8:
        # Either side of the arbitrary axis algorithm's 1/64 bound.
        a = 1 / 64 + rng.choice([-1e-7, 1e-7])
        x, y = rng.choice([(a, 0), (0, a), (-a, a * 0.5), (a * 0.9, -a)])
        return Vec3(x, y, rng.choice([1, -1]) * math.sqrt(1 - x * x - y * y))
    if r < 0.85:
        # Not of unit length: the direction alone counts.
        return random_unit(rng) * rng.choice([0.25, 3, 1000])
    return random_unit(rng)


def coord(rng):
    if rng.random() < 0.2:
        return round(rng.uniform(3400000, 3500000), rng.randint(0, 4))
    return round(rng.uniform(-50000, 50000), rng.randint(0, 6))


def height(rng):
    return round(rng.uniform(-200, 3000), rng.randint(0, 4))


def with_extrusion(rng, attribs):
    e = random_extrusion(rng)
    if e is not None:
        attribs["extrusion"] = tuple(e)
    return attribs


def add_layers(doc):
    for name in LAYERS:
        if name != "0" and name not in doc.layers:
            doc.layers.add(name)


def add_blocks(doc, rng):
    for name in BLOCK_NAMES:
        block = doc.blocks.new(name)
        block.add_circle((coord(rng), coord(rng), height(rng)), 1.5)
        block.add_line((0, 0, 0), (1, 1, 1))
        block.add_text("im Block", dxfattribs={"insert": (2, 3, 4)})
        block.add_attdef("PNR", (0, 0))
        block.add_attdef("HOEHE", (0, 1))


def add_random_entity(msp, doc, rng):
    kinds = ["CIRCLE", "ARC", "TEXT", "INSERT", "LINE", "POINT", "POLYLINE2D",
             "POLYLINE3D", "POLYMESH"]
    if doc.dxfversion > "AC1009":
        kinds += ["ELLIPSE", "LWPOLYLINE"]
    kind = rng.choice(kinds)
    attribs = {"layer": rng.choice(LAYERS)}
    p = (coord(rng), coord(rng), height(rng))
    if kind == "CIRCLE":
        msp.add_circle(p, rng.uniform(0.1, 10), dxfattribs=with_extrusion(rng, attribs))
    elif kind == "ARC":
        msp.add_arc(p, rng.uniform(0.1, 10), rng.uniform(0, 360), rng.uniform(0, 360),
                    dxfattribs=with_extrusion(rng, attribs))
    elif kind == "TEXT":
        attribs["insert"] = p
        if rng.random() < 0.3:
            attribs["align_point"] = (coord(rng), coord(rng), p[2])
            attribs["halign"] = rng.choice([1, 2, 4])
        msp.add_text(rng.choice(TEXTS), dxfattribs=with_extrusion(rng, attribs))
    elif kind == "INSERT":
        attribs["rotation"] = rng.uniform(0, 360)
        ref = msp.add_blockref(rng.choice(BLOCK_NAMES), p,
                               dxfattribs=with_extrusion(rng, attribs))
        for tag in rng.sample(["PNR", "HOEHE", "CODE"], rng.randint(0, 3)):
            ref.add_attrib(tag, rng.choice(ATTRIB_VALUES),
                           (coord(rng), coord(rng), height(rng)))
    elif kind == "LINE":
        msp.add_line(p, (coord(rng), coord(rng), height(rng)),
                     dxfattribs=with_extrusion(rng, attribs))
    elif kind == "POINT":
        msp.add_point(p, dxfattribs=with_extrusion(rng, attribs))
    elif kind == "ELLIPSE":
        e = random_extrusion(rng) or Vec3(0, 0, 1)
        major = e.cross(random_unit(rng)).normalize(rng.uniform(1, 20))
        attribs["extrusion"] = tuple(e)
        msp.add_ellipse(p, major, rng.uniform(0.1, 1), dxfattribs=attribs)
    elif kind == "LWPOLYLINE":
        r = rng.random()
        if r < 0.4:
            attribs["elevation"] = height(rng)
        elif r < 0.5:
            attribs["elevation"] = 0
        points = [(coord(rng), coord(rng), rng.choice([0, 0, 0.5, 2]),
                   rng.choice([0, 0, 1.5]), rng.choice([0, 0, 0.4142, -1]))
                  for _ in range(rng.randint(1, 6))]
        msp.add_lwpolyline(points, format="xyseb", close=rng.random() < 0.3,
                           dxfattribs=with_extrusion(rng, attribs))
    elif kind == "POLYLINE2D":
        r = rng.random()
        if r < 0.5:
            attribs["elevation"] = (0, 0, height(rng))
        elif r < 0.6:
            attribs["elevation"] = (0, 0, 0)
        vertex_heights = rng.random() < 0.3
        points = [(coord(rng), coord(rng), height(rng) if vertex_heights else 0)
                  for _ in range(rng.randint(1, 6))]
        msp.add_polyline2d(points, close=rng.random() < 0.3,
                           dxfattribs=with_extrusion(rng, attribs))
    elif kind == "POLYLINE3D":
        points = [(coord(rng), coord(rng), height(rng)) for _ in range(rng.randint(1, 6))]
        msp.add_polyline3d(points, dxfattribs=attribs)
    elif kind == "POLYMESH":
        # A mesh's vertices are world points, whatever direction it carries.
        m, n = rng.randint(2, 3), rng.randint(2, 3)
        mesh = msp.add_polymesh((m, n), dxfattribs=with_extrusion(rng, attribs))
        for i in range(m):
            for j in range(n):
                mesh.set_mesh_vertex((i, j), (coord(rng), coord(rng), height(rng)))


def make_drawing(rng):
    doc = ezdxf.new(rng.choice(["R12", "R2000", "R2010"]))
    add_layers(doc)
    add_blocks(doc, rng)
    msp = doc.modelspace()
    for _ in range(rng.randint(3, 30)):
        add_random_entity(msp, doc, rng)
    return doc


# ---------------------------------------------------------------- expected

def to_world(entity, ocs_point):
    extrusion = entity.dxf.get("extrusion", None)
    if extrusion is None:
        return Vec3(ocs_point)
    return OCS(extrusion).to_wcs(Vec3(ocs_point))


def moves(entity):
    """Whether the entity's direction is written and is not exactly (0, 0, 1);
    the tool takes a parallel one of another length, (0, 0, 5), as moving too."""
    extrusion = entity.dxf.get("extrusion", None)
    return extrusion is not None and not Vec3(extrusion).isclose(Vec3(0, 0, 1), abs_tol=0)


def expected_records(doc, missing, elevation_option):
    """The records the tool should write for doc, read back by ezdxf.
    missing: for an entity's handle, the height groups (30, 31) the drawing
    lacks; ezdxf reads those as 0."""
    def has(entity, code):
        return code not in missing.get(entity.dxf.handle, ())

    records = []
    polyline_number = 0
    for e in doc.modelspace():
        kind = e.dxftype()
        layer = e.dxf.layer
        if kind in OCS_POINT_KINDS:
            point = e.dxf.center if kind in ("CIRCLE", "ARC") else e.dxf.insert
            w = to_world(e, point)
            trailer = ""
            if kind == "TEXT":
                trailer = e.dxf.text
            elif kind == "INSERT":
                trailer = e.dxf.name + "".join(
                    " %s=%s" % (a.dxf.tag, a.dxf.get("text", "")) for a in e.attribs)
            z = w.z if has(e, 30) or moves(e) else None
            records.append((LABELS[kind], layer, w.x, w.y, z, trailer))
        elif kind == "LINE":
            s, t = e.dxf.start, e.dxf.end
            records.append(("Linienanfang", layer, s.x, s.y, s.z if has(e, 30) else None, ""))
            records.append(("Linienende", layer, t.x, t.y, t.z if has(e, 31) else None, ""))
        elif kind in ("POINT", "ELLIPSE"):
            p = e.dxf.location if kind == "POINT" else e.dxf.center
            records.append((LABELS[kind], layer, p.x, p.y, p.z if has(e, 30) else None, ""))
        elif kind == "LWPOLYLINE":
            polyline_number += 1
            elevation = e.dxf.get("elevation", None)
            for x, y, *_ in e.get_points("xy"):
                w = to_world(e, (x, y, elevation or 0))
                z = w.z if elevation_option and elevation is not None else None
                records.append(("Polylinie", layer, w.x, w.y, z, str(polyline_number)))
        elif kind == "POLYLINE":
            polyline_number += 1
            planar = not (e.dxf.flags & (8 | 16 | 64))
            elevation = e.dxf.get("elevation", Vec3()).z if planar else 0
            for v in e.vertices:
                loc = v.dxf.location
                if not planar:
                    w, known = loc, has(v, 30)
                elif elevation != 0:
                    w, known = to_world(e, (loc.x, loc.y, elevation)), True
                else:
                    # A vertex without its 30 has no height, even where the
                    # direction moves it: only the four kinds above get one so.
                    w, known = to_world(e, loc), has(v, 30)
                records.append(("Polylinie", layer, w.x, w.y, w.z if known else None,
                                str(polyline_number)))
    return records


def expected_summary(records):
    def count(*labels):
        return sum(1 for r in records if r[0] in labels)
    lines = []
    for n, text in ((count("Ellipsenmittelpunkt"), " Ellipsenmittelpunkte ausgegeben."),
                    (count("TEXT"), " Texte ausgegeben."),
                    (count("Kreiszentrum"), " Kreismittelpunkte ausgegeben."),
                    (count("Bogenzentrum"), " Bogenzentren ausgegeben."),
                    (count("Linienanfang", "Linienende"), " Linienpunkte ausgegeben."),
                    (count("Punkt"), " Punkte ausgegeben."),
                    (count("Blockeinfügepunkt"), " Blockeinfügepunkte ausgegeben.")):
        if n:
            lines.append("%d%s" % (n, text))
    polylines = len({r[5] for r in records if r[0] == "Polylinie"})
    if polylines:
        lines.append("%d Polylinien mit insgesamt %d Stuetzpunkten ausgegeben."
                     % (polylines, count("Polylinie")))
    return lines


# ---------------------------------------------------------------- tool run

def run_tool(tool, dxf_path, elevation_option):
    out_path = dxf_path + ".txt"
    args = [tool, "--decimal-mark", ".", "--digits-xy", str(DIGITS_XY),
            "--digits-z", str(DIGITS_Z), "--attributes"]
    if elevation_option:
        args.append("--elevation")
    proc = subprocess.run(args + [dxf_path, out_path], capture_output=True)
    output = b""
    if os.path.exists(out_path):
        with open(out_path, "rb") as f:
            output = f.read()
    return proc.returncode, proc.stdout, proc.stderr, output


def parse_field(line, pos, width):
    end = pos + width
    while end < len(line) and line[end] != " ":
        end += 1
    return line[pos:end].lstrip(" "), end + 1


def parse_records(output):
    records = []
    for raw in output.split(b"\r\n")[:-1]:
        line = raw.decode("cp1252")
        pos = 0
        fields = []
        for width in (20, 20, 16, 16, 12):
            field, pos = parse_field(line, pos, width)
            fields.append(field)
        records.append((fields[0], fields[1], fields[2], fields[3], fields[4], line[pos:]))
    return records


def cp1252_form(text):
    """What the tool writes for a text: Windows-1252, \\U+XXXX where it lacks one."""
    return "".join(c if c.encode("cp1252", "ignore") else "\\U+%04X" % ord(c) for c in text)


def compare(expected, actual):
    """Returns a list of (index, expected, actual, reason) for each disagreement."""
    faults = []
    for i in range(max(len(expected), len(actual))):
        if i >= len(expected) or i >= len(actual):
            faults.append((i, expected[i] if i < len(expected) else None,
                           actual[i] if i < len(actual) else None, "count"))
            continue
        label, layer, x, y, z, trailer = expected[i]
        a = actual[i]
        reasons = []
        if a[0] != label:
            reasons.append("label")
        if a[1] != cp1252_form(layer):
            reasons.append("layer")
        for name, want, got in (("x", x, a[2]), ("y", y, a[3])):
            try:
                if abs(float(got) - want) > TOLERANCE:
                    reasons.append(name)
            except ValueError:
                reasons.append(name)
        if z is None:
            if a[4] != "NIL":
                reasons.append("z (NIL expected)")
        else:
            try:
                if abs(float(a[4]) - z) > TOLERANCE:
                    reasons.append("z")
            except ValueError:
                reasons.append("z")
        if a[5] != cp1252_form(trailer):
            reasons.append("trailer")
        if reasons:
            faults.append((i, expected[i], a, ",".join(reasons)))
    return faults


# ---------------------------------------------------------------- variants

def read_pairs(path):
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def write_pairs(path, pairs, code_form, eol=b"\n"):
    with open(path, "wb") as f:
        for code, value in pairs:
            f.write(code_form(code).encode() + eol + value + eol)


def entities_spans(pairs):
    """(start, end) index ranges of the entities in the ENTITIES section;
    start is the index of the entity's group 0."""
    spans = []
    inside = False
    start = None
    for i, (code, value) in enumerate(pairs):
        if code == 2 and value == b"ENTITIES" and i > 0 and pairs[i - 1] == (0, b"SECTION"):
            inside = True
            continue
        if not inside or code != 0:
            continue
        if start is not None:
            spans.append((start, i))
        start = None if value == b"ENDSEC" else i
        if value == b"ENDSEC":
            inside = False
    return spans


def move_pair(group, code, before_code=None):
    """Moves the first pair of code in group (a list of pairs, the name first)
    to just before the first pair of before_code, or to the end."""
    idx = next((i for i, p in enumerate(group) if p[0] == code and i > 0), None)
    if idx is None:
        return group
    pair = group.pop(idx)
    target = next((i for i, p in enumerate(group) if p[0] == before_code and i > 0), None)
    if target is None:
        group.append(pair)
    else:
        group.insert(target, pair)
    return group


def permuted(pairs):
    """The groups of texts, block references, circles and arcs moved about."""
    result = list(pairs)
    for start, end in reversed(entities_spans(pairs)):
        group = list(pairs[start:end])
        name = group[0][1]
        if name == b"TEXT":
            move_pair(group, 1, 10)
        elif name == b"INSERT":
            move_pair(group, 2)
        elif name in (b"CIRCLE", b"ARC"):
            move_pair(group, 8)
        if name != b"POLYLINE":
            # The direction before the point, where the drawing has one.
            for code in (210, 220, 230):
                move_pair(group, code, 10)
        result[start:end] = group
    return result


CUTTABLE = {"CIRCLE": (30,), "ARC": (30,), "TEXT": (30,), "INSERT": (30,),
            "LINE": (30, 31), "POINT": (30,), "ELLIPSE": (30,), "POLYLINE": (30,),
            "VERTEX": (30,), "LWPOLYLINE": ()}


def cut_groups(pairs, rng):
    """Cuts height groups (30, 31) and layers (8) from some entities; returns
    the pairs and, for each handle, the height groups cut."""
    result = list(pairs)
    missing = {}
    for start, end in reversed(entities_spans(pairs)):
        group = list(pairs[start:end])
        name = group[0][1].decode()
        if name not in CUTTABLE:
            continue
        codes = {c for c in CUTTABLE[name] if rng.random() < 0.6}
        if name != "VERTEX" and rng.random() < 0.15:
            codes.add(8)
        cut = [p for p in group if p[0] not in codes or p is group[0]]
        if len(cut) != len(group):
            handle = next(p[1].decode() for p in group if p[0] == 5)
            missing[handle] = codes - {8}
            result[start:end] = cut
    return result, missing


PADDINGS = {
    "two-wide": lambda c: "%2d" % c,
    "four-wide": lambda c: "%4d" % c,
    "bare": lambda c: "%d" % c,
}


# ---------------------------------------------------------------- main

class Tally:
    def __init__(self):
        self.drawings = 0
        self.runs = 0
        self.records = 0
        self.agreed = 0
        self.twins = 0
        self.twins_identical = 0
        self.faults = []
        self.nil = 0
        self.moved = 0

    def fault(self, path, text):
        self.faults.append("%s: %s" % (path, text))


def check_against_expected(tally, tool, path, expected, elevation_option):
    rc, stdout, stderr, output = run_tool(tool, path, elevation_option)
    tally.runs += 1
    if rc != 0:
        tally.fault(path, "exit status %d, %s" % (rc, stderr.decode(errors="replace").strip()))
        return None
    actual = parse_records(output)
    faults = compare(expected, actual)
    tally.records += len(expected)
    tally.nil += sum(1 for r in expected if r[4] is None)
    tally.agreed += len(expected) - len({f[0] for f in faults if f[0] < len(expected)})
    for i, want, got, reason in faults:
        tally.fault(path, "record %d: %s\n    expected %r\n    actual   %r" % (i + 1, reason, want, got))
    listing = stdout.decode("utf-8", errors="replace").splitlines()
    if any("ohne Punkt" in line for line in listing):
        tally.fault(path, "result list reports a missing point")
    summary = [l for l in listing if l.endswith(" ausgegeben.")]
    if summary != expected_summary(expected):
        tally.fault(path, "summary %r, expected %r" % (summary, expected_summary(expected)))
    return stdout, output


def check_twin(tally, tool, path, original, elevation_option, what):
    rc, stdout, stderr, output = run_tool(tool, path, elevation_option)
    tally.twins += 1
    if rc == 0 and (stdout, output) == original:
        tally.twins_identical += 1
    elif rc != 0:
        tally.fault(path, "%s: exit status %d, %s" % (what, rc, stderr.decode(errors="replace").strip()))
    else:
        tally.fault(path, "%s: output %s, result list %s" % (
            what, "same" if output == original[1] else "differs",
            "same" if stdout == original[0] else "differs"))


def check_drawing(tally, tool, folder, index, rng):
    doc = make_drawing(rng)
    elevation_option = index % 2 == 0
    base = os.path.join(folder, "d%03d_%s" % (index, doc.dxfversion))
    ascii_path = base + ".dxf"
    doc.saveas(ascii_path)
    tally.drawings += 1
    read_back = ezdxf.readfile(ascii_path)
    tally.moved += sum(1 for e in read_back.modelspace() if moves(e))
    expected = expected_records(read_back, {}, elevation_option)
    original = check_against_expected(tally, tool, ascii_path, expected, elevation_option)

    try:
        doc.saveas(base + ".bin.dxf", fmt="bin")
    except Exception as err:  # ezdxf may refuse binary for a version
        print("%s: no binary twin: %s" % (base, err))
    else:
        tally.drawings += 1
        binary = check_against_expected(tally, tool, base + ".bin.dxf", expected, elevation_option)
        if original and binary and binary[1] != original[1]:
            tally.fault(base + ".bin.dxf", "output differs from the ASCII twin")

    if original is None:
        return
    pairs = read_pairs(ascii_path)
    if index % 4 == 0:
        forms = list(PADDINGS.items())
        name, form = forms[(index // 4) % len(forms)]
        write_pairs(base + "." + name + ".dxf", pairs, form)
        check_twin(tally, tool, base + "." + name + ".dxf", original, elevation_option, name)
    if index % 4 == 1:
        pads = random.Random(index)
        write_pairs(base + ".mixed.dxf", pairs,
                    lambda c: " " * pads.randint(0, 4) + str(c) + " " * pads.randint(0, 2))
        check_twin(tally, tool, base + ".mixed.dxf", original, elevation_option, "mixed padding")
    if index % 4 == 2:
        write_pairs(base + ".crlf.dxf", pairs, lambda c: "%3d" % c, b"\r\n")
        check_twin(tally, tool, base + ".crlf.dxf", original, elevation_option, "CR LF")
    if index % 3 == 0:
        write_pairs(base + ".moved.dxf", permuted(pairs), lambda c: "%3d" % c)
        check_twin(tally, tool, base + ".moved.dxf", original, elevation_option, "groups moved")
    if index % 4 == 3:
        cut, missing = cut_groups(pairs, rng)
        if missing:
            path = base + ".cut.dxf"
            write_pairs(path, cut, lambda c: "%3d" % c)
            tally.drawings += 1
            check_against_expected(tally, tool, path,
                                   expected_records(ezdxf.readfile(path), missing, elevation_option),
                                   elevation_option)


def check_large_polylines(tally, tool, folder, rng):
    """Polylines whose records outgrow what the tool holds until the
    direction is known (a few MB), between circles."""
    doc = ezdxf.new("R2000")
    add_layers(doc)
    msp = doc.modelspace()
    msp.add_circle((1, 2, 3), 1, dxfattribs={"extrusion": (0, 1, 0)})
    msp.add_lwpolyline([(coord(rng), coord(rng)) for _ in range(70000)], format="xy",
                       dxfattribs={"layer": "Höhenlinien", "elevation": 274.7,
                                   "extrusion": tuple(random_unit(rng))})
    msp.add_circle((4, 5, 6), 1, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_polyline2d([(coord(rng), coord(rng)) for _ in range(50000)],
                       dxfattribs={"elevation": (0, 0, 274.7), "extrusion": (0, 1, 0)})
    msp.add_circle((7, 8, 9), 1)
    path = os.path.join(folder, "large.dxf")
    doc.saveas(path)
    doc.saveas(os.path.join(folder, "large.bin.dxf"), fmt="bin")
    expected = expected_records(ezdxf.readfile(path), {}, True)
    for name in (path, os.path.join(folder, "large.bin.dxf")):
        tally.drawings += 1
        check_against_expected(tally, tool, name, expected, True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=os.path.join(here, "..", "build", "cli", "tubral-extract"))
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", action="store_true", help="keep the drawings' folder")
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="tubral-ezdxf-")
    tally = Tally()
    try:
        for index in range(args.count):
            check_drawing(tally, args.tool, folder, index, random.Random(args.seed * 100003 + index))
        check_large_polylines(tally, args.tool, folder, random.Random(args.seed))
    finally:
        if args.keep:
            print("drawings kept in", folder)
        else:
            shutil.rmtree(folder)

    for fault in tally.faults:
        print("FAULT", fault)
    print("drawings checked against ezdxf: %d (%d runs), records compared: %d, agreed: %d (%.2f %%)"
          % (tally.drawings, tally.runs, tally.records, tally.agreed,
             100.0 * tally.agreed / max(tally.records, 1)))
    print("twins (padding, CR LF, moved groups) byte-identical to their original: %d of %d"
          % (tally.twins_identical, tally.twins))
    print("records with NIL expected: %d; entities of the drawings under a direction other than (0, 0, 1): %d"
          % (tally.nil, tally.moved))
    print("faults:", len(tally.faults))
    return 1 if tally.faults else 0


if __name__ == "__main__":
    sys.exit(main())
