// The teacher's checkpoint table: one row per exercise, with the truth the
// generator made and every checkpoint of the exercise's report.
#pragma once

#include <string>
#include <vector>

#include "app/line_run.h"
#include "task/task.h"

// The header row, without its line end.
std::string task_csv_header();

// The row of exercise number (1-based) of count, without its line end. run
// is run_line() of the exercise's code.txt: the checkpoint cells are taken
// from what its stages found, written as the report prints them.
std::string task_csv_row(const task_exercise& e, int number, int count,
                         const line_run& run);

// The whole table, every row ended by CR LF. runs[n] belongs to exercises[n].
std::string task_csv(const std::vector<task_exercise>& exercises,
                     const std::vector<line_run>& runs);
