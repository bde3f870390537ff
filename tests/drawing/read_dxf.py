"""Reads the DXF files a test wrote back with ezdxf, as a CAD user's program would.

Usage: read_dxf.py MANIFEST.json

The manifest lists each file with what the drawing put on each layer and the design's own
numbers. For every file: ezdxf.recover and the audit find no error and make no fix; every line
ends with CR LF; the layers are there with their linetypes; every entity takes its colour and
linetype from its layer; every text is ASCII; the entities on each layer are those the drawing
put there; the dimension texts hold the design's lengths and chains, the weld texts its weld
sizes, and S-BOLT holds one circle per bolt of the design, of the hole's radius, in columns
and rows one pitch apart and nothing else circular. Prints one line per problem and exits 1
when there is any.
"""

import collections
import json
import sys

from ezdxf import recover

LINETYPES = {"S-OUTLINE": "CONTINUOUS", "S-HIDDEN": "DASHED", "S-CENTER": "CENTER",
             "S-BOLT": "CONTINUOUS", "S-WELD": "CONTINUOUS", "S-DIM": "CONTINUOUS",
             "S-TEXT": "CONTINUOUS"}


def spacings(values):
    ordered = sorted(set(round(v, 6) for v in values))
    return [b - a for a, b in zip(ordered, ordered[1:])]


def check(entry):
    problems = []
    path = entry["file"]
    raw = open(path, "rb").read()
    if raw.count(b"\n") != raw.count(b"\r\n") or raw.count(b"\r") != raw.count(b"\r\n"):
        problems.append("a line does not end with CR LF")
    doc, auditor = recover.readfile(path)
    for kind, found in (("recover", auditor), ("audit", doc.audit())):
        for error in found.errors:
            problems.append(f"{kind} error: {error.message}")
        for fix in found.fixes:
            problems.append(f"{kind} fix: {fix.message}")
    if doc.dxfversion != "AC1009":
        problems.append(f"release {doc.dxfversion}, not AC1009")
    for name, linetype in LINETYPES.items():
        if name not in doc.layers:
            problems.append(f"no layer {name}")
        elif doc.layers.get(name).dxf.linetype.upper() != linetype:
            problems.append(f"layer {name} has linetype {doc.layers.get(name).dxf.linetype}")

    counts = collections.defaultdict(collections.Counter)
    texts = collections.defaultdict(list)
    circles = []
    for e in doc.modelspace():
        layer = e.dxf.layer
        counts[layer][e.dxftype()] += 1
        if e.dxf.color != 256 or e.dxf.linetype.upper() != "BYLAYER":
            problems.append(f"{e.dxftype()} on {layer} sets its own colour or linetype")
        if e.dxftype() == "TEXT":
            words = e.dxf.text
            if not all(32 <= ord(c) < 127 for c in words):
                problems.append(f"text {words!r} is not ASCII")
            texts[layer].append(words)
        if layer == "S-BOLT" and e.dxftype() in ("CIRCLE", "ARC", "ELLIPSE"):
            if e.dxftype() != "CIRCLE":
                problems.append(f"an {e.dxftype()} on S-BOLT")
            else:
                circles.append((e.dxf.center.x, e.dxf.center.y, e.dxf.radius))

    # What the drawing put on each layer.
    for layer, expected in entry["layers"].items():
        if dict(counts[layer]) != expected:
            problems.append(f"{layer}: {dict(counts[layer])}, the drawing put {expected}")
    for layer in counts:
        if layer not in entry["layers"]:
            problems.append(f"entities on a layer the drawing did not use: {layer}")
    for layer in ("S-DIM", "S-WELD"):
        if sorted(texts[layer]) != sorted(entry["texts"].get(layer, [])):
            problems.append(f"{layer} texts {sorted(texts[layer])}, "
                            f"the drawing put {sorted(entry['texts'].get(layer, []))}")

    # The design's own numbers.
    design = entry["design"]
    for layer, wanted in (("S-DIM", design["dimensions"]), ("S-WELD", design["welds"])):
        have = collections.Counter(texts[layer])
        for words, times in collections.Counter(wanted).items():
            if have[words] < times:
                problems.append(f"{layer}: {words!r} {have[words]} times, the design needs {times}")
    if len(circles) != design["bolts"]:
        problems.append(f"{len(circles)} circles on S-BOLT for {design['bolts']} bolts")
    for x, y, r in circles:
        if abs(r - design["hole"] / 2) > 1e-6:
            problems.append(f"a hole of radius {r}, not {design['hole'] / 2}")
    if circles:
        for axis, count in ((0, design["columns"]), (1, design["rows"])):
            values = [c[axis] for c in circles]
            if len(set(round(v, 6) for v in values)) != count:
                problems.append(f"{len(set(values))} distinct {'xy'[axis]}, not {count}")
            if any(abs(s - design["pitch"]) > 1e-6 for s in spacings(values)):
                problems.append(f"holes {'xy'[axis]} spaced {spacings(values)}, "
                                f"not {design['pitch']}")
    return [f"{path}: {p}" for p in problems]


def main():
    manifest = json.load(open(sys.argv[1], encoding="utf-8"))
    problems = []
    for entry in manifest:
        problems += check(entry)
    for problem in problems:
        print(problem)
    print(f"{len(manifest)} drawings read, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
