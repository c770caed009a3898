#include "task/task_csv.h"

#include "app/code_line.h"
#include "report/poly_text.h"
#include "task/task.h"

namespace {

// The cells joined by commas.
std::string csv_line(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t k = 0; k < cells.size(); ++k) line += (k ? "," : "") + cells[k];
  return line;
}

std::string list_cell(const std::optional<gf_list>& l) { return l ? codes_text(*l) : ""; }

std::string key_cell(const decoding& d, gf_poly key_solution::*part) {
  const std::optional<key_solution> key = d.key();
  return key ? codes_text((*key).*part) : "";
}

}  // namespace

const std::vector<task_column>& task_columns() {
  static const std::vector<task_column> columns = {
      {"number", [](const exercise_row& r) { return std::to_string(r.number); }},
      {"folder",
       [](const exercise_row& r) { return task_folder_name(r.number, r.count); }},
      {"code_line", [](const exercise_row& r) { return task_code_line(r.exercise); }},
      {"type",
       [](const exercise_row& r) { return task_code_line(r.exercise).substr(16); }},
      {"sent", [](const exercise_row& r) { return word_to_hex(r.exercise.codeword); }},
      {"error_positions",
       [](const exercise_row& r) { return codes_text(r.exercise.positions); }},
      {"error_values",
       [](const exercise_row& r) { return codes_text(r.exercise.values); }},
      {"syndrome",
       [](const exercise_row& r) { return codes_text(r.decoded.syndrome_value()); }},
      {"sigma",
       [](const exercise_row& r) { return key_cell(r.decoded, &key_solution::sigma); }},
      {"omega",
       [](const exercise_row& r) { return key_cell(r.decoded, &key_solution::omega); }},
      {"roots", [](const exercise_row& r) { return list_cell(r.decoded.roots()); }},
      {"positions", [](const exercise_row& r) { return list_cell(r.decoded.positions); }},
      {"values", [](const exercise_row& r) { return list_cell(r.decoded.values()); }},
      {"corrected",
       [](const exercise_row& r) {
         const std::optional<gf_poly> word = r.decoded.decoded_word();
         return word ? word_to_hex(*word) : std::string();
       }},
  };
  return columns;
}

decoding decode_exercise(const task_exercise& e) {
  // Read back as talmivo reads the folder's code.txt, so that the cells are
  // about the very word the student gets.
  const code_line line = *parse_code_line(task_code_file(e)).line;
  return decode(line.word, line.g_type);
}

std::string task_csv_header() {
  std::vector<std::string> cells;
  for (const task_column& c : task_columns()) cells.push_back(c.header);
  return csv_line(cells);
}

std::string task_csv(const std::vector<task_exercise>& exercises,
                     const std::vector<decoding>& decoded) {
  // CR LF, as spreadsheets on every system read it and Notepad shows it.
  std::string table = task_csv_header() + "\r\n";
  const int count = static_cast<int>(exercises.size());
  for (int n = 0; n < count; ++n) {
    const exercise_row row{exercises[n], n + 1, count, decoded[n]};
    std::vector<std::string> cells;
    for (const task_column& c : task_columns()) cells.push_back(c.cell(row));
    table += csv_line(cells) + "\r\n";
  }
  return table;
}
