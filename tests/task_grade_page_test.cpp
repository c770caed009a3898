// The class overview and the spreadsheet of a grading as the teacher gets
// them: the page whole, every tag and figure, and the spreadsheet's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "grading_support.h"
#include "task/table.h"
#include "task_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The spreadsheet's cells, row by row; a grading writes every cell as a
// shared string, or leaves it empty.
std::vector<std::vector<std::string>> sheet_cells(const std::string& xlsx) {
  // Cells do not hold their text: they hold an index into sharedStrings.xml, so that table is read
  // first, in document order, to make the place in this vector equal the index.
  std::vector<std::string> shared;
  const std::string strings = zip_member(xlsx, "xl/sharedStrings.xml");
  // The cell pattern tries "/>" before ">" and grows lazily, so a cell closed at once, such as <c
  // r="D5" s="1"/>, ends there. A greedy [^>]* would take its slash as an attribute and run on to
  // the </c> of a later cell, losing one column. In this regex syntax a dot does not match a line
  // break, and entities such as &amp; are not decoded, so expected texts must do without both.
  static const std::regex si("<si><t[^>]*>([^<]*)</t></si>"),
      row("<row [^>]*>(.*?)</row>"), cell("<c r=\"[A-Z]+[0-9]+\"[^>]*?(?:/>|>(.*?)</c>)"),
      value("<v>([0-9]+)</v>");
  // An item that the pattern does not match is skipped, which would shift every later index by
  // one. A default-made iterator marks the end of the matches.
  for (std::sregex_iterator m(strings.begin(), strings.end(), si), stop; m != stop; ++m)
    shared.push_back((*m)[1]);
  // Cells are appended in the order they are met, and their addresses (r="B2") are not used. A row
  // therefore lines up with its columns when its empty cells are written out too.
  std::vector<std::vector<std::string>> rows;
  const std::string sheet = zip_member(xlsx, "xl/worksheets/sheet1.xml");
  for (std::sregex_iterator r(sheet.begin(), sheet.end(), row), stop; r != stop; ++r) {
    // The inner iterator walks this string by reference, so the row needs a named copy that
    // outlives the loop below.
    const std::string cells = (*r)[1];
    rows.emplace_back();
    for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != stop; ++c) {
      // For a cell closed at once the group took no part in the match and converts to an empty
      // string, in which the search for <v> then finds nothing.
      const std::string inside = (*c)[1];
      std::smatch v;
      // With <v>3</v> the cell's text is shared[3]. A cell with a plain whole number would be
      // taken for an index as well. at() turns an index past the table into an exception, which
      // fails the test instead of reading beyond the vector.
      rows.back().push_back(std::regex_search(inside, v, value)
                                ? shared.at(std::stoul(v[1]))
                                : std::string());
    }
  }
  return rows;
}

// Five exercises: right, sigma and omega up to a factor; an answers.txt
// that is a folder; sigma wrong; two folders for one number; the syndrome
// wrong; and a stray folder.
struct page_class {
  // Two names for five exercises: folders 01 and 02 get theirs, and the name stays blank in the
  // rows of 03, 04 and 05.
  class_set set{5, "Иванов Иван\nПетрова Анна\n"};
  // What the single grading at the end of the constructor gave. The tests check its status before
  // they read the files it wrote.
  task_run run;
  // All folders are prepared first and graded once, last, since the grading sees them as they
  // stand at that moment. Each test that makes a page_class gets a grading of its own.
  page_class() {
    // Answers are indexed by checkpoint, in the order of the bars: 0 is the syndrome, 1 sigma, 2
    // omega, then roots, positions, values and the corrected word.
    student_answers by_factor = set.answers(0);
    // Sigma and omega get the same factor, 3. A common factor changes neither the roots of sigma
    // nor the ratio of the two, so the later answers still fit, and the student is expected to
    // score 7 of 7 with two marks "≈".
    by_factor[1] = scaled(by_factor[1], 3);
    by_factor[2] = scaled(by_factor[2], 3);
    write_file(set.folder(0) / "answers.txt", set.saved(0, by_factor));
    // The file has to go first: a folder cannot be made under a name that a file still holds.
    fs::remove(set.folder(1) / "answers.txt");
    fs::create_directory(set.folder(1) / "answers.txt");
    // The second argument keeps the first answer alone, so here the syndrome is right and
    // everything after sigma stays empty.
    student_answers sigma_wrong = set.answers(2, 1);
    // Three coefficients with both ends nonzero make degree 2, whichever end is written first,
    // while the right sigma has degree 3. That is the mismatch the message names.
    sigma_wrong[1] = "1 2 3";
    write_file(set.folder(2) / "answers.txt", set.saved(2, sigma_wrong));
    // Leading zeros do not tell numbers apart, so 004 and 04 both mean exercise 4. Neither is
    // graded, which is why the page says five exercises and four checked.
    fs::create_directory(set.hw / "004");
    // Starting from no answers at all leaves the six later checkpoints empty.
    student_answers syndrome_wrong;
    // Read from its last number, this gives 3, 2 and 1 for components 1, 2 and 3, and nothing for
    // 4 and 5. The message is expected to name all five.
    syndrome_wrong[0] = "1 2 3";
    write_file(set.folder(4) / "answers.txt", set.saved(4, syndrome_wrong));
    // A name that is no number: it belongs to no row of students and must turn up in the page's
    // closing list and in the last row of the spreadsheet.
    fs::create_directory(set.hw / "notes");
    // The "@" stands for the scratch folder of the set, where the tests look for both files
    // afterwards.
    run = set.grade({"--report", "@overview.html", "--xlsx", "@grades.xlsx"});
  }
};

