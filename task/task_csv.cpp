/*
 * Turns exercises and their decodings into a table of strings. decode_exercise comes first, and
 * its results go to task_table in the order of the exercises, since the two are matched by index.
 * task_table takes the column list from task_columns and calls each column's function on a row of
 * references. A checkpoint the decoding does not have becomes an empty cell, so rows stay as long
 * as the header.
 */
#include "task/task_csv.h"

#include "app/code_line.h"
#include "report/poly_text.h"
#include "task/task.h"

namespace {

std::string list_cell(const std::optional<gf_list>& l) { return l ? codes_text(*l) : ""; }

// part selects sigma or omega, so both columns share one test for a missing key.
std::string key_cell(const decoding& d, gf_poly key_solution::*part) {
  const std::optional<key_solution> key = d.key();
  return key ? codes_text((*key).*part) : "";
}

}  // namespace

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// task_column.
std::vector<task_column> task_columns(bool with_names) {
  std::vector<task_column> columns = {
      {"number", "Номер", [](const exercise_row& r) { return std::to_string(r.number); }},
      {"folder", "Папка",
       [](const exercise_row& r) { return task_folder_name(r.number, r.count); }},
      {"code_line", "Строка code.txt",
       [](const exercise_row& r) { return task_code_line(r.exercise); }},
      {"type", "Тип",
       [](const exercise_row& r) {
         return std::string(1, type_letter(r.exercise.g_type));
       }},
      {"sent", "Переданное слово",
       [](const exercise_row& r) { return word_to_hex(r.exercise.codeword); }},
      {"error_positions", "Позиции ошибок",
       [](const exercise_row& r) { return codes_text(r.exercise.positions); }},
      {"error_values", "Величины ошибок",
       [](const exercise_row& r) { return codes_text(r.exercise.values); }},
      {"syndrome", "Синдром",
       [](const exercise_row& r) { return codes_text(r.decoded.syndrome_value()); }},
      {"sigma", "sigma",
       [](const exercise_row& r) { return key_cell(r.decoded, &key_solution::sigma); }},
      {"omega", "omega",
       [](const exercise_row& r) { return key_cell(r.decoded, &key_solution::omega); }},
      {"roots", "Корни",
       [](const exercise_row& r) { return list_cell(r.decoded.roots()); }},
      {"positions", "Позиции m",
       [](const exercise_row& r) { return list_cell(r.decoded.positions); }},
      {"values", "Величины e",
       [](const exercise_row& r) { return list_cell(r.decoded.values()); }},
      {"corrected", "Исправленное слово",
       [](const exercise_row& r) {
         const std::optional<gf_poly> word = r.decoded.decoded_word();
         return word ? word_to_hex(*word) : std::string();
       }},
  };
  // Offset 2 is just after number and folder; it must change if columns are added or moved before
  // it.
  if (with_names)
    columns.insert(columns.begin() + 2,
                   {"name", "Имя", [](const exercise_row& r) { return r.name; }});
  return columns;
}

decoding decode_exercise(const task_exercise& e) {
  // Read back as talmivo reads the folder's code.txt, so that the cells are
  // about the very word the student gets.
  const code_line line = *parse_code_line(task_code_file(e)).line;
  return decode(line.word, line.g_type);
}

// decoded needs an entry for every exercise, as it is indexed without a test; names may be
// shorter.
text_table task_table(const std::vector<task_exercise>& exercises,
                      const std::vector<decoding>& decoded,
                      const std::vector<std::string>& names, bool with_names) {
  const std::vector<task_column> columns = task_columns(with_names);
  text_table table;
  for (const task_column& c : columns) {
    table.header.push_back(c.header);
    table.header_people.push_back(c.header_people);
  }
  const int count = static_cast<int>(exercises.size());
  // Lives outside the loop because row.name is a reference and needs a string that outlasts the
  // row.
  const std::string nobody;
  for (int n = 0; n < count; ++n) {
    // With 3 exercises and 2 names, n = 2 gives number 3 and the empty name.
    const exercise_row row{exercises[n], n + 1, count,
                           n < static_cast<int>(names.size()) ? names[n] : nobody,
                           decoded[n]};
    std::vector<std::string> cells;
    for (const task_column& c : columns) cells.push_back(c.cell(row));
    table.rows.push_back(std::move(cells));
  }
  return table;
}
