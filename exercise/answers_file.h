// answers.txt: a student's values of the seven checkpoints, one field a
// line, as each exercise folder gets it empty and as the web page's
// «Сохранить ответы» saves it filled in. Stream-free, so that the page
// reads and writes the very same format.
//
// The file is UTF-8 with a byte order mark and CR LF line ends, so that
// Notepad shows it as it is. Lines starting with # explain the fields; each
// field is a line "name: value", the value typed as in the self-check.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "selfcheck/self_check.h"

// The file with these values. code_line, when not empty, is the exercise's
// line of code.txt, saved as a "code:" line (the page's download); the
// folders' templates have none. A line break inside a value becomes a blank.
std::string answers_file_text(const student_answers& answers, std::string_view code_line);

struct answers_reading {
  student_answers answers;               // an absent field is empty
  std::optional<std::string> code_line;  // the "code:" line's value, if any
  // Set when the file is not in the format: the line at fault (from 1) and
  // why, in Russian. The answers are then not to be judged.
  int problem_line = 0;
  std::string problem;
};

// Reads the bytes of such a file, with or without the byte order mark, with
// CR LF or LF. Field names may be in either case; blank lines and # lines
// are skipped.
answers_reading read_answers_file(std::string_view bytes);

// The line of the web page's link that opens the exercise with this code.txt
// line, without showing the answer: "talmivo.html?task=00000C000070030+C".
// page: where the page is, a file name or a web address.
std::string task_page_link(std::string_view code_line,
                           std::string_view page = "talmivo.html");
