/*
 * Builds the key: a header with version and seed, then per exercise the folder name, the student's
 * name if there is one, and the answer, with two blanks between them.
 */
#include "task/key_lines.h"

#include "app/code_line.h"
#include "report/poly_text.h"
#include "task/help_text.h"
#include "task/sheets.h"

std::string task_answer_line(const task_exercise& e) {
  std::string line = task_code_line(e) + "  codeword " + word_to_hex(e.codeword);
  if (e.error_count() == 0) return line + "  no errors";
  return line + "  positions " + codes_text(e.positions) + "  values " +
         codes_text(e.values);
}

std::string task_key_line(const task_exercise& e, int number, int count,
                          const std::string& name) {
  return task_folder_name(number, count) + "  " + (name.empty() ? "" : name + "  ") +
         task_answer_line(e);
}

std::string task_key_text(const std::vector<task_exercise>& exercises,
                          const std::vector<std::string>& names, std::uint32_t seed,
                          int count_before) {
  std::string key = "# " + task_version_line() + ", seed " + std::to_string(seed) + "\n";
  const int count = static_cast<int>(exercises.size());
  // For an extension the numbers go on after count_before and the old set's width is kept: after
  // 12 exercises the first new folder is 13. Names are counted from the first new exercise.
  for (int n = 0; n < count; ++n)
    key += task_key_line(exercises[n], count_before + n + 1,
                         count_before ? count_before : count,
                         n < static_cast<int>(names.size()) ? names[n] : "") +
           "\n";
  return key;
}

// Pads to two digits or more: 7 of 30 is 07, 7 of 150 is 007. The min stops the unsigned
// subtraction from wrapping: 100 with count 95 stays 100.
std::string task_folder_name(int number, int count) {
  const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
  std::string name = std::to_string(number);
  return std::string(width - std::min(width, name.size()), '0') + name;
}
