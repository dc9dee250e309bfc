#!/usr/bin/env python3
"""Writes one spreadsheet in every form the design import reads: flat OpenDocument (.fods),
OpenDocument (.ods), Office Open XML (.xlsx) and the pages of a published worksheet feed.
The same bytes come out on every run, so the output is committed and checked.

  make_sheet_fixtures.py                   the test fixture into tests/platform/fixtures/
  make_sheet_fixtures.py --design OUT      a spreadsheet the size of the design one (benchmarks)
  make_sheet_fixtures.py --check           exit 1 when the committed fixture differs from what is written
"""

import argparse
import filecmp
import os
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape, quoteattr

# A cell is None (empty), a str, a bool, an int or a float.

FIXTURE = [
    ("Rides", [
        ["ID", "Name", "Price", "Unlock At Lv", "Enabled", "Tags"],
        ["ST00", "Carousel", 10, 1, True, "kids, family"],
        ["ST01", "Ferris Wheel", 12.5, 3, False, None],
        [None, None, None, None, None, None],            # an empty row inside the data
        ["ST02", "Café  ☕ <Tea> & \"Co\"", 0.25, 5, True, "a, b,c"],
        ["ST03", "Twin", 7, 7, True, "x"],               # two equal rows: one repeated row
        ["ST03", "Twin", 7, 7, True, "x"],
        [None, None, None, None, None, "only a tag"],
        ["ST04", "Line\nbreak", 1000000, 9, True, None],
    ]),
    ("Numbers", [
        ["Key", "A", "B", "C", "D"],
        ["same", 1, 1, 1, 1],                           # one repeated column
        ["neg", -3, -0.5, 1.25e-05, 123456789],
        [None, None, None, None, None],
        [None, None, None, None, None],
        ["late", None, None, None, "far"],
    ]),
    ("Empty", []),
    ("Settings", [
        ["Key", "Value"],
        ["boatSpeed", 1.5],
        ["title", "Isle  of  Fun"],
        ["flag", False],
    ]),
]

# Cells of these sheets are written as inline strings in the workbook (the rest are shared).
INLINE = {"Settings"}


def design_size():
    """About 20 worksheets and a few thousand cells, as the design spreadsheet has."""
    sheets = []
    for s in range(20):
        rows = [["ID", "Name", "Level", "Price", "Cycle Length", "Capacity", "Unlocked", "Notes"]]
        for r in range(25):
            rows.append([f"ST{s:02d}", f"Ride {s}-{r}", r + 1, round(10 * 1.15 ** r, 3), 2.5 + r % 4,
                         4 + r % 3, r % 2 == 0, "shared note" if r % 5 == 0 else None])
        sheets.append((f"Sheet{s:02d}", rows))
    return sheets


def text(value):
    """The cell's value as every reader gives it."""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return repr(value)
    return str(value)


def width(rows):
    return max((len(r) for r in rows), default=0)


def column_name(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


# OpenDocument ---------------------------------------------------------------------------

ODS_NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
          'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
          'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
          'office:version="1.3"')


def ods_paragraphs(value):
    out = []
    for line in value.split("\n"):
        # Runs of spaces after the first are written as text:s, as office suites do.
        p, i = "", 0
        while i < len(line):
            if line[i] == " " and i + 1 < len(line) and line[i + 1] == " ":
                j = i + 1
                while j < len(line) and line[j] == " ":
                    j += 1
                p += " " + f'<text:s text:c="{j - i - 1}"/>'
                i = j
            else:
                p += escape(line[i])
                i += 1
        out.append(f"<text:p>{p}</text:p>")
    return "".join(out)


def ods_cell(value, repeat):
    rep = f' table:number-columns-repeated="{repeat}"' if repeat > 1 else ""
    if value is None:
        return f"<table:table-cell{rep}/>"
    if isinstance(value, bool):
        shown = "TRUE" if value else "FALSE"
        return (f'<table:table-cell{rep} office:value-type="boolean" office:boolean-value="{text(value)}">'
                f"<text:p>{shown}</text:p></table:table-cell>")
    if isinstance(value, (int, float)):
        return (f'<table:table-cell{rep} office:value-type="float" office:value="{text(value)}">'
                f"<text:p>{text(value)}</text:p></table:table-cell>")
    return f'<table:table-cell{rep} office:value-type="string">{ods_paragraphs(value)}</table:table-cell>'