// This and the next three texts are compared with raw XML text, which works because they hold no
// character that XML would escape. The page test spells the same words out in its own literal, so
// a change of wording must be made in both places.
const std::string not_open =
    "02/answers.txt — не обычный файл (папка, канал или устройство), не открыт.";
const std::string sigma_message =
    "Неверно: степень вашей sigma — 2, а у sigma отчёта — 3.";
const std::string two_folders =
    "Папки 004 и 04 означают одно задание: ни одна не проверена.";
const std::string syndrome_message =
    "Неверно: не совпадают компоненты 1, 2, 3, 4 и 5 (строки «1:», «2:», «3:», «4:» и "
    "«5:» раздела синдрома; последнее число записи — компонента 1).";

// The page byte for byte, but for its style sheet: the bars scaled to the
// longest, four answers; where the first mistakes are, scaled to the two at
// the syndrome; a row per exercise, the ungraded one without marks.
TEST(TaskGradePage, TheOverviewIsThePageAsPrinted) {
  const page_class c;
  // Status 0 is expected in spite of wrong answers, an unreadable one and an ungraded exercise:
  // the status tells that the grading ran, not how the class did.
  ASSERT_EQ(c.run.status, 0) << c.run.err;
  std::string page = read_file(c.set.scratch / "overview.html");
  // The check of the end comes first, because any found start would be less than npos. The second
  // check also covers a missing start, as npos is the largest value and less than nothing.
  const std::size_t style = page.find("<style>\n"), end = page.find("</style>");
  ASSERT_NE(end, std::string::npos);
  ASSERT_LT(style, end);
  // The 7 is the length of "<style>", so the cut starts at the line break after the tag and stops
  // before the closing one, leaving "<style>…</style>".
  page.replace(style + 7, end - style - 7, "…");
  // The longest bar spans 800 units from x = 170. With four answers one is 200 wide, so two right
  // and two wrong syndromes are 400 each, the second part starting at 570; in the second chart the
  // longest is two, so one mistake is 400. Labels sit at the middle of a part: 170 + 400 / 2 =
  // 370. Bars are 26 units apart, parts run right, factor, wrong, empty, and a part with no
  // answers is not drawn.
  const std::string page_expected =
      "<!DOCTYPE html>\n"
      "<html lang=\"ru\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"generator\" content=\"talmivo-task --grade\">\n"
      "<title>Обзор группы</title>\n"
      "<style>…</style>\n"
      "</head>\n"
      "<body>\n"
      "<h1>Обзор группы</h1>\n"
      "<p>Слова заданий — из set.txt. Заданий: 5, проверено: 4.</p>\n"
      "<h2>Контрольные точки</h2>\n"
      "<p class=\"legend\"><span style=\"background:#2da44e\"></span>верно<span "
      "style=\"background:#d4a72c\"></span>с точностью до множителя<span "
      "style=\"background:#cf222e\"></span>неверно или не прочитано<span "
      "style=\"background:#c8c8c8\"></span>пусто</p>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 980 186\" role=\"img\">\n"
      "<g class=\"bar\" data-label=\"Синдром\" data-right=\"2\" data-factor=\"0\" "
      "data-wrong=\"2\" data-empty=\"0\">\n"
      "<text x=\"0\" y=\"18\">Синдром</text>\n"
      "<rect x=\"170\" y=\"2\" width=\"400\" height=\"20\" "
      "fill=\"#2da44e\"><title>верно: 2</title></rect>\n"
      "<text x=\"370\" y=\"17\" text-anchor=\"middle\">2</text>\n"
      "<rect x=\"570\" y=\"2\" width=\"400\" height=\"20\" "
      "fill=\"#cf222e\"><title>неверно или не прочитано: 2</title></rect>\n"
      "<text x=\"770\" y=\"17\" text-anchor=\"middle\">2</text>\n"
      "</g>\n"
      "<g class=\"bar\" data-label=\"sigma\" data-right=\"0\" data-factor=\"1\" "
      "data-wrong=\"2\" data-empty=\"1\">\n"
      "<text x=\"0\" y=\"44\">sigma</text>\n"
      "<rect x=\"170\" y=\"28\" width=\"200\" height=\"20\" fill=\"#d4a72c\"><title>с "
      "точностью до множителя: 1</title></rect>\n"
      "<text x=\"270\" y=\"43\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"370\" y=\"28\" width=\"400\" height=\"20\" "
      "fill=\"#cf222e\"><title>неверно или не прочитано: 2</title></rect>\n"
      "<text x=\"570\" y=\"43\" text-anchor=\"middle\">2</text>\n"
      "<rect x=\"770\" y=\"28\" width=\"200\" height=\"20\" "
      "fill=\"#c8c8c8\"><title>пусто: 1</title></rect>\n"
      "<text x=\"870\" y=\"43\" text-anchor=\"middle\">1</text>\n"
      "</g>\n"
      "<g class=\"bar\" data-label=\"omega\" data-right=\"0\" data-factor=\"1\" "
      "data-wrong=\"1\" data-empty=\"2\">\n"
      "<text x=\"0\" y=\"70\">omega</text>\n"
      "<rect x=\"170\" y=\"54\" width=\"200\" height=\"20\" fill=\"#d4a72c\"><title>с "
      "точностью до множителя: 1</title></rect>\n"
      "<text x=\"270\" y=\"69\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"370\" y=\"54\" width=\"200\" height=\"20\" "
      "fill=\"#cf222e\"><title>неверно или не прочитано: 1</title></rect>\n"
      "<text x=\"470\" y=\"69\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"570\" y=\"54\" width=\"400\" height=\"20\" "
      "fill=\"#c8c8c8\"><title>пусто: 2</title></rect>\n"
      "<text x=\"770\" y=\"69\" text-anchor=\"middle\">2</text>\n"
      "</g>\n"
      "<g class=\"bar\" data-label=\"Корни\" data-right=\"1\" data-factor=\"0\" "
      "data-wrong=\"1\" data-empty=\"2\">\n"
      "<text x=\"0\" y=\"96\">Корни</text>\n"
      "<rect x=\"170\" y=\"80\" width=\"200\" height=\"20\" "
      "fill=\"#2da44e\"><title>верно: 1</title></rect>\n"
      "<text x=\"270\" y=\"95\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"370\" y=\"80\" width=\"200\" height=\"20\" "
      "fill=\"#cf222e\"><title>неверно или не прочитано: 1</title></rect>\n"
      "<text x=\"470\" y=\"95\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"570\" y=\"80\" width=\"400\" height=\"20\" "
      "fill=\"#c8c8c8\"><title>пусто: 2</title></rect>\n"
      "<text x=\"770\" y=\"95\" text-anchor=\"middle\">2</text>\n"
      "</g>\n"
      "<g class=\"bar\" data-label=\"Позиции m\" data-right=\"1\" data-factor=\"0\" "
      "data-wrong=\"1\" data-empty=\"2\">\n"
      "<text x=\"0\" y=\"122\">Позиции m</text>\n"
      "<rect x=\"170\" y=\"106\" width=\"200\" height=\"20\" "
      "fill=\"#2da44e\"><title>верно: 1</title></rect>\n"
      "<text x=\"270\" y=\"121\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"370\" y=\"106\" width=\"200\" height=\"20\" "
      "fill=\"#cf222e\"><title>неверно или не прочитано: 1</title></rect>\n"
      "<text x=\"470\" y=\"121\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"570\" y=\"106\" width=\"400\" height=\"20\" "
      "fill=\"#c8c8c8\"><title>пусто: 2</title></rect>\n"
      "<text x=\"770\" y=\"121\" text-anchor=\"middle\">2</text>\n"
      "</g>\n"
      "<g class=\"bar\" data-label=\"Величины e\" data-right=\"1\" data-factor=\"0\" "
      "data-wrong=\"1\" data-empty=\"2\">\n"
      "<text x=\"0\" y=\"148\">Величины e</text>\n"
      "<rect x=\"170\" y=\"132\" width=\"200\" height=\"20\" "
      "fill=\"#2da44e\"><title>верно: 1</title></rect>\n"
      "<text x=\"270\" y=\"147\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"370\" y=\"132\" width=\"200\" height=\"20\" "
      "fill=\"#cf222e\"><title>неверно или не прочитано: 1</title></rect>\n"
      "<text x=\"470\" y=\"147\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"570\" y=\"132\" width=\"400\" height=\"20\" "
      "fill=\"#c8c8c8\"><title>пусто: 2</title></rect>\n"
      "<text x=\"770\" y=\"147\" text-anchor=\"middle\">2</text>\n"
      "</g>\n"
      "<g class=\"bar\" data-label=\"Исправленное слово\" data-right=\"1\" "
      "data-factor=\"0\" data-wrong=\"1\" data-empty=\"2\">\n"
      "<text x=\"0\" y=\"174\">Исправленное слово</text>\n"
      "<rect x=\"170\" y=\"158\" width=\"200\" height=\"20\" "
      "fill=\"#2da44e\"><title>верно: 1</title></rect>\n"
      "<text x=\"270\" y=\"173\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"370\" y=\"158\" width=\"200\" height=\"20\" "
      "fill=\"#cf222e\"><title>неверно или не прочитано: 1</title></rect>\n"
      "<text x=\"470\" y=\"173\" text-anchor=\"middle\">1</text>\n"
      "<rect x=\"570\" y=\"158\" width=\"400\" height=\"20\" "
      "fill=\"#c8c8c8\"><title>пусто: 2</title></rect>\n"
      "<text x=\"770\" y=\"173\" text-anchor=\"middle\">2</text>\n"
      "</g>\n"
      "</svg>\n"
      "<h2>Где ошиблись впервые</h2>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 980 186\" role=\"img\">\n"
      "<g class=\"first\" data-label=\"Синдром: 2\" data-right=\"0\" data-factor=\"0\" "
      "data-wrong=\"2\" data-empty=\"0\">\n"
      "<text x=\"0\" y=\"18\">Синдром: 2</text>\n"
      "<rect x=\"170\" y=\"2\" width=\"800\" height=\"20\" "
      "fill=\"#cf222e\"><title>неверно или не прочитано: 2</title></rect>\n"
      "<text x=\"570\" y=\"17\" text-anchor=\"middle\">2</text>\n"
      "</g>\n"
      "<g class=\"first\" data-label=\"sigma: 1\" data-right=\"0\" data-factor=\"0\" "
      "data-wrong=\"1\" data-empty=\"0\">\n"
      "<text x=\"0\" y=\"44\">sigma: 1</text>\n"
      "<rect x=\"170\" y=\"28\" width=\"400\" height=\"20\" "
      "fill=\"#cf222e\"><title>неверно или не прочитано: 1</title></rect>\n"
      "<text x=\"370\" y=\"43\" text-anchor=\"middle\">1</text>\n"
      "</g>\n"
      "<g class=\"first\" data-label=\"omega: 0\" data-right=\"0\" data-factor=\"0\" "
      "data-wrong=\"0\" data-empty=\"0\">\n"
      "<text x=\"0\" y=\"70\">omega: 0</text>\n"
      "</g>\n"
      "<g class=\"first\" data-label=\"Корни: 0\" data-right=\"0\" data-factor=\"0\" "
      "data-wrong=\"0\" data-empty=\"0\">\n"
      "<text x=\"0\" y=\"96\">Корни: 0</text>\n"
      "</g>\n"
      "<g class=\"first\" data-label=\"Позиции m: 0\" data-right=\"0\" data-factor=\"0\" "
      "data-wrong=\"0\" data-empty=\"0\">\n"
      "<text x=\"0\" y=\"122\">Позиции m: 0</text>\n"
      "</g>\n"
      "<g class=\"first\" data-label=\"Величины e: 0\" data-right=\"0\" "
      "data-factor=\"0\" data-wrong=\"0\" data-empty=\"0\">\n"
      "<text x=\"0\" y=\"148\">Величины e: 0</text>\n"
      "</g>\n"
      "<g class=\"first\" data-label=\"Исправленное слово: 0\" data-right=\"0\" "
      "data-factor=\"0\" data-wrong=\"0\" data-empty=\"0\">\n"
      "<text x=\"0\" y=\"174\">Исправленное слово: 0</text>\n"
      "</g>\n"
      "</svg>\n"
      "<h2>Студенты</h2>\n"
      "<table>\n"
      "<colgroup><col class=\"number\"><col class=\"name\"><col class=\"mark\"><col "
      "class=\"mark\"><col class=\"mark\"><col class=\"mark\"><col class=\"mark\"><col "
      "class=\"mark\"><col class=\"mark\"><col class=\"score\"><col></colgroup>\n"
      "<thead><tr><th>№</th><th>Имя</th><th>Синдром</th><th>sigma</th><th>omega</"
      "th><th>Корни</th><th>Позиции</th><th>Величины</th><th>Слово</th><th>Балл</"
      "th><th>Сообщение</th></tr></thead>\n"
      "<tbody>\n"
      "<tr><td>01</td><td>Иванов Иван</td><td class=\"mark\"><span "
      "class=\"right\">✓</span></td><td class=\"mark\"><span "
      "class=\"factor\">≈</span></td><td class=\"mark\"><span "
      "class=\"factor\">≈</span></td><td class=\"mark\"><span "
      "class=\"right\">✓</span></td><td class=\"mark\"><span "
      "class=\"right\">✓</span></td><td class=\"mark\"><span "
      "class=\"right\">✓</span></td><td class=\"mark\"><span "
      "class=\"right\">✓</span></td><td class=\"score\">7 из 7</td><td "
      "class=\"message\"></td></tr>\n"
      "<tr><td>02</td><td>Петрова Анна</td><td class=\"mark\"><span "
      "class=\"wrong\">?</span></td><td class=\"mark\"><span "
      "class=\"wrong\">?</span></td><td class=\"mark\"><span "
      "class=\"wrong\">?</span></td><td class=\"mark\"><span "
      "class=\"wrong\">?</span></td><td class=\"mark\"><span "
      "class=\"wrong\">?</span></td><td class=\"mark\"><span "
      "class=\"wrong\">?</span></td><td class=\"mark\"><span "
      "class=\"wrong\">?</span></td><td class=\"score\">0 из 7</td><td "
      "class=\"message\">02/answers.txt — не обычный файл (папка, канал или устройство), "
      "не открыт.</td></tr>\n"
      "<tr><td>03</td><td></td><td class=\"mark\"><span class=\"right\">✓</span></td><td "
      "class=\"mark\"><span class=\"wrong\">✗</span></td><td class=\"mark\"><span "
      "class=\"empty\">·</span></td><td class=\"mark\"><span "
      "class=\"empty\">·</span></td><td class=\"mark\"><span "
      "class=\"empty\">·</span></td><td class=\"mark\"><span "
      "class=\"empty\">·</span></td><td class=\"mark\"><span "
      "class=\"empty\">·</span></td><td class=\"score\">1 из 7</td><td "
      "class=\"message\">Неверно: степень вашей sigma — 2, а у sigma отчёта — "
      "3.</td></tr>\n"
      "<tr><td>04</td><td></td><td class=\"mark\"></td><td class=\"mark\"></td><td "
      "class=\"mark\"></td><td class=\"mark\"></td><td class=\"mark\"></td><td "
      "class=\"mark\"></td><td class=\"mark\"></td><td class=\"score\">—</td><td "
      "class=\"message\">Папки 004 и 04 означают одно задание: ни одна не "
      "проверена.</td></tr>\n"
      "<tr><td>05</td><td></td><td class=\"mark\"><span class=\"wrong\">✗</span></td><td "
      "class=\"mark\"><span class=\"empty\">·</span></td><td class=\"mark\"><span "
      "class=\"empty\">·</span></td><td class=\"mark\"><span "
      "class=\"empty\">·</span></td><td class=\"mark\"><span "
      "class=\"empty\">·</span></td><td class=\"mark\"><span "
      "class=\"empty\">·</span></td><td class=\"mark\"><span "
      "class=\"empty\">·</span></td><td class=\"score\">0 из 7</td><td "
      "class=\"message\">Неверно: не совпадают компоненты 1, 2, 3, 4 и 5 (строки «1:», "
      "«2:», «3:», «4:» и «5:» раздела синдрома; последнее число записи — компонента "
      "1).</td></tr>\n"
      "</tbody>\n"
      "</table>\n"
      "<p>✓ верно, ≈ с точностью до множителя, ✗ неверно, ? не прочитано, · пусто, — не "
      "проверяется.</p>\n"
      "<h2>Не задания набора</h2>\n"
      "<ul>\n"
      "<li>«notes» — папка, но её имя — не номер задания</li>\n"
      "</ul>\n"
      "</body>\n"
      "</html>\n";
  // The figures can be checked by hand from the table: syndromes are right for 01 and 03 and wrong
  // for 02 and 05, where the unread answers of 02 count as wrong. Exercise 04 adds to no bar, and
  // 01 to no first mistake, since a factor is not one.
  EXPECT_EQ(page, page_expected);
}

