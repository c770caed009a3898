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
#include <vector>

#include "selfcheck/self_check.h"

// The file with these values. code_line, when not empty, is the exercise's
// line of code.txt, saved as a "code:" line (the page's download and the
// folders' empty forms both carry it). A line break inside a value becomes a blank.
std::string answers_file_text(const student_answers& answers, std::string_view code_line);

struct answers_reading {
  student_answers answers;               // an absent field is empty
  std::optional<std::string> code_line;  // the "code:" line's value, if any
  std::string name;                      // the "name:" (or "имя:") line's value
  // What the bytes were read as: "UTF-8", "UTF-16" or "Windows-1251".
  std::string encoding;
  // The lines passed over (not a field, an unknown field), in Russian, one
  // sentence each; they do not stop the reading.
  std::vector<std::string> notes;
  // Set when the file cannot be read: text in none of the encodings above,
  // or a field given twice. The line at fault (from 1) and why, in
  // Russian. The answers are then not to be judged.
  int problem_line = 0;
  std::string problem;
};

// Reads the bytes of such a file as a student's editor may have saved
// them: UTF-8 with or without the byte order mark, UTF-16 with its mark, or
// Windows-1251; CR LF or LF. Field names may be in either case; blank lines
// and # lines are skipped, a # after a value starts a comment. Roots,
// positions and values may carry the report's labels (x1=11 x2=7,
// m1=…, e1=…), the corrected word blanks between its hex digits.
answers_reading read_answers_file(std::string_view bytes);

// Text a student or teacher saved, as UTF-8 without the byte order mark:
// read as read_answers_file reads it. encoding is set as there; nullopt
// when the bytes are in none of those encodings.
std::optional<std::string> text_as_utf8(std::string_view bytes, std::string& encoding);

// The line of the web page's link that opens the exercise with this code.txt
// line, without showing the answer: "talmivo.html?task=00000C000070030+C".
// page: where the page is, a file name or a web address.
std::string task_page_link(std::string_view code_line,
                           std::string_view page = "talmivo.html");
