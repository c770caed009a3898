// The teacher's checkpoint table: one row per exercise, with the truth the
// generator made and every checkpoint of the exercise's decoding. The table
// is a list of columns, each a header with the cell it holds, so that a
// header and its cells cannot drift apart.
#pragma once

#include <string>
#include <vector>

#include "app/decoding.h"
#include "task/exercise.h"

// What a row is made of: exercise number (1-based) of count, and the
// decoding of the exercise's code.txt.
struct exercise_row {
  const task_exercise& exercise;
  int number = 0;
  int count = 0;
  const decoding& decoded;
};

struct task_column {
  const char* header;
  std::string (*cell)(const exercise_row& row);
};

// The columns, in the order of the table.
const std::vector<task_column>& task_columns();

// The decoding of the exercise's code.txt, as talmivo decodes it.
decoding decode_exercise(const task_exercise& e);

// The header row, without its line end.
std::string task_csv_header();

// The whole table, every row ended by CR LF. decoded[n] is
// decode_exercise(exercises[n]).
std::string task_csv(const std::vector<task_exercise>& exercises,
                     const std::vector<decoding>& decoded);
