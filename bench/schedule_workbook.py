#!/usr/bin/env python3
"""A CSV schedule as the same table in a workbook, for bench/run: numbers stored as numbers (the
digits as written), texts as shared strings, empty cells left out, as a spreadsheet saves it.

Usage: schedule_workbook.py SCHEDULE.csv OUT.xlsx
"""
import csv
import sys
import zipfile

source, out = sys.argv[1], sys.argv[2]
strings, index = [], {}


def shared(text):
    if text not in index:
        index[text] = len(strings)
        strings.append(text)
    return index[text]


def letters(i):
    name = ""
    i += 1
    while i:
        i, r = divmod(i - 1, 26)
        name = chr(65 + r) + name
    return name


def number(text):
    try:
        float(text)
    except ValueError:
        return False
    return text.strip() == text and text.lower() not in ("nan", "inf", "-inf", "infinity")


def escaped(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


COLUMNS = [letters(i) for i in range(64)]
NS = ('xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"')
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
with open(source, newline="", encoding="utf-8-sig") as table, \
        zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as book:
    with book.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as sheet:
        sheet.write(f'<?xml version="1.0" encoding="UTF-8"?><worksheet {NS}><sheetData>'.encode())
        chunk = []
        for r, row in enumerate(csv.reader(table), 1):
            parts = [f'<row r="{r}">']
            for c, v in enumerate(row):
                if v == "":
                    continue
                if r > 1 and number(v):
                    parts.append(f'<c r="{COLUMNS[c]}{r}"><v>{v}</v></c>')
                else:
                    parts.append(f'<c r="{COLUMNS[c]}{r}" t="s"><v>{shared(v)}</v></c>')
            parts.append("</row>")
            chunk.append("".join(parts))
            if len(chunk) == 5000:
                sheet.write("".join(chunk).encode())
                chunk = []
        sheet.write(("".join(chunk) + "</sheetData></worksheet>").encode())
    book.writestr("xl/workbook.xml",
                  f'<?xml version="1.0" encoding="UTF-8"?><workbook {NS}><sheets><sheet '
                  'name="schedule" sheetId="1" r:id="rId1"/></sheets></workbook>')
    book.writestr("xl/_rels/workbook.xml.rels",
                  '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.'
                  'openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
                  f'Type="{REL}worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" '
                  f'Type="{REL}sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    book.writestr("xl/sharedStrings.xml",
                  f'<?xml version="1.0" encoding="UTF-8"?><sst {NS}>' +
                  "".join(f"<si><t>{escaped(s)}</t></si>" for s in strings) + "</sst>")
