// One whole run in memory, for callers that have no console or files: the
// web page, and the teacher's reference reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/code_line.h"
#include "app/decoding.h"
#include "app/write_report.h"

// The report of a decoding as its sections, as text and as the bytes of
// solution.txt.
struct rendered_report {
  std::vector<report_section> sections;
  std::string text;       // UTF-8, LF: the report as it reads
  std::string bytes;      // Windows-1251, CR LF
  bool converted = true;  // false: a character had no Windows-1251 byte
};
rendered_report render_report(const decoding& d);

struct line_run {
  parsed_code_line input;
  std::optional<decoding> result;  // set when the line was accepted
  rendered_report report;
  // The console program's exit status for this code.txt: 0 when the run
  // ends in a word and its report could be written, -1 otherwise.
  int status = -1;
};

// What the console program does with this content of code.txt; source
// says only how a refusal names what it found.
line_run run_line(std::string_view code_file, code_source source = code_source::file);
