#!/usr/bin/env python3
"""The exports as a spreadsheet reads them, on the shipped data with dangerous clients added.

  spreadsheet_test.py PROGRAM DATA_DIR cells        each cell of the .xlsx read back with openpyxl
  spreadsheet_test.py PROGRAM DATA_DIR libreoffice  the .xlsx and both CSVs opened by LibreOffice Calc

The workbook's cells are checked one by one against the CSV the same program writes of the same rows (whose bytes
the unit tests pin): a text as the same text, an amount as a number shown with two decimals, a date as a date
shown DD-MM-AAAA, a count as a whole number. Exits 77 (skipped) when openpyxl or soffice is missing."""

import csv
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
DANGEROUS_NAME = '=HYPERLINK("http://x";"y")'
DATE_COLUMNS = {"Alta", "Fecha", "Vence", "\u00daltima venta"}
COUNT_COLUMNS = {"Facturas"}
AMOUNT_COLUMNS = {"Otros cargos", "Descuento %", "Impuesto %", "Total", "Cobrado", "Saldo", "Pendiente"}
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def fixed_record(header, values):
    """A record of a data file: each field padded to the width its header gives, in ISO 8859-1."""
    record = ""
    for field in header.split()[1:]:
        name, kind_and_width = field.rsplit("-", 1)
        width = int(kind_and_width[1:])
        record += values.get(name, "")[:width].ljust(width)
    return record


def shop_folder(data_dir, into):
    """The shipped data with the invoiced client renamed "=1+1" and a client coded 00012 with a formula name."""
    shutil.copytree(data_dir, into)
    path = os.path.join(into, "clientes.txt")
    with open(path, encoding="latin-1", newline="") as file:
        lines = file.read().split("\n")
    header = lines[0]
    buyer = "C-003"
    for i, line in enumerate(lines[1:], 1):
        if line.startswith(buyer.ljust(14)):
            lines[i] = line[:14] + "=1+1".ljust(60) + line[74:]
    lines.insert(2, fixed_record(header, {"CODIGO": "00012", "NOMBRE": DANGEROUS_NAME, "TEL": "0044 20 7946 0000",
                                          "CIUDAD": "-Resta", "ESTADO": "@Arroba", "FECHAC": "05-03-2024"}))
    with open(path, "w", encoding="latin-1", newline="") as file:
        file.write("\n".join(lines))
    return into


def run(program, *arguments):
    done = subprocess.run([program, *arguments], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(arguments)}: status {done.returncode}\n{done.stderr}")


def exports(program, folder, out):
    """Each export as a workbook and as a CSV with a decimal point: {name: (xlsx, csv)}."""
    jobs = {
        "clientes": ["--exportar", "clientes"],
        "facturas": ["--exportar", "facturas"],
        "ventas-cliente": ["--informe", "ventas-cliente", "--desde", "01-01-2000", "--hasta", "31-12-2099"],
    }
    files = {}
    for name, job in jobs.items():
        xlsx = os.path.join(out, name + ".xlsx")
        csv_file = os.path.join(out, name + ".csv")
        run(program, *job, "--carpeta", folder, "--xlsx", xlsx, "--csv", csv_file, "--decimal", "punto")
        files[name] = (xlsx, csv_file)
    return files


def csv_rows(path):
    with open(path, encoding="utf-8-sig", newline="") as file:
        return list(csv.reader(file, delimiter=","))


def unguarded(field):
    """A CSV text as it was before the apostrophe that keeps a spreadsheet from running it."""
    if len(field) > 1 and field[0] == "'" and field[1] in "=+-@\t\r":
        return field[1:]
    return field


