/*
 * Chains parsing, decoding and rendering in memory, so callers get the whole run as one value.
 */
#include "app/line_run.h"

#include "report/report_encoding.h"

rendered_report render_report(const decoding& d) {
  rendered_report r;
  r.sections = report_sections(d);
  r.text = report_text(r.sections);
  r.converted = to_report_bytes(r.text, r.bytes);
  return r;
}

line_run run_line(std::string_view code_file, code_source source) {
  line_run run;
  run.input = parse_code_line(code_file, source);
  // A refused line keeps the defaults: no result, an empty report and status -1.
  if (!run.input.line) return run;
  run.result = decode(run.input.line->word, run.input.line->g_type);
  run.report = render_report(*run.result);
  run.status = run.report.converted && run.result->decoded_word() ? 0 : -1;
  return run;
}