def runs(items):
    """[(item, count)] for runs of equal items."""
    out = []
    for item in items:
        # 1 == True in Python: a number and a boolean are never one run.
        if out and out[-1][0] == item and repr(out[-1][0]) == repr(item):
            out[-1][1] += 1
        else:
            out.append([item, 1])
    return out


def ods_tables(sheets):
    out = []
    for title, rows in sheets:
        out.append(f"<table:table table:name={quoteattr(title)}>")
        out.append(f'<table:table-column table:number-columns-repeated="{max(width(rows), 1)}"/>')
        for row, count in runs([tuple(r) for r in rows]):
            rep = f' table:number-rows-repeated="{count}"' if count > 1 else ""
            cells = "".join(ods_cell(v, n) for v, n in runs(list(row)))
            out.append(f"<table:table-row{rep}>{cells}</table:table-row>")
        # Office suites pad a sheet with a huge run of empty rows and columns.
        out.append('<table:table-row table:number-rows-repeated="1048000">'
                   '<table:table-cell table:number-columns-repeated="1024"/></table:table-row>')
        out.append("</table:table>")
    return "\n".join(out)


def fods(sheets):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<office:document {ODS_NS} office:mimetype="application/vnd.oasis.opendocument.spreadsheet">\n'
            f"<office:body><office:spreadsheet>\n{ods_tables(sheets)}\n"
            "</office:spreadsheet></office:body></office:document>\n")


def ods_content(sheets):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f"<office:document-content {ODS_NS}>\n<office:body><office:spreadsheet>\n"
            f"{ods_tables(sheets)}\n</office:spreadsheet></office:body></office:document-content>\n")


def write_zip(path, entries):
    """entries: [(name, text, stored)], written with fixed times so the bytes never change."""
    with zipfile.ZipFile(path, "w") as z:
        for name, data, stored in entries:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o644 << 16
            z.writestr(info, data.encode("utf-8"), compresslevel=9 if not stored else None)


def ods(path, sheets, content=None):
    manifest = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">'
                '<manifest:file-entry manifest:full-path="/" '
                'manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
                '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                "</manifest:manifest>\n")
    write_zip(path, [("mimetype", "application/vnd.oasis.opendocument.spreadsheet", True),
                     ("META-INF/manifest.xml", manifest, False),
                     ("content.xml", ods_content(sheets) if content is None else content, False)])


# Office Open XML ------------------------------------------------------------------------

MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL_NS = "http://schemas.openxmlformats.org/package/2006/relationships"


def xlsx_text(value):
    s = escape(value).replace("\n", "_x000A_")
    return f'<t xml:space="preserve">{s}</t>' if value != value.strip() or "  " in value else f"<t>{s}</t>"


def xlsx(path, sheets, change=None):
    shared, index = [], {}
    parts = []
    # Sheet parts are numbered backwards so that only the relationships give the order.
    count = len(sheets)
    for n, (title, rows) in enumerate(sheets):
        out = []
        for r, row in enumerate(rows, start=1):
            cells = []
            for c, value in enumerate(row):
                ref = f"{column_name(c)}{r}"
                if value is None:
                    continue
                if isinstance(value, bool):
                    cells.append(f'<c r="{ref}" t="b"><v>{int(value)}</v></c>')
                elif isinstance(value, (int, float)):
                    cells.append(f'<c r="{ref}"><v>{text(value)}</v></c>')
                elif title in INLINE:
                    cells.append(f'<c r="{ref}" t="inlineStr"><is>{xlsx_text(value)}</is></c>')
                else:
                    if value not in index:
                        index[value] = len(shared)
                        shared.append(value)
                    cells.append(f'<c r="{ref}" t="s"><v>{index[value]}</v></c>')
            if cells:
                out.append(f'<row r="{r}">{"".join(cells)}</row>')
        body = "".join(out)
        parts.append((f"xl/worksheets/sheet{count - n}.xml",
                      f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                      f'<worksheet xmlns="{MAIN_NS}" xmlns:r="{REL_NS}"><sheetData>{body}</sheetData></worksheet>'))
    sst = "".join(f"<si>{xlsx_text(s)}</si>" for s in shared)
    sheet_list = "".join(f'<sheet name={quoteattr(t)} sheetId="{n + 1}" r:id="rId{n + 2}"/>'
                         for n, (t, _) in enumerate(sheets))
    workbook = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                f'<workbook xmlns="{MAIN_NS}" xmlns:r="{REL_NS}"><sheets>{sheet_list}</sheets></workbook>')
    rels = "".join(f'<Relationship Id="rId{n + 2}" Type="{REL_NS}/worksheet" Target="worksheets/sheet{count - n}.xml"/>'
                   for n in range(count))
    rels += f'<Relationship Id="rId1" Type="{REL_NS}/sharedStrings" Target="/xl/sharedStrings.xml"/>'
    workbook_rels = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                     f'<Relationships xmlns="{PKG_REL_NS}">{rels}</Relationships>')
    root_rels = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                 f'<Relationships xmlns="{PKG_REL_NS}"><Relationship Id="rId1" '
                 f'Type="{REL_NS}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    types = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
             '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
             '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
             '<Default Extension="xml" ContentType="application/xml"/>'
             '<Override PartName="/xl/workbook.xml" '
             'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
             "</Types>")
    sst_xml = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               f'<sst xmlns="{MAIN_NS}" count="{len(shared)}" uniqueCount="{len(shared)}">{sst}</sst>')
    entries = dict([("[Content_Types].xml", types), ("_rels/.rels", root_rels), ("xl/workbook.xml", workbook),
                    ("xl/_rels/workbook.xml.rels", workbook_rels), ("xl/sharedStrings.xml", sst_xml)] + parts)
    if change:
        change(entries)
    write_zip(path, [(n, d, False) for n, d in entries.items()])


