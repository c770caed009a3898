#!/usr/bin/env python3
"""The spreadsheets of talmivo-task read back by openpyxl, a reader that is
not ours: every cell is text and equals the CSV of the same run (the
grades' verdicts in Russian words), the header is the Russian one and
frozen, every column is as wide as its content up to where it wraps, the
page is landscape A4 fitted to its width, the title tells a grading's table
from a set's, and a text longer than a cell holds is cut with a mark.

    task_xlsx_check.py TALMIVO_TASK

Run with Debian's /usr/bin/python3, which has python3-openpyxl.
"""
import csv, datetime, os, subprocess, sys, tempfile

import openpyxl

SET_HEADER = ["Номер", "Папка", "Имя", "Строка code.txt", "Тип", "Переданное слово",
              "Позиции ошибок", "Величины ошибок", "Синдром", "sigma", "omega", "Корни",
              "Позиции m", "Величины e", "Исправленное слово"]


VERDICTS = {"right": "верно", "factor": "до множителя", "wrong": "неверно",
            "empty": "пусто", "unreadable": "не прочитано",
            "not_applicable": "не проверяется"}
CHECKPOINTS = {"syndrome": "Синдром", "sigma": "sigma", "omega": "omega", "roots": "Корни",
               "positions": "Позиции m", "values": "Величины e",
               "corrected": "Исправленное слово"}
CELL_LIMIT = 32767
CUT_MARK = "… [обрезано]"


def people_cell(column, value):
    """A grades CSV cell as the spreadsheet shows it."""
    if column in CHECKPOINTS and value:
        return VERDICTS[value]
    if column == "first_wrong" and value:
        return CHECKPOINTS[value]
    if len(value) > CELL_LIMIT:
        return value[:CELL_LIMIT - len(CUT_MARK)] + CUT_MARK
    return value


def check(xlsx, csv_file, header, title, cap, failures, people=False):
    with open(csv_file, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    book = openpyxl.load_workbook(xlsx)
    sheet = book.active
    name = os.path.basename(xlsx)
    if book.properties.title != title:
        failures.append(f"{name}: title {book.properties.title!r}")
    # A fixed date, so that the same set gives the same bytes.
    if book.properties.created != datetime.datetime(2000, 1, 1):
        failures.append(f"{name}: created {book.properties.created}")
    if sheet.print_title_rows != "$1:$1" or sheet.print_title_cols is not None:
        failures.append(f"{name}: printed titles {sheet.print_title_rows!r} "
                        f"{sheet.print_title_cols!r}, not the header alone")
    if sheet.page_setup.orientation != "landscape" or sheet.page_setup.paperSize not in (9, "9"):
        failures.append(f"{name}: page {sheet.page_setup.orientation} "
                        f"paper {sheet.page_setup.paperSize}")
    # Left out, either count is 1; a height of 0 is as many pages as it takes.
    pages = [1 if n is None else int(n)
             for n in (sheet.page_setup.fitToWidth, sheet.page_setup.fitToHeight)]
    if not sheet.sheet_properties.pageSetUpPr.fitToPage or pages != [1, 0]:
        failures.append(f"{name}: not fitted to the page width")
    if any(c.number_format != "@" or not c.font.b for c in sheet[1]):
        failures.append(f"{name}: the header is not bold text")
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
            expected = people_cell(rows[0][c], rows[r][c]) if people else rows[r][c]
            # An empty CSV cell is an empty spreadsheet cell.
            if cell.value is not None and cell.data_type != "s":
                failures.append(f"{name} {cell.coordinate}: type {cell.data_type}, not text")
            # Text format too, so that what is typed into the cell later stays text.
            if cell.number_format != "@":
                failures.append(f"{name} {cell.coordinate}: format {cell.number_format!r}")
            if value != expected:
                failures.append(f"{name} {cell.coordinate}: {value[:80]!r}, "
                                f"CSV {expected[:80]!r}")
            if len(value) > cap and not cell.alignment.wrap_text:
                failures.append(f"{name} {cell.coordinate}: a long text not wrapped")
    for c, letter in enumerate(openpyxl.utils.get_column_letter(i + 1)
                               for i in range(sheet.max_column)):
        width = sheet.column_dimensions[letter].width
        if width is None or width < min(widest[c], cap):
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
                     "talmivo-task", 100, failures)
        # Some answers for the grades: the first folder right, the second garbage.
        key = open(os.path.join(d, "key.csv"), encoding="utf-8-sig").read().splitlines()
        first = next(csv.DictReader(key))
        with open(os.path.join(d, "hw", "01", "answers.txt"), "w", encoding="utf-8") as f:
            f.write("".join(f"{k}: {first[k]}\n" for k in
                            ["syndrome", "sigma", "omega", "roots", "positions", "values",
                             "corrected"]))
        with open(os.path.join(d, "hw", "02", "answers.txt"), "wb") as f:
            f.write(b"\x01 garbage, \"quoted\"\n")
        # A stray line longer than a cell holds, in an answers file small enough
        # to be read (under 64 KB): its message is cut.
        with open(os.path.join(d, "hw", "03", "answers.txt"), "w", encoding="utf-8") as f:
            f.write("syndrome: 1\n" + "я" * 1000 + "z" * 60000 + "\n")
        run("--grade", "hw", "--csv", "grades.csv", "--xlsx", "grades.xlsx")
        graded = check(os.path.join(d, "grades.xlsx"), os.path.join(d, "grades.csv"), None,
                       "talmivo-task --grade", 60, failures, people=True)
        message = openpyxl.load_workbook(os.path.join(d, "grades.xlsx")).active["P4"].value
        if len(message) != CELL_LIMIT or not message.endswith(CUT_MARK):
            failures.append(f"grades.xlsx P4: {len(message)} characters, "
                            f"ends {message[-20:]!r}")
    for f in failures[:40]:
        print("FAIL", f)
    print(f"spreadsheets read back: {rows} exercises, {graded} graded folders; "
          f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
