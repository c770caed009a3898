#include "app/line_run.h"

#include <sstream>

#include "app/report_stream.h"

line_run run_line(std::string_view code_file) {
  line_run run;
  run.input = parse_code_line(code_file);
  if (!run.input.line) return run;
  std::ostringstream report;
  run.result = decode_word(run.input.line->word, run.input.line->g_type, report);
  run.report_text = report.str();
  const bool converted = to_report_bytes(run.report_text, run.report_bytes);
  run.status = converted ? exit_status(run.result->ending) : -1;
  return run;
}
