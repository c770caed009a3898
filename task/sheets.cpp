#include "task/sheets.h"

#include "app/code_line.h"
#include "app/write_report.h"
#include "exercise/answers_file.h"
#include "report/poly_text.h"
#include "task/task.h"

namespace {

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// One style for both files: an A4 page per exercise, and on screen the
// pages one below the other.
constexpr char style[] = R"(<style>
@page { size: A4; margin: 14mm 16mm; }
* { box-sizing: border-box; }
html { color: #000; background: #fff; }
body { margin: 0; font: 11pt/1.35 "DejaVu Sans", "Segoe UI", Arial, sans-serif; }
/* A page is one A4 sheet less its margins; the answer boxes share what
   the rest leaves, so that a long name cannot push the page over. */
.page { height: 266mm; display: flex; flex-direction: column;
        break-after: page; page-break-after: always; }
.page:last-child { break-after: auto; page-break-after: auto; }
@media screen {
  body { background: #eee; padding: 8mm 0; }
  .page { width: 210mm; height: 297mm; margin: 0 auto 8mm; padding: 14mm 16mm;
          background: #fff; box-shadow: 0 0 2mm #999; }
}
h1 { font-size: 17pt; margin: 0 0 1mm; }
.name { font-size: 14pt; margin: 0 0 4mm; }
p { margin: 0 0 2mm; }
code, .mono { font-family: "DejaVu Sans Mono", Consolas, monospace; }
.word { font-size: 15pt; letter-spacing: 0.08em; }
table.symbols { border-collapse: collapse; margin: 2mm 0 4mm; font-size: 9.5pt; }
table.symbols th, table.symbols td { border: 0.3mm solid #666; padding: 0.6mm 0;
  width: 9.4mm; text-align: center; }
table.symbols th { font-weight: normal; color: #333; }
table.symbols th:first-child, table.symbols td:first-child { width: auto;
  padding: 0.6mm 1.5mm; text-align: left; }
.box { border: 0.4mm solid #000; border-radius: 1mm; flex: 1 1 0; min-height: 14mm;
  margin: 0 0 3mm; padding: 1.2mm 2mm; }
.box:last-child { margin-bottom: 0; }
.box .label { font-size: 9.5pt; font-weight: bold; }
.box .hint { font-size: 8.5pt; color: #333; font-weight: normal; }
table.answers { border-collapse: collapse; width: 100%; margin: 3mm 0; }
table.answers th, table.answers td { border: 0.3mm solid #666; padding: 1.5mm 2mm;
  text-align: left; vertical-align: top; }
table.answers th { width: 45mm; font-weight: bold; }
table.answers td { font-family: "DejaVu Sans Mono", Consolas, monospace; }
.none { color: #555; font-family: "DejaVu Sans", Arial, sans-serif; }
.small { font-size: 9pt; color: #333; }
</style>
)";

std::string document(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" +
         escaped(title) + "</title>\n" + style + "</head>\n<body>\n" + body +
         "</body>\n</html>\n";
}

std::string name_of(const std::vector<std::string>& names, int n) {
  return n < static_cast<int>(names.size()) ? names[n] : "";
}

std::string heading(const char* what, int number, int count, const std::string& name) {
  std::string h =
      std::string("<h1>") + what + " " + task_folder_name(number, count) + "</h1>\n";
  if (!name.empty()) h += "<p class=\"name\">" + escaped(name) + "</p>\n";
  return h;
}

// The received word digit by digit, with the symbol numbers of the report
// (symbol 15 first) and each digit's element code.
std::string symbol_table(const gf_poly& word) {
  std::string numbers = "<tr><th>символ</th>", digits = "<tr><th>цифра</th>",
              codes = "<tr><th>код</th>";
  const std::string hex = word_to_hex(word);
  for (int k = 0; k < 15; ++k) {
    numbers += "<th>" + std::to_string(15 - k) + "</th>";
    digits +=
        "<td class=\"mono\">" + hex.substr(static_cast<std::size_t>(k), 1) + "</td>";
    codes += "<td>" + std::to_string(word[14 - k].code()) + "</td>";
  }
  return "<table class=\"symbols\">\n" + numbers + "</tr>\n" + digits + "</tr>\n" +
         codes + "</tr>\n</table>\n";
}

struct box_label {
  const char* label;
  const char* hint;
};

constexpr box_label boxes[] = {
    {"Синдром", "коды со старшей степени, как в строке «… синдром» отчёта"},
    {"sigma", "итоговый многочлен локаторов ошибок, со старшей степени"},
    {"omega", "итоговый многочлен значений ошибок, со старшей степени"},
    {"Корни sigma", "x1, x2, …"},
    {"Позиции ошибок m = 1/x", "номера ошибочных символов, нумерация с 1"},
    {"Величины ошибок e", "в том же порядке, что и позиции"},
    {"Исправленное слово", "15 шестнадцатеричных цифр, как в code.txt"},
};

const char* ending_text(run_ending e) {
  // The report's own last sentence; the card's summary for the two endings
  // whose report ends in one of several messages.
  if (const char* sentence = ending_sentence(e)) return sentence;
  return e == run_ending::key_mismatch ? "Методы Сугиямы и ТБМ дали разные sigma и omega."
                                       : "Общий способ не нашёл корней sigma.";
}

std::string labelled(char letter, const gf_list& l) {
  std::string s;
  for (int i = 0; i < l.size(); ++i)
    s += (i ? " " : "") + std::string(1, letter) + std::to_string(i + 1) + "=" +
         std::to_string(l[i].code());
  return s;
}

std::string answer_row(const char* what, const std::string& value) {
  return std::string("<tr><th>") + what + "</th><td>" +
         (value.empty() ? "<span class=\"none\">в отчёте нет</span>" : escaped(value)) +
         "</td></tr>\n";
}

}  // namespace

std::string sheets_html(const std::vector<task_exercise>& exercises,
                        const std::vector<std::string>& names) {
  std::string body;
  const int count = static_cast<int>(exercises.size());
  for (int n = 0; n < count; ++n) {
    const task_exercise& e = exercises[n];
    const std::string line = task_code_line(e);
    body += "<section class=\"page\">\n" +
            heading("Задание", n + 1, count, name_of(names, n));
    body += "<p>Принятое слово: <code class=\"word\">" + word_to_hex(e.received) +
            "</code>, тип порождающего многочлена <b>" + type_letter(e.g_type) +
            "</b></p>\n";
    body += symbol_table(e.received);
    body += "<p>Строка code.txt: <code>" + line + "</code></p>\n";
    body += "<p>В веб-версии: <code>" + escaped(task_page_link(line)) + "</code></p>\n";
    body +=
        "<p class=\"small\">Ответы впишите в рамки или в файл answers.txt в папке "
        "задания.</p>\n";
    for (const box_label& b : boxes)
      body += std::string("<div class=\"box\"><div class=\"label\">") + b.label +
              " <span class=\"hint\">— " + b.hint + "</span></div></div>\n";
    body += "</section>\n";
  }
  return document("Задания", body);
}

std::string cards_html(const std::vector<task_exercise>& exercises,
                       const std::vector<decoding>& decoded,
                       const std::vector<std::string>& names) {
  std::string body;
  const int count = static_cast<int>(exercises.size());
  for (int n = 0; n < count; ++n) {
    const task_exercise& e = exercises[n];
    const decoding& d = decoded[n];
    const std::string line = task_code_line(e);
    body += "<section class=\"page\">\n" +
            heading("Ответ к заданию", n + 1, count, name_of(names, n));
    body += "<p>Строка code.txt: <code>" + line + "</code></p>\n";
    body += "<p>Переданное слово: <code>" + word_to_hex(e.codeword) + "</code>; " +
            (e.error_count() == 0 ? std::string("ошибок нет")
                                  : "ошибки в символах " + codes_text(e.positions) +
                                        ", величины " + codes_text(e.values)) +
            "</p>\n";
    body += "<table class=\"answers\">\n";
    body += answer_row("Синдром", codes_text(d.syndrome_value()));
    std::string s_list;
    for (int i = 0; i < 6; ++i)
      s_list += (i ? " " : "") + std::string("S") + std::to_string(i + 1) + "=" +
                std::to_string(d.syndrome_value()[i].code());
    body += answer_row("S1 … S6", s_list);
    const std::optional<key_solution> key = d.key();
    body += answer_row("sigma", key ? codes_text(key->sigma) : "");
    body += answer_row("omega", key ? codes_text(key->omega) : "");
    // The closed method without a square term names its roots z.
    const bool z_roots =
        d.root_finding && !d.root_finding->cubic && d.root_finding->cube_roots_of_b;
    const std::optional<gf_list> roots = d.roots(), values = d.values();
    body += answer_row("Корни", roots ? labelled(z_roots ? 'z' : 'x', *roots) : "");
    body += answer_row("Позиции m", d.positions ? labelled('m', *d.positions) : "");
    body += answer_row("Величины e", values ? labelled('e', *values) : "");
    const std::optional<gf_poly> word = d.decoded_word();
    body += answer_row("Исправленное слово",
                       word ? word_to_hex(*word) + "  (" + word_codes(*word) + ")" : "");
    body += std::string("<tr><th>Исход</th><td><span class=\"none\">") +
            ending_text(d.ending) + " (" + ending_name(d.ending) + ")</span></td></tr>\n";
    body += "</table>\n</section>\n";
  }
  return document("Ответы к заданиям", body);
}
