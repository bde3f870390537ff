#!/usr/bin/env python3
"""A CSV schedule as the same table in a workbook, for bench/run: numbers stored as numbers (the
digits as written), texts as shared strings, empty cells left out, as a spreadsheet saves it.

Usage: schedule_workbook.py SCHEDULE.csv OUT.xlsx
"""
import csv
import sys

from workbook_writer import Workbook

source, out = sys.argv[1], sys.argv[2]


def number(text):
    try:
        float(text)
    except ValueError:
        return False
    return text.strip() == text and text.lower() not in ("nan", "inf", "-inf", "infinity")


with open(source, newline="", encoding="utf-8-sig") as table, Workbook(out) as book:
    book.add_sheet("schedule", csv.reader(table), lambda r, v: r > 1 and number(v))
