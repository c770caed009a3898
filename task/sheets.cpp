/*
 * Builds two HTML documents as strings, the question sheets and the answer cards, and turns a web
 * address into the form the sheets can link to. Both builders walk the exercises by index, append
 * markup to one body string and hand it to document, which puts the shared style around it. A
 * sheet draws on the exercise alone, while a card also reads the decoding at the same index, so
 * those vectors must run in parallel. The address has to pass through page_address first, because
 * web_part tests it only for being empty. Nothing is kept between calls.
 */
#include "task/sheets.h"

#include <cctype>
#include <optional>
#include <string_view>

#include "app/code_line.h"
#include "app/write_report.h"
#include "exercise/answers_file.h"
#include "report/poly_text.h"
#include "task/html_text.h"
#include "task/qr_code.h"
#include "task/task.h"

namespace {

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
/* The web page's link, with its QR code to the right. */
.web { display: flex; align-items: flex-start; gap: 4mm; margin: 0 0 2mm; }
.web .text { flex: 1 1 auto; min-width: 0; }
.web .url { font-family: "DejaVu Sans Mono", Consolas, monospace; font-size: 9.5pt;
  overflow-wrap: anywhere; }
.web a { color: #000; }
.qr { flex: none; }
/* The cards follow one another and share the pages, none split. */
.card { break-inside: avoid; page-break-inside: avoid; padding: 0 0 5mm;
        font-size: 10pt; }
.card h1 { font-size: 13pt; }
.card .name { font-size: 11pt; margin-bottom: 1mm; }
.card p { margin: 0 0 1mm; }
.card table.answers { margin: 1mm 0 0; }
.card table.answers th, .card table.answers td { padding: 0.5mm 2mm; }
.card table.answers th { width: 40mm; white-space: nowrap; }
@media screen {
  .cards { width: 210mm; margin: 0 auto; padding: 14mm 16mm; background: #fff;
           box-shadow: 0 0 2mm #999; }
}
</style>
)";

// Only the title is escaped here. The body goes in as it stands, so whoever builds it must already
// have escaped any free text in it.
std::string document(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" +
         html_escaped(title) + "</title>\n" + style + "</head>\n<body>\n" + body +
         "</body>\n</html>\n";
}

// The index n serves both lists, but only names may be shorter than the set: a missing or empty
// name drops the whole paragraph, while folders needs an entry for every exercise. A name is free
// text and is escaped; the folder name goes in as it is.
std::string heading(const char* what, const page_labels& labels, std::size_t n) {
  std::string h = std::string("<h1>") + what + " " + labels.folders[n] + "</h1>\n";
  if (n < labels.names.size() && !labels.names[n].empty())
    h += "<p class=\"name\">" + html_escaped(labels.names[n]) + "</p>\n";
  return h;
}

// The received word digit by digit, with the symbol numbers of the report
// (symbol 15 first) and each digit's element code.
std::string symbol_table(const gf_poly& word) {
  // Three rows grow side by side in one loop, each opened here with its heading cell and closed in
  // the return statement, so a column always gets its three cells together.
  std::string numbers = "<tr><th>символ</th>", digits = "<tr><th>цифра</th>",
              codes = "<tr><th>код</th>";
  const std::string hex = word_to_hex(word);
  // Symbols count from 1 and the word's elements from 0, while the hex text is read from symbol 15
  // down. So k = 0 fills column 15 from the first digit and word[14], and k = 14 fills column 1
  // from the last digit and word[0].
  for (int k = 0; k < 15; ++k) {
    numbers += "<th>" + std::to_string(15 - k) + "</th>";
    digits +=
        "<td class=\"mono\">" + hex.substr(static_cast<std::size_t>(k), 1) + "</td>";
    codes += "<td>" + std::to_string(word[14 - k].code()) + "</td>";
  }
  return "<table class=\"symbols\">\n" + numbers + "</tr>\n" + digits + "</tr>\n" +
         codes + "</tr>\n</table>\n";
}

// Both texts are written into the page without escaping, so a character with a meaning in HTML has
// to be given as an entity.
struct box_label {
  const char* label;
  const char* hint;
};

// The order here is the order on the sheet. The boxes share the height left on the page, so each
// entry added makes the others lower, down to the 14mm minimum in the style.
constexpr box_label boxes[] = {
    {"Синдром", "коды со старшей степени, как в строке «… синдром» отчёта"},
    {"sigma", "итоговый многочлен локаторов ошибок, со старшей степени"},
    {"omega", "итоговый многочлен значений ошибок, со старшей степени"},
    {"Корни sigma", "x1, x2, …"},
    {"Позиции ошибок m = 1/x", "номера ошибочных символов, нумерация с 1"},
    {"Величины ошибок e", "в том же порядке, что и позиции"},
    {"Исправленное слово", "15 шестнадцатеричных цифр, как в code.txt"},
};

// A null from ending_sentence selects the fallback, which tells only key_mismatch apart. Another
// ending that has no sentence would get the text about missing roots, so a new one needs its own
// case here.
const char* ending_text(run_ending e) {
  // The report's own last sentence; the card's summary for the two endings
  // whose report ends in one of several messages.
  if (const char* sentence = ending_sentence(e)) return sentence;
  return e == run_ending::key_mismatch ? "Методы Сугиямы и ТБМ дали разные sigma и omega."
                                       : "Общий способ не нашёл корней sigma.";
}

// Numbers the elements from 1: codes 3 and 7 with the letter x give "x1=3 x2=7". An empty list
// gives an empty string, which answer_row then shows as a value the report lacks.
std::string labelled(char letter, const gf_list& l) {
  std::string s;
  for (int i = 0; i < l.size(); ++i)
    s += (i ? " " : "") + std::string(1, letter) + std::to_string(i + 1) + "=" +
         std::to_string(l[i].code());
  return s;
}

// An empty value is the sign for "not in the report", which lets callers pass "" for an absent
// optional and still get a row. The value is escaped, the row's heading is not.
std::string answer_row(const char* what, const std::string& value) {
  return std::string("<tr><th>") + what + "</th><td>" +
         (value.empty() ? "<span class=\"none\">в отчёте нет</span>"
                        : html_escaped(value)) +
         "</td></tr>\n";
}

// The module is 0.6 mm: a phone's camera reads it from a hand's length.
constexpr double qr_module_mm = 0.6;
constexpr int qr_quiet_zone = 4;  // blank modules around the symbol

// The symbol as inline SVG: one path, each run of dark modules in a row a
// rectangle "Mx yhNv1h-Nz", on white with the quiet zone around it.
std::string qr_svg(const qr_symbol& symbol) {
  // The quiet zone counts on both sides: a symbol 57 modules wide gives 57 + 8 = 65, and 65 * 0.6
  // mm is the 39 mm that page_address_limit is based on.
  const int side = symbol.width + 2 * qr_quiet_zone;
  std::string mm = std::to_string(side * qr_module_mm);
  // std::to_string writes six decimals. A side of 33 gives "19.800000", cut to "19.8"; a side of
  // 65 gives "39.000000", cut to "39." here and to "39" by the next line. The search stops at the
  // point, so zeros before it stay.
  mm.erase(mm.find_last_not_of('0') + 1);
  if (mm.back() == '.') mm.pop_back();
  std::string path;
  // The inner loop has no step of its own, since both branches move column on: by one over a light
  // module, by the whole run over dark ones.
  for (int row = 0; row < symbol.width; ++row)
    for (int column = 0; column < symbol.width;) {
      if (!symbol.at(row, column)) {
        ++column;
        continue;
      }
      // The module at column is dark here, so run ends up at least 1 and the loop moves forward.
      // The width is tested before symbol.at, which keeps the last run of a row from reading past
      // its end.
      int run = 0;
      while (column + run < symbol.width && symbol.at(row, column + run)) ++run;
      // Dark modules in columns 2 to 4 of row 0 give "M6 4h3v1h-3z": the start is shifted by the
      // quiet zone, then the outline goes 3 right, 1 down, 3 back and closes.
      path += "M" + std::to_string(column + qr_quiet_zone) + " " +
              std::to_string(row + qr_quiet_zone) + "h" + std::to_string(run) + "v1h-" +
              std::to_string(run) + "z";
      column += run;
    }
  // The viewBox counts modules and only width and height are in millimetres, so the path keeps
  // whole numbers whatever the printed size.
  const std::string n = std::to_string(side);
  return "<svg class=\"qr\" viewBox=\"0 0 " + n + " " + n + "\" width=\"" + mm +
         "mm\" height=\"" + mm +
         "mm\" shape-rendering=\"crispEdges\" role=\"img\" aria-label=\"QR-код "
         "ссылки\"><rect width=\"" +
         n + "\" height=\"" + n + "\" fill=\"#fff\"/><path fill=\"#000\" d=\"" + path +
         "\"/></svg>\n";
}

// How the student opens the exercise in the web page: by the teacher's web
// address (a link, and its QR code when the build makes them), or else by
// the page they have and «Решать самостоятельно».
std::string web_part(const std::string& line, const std::string& page_url) {
  // An empty address selects the text for finding the page by hand. page_address returns an empty
  // string for a refused address too, so its caller has to stop on that, or the sheets would be
  // made with this text instead of a link.
  if (page_url.empty())
    return "<p><b>В веб-версии.</b> Откройте страницу talmivo.html: в архиве для Windows "
           "она лежит рядом с talmivo.exe, в пакете .deb — это "
           "<code>/usr/share/talmivo/talmivo.html</code>, или возьмите её на сайте "
           "курса. Введите в поле строку <code>" +
           line +
           "</code> (или откройте code.txt) и нажмите «Решать самостоятельно»: "
           "ответа не будет видно, пока вы не нажмёте «Показать ответ». На телефоне "
           "откройте страницу с сайта курса и допишите к её адресу строку задания: "
           "<code>…/" +
           html_escaped(task_page_link(line)) + "</code></p>\n";
  const std::string link = task_page_link(line, page_url);
  // The optional decides both the wording and the picture below, so a sheet speaks of a QR code
  // only when it shows one. Without a symbol the student is told to type the link.
  const std::optional<qr_symbol> symbol = qr_encode(link);
  return std::string("<div class=\"web\"><div class=\"text\"><p><b>В веб-версии.</b> ") +
         (symbol ? "На компьютере откройте ссылку, на телефоне наведите камеру на "
                   "QR-код"
                 : "Откройте ссылку на компьютере или наберите её в браузере телефона") +
         ": задание откроется без ответа, его покажет только кнопка «Показать "
         "ответ».</p>\n<p class=\"url\"><a href=\"" +
         html_escaped(link) + "\">" + html_escaped(link) + "</a></p></div>\n" +
         (symbol ? qr_svg(*symbol) : "") + "</div>\n";
}

}  // namespace

// Works in three steps: the scheme is checked, then each byte is copied or encoded, then the
// result is measured. The message is set only on failure, and a failure is what the empty result
// means.
std::string page_address(const std::string& url, std::string& message) {
  const auto starts = [&](const char* scheme) {
    const std::size_t n = std::char_traits<char>::length(scheme);
    if (url.size() <= n) return false;
    for (std::size_t k = 0; k < n; ++k)
      if (std::tolower(static_cast<unsigned char>(url[k])) != scheme[k]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) {
    message =
        "--page-url must be the web address of talmivo.html, starting with "
        "https:// or http:// (a phone opens nothing else), not '" +
        url + "'";
    return "";
  }
  std::string address;
  for (const char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative, and both the range tests and the
    // shift below would go wrong; the unsigned copy avoids that.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      message = "--page-url holds a control character; give the address on one line";
      return "";
    }
    // What a link may not hold as it is: a blank, a non-ASCII letter of a
    // Russian address, and the few characters that are never left bare.
    if (u == ' ' || u >= 0x80 ||
        std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos) {
      // Each such byte becomes three characters: the letter я, bytes D1 8F in UTF-8, becomes
      // "%D1%8F". A percent sign is not in the list above, so an address that is already encoded
      // passes unchanged.
      address += '%';
      address += "0123456789ABCDEF"[u >> 4];
      address += "0123456789ABCDEF"[u & 15];
    } else {
      address += c;
    }
  }
  // The limit applies to the encoded form, which is what the QR code has to hold: 30 Cyrillic
  // letters alone take 180 characters and are too many.
  if (address.size() > page_address_limit) {
    message = "--page-url is " + std::to_string(address.size()) +
              " characters long (as a link), more than the " +
              std::to_string(page_address_limit) +
              " that a sheet's QR code holds at a size a phone reads";
    return "";
  }
  return address;
}

// Students get these pages, so only the received word, the type letter and the code line are taken
// from an exercise. Its codeword, error positions and error values must stay out of here.
std::string sheets_html(const std::vector<task_exercise>& exercises,
                        const page_labels& labels, const std::string& page_url) {
  std::string body;
  for (std::size_t n = 0; n < exercises.size(); ++n) {
    const task_exercise& e = exercises[n];
    const std::string line = task_code_line(e);
    body += "<section class=\"page\">\n" + heading("Задание", labels, n);
    body += "<p>Принятое слово: <code class=\"word\">" + word_to_hex(e.received) +
            "</code>, тип порождающего многочлена <b>" + type_letter(e.g_type) +
            "</b></p>\n";
    body += symbol_table(e.received);
    body += "<p>Строка code.txt: <code>" + line + "</code></p>\n";
    body += web_part(line, page_url);
    body +=
        "<p class=\"small\">Ответы впишите в рамки или в файл answers.txt в папке "
        "задания.</p>\n";
    // The boxes have to come last in the section: they stretch over the height the text above
    // leaves, and the style drops the bottom margin only from a box that is the last child.
    for (const box_label& b : boxes)
      body += std::string("<div class=\"box\"><div class=\"label\">") + b.label +
              " <span class=\"hint\">— " + b.hint + "</span></div></div>\n";
    body += "</section>\n";
  }
  return document("Задания", body);
}

// A card joins two sources: the codeword and the errors in its opening lines come from the
// exercise, the table from the decoding. The two can differ where the decoding did not lead back
// to the codeword.
std::string cards_html(const std::vector<task_exercise>& exercises,
                       const std::vector<decoding>& decoded, const page_labels& labels) {
  // One wrapper holds all the cards, because they flow on from page to page; the fixed-height page
  // section of the sheets would give each a page of its own.
  std::string body = "<div class=\"cards\">\n";
  for (std::size_t n = 0; n < exercises.size(); ++n) {
    const task_exercise& e = exercises[n];
    const decoding& d = decoded[n];
    const std::string line = task_code_line(e);
    body += "<section class=\"card\">\n" + heading("Ответ к заданию", labels, n);
    body += "<p>Строка code.txt: <code>" + line + "</code></p>\n";
    body += "<p>Переданное слово: <code>" + word_to_hex(e.codeword) + "</code>; " +
            (e.error_count() == 0 ? std::string("ошибок нет")
                                  : "ошибки в символах " + codes_text(e.positions) +
                                        ", величины " + codes_text(e.values)) +
            "</p>\n";
    body += "<table class=\"answers\">\n";
    body += answer_row("Синдром", codes_text(d.syndrome_value()));
    // The six syndrome elements again, now by name: element 0 becomes S1 and element 5 becomes S6.
    std::string s_list;
    for (int i = 0; i < 6; ++i)
      s_list += (i ? " " : "") + std::string("S") + std::to_string(i + 1) + "=" +
                std::to_string(d.syndrome_value()[i].code());
    body += answer_row("S1 … S6", s_list);
    // From here on a value may be absent, depending on how far the decoding got. Its row is still
    // written, with an empty value, so every card has the same rows in the same order.
    const std::optional<key_solution> key = d.key();
    body += answer_row("sigma", key ? codes_text(key->sigma) : "");
    body += answer_row("omega", key ? codes_text(key->omega) : "");
    // The closed method without a square term names its roots z; only it
    // takes the cube roots of b.
    const bool z_roots = d.root_finding && d.root_finding->cube_roots_of_b;
    const std::optional<gf_list> roots = d.roots(), values = d.values();
    body += answer_row("Корни", roots ? labelled(z_roots ? 'z' : 'x', *roots) : "");
    body += answer_row("Позиции m", d.positions ? labelled('m', *d.positions) : "");
    body += answer_row("Величины e", values ? labelled('e', *values) : "");
    const std::optional<gf_poly> word = d.decoded_word();
    body += answer_row("Исправленное слово",
                       word ? word_to_hex(*word) + "  (" + word_codes(*word) + ")" : "");
    // The outcome is a sentence, not a value, so the row is built here with the "none" style,
    // which replaces the table's monospace font. The text is not escaped.
    body += std::string("<tr><th>Исход</th><td><span class=\"none\">") +
            ending_text(d.ending) + "</span></td></tr>\n";
    body += "</table>\n</section>\n";
  }
  return document("Ответы к заданиям", body + "</div>\n");
}
