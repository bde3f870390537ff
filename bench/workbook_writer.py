"""A workbook written as a spreadsheet saves one, for the benchmarks' inputs: each sheet's rows
streamed into its part, texts as shared strings, numbers as their digits, empty cells left out.

    with Workbook("out.xlsx") as book:
        book.add_sheet("schedule", rows, is_number)

`rows` gives each row's cells, from row 1; `is_number(row, value)` says which cells are numbers
(by default, Python's ints and floats).
"""
import zipfile

NS = ('xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"')
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
HEAD = '<?xml version="1.0" encoding="UTF-8"?>'


def letters(i):
    """Spreadsheet column letters of a 0-based column: 0 "A", 26 "AA"."""
    name = ""
    i += 1
    while i:
        i, r = divmod(i - 1, 26)
        name = chr(65 + r) + name
    return name


def escaped(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Workbook:
    def __init__(self, path):
        self.book = zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=6)
        self.strings, self.index, self.sheets = [], {}, []
        self.columns = [letters(i) for i in range(64)]

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.close()

    def shared(self, text):
        if text not in self.index:
            self.index[text] = len(self.strings)
            self.strings.append(text)
        return self.index[text]

    def add_sheet(self, name, rows,
                  is_number=lambda r, v: isinstance(v, (int, float))):
        self.sheets.append(name[:31])
        part = f"xl/worksheets/sheet{len(self.sheets)}.xml"
        with self.book.open(part, "w", force_zip64=True) as sheet:
            sheet.write(f"{HEAD}<worksheet {NS}><sheetData>".encode())
            chunk = []
            for r, cells in enumerate(rows, 1):
                parts = [f'<row r="{r}">']
                for c, v in enumerate(cells):
                    if v == "":
                        continue
                    if is_number(r, v):
                        parts.append(f'<c r="{self.columns[c]}{r}"><v>{v}</v></c>')
                    else:
                        parts.append(f'<c r="{self.columns[c]}{r}" t="s"><v>{self.shared(v)}</v></c>')
                parts.append("</row>")
                chunk.append("".join(parts))
                if len(chunk) == 5000:
                    sheet.write("".join(chunk).encode())
                    chunk = []
            sheet.write(("".join(chunk) + "</sheetData></worksheet>").encode())

    def close(self):
        sheets = "".join(f'<sheet name="{escaped(name)}" sheetId="{t}" r:id="rId{t}"/>'
                         for t, name in enumerate(self.sheets, 1))
        rels = "".join(f'<Relationship Id="rId{t}" Type="{REL}worksheet" '
                       f'Target="worksheets/sheet{t}.xml"/>' for t in range(1, len(self.sheets) + 1))
        rels += f'<Relationship Id="rIdS" Type="{REL}sharedStrings" Target="sharedStrings.xml"/>'
        self.book.writestr("xl/workbook.xml",
                           f"{HEAD}<workbook {NS}><sheets>{sheets}</sheets></workbook>")
        self.book.writestr("xl/_rels/workbook.xml.rels",
                           f'{HEAD}<Relationships xmlns="http://schemas.openxmlformats.org/'
                           f'package/2006/relationships">{rels}</Relationships>')
        self.book.writestr("xl/sharedStrings.xml",
                           f"{HEAD}<sst {NS}>" +
                           "".join(f"<si><t>{escaped(s)}</t></si>" for s in self.strings) + "</sst>")
        self.book.close()
