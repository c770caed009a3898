// The teacher's checkpoint table: one row per exercise, with the truth the
// generator made and every checkpoint of the exercise's decoding. The table
// is a list of columns, each a header with the cell it holds, so that a
// header and its cells cannot drift apart; the CSV and the spreadsheet are
// the same table.
#pragma once

#include <string>
#include <vector>

#include "app/decoding.h"
#include "exercise/exercise.h"
#include "task/table.h"

// What a row is made of: exercise number (1-based) of count, the student's
// name (or empty), and the decoding of the exercise's code.txt. Its
// references make every maker give every field.
struct exercise_row {
  const task_exercise& exercise;
  int number;
  int count;
  const std::string& name;
  const decoding& decoded;
};

struct task_column {
  const char* header;         // for scripts
  const char* header_people;  // the spreadsheet's, in Russian
  std::string (*cell)(const exercise_row& row);
};

// The columns, in the order of the table; with_names: with the name column.
std::vector<task_column> task_columns(bool with_names);

// The decoding of the exercise's code.txt, as talmivo decodes it.
decoding decode_exercise(const task_exercise& e);

// The table. decoded[n] is decode_exercise(exercises[n]); names[n] goes with
// exercise n (fewer names: the rest have none).
text_table task_table(const std::vector<task_exercise>& exercises,
                      const std::vector<decoding>& decoded,
                      const std::vector<std::string>& names, bool with_names);