def check_cell(where, title, cell, field):
    value = cell.value
    if field == "":
        check(value is None, f"{where}: empty in the CSV, {value!r} in the workbook")
        return
    if title in DATE_COLUMNS and re.fullmatch(r"\d\d-\d\d-\d{4}", field):
        check(isinstance(value, datetime.datetime) and value.strftime("%d-%m-%Y") == field,
              f"{where}: date {field}, workbook {value!r}")
        check(cell.number_format == "dd-mm-yyyy", f"{where}: date shown as {cell.number_format}")
    elif title in COUNT_COLUMNS:
        check(cell.data_type == "n" and value == int(field), f"{where}: count {field}, workbook {value!r}")
    elif title in AMOUNT_COLUMNS:
        check(cell.data_type == "n" and isinstance(value, (int, float)) and abs(value - float(field)) < 0.001,
              f"{where}: amount {field}, workbook {value!r}")
        check(cell.number_format == "0.00", f"{where}: amount shown as {cell.number_format}")
    else:
        check(cell.data_type == "s" and value == unguarded(field), f"{where}: text {field!r}, workbook {value!r}")


def check_workbook(name, xlsx, csv_file, sheet_title, period):
    import openpyxl
    book = openpyxl.load_workbook(xlsx)
    sheet = book.active
    check(sheet.title == sheet_title, f"{name}: sheet {sheet.title!r}")
    check(sheet.freeze_panes == "A2", f"{name}: frozen at {sheet.freeze_panes}")
    check((book.properties.subject or "") == period, f"{name}: period {book.properties.subject!r}")
    rows = csv_rows(csv_file)
    check(sheet.max_row == len(rows), f"{name}: {sheet.max_row} rows, the CSV {len(rows)}")
    titles = rows[0]
    for r, fields in enumerate(rows, 1):
        check(sheet.max_column == len(fields), f"{name} row {r}: {sheet.max_column} columns, the CSV {len(fields)}")
        for c, field in enumerate(fields, 1):
            cell = sheet.cell(row=r, column=c)
            check(cell.data_type != "f", f"{name} {cell.coordinate}: a formula")
            if r == 1:
                check(cell.value == field and cell.font.b, f"{name} {cell.coordinate}: title {cell.value!r}")
            else:
                check_cell(f"{name} {cell.coordinate}", titles[c - 1], cell, field)
    for c, title in enumerate(titles, 1):
        letter = openpyxl.utils.get_column_letter(c)
        longest = max(len(unguarded(row[c - 1])) for row in rows)
        width = sheet.column_dimensions[letter].width
        check(width >= min(longest, 60), f"{name} column {title}: width {width} for {longest} characters")
    return sheet, rows


def check_cells(program, data_dir):
    try:
        import openpyxl  # noqa: F401
    except ImportError:
        print("openpyxl is not installed (Debian python3-openpyxl): the workbooks are not read back")
        return SKIPPED
    with tempfile.TemporaryDirectory() as temp:
        folder = shop_folder(data_dir, os.path.join(temp, "datos"))
        files = exports(program, folder, temp)
        clients, _ = check_workbook("clientes", *files["clientes"], "Clientes", "")
        check_workbook("facturas", *files["facturas"], "Facturas", "")
        report, rows = check_workbook("ventas-cliente", *files["ventas-cliente"], "Ventas por cliente",
                                      "Del 01-01-2000 al 31-12-2099")

        # The cells the accountant tripped on, by name.
        found = {clients.cell(row=r, column=1).value: r for r in range(2, clients.max_row + 1)}
        check("00012" in found, f"no client 00012 among {sorted(found)}")
        if "00012" in found:
            r = found["00012"]
            check(clients.cell(row=r, column=1).data_type == "s", "the code 00012 is no text")
            check(clients.cell(row=r, column=2).value == DANGEROUS_NAME, "the formula name changed")
            check(clients.cell(row=r, column=12).value == "0044 20 7946 0000", "the telephone lost its zeros")
            check(clients.cell(row=r, column=19).value == datetime.datetime(2024, 3, 5), "the date of 00012")
        names = [report.cell(row=r, column=2).value for r in range(2, report.max_row + 1)]
        check("=1+1" in names, f"no =1+1 among the report's names {names}")
        last = report.max_row
        check(report.cell(row=last, column=1).value == "Total" and report.cell(row=last, column=4).font.b,
              "the total row is not bold")
        check(not report.cell(row=2, column=4).font.b, "a report row is bold")
        check(isinstance(report.cell(row=last, column=4).value, float), "the total is no number")
    return 0


