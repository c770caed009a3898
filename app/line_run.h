// One whole run in memory, for callers that have no console or files: the
// web page and the teacher's key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/code_line.h"
#include "app/decoding.h"

struct line_run {
  parsed_code_line input;
  std::optional<decoding> result;  // set when the line was accepted
  std::string report_text;         // UTF-8, LF: the report as it reads
  std::string report_bytes;        // solution.txt as the program writes it
  int status = -1;                 // the program's exit status for this code.txt
};

// What the console program does with this content of code.txt.
line_run run_line(std::string_view code_file);