# Worksheet feed -------------------------------------------------------------------------
# The pages hold "{{BASE}}" (https://HOST) and "{{ID}}" where the server that serves them puts its own.

FEED_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
             '<feed xmlns="http://www.w3.org/2005/Atom" '
             'xmlns:openSearch="http://a9.com/-/spec/opensearchrss/1.0/" '
             'xmlns:gs="http://schemas.google.com/spreadsheets/2006">')
CELLS_REL = "http://schemas.google.com/spreadsheets/2006#cellsfeed"


def feed_value(value):
    # The published sheet shows booleans as the spreadsheet does.
    if isinstance(value, bool):
        return "TRUE" if value else "FALSE"
    return text(value)


def feed_pages(sheets, per_page):
    """{file name: text}: worksheets.xml and one cells-N[-P].xml per page of each sheet."""
    pages = {}
    entries = []
    for n, (title, _) in enumerate(sheets, start=1):
        href = f"{{{{BASE}}}}/feeds/cells/{{{{ID}}}}/od{n}/public/full"
        entries.append(f"<entry><id>{{{{BASE}}}}/feeds/worksheets/{{{{ID}}}}/public/full/od{n}</id>"
                       f'<title type="text">{escape(title)}</title>'
                       f'<link rel="{CELLS_REL}" type="application/atom+xml" href="{href}"/></entry>')
    pages["worksheets.xml"] = (FEED_HEAD + '<title type="text">Fixture</title>' + "".join(entries) +
                               "</feed>\n")
    for n, (title, rows) in enumerate(sheets, start=1):
        cells = []
        for r, row in enumerate(rows, start=1):
            for c, value in enumerate(row, start=1):
                if value is None:
                    continue
                shown = escape(feed_value(value))
                numeric = (f' numericValue="{text(value)}"'
                           if isinstance(value, (int, float)) and not isinstance(value, bool) else "")
                cells.append(f"<entry><title type=\"text\">{column_name(c - 1)}{r}</title>"
                             f'<content type="text">{shown}</content>'
                             f'<gs:cell row="{r}" col="{c}" inputValue={quoteattr(feed_value(value))}{numeric}>'
                             f"{shown}</gs:cell></entry>")
        chunks = [cells[i:i + per_page] for i in range(0, len(cells), per_page)] or [[]]
        for p, chunk in enumerate(chunks):
            name = f"od{n}" if p == 0 else f"od{n}-{p}"
            nxt = ""
            if p + 1 < len(chunks):
                nxt = f'<link rel="next" type="application/atom+xml" href="{{{{BASE}}}}/feeds/cells/{{{{ID}}}}/od{n}-{p + 1}/public/full"/>'
            pages[f"cells-{name}.xml"] = (FEED_HEAD + f'<title type="text">{escape(title)}</title>' + nxt +
                                          "".join(chunk) + "</feed>\n")
    return pages


def write_all(folder, stem, sheets, per_page):
    os.makedirs(os.path.join(folder, "feed"), exist_ok=True)
    with open(os.path.join(folder, stem + ".fods"), "w", encoding="utf-8", newline="\n") as f:
        f.write(fods(sheets))
    ods(os.path.join(folder, stem + ".ods"), sheets)
    xlsx(os.path.join(folder, stem + ".xlsx"), sheets)
    for name, page in feed_pages(sheets, per_page).items():
        with open(os.path.join(folder, "feed", name), "w", encoding="utf-8", newline="\n") as f:
            f.write(page)