def soffice_cells(soffice, profile, source, infilter, out):
    """The cells Calc makes of the file, from its flat ODS export: (value type, value, text shown, formula)."""
    command = [soffice, "--headless", "--norestore", f"-env:UserInstallation=file://{profile}"]
    if infilter:
        command.append(f"--infilter={infilter}")
    command += ["--convert-to", "fods", "--outdir", out, source]
    subprocess.run(command, capture_output=True, timeout=180, check=True)
    fods = os.path.join(out, os.path.splitext(os.path.basename(source))[0] + ".fods")
    with open(fods, encoding="utf-8") as file:
        content = file.read()
    cells = []
    for match in re.finditer(r"<table:table-cell([^>]*?)(/>|>(.*?)</table:table-cell>)", content, re.S):
        attributes, inner = match.group(1), match.group(3) or ""
        kind = re.search(r'office:value-type="(\w+)"', attributes)
        value = re.search(r'office:value="([^"]+)"', attributes)
        text = re.sub(r"<[^>]+>", "", inner).strip()
        cells.append((kind.group(1) if kind else None, float(value.group(1)) if value else None, text,
                      "table:formula" in attributes))
    return cells


def check_libreoffice(program, data_dir):
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        print("LibreOffice Calc is not installed (Debian libreoffice-calc-nogui): the files are not opened in it")
        return SKIPPED
    with tempfile.TemporaryDirectory() as temp:
        folder = shop_folder(data_dir, os.path.join(temp, "datos"))
        job = ["--informe", "ventas-cliente", "--desde", "01-01-2000", "--hasta", "31-12-2099", "--carpeta", folder]
        xlsx, comma, point = (os.path.join(temp, n) for n in ("libro.xlsx", "coma.csv", "punto.csv"))
        run(program, *job, "--xlsx", xlsx)
        run(program, *job, "--csv", comma, "--decimal", "coma")
        run(program, *job, "--csv", point, "--decimal", "punto")
        rows = csv_rows(point)
        amounts = {float(row[c]) for row in rows[1:] for c, title in enumerate(rows[0]) if title in AMOUNT_COLUMNS}
        check(len(amounts) >= 2, f"the report has too few amounts to tell: {amounts}")
        # CSV import: separator, quote, UTF-8, first line, standard columns, the reader's language (Spain's
        # Spanish with the comma, Mexico's with the point), quoted as text, special numbers detected, and formulas
        # evaluated: the worst an accountant's import can do.
        opened = {
            "xlsx": (xlsx, None),
            "csv with a comma": (comma, "CSV:59,34,76,1,,3082,false,true,,,,,true"),
            "csv with a point": (point, "CSV:44,34,76,1,,2058,false,true,,,,,true"),
        }
        for name, (source, infilter) in opened.items():
            out = os.path.join(temp, name.replace(" ", "-"))
            os.makedirs(out)
            cells = soffice_cells(soffice, os.path.join(temp, "profile"), source, infilter, out)
            check(cells, f"{name}: Calc made no cells")
            check(not any(formula for *_, formula in cells), f"{name}: Calc made a formula")
            check(any(kind == "string" and "=1+1" in text for kind, _, text, _ in cells),
                  f"{name}: the name =1+1 is not there as text")
            floats = {value for kind, value, _, _ in cells if kind == "float"}
            check(amounts <= floats, f"{name}: amounts {sorted(amounts - floats)} are no numbers in Calc")
            left_as_text = [text for kind, _, text, _ in cells if kind == "string" and re.fullmatch(r"-?\d+[.,]\d+", text)]
            check(not left_as_text, f"{name}: amounts left as text: {left_as_text}")
    return 0


def main():
    program, data_dir, what = sys.argv[1:4]
    status = check_cells(program, data_dir) if what == "cells" else check_libreoffice(program, data_dir)
    for failure in failures:
        print("FAILED:", failure)
    if failures:
        return 1
    if status == 0:
        print("ok")
    return status


if __name__ == "__main__":
    sys.exit(main())
