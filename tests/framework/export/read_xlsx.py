"""Prints what a spreadsheet reader sees in an xlsx file, as JSON: the sheet
names, the first sheet's cells row by row (type, value, number format, bold),
its custom column widths, the cell its panes freeze at and its filter's range,
whether the other sheets are empty, and their cells."""
import datetime
import io
import json
import sys

from openpyxl import load_workbook


def cell(c):
    value = c.value
    if isinstance(value, (datetime.datetime, datetime.date)):
        value = value.isoformat()
    return {"type": c.data_type, "value": value, "format": c.number_format, "bold": bool(c.font.b)}


def is_empty(sheet):
    return all(c.value is None for row in sheet.iter_rows() for c in row)


# From memory: the file's name need not end in .xlsx.
with open(sys.argv[1], "rb") as file:
    book = load_workbook(io.BytesIO(file.read()))


def rows(sheet):
    return [] if is_empty(sheet) else [[cell(c) for c in row] for row in sheet.iter_rows()]


first = book.worksheets[0]
print(json.dumps({
    "sheets": book.sheetnames,
    "rows": rows(first),
    "widths": {letter: d.width for letter, d in first.column_dimensions.items() if d.customWidth},
    "freeze": first.freeze_panes,
    "filter": first.auto_filter.ref,
    "othersEmpty": all(is_empty(s) for s in book.worksheets[1:]),
    "others": {s.title: rows(s) for s in book.worksheets[1:]},
}))
