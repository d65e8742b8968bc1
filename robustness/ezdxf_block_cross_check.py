#!/usr/bin/python3
"""Cross-check of tubral-extract --block-contents against ezdxf.

A manual check, not part of scripts/test. It needs Debian's python3-ezdxf
(apt-get install python3-ezdxf; run it with /usr/bin/python3) and a built
tubral-extract:

    /usr/bin/python3 robustness/ezdxf_block_cross_check.py [--tool build/cli/tubral-extract]
        [--count 100] [--seed 1] [--keep]

It draws seeded random drawings with ezdxf (R12, R2000 and R2010, each
saved as ASCII and as binary): blocks with random base points holding
points, lines, circles, texts and lightweight polylines under random
directions, and inserts of further blocks with random scales (mirrored
ones too), rotations, directions and MINSERT grids, nested up to five
deep; the model space inserts them. The records the tool should write are
worked out by ezdxf: each insert's cells by multi_insert() (row by row),
each cell's matrix44() after those of the inserts around it, and the
block's entities transformed by it, as virtual_entities() does, followed
recursively; each insert's own record comes before what it places, and
layer 0 takes the insert's layer. Every record's
label, layer and trailer must agree, its X, Y and height within 0.001.
Exit status 0 when everything agrees; each disagreement is printed as
FAULT with the drawing, the record and both sides.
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
from ezdxf.math import Matrix44, Vec3

TOLERANCE = 0.001
LAYERS = ["0", "MAUER", "Gebäude", "VERM", "0", "Straße"]
LABELS = {"POINT": "Punkt", "CIRCLE": "Kreiszentrum", "TEXT": "TEXT",
          "INSERT": "Blockeinfügepunkt", "LWPOLYLINE": "Polylinie"}


def random_direction(rng):
    r = rng.random()
    if r < 0.5:
        return None
    if r < 0.65:
        return (0, 0, -1)
    while True:
        v = Vec3(rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1))
        if 0.2 < v.magnitude <= 1:
            return tuple(v.normalize())


def attribs(rng, **more):
    a = {"layer": rng.choice(LAYERS)}
    d = random_direction(rng)
    if d is not None:
        a["extrusion"] = d
    a.update(more)
    return a


def p3(rng, spread=100):
    return (round(rng.uniform(-spread, spread), 3), round(rng.uniform(-spread, spread), 3),
            round(rng.uniform(-spread / 10, spread / 10), 3))


def add_insert(layout, rng, name):
    # Scales of one size, any of them mirrored: under others ezdxf turns
    # circles into ellipses and nested inserts into their pieces.
    scale = rng.choice([1, 1, 2, 0.5, 1.5])
    a = attribs(rng, xscale=scale * rng.choice([1, 1, -1]), yscale=scale * rng.choice([1, -1]),
                zscale=scale * rng.choice([1, -1]), rotation=rng.choice([0, 90, 180, 270, 30.5,
                                                                     rng.uniform(0, 360)]))
    ref = layout.add_blockref(name, p3(rng), dxfattribs=a)
    if rng.random() < 0.25:
        ref.grid(size=(rng.randint(1, 3), rng.randint(1, 3)),
                 spacing=(rng.choice([5, 7.5, -4]), rng.choice([3, 6, -2.5])))
    return ref


def make_drawing(rng):
    version = rng.choice(["R12", "R2000", "R2010"])
    doc = ezdxf.new(version)
    for name in LAYERS:
        if name != "0" and name not in doc.layers:
            doc.layers.add(name)
    count = rng.randint(2, 6)
    names = ["B%d" % i for i in range(count)]
    # Blocks insert only blocks of higher numbers: nesting, never a cycle.
    for i in reversed(range(count)):
        block = doc.blocks.new(names[i], base_point=p3(rng, 20))
        for _ in range(rng.randint(1, 5)):
            kind = rng.choice(["POINT", "LINE", "CIRCLE", "TEXT", "LWPOLYLINE"]
                              if version != "R12" else ["POINT", "LINE", "CIRCLE", "TEXT"])
            if kind == "POINT":
                block.add_point(p3(rng), dxfattribs={"layer": rng.choice(LAYERS)})
            elif kind == "LINE":
                block.add_line(p3(rng), p3(rng), dxfattribs={"layer": rng.choice(LAYERS)})
            elif kind == "CIRCLE":
                block.add_circle(p3(rng), 1, dxfattribs=attribs(rng))
            elif kind == "TEXT":
                block.add_text("Schacht %d" % rng.randint(1, 99), dxfattribs=attribs(rng, insert=p3(rng)))
            else:
                block.add_lwpolyline([p3(rng)[:2] for _ in range(rng.randint(1, 4))],
                                     dxfattribs=attribs(rng, elevation=rng.choice([0, 2.5])))
        if i + 1 < count and rng.random() < 0.8:
            for _ in range(rng.randint(1, 2)):
                add_insert(block, rng, rng.choice(names[i + 1:]))
    msp = doc.modelspace()
    for _ in range(rng.randint(1, 4)):
        add_insert(msp, rng, rng.choice(names))
    return doc


class Expected:
    def __init__(self):
        self.records = []
        self.polylines = 0

    def add(self, label, layer, point, trailer=""):
        self.records.append((label, layer, Vec3(point), trailer))

    def insert(self, ref, layer, parent=None):
        """The insert's own record, then, cell by cell, what it places.

        `ref` is the insert as drawn (in the model space or a block), `parent`
        the matrix of the inserts around it: each cell's own matrix44() then
        the parent's. (Following the virtual inserts that virtual_entities()
        gives would lose a nested MINSERT's grid, whose spacing ezdxf leaves
        unscaled when it transforms an insert.)"""
        parent = parent or Matrix44()
        self.add("Blockeinfügepunkt", layer,
                 parent.transform(ref.ocs().to_wcs(ref.dxf.insert)), ref.dxf.name)
        cells = list(ref.multi_insert()) if ref.mcount > 1 else [ref]
        for cell in cells:
            m = cell.matrix44() @ parent
            for e in cell.block():
                if e.dxftype() == "ATTDEF":
                    continue
                own = e.dxf.layer if e.dxf.layer != "0" else layer
                if e.dxftype() == "INSERT":
                    self.insert(e, own, m)
                    continue
                copy = e.copy()
                copy.transform(m)
                self.entity(copy, layer)

    def entity(self, e, insert_layer):
        layer = e.dxf.layer if e.dxf.layer != "0" else insert_layer
        kind = e.dxftype()
        if kind == "INSERT":
            self.insert(e, layer)
        elif kind == "POINT":
            self.add("Punkt", layer, e.dxf.location)
        elif kind == "LINE":
            self.add("Linienanfang", layer, e.dxf.start)
            self.add("Linienende", layer, e.dxf.end)
        elif kind == "CIRCLE":
            self.add("Kreiszentrum", layer, e.ocs().to_wcs(e.dxf.center))
        elif kind == "ELLIPSE":  # a circle mirrored out of its plane
            self.add("Kreiszentrum", layer, e.dxf.center)
        elif kind == "TEXT":
            self.add("TEXT", layer, e.ocs().to_wcs(e.dxf.insert), e.dxf.text)
        elif kind == "LWPOLYLINE":
            self.polylines += 1
            ocs = e.ocs()
            for x, y in e.vertices():
                self.add("Polylinie", layer, ocs.to_wcs((x, y, e.dxf.elevation)),
                         str(self.polylines))


def expected_records(doc):
    expected = Expected()
    for e in doc.modelspace():
        if e.dxftype() == "INSERT":
            expected.insert(e, e.dxf.layer)
    return expected.records


def parse_records(output):
    records = []
    for raw in output.split(b"\r\n")[:-1]:
        line = raw.decode("cp1252")
        pos, fields = 0, []
        for width in (20, 20, 16, 16, 12):
            end = pos + width
            while end < len(line) and line[end] != " ":
                end += 1
            fields.append(line[pos:end].lstrip(" "))
            pos = end + 1
        records.append((fields[0], fields[1], fields[2], fields[3], fields[4], line[pos:]))
    return records


def compare(name, expected, actual):
    faults = 0
    if len(expected) != len(actual):
        print("FAULT %s: %d records expected, %d written" % (name, len(expected), len(actual)))
        return 1
    for i, (e, a) in enumerate(zip(expected, actual)):
        label, layer, point, trailer = e
        problems = []
        if a[0] != label or a[1] != layer or a[5] != trailer:
            problems.append("texts")
        try:
            x, y = float(a[2]), float(a[3])
            z = 0.0 if a[4] == "NIL" else float(a[4])
            if max(abs(x - point.x), abs(y - point.y), abs(z - point.z)) > TOLERANCE:
                problems.append("coordinates")
        except ValueError:
            problems.append("numbers")
        if problems:
            faults += 1
            print("FAULT %s record %d (%s): expected %s, written %s" %
                  (name, i + 1, ", ".join(problems), (label, layer, tuple(point), trailer), a))
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tool", default="build/cli/tubral-extract")
    parser.add_argument("--count", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="tubral-blocks-")
    drawings = records = faults = 0
    try:
        for n in range(args.count):
            doc = make_drawing(rng)
            expected = expected_records(doc)
            for form in ("ascii", "bin"):
                path = os.path.join(folder, "d%03d.%s.dxf" % (n, form))
                if form == "bin":
                    doc.saveas(path, fmt="bin")
                else:
                    doc.saveas(path)
                out = path + ".txt"
                proc = subprocess.run([args.tool, "--block-contents", "--decimal-mark", ".",
                                       "--digits-xy", "6", "--digits-z", "6", path, out],
                                      capture_output=True)
                drawings += 1
                if proc.returncode != 0:
                    print("FAULT %s: exit %d %s" % (path, proc.returncode, proc.stderr.decode()))
                    faults += 1
                    continue
                with open(out, "rb") as f:
                    actual = parse_records(f.read())
                records += len(actual)
                faults += compare(path, expected, actual)
    finally:
        if args.keep:
            print("drawings kept in", folder)
        else:
            shutil.rmtree(folder)
    print("%d drawings, %d records compared, %d faults" % (drawings, records, faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
