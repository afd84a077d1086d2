"""Prints what a spreadsheet reader sees in an xlsx file, as JSON: the sheet
names, the first sheet's cells row by row (type, value, number format), its
custom column widths, and whether the other sheets are empty."""
import datetime
import io
import json
import sys

from openpyxl import load_workbook


def cell(c):
    value = c.value
    if isinstance(value, (datetime.datetime, datetime.date)):
        value = value.isoformat()
    return {"type": c.data_type, "value": value, "format": c.number_format}


def is_empty(sheet):
    return all(c.value is None for row in sheet.iter_rows() for c in row)


# From memory: the file's name need not end in .xlsx.
with open(sys.argv[1], "rb") as file:
    book = load_workbook(io.BytesIO(file.read()))
first = book.worksheets[0]
print(json.dumps({
    "sheets": book.sheetnames,
    "rows": [] if is_empty(first) else [[cell(c) for c in row] for row in first.iter_rows()],
    "widths": {letter: d.width for letter, d in first.column_dimensions.items() if d.customWidth},
    "othersEmpty": all(is_empty(s) for s in book.worksheets[1:]),
}))
