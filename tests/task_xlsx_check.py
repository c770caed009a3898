#!/usr/bin/env python3
"""The spreadsheets of talmivo-task read back by openpyxl, a reader that is
not ours: every cell is text and equals the CSV of the same run, the header
is the Russian one and frozen, and every column is as wide as its content.

    task_xlsx_check.py TALMIVO_TASK

Run with Debian's /usr/bin/python3, which has python3-openpyxl.
"""
import csv, os, subprocess, sys, tempfile

import openpyxl

SET_HEADER = ["Номер", "Папка", "Имя", "Строка code.txt", "Тип", "Переданное слово",
              "Позиции ошибок", "Величины ошибок", "Синдром", "sigma", "omega", "Корни",
              "Позиции m", "Величины e", "Исправленное слово"]


def check(xlsx, csv_file, header, failures):
    with open(csv_file, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    sheet = openpyxl.load_workbook(xlsx).active
    name = os.path.basename(xlsx)
    if header is not None and [c.value for c in sheet[1]] != header:
        failures.append(f"{name}: header {[c.value for c in sheet[1]]}")
    if sheet.freeze_panes != "A2":
        failures.append(f"{name}: frozen at {sheet.freeze_panes}, not below the header")
    if sheet.max_row != len(rows) or sheet.max_column != len(rows[0]):
        failures.append(f"{name}: {sheet.max_row}x{sheet.max_column} cells, "
                        f"the CSV has {len(rows)}x{len(rows[0])}")
    widest = [0] * sheet.max_column
    for r, row in enumerate(sheet.iter_rows(min_row=2), start=1):
        for c, cell in enumerate(row):
            value = "" if cell.value is None else cell.value
            widest[c] = max(widest[c], len(value))
            # An empty CSV cell is an empty spreadsheet cell.
            if cell.value is not None and cell.data_type != "s":
                failures.append(f"{name} {cell.coordinate}: type {cell.data_type}, not text")
            if value != rows[r][c]:
                failures.append(f"{name} {cell.coordinate}: {value!r}, CSV {rows[r][c]!r}")
    for c, letter in enumerate(openpyxl.utils.get_column_letter(i + 1)
                               for i in range(sheet.max_column)):
        width = sheet.column_dimensions[letter].width
        if width is None or width < min(widest[c], 100):
            failures.append(f"{name} column {letter}: width {width}, content {widest[c]}")
    return len(rows) - 1


def main():
    task = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "group.txt"), "w", encoding="utf-8-sig") as f:
            f.write("Иванов Иван\nПетрова, Анна «Аня»\n\"Сидоров\" Пётр\n")
        run = lambda *args: subprocess.run([task, *args], cwd=d, check=True,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        run("--errors", "3:30,2:5,1:5,0:2", "--seed", "8", "--roster", "group.txt",
            "--out", "hw", "--key", "key.txt", "--csv", "key.csv", "--xlsx", "key.xlsx")
        rows = check(os.path.join(d, "key.xlsx"), os.path.join(d, "key.csv"), SET_HEADER,
                     failures)
        # Some answers for the grades: the first folder right, the second garbage.
        key = open(os.path.join(d, "key.csv"), encoding="utf-8-sig").read().splitlines()
        first = next(csv.DictReader(key))
        with open(os.path.join(d, "hw", "01", "answers.txt"), "w", encoding="utf-8") as f:
            f.write("".join(f"{k}: {first[k]}\n" for k in
                            ["syndrome", "sigma", "omega", "roots", "positions", "values",
                             "corrected"]))
        with open(os.path.join(d, "hw", "02", "answers.txt"), "wb") as f:
            f.write(b"\xff\xfe garbage, \"quoted\"\n")
        run("--grade", "hw", "--csv", "grades.csv", "--xlsx", "grades.xlsx")
        graded = check(os.path.join(d, "grades.xlsx"), os.path.join(d, "grades.csv"), None,
                       failures)
    for f in failures[:40]:
        print("FAIL", f)
    print(f"spreadsheets read back: {rows} exercises, {graded} graded folders; "
          f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
