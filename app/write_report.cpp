/*
 * Turns a decoding into the report's sections and gives the words to quote for a run's ending.
 * Writers for the separate steps print into in-memory sinks, and each sink's text becomes one
 * section. Which optional sections appear depends on the parts the decoding holds. Joining adds no
 * separators, so headings and blank lines must come from the writers.
 */
#include "app/write_report.h"

#include "correction/write_correction.h"
#include "field/rs_code.h"
#include "keyeq/write_keyeq.h"
#include "report/poly_text.h"
#include "report/sentences.h"
#include "report/text_out.h"
#include "roots/write_roots.h"
#include "syndrome/write_syndrome.h"

namespace {
// What received, and its type.
void write_title(const decoding& d, text_sink& out) {
  out << "Декодирование кода Рида-Соломона (1.9)\nполе из 16 элементов\n";
  write_named(out, d.received, "кодовое слово");
  out_fmt(out, "тип кодирующего полинома %c\n", type_letter(d.g_type));
}
}  // namespace

std::vector<report_section> report_sections(const decoding& d) {
  std::vector<report_section> sections;
  // One section from whatever the writers put into a fresh sink.
  const auto add = [&sections](section_id id, auto&& write) {
    string_sink out;
    // The writer runs before add returns, so the lambdas below can capture d by reference.
    write(out);
    sections.push_back({id, out.text()});
  };
  add(section_id::title, [&](text_sink& out) { write_title(d, out); });
  add(section_id::matrices, [&](text_sink& out) {
    write_fms_matrix(d.fms, out);
    write_h_matrix(d.h, out);
  });
  add(section_id::syndrome,
      [&](text_sink& out) { write_syndrome_section(d.syndrome, out); });
  // Sections are pushed in reading order, because report_text joins them as they stand. Each
  // optional part is tested before its writer dereferences it.
  if (d.sugiyama)
    add(section_id::sugiyama, [&](text_sink& out) { write_sugiyama(*d.sugiyama, out); });
  if (d.tbm) {
    add(section_id::tbm, [&](text_sink& out) { write_tbm(*d.tbm, out); });
    add(section_id::crosscheck,
        [&](text_sink& out) { write_key_check(d.agreement, out); });
  }
  if (d.root_finding)
    add(section_id::roots, [&](text_sink& out) { write_roots(*d.root_finding, out); });
  if (d.positions)
    add(section_id::positions,
        [&](text_sink& out) { write_positions(*d.positions, out); });
  if (d.forney)
    add(section_id::values, [&](text_sink& out) { write_values(*d.forney, out); });
  if (d.correction)
    add(section_id::correction,
        [&](text_sink& out) { write_correction(*d.correction, out); });
  if (d.recheck)
    add(section_id::recheck, [&](text_sink& out) { write_recheck(*d.recheck, out); });
  if (d.search)
    add(section_id::search, [&](text_sink& out) { write_search(*d.search, out); });
  return sections;
}

std::string report_text(const std::vector<report_section>& sections) {
  std::string text;
  for (const report_section& s : sections) text += s.text;
  return text;
}

const char* ending_sentence(run_ending e) {
  switch (e) {
    case run_ending::no_errors:
      return no_errors_sentence;
    case run_ending::corrected:
      return decoded_sentence;
    case run_ending::searched:
      return searched_sentence;
    case run_ending::search_failed:
      return search_failed_sentence;
    // Both endings fall through to the null return. With no default label, a compiler that checks
    // enum switches can report a run_ending added without a case.
    case run_ending::key_mismatch:
    case run_ending::roots_failed:
      break;
  }
  return nullptr;
}

const char* report_quote(run_ending e) {
  // These two are answered first because ending_sentence gives null for them.
  if (e == run_ending::key_mismatch) return program_fault_words;
  if (e == run_ending::roots_failed) return check_input_advice;
  return ending_sentence(e);
}