// The spreadsheet: the people's header, the verdicts and the first mistake
// in their Russian words, the ungraded row and the stray with their messages.
TEST(TaskGradePage, TheSpreadsheetSaysItInRussian) {
  const page_class c;
  ASSERT_EQ(c.run.status, 0) << c.run.err;
  // The spreadsheet has its own short word for a factor, "до множителя", and tells "не прочитано"
  // from "неверно", which the bars of the page lump together.
  const std::string ok = "верно", factor = "до множителя", unread = "не прочитано",
                    no = "неверно", empty = "пусто";
  // Counts from zero, so line(0) is the word of exercise 01.
  const auto line = [&](std::size_t n) { return c.set.line(n); };
  // Each row has sixteen cells: five that identify the exercise, seven verdicts, the score in two,
  // the first mistake and the message. Numbers are compared as text, "1" beside folder "01". The
  // ungraded row leaves even its word and answers file blank, and the stray has no number.
  const std::vector<std::vector<std::string>> expected = {
      {"Номер", "Папка", "Имя", "Слово задания", "Файл ответов", "Синдром", "sigma",
       "omega", "Корни", "Позиции m", "Величины e", "Исправленное слово", "Верно", "Из",
       "Первая ошибка", "Сообщение"},
      {"1", "01", "Иванов Иван", line(0), "01/answers.txt", ok, factor, factor, ok, ok,
       ok, ok, "7", "7", "", ""},
      {"2", "02", "Петрова Анна", line(1), "02/answers.txt", unread, unread, unread,
       unread, unread, unread, unread, "0", "7", "Синдром", not_open},
      {"3", "03", "", line(2), "03/answers.txt", ok, no, empty, empty, empty, empty,
       empty, "1", "7", "sigma", sigma_message},
      {"4", "04", "", "", "", "", "", "", "", "", "", "", "", "", "", two_folders},
      {"5", "05", "", line(4), "05/answers.txt", no, empty, empty, empty, empty, empty,
       empty, "0", "7", "Синдром", syndrome_message},
      {"", "notes", "", "", "", "", "", "", "", "", "", "", "", "", "",
       "Не задание набора: папка, но её имя — не номер задания."},
  };
  const std::string xlsx = read_file(c.set.scratch / "grades.xlsx");
  // Whole tables are compared, so an extra row, a missing cell or another order of rows fails too.
  EXPECT_EQ(sheet_cells(xlsx), expected);
  // The messages' column is 60 characters wide, and its longer texts wrap
  // (libxlsxwriter writes a width of N characters as N.7109375).
  const std::string sheet = zip_member(xlsx, "xl/worksheets/sheet1.xml");
  // Column 16 is the last one of the header, "Сообщение"; adding a column before it moves this
  // number.
  EXPECT_NE(sheet.find("<col min=\"16\" max=\"16\" width=\"62.7109375\" style=\"1\" "
                       "customWidth=\"1\"/>"),
            std::string::npos)
      << sheet;
}

