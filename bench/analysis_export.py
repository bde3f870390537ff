#!/usr/bin/env python3
"""An analysis model's beam end forces as an analysis program exports them, for bench/run.

Usage: analysis_export.py OUT BEAMS STATIONS
Writes OUT.xlsx (one table per sheet, its name in A1, titles on row 2, units on row 3, texts as
shared strings, as a spreadsheet writes them) and OUT.txt (the same tables as tab-separated
text). The forces table has BEAMS beams x 10 case rows (five load cases, three combinations and
an envelope's Max and Min) x STATIONS stations, with end offsets, in kN and m; the sections and
releases tables one row per beam.
"""
import itertools
import random
import sys

from workbook_writer import Workbook

out, beams, stations = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
CASES = [("Dead", "LinStatic", ""), ("Live", "LinStatic", ""), ("Wind", "LinStatic", ""),
         ("EQX", "LinStatic", ""), ("EQY", "LinStatic", ""), ("COMB1", "Combination", ""),
         ("COMB2", "Combination", ""), ("COMB3", "Combination", ""),
         ("ENV", "Combination", "Max"), ("ENV", "Combination", "Min")]


def beam_names(b):
    return f"Story{b // 200 + 1}", f"B{b % 200 + 1}", b + 1


def forces(rng):
    for b in range(beams):
        story, label, unique = beam_names(b)
        length = 4 + b % 5
        for name, kind, step in CASES:
            for s in range(stations):
                x = round(0.15 + (length - 0.3) * s / max(stations - 1, 1), 4)
                yield [story, label, unique, name, kind, step, x, 0,
                       round(rng.uniform(-80, 80), 4), 0, 0, 0,
                       round(rng.uniform(-50, 50), 4), unique, x, ""]


def sections(rng):
    for b in range(beams):
        yield list(beam_names(b)) + ["I/Wide Flange", "",
                                     rng.choice(["IPE 240", "IPE 300", "IPE-360", "W12X26"])]


def releases(rng):
    for b in range(beams):
        yield list(beam_names(b)) + ["No"] * 5 + [rng.choice(["Yes", "No"])] + ["No"] * 5 + ["Yes"]


TABLES = [
    ("Element Forces - Beams",
     ["Story", "Beam", "Unique Name", "Output Case", "Case Type", "Step Type", "Station", "P", "V2",
      "V3", "T", "M2", "M3", "Element", "Elem Station", "Location"],
     ["", "", "", "", "", "", "m", "kN", "kN", "kN", "kN-m", "kN-m", "kN-m", "", "m", ""], forces),
    ("Frame Assignments - Section Properties",
     ["Story", "Label", "UniqueName", "Shape", "Auto Select List", "Section Property"], [""] * 6,
     sections),
    ("Frame Assignments - Releases and Partial Fixity",
     ["Story", "Label", "UniqueName", "PI", "V2I", "V3I", "TI", "M2I", "M3I", "PJ", "V2J", "V3J",
      "TJ", "M2J", "M3J"], [""] * 15, releases),
]

with open(out + ".txt", "w") as text:
    for name, header, units, rows in TABLES:
        text.write(f"TABLE:  {name}\n" + "\t".join(header) + "\n" + "\t".join(units) + "\n")
        for row in rows(random.Random(3)):
            text.write("\t".join(str(c) for c in row) + "\n")

with Workbook(out + ".xlsx") as book:
    for name, header, units, rows in TABLES:
        book.add_sheet(name, itertools.chain([["TABLE:  " + name], header, units],
                                             rows(random.Random(3))))
