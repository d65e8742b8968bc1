#!/usr/bin/python3
"""Cross-check of the code pages against ezdxf, an independent DXF library.

A manual check, not part of scripts/test. It needs Debian's python3-ezdxf
and a built tubral-extract:

    /usr/bin/python3 robustness/ezdxf_code_pages.py [--tool build/cli/tubral-extract] [--keep]

ezdxf writes drawings of DXF R2000 in a code page (doc.encoding: cp1250,
cp1251, cp1253, cp932, gbk, cp949, cp950, cp1252, ...), ASCII and binary,
with a point on a layer and a text, both named in the page's script, and
characters the page lacks, which ezdxf writes as \\U+XXXX. The tool reads
each twice: with --output-encoding utf-8 the layer and text must be
ezdxf's strings; by default their Windows-1252 form, a character it lacks
as \\U+XXXX. Exit status 0 when everything agrees; each disagreement is
printed as FAULT.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

import ezdxf

# Per page: a layer and a text in its script, and a character it lacks
# (above U+00FF: ezdxf writes those below as Python's "\xNN", which is no
# escape of DXF).
CASES = [
    ("cp1250", "Łódź", "Příliš žluťoučký kůň ő", "Ω"),
    ("cp1251", "Улица", "Съешь же ещё этих булок", "Ł"),
    ("cp1253", "Οδός", "Γειά σου κόσμε", "Ł"),
    ("cp1254", "Şişli", "Ağaç ığdır", "Ł"),
    ("cp1257", "Rīga", "Ąžuolas ūsai", "Ω"),
    ("cp932", "表構造", "２行のマルチテキスト ソボマ", "Ł"),
    ("gbk", "中文", "测量点 高程", "ő"),
    ("cp949", "한국어", "측량 기준점", "Ł"),
    ("cp950", "中文", "測量點 高程", "Ł"),
    ("cp1252", "Straße", "Grüße € 5", "中"),
]


def windows_1252(text):
    out = b""
    for c in text:
        try:
            out += c.encode("cp1252")
        except UnicodeEncodeError:
            out += b"\\U+%04X" % ord(c)
    return out


def fields(record, utf8):
    """The layer and the trailer of a record: the label takes 20 characters
    and a blank, then the layer, X, Y and the height right-aligned, each
    pushing the rest on when longer than its column."""
    text = record.decode("utf-8") if utf8 else record.decode("latin-1")
    match = re.match(r" *(\S+) +(\S+) +(\S+) +(\S+) (.*)$", text[21:], re.S)
    return match.group(1), match.group(5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", default="build/cli/tubral-extract")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="tubral-code-pages-")
    faults = checks = 0
    for encoding, layer, text, lacking in CASES:
        doc = ezdxf.new("R2000")
        doc.encoding = encoding
        msp = doc.modelspace()
        doc.layers.add(layer + lacking)
        msp.add_point((1, 2), dxfattribs={"layer": layer + lacking})
        msp.add_text(text + lacking, dxfattribs={"layer": "0", "insert": (3, 4)})
        for form in ("asc", "bin"):
            name = os.path.join(folder, "%s-%s.dxf" % (encoding, form))
            doc.saveas(name, fmt=form)
            header = open(name, "rb").read()
            declared = b"ANSI_" + encoding.replace("cp", "").replace("gbk", "936").encode()
            if declared not in header:
                print("FAULT %s: ezdxf did not declare %s" % (name, declared))
                faults += 1
            for utf8 in (False, True):
                out = name + (".utf8.txt" if utf8 else ".txt")
                command = [args.tool, "--kinds", "points,texts", name, out]
                if utf8:
                    command[1:1] = ["--output-encoding", "utf-8"]
                run = subprocess.run(command, capture_output=True)
                if run.returncode != 0:
                    print("FAULT %s: exit %d %s" % (name, run.returncode, run.stderr))
                    faults += 1
                    continue
                records = open(out, "rb").read().split(b"\r\n")[:-1]
                want = [(layer + lacking, ""), ("0", text + lacking)]
                if not utf8:
                    want = [(windows_1252(a).decode("latin-1"), windows_1252(b).decode("latin-1"))
                            for a, b in want]
                got = [fields(r, utf8) for r in records]
                checks += 1
                if got != want:
                    print("FAULT %s %s: %r, not %r" % (name, "utf-8" if utf8 else "1252", got, want))
                    faults += 1
    print("%d drawings read, %d faults" % (checks, faults))
    if args.keep:
        print("drawings kept in", folder)
    else:
        shutil.rmtree(folder)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