// A part of a bar is labelled with its count where the label fits, from 16
// units wide: one syndrome right of 51 answers is 15 units and unlabelled,
// of 48 it is 16 units and labelled.
TEST(TaskGradePage, APartIsLabelledFrom16UnitsWide) {
  const class_set set(51);
  // One answer of one student: the other fifty exercises have nothing filled in and make up the
  // "пусто" part.
  student_answers syndrome = set.answers(0, 1);
  write_file(set.folder(0) / "answers.txt", set.saved(0, syndrome));
  // Each call grades anew, so it sees the folders as they are at that time. Both calls write the
  // same overview.html, the second over the page of the first, hence --force.
  const auto syndrome_bar = [&] {
    const task_run r = set.grade({"--report", "@overview.html", "--force"});
    // An ASSERT would not compile here: it returns without a value, and this lambda returns a
    // string.
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string page = read_file(set.scratch / "overview.html");
    // The first bar group is the syndrome's. Starting at its first <rect skips the group's
    // attributes and its caption, and the cut stops before </g>.
    const std::size_t from = page.find("<rect", page.find("<g class=\"bar\""));
    return page.substr(from, page.find("</g>", from) - from);
  };
  // Widths are rounded down: 800 / 51 is 15.7, giving 15, and 50 * 800 / 51 is 784.3, giving 784.
  // The second part starts at 170 + 15 = 185 and its label stands at 185 + 392 = 577.
  EXPECT_EQ(syndrome_bar(),
            "<rect x=\"170\" y=\"2\" width=\"15\" height=\"20\" fill=\"#2da44e\">"
            "<title>верно: 1</title></rect>\n"
            "<rect x=\"185\" y=\"2\" width=\"784\" height=\"20\" fill=\"#c8c8c8\">"
            "<title>пусто: 50</title></rect>\n"
            "<text x=\"577\" y=\"17\" text-anchor=\"middle\">50</text>\n");
  // Three exercises with two folders each are not graded.
  for (const char* twin : {"049", "050", "051"}) fs::create_directory(set.hw / twin);
  // With 48 graded, 800 / 48 is 16.7, giving 16, just enough for a label at 170 + 8 = 178. The
  // empty part is 47 * 800 / 48, cut to 783, from 186 on, and its middle, 577.5, is cut to 577.
  EXPECT_EQ(syndrome_bar(),
            "<rect x=\"170\" y=\"2\" width=\"16\" height=\"20\" fill=\"#2da44e\">"
            "<title>верно: 1</title></rect>\n"
            "<text x=\"178\" y=\"17\" text-anchor=\"middle\">1</text>\n"
            "<rect x=\"186\" y=\"2\" width=\"783\" height=\"20\" fill=\"#c8c8c8\">"
            "<title>пусто: 47</title></rect>\n"
            "<text x=\"577\" y=\"17\" text-anchor=\"middle\">47</text>\n");
}

