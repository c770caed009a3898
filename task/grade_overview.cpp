/*
 * Tallies a class's verdicts and writes them as one self-contained HTML page. overview_html sorts
 * each graded exercise's verdicts into four parts with part_of, has bars_svg draw them once per
 * checkpoint and once for the first mistakes, and then writes the student table with mark. The
 * four parts go by bare index: 0 right, 1 factor, 2 wrong, 3 empty. That order is shared by
 * part_of, the colours in parts and the data names in bars_svg, so all three must change together.
 * Names and messages go through html_escaped, while the marks are ready markup and must not.
 */
#include "task/grade_overview.h"

#include <array>

#include "task/html_text.h"

namespace {

// A4 landscape is 297 mm wide, and two 12 mm margins leave the 273 mm of the body. With
// table-layout fixed the widths come from the col classes: 9 + 40 + 7 · 16 + 16 = 177 mm, and the
// message column, which has no width, takes what is left.
constexpr char style[] = R"(<style>
@page { size: A4 landscape; margin: 12mm 12mm; }
* { box-sizing: border-box; }
html { color: #000; background: #fff; }
body { margin: 0 auto; max-width: 273mm; padding: 0 4mm;
       font: 10pt/1.35 "DejaVu Sans", "Segoe UI", Arial, sans-serif; }
h1 { font-size: 15pt; margin: 0 0 2mm; }
h2 { font-size: 12pt; margin: 5mm 0 2mm; break-after: avoid; }
p { margin: 0 0 2mm; }
svg { display: block; width: 100%; height: auto; break-inside: avoid; }
svg text { font: 11px "DejaVu Sans", Arial, sans-serif; }
.legend span { display: inline-block; width: 3mm; height: 3mm; margin: 0 1mm 0 4mm;
               vertical-align: middle; }
table { width: 100%; border-collapse: collapse; table-layout: fixed; }
th, td { border: 0.3mm solid #888; padding: 0.6mm 1.2mm; vertical-align: top;
         text-align: left; overflow-wrap: anywhere; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
th { font-size: 7.5pt; overflow-wrap: normal; }
col.number { width: 9mm; } col.name { width: 40mm; } col.mark { width: 16mm; }
col.score { width: 16mm; }
td.mark { text-align: center; }
td.score { white-space: nowrap; }
td.message { font-size: 8.5pt; }
.right { color: #1a7f37; } .factor { color: #9a6700; } .wrong { color: #cf222e; }
.empty { color: #666; }
</style>)";

// The colours of the bar's parts, and their names in the legend.
struct part {
  const char* name;
  const char* colour;
};
// Indexed by what part_of returns; the legend shows them in this order too.
constexpr std::array<part, 4> parts = {{{"верно", "#2da44e"},
                                        {"с точностью до множителя", "#d4a72c"},
                                        {"неверно или не прочитано", "#cf222e"},
                                        {"пусто", "#c8c8c8"}}};

// Returns markup, not text: escaping it would show the tags on the page. The signs are explained
// in the line under the student table.
const char* mark(verdict v) {
  switch (v) {
    case verdict::right:
      return "<span class=\"right\">✓</span>";
    case verdict::factor:
      return "<span class=\"factor\">≈</span>";
    case verdict::wrong:
      return "<span class=\"wrong\">✗</span>";
    case verdict::unreadable:
      return "<span class=\"wrong\">?</span>";
    case verdict::empty:
      return "<span class=\"empty\">·</span>";
    // Leaves the switch for the dash below, which stands for a checkpoint that is not checked.
    case verdict::not_applicable:
      break;
  }
  return "<span class=\"empty\">—</span>";
}

// A part of a bar: a verdict counts as right, factor, wrong or empty.
int part_of(verdict v) {
  switch (v) {
    case verdict::right:
      return 0;
    case verdict::factor:
      return 1;
    case verdict::wrong:
    case verdict::unreadable:
      // An answer that could not be read counts as wrong in the bars, though the table tells the
      // two apart by ✗ and ?.
      return 2;
    case verdict::empty:
      return 3;
    case verdict::not_applicable:
      break;
  }
  // No part at all: the caller must test for this before using the result as an index.
  return -1;
}

// Indexed by checkpoint, in the order of exercise_grade::verdicts.
constexpr const char* point_titles[checkpoint_count] = {
    "Синдром",           "sigma", "omega", "Корни", "Позиции m", "Величины e",
    "Исправленное слово"};

// The table's narrow columns.
constexpr const char* column_titles[checkpoint_count] = {
    "Синдром", "sigma", "omega", "Корни", "Позиции", "Величины", "Слово"};

// Horizontal bars, one a row: label, then the parts side by side, each with
// its count. data-* carry the counts for whoever checks the page.
std::string bars_svg(const std::vector<std::string>& labels,
                     const std::vector<std::array<int, 4>>& counts, const char* kind) {
  const int label_width = 170, bar_width = 800, row = 26;
  // One scale for the whole chart: the row with the largest total fills bar_width and the others
  // are drawn in proportion to it. Each chart finds its own scale, so bars of two charts can't be
  // compared by length.
  int most = 1;
  for (const auto& c : counts) most = std::max(most, c[0] + c[1] + c[2] + c[3]);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    std::to_string(label_width + bar_width + 10) + " " +
                    std::to_string(row * static_cast<int>(counts.size()) + 4) +
                    "\" role=\"img\">\n";
  for (std::size_t n = 0; n < counts.size(); ++n) {
    const int y = 2 + row * static_cast<int>(n);
    svg += "<g class=\"" + std::string(kind) + "\" data-label=\"" +
           html_escaped(labels[n]) + "\"";
    static const char* const names[] = {"right", "factor", "wrong", "empty"};
    for (int p = 0; p < 4; ++p)
      svg +=
          " data-" + std::string(names[p]) + "=\"" + std::to_string(counts[n][p]) + "\"";
    svg += ">\n<text x=\"0\" y=\"" + std::to_string(y + 16) + "\">" +
           html_escaped(labels[n]) + "</text>\n";
    int x = label_width;
    for (int p = 0; p < 4; ++p) {
      const int c = counts[n][p];
      // A zero count draws nothing, but its data attribute above is still written.
      if (!c) continue;
      // Rounds down, so a row never runs past bar_width. With 30 exercises split 18, 3, 7 and 2
      // the widths are 480, 80, 186 and 53, together 799.
      const int w = bar_width * c / most;
      svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
             "\" width=\"" + std::to_string(w) + "\" height=\"" +
             std::to_string(row - 6) + "\" fill=\"" + parts[p].colour + "\"><title>" +
             parts[p].name + ": " + std::to_string(c) + "</title></rect>\n";
      // A narrower part has no room for its number and shows it only in the title: 1 of 50 is 16
      // wide and gets it, 1 of 60 is 13 and doesn't.
      if (w >= 16)
        svg += "<text x=\"" + std::to_string(x + w / 2) + "\" y=\"" +
               std::to_string(y + 15) + "\" text-anchor=\"middle\">" + std::to_string(c) +
               "</text>\n";
      x += w;
    }
    svg += "</g>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace

std::string overview_html(const class_grades& grades) {
  std::vector<std::string> labels;
  // Both tables are indexed by checkpoint, then by part.
  std::vector<std::array<int, 4>> counts(checkpoint_count, std::array<int, 4>{});
  std::vector<std::array<int, 4>> first(checkpoint_count, std::array<int, 4>{});
  int graded = 0;
  for (const exercise_grade& g : grades.exercises) {
    // Without a word there are no verdicts to count. The exercise still gets a row in the table
    // below.
    if (g.state == answers_state::not_graded) continue;
    ++graded;
    for (int k = 0; k < checkpoint_count; ++k) {
      const int p = part_of(g.verdicts[k]);
      if (p >= 0) ++counts[k][p];
    }
    // Only the wrong part is filled, so bars_svg draws a single red bar per checkpoint. The
    // checkpoint's value is used as the row, so it must agree with the order of point_titles.
    if (g.first_wrong) ++first[static_cast<int>(*g.first_wrong)][2];
  }
  std::vector<std::string> first_labels;
  for (int k = 0; k < checkpoint_count; ++k) {
    labels.push_back(point_titles[k]);
    // The count is put in the label as well, because a zero or very short bar shows no number.
    first_labels.push_back(std::string(point_titles[k]) + ": " +
                           std::to_string(first[k][2]));
  }

  std::string page =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n" +
      std::string(overview_generator) + "\n<title>Обзор группы</title>\n" + style +
      "\n</head>\n<body>\n<h1>Обзор группы</h1>\n";
  page += "<p>" + html_escaped(grades.source) +
          " Заданий: " + std::to_string(grades.exercises.size()) +
          ", проверено: " + std::to_string(graded) + ".</p>\n";
  page += "<h2>Контрольные точки</h2>\n<p class=\"legend\">";
  for (const part& p : parts)
    page += "<span style=\"background:" + std::string(p.colour) + "\"></span>" + p.name;
  page += "</p>\n" + bars_svg(labels, counts, "bar");
  page += "<h2>Где ошиблись впервые</h2>\n" + bars_svg(first_labels, first, "first");

  page +=
      "<h2>Студенты</h2>\n<table>\n<colgroup><col class=\"number\"><col class=\"name\">";
  for (int k = 0; k < checkpoint_count; ++k) page += "<col class=\"mark\">";
  page += "<col class=\"score\"><col></colgroup>\n<thead><tr><th>№</th><th>Имя</th>";
  for (const char* t : column_titles) page += "<th>" + html_escaped(t) + "</th>";
  page += "<th>Балл</th><th>Сообщение</th></tr></thead>\n<tbody>\n";
  for (const exercise_grade& g : grades.exercises) {
    page += "<tr><td>" + html_escaped(g.folder) + "</td><td>" + html_escaped(g.name) +
            "</td>";
    // An ungraded exercise keeps its seven cells, left blank, so that the score and message stay
    // in their columns.
    const bool judged = g.state != answers_state::not_graded;
    for (const verdict v : g.verdicts)
      page += "<td class=\"mark\">" + std::string(judged ? mark(v) : "") + "</td>";
    page += "<td class=\"score\">" +
            (judged ? std::to_string(g.score) + " из " + std::to_string(g.judged)
                    : std::string("—")) +
            "</td><td class=\"message\">" + html_escaped(g.message) + "</td></tr>\n";
  }
  page += "</tbody>\n</table>\n";
  page +=
      "<p>✓ верно, ≈ с точностью до множителя, ✗ неверно, ? не прочитано, · пусто, — не "
      "проверяется.</p>\n";
  if (!grades.strays.empty()) {
    page += "<h2>Не задания набора</h2>\n<ul>\n";
    for (const stray_entry& s : grades.strays)
      page +=
          "<li>«" + html_escaped(s.name) + "» — " + html_escaped(s.reason) + "</li>\n";
    page += "</ul>\n";
  }
  return page + "</body>\n</html>\n";
}

bool overview_written(const std::string& bytes) {
  // The tag may stand anywhere in the page, but changing its text would make pages already written
  // unknown to this test.
  return bytes.find(overview_generator) != std::string::npos;
}