def hostile(folder):
    """Files that must end with an error naming the cause, never a crash or a huge allocation."""
    os.makedirs(folder, exist_ok=True)
    small = [("S", [["a", "b"], ["c", 1]])]
    spaces = " " * (20 << 20)  # inflates far past the reader's cap from a few kilobytes

    def replace(name, old, new):
        def change(entries):
            entries[name] = entries[name].replace(old, new)
        return change

    def drop(name):
        return lambda entries: entries.pop(name)

    def bomb(entries):
        entries["xl/worksheets/sheet1.xml"] = f'<worksheet xmlns="{MAIN_NS}"><sheetData>{spaces}</sheetData></worksheet>'

    xlsx(os.path.join(folder, "bomb.xlsx"), small, bomb)
    xlsx(os.path.join(folder, "bad-reference.xlsx"), small, replace("xl/worksheets/sheet1.xml", 'r="B2"', 'r="AAAA2"'))
    xlsx(os.path.join(folder, "bad-shared-string.xlsx"), small,
         replace("xl/worksheets/sheet1.xml", "<v>2</v>", "<v>99</v>"))
    xlsx(os.path.join(folder, "outside-target.xlsx"), small,
         replace("xl/_rels/workbook.xml.rels", "worksheets/sheet1.xml", "../../../etc/passwd"))
    xlsx(os.path.join(folder, "missing-part.xlsx"), small, drop("xl/worksheets/sheet1.xml"))
    xlsx(os.path.join(folder, "bad-row.xlsx"), small, replace("xl/worksheets/sheet1.xml", 'row r="2"', 'row r="99999999"'))
    ods(os.path.join(folder, "bomb.ods"), small, content=f"<office:document-content>{spaces}</office:document-content>")
    ods(os.path.join(folder, "huge-repeat.ods"), small, content=(
        f"<office:document-content {ODS_NS}><office:body><office:spreadsheet><table:table table:name=\"Big\">"
        '<table:table-row table:number-rows-repeated="1000000"><table:table-cell table:number-columns-repeated="16000" '
        'office:value-type="float" office:value="1"/></table:table-row></table:table>'
        "</office:spreadsheet></office:body></office:document-content>"))
    deep = "<text:span>" * 600_000 + "x" + "</text:span>" * 600_000
    ods(os.path.join(folder, "deep-spans.ods"), small, content=(
        f"<office:document-content {ODS_NS}><office:body><office:spreadsheet><table:table table:name=\"Deep\">"
        f"<table:table-row><table:table-cell><text:p>{deep}</text:p></table:table-cell></table:table-row>"
        "</table:table></office:spreadsheet></office:body></office:document-content>"))
    write_zip(os.path.join(folder, "no-content.ods"), [("mimetype", "application/vnd.oasis.opendocument.spreadsheet", True)])
    with open(os.path.join(folder, "not-a-zip.xlsx"), "w", encoding="utf-8") as f:
        f.write("this is not a zip archive\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--design", metavar="OUT", help="write a design-sized spreadsheet into OUT")
    parser.add_argument("--check", action="store_true", help="compare the committed fixture with a fresh one")
    args = parser.parse_args()
    if args.design:
        write_all(args.design, "design", design_size(), per_page=1000)
        return 0
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    committed = os.path.join(root, "tests", "platform", "fixtures")
    if not args.check:
        write_fixture(committed)
        return 0
    with tempfile.TemporaryDirectory() as fresh:
        write_fixture(fresh)
        differ = []
        for folder, _, files in os.walk(fresh):
            for name in files:
                path = os.path.relpath(os.path.join(folder, name), fresh)
                other = os.path.join(committed, path)
                if not os.path.exists(other) or not filecmp.cmp(os.path.join(fresh, path), other, shallow=False):
                    differ.append(path)
    for path in sorted(differ):
        print(f"tests/platform/fixtures/{path} differs from what scripts/make_sheet_fixtures.py writes")
    return 1 if differ else 0


def write_fixture(folder):
    write_all(folder, "sheet", FIXTURE, per_page=20)  # small pages: the larger sheets take several
    hostile(os.path.join(folder, "hostile"))


if __name__ == "__main__":
    sys.exit(main())
