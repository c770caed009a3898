// A sheet and a card whole, as the student and the teacher get them: the
// sheet's head and its way to the web page, with a QR code and with a link
// too long for one, and the card of a word without errors.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/code_line.h"
#include "task/sheets.h"
#include "task/task_csv.h"
#include "test_support.h"

namespace {

// An exercise without errors: the word as sent.
task_exercise clean_exercise() {
  task_exercise e;
  e.received = e.codeword = *word_from_hex("92878157EFF3CF8");
  e.g_type = 0;
  return e;
}

// The first page's section without its symbol table (its own test checks
// it) and with the QR code's SVG as "<svg/>" (so does its).
std::string sheet_without_table(const std::string& html) {
  const std::size_t from = html.find("<section class=\"page\">");
  const std::size_t table = html.find("<table class=\"symbols\">", from);
  const std::size_t after = html.find("</table>\n", table) + 9;
  const std::size_t to = html.find("<p class=\"small\">", after);
  if (from == std::string::npos || table == std::string::npos || to == std::string::npos)
    return html;
  return std::regex_replace(
      html.substr(from, table - from) + html.substr(after, to - after),
      std::regex("<svg class=\"qr\"[^\n]*</svg>"), "<svg/>");
}

TEST(TaskParseSheets, TheSheetGivesTheWordTheLineAndTheLink) {
  const std::string head =
      "<section class=\"page\">\n<h1>Задание 01</h1>\n"
      "<p>Принятое слово: <code class=\"word\">92878157EFF3CF8</code>, тип порождающего "
      "многочлена <b>A</b></p>\n"
      "<p>Строка code.txt: <code>92878157EFF3CF8 A</code></p>\n";
  const std::string long_url = "https://example.edu/" + std::string(3000, 'a') + ".html";
  const std::string long_link = long_url + "?task=92878157EFF3CF8+A";
  const struct {
    const char* name;
    std::string url, sheet;
  } cases[] = {
      {"with a QR code", "https://example.edu/t.html",
       head +
           "<div class=\"web\"><div class=\"text\"><p><b>В веб-версии.</b> На компьютере "
           "откройте ссылку, на телефоне наведите камеру на QR-код: задание откроется "
           "без "
           "ответа, его покажет только кнопка «Показать ответ».</p>\n"
           "<p class=\"url\"><a "
           "href=\"https://example.edu/t.html?task=92878157EFF3CF8+A\">"
           "https://example.edu/t.html?task=92878157EFF3CF8+A</a></p></div>\n"
           "<svg/>\n</div>\n"},
      // What a build without QR codes shows for any link.
      {"a link too long for a QR code", long_url,
       head +
           "<div class=\"web\"><div class=\"text\"><p><b>В веб-версии.</b> Откройте "
           "ссылку "
           "на компьютере или наберите её в браузере телефона: задание откроется без "
           "ответа, его покажет только кнопка «Показать ответ».</p>\n"
           "<p class=\"url\"><a href=\"" +
           long_link + "\">" + long_link + "</a></p></div>\n</div>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sheet_without_table(sheets_html({clean_exercise()}, {{"01"}, {}}, c.url)),
              c.sheet);
  }
}

TEST(TaskParseSheets, TheCardOfAWordWithoutErrorsSaysWhatTheReportLeavesOut) {
  const task_exercise e = clean_exercise();
  const std::string html =
      cards_html({e}, {decode_exercise(e)}, {{"01"}, {"Иванов Иван"}});
  const std::size_t from = html.find("<section class=\"card\">");
  ASSERT_NE(from, std::string::npos) << html;
  const std::string none = "<td><span class=\"none\">в отчёте нет</span></td></tr>\n";
  EXPECT_EQ(html.substr(from, html.find("</section>", from) + 11 - from),
            "<section class=\"card\">\n<h1>Ответ к заданию 01</h1>\n"
            "<p class=\"name\">Иванов Иван</p>\n"
            "<p>Строка code.txt: <code>92878157EFF3CF8 A</code></p>\n"
            "<p>Переданное слово: <code>92878157EFF3CF8</code>; ошибок нет</p>\n"
            "<table class=\"answers\">\n"
            "<tr><th>Синдром</th><td>0</td></tr>\n"
            "<tr><th>S1 … S6</th><td>S1=0 S2=0 S3=0 S4=0 S5=0 S6=0</td></tr>\n"
            "<tr><th>sigma</th>" +
                none + "<tr><th>omega</th>" + none + "<tr><th>Корни</th>" + none +
                "<tr><th>Позиции m</th>" + none + "<tr><th>Величины e</th>" + none +
                "<tr><th>Исправленное слово</th><td>92878157EFF3CF8  (9 2 8 7 8 1 5 7 14 "
                "15 15 3 12 15 8)</td></tr>\n"
                "<tr><th>Исход</th><td><span class=\"none\">Синдром равен 0, значит "
                "ошибок нет.</span></td></tr>\n"
                "</table>\n</section>\n");
}

}  // namespace