// A word without errors has no sigma, omega, roots, positions or values to
// judge: those checkpoints are in no part of their bars, are marked "—" in
// the overview and "не проверяется" in the spreadsheet, and the score is of
// the two judged. The other student's first mistake is at omega.
TEST(TaskGradePage, ACheckpointThatDoesNotApplyIsCountedNowhere) {
  const temp_folder scratch;
  // The fixed seed makes the same two exercises every time, one of them without errors. The key is
  // written beside the homework folder, not in it, so it is no stray to the grading.
  ASSERT_EQ(run({"--errors", "0:1,3:1", "--seed", "3", "--out", (scratch / "hw").string(),
                 "--csv", (scratch / "key.csv").string()})
                .status,
            0);
  const auto key = csv_records(read_file(scratch / "key.csv"));
  // Stops the test before key[1] could reach past the end.
  ASSERT_EQ(key.size(), 2u);
  // The rest of the test stands on this: should the seed come to give another order, it fails here
  // and not in some puzzling count further down.
  ASSERT_EQ(key[1].at("sigma"), "");  // 02 has no errors
  // 01 is right but for omega.
  for (std::size_t n = 0; n < 2; ++n) {
    student_answers a = right_answers(key[n]);
    // Omega alone is spoilt, and the four answers after it stay right, so 01 is expected at 6 of
    // 7.
    if (n == 0) a[2] = "1 2 3";
    write_file(scratch / "hw" / key[n].at("folder") / "answers.txt",
               answers_file_text(a, key[n].at("code_line")));
  }
  const task_run r = run({"--grade", (scratch / "hw").string(), "--report",
                          (scratch / "overview.html").string(), "--xlsx",
                          (scratch / "grades.xlsx").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> summary = lines_of(r.out);
  // The slice below ends at the twelfth line, so a shorter output must stop the test first.
  ASSERT_GE(summary.size(), 12u);
  // The tail of each checkpoint's line where nobody went wrong. A checkpoint that does not apply
  // must not show up here as "пусто 1".
  const std::string none =
      ", с точностью до множителя 0, неверно 0, пусто 0; первая ошибка: нет";
  // After two skipped lines come seven checkpoints, a heading and two scores. Both students count
  // at the syndrome and the corrected word, but 01 alone at the five between, so these show one
  // right, or for omega one wrong.
  EXPECT_EQ(std::vector<std::string>(summary.begin() + 2, summary.begin() + 12),
            (std::vector<std::string>{
                "syndrome: верно 2" + none, "sigma: верно 1" + none,
                "omega: верно 0, с точностью до множителя 0, неверно 1, пусто 0; первая "
                "ошибка: 01",
                "roots: верно 1" + none, "positions: верно 1" + none,
                "values: верно 1" + none, "corrected: верно 2" + none,
                "Баллы (верно из проверенных точек):", "  01: 6 из 7", "  02: 2 из 2"}));

  const std::string page = read_file(scratch / "overview.html");
  std::vector<std::string> bars;
  // Asking for class "bar" leaves out the chart of first mistakes, whose groups have class
  // "first". The group catches the four counts that follow the label.
  static const std::regex bar("<g class=\"bar\" data-label=\"[^\"]*\" ([^>]*)>");
  for (std::sregex_iterator m(page.begin(), page.end(), bar), stop; m != stop; ++m)
    bars.push_back((*m)[1]);
  const std::string
      two = "data-right=\"2\" data-factor=\"0\" data-wrong=\"0\" data-empty=\"0\"",
      one = "data-right=\"1\" data-factor=\"0\" data-wrong=\"0\" data-empty=\"0\"",
      omega_wrong =
          "data-right=\"0\" data-factor=\"0\" data-wrong=\"1\" data-empty=\"0\"";
  // The same order as the checkpoints. The bars add up to two at both ends and to one in between,
  // where 02 is left out.
  EXPECT_EQ(bars, (std::vector<std::string>{two, one, omega_wrong, one, one, one, two}));
  // The class is that of an empty answer, so the sign alone, "—" and not "·", tells the two apart.
  const std::string none_mark = "<td class=\"mark\"><span class=\"empty\">—</span></td>";
  const std::string right_mark = "<td class=\"mark\"><span class=\"right\">✓</span></td>";
  // Five dashes between two ticks, for sigma to the values. The name cell is empty because this
  // grading was given no names.
  EXPECT_NE(page.find("<tr><td>02</td><td></td>" + right_mark + none_mark + none_mark +
                      none_mark + none_mark + none_mark + right_mark +
                      "<td class=\"score\">2 из 2</td>"),
            std::string::npos);

  // The header and two students, so cells[2] is the row of 02.
  const auto cells = sheet_cells(read_file(scratch / "grades.xlsx"));
  ASSERT_EQ(cells.size(), 3u);
  const std::string ok = "верно", no = "не проверяется";
  // Cells 5 to 13, counted from zero: the seven verdicts, then the number right and the number
  // judged. The end, 14, is not included.
  EXPECT_EQ(std::vector<std::string>(cells[2].begin() + 5, cells[2].begin() + 14),
            (std::vector<std::string>{ok, no, no, no, no, no, ok, "2", "2"}));
}

}  // namespace
